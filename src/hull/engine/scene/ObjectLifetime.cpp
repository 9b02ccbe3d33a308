/*
 * Drives the life of scene objects, from waking through start and updates to destruction. Refresh
 * compares what a behaviour has been told with its present state and calls the hooks that are due,
 * entering it in the live list and the start queue. RunStarts empties that queue, and RunPass
 * updates only started behaviours, so a behaviour gets no update until RunStarts has reached it.
 * Destruction is queued with a due time and carried out by FlushDestroys through DestroyNow. Hooks
 * may change the tree and the lists at any moment, so walks work on snapshots or on a list whose
 * entries don't shift.
 */
#include "hull/engine/scene/ObjectLifetime.h"

#include <algorithm>

#include "hull/base/error/Error.h"
#include "hull/base/globals/Globals.h"
#include "hull/base/reflect/Type.h"
#include "hull/engine/loop/Guard.h"
#include "hull/engine/routine/Routine.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/scene/Scene.h"

namespace hull::engine {
namespace {

template <class F>
void CallHook(const char* hook, Behaviour& behaviour, F&& call) {
  RunGuarded(std::forward<F>(call), [&] { return std::string(hook) + " of " + ObjectLifetime::Describe(behaviour); });
}

// Detaches `object` from its parent or scene; returns whether it was attached.
void Detach(GameObject& object, std::vector<Ref<GameObject>>& siblings) {
  // Matches by address and keeps the order of the other siblings. Erasing may drop a reference to
  // the object, so the caller must hold its own.
  auto found = std::find_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s.get() == &object; });
  if (found != siblings.end()) siblings.erase(found);
}

}  // namespace

ObjectLifetime& ObjectLifetime::Instance() {
  return Globals::Get<ObjectLifetime>();
}

std::string ObjectLifetime::Describe(const EngineObject& object) {
  return "'" + object.DebugName() + "' (" + Type::Of(object).FullName() + ")";
}

namespace {
// Not in the global store: a cache made before a reset must not meet a repeated value after it.
std::uint64_t treeVersion = 1;
}  // namespace

// A cache of tree data can store this number and is stale once it differs.
std::uint64_t ObjectLifetime::TreeVersion() {
  return treeVersion;
}

void ObjectLifetime::TreeChanged() {
  ++treeVersion;
}

bool ObjectLifetime::IsLive(const GameObject& object) {
  return object.IsAlive() && !object.asset_ && !object.scene_.expired() && object.ActiveInHierarchy();
}

// Lists the tree depth first, parents before children. Children are pushed in reverse so that the
// first is popped first: A with children B and C, and D under B, gives A, B, D, C. The result
// holds strong references, so callers can run hooks that change the tree while they walk it.
std::vector<Ref<GameObject>> ObjectLifetime::Tree(const GameObject& root) {
  std::vector<Ref<GameObject>> ordered;
  std::vector<Ref<GameObject>> stack{
      std::static_pointer_cast<GameObject>(std::const_pointer_cast<EngineObject>(root.shared_from_this()))};
  while (!stack.empty()) {
    auto next = std::move(stack.back());
    stack.pop_back();
    for (auto it = next->children_.rbegin(); it != next->children_.rend(); ++it) stack.push_back(*it);
    ordered.push_back(std::move(next));
  }
  return ordered;
}

// `slot_` is the behaviour's index in `live_`, or -1 when it isn't listed, which makes repeated
// calls harmless. Entries go at the end, beyond the count that a running walk has fixed.
void ObjectLifetime::Add(Behaviour& behaviour) {
  if (behaviour.slot_ >= 0) return;
  behaviour.slot_ = static_cast<std::int32_t>(live_.size());
  live_.push_back(std::static_pointer_cast<Behaviour>(behaviour.shared_from_this()));
}

// Leaves a null hole instead of erasing, so the slots of others and the index of a running walk
// stay valid.
void ObjectLifetime::Remove(Behaviour& behaviour) {
  if (behaviour.slot_ < 0) return;
  live_[static_cast<size_t>(behaviour.slot_)] = nullptr;
  behaviour.slot_ = -1;
  ++holes_;
  // Outside walks the list is packed once there are more than 16 holes and they fill over half of
  // it: 17 holes in 33 entries are packed, 17 in 34 are not.
  if (walking_ == 0 && holes_ > 16 && holes_ * 2 > static_cast<std::int32_t>(live_.size())) Compact();
}

// Moves entries, so it must not run while `walking_` is above zero; every slot is renumbered.
void ObjectLifetime::Compact() {
  std::erase(live_, nullptr);
  for (size_t i = 0; i < live_.size(); ++i) live_[i]->slot_ = static_cast<std::int32_t>(i);
  holes_ = 0;
}

void ObjectLifetime::Refresh(Behaviour& behaviour) {
  auto& self = Instance();
  Ref<EngineObject> keep = behaviour.shared_from_this();
  // Each hook may change what the next step should be, so the state is read again after each.
  for (int round = 0; round < 16; ++round) {
    // A round runs at most one hook, and the limit of 16 stops hooks that keep switching the
    // behaviour on and off.
    if (!behaviour.IsAlive() || behaviour.destroying_) return;
    auto object = behaviour.gameObject_.lock();
    bool active = object && !object->destroying_ && IsLive(*object);
    if (active && !behaviour.awake_) {
      // Each flag is set before its hook, so a nested Refresh from inside the hook doesn't call it
      // again. Awake doesn't depend on `enabled_`.
      behaviour.awake_ = true;
      CallHook("Awake", behaviour, [&] { behaviour.Awake(); });
      continue;
    }
    bool enable = active && behaviour.enabled_;
    if (enable && !behaviour.onEnableCalled_) {
      behaviour.onEnableCalled_ = true;
      self.Add(behaviour);
      // `startQueued_` prevents a second entry when the behaviour is switched off and on again
      // before its Start.
      if (!behaviour.started_ && !behaviour.startQueued_) {
        behaviour.startQueued_ = true;
        self.startQueue_.push_back(std::static_pointer_cast<Behaviour>(keep));
      }
      CallHook("OnEnable", behaviour, [&] { behaviour.OnEnable(); });
      continue;
    }
    if (!enable && behaviour.onEnableCalled_) {
      behaviour.onEnableCalled_ = false;
      self.Remove(behaviour);
      // Disabling only the behaviour leaves its routines running; they stop when its object is no
      // longer live.
      if (!active) RoutineScheduler::Instance().StopAll(behaviour);
      CallHook("OnDisable", behaviour, [&] { behaviour.OnDisable(); });
      continue;
    }
    // Reached also by a behaviour that was already disabled when its object became inactive, whose
    // routines must still end.
    if (!active) RoutineScheduler::Instance().StopAll(behaviour);
    return;
  }
}

void ObjectLifetime::RefreshTree(GameObject& root) {
  for (const auto& object : Tree(root)) {
    // Copied because a hook may add or remove components during the loop.
    auto components = object->components_;
    for (const auto& component : components) {
      if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) Refresh(*behaviour);
    }
  }
}

void ObjectLifetime::RunStarts() {
  // The size is read anew each time, so behaviours queued by a Start are started in this same
  // call. The entry is copied out because such a push may reallocate the queue.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Ref<Behaviour> behaviour = startQueue_[i];
    // Cleared before the test, so a behaviour skipped for being disabled can queue again at its
    // next OnEnable.
    behaviour->startQueued_ = false;
    if (!behaviour->IsAlive() || behaviour->started_ || !behaviour->onEnableCalled_) continue;
    behaviour->started_ = true;
    CallHook("Start", *behaviour, [&] { behaviour->Start(); });
  }
  startQueue_.clear();
}

// Visits the entries present at the beginning; behaviours enabled during the pass wait for the
// next one. `walking_` is a counter because a hook may begin another walk, and only the outermost
// one packs the list.
void ObjectLifetime::RunPass(Pass pass) {
  ++walking_;
  const size_t count = live_.size();
  for (size_t i = 0; i < count; ++i) {
    // The local reference keeps the behaviour alive if its own hook removes it from the list. An
    // entry removed earlier in the pass reads as null.
    Ref<Behaviour> behaviour = live_[i];
    if (!behaviour || !behaviour->started_) continue;
    switch (pass) {
      case Pass::FixedUpdate:
        CallHook("FixedUpdate", *behaviour, [&] { behaviour->FixedUpdate(); });
        break;
      case Pass::Update:
        CallHook("Update", *behaviour, [&] { behaviour->Update(); });
        break;
      case Pass::LateUpdate:
        CallHook("LateUpdate", *behaviour, [&] { behaviour->LateUpdate(); });
        break;
    }
  }
  if (--walking_ == 0 && holes_ > 0) Compact();
}

// Unlike RunPass, this also reaches enabled behaviours whose Start hasn't run yet; NotifyQuit does
// the same.
void ObjectLifetime::NotifyPause(bool paused) {
  ++walking_;
  const size_t count = live_.size();
  for (size_t i = 0; i < count; ++i) {
    Ref<Behaviour> behaviour = live_[i];
    if (behaviour) CallHook("OnApplicationPause", *behaviour, [&] { behaviour->OnApplicationPause(paused); });
  }
  if (--walking_ == 0 && holes_ > 0) Compact();
}

void ObjectLifetime::NotifyQuit() {
  ++walking_;
  const size_t count = live_.size();
  for (size_t i = 0; i < count; ++i) {
    Ref<Behaviour> behaviour = live_[i];
    if (behaviour) CallHook("OnApplicationQuit", *behaviour, [&] { behaviour->OnApplicationQuit(); });
  }
  if (--walking_ == 0 && holes_ > 0) Compact();
}

void ObjectLifetime::QueueDestroy(const Ref<EngineObject>& object, double at) {
  destroyQueue_.push_back({object, at});
}

void ObjectLifetime::FlushDestroys(double now) {
  // Destruction may queue more; what is due then is destroyed in this flush too.
  for (;;) {
    std::vector<Pending> due;
    std::vector<Pending> later;
    for (auto& pending : destroyQueue_) {
      (pending.at <= now ? due : later).push_back(std::move(pending));
    }
    // The queue is replaced before anything is destroyed, so requests made by hooks land in the
    // new one and are looked at in the next turn.
    destroyQueue_ = std::move(later);
    if (due.empty()) return;
    for (auto& pending : due) {
      // An object queued twice, or destroyed along with its parent, is skipped here.
      if (!pending.object->IsAlive()) continue;
      RunGuarded([&] { DestroyNow(*pending.object); }, [&] { return "Destroying " + Describe(*pending.object); });
    }
  }
}

void ObjectLifetime::DestroyNow(EngineObject& object) {
  // `destroying_` turns a nested request for the same object, made from one of its own hooks, into
  // a no-op.
  if (!object.IsAlive() || object.destroying_) return;
  if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
    DestroyObject(*gameObject);
  } else if (dynamic_cast<Transform*>(&object)) {
    throw InvalidOperationError("A transform can't be destroyed; destroy its object instead.");
  } else if (auto* component = dynamic_cast<Component*>(&object)) {
    DestroyComponent(*component);
  } else {
    object.MarkDestroyed();
  }
}

// Takes a tree apart without running hooks. It leaves `live_`, the routines and the list that
// holds the root untouched.
void ObjectLifetime::Release(GameObject& root) {
  TreeChanged();
  for (const auto& node : Tree(root)) {
    for (const auto& component : node->components_) component->MarkDestroyed();
    node->MarkDestroyed();
    node->components_.clear();
    node->children_.clear();
    node->scene_.reset();
  }
}

// OnDisable runs only to match an earlier OnEnable, and clearing the flag first keeps it from
// running twice.
void ObjectLifetime::Retire(Behaviour& behaviour) {
  auto& self = Instance();
  if (behaviour.onEnableCalled_) {
    behaviour.onEnableCalled_ = false;
    self.Remove(behaviour);
    RoutineScheduler::Instance().StopAll(behaviour);
    CallHook("OnDisable", behaviour, [&] { behaviour.OnDisable(); });
  }
  // Catches routines begun during OnDisable, and those of a behaviour that was already disabled.
  RoutineScheduler::Instance().StopAll(behaviour);
}

void ObjectLifetime::DestroyComponent(Component& component) {
  Ref<EngineObject> keep = component.shared_from_this();
  // Set before the hooks, so that Refresh ignores the component from here on.
  component.destroying_ = true;
  TreeChanged();
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
    Retire(*behaviour);
    if (behaviour->awake_) CallHook("OnDestroy", *behaviour, [&] { behaviour->OnDestroy(); });
  }
  // The component leaves its owner's list only after OnDestroy, which can therefore still find it
  // there.
  if (auto owner = component.gameObject_.lock()) {
    std::erase_if(owner->components_, [&](const auto& c) { return c.get() == &component; });
    component.name_ = owner->name_;
  }
  component.MarkDestroyed();
}

void ObjectLifetime::DestroyObject(GameObject& object) {
  Ref<EngineObject> keep = object.shared_from_this();
  TreeChanged();
  auto tree = Tree(object);
  // The whole tree is marked first, so a Refresh caused by any hook below treats these objects as
  // inactive and wakes nothing.
  for (const auto& node : tree) node->destroying_ = true;
  // Every OnDisable in the tree comes before the first OnDestroy.
  for (const auto& node : tree) {
    auto components = node->components_;
    for (const auto& component : components) {
      if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) Retire(*behaviour);
    }
  }
  for (const auto& node : tree) {
    auto components = node->components_;
    for (const auto& component : components) {
      auto* behaviour = dynamic_cast<Behaviour*>(component.get());
      // OnDestroy is only for behaviours that had their Awake, and not for one that an earlier
      // hook has already destroyed.
      if (behaviour && behaviour->awake_ && behaviour->IsAlive()) {
        behaviour->destroying_ = true;
        CallHook("OnDestroy", *behaviour, [&] { behaviour->OnDestroy(); });
      }
    }
  }
  if (auto parent = object.parent_.lock()) {
    Detach(object, parent->children_);
  } else if (auto scene = object.scene_.lock()) {
    Detach(object, scene->roots_);
  }
  object.parent_.reset();
  // Hooks may have added objects or components meanwhile: everything now below goes too, and what
  // they moved out stays.
  auto final = Tree(object);
  for (const auto& node : final) {
    for (const auto& component : node->components_) {
      if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
        // Behaviours that hooks added meanwhile may still be listed; they are removed without
        // OnDisable or OnDestroy.
        if (behaviour->slot_ >= 0) Instance().Remove(*behaviour);
        RoutineScheduler::Instance().StopAll(*behaviour);
      }
      component->name_ = node->name_;  // for messages once the object is gone
      component->MarkDestroyed();
    }
    node->MarkDestroyed();
  }
  for (const auto& node : final) {
    node->components_.clear();
    node->children_.clear();
    node->scene_.reset();
  }
  // Hooks may have refilled caches while the tree still stood, so the version moves again now that
  // it is gone.
  TreeChanged();
  // Objects that a hook moved out survive, and without the flag they can be woken or destroyed
  // later.
  for (const auto& node : tree) {
    if (node->IsAlive()) node->destroying_ = false;
  }
}

}  // namespace hull::engine
