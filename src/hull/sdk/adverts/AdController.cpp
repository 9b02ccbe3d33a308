/*
 * Builds scenes, groups and units from their configurations, keeps them by id and answers show
 * requests made by scene. A request goes from the scene to its group, which hands the first ready
 * unit to the platform controller; the outcome comes back later through OnAdShowComplete, which
 * answers the stored request. Finished loads and shows raise a flag that Update turns into
 * listener calls, while a countdown in Update paces the preload passes. Init has to run first,
 * because Update does nothing until it has finished.
 */
#include "hull/sdk/adverts/AdController.h"

#include "hull/base/format/Format.h"
#include "hull/base/globals/Globals.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/log/Log.h"
#include "hull/sdk/adverts/AdGameObjectHelper.h"

namespace hull {

HULL_REGISTER_ENUM(AdPlatform, Editor, Facebook, Admob, Vessa, WXAd, VessaLevelPanel);

namespace {
struct TrackHook {
  Delegate<void(const Ref<IAdSceneConfig>&, const Ref<IAdUnitConfig>&)> onAdShowComplete;
};
}  // namespace

Delegate<void(const Ref<IAdSceneConfig>&, const Ref<IAdUnitConfig>&)>& AdTrackHelper::OnAdShowComplete() {
  return Globals::Get<TrackHook>().onAdShowComplete;
}

void AdGroup::Init() {
  // Cleared first so that a repeated call doesn't list units twice. The ids are looked up once,
  // here: a unit replaced later under the same id reaches this group only when Init runs again.
  _adUnits.clear();
  auto controller = AdController::Instance();
  for (auto id : AdGroupConfig->Units()) _adUnits.push_back(controller->GetAdVessa(id));
}

void AdGroup::PreLoad() {
  const auto loadType = AdGroupConfig->LoadType();
  // Null asks about readiness at any scene. With three units of which the second is ready, type 1
  // returns here and loads nothing, while type 2 goes on and loads the others that need it.
  if (loadType == 1 && IsHaveAd(nullptr)) return;
  if (loadType != 1 && loadType != 2) return;
  // Works on a copy, so the loop stays valid if a load leads back to this group's Init, which
  // clears the list.
  const auto units = _adUnits;
  for (const auto& unit : units) {
    if (unit && unit->IsNeedPreLoad()) LoadAd(unit);
  }
}

bool AdGroup::ShowAd(const Ref<AdScene>& scene) {
  const auto units = _adUnits;
  for (const auto& unit : units) {
    if (unit && unit->IsAdReady(scene)) {
      // Goes through the platform controller because IAdUnit has no call for showing. True means
      // that a ready unit was handed on, not that its advert has opened.
      AdPlatformControllr::Instance()->ShowAd(unit->AdUnitConfig(), scene);
      return true;
    }
  }
  return false;
}

bool AdGroup::IsHaveAd(const Ref<AdScene>& scene) {
  for (const auto& unit : _adUnits) {
    if (unit && unit->IsAdReady(scene)) return true;
  }
  return false;
}

void AdGroup::LoadAd(const Ref<IAdUnit>& unit) {
  AdPlatformControllr::Instance()->LoadAd(unit->AdUnitConfig());
}

void AdController::Init(const std::vector<Ref<IAdSceneConfig>>& adSceneConfigs,
                        const std::vector<Ref<IAdGroupConfig>>& adGroupConfigs,
                        const std::vector<Ref<IAdUnitConfig>>& adUnitConfigs, bool isAdSafeCheck, bool isDebug) {
  // Checked before anything changes, so a rejected call leaves an earlier setup as it was.
  if (adSceneConfigs.empty() || !adSceneConfigs.front()) {
    throw ArgumentError("The advert service needs at least one scene: the first is the default one.");
  }
  engine::Log::Info(Format("Start Init Ad isAdSafeCheck:{0}, isDebug:{1}", isAdSafeCheck, isDebug));
  // Holds Update off while the maps are filled. If a later step throws, the flag stays false and
  // Update keeps doing nothing.
  _isInit = false;
  AdGameObjectHelper::Instance()->Init(isAdSafeCheck);

  auto platforms = AdPlatformControllr::Instance();
  for (const auto& config : adUnitConfigs) {
    if (!config) continue;
    auto platform = platforms->GetAdPlatformControllr(config->Platform());
    if (!platform) continue;  // logged by the platform controller; the unit is left out
    // The unit takes this call's debug flag, which the platform otherwise learns only below.
    platform->IsDebug = isDebug;
    _adUnits.insert_or_assign(config->Id(), platform->CreateAdUnit(config));
    engine::Log::Info(Format("Add Unit {0}", config->Id()));
  }

  std::vector<std::int32_t> groupIds;
  for (const auto& config : adSceneConfigs) {
    if (!config) continue;
    _adScenes.insert_or_assign(config->Id(), MakeRef<AdScene>(config));
    groupIds.push_back(config->AndroidGroupId());
    engine::Log::Info(Format("Add Scene {0}", config->Id()));
  }
  _defaultSceneId = adSceneConfigs.front()->Id();

  for (const auto& config : adGroupConfigs) {
    // Builds only groups that a scene points to. With scenes on groups 1 and 2 and configurations
    // for 1, 2 and 3, group 3 is skipped.
    if (!config || std::find(groupIds.begin(), groupIds.end(), config->Id()) == groupIds.end()) continue;
    auto group = MakeRef<AdGroup>(config);
    _adGroups.insert_or_assign(config->Id(), group);
    // Relies on the unit loop above having run, since it resolves ids through GetAdVessa; a unit
    // filed after this point would leave an empty slot.
    group->Init();
    engine::Log::Info(Format("Add Group {0}", config->Id()));
  }

  // Starts the platforms known by now, including those the unit loop made on first use. One made
  // afterwards is not started by this call.
  platforms->InitAddAdPlatform(isDebug);
  _isInit = true;
}

Ref<AdScene> AdController::SceneOrDefault(std::int32_t sceneId) {
  if (auto scene = GetAdScene(sceneId)) return scene;
  // Still null when the default scene is not filed either, as before Init, so callers have to test
  // the result.
  return GetAdScene(_defaultSceneId);
}

bool AdController::IsAdReady(std::int32_t sceneId) {
  auto scene = SceneOrDefault(sceneId);
  if (!scene) return false;
  auto found = _adGroups.find(scene->GetGroupId());
  if (found == _adGroups.end()) found = _adGroups.find(_defaultSceneId);
  if (found == _adGroups.end()) return false;
  return found->second->IsHaveAd(scene);
}

void AdController::ShowAd(std::int32_t sceneId, Delegate<void(bool)> onShowComplete) {
  auto scene = SceneOrDefault(sceneId);
  if (!scene) {
    if (onShowComplete) onShowComplete(false);
    return;
  }
  auto group = GetAdGroup(scene->GetGroupId());
  // Stored before the show starts, so that its end is answered to this request and not the one
  // before. The id is kept as asked: for an unknown 99 the default scene's advert is shown, but
  // the track hook stays silent because scene 99 does not exist.
  _showAdInfo = ShowAdInfo{sceneId, onShowComplete};
  if (!group || !group->ShowAd(scene)) {
    if (onShowComplete) onShowComplete(false);
  }
}

void AdController::AddAdStateChangeEvent(std::int32_t sceneId, Delegate<void(bool)> callback) {
  auto found = _adStateChangeEvents.find(sceneId);
  if (found == _adStateChangeEvents.end()) {
    _adStateChangeEvents.insert_or_assign(sceneId, Multicast<void(bool)>(std::move(callback)));
  } else {
    found->second += std::move(callback);
  }
}

void AdController::RemoveAdStateChangeEvent(std::int32_t sceneId, const Delegate<void(bool)>& callback) {
  auto found = _adStateChangeEvents.find(sceneId);
  // The entry stays in the map after its last listener is gone, which is why CallAdStateChange
  // tests for an empty callback list.
  if (found != _adStateChangeEvents.end()) found->second -= callback;
}

void AdController::StartPreload() {
  // Overwrites the countdown whatever it held: with frames of 0.25 seconds the pass runs on the
  // second one, and a pass that was due in 0.1 seconds moves back to 0.5.
  _preLoadIntervalTime = 0.5f;
}

void AdController::CallAdStateChange() {
  // Copied: a listener may add or remove listeners.
  std::vector<std::pair<std::int32_t, Multicast<void(bool)>>> listeners;
  for (const auto& [sceneId, callbacks] : _adStateChangeEvents) listeners.emplace_back(sceneId, callbacks);
  for (const auto& [sceneId, callbacks] : listeners) {
    if (callbacks) callbacks(IsAdReady(sceneId));
  }
}

void AdController::OnAdLoadComplete(std::int32_t) {
  _isNeedCallAdStateEvent = true;
}

void AdController::OnAdStartShow(std::int32_t adUnitId) {
  AdGameObjectHelper::Instance()->OnAdStartShow(adUnitId);
}

void AdController::OnAdShowComplete(std::int32_t adUnitId, bool isSuccess) {
  // Copied: the callback may start another show, which replaces the request.
  const auto shown = _showAdInfo;
  if (shown.CompleteAct) shown.CompleteAct(isSuccess);
  auto unit = GetAdVessa(adUnitId);
  auto scene = GetAdScene(shown.SceneId);
  const auto hook = AdTrackHelper::OnAdShowComplete();
  if (unit && scene && hook) hook(scene->AdSceneConfig, unit->AdUnitConfig());
  // Only marks the listeners as due. The frame driver calls Update right after this method, so
  // they hear of the change once the callback and the hook are done.
  _isNeedCallAdStateEvent = true;
  _preLoadIntervalTime = 0.5f;
}

void AdController::Update(float time) {
  if (!_isInit) return;
  _preLoadIntervalTime -= time;
  if (_preLoadIntervalTime <= 0) {
    // Time past zero is not carried over: with 0.2 seconds left and a frame of 0.5, the next pass
    // still waits the full interval.
    _preLoadIntervalTime = PreLoadIntervalTime;
    PreLoad();
  }
  if (_isNeedCallAdStateEvent) {
    // Cleared before the calls, so a change reported while listeners run raises it again and gets
    // its own round on the next frame.
    _isNeedCallAdStateEvent = false;
    CallAdStateChange();
  }
}

void AdController::PreLoad() {
  std::vector<Ref<AdGroup>> groups;
  for (const auto& [id, group] : _adGroups) groups.push_back(group);
  for (const auto& group : groups) group->PreLoad();
}

Ref<IAdUnit> AdController::GetAdVessa(std::int32_t adUnitId) {
  auto found = _adUnits.find(adUnitId);
  return found == _adUnits.end() ? nullptr : found->second;
}

Ref<AdScene> AdController::GetAdScene(std::int32_t sceneId) {
  auto found = _adScenes.find(sceneId);
  return found == _adScenes.end() ? nullptr : found->second;
}

Ref<AdGroup> AdController::GetAdGroup(std::int32_t groupId) {
  auto found = _adGroups.find(groupId);
  if (found != _adGroups.end()) return found->second;
  engine::Log::Error(Format("GetAdGroup Not Find AdGroup groupId：{0}!!", groupId));
  return nullptr;
}

}  // namespace hull
