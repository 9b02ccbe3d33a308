#pragma once

#include <string>
#include <string_view>

#include "hull/base/reflect/Type.h"
#include "hull/engine/scene/EngineObject.h"

namespace hull::engine {

/// The built-in resources: assets under one folder of the application (the player sets APP/builtin),
/// loaded by path without extension, "Config/LogConfigs" being Config/LogConfigs.json. The kind
/// follows the requested type and the file:
/// - TextAsset: the first of .txt, .bytes, .json, as it stands;
/// - GameObject: an object template (.json), SceneAsset: a scene (.json);
/// - a ScriptableObject class: a settings asset of that class (.json);
/// - EngineObject: .json as a scene when it holds a list, else as a template; then .txt, .bytes.
/// A path may also name a file with its extension. Loaded assets are kept and the same object is
/// returned while it lives. Main thread only.
class Resources {
 public:
  static void SetRoot(std::string folder);
  static const std::string& Root();

  /// The asset, or null when there is no such file. Throws FormatError naming the file and the key
  /// for a malformed one, IoError when it can't be read, ArgumentError for a type that is no asset.
  template <class T>
  static Ref<T> Load(std::string_view path) {
    return std::dynamic_pointer_cast<T>(Load(path, Type::Of<T>()));
  }
  static Ref<EngineObject> Load(std::string_view path, const Type& type);

  /// Forgets a loaded asset; the next load reads the file again.
  static void UnloadAsset(const Ref<EngineObject>& asset);
  /// Forgets every loaded asset that nothing else holds.
  static void UnloadUnusedAssets();
};

}  // namespace hull::engine
