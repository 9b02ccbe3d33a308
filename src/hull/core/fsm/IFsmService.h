#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "hull/base/error/Error.h"
#include "hull/base/memory/Ref.h"
#include "hull/core/collections/TypeNamePair.h"
#include "hull/core/fsm/Fsm.h"

namespace hull {

/// Makes, finds and destroys state machines, each registered under its owner type and its name
/// (empty by default; the owner object plays no part). By-type forms throw NullError "Owner type
/// is invalid." for a null type. Main thread only.
class IFsmService {
 public:
  virtual ~IFsmService() = default;

  /// Registered machines.
  virtual std::int32_t Count() const = 0;

  template <class T>
  bool HasFsm() const {
    return HasFsm(&hull::Type::Of<T>(), std::string());
  }
  virtual bool HasFsm(const hull::Type* ownerType) const = 0;
  template <class T>
  bool HasFsm(const std::string& name) const {
    return HasFsm(&hull::Type::Of<T>(), name);
  }
  virtual bool HasFsm(const hull::Type* ownerType, const std::string& name) const = 0;

  /// The machine registered under (T, name), or null.
  template <class T>
  Ref<IFsm<T>> GetFsm() const {
    return GetFsm<T>(std::string());
  }
  virtual Ref<FsmBase> GetFsm(const hull::Type* ownerType) const = 0;
  template <class T>
  Ref<IFsm<T>> GetFsm(const std::string& name) const {
    return std::dynamic_pointer_cast<Fsm<T>>(GetFsm(&hull::Type::Of<T>(), name));
  }
  virtual Ref<FsmBase> GetFsm(const hull::Type* ownerType, const std::string& name) const = 0;
  /// Every registered machine, in the order they were registered.
  virtual std::vector<Ref<FsmBase>> GetAllFsms() const = 0;
  /// Empties `results`, then appends every registered machine.
  virtual void GetAllFsms(std::vector<Ref<FsmBase>>& results) const = 0;

  /// Makes a machine over `owner` with `states` (see `Fsm<T>::Create`) and registers it under
  /// (T, name). Throws InvalidOperationError "Already exist FSM '{0}'." before making anything when
  /// the key is taken; a failed creation registers nothing.
  template <class T>
  Ref<IFsm<T>> CreateFsm(const Ref<T>& owner, std::span<const Ref<FsmState<T>>> states) {
    return CreateFsm<T>(std::string(), owner, states);
  }
  template <class T>
  Ref<IFsm<T>> CreateFsm(const std::string& name, const Ref<T>& owner, std::span<const Ref<FsmState<T>>> states) {
    TypeNamePair key(&hull::Type::Of<T>(), name);
    CheckNewFsm(key);
    Ref<Fsm<T>> fsm = Fsm<T>::Create(name, owner, states);
    AddFsm(key, fsm);
    return fsm;
  }
  template <class T>
  Ref<IFsm<T>> CreateFsm(const Ref<T>& owner, const std::vector<Ref<FsmState<T>>>& states) {
    return CreateFsm<T>(std::string(), owner, std::span<const Ref<FsmState<T>>>(states));
  }
  template <class T>
  Ref<IFsm<T>> CreateFsm(const std::string& name, const Ref<T>& owner, const std::vector<Ref<FsmState<T>>>& states) {
    return CreateFsm<T>(name, owner, std::span<const Ref<FsmState<T>>>(states));
  }

  /// Destroys the machine registered under (T, name): it leaves its current state, destroys its
  /// states and goes back to the reference pool. False when none is registered, and for a machine
  /// already being destroyed.
  template <class T>
  bool DestroyFsm() {
    return DestroyFsm(&hull::Type::Of<T>(), std::string());
  }
  virtual bool DestroyFsm(const hull::Type* ownerType) = 0;
  template <class T>
  bool DestroyFsm(const std::string& name) {
    return DestroyFsm(&hull::Type::Of<T>(), name);
  }
  virtual bool DestroyFsm(const hull::Type* ownerType, const std::string& name) = 0;
  /// Destroys this very machine; false unless it is the one registered under its key. Throws
  /// NullError "FSM is invalid." for null.
  template <class T>
  bool DestroyFsm(const Ref<IFsm<T>>& fsm) {
    if (!fsm) throw NullError("FSM is invalid.");
    return DestroyFsm(std::dynamic_pointer_cast<FsmBase>(fsm));
  }
  virtual bool DestroyFsm(const Ref<FsmBase>& fsm) = 0;

 protected:
  virtual void CheckNewFsm(const TypeNamePair& key) const = 0;
  virtual void AddFsm(const TypeNamePair& key, Ref<FsmBase> fsm) = 0;
};

}  // namespace hull
