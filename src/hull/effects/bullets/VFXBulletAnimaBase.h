#pragma once

#include "hull/base/math/Quaternion.h"
#include "hull/base/math/Vector.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/scene/Transform.h"

namespace hull {

/// Base of the bullet animations: every frame calls OnUpdate with the frame time (scaled game
/// time, seconds) times `TimeScale`.
class VFXBulletAnimaBase : public engine::Behaviour {
 public:
  /// Does nothing here.
  virtual void OnUpdate(float delayTime) { (void)delayTime; }

  // Authored field.
  float TimeScale = 1;

 protected:
  void Update() override;
};

/// Spins its object about its own forward axis at `RotSpeed` degrees a second.
class VFXBulletRotation : public VFXBulletAnimaBase {
 public:
  void OnUpdate(float delayTime) override;

  // Authored field.
  float RotSpeed = 100;
};

/// Keeps its object at the world position it had when it woke, however its parent moves.
class VFXBulletStayPos : public VFXBulletAnimaBase {
 public:
  void OnUpdate(float delayTime) override;

 protected:
  void Awake() override;

 private:
  Vector3 _pos{0};
};

/// Keeps its object at the world rotation given by `Angle` (Euler degrees) when it woke.
class VFXBulletStayRotation : public VFXBulletAnimaBase {
 public:
  void OnUpdate(float delayTime) override;
  /// Sets `Angle` to the object's current world rotation, each angle in [0, 360).
  void Read();

  // Authored field.
  Vector3 Angle{0};

 protected:
  void Awake() override;

 private:
  Quaternion _quaternion{1, 0, 0, 0};
};

/// A play speed for the game code to read.
class VFXSpeedScale : public engine::Behaviour {
 public:
  // Authored field.
  float PlaySpeed = 1;
};

/// Where a laser starts and ends, for the game code to read.
class LazerEffectInfo : public engine::Behaviour {
 public:
  // Authored fields.
  Ref<engine::Transform> StartPoint;
  Ref<engine::Transform> EndPoint;
};

}  // namespace hull
