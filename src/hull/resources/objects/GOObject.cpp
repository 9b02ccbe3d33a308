/*
 * Builds pooled records around templates and instances, and gives back what they hold when the
 * pools drop them. An instance record keeps two things: the instance as its target and the
 * template it was made from. The template's hold therefore lasts until the instance is released,
 * not merely unspawned.
 */
#include "hull/resources/objects/GOObject.h"

#include "hull/base/math/Quaternion.h"
#include "hull/core/reference/ReferencePool.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/scene/Transform.h"
#include "hull/resources/objects/GOObjectPoolServices.h"
#include "hull/resources/objects/GOResourceServices.h"
#include "hull/resources/service/ResourceService.h"

namespace hull {

Ref<GOResourceObject> GOResourceObject::Create(const std::string& name, const Ref<engine::GameObject>& prefab) {
  if (!prefab) throw NullError("Target is invalid.");
  Ref<GOResourceObject> object = ReferencePool::Acquire<GOResourceObject>();
  object->Initialize(name, prefab);
  return object;
}

void GOResourceObject::Release(bool isShutdown) {
  if (isShutdown) return;
  if (Ref<engine::GameObject> prefab = Prefab()) ResourceService::Instance()->UnloadAsset(prefab);
}

namespace {
Ref<engine::GameObject> RequireTemplate(const std::string& name, const Ref<engine::GameObject>& baseGame) {
  if (!baseGame) {
    engine::Log::Error("资源 " + name + " 加载为空");
    throw NullError("Target is invalid.");
  }
  return baseGame;
}
}  // namespace

Ref<GOObject> GOObject::Create(const std::string& name, const Ref<engine::GameObject>& baseGame) {
  // The template is checked before anything is instantiated or acquired, so a null one throws with
  // nothing to undo.
  Ref<engine::GameObject> instance = engine::Instantiate(RequireTemplate(name, baseGame));
  Ref<GOObject> object = ReferencePool::Acquire<GOObject>();
  object->m_BaseGame = baseGame;
  object->IsNeedRelease = true;
  object->Initialize(name, instance);
  return object;
}

Ref<GOObject> GOObject::Create(const std::string& name, const Ref<engine::GameObject>& baseGame, const Vector3& pos,
                               const Vector3& angle, bool) {
  Ref<engine::GameObject> instance = engine::Instantiate(RequireTemplate(name, baseGame), pos, math::Euler(angle));
  Ref<GOObject> object = ReferencePool::Acquire<GOObject>();
  object->m_BaseGame = baseGame;
  object->IsNeedRelease = true;
  object->Initialize(name, instance);
  return object;
}

void GOObject::OnUnspawn() {
  // A parked or spawned instance can be destroyed from outside, so a dead one skips the parking
  // and only the base bookkeeping runs.
  if (Ref<engine::GameObject> go = GO(); engine::IsAlive(go)) {
    go->SetActive(false);
    go->Transform()->SetParent(GOObjectPoolServices::Instance()->GetPoolTrans(Name()), true);
  }
  ObjectBase::OnUnspawn();
}

void GOObject::Release(bool isShutdown) {
  if (Ref<engine::GameObject> go = GO(); engine::IsAlive(go)) engine::Destroy(go);
  // The instance goes before its template, so the template's hold covers the instance's whole
  // life. At shutdown the instance is still destroyed, but no template is returned.
  if (!isShutdown && IsNeedRelease && m_BaseGame) GOResourceServices::Instance()->UnSpawn(m_BaseGame);
}

void GOObject::Clear() {
  ObjectBase::Clear();
  m_BaseGame = nullptr;
  // Records are recycled through the reference pool, so the flag returns to its default for the
  // next user.
  IsNeedRelease = true;
}

}  // namespace hull
