#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "hull/base/containers/OrderedMap.h"
#include "hull/base/delegate/Delegate.h"
#include "hull/base/memory/Ref.h"
#include "hull/core/entity/EntityEvents.h"
#include "hull/core/service/SingletonEntity.h"
#include "hull/data/save/LocalData.h"

namespace hull {

class Com_Hint;

/// The look of a hint marker; bits, so that the states below a hint can be combined.
enum class HintShowType : std::int32_t { None = 1, FreePoint = 2, UpPoint = 4, RedPoint = 8 };

/// A hint's description, supplied by the game code.
class IHintInfo {
 public:
  virtual ~IHintInfo() = default;
  virtual std::int32_t Id() const = 0;
  /// Non-empty: the hint gets a condition object from the service's factory.
  virtual std::string Condition() const = 0;
  /// Child hint ids, evaluated in this order.
  virtual std::vector<std::int32_t> Childs() const = 0;
  /// 0: always open; else the hint counts only while that game function is open.
  virtual std::int32_t FunctionId() const = 0;
  virtual std::int32_t HintType() const = 0;
  /// Click type: 1 daily, 2 once per login, other values none.
  virtual std::int32_t State() const = 0;
};

/// A hint's own state, computed by the game code.
class IHintConditon {
 public:
  virtual ~IHintConditon() = default;
  virtual HintShowType UpdateState(bool isForce) = 0;
};

/// One hint: its description, condition, registered views and last evaluation.
class Hint {
 public:
  explicit Hint(Ref<IHintInfo> info);

  const Ref<IHintInfo>& Info() const { return info_; }
  /// The last evaluated state; 0 before the first evaluation, None after Clear.
  HintShowType State() const { return _state; }
  std::int32_t HintCount = 0;
  std::int32_t RegisterCount() const { return static_cast<std::int32_t>(allHint.size()); }
  /// In registration order; a view is listed once.
  std::vector<Ref<Com_Hint>> allHint;
  Ref<IHintConditon> _hintCondition;

  void RegisterHint(const Ref<Com_Hint>& hintView);
  void UnRegisterHint(const Ref<Com_Hint>& hintView);
  /// Evaluates, stores the result and updates the views.
  void UpdateHint(bool isForce);
  /// Evaluates the hint and its children, storing nothing. A child that is already being evaluated
  /// above it (a cycle in the child lists) is skipped.
  void UpdateHintState(bool isForce, std::int32_t& number, HintShowType& hst);
  /// Every registered view shows the stored count and state.
  void UpdateView();
  /// State None, no views.
  void Clear();

 private:
  friend class HintServices;
  void Evaluate(bool isForce, std::int32_t& number, HintShowType& hst, std::vector<std::int32_t>& path);
  Ref<IHintInfo> info_;
  HintShowType _state = static_cast<HintShowType>(0);
};

/// The hints of the game: evaluated on request (one pass a frame at most through
/// StartUpdateHint), pushed to the views registered for each id. Daily hints remember their clicks
/// in the player's save data under "DailyHints" (re-read whenever the player document changes, so
/// that one account's clicks never reach another's), per-login hints in memory. Main thread only.
class HintServices final : public SingletonEntity<HintServices>, public IUpdateEntity, public IShutDownEntity {
 public:
  using CreateHintConditionFunc = Delegate<Ref<IHintConditon>(const Ref<IHintInfo>& info)>;

  HintServices();
  using SingletonEntity::Init;

  /// Makes one hint per description. A repeated id throws DuplicateKeyError, and the hints after
  /// it are not made.
  void Init(const std::vector<Ref<IHintInfo>>& hintInfos, CreateHintConditionFunc createHintCondition);
  Ref<Hint> GetHint(std::int32_t id) const;

  /// By the view's RedDotId; a view whose id names no hint is not registered.
  void RegisterHint(const Ref<Com_Hint>& hintView);
  void UnRegisterHint(const Ref<Com_Hint>& hintView);

  void StartUpdateHint() { _isUpdateHint = true; }
  void Reset() { _isUpdateHint = false; }
  /// A pass now: the flag advances, OnCheckHintEvent, then every hint with views is evaluated.
  void UpdateHint();
  void ForceUpdateSomeHint(std::int32_t id);
  /// None for an id that names no hint; with `isCheck`, evaluated first.
  HintShowType GetHintStatus(std::int32_t id, bool isCheck);
  bool IsCheckHint(std::int32_t hintFlag) const { return CheckHintFlag != -1 && CheckHintFlag != hintFlag; }
  bool IsFunctionOpen(const Hint& hint) const;
  std::int32_t GetHintType(std::int32_t id) const;

  /// True when the hint has not been clicked in its period.
  bool GetClickHintState(std::int32_t id);
  bool GetClickHintState(std::int32_t id, std::int32_t hintType);
  void SetClickHintState(std::int32_t id);

  bool ContainsDailyHint(std::int32_t id);
  void AddDailyHint(std::int32_t id);
  /// Adds the id to the daily list and stores the list in the player document; false when it was
  /// there already.
  bool SaveDailyHint(std::int32_t id);
  void ClearDayRefreshData();
  bool ContainsLoginHint(std::int32_t id) const { return LoginHints.contains(id); }
  void AddLoginHint(std::int32_t id);
  bool SaveLoginHint(std::int32_t id) { return LoginHints.insert(id).second; }

  Multicast<void()>& OnCheckHintEvent() { return onCheckHintEvent; }

  void Update(float deltaTime, float unscaledDeltaTime) override;
  std::int32_t ShutDownType() const override { return 0; }
  /// Clears every hint and both tables; clicks, the factory and a pending pass stay.
  void ShutDown() override;

  /// -1 until Init; advanced by one at the start of every pass.
  std::int32_t CheckHintFlag = -1;
  Delegate<bool(std::int32_t functionId)> IsFunctionOpenAct;
  CreateHintConditionFunc CreateHintCondition;
  std::set<std::int32_t> LoginHints;
  /// The player's daily clicks; use DailyList(), which follows the player document.
  Ref<LocalDataList<std::int32_t>> DailyHints;

  /// The daily list of the player document now loaded.
  std::vector<std::int32_t>& DailyList();
  bool IsUpdateHintRequested() const { return _isUpdateHint; }
  const OrderedMap<std::int32_t, Ref<Hint>>& RegisteredHints() const { return _registerHints; }

 protected:
  void OnInit() override {}

 private:
  OrderedMap<std::int32_t, Ref<Hint>> _allHints;
  OrderedMap<std::int32_t, Ref<Hint>> _registerHints;
  bool _isUpdateHint = false;
  Multicast<void()> onCheckHintEvent;
  // The player document the daily list was read from: loaded or not, and for which account.
  std::pair<bool, std::optional<std::string>> dailySource_;
};

}  // namespace hull
