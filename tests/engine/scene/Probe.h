/*
 * Records hook calls so that tests can check their order, and lets a test run its own code inside
 * a hook. The overridden hooks go through Note, which writes the entry first and then runs the
 * action stored under that hook's name. The journal is one list shared by all probes through
 * Globals, so entries from different objects stay in call order.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/globals/Globals.h"
#include "hull/engine/scene/Behaviour.h"

namespace hull::test {

/// A behaviour that writes "name.Hook" to a journal for every hook and runs what a test attached.
class Probe : public engine::Behaviour {
 public:
  struct Journal {
    std::vector<std::string> entries;
  };
  static std::vector<std::string>& Entries() { return Globals::Get<Journal>().entries; }
  /// The entries since the last Take, emptied.
  static std::vector<std::string> Take() {
    auto out = std::move(Entries());
    // A moved-from vector may still hold something, so it is emptied explicitly.
    Entries().clear();
    return out;
  }

  // The key is the text given to Note, such as "Pause" or "Quit", not the method's name. A second
  // action for a hook replaces the first.
  void On(const std::string& hook, Delegate<void()> action) { actions_[hook] = std::move(action); }

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }

 private:
  void Note(const std::string& hook) {
    Entries().push_back(DebugName() + "." + hook);
    auto found = actions_.find(hook);
    if (found != actions_.end()) {
      // Copied so that the callable stays valid if the action replaces itself through On.
      auto action = found->second;
      action();
    }
  }
  std::map<std::string, Delegate<void()>> actions_;
};

}  // namespace hull::test
