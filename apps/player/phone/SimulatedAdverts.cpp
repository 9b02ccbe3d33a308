#include <atomic>

#include "hull/engine/vendors/RewardedAds.h"
#include "phone/SimulatedVendors.h"

namespace hull::player {
namespace {

// One advert: shown once, it earns its reward and then closes, each a vendor answer of its own.
class SimulatedAd : public engine::IRewardedAd {
 public:
  SimulatedAd(WeakRef<VendorThread> vendors, std::string unitId, std::int32_t serial)
      : vendors_(std::move(vendors)), unitId_(std::move(unitId)), serial_(serial) {}

  bool CanShowAd() override { return !shown_ && !destroyed_; }

  std::string ResponseInfo() override { return "simulated advert " + std::to_string(serial_) + " for " + unitId_; }

  void Show(engine::RewardedAdNotices notices) override {
    auto vendors = vendors_.lock();
    if (!vendors) return;
    if (!CanShowAd()) {
      SimulatedPhone::Say("advert " + std::to_string(serial_) + " can't be shown again");
      vendors->Run([failed = notices.FailedToOpen] {
        if (failed) failed("The advert was already shown or released.");
      });
      return;
    }
    shown_ = true;
    SimulatedPhone::Say("shows advert " + std::to_string(serial_) + " for " + unitId_);
    vendors->Run([rewarded = notices.Rewarded] {
      if (rewarded) rewarded();
    });
    vendors->Run([closed = notices.Closed] {
      if (closed) closed();
    });
  }

  void Destroy() override { destroyed_ = true; }

 private:
  WeakRef<VendorThread> vendors_;
  std::string unitId_;
  std::int32_t serial_;
  std::atomic<bool> shown_ = false;
  std::atomic<bool> destroyed_ = false;
};

// The network fills every load but each `noFillEvery`th (none when 0).
class SimulatedAdNetwork : public engine::IRewardedAdNetwork {
 public:
  SimulatedAdNetwork(Ref<VendorThread> vendors, std::int32_t noFillEvery)
      : vendors_(std::move(vendors)), noFillEvery_(noFillEvery) {}

  void Initialize(Delegate<void(const std::vector<engine::AdapterStatus>&)> done) override {
    SimulatedPhone::Say("advert network starts");
    vendors_->Run([done] {
      if (done) done({{"SimulatedRewarded", true}});
    });
  }

  void Load(const std::string& unitId,
            Delegate<void(const Ref<engine::IRewardedAd>& ad, const std::string& error)> done) override {
    ++loads_;
    if (noFillEvery_ > 0 && loads_ % noFillEvery_ == 0) {
      SimulatedPhone::Say("advert network has no advert for " + unitId);
      vendors_->Run([done] {
        if (done) done(nullptr, "No fill.");
      });
      return;
    }
    const auto serial = ++filled_;
    SimulatedPhone::Say("advert network fills " + unitId + " with advert " + std::to_string(serial));
    Ref<engine::IRewardedAd> ad = MakeRef<SimulatedAd>(vendors_, unitId, serial);
    vendors_->Run([done, ad] {
      if (done) done(ad, "");
    });
  }

 private:
  Ref<VendorThread> vendors_;
  std::int32_t noFillEvery_;
  std::int32_t loads_ = 0;
  std::int32_t filled_ = 0;
};

}  // namespace

void InstallSimulatedAdverts(SimulatedPhone& phone) {
  engine::RewardedAdNetwork::SetCurrent(
      MakeRef<SimulatedAdNetwork>(phone.Vendors(), phone.Settings().advertNoFillEvery));
}

}  // namespace hull::player
