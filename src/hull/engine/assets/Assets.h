#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "hull/base/reflect/Type.h"
#include "hull/engine/scene/EngineObject.h"

namespace hull::engine {

class GameObject;

/// Base of settings assets: a class whose registered fields (HULL_REGISTER_TYPE ... .Field) are read
/// from a JSON object. Loaded with Resources::Load<T>, or made empty with CreateInstance.
class ScriptableObject : public EngineObject {
 public:
  /// A new asset with the class's defaults.
  template <class T>
  requires std::is_base_of_v<ScriptableObject, T>
  static Ref<T> CreateInstance() {
    auto asset = MakeRef<T>();
    asset->name_ = std::string(Type::Of<T>().Name());
    return asset;
  }
  /// Throws ArgumentError for a type that is not a creatable settings asset.
  static Ref<ScriptableObject> CreateInstance(const Type& type);
};

/// A copy of a settings asset with the same registered fields. Throws NullError for a missing one.
Ref<ScriptableObject> InstantiateAsset(const Ref<ScriptableObject>& original);
template <class T>
requires std::is_base_of_v<ScriptableObject, T> Ref<T> Instantiate(const Ref<T>& original) {
  return std::static_pointer_cast<T>(InstantiateAsset(original));
}

/// The content of a text or bytes file (.txt, .bytes, or any file loaded as a TextAsset).
class TextAsset final : public EngineObject {
 public:
  TextAsset() = default;
  TextAsset(std::string name, std::string content);
  /// The content as UTF-8 text, as it is in the file.
  const std::string& Text() const;
  const std::vector<std::byte>& Bytes() const;

 private:
  std::string text_;
  mutable std::vector<std::byte> bytes_;
  mutable bool bytesMade_ = false;
};

/// A scene file's objects, as an asset: SceneManager::LoadScene copies them into a new scene.
class SceneAsset final : public EngineObject {
 public:
  SceneAsset() = default;
  SceneAsset(std::string name, std::string path, std::vector<Ref<GameObject>> roots);
  ~SceneAsset() override;
  /// Where it was loaded from: the path given to Resources, or the file name.
  const std::string& Path() const;
  const std::vector<Ref<GameObject>>& Roots() const;

 private:
  std::string path_;
  std::vector<Ref<GameObject>> roots_;
};

}  // namespace hull::engine
