#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "hull/base/delegate/Delegate.h"
#include "hull/engine/scene/Behaviour.h"

namespace hull {

class ComStateGroupController;
class StateEffectBase;

/// A named, indexed state of a UI object: one name per state, the index it starts at and the one
/// it is at. Setting an index in range re-applies every effect bound to the group's name, then
/// tells OnChanged; an index out of range is refused with a warning.
class ComStateGroup {
 public:
  std::string GroupName;
  std::int32_t DefaultIndex = 0;
  std::vector<std::string> StateName;

  std::int32_t CurIndex() const { return curIndex_; }
  /// Stores the index without checks or notification.
  void SetCurIndex(std::int32_t index) { curIndex_ = index; }
  /// Applies `index`: refused (false, with a warning) below 0 or at the number of states or more;
  /// otherwise stored, the bound effects re-applied unless `isInit`, OnChanged told (even with the
  /// same index), and true.
  bool SyncIndex(std::int32_t index, bool isInit);
  bool SetIndex(std::int32_t index) { return SyncIndex(index, false); }
  bool SetIndex(bool state) { return SyncIndex(state ? 1 : 0, false); }
  /// 0 becomes 1, anything else 0; returns whether the index is now 1.
  bool Reversal();
  bool IsIndex(const std::vector<std::int32_t>& indexGroup) const;
  void Init(ComStateGroupController* groupController, std::int32_t index);
  Multicast<void(std::int32_t index)>& OnChanged() { return onChanged; }

  // Registered fields.
  std::int32_t curIndex_ = 0;

 private:
  ComStateGroupController* groupController = nullptr;
  Multicast<void(std::int32_t)> onChanged;
};

/// The state groups of an object and the effects bound to each group name. When it wakes every
/// group takes its default index (no effect is told); before its first frame every group's effects
/// apply the current state once. Main thread only.
class ComStateGroupController : public engine::Behaviour {
 public:
  std::int32_t dataCount = 0;
  /// Held by value: pointers into it stay valid while the list is not resized.
  std::vector<ComStateGroup> ComStateGroups;

  /// The first group named `groupName`; logs an error and gives false (and null) when none is.
  bool GetStateGroup(const std::string& groupName, ComStateGroup*& comStateGroup);
  /// The group's index; -1, with a second error line, when there is no such group.
  std::int32_t GetCurIndex(const std::string& groupName);
  /// Binds `effect` to each of its group names once, then calls its OnAdd.
  void AddGroup(StateEffectBase* effect);
  /// Re-applies the effects bound to `groupName`, in binding order.
  void SendChange(const std::string& groupName);

 protected:
  void Awake() override;
  void Start() override;

 private:
  std::map<std::string, std::vector<WeakRef<StateEffectBase>>> comStateEffects;
};

}  // namespace hull
