#pragma once

#include <cstdint>
#include <string>

#include "hull/base/reflect/Type.h"

namespace hull {

class FsmGameService;

/// What every state machine shows whatever its owner type. Game code holds machines as this or as
/// `IFsm<T>`; the state machine service owns them. Main thread only.
class FsmBase {
 public:
  FsmBase(const FsmBase&) = delete;
  FsmBase& operator=(const FsmBase&) = delete;
  virtual ~FsmBase() = default;

  /// Empty when the machine has no name, and after it is destroyed.
  virtual const std::string& Name() const { return m_Name; }
  /// The owner type's full name, followed by a full stop and the name when there is one.
  virtual std::string FullName() const;
  /// The owner type the machine was made for (not the owner object's own class).
  virtual const hull::Type* OwnerType() const = 0;
  virtual std::int32_t FsmStateCount() const = 0;
  /// True while a state is current.
  virtual bool IsRunning() const = 0;
  /// True once the machine is destroyed and back in the reference pool (and before it is made).
  virtual bool IsDestroyed() const = 0;
  /// The full type name of the current state; empty when not running.
  virtual std::string CurrentStateName() const = 0;
  /// Scaled seconds spent in the current state, this frame's included.
  virtual float CurrentStateTime() const = 0;
  /// Called by the service once a frame: counts the time and updates the current state.
  virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
  /// Called by the service: leaves the current state, destroys every state and returns the machine
  /// to the reference pool.
  virtual void Shutdown() = 0;

 protected:
  FsmBase() = default;
  void SetName(std::string name) { m_Name = std::move(name); }
  /// True while the machine is being destroyed.
  bool InShutdown() const { return m_InShutdown; }
  void SetInShutdown(bool value) { m_InShutdown = value; }
  /// Counts the machine's lives in the reference pool; `Clear` ends one.
  std::uint64_t Life() const { return m_Life; }
  void EndLife() { ++m_Life; }

 private:
  friend class FsmGameService;

  std::string m_Name;
  bool m_InShutdown = false;
  std::uint64_t m_Life = 0;
};

}  // namespace hull
