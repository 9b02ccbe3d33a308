#pragma once

// The engine's bookkeeping of live objects: which behaviours receive frame hooks, which still wait
// for Start, what waits for deferred destruction, and the walks that wake, enable, disable and
// destroy. Used by the scene classes and the loop, not by game code.

#include <cstdint>
#include <string>
#include <vector>

#include "hull/base/memory/Ref.h"

namespace hull::engine {

class Behaviour;
class Component;
class EngineObject;
class GameObject;
class Scene;

class ObjectLifetime {
 public:
  enum class Pass : std::uint8_t { FixedUpdate, Update, LateUpdate };

  static ObjectLifetime& Instance();
  ObjectLifetime() = default;
  ObjectLifetime(const ObjectLifetime&) = delete;
  ObjectLifetime& operator=(const ObjectLifetime&) = delete;

  std::int32_t NextInstanceId() { return ++lastInstanceId_; }

  /// Runs Start on every behaviour waiting for it, including those queued meanwhile.
  void RunStarts();
  /// Calls the hook of the pass on every started live behaviour, in the order they went live; one
  /// that goes live during the pass waits for the next.
  void RunPass(Pass pass);
  void NotifyPause(bool paused);
  void NotifyQuit();

  /// Brings the behaviour's hooks in line with its state: Awake, OnEnable or OnDisable as due.
  static void Refresh(Behaviour& behaviour);
  /// Refresh for every behaviour of the tree under `root` (parents first).
  static void RefreshTree(GameObject& root);

  void QueueDestroy(const Ref<EngineObject>& object, double at);
  /// Destroys what is due by scaled time `now`, including what that destruction queues.
  void FlushDestroys(double now);
  static void DestroyNow(EngineObject& object);
  /// Ends the tree under `root` without hooks and lets go of its components and children, so that
  /// references among them can't keep it in memory. For tear-down.
  static void Release(GameObject& root);

  /// Copies of the trees under `originals`, not yet in any scene, with references among them pointing
  /// into the copies. Throws what making a component throws; nothing is left over then.
  static std::vector<Ref<GameObject>> CopyTrees(const std::vector<Ref<GameObject>>& originals);
  /// Puts a copy made by CopyTrees under `parent`, or at the root of `scene`, and wakes it.
  static void Place(const Ref<GameObject>& copy, const Ref<GameObject>& parent, const Ref<Scene>& scene);

  /// Every object of the tree under `root`, parents first.
  static std::vector<Ref<GameObject>> Tree(const GameObject& root);
  /// Whether the object is in a scene and active there (hooks may run).
  static bool IsLive(const GameObject& object);
  /// "'name' (type)" for messages.
  static std::string Describe(const EngineObject& object);

  std::int32_t LiveCount() const { return static_cast<std::int32_t>(live_.size()) - holes_; }

  /// Grows whenever a tree changes shape: an object is moved, placed, reordered, switched on or
  /// off or destroyed, or a component is added, enabled, disabled or destroyed. Caches of tree walks
  /// compare it; it never repeats a value within a process.
  static std::uint64_t TreeVersion();
  static void TreeChanged();

 private:
  void Add(Behaviour& behaviour);
  void Remove(Behaviour& behaviour);
  void Compact();
  static void DestroyObject(GameObject& object);
  static void DestroyComponent(Component& component);
  static void Retire(Behaviour& behaviour);

  std::vector<Ref<Behaviour>> live_;
  std::int32_t holes_ = 0;
  std::int32_t walking_ = 0;
  std::vector<Ref<Behaviour>> startQueue_;
  struct Pending {
    Ref<EngineObject> object;
    double at;
  };
  std::vector<Pending> destroyQueue_;
  std::int32_t lastInstanceId_ = 0;
};

}  // namespace hull::engine
