/*
 * Gathers the separate start, reward and close reports of a show into one pending record and turns
 * it into a single result. Reward and close may come in either order; Update judges the record
 * each frame, passes the result to AdController once it is settled, and then runs the controller's
 * own frame. The one driver instance is held in the global store.
 */
#include "hull/sdk/adverts/AdGameObjectHelper.h"

#include "hull/base/globals/Globals.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/loop/Time.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/sdk/adverts/AdController.h"

namespace hull {

HULL_REGISTER_TYPE(AdGameObjectHelper) {
  type.Base<engine::Behaviour>();
}

namespace {

struct DriverSlot {
  Ref<AdGameObjectHelper> instance;
};

float FrameClock() {
  return static_cast<float>(engine::Time::GameTime());
}

}  // namespace

void CompleteAdInfo::SetStartShow() {
  _startShowTime = FrameClock();
}

void CompleteAdInfo::SetClose() {
  _closeTime = FrameClock();
  IsClosed = true;
}

Ref<AdGameObjectHelper> AdGameObjectHelper::Instance() {
  auto& held = Globals::Get<DriverSlot>().instance;
  if (!engine::IsAlive(held)) held = Create();
  return held;
}

Ref<AdGameObjectHelper> AdGameObjectHelper::Create() {
  auto object = engine::GameObject::Create("[ADGameObject]");
  auto driver = object->AddComponent<AdGameObjectHelper>();
  engine::DontDestroyOnLoad(object);
  return driver;
}

CompleteAdInfo& AdGameObjectHelper::Pending(std::int32_t adUnitId) {
  // A close without a start also opens a record, so a unit that could not be shown still gets an
  // answer, as no reward after one second.
  if (!_completeAdInfo) _completeAdInfo.emplace(adUnitId);
  return *_completeAdInfo;
}

void AdGameObjectHelper::OnAdStartShow(std::int32_t adUnitId) {
  Pending(adUnitId).SetStartShow();
}

void AdGameObjectHelper::OnAdClosed(std::int32_t adUnitId) {
  Pending(adUnitId).SetClose();
}

void AdGameObjectHelper::OnAdReward(std::int32_t adUnitId, bool isAward) {
  // A reward after the show was settled would open a record that never closes.
  (void)adUnitId;
  if (!_completeAdInfo) return;
  _completeAdInfo->SetIsAward(isAward ? 1 : 0);
}

void AdGameObjectHelper::Update() {
  if (_completeAdInfo) {
    const auto& record = *_completeAdInfo;
    const float now = FrameClock();
    enum class Verdict { Wait, NoReward, TooFast, Rewarded } verdict = Verdict::Wait;
    if (!record.IsClosed) {
      verdict = Verdict::Wait;
    } else if (record.IsRewarded == -1) {
      // Closed at 20.0 with no word on the reward, the record still waits at 20.5 and settles as
      // no reward at 21.0.
      verdict = now - record._closeTime < 1 ? Verdict::Wait : Verdict::NoReward;
    } else if (record.IsRewarded == 0) {
      verdict = Verdict::NoReward;
    } else {
      // Measured up to this frame, not to the reward: for a show started at 10.0, settling at 14.0
      // is too fast and at 15.0 is rewarded.
      verdict = now - record._startShowTime < 5 ? Verdict::TooFast : Verdict::Rewarded;
    }
    if (verdict == Verdict::Wait) return;
    const bool result =
        verdict == Verdict::Rewarded || (verdict == Verdict::TooFast && !static_cast<bool>(IsAdSafeCheck));
    // The id is copied and the record cleared before the call, because the callback may start
    // another show, and a later reset would wipe that show's record.
    const auto unitId = record.AdUnitId;
    _completeAdInfo.reset();
    AdController::Instance()->OnAdShowComplete(unitId, result);
  }
  AdController::Instance()->Update(engine::Time::DeltaTime());
}

}  // namespace hull
