/*
 * Takes each advert unit from loading through showing to closing, and routes calls to the platform
 * that owns it. The platform controller picks the platform by the number in the unit's
 * configuration, the platform finds the unit by id, and the unit checks its state before it starts
 * the network's work. Answers return through callbacks posted to the main thread: load results go
 * on to AdController, rewards and closes to AdGameObjectHelper. A platform ignores loads and shows
 * until its startup has completed.
 */
#include "hull/sdk/adverts/AdUnit.h"

#include "hull/base/format/Format.h"
#include "hull/core/log/LogHelper.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/loop/Time.h"
#include "hull/engine/vendors/VendorCallback.h"
#include "hull/sdk/adverts/AdController.h"
#include "hull/sdk/adverts/AdGameObjectHelper.h"

namespace hull {
namespace {

float FrameClock() {
  return static_cast<float>(engine::Time::GameTime());
}

}  // namespace

AdUnit::AdUnit(Ref<IAdUnitConfig> adUnitConfig, bool isDebug)
    : IsDebug(isDebug), _adUnitConfig(std::move(adUnitConfig)) {
  // Tested once here because the other methods use the configuration without a check.
  if (!_adUnitConfig) throw NullError("The advert unit's configuration is null.");
}

std::string AdUnit::PlacementId() const {
  return _adUnitConfig->PlacementId();
}

bool AdUnit::IsAdReady(const Ref<AdScene>&) {
  return _isReady;
}

bool AdUnit::IsNeedPreLoad() {
  return !_isReady;
}

void AdUnit::StartLoad() {
  const bool inNoFill = FrameClock() < _notFillTime;
  Log(Format("Ad StartLoad {0} IsInLoad:{1} IsInShow:{2} IsInNoFill:{3}", _adUnitConfig->Id(), _isInLoad, IsInShow,
             inNoFill));
  if (_isInLoad || IsInShow || inNoFill) return;
  // Set before OnStartLoad, since an answer that arrived within that call would clear it. Set
  // afterwards, it would then stay true and block every later load.
  _isInLoad = true;
  OnStartLoad();
}

void AdUnit::LoadComplete(bool isLoadSuccess) {
  Log(Format("AD LoadComplete isLoadSuccess:{0} {1}", isLoadSuccess, _adUnitConfig->Id()));
  _isInLoad = false;
  _isReady = isLoadSuccess;
  // A load that fails at 100 with a NoFillWait of 30 gives 130: StartLoad refuses at 129 and loads
  // again from 130.
  if (!isLoadSuccess) _notFillTime = FrameClock() + static_cast<float>(_adUnitConfig->NoFillWait());
  AdController::Instance()->OnAdLoadComplete(_adUnitConfig->Id());
  OnLoadComplete(isLoadSuccess);
}

void AdUnit::StartShow(const Ref<AdScene>& scene) {
  const bool ready = IsAdReady(scene);
  Log(Format("AD StartShow {0} isAdReady:{1}", _adUnitConfig->Id(), ready));
  if (!ready) {
    LogError(Format("Ad Not Ready But Call Show! {0}", _adUnitConfig->Id()));
    // The network sends no close for a show that never began, so it is reported here. With no
    // reward on record, the frame driver then answers the request with false after one second.
    AdGameObjectHelper::Instance()->OnAdClosed(_adUnitConfig->Id());
    return;
  }
  // A shown advert is used up, so readiness drops at once and preload passes ask for a new one;
  // IsInShow makes StartLoad refuse until the close.
  _isReady = false;
  IsInShow = true;
  // Reported before the network is asked to show, so that a record with its start time exists when
  // the reward comes. The frame driver drops a reward that finds no record.
  AdController::Instance()->OnAdStartShow(_adUnitConfig->Id());
  OnStartShow(scene);
}

void AdUnit::OnAdClosed() {
  Log(Format("Ad ShowComplete {0}", _adUnitConfig->Id()));
  // From here StartLoad accepts the unit again, so the next preload pass can refill it.
  IsInShow = false;
  AdGameObjectHelper::Instance()->OnAdClosed(_adUnitConfig->Id());
}

void AdUnit::OnAdRewarded(bool isAward) {
  // Leaves the show open, as only a close ends it. The reward may also follow the close, within
  // the second the frame driver waits.
  AdGameObjectHelper::Instance()->OnAdReward(_adUnitConfig->Id(), isAward);
}

void AdUnit::Log(const std::string& msg) const {
  engine::Log::Info(LogTag() + ":" + msg);
}

void AdUnit::LogError(const std::string& msg) const {
  engine::Log::Error(LogTag() + ":" + msg);
}

std::string AdmobAd::PlacementId() const {
  return IsDebug ? std::string(TestUnitId) : AdUnit::PlacementId();
}

bool AdmobAd::IsAdReady(const Ref<AdScene>&) {
  return _rewardedAd && _rewardedAd->CanShowAd();
}

bool AdmobAd::IsNeedPreLoad() {
  return AdUnit::IsNeedPreLoad() || !IsAdReady(nullptr);
}

void AdmobAd::OnStartLoad() {
  // The previous advert goes before the new load starts, so after a failed load none is held and
  // IsAdReady is false.
  if (_rewardedAd) {
    _rewardedAd->Destroy();
    _rewardedAd = nullptr;
  }
  // A strong reference would keep a dropped unit alive for as long as the network holds the
  // callback.
  WeakRef<AdUnit> weak = weak_from_this();
  using Loaded = Delegate<void(const Ref<engine::IRewardedAd>&, const std::string&)>;
  engine::RewardedAdNetwork::Current().Load(
      PlacementId(),
      engine::PostToMainThread(Loaded([weak](const Ref<engine::IRewardedAd>& ad, const std::string& error) {
        // The cast holds because an AdmobAd made this callback for itself; when the unit is gone
        // it gives null, which the next line catches.
        auto self = std::static_pointer_cast<AdmobAd>(weak.lock());
        if (!self) return;
        // An advert that comes with an error text counts as failed and is not kept.
        const bool loaded = ad && error.empty();
        if (loaded) {
          self->Log("Rewarded ad loaded with response : " + ad->ResponseInfo());
          self->_rewardedAd = ad;
        } else {
          self->LogError("Rewarded ad failed to load an ad with error : " + error);
        }
        // Called for both outcomes because it clears _isInLoad. Skipped after a failure, it would
        // leave the unit refusing all later loads.
        self->LoadComplete(loaded);
      })));
}

void AdmobAd::OnStartShow(const Ref<AdScene>&) {
  WeakRef<AdUnit> weak = weak_from_this();
  engine::RewardedAdNotices notices;
  notices.Closed = engine::PostToMainThread(Delegate<void()>([weak] {
    if (auto self = weak.lock()) self->OnAdClosed();
  }));
  notices.FailedToOpen = engine::PostToMainThread(Delegate<void(const std::string&)>([weak](const std::string& error) {
    auto self = weak.lock();
    if (!self) return;
    self->LogError("Rewarded ad failed to open full screen content with error : " + error);
    // Treated as a close to end the show: without one, IsInShow would stay true and the pending
    // record would hold up the controller's frames.
    self->OnAdClosed();
  }));
  notices.Clicked = Delegate<void()>([] {});
  // This unit never reports a refused reward; a show that ends without one is settled by the frame
  // driver's wait after the close.
  notices.Rewarded = engine::PostToMainThread(Delegate<void()>([weak] {
    auto self = weak.lock();
    if (!self) return;
    self->Log("UserRewardEarnedCallback");
    self->OnAdRewarded(true);
  }));
  // Used without a null test because StartShow comes here only after IsAdReady, which requires a
  // held advert.
  _rewardedAd->Show(std::move(notices));
}

void AdPlatformBase::Init(bool isDebug) {
  IsDebug = isDebug;
  OnInit(isDebug);
}

void AdPlatformBase::OnInit(bool) {
  // A platform with nothing to wait for is up at once. An override has to see that InitComplete is
  // called when its own startup ends, or loads and shows stay ignored.
  InitComplete();
}

void AdPlatformBase::InitComplete() {
  _isInit = true;
  AdController::Instance()->StartPreload();
}

Ref<AdUnit> AdPlatformBase::CreateAdUnit(const Ref<IAdUnitConfig>& config) {
  auto unit = OnCreateAdUnit(config);
  // A later unit with the same id replaces the earlier one, so loads and shows reach the newest.
  if (unit) _adUnitDic[config->Id()] = unit;
  return unit;
}

Ref<AdUnit> AdPlatformBase::Find(const Ref<IAdUnitConfig>& config) {
  auto found = _adUnitDic.find(config->Id());
  return found == _adUnitDic.end() ? nullptr : found->second;
}

void AdPlatformBase::LoadAd(const Ref<IAdUnitConfig>& config) {
  // Dropped without a log entry: preload passes repeat the request, and InitComplete sets the next
  // one to come in 0.5 seconds.
  if (!_isInit) return;
  if (auto unit = Find(config)) {
    unit->StartLoad();
  } else {
    engine::Log::Error(Format("LoadAd Not Find AdUnit {0}!!", config->Id()));
  }
}

void AdPlatformBase::ShowAd(const Ref<IAdUnitConfig>& config, const Ref<AdScene>& scene) {
  if (!_isInit) return;
  if (auto unit = Find(config)) {
    unit->StartShow(scene);
  } else {
    engine::Log::Error(Format("ShowAd Not Find AdUnit {0}!!", config->Id()));
  }
}

bool AdPlatformBase::IsAdNeedPreload(const Ref<IAdUnitConfig>& config) {
  if (!_isInit) return false;
  if (auto unit = Find(config)) return unit->IsNeedPreLoad();
  engine::Log::Error(Format("IsAdNeedPreload Not Find AdUnit {0}!!", config->Id()));
  return false;
}

void AdmobAdPlatform::OnInit(bool) {
  WeakRef<AdPlatformBase> weak = weak_from_this();
  using Done = Delegate<void(const std::vector<engine::AdapterStatus>&)>;
  engine::RewardedAdNetwork::Current().Initialize(
      engine::PostToMainThread(Done([weak](const std::vector<engine::AdapterStatus>& adapters) {
        auto self = weak.lock();
        if (!self) return;
        // The platform counts as up whatever the adapters report; one that is not ready is logged
        // and holds nothing back.
        self->InitComplete();
        for (const auto& adapter : adapters) {
          engine::Log::Info("Adapter: " + adapter.Name + (adapter.Ready ? " is initialized." : " not ready."));
        }
      })));
}

Ref<AdUnit> AdmobAdPlatform::OnCreateAdUnit(const Ref<IAdUnitConfig>& config) {
  return MakeRef<AdmobAd>(config, IsDebug);
}

void AdPlatformControllr::InitAddAdPlatform(bool isDebug) {
  // Copied: starting a platform may reach back here.
  const auto platforms = _platformDic;
  for (const auto& [id, platform] : platforms) platform->Init(isDebug);
}

Ref<AdPlatformBase> AdPlatformControllr::GetAdPlatformControllr(std::int32_t adPlatform) {
  if (auto found = _platformDic.find(adPlatform); found != _platformDic.end()) return found->second;
  auto platform = CreateAdPlatform(adPlatform);
  if (platform) _platformDic.emplace(adPlatform, platform);
  return platform;
}

Ref<AdPlatformBase> AdPlatformControllr::CreateAdPlatform(std::int32_t adPlatform) {
  if (adPlatform == static_cast<std::int32_t>(AdPlatform::Admob)) return MakeRef<AdmobAdPlatform>();
  LogHelper::LogError(Format("Not Support Platform!! PlatformId：{0}", adPlatform), LogTags::Default);
  return nullptr;
}

bool AdPlatformControllr::TryGetAdPlatformBase(std::int32_t adPlatform, Ref<AdPlatformBase>& platform) {
  auto found = _platformDic.find(adPlatform);
  // A miss sets the output to null, so a value the caller left in it does not survive. Unlike
  // GetAdPlatformControllr, this lookup makes no platform.
  platform = found == _platformDic.end() ? nullptr : found->second;
  return platform != nullptr;
}

void AdPlatformControllr::LoadAd(const Ref<IAdUnitConfig>& config) {
  Ref<AdPlatformBase> platform;
  // Only looks the platform up, because one made here would hold no units and would not have been
  // started.
  if (TryGetAdPlatformBase(config->Platform(), platform)) {
    platform->LoadAd(config);
  } else {
    engine::Log::Error(Format("LoadAd Not Find Platform {0}!!", config->Platform()));
  }
}

void AdPlatformControllr::ShowAd(const Ref<IAdUnitConfig>& config, const Ref<AdScene>& scene) {
  Ref<AdPlatformBase> platform;
  if (TryGetAdPlatformBase(config->Platform(), platform)) {
    platform->ShowAd(config, scene);
  } else {
    engine::Log::Error(Format("ShowAd Not Find Platform {0}!!", config->Platform()));
  }
}

}  // namespace hull
