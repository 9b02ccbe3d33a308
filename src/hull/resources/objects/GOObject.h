#pragma once

#include <string>

#include "hull/base/math/Vector.h"
#include "hull/base/memory/Ref.h"
#include "hull/core/objectpool/ObjectBase.h"
#include "hull/engine/scene/GameObject.h"

namespace hull {

/// A pooled object template: one loaded template shared by every instance made from it. Released
/// by its pool, it gives the asset back to the resource service (not at the pool's shutdown).
class GOResourceObject final : public ObjectBase {
 public:
  static Ref<GOResourceObject> Create(const std::string& name, const Ref<engine::GameObject>& prefab);
  /// The template, or null when the target is not one.
  Ref<engine::GameObject> Prefab() const { return std::dynamic_pointer_cast<engine::GameObject>(Target()); }

 protected:
  void Release(bool isShutdown) override;
};

/// A pooled instance of an object template. Given back, it is switched off and parked under its
/// name's holder; released, it is destroyed and (unless the pool shuts down) gives its template back.
class GOObject final : public ObjectBase {
 public:
  /// Instantiates `baseGame`. A null template logs "资源 {name} 加载为空" and throws NullError.
  static Ref<GOObject> Create(const std::string& name, const Ref<engine::GameObject>& baseGame);
  /// The same at a world position and the rotation of Euler angles in degrees; `isLocalPos` is
  /// not used.
  static Ref<GOObject> Create(const std::string& name, const Ref<engine::GameObject>& baseGame, const Vector3& pos,
                              const Vector3& angle, bool isLocalPos);

  /// When true, releasing the instance also gives its template back to the template pool.
  bool IsNeedRelease = true;
  const Ref<engine::GameObject>& BaseGame() const { return m_BaseGame; }
  void SetBaseGame(Ref<engine::GameObject> value) { m_BaseGame = std::move(value); }
  /// The instance.
  Ref<engine::GameObject> GO() const { return std::dynamic_pointer_cast<engine::GameObject>(Target()); }

  void Clear() override;

 protected:
  void OnUnspawn() override;
  void Release(bool isShutdown) override;

 private:
  Ref<engine::GameObject> m_BaseGame;
};

}  // namespace hull
