#include "hull/core/routines/CoroutineHelper.h"

#include "hull/base/error/Error.h"
#include "hull/base/globals/Globals.h"
#include "hull/engine/loop/Time.h"
#include "hull/engine/routine/Routine.h"
#include "hull/engine/scene/GameObject.h"

namespace hull {

namespace {

struct HostState {
  Ref<CoroutineMonoHelper> instance;
};

engine::Routine AfterScaledTime(float seconds, CoroutineHelper::Action action) {
  co_await engine::WaitForSeconds{seconds};
  action();
}

engine::Routine AfterRealTime(float seconds, CoroutineHelper::Action action) {
  const double due = engine::Time::RealtimeSinceStartup() + seconds;
  while (engine::Time::RealtimeSinceStartup() < due) co_await engine::WaitForNextFrame{};
  action();
}

engine::Routine AtFramePoint(DELAY delay, CoroutineHelper::Action action) {
  switch (delay) {
    case DELAY::WaitForFixedUpdate:
      co_await engine::WaitForFixedUpdate{};
      break;
    case DELAY::WaitForEndOfFrame:
      co_await engine::WaitForEndOfFrame{};
      break;
    default:
      co_await engine::WaitForNextFrame{};
      break;
  }
  action();
}

void Check(const Ref<engine::Behaviour>& component, const CoroutineHelper::Action& action) {
  if (!component) throw NullError("The component that runs the delayed call is missing.");
  if (!action) throw NullError("The delayed action is missing.");
}

}  // namespace

Ref<CoroutineMonoHelper> CoroutineMonoHelper::Instance() {
  auto& state = Globals::Get<HostState>();
  if (!engine::IsAlive(state.instance)) {
    auto object = engine::GameObject::Create("CoroutineMonoHelper");
    engine::DontDestroyOnLoad(object);
    state.instance = object->AddComponent<CoroutineMonoHelper>();
  }
  return state.instance;
}

Ref<engine::Coroutine> CoroutineHelper::DelayToDo(const Ref<engine::Behaviour>& component, float delayTime,
                                                  Action action, bool ignoreTimeScale) {
  Check(component, action);
  if (ignoreTimeScale) return component->StartCoroutine(AfterRealTime(delayTime, std::move(action)));
  return component->StartCoroutine(AfterScaledTime(delayTime, std::move(action)));
}

Ref<engine::Coroutine> CoroutineHelper::DelayToDo(float delayTime, Action action, bool ignoreTimeScale) {
  return DelayToDo(CoroutineMonoHelper::Instance(), delayTime, std::move(action), ignoreTimeScale);
}

Ref<engine::Coroutine> CoroutineHelper::DelayToDo(const Ref<engine::Behaviour>& component, DELAY delay, Action action) {
  Check(component, action);
  component->StartCoroutine(AtFramePoint(delay, std::move(action)));
  return nullptr;
}

Ref<engine::Coroutine> CoroutineHelper::DelayToDo(DELAY delay, Action action) {
  return DelayToDo(CoroutineMonoHelper::Instance(), delay, std::move(action));
}

}  // namespace hull
