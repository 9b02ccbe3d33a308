#pragma once

#include <cstdint>
#include <memory>

#include "hull/base/delegate/Delegate.h"
#include "hull/engine/loop/Clock.h"

namespace hull::engine {

/// Where the loop is within a frame.
enum class FramePhase : std::uint8_t { Idle, Pending, FixedStep, Update, LateUpdate, Render, EndOfFrame };

/// The frame loop. One per process, in the global store, so every test starts with a fresh one.
///
/// A frame runs, in this order: work posted to the main thread; the time update; zero or more fixed
/// steps (components' Start where due, FixedUpdate, then AfterFixedStep listeners, then routines
/// waiting for a fixed step); Start where due, Update, routines waiting for a frame, time or an
/// operation; LateUpdate; Render listeners; routines waiting for the end of the frame; deferred
/// destruction and scene loads. What a component hook, routine or listener throws is logged with the
/// object's name and the frame goes on. Main thread only.
class Loop {
 public:
  static Loop& Instance();

  Loop();
  Loop(const Loop&) = delete;
  Loop& operator=(const Loop&) = delete;
  ~Loop();

  /// The clock; the steady clock unless replaced. Replacing it restarts the time since start-up.
  IClock& Clock() const { return *clock_; }
  void SetClock(std::shared_ptr<IClock> clock);

  /// Runs one frame. Throws InvalidOperationError when called from inside a frame.
  void RunFrame();
  bool InFrame() const { return phase_ != FramePhase::Idle; }
  FramePhase Phase() const { return phase_; }

  /// Frames per second the game asks for; 0 or less is uncapped.
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  /// A rate the host imposes over the game's (the player's --fps); cleared by a negative value.
  void SetFrameRateOverride(int fps) { frameRateOverride_ = fps; }
  /// The rate that applies: the override when set, else the game's.
  int EffectiveFrameRate() const { return frameRateOverride_ >= 0 ? frameRateOverride_ : targetFrameRate_; }
  /// Seconds the host should wait before the next frame to keep the rate; 0 when uncapped or late.
  double SleepTime() const;

  /// Tells components (OnApplicationPause) and then listeners that the application lost (true) or
  /// regained (false) the foreground. A repeated notice with the same value is ignored.
  void NotifyPause(bool paused);
  bool Paused() const { return paused_; }
  /// Whether frames should run while paused.
  bool RunInBackground() const { return runInBackground_; }
  void SetRunInBackground(bool run) { runInBackground_ = run; }
  /// Tells components (OnApplicationQuit) and then listeners that the application is leaving, and
  /// saves the player preferences. Only the first notice counts.
  void NotifyQuit();
  bool Quitting() const { return quitting_; }
  /// Game code asks to leave; the host sees it and gives the quit notice.
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  /// Listeners. Each is called with the Loop's snapshot rules of Multicast.
  Multicast<void(bool)> ApplicationPaused;
  Multicast<void()> ApplicationQuitting;
  /// After the components' FixedUpdate of each fixed step; given the step length (physics steps here).
  Multicast<void(float)> AfterFixedStep;
  /// Once a frame, after LateUpdate: the host draws.
  Multicast<void()> Render;

  // The frame clock, read through Time.
  struct Clockwork {
    double startReal = 0;
    double frameStartReal = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double gameTime = 0;
    double unscaledTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;
    float maximumDeltaTime = 1.0f / 3.0f;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
    bool started = false;
  };
  const Clockwork& Times() const { return times_; }
  Clockwork& MutableTimes() { return times_; }

 private:
  void StartClock();
  void AdvanceTime();
  void RunFixedStep();
  void RunUpdate();

  std::shared_ptr<IClock> clock_;
  Clockwork times_;
  FramePhase phase_ = FramePhase::Idle;
  int targetFrameRate_ = -1;
  int frameRateOverride_ = -1;
  bool paused_ = false;
  bool runInBackground_ = false;
  bool quitting_ = false;
  bool quitRequested_ = false;
};

}  // namespace hull::engine
