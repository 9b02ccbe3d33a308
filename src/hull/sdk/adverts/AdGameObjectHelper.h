#pragma once

#include <cstdint>
#include <optional>

#include "hull/data/hidden/HideValues.h"
#include "hull/engine/scene/Behaviour.h"

namespace hull {

/// The show being settled: the unit, whether it closed and whether the reward came (-1 not yet
/// known, 0 no, 1 yes), with frame-clock times.
class CompleteAdInfo {
 public:
  explicit CompleteAdInfo(std::int32_t adUnitId) : AdUnitId(adUnitId) {}
  void SetStartShow();
  void SetClose();
  void SetIsAward(std::int32_t isRewarded) { IsRewarded = isRewarded; }

  std::int32_t AdUnitId;
  std::int32_t IsRewarded = -1;
  bool IsClosed = false;
  float _closeTime = 0;
  float _startShowTime = 0;
};

/// The advert service's frame driver on "[ADGameObject]", kept across scene loads. Each frame it
/// first settles a pending show: it waits until the advert closed, then up to 1 second for a
/// late reward; a reward within 5 seconds of the start counts only while the safe check is off.
/// While a show is pending the controller's frame is skipped. Main thread.
class AdGameObjectHelper : public engine::Behaviour {
 public:
  /// The driver, made on first use and again after it was destroyed.
  static Ref<AdGameObjectHelper> Instance();
  static Ref<AdGameObjectHelper> Create();

  void Init(bool isAdSafeCheck) { IsAdSafeCheck = isAdSafeCheck; }
  void OnAdStartShow(std::int32_t adUnitId);
  void OnAdClosed(std::int32_t adUnitId);
  /// Ignored when no show is pending.
  void OnAdReward(std::int32_t adUnitId, bool isAward);

  HideBool IsAdSafeCheck{false};

 protected:
  void Update() override;

 private:
  CompleteAdInfo& Pending(std::int32_t adUnitId);

  std::optional<CompleteAdInfo> _completeAdInfo;
};

}  // namespace hull
