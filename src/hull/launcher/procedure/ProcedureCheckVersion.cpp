/*
 * Walks the updatable resource road in three procedures: fetch the version file, download the
 * version list if it is outdated, then compare that list with the local resources. Callbacks
 * record their results in members, and OnUpdate, which has the owner, makes the state change.
 * Values pass from one procedure to the next through the machine's data under the key constants.
 * An unreadable list leads back from the third procedure to the second, with the values that
 * ProcedureCheckVersion still holds in its public fields.
 */
#include "hull/launcher/procedure/ProcedureCheckVersion.h"

#include "hull/base/reflect/TypeBuilder.h"
#include "hull/core/strings/StringHelper.h"
#include "hull/core/variables/Variables.h"
#include "hull/engine/log/Log.h"
#include "hull/launcher/procedure/ProcedureSupport.h"
#include "hull/launcher/procedure/ProcedureUpdateResources.h"
#include "hull/resources/service/ResourceService.h"
#include "hull/sdk/hub/SdkTool.h"
#include "hull/ui/launcher/LauncherPanels.h"

namespace hull {

HULL_REGISTER_TYPE(ProcedureCheckVersion) {
  type.Base<ProcedureBase>();
}
HULL_REGISTER_TYPE(ProcedureUpdateVersion) {
  type.Base<ProcedureBase>();
}
HULL_REGISTER_TYPE(ProcedureCheckResources) {
  type.Base<ProcedureBase>();
}

namespace {

// Writer and reader share these keys: the first five go from WriteVersionListData to
// ProcedureUpdateVersion, the last two from ProcedureCheckResources to the procedure after it.
constexpr const char* kLength = "VersionListLength";
constexpr const char* kHashCode = "VersionListHashCode";
constexpr const char* kMd5Code = "VersionListMd5Code";
constexpr const char* kCompressedLength = "VersionListCompressedLength";
constexpr const char* kCompressedHashCode = "VersionListCompressedHashCode";
constexpr const char* kUpdateCount = "UpdateCount";
constexpr const char* kUpdateTotalZipLength = "UpdateTotalZipLength";

Ref<UpdateableResourceController> Updatable() {
  return Require(ResourceService::Instance()->GetResourceController<UpdateableResourceController>(),
                 "The updatable resource controller is not installed.");
}

// Leaves the version list's values for ProcedureUpdateVersion, in the order it reads them.
void WriteVersionListData(IFsm<IProcedureService>& fsm, const ProcedureCheckVersion& check) {
  fsm.SetData(kLength, MakeRef<VarInt>(check.VersionListLength));
  fsm.SetData(kHashCode, MakeRef<VarInt>(check.VersionListHashCode));
  fsm.SetData(kMd5Code, MakeRef<VarString>(check.VersionListMd5Code));
  fsm.SetData(kCompressedLength, MakeRef<VarInt>(check.VersionListCompressedLength));
  fsm.SetData(kCompressedHashCode, MakeRef<VarInt>(check.VersionListCompressedHashCode));
}

std::int32_t ReadInt(const IFsm<IProcedureService>& fsm, const char* key) {
  // A missing entry reads as 0, so a caller can't tell it from a stored 0.
  auto data = fsm.GetData<VarInt>(key);
  return data ? data->Value() : 0;
}

}  // namespace

// The version file.

void ProcedureCheckVersion::OnEnter(const Owner& owner) {
  ProcedureBase::OnEnter(owner);
  Guard([&] {
    // The machine keeps one object per procedure and enters it again, so flags left from an
    // earlier pass would let the first update move on before the new version file arrives.
    m_CheckVersionComplete = false;
    m_NeedUpdateVersion = false;
    UILoadingPanelHelper::TryUpdateCheckResource(true, LauncherText(4));
    _cdnPath = VersionedCdnPath();
    StartRequestRequest();
  });
}

void ProcedureCheckVersion::StartRequestRequest() {
  _requestVersionFile = MakeRef<RequestVersionFile>();
  _requestVersionFile->StartRequest(
      _cdnPath, [this](VersionInfo versionInfo) { RequestComplete(std::move(versionInfo)); }, [this] { FailAct(); });
}

void ProcedureCheckVersion::RequestComplete(VersionInfo versionInfo) {
  m_VersionInfo = std::move(versionInfo);
  CheckVersionInfo();
}

void ProcedureCheckVersion::CheckVersionInfo() {
  if (m_VersionInfo.ForceUpdateGame) {
    // Only a new application goes on from here: both buttons open the store, and confirm leaves
    // the box open.
    MainUIOpenHelper::OpenMsgPanel(1, StringHelper::FormatS(LauncherText(12), m_VersionInfo.GameVersion),
                                   &SdkTool::OpenStore, 0, false);
    // Leaving before the completion flag is set means OnUpdate finds nothing to do, which is what
    // holds the launcher here.
    return;
  }
  const SourceVersionData& s = m_VersionInfo.SourceVersionData;
  auto service = ResourceService::Instance();
  // Has to come before Updatable(), which requires the controller to be installed.
  service->InitUpdateableResources(_cdnPath + s.UpdatePrefixUri, ResourceSettings()->LoadAgentCount);
  // Kept even when the local list is current: ProcedureCheckResources takes these fields if that
  // list turns out unreadable and has to be downloaded after all.
  VersionListHashCode = s.VersionListHashCode;
  VersionListLength = s.VersionListLength;
  VersionListMd5Code = s.VersionListMd5Code;
  VersionListCompressedHashCode = s.VersionListCompressedHashCode;
  VersionListCompressedLength = s.VersionListCompressedLength;
  const auto result =
      Updatable()->CheckVersionList(s.InternalResourceVersion, s.VersionListLength, s.VersionListHashCode);
  // Set only after the comparison has returned. With NeedUpdate both flags are true and the next
  // update goes to ProcedureUpdateVersion; with another result only this one is, and it goes
  // straight to ProcedureCheckResources.
  m_CheckVersionComplete = true;
  if (result == CheckVersionListResult::NeedUpdate) m_NeedUpdateVersion = true;
}

void ProcedureCheckVersion::FailAct() {
  // A retry repeats the request with the _cdnPath taken on entry, through a new request object.
  OpenRetryBox(WhileAlive([this] { StartRequestRequest(); }));
}

void ProcedureCheckVersion::OnUpdate(const Owner& owner, float elapseSeconds, float realElapseSeconds) {
  ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
  Guard([&] {
    if (!m_CheckVersionComplete) return;
    if (m_NeedUpdateVersion) {
      WriteVersionListData(*owner, *this);
      ChangeState<ProcedureUpdateVersion>(owner);
    } else {
      ChangeState<ProcedureCheckResources>(owner);
    }
  });
}

// The version list.

void ProcedureUpdateVersion::OnEnter(const Owner& owner) {
  ProcedureBase::OnEnter(owner);
  Guard([&] {
    m_UpdateVersionComplete = false;
    // Copied into members because the data is removed below, while a retry from the box still
    // needs the values.
    m_Length = ReadInt(*owner, kLength);
    m_HashCode = ReadInt(*owner, kHashCode);
    auto md5 = owner->GetData<VarString>(kMd5Code);
    m_Md5Code = md5 && md5->Value() ? *md5->Value() : std::string();
    m_CompressedLength = ReadInt(*owner, kCompressedLength);
    m_CompressedHashCode = ReadInt(*owner, kCompressedHashCode);
    UpdateVersionList();
    // Reached only once UpdateVersionList has returned; when that throws, Guard ends the step and
    // the entries stay in the machine.
    for (const char* key : {kLength, kHashCode, kMd5Code, kCompressedLength, kCompressedHashCode})
      owner->RemoveData(key);
    UILoadingPanelHelper::TryUpdateCheckResource(true, LauncherText(5));
  });
}

void ProcedureUpdateVersion::UpdateVersionList() {
  // The argument types are spelled out because WhileAlive can't deduce them from the lambda. The
  // wrapper also drops an answer that comes after the procedure is gone or has failed.
  Updatable()->UpdateVersionList(
      m_Length, m_HashCode, m_Md5Code, m_CompressedLength, m_CompressedHashCode,
      UpdateVersionListCallbacks(
          WhileAlive<const std::string&, const std::string&>(
              [this](const std::string& path, const std::string& uri) { OnUpdateVersionSuccess(path, uri); }),
          WhileAlive<const std::string&, const std::string&>(
              [this](const std::string& uri, const std::string& message) { OnUpdateVersionFailure(uri, message); })));
}

void ProcedureUpdateVersion::OnUpdateVersionSuccess(const std::string&, const std::string&) {
  engine::Log::Info("UpdateVersion Success");
  m_UpdateVersionComplete = true;
}

void ProcedureUpdateVersion::OnUpdateVersionFailure(const std::string& downloadUri, const std::string& errorMessage) {
  engine::Log::Error("UpdateVersion Failure :" + downloadUri + "\n" + errorMessage);
  OpenRetryBox(WhileAlive([this] { UpdateVersionList(); }));
}

void ProcedureUpdateVersion::OnUpdate(const Owner& owner, float elapseSeconds, float realElapseSeconds) {
  ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
  Guard([&] {
    if (m_UpdateVersionComplete) ChangeState<ProcedureCheckResources>(owner);
  });
}

// The resource check.

void ProcedureCheckResources::OnEnter(const Owner& owner) {
  ProcedureBase::OnEnter(owner);
  Guard([&] {
    // Cleared before CheckResources is called, so that the result of a callback can't be
    // overwritten, however soon it runs.
    m_CheckResourceComplete = false;
    m_UpdateCount = 0;
    m_UpdateTotalZipLength = 0;
    m_RetryVersionList = false;
    UILoadingPanelHelper::TryUpdateCheckResource(true, LauncherText(6));
    Updatable()->CheckResources(
        WhileAlive<std::int32_t, std::int32_t, std::int64_t, std::int64_t>(
            [this](std::int32_t removed, std::int32_t count, std::int64_t total, std::int64_t zipTotal) {
              OnCheckResourceComplete(removed, count, total, zipTotal);
            }),
        WhileAlive<const std::string&, const std::string&>([this](const std::string&, const std::string& errorMessage) {
          // The controller has deleted the unreadable version list; the retry box fetches it again.
          engine::Log::Error("CheckResources Failure : " + errorMessage);
          // The callback has no owner to change the state with, so it leaves a flag for the next
          // update.
          OpenRetryBox(WhileAlive([this] { m_RetryVersionList = true; }));
        }));
  });
}

void ProcedureCheckResources::OnCheckResourceComplete(std::int32_t, std::int32_t updateCount, std::int64_t,
                                                      std::int64_t updateTotalZipLength) {
  m_UpdateCount = updateCount;
  m_UpdateTotalZipLength = updateTotalZipLength;
  m_CheckResourceComplete = true;
}

void ProcedureCheckResources::OnUpdate(const Owner& owner, float elapseSeconds, float realElapseSeconds) {
  ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
  Guard([&] {
    if (m_RetryVersionList) {
      m_RetryVersionList = false;
      // The machine no longer holds these values: ProcedureUpdateVersion removes them after use,
      // and the direct way from ProcedureCheckVersion never writes them. They are written again
      // from the fields of that procedure's object.
      WriteVersionListData(*owner,
                           *Require(owner->GetState<ProcedureCheckVersion>(), "ProcedureCheckVersion is missing."));
      ChangeState<ProcedureUpdateVersion>(owner);
      return;
    }
    if (!m_CheckResourceComplete) return;
    // An update count of 0 takes the same way; there is no shortcut to the game here. The size
    // travels as a VarLong because a total above 2147483647 would not fit a 32-bit value.
    owner->SetData(kUpdateCount, MakeRef<VarInt>(m_UpdateCount));
    owner->SetData(kUpdateTotalZipLength, MakeRef<VarLong>(m_UpdateTotalZipLength));
    ChangeState<ProcedureUpdateResources>(owner);
  });
}

}  // namespace hull
