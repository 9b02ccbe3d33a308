#pragma once

#include <cstdint>
#include <vector>

#include "hull/base/containers/OrderedMap.h"
#include "hull/base/delegate/Delegate.h"
#include "hull/core/service/Singleton.h"
#include "hull/sdk/adverts/AdUnit.h"

namespace hull {

/// A place in the game where adverts are shown.
class AdScene {
 public:
  explicit AdScene(Ref<IAdSceneConfig> config) : AdSceneConfig(std::move(config)) {}
  std::int32_t GetGroupId() const { return AdSceneConfig->AndroidGroupId(); }
  const Ref<IAdSceneConfig> AdSceneConfig;
};

/// A scene's units in try order; a unit id without a unit leaves its slot empty, and empty slots
/// are skipped. Main thread.
class AdGroup {
 public:
  explicit AdGroup(Ref<IAdGroupConfig> config) : AdGroupConfig(std::move(config)) {}

  /// Resolves the configured unit ids to units.
  void Init();
  /// Load type 1 loads only while no unit is ready; 2 loads every unit that needs it; any other
  /// loads nothing.
  void PreLoad();
  /// Shows the first ready unit; false when none is.
  bool ShowAd(const Ref<AdScene>& scene);
  bool IsHaveAd(const Ref<AdScene>& scene);
  void LoadAd(const Ref<IAdUnit>& unit);

  const Ref<IAdGroupConfig> AdGroupConfig;

 private:
  std::vector<Ref<IAdUnit>> _adUnits;
};

/// The latest show request: the scene id asked for and the callback that hears how it ended.
struct ShowAdInfo {
  std::int32_t SceneId = 0;
  Delegate<void(bool)> CompleteAct;
};

/// The game code's hook on every settled show whose unit and requested scene exist.
class AdTrackHelper {
 public:
  AdTrackHelper() = delete;
  static Delegate<void(const Ref<IAdSceneConfig>&, const Ref<IAdUnitConfig>&)>& OnAdShowComplete();
};

/// Rewarded adverts by scene: keeps units loaded by their group's load type, shows the first
/// ready unit of a scene's group and tells listeners when readiness may have changed. Driven each
/// frame by AdGameObjectHelper. Main thread.
class AdController : public Singleton<AdController> {
 public:
  /// Seconds between preload passes.
  static inline float PreLoadIntervalTime = 15;

  /// Builds scenes, groups and units; may run again (entries are replaced by id, none removed).
  /// `adSceneConfigs` must not be empty: its first scene is the default one (ArgumentError).
  /// A unit of a platform without support is logged and left out.
  void Init(const std::vector<Ref<IAdSceneConfig>>& adSceneConfigs,
            const std::vector<Ref<IAdGroupConfig>>& adGroupConfigs,
            const std::vector<Ref<IAdUnitConfig>>& adUnitConfigs, bool isAdSafeCheck, bool isDebug);
  bool IsInit() const { return _isInit; }

  /// Whether the scene (the default one for an unknown id) has a ready unit in its group.
  bool IsAdReady(std::int32_t sceneId);
  /// Shows an advert at the scene (the default one for an unknown id). `onShowComplete` hears
  /// whether the reward counts: at once when nothing can be shown, else when the show is settled.
  /// The settled answer goes to the latest request's callback.
  void ShowAd(std::int32_t sceneId, Delegate<void(bool)> onShowComplete);
  void AddAdStateChangeEvent(std::int32_t sceneId, Delegate<void(bool)> callback);
  void RemoveAdStateChangeEvent(std::int32_t sceneId, const Delegate<void(bool)>& callback);
  /// The next preload pass runs in 0.5 seconds.
  void StartPreload();

  /// Calls every scene's readiness listeners with its readiness, scenes in the order their
  /// listeners were first added.
  void CallAdStateChange();
  void OnAdLoadComplete(std::int32_t adUnitId);
  void OnAdClick(std::int32_t) {}
  void OnAdStartShow(std::int32_t adUnitId);
  /// Answers the latest request, calls the track hook when the unit and the requested scene exist,
  /// then makes the listeners due and the next preload pass come in 0.5 seconds.
  void OnAdShowComplete(std::int32_t adUnitId, bool isSuccess);
  /// One frame of `time` seconds: the preload countdown and due listeners. Nothing before Init.
  void Update(float time);
  /// Every group's PreLoad, in the order groups were first added.
  void PreLoad();
  Ref<IAdUnit> GetAdVessa(std::int32_t adUnitId);
  Ref<AdScene> GetAdScene(std::int32_t sceneId);
  /// Null after the error "GetAdGroup Not Find AdGroup groupId：<id>!!".
  Ref<AdGroup> GetAdGroup(std::int32_t groupId);

 private:
  Ref<AdScene> SceneOrDefault(std::int32_t sceneId);

  bool _isInit = false;
  OrderedMap<std::int32_t, Ref<AdScene>> _adScenes;
  OrderedMap<std::int32_t, Ref<AdGroup>> _adGroups;
  OrderedMap<std::int32_t, Ref<IAdUnit>> _adUnits;
  OrderedMap<std::int32_t, Multicast<void(bool)>> _adStateChangeEvents;
  std::int32_t _defaultSceneId = 0;
  float _preLoadIntervalTime = 0;
  ShowAdInfo _showAdInfo;
  bool _isNeedCallAdStateEvent = false;
};

}  // namespace hull
