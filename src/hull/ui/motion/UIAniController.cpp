/*
 * Plays timelines by name on one director and keeps each name's end callback in a separate map
 * under the same key. Lookups use a table built from PdAniInfos at wake, or on first use if that
 * comes earlier; later edits to the list do not reach it by themselves. Callbacks run only through
 * TriggerAniEvent, so nothing here fires one merely because a timeline has finished.
 */
#include "hull/ui/motion/UIAniController.h"

#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/scene/GameObject.h"

HULL_REGISTER_TYPE(hull::PdAniInfo) {
  type.Field("Name", &hull::PdAniInfo::Name)
      .Field("Mode", &hull::PdAniInfo::Mode)
      .Field("Asset", &hull::PdAniInfo::Asset);
}
HULL_REGISTER_TYPE(hull::UIAniController) {
  type.Base<hull::engine::Behaviour>()
      .Field("PD", &hull::UIAniController::PD)
      .Field("PdAniInfos", &hull::UIAniController::PdAniInfos);
}

namespace hull {
namespace {
void LogMissing(const std::string& key) {
  engine::Log::Error("没有动画片段\n" + key);
}
}  // namespace

void UIAniController::Awake() {
  BuildTable();
}

void UIAniController::BuildTable() {
  pdAniInfos.clear();
  for (const PdAniInfo& info : PdAniInfos) pdAniInfos.insert_or_assign(info.Name, info);
  // Set even for an empty list, so that later calls do not rebuild it each time.
  built_ = true;
}

engine::PlayableDirector& UIAniController::Director() {
  // The player found is kept in PD, so the component lookup repeats only when PD is unset or no
  // longer alive.
  if (!engine::IsAlive(PD)) PD = GetComponent<engine::PlayableDirector>();
  if (!engine::IsAlive(PD)) throw NullError("'" + DebugName() + "' has no timeline player.");
  return *PD;
}

void UIAniController::PlayAni(const std::string& key, Delegate<void()> onEnd) {
  if (!built_) BuildTable();
  // Stored before the lookup, so a key without a timeline still keeps its callback for
  // TriggerAniEvent; an empty `onEnd` cancels the earlier one.
  allOnEnd.insert_or_assign(key, std::move(onEnd));
  auto found = pdAniInfos.find(key);
  if (found == pdAniInfos.end()) {
    LogMissing(key);
    return;
  }
  const PdAniInfo info = found->second;  // playing may change the table
  Director().Play(info.Asset, info.Mode);
}

void UIAniController::SetAniToEnd(const std::string& key) {
  if (!built_) BuildTable();
  if (auto found = pdAniInfos.find(key); found != pdAniInfos.end()) {
    const PdAniInfo info = found->second;
    Director().Play(info.Asset, info.Mode);
  }
  auto& director = Director();
  // Comes after Play, so that the duration is asked of the player once it has been given this
  // key's timeline.
  director.SetTime(director.Duration());
}

bool UIAniController::HaveAni(const std::string& key) const {
  // Lets a query made before Awake see the entries.
  if (!built_) const_cast<UIAniController*>(this)->BuildTable();
  return pdAniInfos.contains(key);
}

void UIAniController::PauseAni(const std::string& key) {
  if (!built_) BuildTable();
  auto found = pdAniInfos.find(key);
  if (found == pdAniInfos.end()) {
    LogMissing(key);
    return;
  }
  const PdAniInfo info = found->second;
  auto& director = Director();
  director.Play(info.Asset, info.Mode);
  director.Pause();
}

void UIAniController::TriggerAniEvent(const std::string& key) {
  auto self = std::static_pointer_cast<UIAniController>(shared_from_this());  // a callback may destroy us
  if (auto found = allOnEnd.find(key); found != allOnEnd.end()) {
    Delegate<void()> onEnd = std::move(found->second);
    // Erased before the call: if the callback plays the same key again, the entry it stores
    // survives for the next event.
    allOnEnd.erase(found);
    if (onEnd) onEnd();
  }
  // A copy, so listeners may change OnTriggerAniEvent during the call.
  const auto listeners = OnTriggerAniEvent;
  listeners.InvokeIfAny(key);
}

}  // namespace hull
