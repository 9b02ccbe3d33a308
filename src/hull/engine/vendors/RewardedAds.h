#pragma once

#include <string>
#include <vector>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/memory/Ref.h"

namespace hull::engine {

/// How one mediation adapter of the ad network started.
struct AdapterStatus {
  std::string Name;
  bool Ready = false;
};

/// What a shown advert reports, each at most once and possibly on another thread: the user earned
/// the reward, the advert closed, it could not open (with the network's error text), it was clicked.
struct RewardedAdNotices {
  Delegate<void()> Rewarded;
  Delegate<void()> Closed;
  Delegate<void(const std::string&)> FailedToOpen;
  Delegate<void()> Clicked;
};

/// One loaded rewarded advert. Main thread calls.
class IRewardedAd {
 public:
  virtual ~IRewardedAd() = default;
  /// Whether it may be shown now (not yet shown, not expired).
  virtual bool CanShowAd() = 0;
  /// The network's description of the load response, for the log.
  virtual std::string ResponseInfo() = 0;
  /// Subscribes `notices` and shows the advert full screen.
  virtual void Show(RewardedAdNotices notices) = 0;
  /// Releases the advert; it can't be shown afterwards.
  virtual void Destroy() = 0;
};

/// The rewarded-advert network. Calls come from the main thread; callbacks may arrive on any
/// thread, each once, never inside the call that asked for them.
class IRewardedAdNetwork {
 public:
  virtual ~IRewardedAdNetwork() = default;
  virtual void Initialize(Delegate<void(const std::vector<AdapterStatus>&)> done) = 0;
  /// Loads an advert for the network's unit id with an empty request: `done` receives the advert,
  /// or null and an error text.
  virtual void Load(const std::string& unitId,
                    Delegate<void(const Ref<IRewardedAd>& ad, const std::string& error)> done) = 0;
};

/// The current ad network; by default none is present: its start never finishes (so nothing is
/// loaded) and a load fails in a later frame.
class RewardedAdNetwork {
 public:
  static IRewardedAdNetwork& Current();
  /// Null throws NullError.
  static void SetCurrent(Ref<IRewardedAdNetwork> network);
};

}  // namespace hull::engine
