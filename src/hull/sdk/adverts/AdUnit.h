#pragma once

#include <map>
#include <memory>
#include <string>

#include "hull/base/memory/Ref.h"
#include "hull/core/service/Singleton.h"
#include "hull/engine/vendors/RewardedAds.h"
#include "hull/sdk/adverts/AdConfig.h"

namespace hull {

class AdScene;

/// A unit as its group sees it.
class IAdUnit {
 public:
  virtual ~IAdUnit() = default;
  virtual const Ref<IAdUnitConfig>& AdUnitConfig() const = 0;
  virtual std::string LogTag() const = 0;
  /// Whether it can be shown now at `scene` (null: anywhere).
  virtual bool IsAdReady(const Ref<AdScene>& scene) = 0;
  virtual bool IsNeedPreLoad() = 0;
};

/// One advert slot of a network: idle, loading, ready or showing, with a pause of `NoFillWait`
/// seconds of frame clock after a failed load. Main thread.
class AdUnit : public IAdUnit, public std::enable_shared_from_this<AdUnit> {
 public:
  AdUnit(Ref<IAdUnitConfig> adUnitConfig, bool isDebug);

  const Ref<IAdUnitConfig>& AdUnitConfig() const override { return _adUnitConfig; }
  std::string LogTag() const override = 0;
  /// The network's unit id to load.
  virtual std::string PlacementId() const;
  bool IsAdReady(const Ref<AdScene>& scene) override;
  bool IsNeedPreLoad() override;

  /// Logs "Ad StartLoad ..." and loads, unless loading, showing or in the no-fill pause.
  void StartLoad();
  /// Logs "AD LoadComplete ...", records readiness (a failure starts the no-fill pause) and makes
  /// the readiness listeners due.
  void LoadComplete(bool isLoadSuccess);
  /// Shows it when ready; otherwise logs the error "Ad Not Ready But Call Show! <id>" and reports
  /// the unit closed.
  void StartShow(const Ref<AdScene>& scene);
  /// Logs "Ad ShowComplete <id>", ends the show and reports the unit closed.
  void OnAdClosed();
  void OnAdRewarded(bool isAward);

  /// "<tag>:<msg>" as information or as an error.
  void Log(const std::string& msg) const;
  void LogError(const std::string& msg) const;

  bool IsInShow = false;
  bool IsDebug = false;

 protected:
  virtual void OnStartLoad() = 0;
  virtual void OnLoadComplete(bool isLoadSuccess) = 0;
  virtual void OnStartShow(const Ref<AdScene>& scene) = 0;

  bool _isInLoad = false;
  bool _isReady = false;
  /// No loading before this frame-clock time, in seconds.
  float _notFillTime = 0;

 private:
  Ref<IAdUnitConfig> _adUnitConfig;
};

/// A unit of the rewarded-advert network. Its answers reach it on the main thread and reach
/// nothing once it is gone.
class AdmobAd : public AdUnit {
 public:
  /// The network's published test unit, loaded in place of the configured one in debug.
  static constexpr const char* TestUnitId = "ca-app-pub-3940256099942544/5224354917";

  using AdUnit::AdUnit;
  std::string LogTag() const override { return "AdmobAd"; }
  std::string PlacementId() const override;
  /// An advert is held and the network says it can be shown.
  bool IsAdReady(const Ref<AdScene>& scene) override;
  /// Also when the held advert can no longer be shown.
  bool IsNeedPreLoad() override;

 protected:
  void OnStartLoad() override;
  void OnLoadComplete(bool) override {}
  void OnStartShow(const Ref<AdScene>& scene) override;

 private:
  Ref<engine::IRewardedAd> _rewardedAd;
};

/// One ad platform and the units it made. Main thread.
class AdPlatformBase : public std::enable_shared_from_this<AdPlatformBase> {
 public:
  virtual ~AdPlatformBase() = default;

  /// Sets `IsDebug`, then starts the platform.
  void Init(bool isDebug);
  /// The platform is up: loads may start; the next preload pass comes in 0.5 seconds.
  void InitComplete();
  /// Makes a unit with the platform's current `IsDebug` and files it by id.
  Ref<AdUnit> CreateAdUnit(const Ref<IAdUnitConfig>& config);
  /// Nothing before the platform is up; otherwise the unit's StartLoad or StartShow, or the error
  /// "LoadAd Not Find AdUnit <id>!!" / "ShowAd Not Find AdUnit <id>!!".
  void LoadAd(const Ref<IAdUnitConfig>& config);
  void ShowAd(const Ref<IAdUnitConfig>& config, const Ref<AdScene>& scene);
  /// False before the platform is up, and after the error "IsAdNeedPreload Not Find AdUnit <id>!!".
  bool IsAdNeedPreload(const Ref<IAdUnitConfig>& config);

  bool IsDebug = false;

 protected:
  virtual void OnInit(bool isDebug);
  virtual Ref<AdUnit> OnCreateAdUnit(const Ref<IAdUnitConfig>& config) = 0;

  std::map<std::int32_t, Ref<AdUnit>> _adUnitDic;
  bool _isInit = false;

 private:
  Ref<AdUnit> Find(const Ref<IAdUnitConfig>& config);
};

/// The rewarded-advert network as a platform: starting it logs each adapter's state.
class AdmobAdPlatform : public AdPlatformBase {
 protected:
  void OnInit(bool isDebug) override;
  Ref<AdUnit> OnCreateAdUnit(const Ref<IAdUnitConfig>& config) override;
};

/// One platform object per AdPlatform value, made on first use. Main thread.
class AdPlatformControllr : public Singleton<AdPlatformControllr> {
 public:
  void InitAddAdPlatform(bool isDebug);
  /// Null, after CreateAdPlatform's error, for a value without a platform; such a value is never kept.
  Ref<AdPlatformBase> GetAdPlatformControllr(std::int32_t adPlatform);
  /// `Admob` gives a new platform; any other value logs the error
  /// "Not Support Platform!! PlatformId：<value>" and gives null.
  Ref<AdPlatformBase> CreateAdPlatform(std::int32_t adPlatform);
  bool TryGetAdPlatformBase(std::int32_t adPlatform, Ref<AdPlatformBase>& platform);
  /// Passes the call to the unit's platform, or logs "LoadAd Not Find Platform <value>!!" /
  /// "ShowAd Not Find Platform <value>!!".
  void LoadAd(const Ref<IAdUnitConfig>& config);
  void ShowAd(const Ref<IAdUnitConfig>& config, const Ref<AdScene>& scene);

 private:
  std::map<std::int32_t, Ref<AdPlatformBase>> _platformDic;
};

}  // namespace hull
