/*
 * Moves and turns an object along a sine wave around the pose it had when enabled. OnEnable stores
 * that pose and resets the counters; Update advances currentTime, counts finished cycles in
 * curCycle and writes the stored pose plus an offset. When curCycle reaches cycleCount the pose is
 * restored, and the next Update switches the component off if autoDisable is set.
 */
#include "hull/ui/components/ShakeCamera.h"

#include <cmath>
#include <numbers>

#include "hull/base/math/Scalar.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/core/random/RandomHelper.h"
#include "hull/engine/loop/Time.h"
#include "hull/engine/scene/Transform.h"

namespace hull {

void ShakeCamera::Register(TypeBuilder<ShakeCamera>& type) {
  type.Base<engine::Behaviour>()
      .Field("positionShake", &ShakeCamera::positionShake)
      .Field("angleShake", &ShakeCamera::angleShake)
      .Field("cycleTime", &ShakeCamera::cycleTime)
      .Field("cycleCount", &ShakeCamera::cycleCount)
      .Field("fixShake", &ShakeCamera::fixShake)
      .Field("unscaleTime", &ShakeCamera::unscaleTime)
      .Field("bothDir", &ShakeCamera::bothDir)
      .Field("fCycleCount", &ShakeCamera::fCycleCount)
      .Field("autoDisable", &ShakeCamera::autoDisable);
}

HULL_REGISTER_TYPE(ShakeCamera) {
  ShakeCamera::Register(type);
}

namespace {

bool IsZero(const Vector3& v) {
  // Compares the squared length, so vectors shorter than about 0.00001 count as zero.
  return glm::dot(v, v) < 1e-10f;
}

}  // namespace

Vector3 ShakeCamera::RandomPositionShake() {
  // Keeps the share below from being divided by zero.
  if (cycleCount == 0) return Vector3(0);
  // A uniform point on the unit sphere.
  float z = static_cast<float>(RandomHelper::GetRandomDouble() * 2 - 1);
  float theta = static_cast<float>(RandomHelper::GetRandomDouble() * 2 * std::numbers::pi);
  float r = std::sqrt(std::max(0.0f, 1 - z * z));
  Vector3 direction(r * std::cos(theta), r * std::sin(theta), z);
  // Falls linearly: with 4 cycles and 1 completed the share is 3 / 4 = 0.75.
  float share = static_cast<float>(cycleCount - curCycle) / static_cast<float>(cycleCount);
  return direction * positionShake * share;
}

void ShakeCamera::TakeCycleCount() {
  // Overwrites cycleCount itself: 2.5 becomes 2, 3.5 becomes 4, and 0.4 becomes 0, which ends the
  // shake at the first Update.
  if (fCycleCount > 0) cycleCount = math::RoundToInt(fCycleCount);
}

void ShakeCamera::RestorePose() {
  if (!engine::IsAlive(myTransform)) return;
  myTransform->SetLocalPosition(startPosition);
  myTransform->SetLocalEulerAngles(startAngles);
}

void ShakeCamera::OnEnable() {
  currentTime = 0;
  curCycle = 0;
  curPositonShake = RandomPositionShake();
  curAngleShake = angleShake;
  myTransform = Transform();
  startPosition = myTransform->LocalPosition();
  startAngles = myTransform->LocalEulerAngles();
  TakeCycleCount();
}

void ShakeCamera::OnDisable() {
  RestorePose();
}

void ShakeCamera::Restart() {
  if (!Enabled()) {
    SetEnabled(true);
    return;
  }
  currentTime = 0;
  curCycle = 0;
  curAngleShake = angleShake;
  curPositonShake = Vector3(0);
  // Returns to the pose stored on enabling; storing the current one here would take over an offset
  // from mid-shake.
  RestorePose();
  TakeCycleCount();
}

void ShakeCamera::Update() {
  if (curCycle >= cycleCount) {
    if (autoDisable) SetEnabled(false);
    return;
  }
  // Written as a negation so that NaN is caught as well as zero and negative lengths.
  if (!(cycleTime > 0)) {
    // Cycles of no length would never end: the shake is over at once.
    curCycle = cycleCount;
    RestorePose();
    return;
  }
  currentTime += unscaleTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
  // A long frame can finish several cycles: at 0.5 with a cycleTime of 0.2 two are counted and 0.1
  // remains.
  while (currentTime >= cycleTime) {
    currentTime -= cycleTime;
    ++curCycle;
    if (curCycle >= cycleCount) {
      RestorePose();
      return;
    }
    if (!fixShake) {
      if (!IsZero(positionShake)) curPositonShake = RandomPositionShake();
      if (!IsZero(angleShake)) {
        curAngleShake = angleShake * (static_cast<float>(cycleCount - curCycle) / static_cast<float>(cycleCount));
      }
    }
  }
  // A full sine wave swings to both sides, a half wave to one: a quarter into the cycle f is 1
  // with bothDir and about 0.71 without.
  float k = bothDir ? 2 * std::numbers::pi_v<float> : std::numbers::pi_v<float>;
  float f = std::sin(currentTime * k / cycleTime);
  if (!IsZero(positionShake)) myTransform->SetLocalPosition(startPosition + curPositonShake * f);
  if (!IsZero(angleShake)) myTransform->SetLocalEulerAngles(startAngles + curAngleShake * f);
}

}  // namespace hull
