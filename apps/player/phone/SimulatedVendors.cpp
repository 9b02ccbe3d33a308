#include "phone/SimulatedVendors.h"

#include <condition_variable>
#include <deque>
#include <mutex>

#include "hull/engine/log/Log.h"

namespace hull::player {

Ref<engine::JavaProxy> CallbackArg(std::span<const engine::JavaValue> args, std::size_t index) {
  if (index >= args.size()) throw engine::JavaError("java.lang.IllegalArgumentException: missing callback");
  auto callback = As<engine::JavaProxy>(engine::FromJava<Ref<engine::JavaObject>>(args[index]));
  if (!callback) throw engine::JavaError("java.lang.NullPointerException: the callback is null");
  return callback;
}

void Answer(const Ref<engine::JavaProxy>& callback, std::string_view method, std::vector<engine::JavaValue> args) {
  callback->Invoke(method, args);
}

struct VendorThread::State {
  struct Task {
    std::chrono::steady_clock::time_point due;
    std::function<void()> work;
  };
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  std::deque<Task> tasks;
  bool running = false;
  bool stopping = false;
};

VendorThread::VendorThread(double delaySeconds)
    : delay_(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(delaySeconds > 0 ? delaySeconds : 0))),
      state_(MakeRef<State>()),
      thread_([state = state_] { Loop(state); }) {}

VendorThread::~VendorThread() {
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
    state_->tasks.clear();
  }
  state_->wake.notify_all();
  // The last owner may be a task's own capture: the thread can't wait for itself, and ends on its
  // own with the state it shares.
  if (thread_.get_id() == std::this_thread::get_id()) {
    thread_.detach();
  } else {
    thread_.join();
  }
}

void VendorThread::Run(std::function<void()> task) {
  {
    std::lock_guard lock(state_->mutex);
    if (state_->stopping) return;
    state_->tasks.push_back({std::chrono::steady_clock::now() + delay_, std::move(task)});
  }
  state_->wake.notify_all();
}

void VendorThread::WaitIdle() {
  std::unique_lock lock(state_->mutex);
  state_->idle.wait(lock, [this] { return (state_->tasks.empty() && !state_->running) || state_->stopping; });
}

void VendorThread::Loop(const Ref<State>& state) {
  std::unique_lock lock(state->mutex);
  for (;;) {
    state->wake.wait(lock, [&] { return state->stopping || !state->tasks.empty(); });
    if (state->stopping) break;
    const auto due = state->tasks.front().due;
    if (std::chrono::steady_clock::now() < due) {
      state->wake.wait_until(lock, due, [&] { return state->stopping; });
      continue;
    }
    auto work = std::move(state->tasks.front().work);
    state->tasks.pop_front();
    state->running = true;
    lock.unlock();
    try {
      work();
    } catch (const std::exception& error) {
      // A vendor's own thread has nobody to throw to; the phone says what went wrong.
      SimulatedPhone::Say(std::string("vendor answer failed: ") + error.what());
    }
    work = nullptr;
    lock.lock();
    state->running = false;
    if (state->tasks.empty()) state->idle.notify_all();
  }
  state->running = false;
  state->idle.notify_all();
}

}  // namespace hull::player
