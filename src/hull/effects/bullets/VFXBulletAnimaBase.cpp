/*
 * Small per-frame effects for bullets: one spins its object, two others pin its world position or
 * rotation against whatever else moves it. The shared base turns the frame time into a scaled step
 * and hands it to the override, and the pinning effects capture their target once on waking.
 */
#include "hull/effects/bullets/VFXBulletAnimaBase.h"

#include "hull/base/math/MathJson.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/loop/Time.h"
#include "hull/engine/scene/GameObject.h"

HULL_REGISTER_TYPE(hull::VFXBulletAnimaBase) {
  type.Base<hull::engine::Behaviour>().Field("TimeScale", &hull::VFXBulletAnimaBase::TimeScale);
}
HULL_REGISTER_TYPE(hull::VFXBulletRotation) {
  type.Base<hull::VFXBulletAnimaBase>().Field("RotSpeed", &hull::VFXBulletRotation::RotSpeed);
}
HULL_REGISTER_TYPE(hull::VFXBulletStayPos) {
  type.Base<hull::VFXBulletAnimaBase>();
}
HULL_REGISTER_TYPE(hull::VFXBulletStayRotation) {
  type.Base<hull::VFXBulletAnimaBase>()
      .Field("Angle", &hull::VFXBulletStayRotation::Angle)
      .Method("Read", &hull::VFXBulletStayRotation::Read);
}
HULL_REGISTER_TYPE(hull::VFXSpeedScale) {
  type.Base<hull::engine::Behaviour>().Field("PlaySpeed", &hull::VFXSpeedScale::PlaySpeed);
}
HULL_REGISTER_TYPE(hull::LazerEffectInfo) {
  type.Base<hull::engine::Behaviour>()
      .Field("StartPoint", &hull::LazerEffectInfo::StartPoint)
      .Field("EndPoint", &hull::LazerEffectInfo::EndPoint);
}

namespace hull {

void VFXBulletAnimaBase::Update() {
  OnUpdate(engine::Time::DeltaTime() * TimeScale);
}

void VFXBulletRotation::OnUpdate(float delayTime) {
  auto transform = Transform();
  // Multiplying on the right turns about the object's own axis; the other order would use the
  // world's. At RotSpeed 100 and a step of 0.02 seconds this adds 2 degrees.
  transform->SetRotation(transform->Rotation() * math::AngleAxis(RotSpeed * delayTime, Vector3(0, 0, 1)));
}

void VFXBulletStayPos::Awake() {
  _pos = Transform()->Position();
}

// The step is ignored, so TimeScale has no effect here, not even at 0.
void VFXBulletStayPos::OnUpdate(float) {
  Transform()->SetPosition(_pos);
}

void VFXBulletStayRotation::Awake() {
  // Converted only here: a later change of Angle, by Read too, doesn't alter the rotation being
  // held.
  _quaternion = math::Euler(Angle);
}

void VFXBulletStayRotation::OnUpdate(float) {
  Transform()->SetRotation(_quaternion);
}

void VFXBulletStayRotation::Read() {
  Angle = Transform()->EulerAngles();
}

}  // namespace hull
