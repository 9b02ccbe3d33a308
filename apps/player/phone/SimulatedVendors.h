#pragma once

#include <chrono>
#include <functional>
#include <span>
#include <string_view>
#include <thread>
#include <vector>

#include "phone/SimulatedPhone.h"

namespace hull::player {

/// The thread on which the simulated vendors answer, as a vendor library answers from threads of
/// its own. Tasks run one at a time, in the order given, each `delaySeconds` of real time after it
/// was given. Any thread may give tasks. Destroying it drops the tasks still waiting, lets the
/// running one finish and joins the thread.
class VendorThread {
 public:
  explicit VendorThread(double delaySeconds);
  VendorThread(const VendorThread&) = delete;
  VendorThread& operator=(const VendorThread&) = delete;
  ~VendorThread();

  void Run(std::function<void()> task);
  /// Blocks until every task given so far has run. Not from a task.
  void WaitIdle();

 private:
  struct State;
  static void Loop(const Ref<State>& state);

  const std::chrono::steady_clock::duration delay_;
  Ref<State> state_;
  std::thread thread_;
};

/// The callback object at `index` of a Java call's arguments, as the shell passes it; anything else
/// throws JavaError, as Java would on a wrong argument.
Ref<engine::JavaProxy> CallbackArg(std::span<const engine::JavaValue> args, std::size_t index);
/// Calls `method` on a shell callback, from the calling (vendor) thread.
void Answer(const Ref<engine::JavaProxy>& callback, std::string_view method, std::vector<engine::JavaValue> args = {});

// One call each in InstallVendors. Each makes its vendor the shell's current one (Java classes on
// the phone, or the engine's vendor seams) and answers on the phone's vendor thread.

/// The store login (Java) and the social login; a guest login needs no vendor.
void InstallSimulatedLogin(SimulatedPhone& phone);
/// The store billing (Java): connects, sells, lists and consumes purchases.
void InstallSimulatedBilling(SimulatedPhone& phone);
/// The rewarded-advert network; every `advertNoFillEvery`th load finds no advert.
void InstallSimulatedAdverts(SimulatedPhone& phone);
/// Analytics, install attribution and event attribution: each writes what it is told.
void InstallSimulatedAnalytics(SimulatedPhone& phone);

}  // namespace hull::player
