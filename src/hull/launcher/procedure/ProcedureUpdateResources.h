#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hull/engine/routine/Routine.h"
#include "hull/launcher/procedure/ProcedureBase.h"
#include "hull/resources/controller/UpdateableResourceController.h"

namespace hull {

class InquiryMsg;

/// The last step of the updatable road: checks the network, asks before a download over a carrier
/// network, downloads every changed package while the start page shows the progress, and goes on to
/// the game entry 0.5 s of scaled time after the last download.
///
/// Without a network it opens the no-network box and checks again as soon as the network is back,
/// closing that box; a running update is never started a second time. Cancel on the carrier box
/// leaves the download unstarted for this run. An update that ends with a failed package opens the
/// retry box, which updates what is still missing. Subscribed to the controller's update events
/// from entry to leave.
class ProcedureUpdateResources : public ProcedureBase {
 public:
  /// Seconds between the end of the downloads and the game entry.
  static constexpr float DelayTimeChange = 0.5f;

  /// One package's progress: its full name and the bytes of it counted as downloaded.
  class UpdateLengthData {
   public:
    explicit UpdateLengthData(std::string name) : m_Name(std::move(name)) {}
    const std::string& Name() const { return m_Name; }
    std::int32_t Length = 0;

   private:
    std::string m_Name;
  };

  ProcedureUpdateResources();

  void OnEnter(const Owner& owner) override;
  void OnUpdate(const Owner& owner, float elapseSeconds, float realElapseSeconds) override;
  void OnLeave(const Owner& owner, bool isShutdown) override;

  /// Checks the network one frame from now, on the shared routine host.
  void StartCheckNetState();
  engine::Routine CheckNetState();
  /// Starts downloading everything that needs it, unless a download runs already.
  void StartUpdate();
  void RefreshProgress();
  void OnUpdateResourcesComplete(IResourceGroup& resourceGroup, bool result);
  void OnUpdateResourcesComplete(bool result);

  void OnResourceUpdateStart(UpdateableResourceController& sender, const ResourceUpdateStartEventArgs& e);
  void OnResourceUpdateChanged(UpdateableResourceController& sender, const ResourceUpdateChangedEventArgs& e);
  void OnResourceUpdateSuccess(UpdateableResourceController& sender, const ResourceUpdateSuccessEventArgs& e);
  void OnResourceUpdateFailure(UpdateableResourceController& sender, const ResourceUpdateFailureEventArgs& e);

  const std::vector<UpdateLengthData>& UpdateLengths() const { return m_UpdateLengthData; }

 private:
  UpdateLengthData* Find(const std::string& name);
  void Subscribe();
  void Unsubscribe();
  void CloseNoNetBox();

  float m_CurrentDelayTime = 0;
  std::int32_t m_UpdateCount = 0;
  bool _isStartUpdate = false;
  bool _isInNoNet = false;
  std::vector<UpdateLengthData> m_UpdateLengthData;
  bool m_UpdateResourcesComplete = false;
  std::int32_t m_UpdateSuccessCount = 0;
  std::int64_t m_UpdateTotalCompressedLength = 0;
  // A download handed to the controller and not finished.
  bool m_Updating = false;
  // The no-network box this procedure opened last, to close when the network is back.
  Ref<InquiryMsg> m_NoNetBox;
  WeakRef<UpdateableResourceController> m_Subscribed;
  UpdateableResourceController::Handler<ResourceUpdateStartEventArgs> m_OnStart;
  UpdateableResourceController::Handler<ResourceUpdateChangedEventArgs> m_OnChanged;
  UpdateableResourceController::Handler<ResourceUpdateSuccessEventArgs> m_OnSuccess;
  UpdateableResourceController::Handler<ResourceUpdateFailureEventArgs> m_OnFailure;
};

}  // namespace hull
