#pragma once

#include <string>
#include <vector>

#include "hull/base/math/Vector.h"
#include "hull/engine/motion/SkeletonAnimation.h"
#include "hull/engine/scene/Behaviour.h"

namespace hull {

/// Lets an animated UI character play its idle loop and, every MaxTime.x to MaxTime.y seconds of
/// game time, one of RangeName at random on track 0. A random animation that does not loop returns
/// to the idle loop when it completes; one that loops keeps playing until the next pick. Without
/// its graphic it logs an error and switches itself off. Main thread only.
class RangePaySkeletonGraphic : public engine::Behaviour {
 public:
  Ref<engine::SkeletonGraphic> SG;
  Vector2 MaxTime{5, 10};
  std::string LoopName;
  bool RangeIsLoop = false;
  std::vector<std::string> RangeName;
  /// x: seconds until the next pick; y: the interval drawn last.
  Vector2 runTime{0, 4};
  bool inRange = false;

  void SetRange(const std::string& loopName, const std::vector<std::string>& group);
  /// Back to the idle loop.
  void DefaultPay();
  /// Plays one of RangeName and waits for it to complete.
  void RangePay();
  /// Draws the next interval; what the timer overshot carries over.
  void GetTime();
  void OnComplete(const Ref<engine::TrackEntry>& entry);
  /// After its settings were edited: an unset SG becomes the skeletal graphic on the same object.
  void OnValidate();

 protected:
  void Awake() override;
  void Update() override;

 private:
  Delegate<void(const Ref<engine::TrackEntry>&)> CompleteListener();
};

}  // namespace hull
