#include "hull/core/scene/ParentTransformHelper.h"

#include "hull/base/globals/Globals.h"
#include "hull/engine/scene/GameObject.h"

namespace hull {

namespace {
struct ParentTransforms {
  std::unordered_map<std::string, Ref<ParentTransform>> byName;
};
}  // namespace

Ref<engine::Transform> ParentTransform::Transform() {
  if (!engine::IsAlive(transform_)) {
    auto object = engine::GameObject::Create(name_);
    engine::DontDestroyOnLoad(object);
    transform_ = object->Transform();
  }
  return transform_;
}

Ref<engine::Transform> ParentTransform::GetOrAddChild(const std::string& childName) {
  auto& child = childrens_[childName];
  if (!engine::IsAlive(child)) {
    auto object = engine::GameObject::Create(childName);
    object->Transform()->SetParent(Transform(), false);
    child = object->Transform();
  }
  return child;
}

Ref<ParentTransform> ParentTransformHelper::GetParentTrans(const std::string& name) {
  auto& entry = Globals::Get<ParentTransforms>().byName[name];
  if (!entry) entry = MakeRef<ParentTransform>(name);
  return entry;
}

}  // namespace hull
