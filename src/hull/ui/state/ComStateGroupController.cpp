/*
 * Keeps named groups of numbered states and tells bound effects and listeners when a group's index
 * is set. Awake gives each group its default index without running the effects; Start then has the
 * bound effects check every group once. Later changes go through SyncIndex, which calls the
 * controller's SendChange and then the group's own listeners. Effects bind by group name through
 * AddGroup and are held weakly.
 */
#include "hull/ui/state/ComStateGroupController.h"

#include <algorithm>

#include "hull/base/format/Format.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/ui/state/StateEffects.h"

HULL_REGISTER_TYPE(hull::ComStateGroup) {
  type.Field("GroupName", &hull::ComStateGroup::GroupName)
      .Field("CurIndex", &hull::ComStateGroup::curIndex_)
      .Field("DefaultIndex", &hull::ComStateGroup::DefaultIndex)
      .Field("StateName", &hull::ComStateGroup::StateName);
}
HULL_REGISTER_TYPE(hull::ComStateGroupController) {
  type.Base<hull::engine::Behaviour>().Field("ComStateGroups", &hull::ComStateGroupController::ComStateGroups);
}

namespace hull {
namespace {
// A null or destroyed controller adds nothing, so the warnings below also work for a group that
// was never initialised.
std::string Context(const ComStateGroupController* controller) {
  return controller && controller->IsAlive() ? " [" + controller->DebugName() + "]" : std::string();
}
}  // namespace

// A refused index leaves the state as it was: with two state names, 0 and 1 pass and 2 is refused.
// Setting the current index again still notifies.
bool ComStateGroup::SyncIndex(std::int32_t index, bool isInit) {
  if (index < 0) {
    engine::Log::Warning(Format("{0} 索引不可为负 index: {1}", GroupName, index) + Context(groupController));
    return false;
  }
  if (static_cast<size_t>(index) >= StateName.size()) {
    engine::Log::Warning(Format("{0} 设置超出索引 Count : {1} index: {2}", GroupName, StateName.size(), index) +
                         Context(groupController));
    return false;
  }
  curIndex_ = index;
  // Copies first: an effect may change the controller's list of groups, and this group with it.
  const std::string name = GroupName;
  const auto listeners = onChanged;
  // During Init only the listeners run; the effects follow from Start.
  if (!isInit && groupController && groupController->IsAlive()) groupController->SendChange(name);
  listeners.InvokeIfAny(index);
  return true;
}

bool ComStateGroup::Reversal() {
  // Any index other than 0 goes to 0, so 3 becomes 0. With a single state name, the step from 0 to
  // 1 is refused and the index stays 0.
  SyncIndex(curIndex_ == 0 ? 1 : 0, false);
  return curIndex_ == 1;
}

bool ComStateGroup::IsIndex(const std::vector<std::int32_t>& indexGroup) const {
  return std::find(indexGroup.begin(), indexGroup.end(), curIndex_) != indexGroup.end();
}

void ComStateGroup::Init(ComStateGroupController* controller, std::int32_t index) {
  groupController = controller;
  SyncIndex(index, true);
}

void ComStateGroupController::Awake() {
  for (auto& group : ComStateGroups) group.Init(this, group.DefaultIndex);
}

void ComStateGroupController::Start() {
  // Names are copied first, because an effect may change the list of groups while it is told.
  std::vector<std::string> names;
  for (const auto& group : ComStateGroups) names.push_back(group.GroupName);
  for (const auto& name : names) SendChange(name);
}

bool ComStateGroupController::GetStateGroup(const std::string& groupName, ComStateGroup*& comStateGroup) {
  dataCount = static_cast<std::int32_t>(ComStateGroups.size());
  for (auto& group : ComStateGroups) {
    if (group.GroupName == groupName) {
      // Points into the vector, so it is valid only until ComStateGroups changes. With duplicate
      // names the first group wins.
      comStateGroup = &group;
      return true;
    }
  }
  comStateGroup = nullptr;
  engine::Log::Error(DebugName() + " 没有找到控制器:" + groupName);
  return false;
}

std::int32_t ComStateGroupController::GetCurIndex(const std::string& groupName) {
  ComStateGroup* group = nullptr;
  if (GetStateGroup(groupName, group)) return group->CurIndex();
  engine::Log::Error(DebugName() + " 没有查询到控制组: " + groupName);
  return -1;
}

void ComStateGroupController::AddGroup(StateEffectBase* effect) {
  if (!effect) return;
  // The effect must already be owned by a shared pointer, or shared_from_this throws.
  auto self = std::static_pointer_cast<StateEffectBase>(effect->shared_from_this());
  for (const auto& name : effect->GetStateGroupInfo()) {
    auto& list = comStateEffects[name];
    const bool bound = std::any_of(list.begin(), list.end(),
                                   [&](const WeakRef<StateEffectBase>& entry) { return entry.lock() == self; });
    // Binding twice adds no second entry, so one change doesn't check an effect twice; OnAdd still
    // runs on each call.
    if (!bound) list.push_back(self);
  }
  effect->OnAdd();
}

void ComStateGroupController::SendChange(const std::string& groupName) {
  auto found = comStateEffects.find(groupName);
  if (found == comStateEffects.end()) return;
  const auto effects = found->second;  // an effect may bind others meanwhile
  for (const auto& weak : effects) {
    // Effects that have been destroyed are skipped, and their entries stay in the list.
    if (auto effect = weak.lock(); engine::IsAlive(effect)) effect->Check();
  }
}

}  // namespace hull
