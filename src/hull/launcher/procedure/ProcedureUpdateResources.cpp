/*
 * Runs the download of changed packages as one launcher state, driven by callbacks and the frame
 * update. Entry takes the totals from the machine's data, subscribes to the controller and starts
 * a network check, which leads to StartUpdate directly or through a box. The controller's events
 * then keep one entry per package, and the sum of the entries feeds the loading panel. Completion
 * only raises a flag; OnUpdate sees it and leaves after the delay.
 */
#include "hull/launcher/procedure/ProcedureUpdateResources.h"

#include "hull/base/format/Format.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/core/math/MathHelper.h"
#include "hull/core/routines/CoroutineHelper.h"
#include "hull/core/strings/StringHelper.h"
#include "hull/core/variables/Variables.h"
#include "hull/engine/device/Device.h"
#include "hull/engine/log/Log.h"
#include "hull/launcher/procedure/ProcedureSupport.h"
#include "hull/resources/download/DownloadGameService.h"
#include "hull/resources/service/ResourceService.h"
#include "hull/ui/launcher/LauncherPanels.h"
#include "hull/ui/panels/UIServices.h"

namespace hull {

HULL_REGISTER_TYPE(ProcedureUpdateResources) {
  type.Base<ProcedureBase>();
}

namespace {

constexpr const char* kMsgPanel = "Panel_Msg";

Ref<UpdateableResourceController> Updatable() {
  return Require(ResourceService::Instance()->GetResourceController<UpdateableResourceController>(),
                 "The updatable resource controller is not installed.");
}

void WarnInvalid(const std::string& name) {
  engine::Log::Warning(StringHelper::FormatS("Update resource '{0}' is invalid.", name));
}

}  // namespace

// The handlers are members because Subscribe and Unsubscribe must pass the same objects. They
// capture this, so they have to be off the controller before the procedure goes away.
ProcedureUpdateResources::ProcedureUpdateResources()
    : m_OnStart([this](UpdateableResourceController& sender, const ResourceUpdateStartEventArgs& e) {
        OnResourceUpdateStart(sender, e);
      }),
      m_OnChanged([this](UpdateableResourceController& sender, const ResourceUpdateChangedEventArgs& e) {
        OnResourceUpdateChanged(sender, e);
      }),
      m_OnSuccess([this](UpdateableResourceController& sender, const ResourceUpdateSuccessEventArgs& e) {
        OnResourceUpdateSuccess(sender, e);
      }),
      m_OnFailure([this](UpdateableResourceController& sender, const ResourceUpdateFailureEventArgs& e) {
        OnResourceUpdateFailure(sender, e);
      }) {}

void ProcedureUpdateResources::OnEnter(const Owner& owner) {
  ProcedureBase::OnEnter(owner);
  Guard([&] {
    m_UpdateResourcesComplete = false;
    m_UpdateSuccessCount = 0;
    m_CurrentDelayTime = 0;
    _isStartUpdate = false;
    _isInNoNet = false;
    m_Updating = false;
    m_NoNetBox = nullptr;
    m_UpdateLengthData.clear();
    auto count = owner->GetData<VarInt>("UpdateCount");
    m_UpdateCount = count ? count->Value() : 0;
    auto zipLength = owner->GetData<VarLong>("UpdateTotalZipLength");
    m_UpdateTotalCompressedLength = zipLength ? zipLength->Value() : 0;
    // The totals are taken out of the machine's data once read. An absent value counts as zero,
    // and a count of zero skips the network check and the download.
    owner->RemoveData("UpdateCount");
    owner->RemoveData("UpdateTotalZipLength");
    Subscribe();
    if (m_UpdateCount > 0) {
      StartCheckNetState();
    } else {
      m_UpdateResourcesComplete = true;
    }
  });
}

void ProcedureUpdateResources::Subscribe() {
  // Dropping the earlier subscription first keeps a second entry from hearing each event twice,
  // which would count successes double.
  Unsubscribe();
  auto controller = Updatable();
  controller->AddResourceUpdateStart(m_OnStart);
  controller->AddResourceUpdateChanged(m_OnChanged);
  controller->AddResourceUpdateSuccess(m_OnSuccess);
  controller->AddResourceUpdateFailure(m_OnFailure);
  m_Subscribed = controller;
}

void ProcedureUpdateResources::Unsubscribe() {
  // The handlers come off the controller they were added to, even if another is installed by now.
  // The weak reference does not keep an old controller alive.
  if (auto controller = m_Subscribed.lock()) {
    controller->RemoveResourceUpdateStart(m_OnStart);
    controller->RemoveResourceUpdateChanged(m_OnChanged);
    controller->RemoveResourceUpdateSuccess(m_OnSuccess);
    controller->RemoveResourceUpdateFailure(m_OnFailure);
  }
  m_Subscribed.reset();
}

void ProcedureUpdateResources::StartCheckNetState() {
  CoroutineMonoHelper::Instance()->StartCoroutine(CheckNetState());
}

engine::Routine ProcedureUpdateResources::CheckNetState() {
  // Taken before the wait: after it, this may point to a destroyed object, and only the routine's
  // own copy of the token can be read without touching a member.
  const WeakRef<const int> alive = AliveToken();
  co_await engine::WaitForNextFrame{};
  // The procedure may be gone, or the update may have started while this check waited.
  if (alive.expired() || _isStartUpdate) co_return;
  switch (engine::Device::Current().Reachability()) {
    case engine::NetworkReachability::NotReachable: {
      _isInNoNet = true;
      auto box = MakeRef<InquiryMsg>();
      box->Title = LauncherText(1);
      box->Desc = LauncherText(2);
      // Both buttons check again, and with the network still away that check opens a new box.
      // OnUpdate starts the same check without a click once the network returns.
      box->YesAct = WhileAlive([this] { StartCheckNetState(); });
      box->NoAct = box->YesAct;
      box->State = 0;
      box->IsOKClosePanel = true;
      m_NoNetBox = box;
      MainUIOpenHelper::OpenMsgPanel(box);
      break;
    }
    case engine::NetworkReachability::ViaCarrier:
      MainUIOpenHelper::OpenMsgPanel(
          1, StringHelper::FormatS(LauncherText(8), MathHelper::GetByteLengthString(m_UpdateTotalCompressedLength)),
          WhileAlive([this] { StartUpdate(); }), [] { engine::Log::Info("取消更新"); }, 2, true);
      break;
    case engine::NetworkReachability::ViaLocalArea:
      StartUpdate();
      break;
  }
}

void ProcedureUpdateResources::StartUpdate() {
  if (m_Updating) return;
  _isStartUpdate = true;
  UILoadingPanelHelper::TryStartDownLoad();
  // Set before the call, so that a completion reported from inside UpdateResources is not
  // overwritten. An exception puts it back, or the test at the top would turn down every later
  // try.
  m_Updating = true;
  try {
    Updatable()->UpdateResources(WhileAlive<IResourceGroup&, bool>(
        [this](IResourceGroup& resourceGroup, bool result) { OnUpdateResourcesComplete(resourceGroup, result); }));
  } catch (...) {
    m_Updating = false;
    throw;
  }
}

void ProcedureUpdateResources::OnUpdateResourcesComplete(IResourceGroup&, bool result) {
  OnUpdateResourcesComplete(result);
}

void ProcedureUpdateResources::OnUpdateResourcesComplete(bool result) {
  m_Updating = false;
  if (!result) {
    // The retry does not repeat the network check. It goes straight to StartUpdate, which lets it
    // through because m_Updating was cleared above.
    OpenRetryBox(WhileAlive([this] { StartUpdate(); }));
    return;
  }
  m_UpdateResourcesComplete = true;
}

void ProcedureUpdateResources::CloseNoNetBox() {
  auto box = std::move(m_NoNetBox);
  auto services = UIServices::Current();
  if (!box || !services) return;
  Ref<UIPanelBase> panel;
  if (!services->TryGetOpeningPanel(kMsgPanel, panel)) return;
  // Only while the box still shows this request: another message may have taken its place.
  auto shown = std::dynamic_pointer_cast<UISystem::View::UIMsgPanel>(panel);
  if (shown && shown->_inquiryMsg == box) services->ClosePanel(kMsgPanel, CloseTypeCode::NormalClose);
}

void ProcedureUpdateResources::OnUpdate(const Owner& owner, float elapseSeconds, float realElapseSeconds) {
  ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
  Guard([&] {
    if (m_UpdateResourcesComplete) {
      // Scaled time adds up from the first update that sees the flag: with frames of 0.125 s the
      // sum reaches 0.5 on the fourth update, which changes state. An entry with nothing to
      // download waits just as long.
      m_CurrentDelayTime += elapseSeconds;
      if (m_CurrentDelayTime >= DelayTimeChange) ChangeState(owner, GameEntryProcedure(*owner));
    } else if (!_isStartUpdate && _isInNoNet &&
               engine::Device::Current().Reachability() != engine::NetworkReachability::NotReachable) {
      // Lowered first, so that one return of the network starts one check from here. The check
      // raises it again if the network is gone by the next frame.
      _isInNoNet = false;
      CloseNoNetBox();
      StartCheckNetState();
    }
  });
}

void ProcedureUpdateResources::OnLeave(const Owner& owner, bool isShutdown) {
  ProcedureBase::OnLeave(owner, isShutdown);
  Unsubscribe();
}

ProcedureUpdateResources::UpdateLengthData* ProcedureUpdateResources::Find(const std::string& name) {
  for (auto& entry : m_UpdateLengthData) {
    if (entry.Name() == name) return &entry;
  }
  return nullptr;
}

void ProcedureUpdateResources::RefreshProgress() {
  // The sum has 64 bits because each length has 32 and many packages together can exceed that
  // range.
  std::int64_t sum = 0;
  for (const auto& entry : m_UpdateLengthData) sum += entry.Length;
  UILoadingPanelHelper::TryUpdateDownLoadProgress(m_UpdateTotalCompressedLength, sum, m_UpdateCount,
                                                  m_UpdateSuccessCount,
                                                  DownloadGameService::Instance()->CurrentSpeed());
}

void ProcedureUpdateResources::OnResourceUpdateStart(UpdateableResourceController&,
                                                     const ResourceUpdateStartEventArgs& e) {
  // An entry is already there when a package starts again after its final failure, which leaves
  // the entry in the list. Its bytes go back to zero so that they are not counted on top of the
  // new download.
  if (auto* entry = Find(e.Name())) {
    WarnInvalid(e.Name());
    entry->Length = 0;
    RefreshProgress();
    return;
  }
  m_UpdateLengthData.emplace_back(e.Name());
}

void ProcedureUpdateResources::OnResourceUpdateChanged(UpdateableResourceController&,
                                                       const ResourceUpdateChangedEventArgs& e) {
  auto* entry = Find(e.Name());
  if (!entry) {
    WarnInvalid(e.Name());
    return;
  }
  entry->Length = e.CurrentLength();
  RefreshProgress();
}

void ProcedureUpdateResources::OnResourceUpdateSuccess(UpdateableResourceController&,
                                                       const ResourceUpdateSuccessEventArgs& e) {
  engine::Log::Info(StringHelper::FormatS("Update resource '{0}' success.", e.Name()));
  auto* entry = Find(e.Name());
  if (!entry) {
    WarnInvalid(e.Name());
    return;
  }
  // The compressed size replaces the last reported count, in the same unit as the total: a package
  // of 1000 bytes last seen at 900 now counts as 1000.
  entry->Length = e.ZipLength();
  ++m_UpdateSuccessCount;
  RefreshProgress();
}

void ProcedureUpdateResources::OnResourceUpdateFailure(UpdateableResourceController&,
                                                       const ResourceUpdateFailureEventArgs& e) {
  const std::string text =
      Format("Update resource '{0}' failure from '{1}' with error message '{2}', retry count '{3}'.", e.Name(),
             e.DownloadUri(), e.ErrorMessage(), e.RetryCount());
  // With a TotalRetryCount of 3, failures at counts 0 to 2 go on to drop the entry, so that the
  // next start adds it from zero; one at count 3 is final and keeps it. The retry box is left to
  // OnUpdateResourcesComplete, which runs when the whole update has ended.
  if (e.RetryCount() >= e.TotalRetryCount()) {
    engine::Log::Error(text);
    return;
  }
  engine::Log::Info(text);
  for (auto it = m_UpdateLengthData.begin(); it != m_UpdateLengthData.end(); ++it) {
    if (it->Name() == e.Name()) {
      m_UpdateLengthData.erase(it);
      RefreshProgress();
      return;
    }
  }
  WarnInvalid(e.Name());
}

}  // namespace hull
