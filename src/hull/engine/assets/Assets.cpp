/*
 * Implements the asset types that hold data: settings assets, text and scenes. Settings assets are
 * created and copied through their registered type, so the code needs no knowledge of the concrete
 * class. The accessors of text and scene assets check that the asset is still alive before they
 * hand out a reference to its content.
 */
#include "hull/engine/assets/Assets.h"

#include <cstring>

#include "hull/base/error/Error.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/scene/ObjectLifetime.h"

namespace hull::engine {

Ref<ScriptableObject> ScriptableObject::CreateInstance(const Type& type) {
  if (!type.IsAssignableTo(Type::Of<ScriptableObject>()) || !type.CanCreate()) {
    throw ArgumentError("'" + type.FullName() + "' is not a settings asset class that can be created.");
  }
  auto asset = std::dynamic_pointer_cast<ScriptableObject>(type.CreateInstance());
  if (!asset) throw ArgumentError("'" + type.FullName() + "' is not a settings asset class.");
  asset->name_ = std::string(type.Name());
  return asset;
}

Ref<ScriptableObject> InstantiateAsset(const Ref<ScriptableObject>& original) {
  Require(original, "The asset to copy is missing.");
  original->CheckAlive();
  // Uses the runtime type, so copying through a reference to a base class still gives the derived
  // class.
  auto copy = ScriptableObject::CreateInstance(Type::Of(*original));
  for (const FieldInfo* field : Type::Of(*original).Fields()) {
    // A field that can't be both read and written is skipped and keeps the new object's default.
    if (!field->Get || !field->Set) continue;
    // A field may be declared in a base class, so both pointers are moved to the part of the
    // object that its accessors expect.
    const void* from = field->DeclaringType->Adjust(*original);
    void* to = field->DeclaringType->Adjust(*copy);
    if (from && to) field->Set(to, field->Get(from));
  }
  copy->SetName(original->Name() + "(Clone)");
  return copy;
}

TextAsset::TextAsset(std::string name, std::string content) : text_(std::move(content)) {
  name_ = std::move(name);
}

const std::string& TextAsset::Text() const {
  CheckAlive();
  return text_;
}

const std::vector<std::byte>& TextAsset::Bytes() const {
  CheckAlive();
  // The flag, and not an empty vector, marks the copy as made, since an empty text has no bytes
  // either.
  if (!bytesMade_) {
    bytes_.resize(text_.size());
    if (!text_.empty()) std::memcpy(bytes_.data(), text_.data(), text_.size());
    bytesMade_ = true;
  }
  return bytes_;
}

SceneAsset::SceneAsset(std::string name, std::string path, std::vector<Ref<GameObject>> roots)
    : path_(std::move(path)), roots_(std::move(roots)) {
  name_ = std::move(name);
}

SceneAsset::~SceneAsset() {
  for (const auto& root : roots_) ObjectLifetime::Release(*root);
}

const std::string& SceneAsset::Path() const {
  CheckAlive();
  return path_;
}

const std::vector<Ref<GameObject>>& SceneAsset::Roots() const {
  CheckAlive();
  return roots_;
}

}  // namespace hull::engine
