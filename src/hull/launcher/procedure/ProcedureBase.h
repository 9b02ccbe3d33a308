#pragma once

#include <exception>
#include <string>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/memory/Ref.h"
#include "hull/base/reflect/Type.h"
#include "hull/core/fsm/Fsm.h"

namespace hull {

class IProcedureService;

namespace Framework::Procedure {

/// The state type of the procedure state machine; each hook does what the state base does.
class ProcedureBase : public FsmState<IProcedureService> {
 public:
  using Owner = Ref<IFsm<IProcedureService>>;

  void OnInit(const Owner& owner) override { FsmState::OnInit(owner); }
  void OnEnter(const Owner& owner) override { FsmState::OnEnter(owner); }
  /// `elapseSeconds` is the scaled frame time, `realElapseSeconds` the unscaled one.
  void OnUpdate(const Owner& owner, float elapseSeconds, float realElapseSeconds) override {
    FsmState::OnUpdate(owner, elapseSeconds, realElapseSeconds);
  }
  void OnLeave(const Owner& owner, bool isShutdown) override { FsmState::OnLeave(owner, isShutdown); }
  void OnDestroy(const Owner& owner) override { FsmState::OnDestroy(owner); }
};

}  // namespace Framework::Procedure

/// The launcher's procedure base: every entry writes "<procedure> <seconds since start>" under the
/// Procedure log tag before the state's own entry, and ends a failure of the last one.
class ProcedureBase : public Framework::Procedure::ProcedureBase {
 public:
  void OnEnter(const Owner& owner) override;

  /// True from a failed step until the procedure is entered again.
  bool Failed() const { return failed_; }

 protected:
  /// Runs one step of this procedure (an entry, an update, a callback), unless it has failed. An
  /// exception out of the step is logged as one error, "<procedure> failed: <what>", and opens the
  /// retry box; the procedure's steps then do nothing until the box's retry enters the road again
  /// (see RetryAfterFailure). So a start never ends on a black screen.
  template <class F>
  void Guard(F&& step) const {
    if (failed_) return;
    try {
      step();
    } catch (const std::exception& error) {
      Fail(error.what());
    }
  }
  /// Forgets a failure, for a procedure whose entry does not go through this base's.
  void ClearFailure() { failed_ = false; }

  /// `action` as a guarded callback that does nothing once this procedure is gone: for message box
  /// buttons and completions that may outlive it.
  template <class... A, class F>
  Delegate<void(A...)> WhileAlive(F action) const {
    return [this, alive = AliveToken(), action](A... args) {
      if (!alive.expired()) Guard([&] { action(args...); });
    };
  }
  /// Expires when this procedure is destroyed: for routines that resume after it may be gone.
  WeakRef<const int> AliveToken() const { return alive_; }

 private:
  void Fail(const std::string& what) const;

  Ref<const int> alive_ = MakeRef<const int>(0);
  mutable bool failed_ = false;
};

/// What the game code sees of the procedure service.
class IProcedureService {
 public:
  virtual ~IProcedureService() = default;

  virtual Ref<Framework::Procedure::ProcedureBase> CurrentProcedure() const = 0;
  /// Seconds spent in the current procedure.
  virtual float CurrentProcedureTime() const = 0;
  template <class T>
  void StartProcedure() {
    StartProcedure(&Type::Of<T>());
  }
  virtual void StartProcedure(const Type* procedureType) = 0;
  template <class T>
  bool HasProcedure() const {
    return HasProcedure(&Type::Of<T>());
  }
  virtual bool HasProcedure(const Type* procedureType) const = 0;
  template <class T>
  Ref<Framework::Procedure::ProcedureBase> GetProcedure() const {
    return GetProcedure(&Type::Of<T>());
  }
  virtual Ref<Framework::Procedure::ProcedureBase> GetProcedure(const Type* procedureType) const = 0;
};

}  // namespace hull
