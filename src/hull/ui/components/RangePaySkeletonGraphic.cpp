/*
 * Alternates a skeleton's idle loop with randomly picked animations on track 0. Update counts
 * runTime.x down while inRange is false; once it reaches zero, RangePay starts a pick and GetTime
 * adds the next wait. OnComplete clears inRange, directly or through DefaultPay, and so lets the
 * countdown run again.
 */
#include "hull/ui/components/RangePaySkeletonGraphic.h"

#include "hull/base/reflect/TypeBuilder.h"
#include "hull/core/random/RandomHelper.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/loop/Time.h"

namespace hull {

HULL_REGISTER_TYPE(RangePaySkeletonGraphic) {
  using R = RangePaySkeletonGraphic;
  type.Base<engine::Behaviour>()
      .Field("SG", &R::SG)
      .Field("MaxTime", &R::MaxTime)
      .Field("LoopName", &R::LoopName)
      .Field("RangeIsLoop", &R::RangeIsLoop)
      .Field("RangeName", &R::RangeName)
      .Field("runTime", &R::runTime)
      .Field("inRange", &R::inRange);
}

// Builds a new delegate on each call, so Remove depends on delegates with the same object and
// method comparing equal.
Delegate<void(const Ref<engine::TrackEntry>&)> RangePaySkeletonGraphic::CompleteListener() {
  return Delegate<void(const Ref<engine::TrackEntry>&)>::Bind(
      std::static_pointer_cast<RangePaySkeletonGraphic>(shared_from_this()), &RangePaySkeletonGraphic::OnComplete);
}

void RangePaySkeletonGraphic::Awake() {
  if (!engine::IsAlive(SG)) {
    SetEnabled(false);
    engine::Log::Error("RangePaySkeletonGraphic 空啊");
    return;
  }
  DefaultPay();
}

void RangePaySkeletonGraphic::OnValidate() {
  if (!SG) SG = GetComponent<engine::SkeletonGraphic>();
}

void RangePaySkeletonGraphic::DefaultPay() {
  inRange = false;
  if (!LoopName.empty() && engine::IsAlive(SG)) SG->AnimationState().SetAnimation(0, LoopName, true);
}

void RangePaySkeletonGraphic::Update() {
  if (inRange) return;
  runTime.x -= engine::Time::DeltaTime();
  // With the default runTime.x of 0 the first Update picks at once, unless SetRange has added a
  // wait before it.
  if (runTime.x <= 0) {
    RangePay();
    GetTime();
  }
}

void RangePaySkeletonGraphic::GetTime() {
  float r = RandomHelper::RandomNumber(MaxTime.x, MaxTime.y);
  // Adding instead of assigning keeps the overshoot: at -0.02 a draw of 7 leaves 6.98 seconds.
  runTime.x += r;
  runTime.y = r;
}

void RangePaySkeletonGraphic::RangePay() {
  if (RangeName.empty() || !engine::IsAlive(SG)) return;
  inRange = true;
  auto index = RandomHelper::GetRandom(static_cast<std::int32_t>(RangeName.size()));
  auto& state = SG->AnimationState();
  state.SetAnimation(0, RangeName[static_cast<size_t>(index)], RangeIsLoop);
  auto listener = CompleteListener();
  // Removing before adding leaves one subscription even when RangePay runs again before a
  // completion.
  state.Complete.Remove(listener);
  state.Complete += listener;
}

void RangePaySkeletonGraphic::OnComplete(const Ref<engine::TrackEntry>&) {
  // Unsubscribes first, so that completions of the idle loop do not end up here.
  if (engine::IsAlive(SG)) SG->AnimationState().Complete.Remove(CompleteListener());
  if (!RangeIsLoop) {
    DefaultPay();
  } else {
    inRange = false;
  }
}

void RangePaySkeletonGraphic::SetRange(const std::string& loopName, const std::vector<std::string>& group) {
  LoopName = loopName;
  RangeName = group;
  DefaultPay();
  GetTime();
}

}  // namespace hull
