#pragma once

#include <cstdint>

#include "hull/base/math/Vector.h"
#include "hull/engine/scene/Behaviour.h"

namespace hull {

template <class T>
class TypeBuilder;

/// Shakes its object's local position and rotation for cycleCount cycles of cycleTime seconds: a
/// sine offset in a random direction whose amplitude falls with each completed cycle (unless
/// fixShake), then puts the object back and, with autoDisable, switches itself off. Enabling it
/// starts a shake from the object's pose at that moment; disabling it restores that pose. Main
/// thread only.
class ShakeCamera : public engine::Behaviour {
 public:
  Vector3 positionShake{0};
  /// Degrees.
  Vector3 angleShake{0};
  float cycleTime = 0.2f;
  std::int32_t cycleCount = 2;
  bool fixShake = false;
  bool unscaleTime = false;
  bool bothDir = true;
  /// Above 0: the cycle count, rounded (halves to even), each time a shake starts.
  float fCycleCount = 0;
  bool autoDisable = true;
  float currentTime = 0;
  std::int32_t curCycle = 0;
  Vector3 curPositonShake{0};
  Vector3 curAngleShake{0};
  float curFovShake = 0;
  Vector3 startPosition{0};
  Vector3 startAngles{0};
  Ref<engine::Transform> myTransform;

  /// Starts the shake again (enabling the component when it is off).
  void Restart();
  /// A random direction scaled by positionShake and by the share of cycles left.
  Vector3 RandomPositionShake();

  static void Register(TypeBuilder<ShakeCamera>& type);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void TakeCycleCount();
  void RestorePose();
};

}  // namespace hull
