#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hull/base/containers/OrderedMap.h"
#include "hull/core/entity/EntityEvents.h"
#include "hull/core/fsm/IFsmService.h"
#include "hull/core/service/SingletonEntity.h"

namespace hull {

/// The service that owns every state machine and updates each live one once a frame, in the order
/// they were registered. Machines made during the pass are first updated in the next frame, and a
/// machine destroyed during the pass is skipped. Disposing the service leaves its machines as they
/// are. Main thread only.
class FsmGameService final : public SingletonEntity<FsmGameService>, public IFsmService, public IUpdateEntity {
 public:
  FsmGameService() = default;

  using IFsmService::DestroyFsm;
  using IFsmService::GetFsm;
  using IFsmService::HasFsm;

  std::int32_t Count() const override { return static_cast<std::int32_t>(m_Fsms.size()); }
  bool HasFsm(const hull::Type* ownerType) const override { return HasFsm(ownerType, std::string()); }
  bool HasFsm(const hull::Type* ownerType, const std::string& name) const override;
  Ref<FsmBase> GetFsm(const hull::Type* ownerType) const override { return GetFsm(ownerType, std::string()); }
  Ref<FsmBase> GetFsm(const hull::Type* ownerType, const std::string& name) const override;
  std::vector<Ref<FsmBase>> GetAllFsms() const override;
  void GetAllFsms(std::vector<Ref<FsmBase>>& results) const override;
  bool DestroyFsm(const hull::Type* ownerType) override { return DestroyFsm(ownerType, std::string()); }
  bool DestroyFsm(const hull::Type* ownerType, const std::string& name) override;
  bool DestroyFsm(const Ref<FsmBase>& fsm) override;

  /// Updates every machine that is live when its turn comes, with the scaled and unscaled frame
  /// time. What a state throws ends the pass and propagates.
  void Update(float delayTime, float realElapseSeconds) override;

 protected:
  void OnInit() override {}
  void CheckNewFsm(const TypeNamePair& key) const override;
  void AddFsm(const TypeNamePair& key, Ref<FsmBase> fsm) override;

 private:
  static TypeNamePair KeyOf(const hull::Type* ownerType, const std::string& name);
  // Shuts the machine down and unregisters it, unless it is being destroyed already.
  bool Destroy(const TypeNamePair& key, const Ref<FsmBase>& fsm);

  OrderedMap<TypeNamePair, Ref<FsmBase>> m_Fsms;
  // The registry as it was when the pass began, with each machine's life then; kept to reuse its
  // storage.
  struct Snapshot {
    Ref<FsmBase> fsm;
    std::uint64_t life;
  };
  std::vector<Snapshot> m_TempFsms;
};

}  // namespace hull
