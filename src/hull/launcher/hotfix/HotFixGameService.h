#pragma once

#include <cstdint>
#include <string>

#include "hull/core/service/SingletonEntity.h"
#include "hull/engine/hotcode/HotCode.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/launcher/procedure/ProcedureBase.h"

namespace hull {

/// Brings up the game: loads the signed code package and the metadata packages the game
/// configuration lists, then the entry object, whose components start the game. Created by the
/// first ProcedureHotInit update that finds the configuration loaded. Main thread only.
///
/// A code or metadata package that fails its signature or interface check is never run, and is
/// logged as an error; a refused code package, and an asset of a step (the code package, a
/// metadata package, the entry object) that can't be loaded, stop the road (StopOnTheRoad): the
/// service is disposed, and the retry box runs the resource road again, which makes a new one.
class HotFixGameService : public SingletonEntity<HotFixGameService> {
 public:
  /// The code package's name.
  static constexpr const char* HotProjectName = "Scripts_HotFix";
  /// The entry object's asset name.
  static constexpr const char* GameMainAsset = "Assets/BundleRes/HotFix/GameMain.prefab";

  void OnInit() override;
  /// After the code package: loads the metadata packages (when `loadAot`) and then the entry object.
  void OnInitComplete(bool loadAot);
  /// Loads the entry object, marks the service initialised, and keeps one instance across scenes.
  void InitHotFixScript();
  /// Sends "StartHot" to the entry object and every object below it.
  void StartHot();

  /// The loaded game code; null when none was loaded.
  const Ref<engine::CodeAssembly>& Assembly() const { return assembly_; }
  void SetAssembly(Ref<engine::CodeAssembly> assembly) { assembly_ = std::move(assembly); }
  /// True from the moment the entry object has been loaded.
  bool IsInitlized() const { return isInitlized_; }
  void SetIsInitlized(bool value) { isInitlized_ = value; }
  /// The entry object's instance; null until it exists.
  const Ref<engine::GameObject>& HotFixMain() const { return _hotFixMain; }

 private:
  template <class T>
  void Load(const std::string& assetName, Delegate<void(const Ref<T>&)> arrived);

  Ref<engine::GameObject> _hotFixMain;
  Ref<engine::CodeAssembly> assembly_;
  bool isInitlized_ = false;
  std::int32_t loadedAotCount_ = 0;
};

/// A stop on the way to the game at the asset `assetName`: logs `message` as an error, frees what
/// the pools keep unused, disposes a HotFixGameService that is not up yet, and opens the retry box,
/// whose action runs the resource road again (RestartResourceRoad). A package whose bytes failed
/// has been dropped by then where it was opened, so that the road downloads it again.
void StopOnTheRoad(const std::string& assetName, const std::string& message);

/// The last launcher procedure: waits for the game configuration, then brings up the game; entered
/// again after the game is up, it sends "StartHot" to the entry object.
class ProcedureHotInit : public ProcedureBase {
 public:
  void OnEnter(const Owner& owner) override;
  void OnUpdate(const Owner& owner, float elapseSeconds, float realElapseSeconds) override;

 private:
  bool _isInit = false;
};

}  // namespace hull
