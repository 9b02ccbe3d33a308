#pragma once

#include <cstdint>
#include <string>

#include "hull/launcher/procedure/ProcedureBase.h"
#include "hull/resources/version/RequestVersionFile.h"
#include "hull/resources/version/VersionInfo.h"

namespace hull {

/// The first step of the updatable road: fetches the version file, sets up the updatable
/// controller and compares the local version list with the file's. A version file that does not
/// arrive opens the retry box. A version file that asks for a new application opens the forced
/// update box (text 12 with the file's game version), whose buttons open the store; the launcher
/// stays here.
class ProcedureCheckVersion : public ProcedureBase {
 public:
  void OnEnter(const Owner& owner) override;
  void OnUpdate(const Owner& owner, float elapseSeconds, float realElapseSeconds) override;

  void StartRequestRequest();
  void RequestComplete(VersionInfo versionInfo);
  void FailAct();
  void CheckVersionInfo();

  /// The version list's values from the last version file read.
  std::int32_t VersionListHashCode = 0;
  std::int32_t VersionListLength = 0;
  std::string VersionListMd5Code;
  std::int32_t VersionListCompressedHashCode = 0;
  std::int32_t VersionListCompressedLength = 0;

 private:
  bool m_CheckVersionComplete = false;
  std::string _cdnPath;
  bool m_NeedUpdateVersion = false;
  VersionInfo m_VersionInfo;
  Ref<RequestVersionFile> _requestVersionFile;
};

/// Downloads the version list with the values ProcedureCheckVersion left in the machine's data; a
/// failed download is logged and offered again, with the same values, through the retry box.
class ProcedureUpdateVersion : public ProcedureBase {
 public:
  void OnEnter(const Owner& owner) override;
  void OnUpdate(const Owner& owner, float elapseSeconds, float realElapseSeconds) override;

  void OnUpdateVersionSuccess(const std::string& downloadPath, const std::string& downloadUri);
  void OnUpdateVersionFailure(const std::string& downloadUri, const std::string& errorMessage);

 private:
  void UpdateVersionList();

  bool m_UpdateVersionComplete = false;
  std::int32_t m_Length = 0;
  std::int32_t m_HashCode = 0;
  std::string m_Md5Code;
  std::int32_t m_CompressedLength = 0;
  std::int32_t m_CompressedHashCode = 0;
};

/// Compares the version list with the local resource lists and hands the count and size of what
/// must be downloaded to ProcedureUpdateResources. A version list that turns out unreadable is
/// logged and the retry box fetches it again.
class ProcedureCheckResources : public ProcedureBase {
 public:
  void OnEnter(const Owner& owner) override;
  void OnUpdate(const Owner& owner, float elapseSeconds, float realElapseSeconds) override;

  void OnCheckResourceComplete(std::int32_t removedCount, std::int32_t updateCount, std::int64_t updateTotalLength,
                               std::int64_t updateTotalZipLength);

 private:
  bool m_CheckResourceComplete = false;
  std::int32_t m_UpdateCount = 0;
  std::int64_t m_UpdateTotalZipLength = 0;
  bool m_RetryVersionList = false;
};

}  // namespace hull
