// Copying trees of scene objects: Instantiate and scene loading.

#include <unordered_map>

#include "hull/base/error/Error.h"
#include "hull/base/reflect/Type.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/scene/ObjectLifetime.h"
#include "hull/engine/scene/Scene.h"

namespace hull::engine {
namespace {

using CopyMap = std::unordered_map<const hull::Object*, Ref<hull::Object>>;

// Copies the registered fields one by one through their accessors. Both components must have the
// same runtime type, as the list comes from `source` alone; CopyTrees ensures this by creating the
// twin from the source's Type. References are copied as they are and still point at the originals
// until Remap runs.
void CopyFields(const Component& source, Component& target) {
  for (const FieldInfo* field : Type::Of(source).Fields()) {
    // A field lacking either accessor keeps the value that CreateInstance gave it.
    if (!field->Get || !field->Set) continue;
    const void* from = field->DeclaringType->Adjust(source);
    void* to = field->DeclaringType->Adjust(target);
    if (from && to) field->Set(to, field->Get(from));
  }
}

// Redirects references that point at a copied object or component to its copy. A reference that
// isn't in the map leads outside the copied trees and is left alone.
void Remap(Component& component, const CopyMap& copies) {
  for (const FieldInfo* field : Type::Of(component).Fields()) {
    if (!field->GetReferences || !field->SetReferences) continue;
    void* self = field->DeclaringType->Adjust(component);
    if (!self) continue;
    auto references = field->GetReferences(self);
    bool changed = false;
    for (auto& reference : references) {
      // Null entries are passed over but stay in the list, so the other references keep their
      // positions when it is written back.
      if (!reference) continue;
      auto found = copies.find(reference.get());
      if (found != copies.end()) {
        reference = found->second;
        changed = true;
      }
    }
    if (changed) field->SetReferences(self, references);
  }
}

}  // namespace

// Builds all copies detached from any scene, so no hook runs here. One map serves all the
// originals, so a reference from one original's tree into another's also ends up pointing at the
// copy. The result has the order of `originals`.
std::vector<Ref<GameObject>> ObjectLifetime::CopyTrees(const std::vector<Ref<GameObject>>& originals) {
  CopyMap copies;
  std::vector<Ref<Component>> made;
  // Copies one object and, below it, its children; the copy is in no scene yet.
  auto copyNode = [&](auto& self, const GameObject& source) -> Ref<GameObject> {
    source.CheckAlive();
    auto copy = MakeRef<GameObject>();
    copy->name_ = source.name_;
    copy->tag_ = source.tag_;
    copy->layer_ = source.layer_;
    copy->activeSelf_ = source.activeSelf_;
    // Objects are recorded as well as components, since a field may refer to either.
    copies.emplace(&source, copy);
    for (const auto& component : source.components_) {
      if (!component->IsAlive()) continue;
      Ref<Component> twin;
      // A Transform takes only its local place from the source; its parent follows from where the
      // copy is put. It isn't added to `made`, so Remap skips it.
      if (auto* transform = dynamic_cast<const Transform*>(component.get())) {
        auto copyTransform = MakeRef<Transform>();
        copyTransform->localPosition_ = transform->localPosition_;
        copyTransform->localRotation_ = transform->localRotation_;
        copyTransform->localScale_ = transform->localScale_;
        twin = copyTransform;
      } else {
        const Type& type = Type::Of(*component);
        twin = std::dynamic_pointer_cast<Component>(type.CreateInstance());
        // Throwing midway leaves no trace in a scene: the unfinished copies are held only by
        // locals here.
        if (!twin) throw InvalidOperationError("'" + type.FullName() + "' can't be copied.");
        CopyFields(*component, *twin);
        if (auto* behaviour = dynamic_cast<const Behaviour*>(component.get())) {
          // Written directly, so no hook is triggered. The awake and started flags aren't carried
          // over by hand, so the copy goes through its own Awake and Start.
          static_cast<Behaviour&>(*twin).enabled_ = behaviour->enabled_;
        }
        made.push_back(twin);
      }
      twin->gameObject_ = copy;
      // Appending in source order keeps the Transform at index 0.
      copy->components_.push_back(twin);
      copies.emplace(component.get(), twin);
    }
    for (const auto& child : source.children_) {
      auto childCopy = self(self, *child);
      childCopy->parent_ = copy;
      copy->children_.push_back(std::move(childCopy));
    }
    return copy;
  };
  std::vector<Ref<GameObject>> out;
  for (const auto& original : originals) {
    Require(original, "The object to copy is missing.");
    out.push_back(copyNode(copyNode, *original));
  }
  // Remapping waits until every tree is copied, because a component may refer to an object that is
  // visited later.
  for (const auto& component : made) Remap(*component, copies);
  return out;
}

// Links a finished copy into the hierarchy and wakes it. A parent decides the scene, and `scene`
// counts only without one; with neither, the copy stays outside any scene and nothing runs.
void ObjectLifetime::Place(const Ref<GameObject>& copy, const Ref<GameObject>& parent, const Ref<Scene>& scene) {
  Ref<Scene> home = scene;
  TreeChanged();
  if (parent) {
    parent->CheckAlive();
    if (parent->asset_) throw InvalidOperationError("A copy can't be put under an asset.");
    home = parent->scene_.lock();
    copy->parent_ = parent;
    parent->children_.push_back(copy);
  } else if (home) {
    home->roots_.push_back(copy);
  }
  // Every node gets its scene before the first hook runs, since IsLive depends on it and a hook
  // may reach any node of the tree.
  for (const auto& node : Tree(*copy)) node->scene_ = home;
  if (home) RefreshTree(*copy);
}

namespace {
Ref<GameObject> InstantiateAt(const Ref<GameObject>& original, const Ref<Transform>& parent, bool keepWorld,
                              const glm::vec3* position, const glm::quat* rotation) {
  Require(original, "The object to copy is missing.");
  original->CheckAlive();
  Ref<GameObject> parentObject = parent ? parent->GameObject() : nullptr;
  auto copy = ObjectLifetime::CopyTrees({original}).front();
  // Only the top copy is renamed, and before Place, so Awake already sees the new name.
  copy->SetName(original->Name() + "(Clone)");
  auto source = original->Transform();
  auto transform = copy->Transform();
  glm::vec3 worldPosition = position ? *position : source->Position();
  glm::quat worldRotation = rotation ? *rotation : source->Rotation();
  glm::vec3 worldScale = source->LossyScale();
  // The copied local place is kept only under a parent, with no position given and `keepWorld`
  // false.
  bool setWorld = position || !parentObject || keepWorld;
  auto scene = parentObject ? Ref<Scene>() : SceneManager::ActiveScene();
  if (!setWorld) {
    ObjectLifetime::Place(copy, parentObject, scene);
    return copy;
  }
  // The world place is set before the copy wakes, so that Awake sees it.
  if (parentObject) {
    transform->SetLocalPosition(parent->InverseTransformPoint(worldPosition));
    transform->SetLocalRotation(glm::inverse(parent->Rotation()) * worldRotation);
    // With an explicit position the copy keeps its local scale. Otherwise the world scale is
    // divided by the parent's per axis: 2, 2, 2 under a parent of 4, 2, 0 gives 0.5, 1, 2, the
    // zero axis taking the world value to avoid a division by zero.
    if (!position) {
      glm::vec3 parentScale = parent->LossyScale();
      glm::vec3 local = worldScale;
      for (int i = 0; i < 3; ++i) local[i] = parentScale[i] != 0 ? worldScale[i] / parentScale[i] : worldScale[i];
      transform->SetLocalScale(local);
    }
  } else {
    // A copy at the root takes the original's world place and keeps its own local scale, as the
    // original's parents' scale (a canvas's, for a row template) is not the copy's to carry.
    transform->SetLocalPosition(worldPosition);
    transform->SetLocalRotation(worldRotation);
  }
  ObjectLifetime::Place(copy, parentObject, scene);
  return copy;
}
}  // namespace

Ref<GameObject> Instantiate(const Ref<GameObject>& original, const Ref<Transform>& parent, bool worldPositionStays) {
  return InstantiateAt(original, parent, worldPositionStays, nullptr, nullptr);
}

Ref<GameObject> Instantiate(const Ref<GameObject>& original, const glm::vec3& position, const glm::quat& rotation,
                            const Ref<Transform>& parent) {
  return InstantiateAt(original, parent, true, &position, &rotation);
}

}  // namespace hull::engine
