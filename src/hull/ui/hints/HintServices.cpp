/*
 * Keeps a table of hints by id, works out each one's count and state through its child ids, and
 * pushes the result to the views registered for it. Init fills the table; a view then joins by its
 * id, is synced at once, and its hint enters a second table of hints that have views.
 * StartUpdateHint sets a flag, which the next Update turns into one pass over that second table.
 * Clicks go to a saved daily list or to a set in memory, and a new click forces its own hint
 * first, then requests a pass for the others.
 */
#include "hull/ui/hints/HintServices.h"

#include <algorithm>

#include "hull/base/error/Error.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/data/save/DataSaveHelper.h"
#include "hull/ui/hints/Com_Hint.h"

namespace hull {

HULL_REGISTER_ENUM(HintShowType, None, FreePoint, UpPoint, RedPoint);

namespace {

constexpr const char* kDailyHintsKey = "DailyHints";

// Picks one state from combined bits by a fixed priority: UpPoint, then FreePoint, then RedPoint.
// The order is not numeric: bits 10 (FreePoint 2 and RedPoint 8) give FreePoint. None is itself
// bit 1, so it may be set beside the others and matters only when none of them is.
HintShowType Reduce(std::int32_t bits) {
  if (bits & static_cast<std::int32_t>(HintShowType::UpPoint)) return HintShowType::UpPoint;
  if (bits & static_cast<std::int32_t>(HintShowType::FreePoint)) return HintShowType::FreePoint;
  if (bits & static_cast<std::int32_t>(HintShowType::RedPoint)) return HintShowType::RedPoint;
  return HintShowType::None;
}

bool Listed(const std::vector<Ref<Com_Hint>>& views, const Ref<Com_Hint>& view) {
  return std::find(views.begin(), views.end(), view) != views.end();
}

}  // namespace

// One hint.

Hint::Hint(Ref<IHintInfo> info) : info_(std::move(info)) {
  if (!info_) throw NullError("info");
}

void Hint::RegisterHint(const Ref<Com_Hint>& hintView) {
  if (!hintView || Listed(allHint, hintView)) return;
  allHint.push_back(hintView);
}

void Hint::UnRegisterHint(const Ref<Com_Hint>& hintView) {
  auto found = std::find(allHint.begin(), allHint.end(), hintView);
  if (found != allHint.end()) allHint.erase(found);
}

// Both results are stored before the views are told, so code called from a view's Sync already
// reads the new count and state.
void Hint::UpdateHint(bool isForce) {
  std::int32_t number = 0;
  HintShowType hst = HintShowType::None;
  UpdateHintState(isForce, number, hst);
  HintCount = number;
  _state = hst;
  UpdateView();
}

void Hint::UpdateHintState(bool isForce, std::int32_t& number, HintShowType& hst) {
  std::vector<std::int32_t> path;
  Evaluate(isForce, number, hst, path);
}

// Adds this hint's own state to those of its children, depth first. Example: an own state of
// RedPoint counts 1; a child with UpPoint and count 2 makes the number 3 and the bits 8 | 4 = 12,
// which reduce to UpPoint. A child's stored count and state are not touched.
void Hint::Evaluate(bool isForce, std::int32_t& number, HintShowType& hst, std::vector<std::int32_t>& path) {
  number = 0;
  hst = HintShowType::None;
  auto services = HintServices::Existing();
  // A closed function hides the whole subtree, since the return comes before the children are
  // visited. Without a service nobody can be asked, so any function id other than 0 counts as
  // closed.
  if (services ? !services->IsFunctionOpen(*this) : info_->FunctionId() != 0) return;
  if (_hintCondition) {
    hst = _hintCondition->UpdateState(isForce);
    number = hst != HintShowType::None ? 1 : 0;
  }
  std::int32_t bits = static_cast<std::int32_t>(hst);
  // The path holds the ids on the current branch, not all ids visited. A child shared by two
  // parents is therefore evaluated and counted under both, and the pop below must match this push.
  path.push_back(info_->Id());
  for (std::int32_t childId : info_->Childs()) {
    // A child already being evaluated above this hint closes a cycle: it is not followed.
    if (std::find(path.begin(), path.end(), childId) != path.end()) continue;
    auto child = services ? services->GetHint(childId) : nullptr;
    if (!child) continue;
    std::int32_t childNumber = 0;
    HintShowType childState = HintShowType::None;
    child->Evaluate(isForce, childNumber, childState, path);
    if (childState == HintShowType::None) continue;
    number += childNumber;
    bits |= static_cast<std::int32_t>(childState);
  }
  path.pop_back();
  hst = Reduce(bits);
}

void Hint::UpdateView() {
  // A view's Sync may disable it, or another view, which then leaves the list.
  auto views = allHint;
  for (const auto& view : views) {
    if (!Listed(allHint, view)) continue;
    // A destroyed view is dropped here, so the list can become empty during an update; the service
    // checks RegisterCount afterwards for that reason.
    if (!engine::IsAlive(view)) {
      UnRegisterHint(view);
      continue;
    }
    view->Sync(HintCount, _state);
  }
}

void Hint::Clear() {
  _state = HintShowType::None;
  allHint.clear();
}

// The service.

HintServices::HintServices()
    : DailyHints(
          MakeRef<LocalDataList<std::int32_t>>(kDailyHintsKey, std::vector<std::int32_t>{}, LocalDataType::Player)) {}

void HintServices::Init(const std::vector<Ref<IHintInfo>>& hintInfos, CreateHintConditionFunc createHintCondition) {
  CreateHintCondition = std::move(createHintCondition);
  for (const auto& info : hintInfos) {
    if (!info) throw NullError("hintInfos");
    const std::int32_t id = info->Id();
    // Checked before anything is stored, so the first hint with the id stays in the table. The
    // throw also leaves CheckHintFlag unchanged.
    if (_allHints.contains(id)) throw DuplicateKeyError("Two hints have the id " + std::to_string(id) + ".");
    auto hint = MakeRef<Hint>(info);
    if (!info->Condition().empty() && CreateHintCondition) {
      const auto create = CreateHintCondition;
      hint->_hintCondition = create(info);
    }
    _allHints.insert_or_assign(id, hint);
  }
  // From here IsCheckHint can answer true: with the flag at 0 a caller holding 0 gets false, and
  // after one pass the flag is 1 and the same caller gets true.
  CheckHintFlag = 0;
}

Ref<Hint> HintServices::GetHint(std::int32_t id) const {
  auto found = _allHints.find(id);
  return found == _allHints.end() ? nullptr : found->second;
}

// Evaluates at once, so a new view need not wait for the next pass; the other views of the same
// hint are synced along with it.
void HintServices::RegisterHint(const Ref<Com_Hint>& hintView) {
  if (!hintView) throw NullError("hintView");
  const std::int32_t id = hintView->RedDotId;
  auto hint = GetHint(id);
  if (!hint) return;
  hint->RegisterHint(hintView);
  hint->UpdateHint(false);
  // The update may have disabled the view, which then left.
  if (hint->RegisterCount() > 0 && !_registerHints.contains(id)) _registerHints.insert_or_assign(id, hint);
}

void HintServices::UnRegisterHint(const Ref<Com_Hint>& hintView) {
  if (!hintView) return;
  // Whatever id the view has now, it leaves the hint that holds it.
  std::vector<std::int32_t> empty;
  for (const auto& [id, hint] : _registerHints) {
    hint->UnRegisterHint(hintView);
    if (hint->RegisterCount() == 0) empty.push_back(id);
  }
  // Erased after the loop, because removing entries while walking the table would disturb the
  // iteration.
  for (auto id : empty) _registerHints.erase(id);
}

void HintServices::UpdateHint() {
  CheckHintFlag += 1;
  if (!onCheckHintEvent.Empty()) {
    // Invoked through a copy, so a listener may add or remove listeners while the event runs.
    auto listeners = onCheckHintEvent;
    listeners.Invoke();
  }
  // Syncing a view can register or unregister others, so the pass walks a snapshot. An entry that
  // has since left the table or been replaced is skipped, and one added meanwhile is not visited,
  // having been evaluated when it was registered.
  std::vector<std::pair<std::int32_t, Ref<Hint>>> hints(_registerHints.begin(), _registerHints.end());
  for (const auto& [id, hint] : hints) {
    auto found = _registerHints.find(id);
    if (found == _registerHints.end() || found->second != hint) continue;
    hint->UpdateHint(false);
    if (hint->RegisterCount() == 0) _registerHints.erase(id);
  }
}

// Reaches only hints that have views, and does not re-evaluate their parents. The local Ref keeps
// the hint alive if its entry is erased during the update.
void HintServices::ForceUpdateSomeHint(std::int32_t id) {
  auto found = _registerHints.find(id);
  if (found == _registerHints.end()) return;
  auto hint = found->second;
  hint->UpdateHint(true);
}

// With isCheck the new result is also stored and pushed to the hint's views. Without it, a hint
// that was never evaluated gives the raw value 0, which is not None.
HintShowType HintServices::GetHintStatus(std::int32_t id, bool isCheck) {
  auto hint = GetHint(id);
  if (!hint) return HintShowType::None;
  if (isCheck) hint->UpdateHint(false);
  return hint->State();
}

bool HintServices::IsFunctionOpen(const Hint& hint) const {
  const std::int32_t functionId = hint.Info()->FunctionId();
  if (functionId == 0) return true;
  const auto isOpen = IsFunctionOpenAct;
  return isOpen(functionId);
}

// Gives the description's State, the click type used below, and not its HintType; an unknown id
// gives 0, which means no click tracking.
std::int32_t HintServices::GetHintType(std::int32_t id) const {
  auto hint = GetHint(id);
  return hint ? hint->Info()->State() : 0;
}

// Clicks.

bool HintServices::GetClickHintState(std::int32_t id) {
  auto hint = GetHint(id);
  if (!hint || !IsFunctionOpen(*hint)) return false;
  return GetClickHintState(id, GetHintType(id));
}

bool HintServices::GetClickHintState(std::int32_t id, std::int32_t hintType) {
  if (hintType == 2) return !ContainsLoginHint(id);
  if (hintType == 1) return !ContainsDailyHint(id);
  return false;
}

void HintServices::SetClickHintState(std::int32_t id) {
  auto hint = GetHint(id);
  if (!hint || !IsFunctionOpen(*hint)) return;
  const std::int32_t type = hint->Info()->State();
  if (type == 2) {
    AddLoginHint(id);
  } else if (type == 1) {
    AddDailyHint(id);
  }
}

// Compares the loaded state and account with those of the last read, and replaces DailyHints when
// either differs. The returned reference points into the current DailyHints, so fetch it anew
// instead of keeping it across calls.
std::vector<std::int32_t>& HintServices::DailyList() {
  std::pair<bool, std::optional<std::string>> source{DataSaveHelper::IsDataLoad(LocalDataType::Player),
                                                     DataSaveHelper::PlayerAccount()};
  // Another document (or the first one, after a read made too early): read the list afresh.
  if (source != dailySource_) {
    DailyHints =
        MakeRef<LocalDataList<std::int32_t>>(kDailyHintsKey, std::vector<std::int32_t>{}, LocalDataType::Player);
    dailySource_ = std::move(source);
  }
  return DailyHints->Value();
}

bool HintServices::ContainsDailyHint(std::int32_t id) {
  const auto& list = DailyList();
  return std::find(list.begin(), list.end(), id) != list.end();
}

bool HintServices::SaveDailyHint(std::int32_t id) {
  // DailyList comes first because it may replace DailyHints; the Save below then writes the list
  // that was just changed.
  auto& list = DailyList();
  if (std::find(list.begin(), list.end(), id) != list.end()) return false;
  list.push_back(id);
  DailyHints->Save();
  return true;
}

void HintServices::AddDailyHint(std::int32_t id) {
  if (!SaveDailyHint(id)) return;
  // The clicked hint is refreshed now with force; the requested pass brings the other registered
  // hints, such as its parents, up to date at the next Update.
  ForceUpdateSomeHint(id);
  StartUpdateHint();
}

void HintServices::ClearDayRefreshData() {
  DailyList().clear();
  DailyHints->Save();
}

void HintServices::AddLoginHint(std::int32_t id) {
  if (!SaveLoginHint(id)) return;
  ForceUpdateSomeHint(id);
  StartUpdateHint();
}

// Frames.

void HintServices::Update(float deltaTime, float unscaledDeltaTime) {
  (void)deltaTime;
  (void)unscaledDeltaTime;
  if (!_isUpdateHint) return;
  // Cleared before the pass, so a request made by a listener or view during it survives and runs
  // at the next Update.
  _isUpdateHint = false;
  UpdateHint();
}

void HintServices::ShutDown() {
  // Hints are cleared one by one because a Ref held elsewhere can outlive the tables; such a hint
  // then has no views and state None.
  for (const auto& [id, hint] : _allHints) hint->Clear();
  _allHints.clear();
  _registerHints.clear();
  CheckHintFlag = 0;
}

}  // namespace hull
