#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/memory/Ref.h"

namespace hull::engine {

class AsyncOperation;
class GameObject;
class SceneAsset;

enum class LoadSceneMode : std::uint8_t {
  /// The new scene replaces every loaded scene; objects kept with DontDestroyOnLoad stay.
  Single,
  /// The new scene joins those loaded.
  Additive,
};

/// A loaded scene: it holds its root objects. It stays an empty, unloaded husk after unloading.
class Scene final {
 public:
  explicit Scene(std::string name, std::string path = {});
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  /// The asset path it was loaded from; empty for a scene made at run time.
  const std::string& Path() const { return path_; }
  bool IsLoaded() const { return loaded_; }
  std::int32_t RootCount() const { return static_cast<std::int32_t>(roots_.size()); }
  std::vector<Ref<GameObject>> GetRootGameObjects() const { return roots_; }

 private:
  friend class GameObject;
  friend class SceneManager;
  friend class SceneManagerAccess;
  friend class Transform;
  friend class ObjectLifetime;
  std::string name_;
  std::string path_;
  std::vector<Ref<GameObject>> roots_;
  bool loaded_ = true;
};

/// The loaded scenes. Loads requested inside a frame take place at its end, after deferred
/// destruction; outside a frame at once. Main thread only.
class SceneManager {
 public:
  /// Where new objects go. A first empty scene "Untitled" is made when none is loaded.
  static Ref<Scene> ActiveScene();
  /// Throws ArgumentError for a missing or unloaded scene.
  static void SetActiveScene(const Ref<Scene>& scene);
  /// Loaded scenes, without the one that holds the objects kept across loads.
  static std::int32_t SceneCount();
  /// Throws IndexError outside [0, SceneCount).
  static Ref<Scene> GetSceneAt(std::int32_t index);
  /// The first loaded scene of this name, or null.
  static Ref<Scene> GetSceneByName(std::string_view name);
  /// A new empty scene, loaded additively. Throws ArgumentError for an empty or used name.
  static Ref<Scene> CreateScene(std::string name);

  /// Loads the scene asset at `path` of the built-in resources or, when they have none, the scene of
  /// a loaded asset package by its asset name or scene name. Throws KeyNotFoundError when there is
  /// none, FormatError for a malformed one.
  static void LoadScene(std::string_view path, LoadSceneMode mode = LoadSceneMode::Single);
  static void LoadScene(const Ref<SceneAsset>& asset, LoadSceneMode mode = LoadSceneMode::Single);
  /// Loads at the end of this frame (or of the next, outside a frame); the operation completes at the
  /// start of the frame after that. Errors then are logged and the operation still completes.
  static Ref<AsyncOperation> LoadSceneAsync(std::string_view path, LoadSceneMode mode = LoadSceneMode::Single);
  static Ref<AsyncOperation> LoadSceneAsync(const Ref<SceneAsset>& asset, LoadSceneMode mode = LoadSceneMode::Single);
  /// Destroys the scene's objects (their OnDisable and OnDestroy run) and forgets the scene, at the
  /// same points as LoadSceneAsync. Throws ArgumentError for a missing or unloaded scene.
  static Ref<AsyncOperation> UnloadSceneAsync(const Ref<Scene>& scene);
  /// The same for the first loaded scene of that name or asset path; null when none is loaded.
  static Ref<AsyncOperation> UnloadSceneAsync(std::string_view nameOrPath);
  /// Moves a root object to another loaded scene. Throws ArgumentError for a child or an asset.
  static void MoveGameObjectToScene(const Ref<GameObject>& object, const Ref<Scene>& scene);

  /// After a scene has been loaded and its objects have woken.
  static Multicast<void(const Ref<Scene>&, LoadSceneMode)>& SceneLoaded();
  /// After a scene's objects have been destroyed.
  static Multicast<void(const Ref<Scene>&)>& SceneUnloaded();

  /// The scene that holds objects kept across loads (made on first use).
  static Ref<Scene> DontDestroyOnLoadScene();
  /// Runs the loads and unloads requested during the frame; called by the loop.
  static void RunPending();
};

}  // namespace hull::engine
