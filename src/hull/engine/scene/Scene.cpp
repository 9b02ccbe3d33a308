/*
 * Keeps the loaded scenes, the active one and a separate scene of kept objects in one shared
 * state, and carries out loads and unloads on it. A request either runs at once or waits in the
 * pending list until RunPending, which runs each one under a guard and then completes its
 * operation, if it has one. A load copies the asset's trees, unloads the old scenes in Single
 * mode, places and wakes the copies, and tells the listeners last.
 */
#include "hull/engine/scene/Scene.h"

#include <algorithm>

#include "hull/base/error/Error.h"
#include "hull/base/globals/Globals.h"
#include "hull/engine/assets/Assets.h"
#include "hull/engine/assets/Resources.h"
#include "hull/engine/loop/Guard.h"
#include "hull/engine/loop/Loop.h"
#include "hull/engine/loop/MainThread.h"
#include "hull/engine/packages/AssetPackage.h"
#include "hull/engine/routine/AsyncOperation.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/scene/ObjectLifetime.h"

namespace hull::engine {
namespace {

// One queued request. An unload uses only `scene`; a load uses `asset` or, when that is null,
// looks up `path` as it runs. `operation` is null when the caller got nothing to wait on.
struct SceneOperation {
  bool unload = false;
  Ref<SceneAsset> asset;
  std::string path;
  LoadSceneMode mode = LoadSceneMode::Single;
  Ref<Scene> scene;
  Ref<AsyncOperation> operation;
};

struct SceneState {
  std::vector<Ref<Scene>> scenes;
  Ref<Scene> active;
  // Never listed in `scenes`, so a Single load, the scene count and lookups by name pass over it.
  Ref<Scene> kept;
  Multicast<void(const Ref<Scene>&, LoadSceneMode)> loaded;
  Multicast<void(const Ref<Scene>&)> unloaded;
  std::vector<SceneOperation> pending;

  // Dropping the lists alone wouldn't free objects that hold references to each other, so each
  // tree is released explicitly, the kept scene's included.
  ~SceneState() {
    std::vector<Ref<Scene>> all = scenes;
    if (kept) all.push_back(kept);
    for (const auto& scene : all) {
      for (const auto& root : scene->GetRootGameObjects()) ObjectLifetime::Release(*root);
    }
  }
};

SceneState& State() {
  return Globals::Get<SceneState>();
}

// Built-in resources come first, so a scene there hides one of the same path in a package.
Ref<SceneAsset> FindAsset(std::string_view path) {
  auto asset = Resources::Load<SceneAsset>(path);
  if (!asset) asset = AssetPackage::FindScene(path);
  if (!asset) throw KeyNotFoundError("There is no scene '" + std::string(path) + "'.");
  return asset;
}

void CheckLoaded(const Ref<Scene>& scene) {
  if (!scene || !scene->IsLoaded()) throw ArgumentError("The scene is missing or not loaded.");
}

}  // namespace

Scene::Scene(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}

// Does the work behind SceneManager, as a friend of Scene that may change its roots and loaded
// flag.
class SceneManagerAccess {
 public:
  static void Unload(const Ref<Scene>& scene) {
    auto& state = State();
    // The same scene can be queued for unloading twice; the second time nothing happens.
    if (!scene->loaded_) return;
    // The roots go one by one, in reverse, so that hooks that move objects between them are safe.
    while (!scene->roots_.empty()) {
      // This reference keeps the object alive through its own destruction and for the message.
      auto root = scene->roots_.back();
      RunGuarded([&] { DestroyImmediate(root); }, [&] { return "Unloading " + ObjectLifetime::Describe(*root); });
      // If the root is still last, say because a hook threw, it is dropped here; otherwise the
      // loop would never end.
      if (!scene->roots_.empty() && scene->roots_.back() == root) scene->roots_.pop_back();
    }
    // Cleared only after the destruction, so hooks that run during it still see a loaded scene.
    scene->loaded_ = false;
    std::erase(state.scenes, scene);
    // With A and B loaded and A active, unloading A makes B active. With none left it becomes
    // null, and ActiveScene makes a new one on demand.
    if (state.active == scene) state.active = state.scenes.empty() ? nullptr : state.scenes.front();
    auto listeners = state.unloaded;
    RunGuarded([&] { listeners.InvokeIfAny(scene); }, [] { return std::string("A scene unload listener"); });
  }

  static Ref<Scene> Load(const Ref<SceneAsset>& asset, LoadSceneMode mode) {
    auto& state = State();
    Require(asset, "The scene asset is missing.");
    asset->CheckAlive();
    // Copy first: a failing copy leaves the loaded scenes as they were.
    auto copies = ObjectLifetime::CopyTrees(asset->Roots());
    if (mode == LoadSceneMode::Single) {
      // Unload erases from the state's list, so the loop needs a copy of it.
      auto scenes = state.scenes;
      for (const auto& scene : scenes) Unload(scene);
    }
    auto scene = MakeRef<Scene>(asset->Name(), asset->Path());
    state.scenes.push_back(scene);
    // Set before the copies are placed, so that objects created while they wake go to the new
    // scene in Single mode. An additive load takes over only when no scene is active.
    if (mode == LoadSceneMode::Single || !state.active) state.active = scene;
    for (const auto& copy : copies) ObjectLifetime::Place(copy, nullptr, scene);
    auto listeners = state.loaded;
    RunGuarded([&] { listeners.InvokeIfAny(scene, mode); }, [] { return std::string("A scene load listener"); });
    return scene;
  }

  static void Run(SceneOperation& op) {
    if (op.unload) {
      Unload(op.scene);
    } else {
      Load(op.asset ? op.asset : FindAsset(op.path), op.mode);
    }
  }
};

// Also makes a fresh "Untitled" scene after the last one has been unloaded, so the result is never
// null.
Ref<Scene> SceneManager::ActiveScene() {
  auto& state = State();
  if (!state.active) {
    auto scene = MakeRef<Scene>("Untitled");
    state.scenes.push_back(scene);
    state.active = scene;
  }
  return state.active;
}

void SceneManager::SetActiveScene(const Ref<Scene>& scene) {
  CheckLoaded(scene);
  // The kept scene counts as loaded and would pass CheckLoaded, hence its own test.
  if (scene == State().kept) throw ArgumentError("The scene of kept objects can't be the active scene.");
  State().active = scene;
}

std::int32_t SceneManager::SceneCount() {
  return static_cast<std::int32_t>(State().scenes.size());
}

Ref<Scene> SceneManager::GetSceneAt(std::int32_t index) {
  auto& scenes = State().scenes;
  if (index < 0 || static_cast<size_t>(index) >= scenes.size()) {
    throw IndexError("Scene index " + std::to_string(index) + " is out of range.");
  }
  return scenes[static_cast<size_t>(index)];
}

// Loading doesn't check for used names, so several scenes may share one; the earliest in the list
// wins.
Ref<Scene> SceneManager::GetSceneByName(std::string_view name) {
  for (const auto& scene : State().scenes) {
    if (scene->Name() == name) return scene;
  }
  return nullptr;
}

Ref<Scene> SceneManager::CreateScene(std::string name) {
  if (name.empty()) throw ArgumentError("A scene needs a name.");
  if (GetSceneByName(name)) throw ArgumentError("A scene named '" + name + "' is already loaded.");
  auto scene = MakeRef<Scene>(std::move(name));
  auto& state = State();
  state.scenes.push_back(scene);
  if (!state.active) state.active = scene;
  return scene;
}

// The lookup happens here even inside a frame, so an unknown path throws to the caller and not
// later under the guard.
void SceneManager::LoadScene(std::string_view path, LoadSceneMode mode) {
  LoadScene(FindAsset(path), mode);
}

void SceneManager::LoadScene(const Ref<SceneAsset>& asset, LoadSceneMode mode) {
  Require(asset, "The scene asset is missing.");
  // Inside a frame the load only joins the queue, and its errors end up in the guard of
  // RunPending. Outside, they reach the caller.
  if (Loop::Instance().InFrame()) {
    State().pending.push_back({false, asset, {}, mode, nullptr, nullptr});
  } else {
    SceneManagerAccess::Load(asset, mode);
  }
}

// Only stores the path. An unknown one doesn't throw here but shows up when the request runs.
Ref<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view path, LoadSceneMode mode) {
  auto operation = MakeRef<AsyncOperation>();
  State().pending.push_back({false, nullptr, std::string(path), mode, nullptr, operation});
  return operation;
}

Ref<AsyncOperation> SceneManager::LoadSceneAsync(const Ref<SceneAsset>& asset, LoadSceneMode mode) {
  Require(asset, "The scene asset is missing.");
  auto operation = MakeRef<AsyncOperation>();
  State().pending.push_back({false, asset, {}, mode, nullptr, operation});
  return operation;
}

Ref<AsyncOperation> SceneManager::UnloadSceneAsync(const Ref<Scene>& scene) {
  CheckLoaded(scene);
  if (scene == State().kept) throw ArgumentError("The scene of kept objects can't be unloaded.");
  auto operation = MakeRef<AsyncOperation>();
  State().pending.push_back({true, nullptr, {}, LoadSceneMode::Single, scene, operation});
  return operation;
}

Ref<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view nameOrPath) {
  for (const auto& scene : State().scenes) {
    if (scene->Name() == nameOrPath || (!scene->Path().empty() && scene->Path() == nameOrPath)) {
      // Only queues the unload, so the list being walked doesn't change.
      return UnloadSceneAsync(scene);
    }
  }
  return nullptr;
}

void SceneManager::MoveGameObjectToScene(const Ref<GameObject>& object, const Ref<Scene>& scene) {
  Require(object, "The object is missing.");
  object->CheckAlive();
  if (object->asset_) throw ArgumentError("An asset can't be moved into a scene; copy it with Instantiate.");
  if (!object->parent_.expired()) throw ArgumentError("Only a root object can move to another scene.");
  if (scene != State().kept) CheckLoaded(scene);
  auto from = object->scene_.lock();
  // Moving to its own scene changes nothing, not even the order of the roots.
  if (from == scene) return;
  if (from) std::erase(from->roots_, object);
  scene->roots_.push_back(object);
  // Each object stores its own scene, so the whole tree has to be updated, not just the root.
  for (const auto& node : ObjectLifetime::Tree(*object)) node->scene_ = scene;
}

Multicast<void(const Ref<Scene>&, LoadSceneMode)>& SceneManager::SceneLoaded() {
  return State().loaded;
}

Multicast<void(const Ref<Scene>&)>& SceneManager::SceneUnloaded() {
  return State().unloaded;
}

Ref<Scene> SceneManager::DontDestroyOnLoadScene() {
  auto& state = State();
  if (!state.kept) state.kept = MakeRef<Scene>("DontDestroyOnLoad");
  return state.kept;
}

void SceneManager::RunPending() {
  auto& state = State();
  while (!state.pending.empty()) {
    // Taking the batch out first lets hooks and listeners queue more requests without disturbing
    // this walk; the outer loop then runs those in the same call.
    auto batch = std::move(state.pending);
    state.pending.clear();
    for (auto& op : batch) {
      RunGuarded(
          [&] { SceneManagerAccess::Run(op); },
          [&] { return std::string(op.unload ? "Unloading scene '" + op.scene->Name() + "'" : "Loading a scene"); });
      if (op.operation) {
        // Reached after a failure too, because the guard has dealt with the error; a caller
        // waiting on the operation isn't left hanging.
        op.operation->SetProgress(1);
        MainThread::Post([operation = op.operation] { operation->Complete(); });
      }
    }
  }
}

}  // namespace hull::engine
