#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "hull/base/containers/OrderedMap.h"
#include "hull/base/error/Error.h"
#include "hull/base/format/Format.h"
#include "hull/base/memory/Ref.h"
#include "hull/base/reflect/Type.h"
#include "hull/core/collections/TypeNamePair.h"
#include "hull/core/fsm/FsmBase.h"
#include "hull/core/reference/ReferencePool.h"
#include "hull/core/variables/Variable.h"

namespace hull {

template <class T>
class IFsm;
template <class T>
class Fsm;

/// One state of a machine over an owner of type T. A machine holds at most one state of each
/// class, found by its exact class. The callbacks are called by the machine on the main thread;
/// each may change the machine's state, except `OnLeave`.
template <class T>
class FsmState : public Object {
 public:
  ~FsmState() override = default;

  /// Once, when the state joins a machine at its creation. Code that adds a state later with
  /// `AddState` calls it itself.
  virtual void OnInit(const Ref<IFsm<T>>&) {}
  /// When the state becomes current.
  virtual void OnEnter(const Ref<IFsm<T>>&) {}
  /// Each frame while current, with scaled and unscaled seconds.
  virtual void OnUpdate(const Ref<IFsm<T>>&, float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
  /// When the state stops being current: `isShutdown` is false on a change of state, true when the
  /// machine is destroyed. A change of state from here raises InvalidOperationError.
  virtual void OnLeave(const Ref<IFsm<T>>&, bool /*isShutdown*/) {}
  /// When the machine is destroyed, for every state.
  virtual void OnDestroy(const Ref<IFsm<T>>&) {}

 protected:
  FsmState() = default;

  /// Changes the machine's state to the state of class TState. Throws NullError "FSM is invalid."
  /// for null and CastError for a machine not made by this framework.
  template <class TState>
  requires std::derived_from<TState, FsmState<T>>
  void ChangeState(const Ref<IFsm<T>>& fsm) { MachineOf(fsm).template ChangeState<TState>(); }
  /// The same for a class given at run time; also throws NullError "State type is invalid." for
  /// null and ArgumentError "State type '{0}' is invalid." for a class that is not a state of T.
  void ChangeState(const Ref<IFsm<T>>& fsm, const hull::Type* stateType);

 private:
  static Fsm<T>& MachineOf(const Ref<IFsm<T>>& fsm);
};

/// A state machine over an owner of type T: a fixed set of states, at most one of them current, the
/// time spent in it, and named data values that the states share. Machines are made, found and
/// destroyed through the state machine service. Main thread only.
template <class T>
class IFsm {
 public:
  using State = FsmState<T>;

  virtual ~IFsm() = default;

  virtual const std::string& Name() const = 0;
  virtual std::string FullName() const = 0;
  /// The owner; null once it is gone (the machine does not keep it alive) or destroyed.
  virtual Ref<T> Owner() const = 0;
  virtual std::int32_t FsmStateCount() const = 0;
  virtual bool IsRunning() const = 0;
  virtual bool IsDestroyed() const = 0;
  /// Null while not running.
  virtual Ref<State> CurrentState() const = 0;
  virtual float CurrentStateTime() const = 0;

  /// Makes the state of class TState current. Throws InvalidOperationError when running already or
  /// when there is no such state.
  template <class TState>
  requires std::derived_from<TState, State>
  void Start() { StartState(hull::Type::Of<TState>()); }
  /// Changes the current state to the one of class TState, leaving the old one first (also when it
  /// is the same). Throws InvalidOperationError when not running or when there is no such state.
  template <class TState>
  requires std::derived_from<TState, State>
  void ForceChangeState() { ChangeStateTo(hull::Type::Of<TState>()); }
  /// As `Start<TState>`; also throws NullError "State type is invalid." for null and ArgumentError
  /// "State type '{0}' is invalid." for a class that is not a state of T.
  virtual void Start(const hull::Type* stateType) = 0;
  /// Whether a state of exactly that class is held.
  template <class TState>
  requires std::derived_from<TState, State>
  bool HasState() const { return FindState(hull::Type::Of<TState>()) != nullptr; }
  /// The same; throws as `Start(stateType)` for a bad class.
  virtual bool HasState(const hull::Type* stateType) const = 0;
  /// The state of exactly that class, or null.
  template <class TState>
  requires std::derived_from<TState, State> Ref<TState> GetState()
  const { return std::static_pointer_cast<TState>(FindState(hull::Type::Of<TState>())); }
  virtual Ref<State> GetState(const hull::Type* stateType) const = 0;
  /// Every state, in the order they were added.
  virtual std::vector<Ref<State>> GetAllStates() const = 0;
  /// Empties `results`, then appends every state.
  virtual void GetAllStates(std::vector<Ref<State>>& results) const = 0;

  /// The data operations throw ArgumentError "Data name is invalid." for an empty name.
  virtual bool HasData(const std::string& name) const = 0;
  /// The value stored under the name, or null; CastError when it is not a TData.
  template <class TData>
  requires std::derived_from<TData, Variable<>> Ref<TData> GetData(const std::string& name)
  const {
    Ref<Variable<>> data = GetData(name);
    if (!data) return nullptr;
    Ref<TData> typed = std::dynamic_pointer_cast<TData>(data);
    if (!typed)
      throw CastError(Format("Data '{0}' is a '{1}', not a '{2}'.", name, hull::Type::Of(*data).FullName(),
                             hull::Type::Of<TData>().FullName()));
    return typed;
  }
  virtual Ref<Variable<>> GetData(const std::string& name) const = 0;
  /// Stores the value under the name, replacing any earlier one. The machine keeps the value as it
  /// is: it never resets or releases it.
  template <class TData>
  requires(std::derived_from<TData, Variable<>> &&
           !std::same_as<TData, Variable<>>) void SetData(const std::string& name, Ref<TData> data) {
    SetData(name, Ref<Variable<>>(std::move(data)));
  }
  virtual void SetData(const std::string& name, Ref<Variable<>> data) = 0;
  /// False when nothing was stored under the name.
  virtual bool RemoveData(const std::string& name) = 0;

  /// Adds a state after the machine was made, without calling its `OnInit`. Throws NullError
  /// "State is invalid." for null and InvalidOperationError "State is exist." when a state of that
  /// class is held.
  virtual void AddState(Ref<State> newState) = 0;

 protected:
  virtual void StartState(const hull::Type& stateType) = 0;
  virtual void ChangeStateTo(const hull::Type& stateType) = 0;
  virtual Ref<State> FindState(const hull::Type& stateType) const = 0;
};

/// The framework's one implementation of `IFsm<T>`, kept in the reference pool between lives.
template <class T>
class Fsm final : public FsmBase, public IReference, public IFsm<T>, public std::enable_shared_from_this<Fsm<T>> {
 public:
  using State = FsmState<T>;

  /// A pooled machine; `Create` gives it a life.
  Fsm() = default;

  /// A machine over `owner` holding `states`, each initialised (`OnInit`) in the given order.
  /// Throws NullError "FSM owner is invalid." for a null owner, ArgumentError "FSM states is
  /// invalid." for no states or a null one, and InvalidOperationError "FSM '{0}' state '{1}' is
  /// already exist." for two states of one class; states initialised by then are not destroyed.
  static Ref<Fsm> Create(std::string name, const Ref<T>& owner, std::span<const Ref<State>> states) {
    if (!owner) throw NullError("FSM owner is invalid.");
    if (states.empty()) throw ArgumentError("FSM states is invalid.");
    Ref<Fsm> fsm = ReferencePool::Acquire<Fsm>();
    fsm->SetName(std::move(name));
    fsm->m_Owner = owner;
    fsm->m_IsDestroyed = false;
    try {
      for (const Ref<State>& state : states) {
        if (!state) throw ArgumentError("FSM states is invalid.");
        const hull::Type& type = hull::Type::Of(*state);
        if (fsm->m_States.contains(&type)) {
          throw InvalidOperationError(
              Format("FSM '{0}' state '{1}' is already exist.", fsm->FullName(), type.FullName()));
        }
        fsm->m_States.try_emplace(&type, state);
        state->OnInit(fsm);
      }
    } catch (...) {
      // Back to the pool without destroying the states initialised so far.
      fsm->m_States.clear();
      ReferencePool::Release(fsm);
      throw;
    }
    return fsm;
  }
  static Ref<Fsm> Create(std::string name, const Ref<T>& owner, const std::vector<Ref<State>>& states) {
    return Create(std::move(name), owner, std::span<const Ref<State>>(states));
  }

  const std::string& Name() const override { return FsmBase::Name(); }
  std::string FullName() const override { return FsmBase::FullName(); }
  const hull::Type* OwnerType() const override { return &hull::Type::Of<T>(); }
  std::int32_t FsmStateCount() const override { return static_cast<std::int32_t>(m_States.size()); }
  bool IsRunning() const override { return m_CurrentState != nullptr; }
  bool IsDestroyed() const override { return m_IsDestroyed; }
  std::string CurrentStateName() const override {
    return m_CurrentState ? hull::Type::Of(*m_CurrentState).FullName() : std::string();
  }
  float CurrentStateTime() const override { return m_CurrentStateTime; }
  Ref<T> Owner() const override { return m_Owner.lock(); }
  Ref<State> CurrentState() const override { return m_CurrentState; }

  void Update(float elapseSeconds, float realElapseSeconds) override {
    if (!m_CurrentState) return;
    m_CurrentStateTime += elapseSeconds;
    Ref<State> state = m_CurrentState;
    state->OnUpdate(Self(), elapseSeconds, realElapseSeconds);
  }
  /// Returns the machine to the reference pool, which destroys it through `Clear`. Does nothing
  /// while it is being destroyed already.
  void Shutdown() override {
    if (InShutdown()) return;
    ReferencePool::Release(this->shared_from_this());
  }
  /// Leaves the current state (isShutdown true), destroys every state in the order they were
  /// added, then forgets name, owner, states and data.
  void Clear() override {
    if (InShutdown()) return;
    struct Scope {
      Fsm& fsm;
      ~Scope() {
        fsm.SetInShutdown(false);
        fsm.m_Leaving = false;
      }
    } scope{*this};
    SetInShutdown(true);
    const Ref<IFsm<T>> self = Self();
    if (Ref<State> current = m_CurrentState) {
      m_Leaving = true;
      current->OnLeave(self, true);
      m_Leaving = false;
    }
    for (const auto& [type, state] : m_States) {
      Ref<State> keep = state;
      keep->OnDestroy(self);
    }
    SetName(std::string());
    m_Owner.reset();
    m_States.clear();
    m_Datas.clear();
    m_CurrentState = nullptr;
    m_CurrentStateTime = 0;
    m_IsDestroyed = true;
    EndLife();
  }

  using IFsm<T>::Start;
  using IFsm<T>::HasState;
  using IFsm<T>::GetState;
  using IFsm<T>::GetData;
  using IFsm<T>::SetData;

  void Start(const hull::Type* stateType) override { StartState(CheckStateType(stateType)); }
  bool HasState(const hull::Type* stateType) const override { return FindState(CheckStateType(stateType)) != nullptr; }
  Ref<State> GetState(const hull::Type* stateType) const override { return FindState(CheckStateType(stateType)); }
  std::vector<Ref<State>> GetAllStates() const override {
    std::vector<Ref<State>> results;
    GetAllStates(results);
    return results;
  }
  void GetAllStates(std::vector<Ref<State>>& results) const override {
    results.clear();
    results.reserve(m_States.size());
    for (const auto& [type, state] : m_States) results.push_back(state);
  }

  bool HasData(const std::string& name) const override { return m_Datas.contains(CheckDataName(name)); }
  Ref<Variable<>> GetData(const std::string& name) const override {
    auto found = m_Datas.find(CheckDataName(name));
    return found == m_Datas.end() ? nullptr : found->second;
  }
  void SetData(const std::string& name, Ref<Variable<>> data) override {
    m_Datas.insert_or_assign(CheckDataName(name), std::move(data));
  }
  bool RemoveData(const std::string& name) override { return m_Datas.erase(CheckDataName(name)) > 0; }

  void AddState(Ref<State> newState) override {
    if (!newState) throw NullError("State is invalid.");
    const hull::Type& type = hull::Type::Of(*newState);
    CheckStateType(&type);
    if (m_States.contains(&type)) throw InvalidOperationError("State is exist.");
    m_States.try_emplace(&type, std::move(newState));
  }

  /// Changes to the state of class TState; see `ForceChangeState`.
  template <class TState>
  requires std::derived_from<TState, State>
  void ChangeState() { ChangeStateTo(hull::Type::Of<TState>()); }
  /// The same for a class given at run time, which is checked as in `Start(stateType)` once the
  /// machine is known to be running.
  void ChangeState(const hull::Type* stateType) {
    CheckRunning();
    ChangeStateTo(CheckStateType(stateType));
  }

 protected:
  void StartState(const hull::Type& stateType) override {
    if (m_CurrentState) throw InvalidOperationError("FSM is running, can not start again.");
    Ref<State> state = FindState(stateType);
    if (!state) {
      throw InvalidOperationError(
          Format("FSM '{0}' can not start state '{1}' which is not exist.", FullName(), stateType.FullName()));
    }
    m_CurrentState = state;
    m_CurrentStateTime = 0;
    state->OnEnter(Self());
  }
  void ChangeStateTo(const hull::Type& stateType) override {
    CheckRunning();
    if (InShutdown())
      throw InvalidOperationError(Format("FSM '{0}' is being destroyed, can not change state.", FullName()));
    if (m_Leaving) {
      throw InvalidOperationError(
          Format("FSM '{0}' can not change state while leaving state '{1}'.", FullName(), CurrentStateName()));
    }
    Ref<State> state = FindState(stateType);
    if (!state) {
      throw InvalidOperationError(
          Format("FSM '{0}' can not change state to '{1}' which is not exist.", FullName(), stateType.FullName()));
    }
    const Ref<IFsm<T>> self = Self();
    const std::uint64_t life = Life();
    {
      Ref<State> leaving = m_CurrentState;
      m_Leaving = true;
      struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
      } reset{m_Leaving};
      leaving->OnLeave(self, false);
    }
    // The old state may have destroyed the machine.
    if (life != Life() || m_IsDestroyed) return;
    m_CurrentStateTime = 0;
    m_CurrentState = state;
    state->OnEnter(self);
  }
  Ref<State> FindState(const hull::Type& stateType) const override {
    auto found = m_States.find(&stateType);
    return found == m_States.end() ? nullptr : found->second;
  }

 private:
  Ref<IFsm<T>> Self() { return this->weak_from_this().lock(); }
  void CheckRunning() const {
    if (!m_CurrentState) throw InvalidOperationError("Current state is invalid.");
  }
  static const hull::Type& CheckStateType(const hull::Type* stateType) {
    if (!stateType) throw NullError("State type is invalid.");
    if (!stateType->IsAssignableTo(hull::Type::Of<State>()))
      throw ArgumentError(Format("State type '{0}' is invalid.", stateType->FullName()));
    return *stateType;
  }
  static const std::string& CheckDataName(const std::string& name) {
    if (name.empty()) throw ArgumentError("Data name is invalid.");
    return name;
  }

  std::unordered_map<std::string, Ref<Variable<>>> m_Datas;
  OrderedMap<const hull::Type*, Ref<State>> m_States;
  float m_CurrentStateTime = 0;
  bool m_IsDestroyed = true;
  // True during a state's OnLeave.
  bool m_Leaving = false;
  WeakRef<T> m_Owner;
  Ref<State> m_CurrentState;
};

template <class T>
Fsm<T>& FsmState<T>::MachineOf(const Ref<IFsm<T>>& fsm) {
  if (!fsm) throw NullError("FSM is invalid.");
  auto* machine = dynamic_cast<Fsm<T>*>(fsm.get());
  if (!machine) throw CastError("FSM is not a machine of this framework.");
  return *machine;
}

template <class T>
void FsmState<T>::ChangeState(const Ref<IFsm<T>>& fsm, const hull::Type* stateType) {
  Fsm<T>& machine = MachineOf(fsm);
  if (!stateType) throw NullError("State type is invalid.");
  if (!stateType->IsAssignableTo(hull::Type::Of<FsmState<T>>()))
    throw ArgumentError(Format("State type '{0}' is invalid.", stateType->FullName()));
  machine.ChangeState(stateType);
}

}  // namespace hull
