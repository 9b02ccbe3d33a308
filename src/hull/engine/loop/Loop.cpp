#include "hull/engine/loop/Loop.h"

#include <algorithm>
#include <cmath>

#include "hull/base/error/Error.h"
#include "hull/base/globals/Globals.h"
#include "hull/engine/loop/Guard.h"
#include "hull/engine/loop/MainThread.h"
#include "hull/engine/physics/PhysicsWorld2D.h"
#include "hull/engine/prefs/PlayerPrefs.h"
#include "hull/engine/routine/Routine.h"
#include "hull/engine/scene/ObjectLifetime.h"
#include "hull/engine/scene/Scene.h"

namespace hull::engine {
namespace {

// Sets the phase for the duration of a scope.
class PhaseScope {
 public:
  PhaseScope(FramePhase& phase, FramePhase next) : phase_(phase), previous_(phase) { phase_ = next; }
  ~PhaseScope() { phase_ = previous_; }
  PhaseScope(const PhaseScope&) = delete;
  PhaseScope& operator=(const PhaseScope&) = delete;

 private:
  FramePhase& phase_;
  FramePhase previous_;
};

template <class... A, class... P>
void Notify(const char* what, const Multicast<void(A...)>& listeners, P&&... args) {
  if (listeners.Empty()) return;
  RunGuarded([&] { listeners(std::forward<P>(args)...); }, [&] { return std::string(what); });
}

}  // namespace

Loop& Loop::Instance() {
  return Globals::Get<Loop>();
}

Loop::Loop() : clock_(std::make_shared<SteadyClock>()) {}

Loop::~Loop() = default;

void Loop::SetClock(std::shared_ptr<IClock> clock) {
  Require(clock, "The clock is missing.");
  clock_ = std::move(clock);
  times_.started = false;
  StartClock();
}

void Loop::StartClock() {
  if (times_.started) return;
  times_.started = true;
  times_.startReal = clock_->Now();
  times_.frameStartReal = times_.startReal;
  MainThread::BindToCurrentThread();
}

void Loop::AdvanceTime() {
  StartClock();
  double now = clock_->Now();
  double elapsed = std::max(0.0, now - times_.frameStartReal);
  times_.frameStartReal = now;
  ++times_.frameCount;
  times_.unscaledDeltaTime = static_cast<float>(elapsed);
  times_.unscaledTime += elapsed;
  double capped = std::min(elapsed, static_cast<double>(times_.maximumDeltaTime));
  double scaled = capped * static_cast<double>(times_.timeScale);
  times_.deltaTime = static_cast<float>(scaled);
  times_.gameTime += scaled;
}

void Loop::RunFixedStep() {
  PhaseScope scope(phase_, FramePhase::FixedStep);
  times_.inFixedStep = true;
  auto& lifetime = ObjectLifetime::Instance();
  lifetime.RunStarts();
  lifetime.RunPass(ObjectLifetime::Pass::FixedUpdate);
  PhysicsWorld2D::OnFixedStep(times_.fixedDeltaTime);
  Notify("A fixed step listener", AfterFixedStep, times_.fixedDeltaTime);
  RoutineScheduler::Instance().ResumeFixedStep();
  times_.inFixedStep = false;
}

void Loop::RunUpdate() {
  auto& lifetime = ObjectLifetime::Instance();
  {
    PhaseScope scope(phase_, FramePhase::Update);
    lifetime.RunStarts();
    lifetime.RunPass(ObjectLifetime::Pass::Update);
    RoutineScheduler::Instance().ResumeUpdate();
  }
  {
    PhaseScope scope(phase_, FramePhase::LateUpdate);
    lifetime.RunPass(ObjectLifetime::Pass::LateUpdate);
  }
  {
    PhaseScope scope(phase_, FramePhase::Render);
    Notify("A render listener", Render);
  }
}

void Loop::RunFrame() {
  if (InFrame()) throw InvalidOperationError("A frame can't run inside a frame.");
  {
    PhaseScope scope(phase_, FramePhase::Pending);
    AdvanceTime();
    MainThread::RunPending();
  }
  // Fixed steps catch up with game time; the cut of long frames bounds how many run.
  const double step = times_.fixedDeltaTime;
  const double tolerance = 1e-7;
  while (times_.fixedTime + step <= times_.gameTime + tolerance) {
    times_.fixedTime += step;
    RunFixedStep();
  }
  RunUpdate();
  {
    PhaseScope scope(phase_, FramePhase::EndOfFrame);
    RoutineScheduler::Instance().ResumeEndOfFrame();
    ObjectLifetime::Instance().FlushDestroys(times_.gameTime);
    SceneManager::RunPending();
    ObjectLifetime::Instance().FlushDestroys(times_.gameTime);
  }
}

double Loop::SleepTime() const {
  int fps = EffectiveFrameRate();
  if (fps <= 0 || !times_.started) return 0;
  double next = times_.frameStartReal + 1.0 / fps;
  return std::max(0.0, next - clock_->Now());
}

void Loop::NotifyPause(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  ObjectLifetime::Instance().NotifyPause(paused);
  Notify("A pause listener", ApplicationPaused, paused);
  if (paused) RunGuarded([] { PlayerPrefs::SaveIfChanged(); }, [] { return std::string("Saving preferences"); });
}

void Loop::NotifyQuit() {
  if (quitting_) return;
  quitting_ = true;
  ObjectLifetime::Instance().NotifyQuit();
  Notify("A quit listener", ApplicationQuitting);
  RunGuarded([] { PlayerPrefs::SaveIfChanged(); }, [] { return std::string("Saving preferences"); });
}

}  // namespace hull::engine
