#pragma once

#include <cstdint>
#include <string>

#include "hull/launcher/procedure/ProcedureBase.h"
#include "hull/resources/version/RequestVersionFile.h"
#include "hull/resources/version/VersionInfo.h"

namespace hull {

/// The package road: every resource ships in the application; once the package list is read the
/// launcher goes on to the game entry.
class ProcedureInitResource : public ProcedureBase {
 public:
  void OnEnter(const Owner& owner) override;
  void OnUpdate(const Owner& owner, float elapseSeconds, float realElapseSeconds) override;

 private:
  bool m_InitResourceComplete = false;
  bool m_ListFailureShown = false;
};

/// The web road: fetches the version file, then loads the resources from their addresses on the
/// content server. A version file that does not arrive opens the retry box, which fetches it anew.
class ProcedureInitWebResource : public ProcedureBase {
 public:
  /// Fetches of the version list before the player is asked.
  static constexpr std::int32_t kVersionListAttempts = 6;

  void OnEnter(const Owner& owner) override;
  void OnUpdate(const Owner& owner, float elapseSeconds, float realElapseSeconds) override;

  /// Starts a fresh series of version file requests, dropping any running one.
  void StartRequestRequest();
  void RequestComplete(VersionInfo versionInfo);
  void FailAct();
  /// Sets up the web controller from the version file held.
  void CheckVersionInfo();

 private:
  Ref<RequestVersionFile> _requestVersionFile;
  VersionInfo m_VersionInfo;
  bool m_InitResourceComplete = false;
  std::string _cdnPath;
};

/// The on-demand road: fetches the version file, brings the version list up to date and checks the
/// resources; a package missing locally is downloaded when it is first loaded. Each failed fetch
/// opens the retry box for its step; a resource check that finds the version list unreadable
/// fetches the version list again through the retry box.
class ProcedureInitHotDownload : public ProcedureBase {
 public:
  void OnEnter(const Owner& owner) override;
  void OnUpdate(const Owner& owner, float elapseSeconds, float realElapseSeconds) override;

  void StartRequestRequest();
  void RequestComplete(VersionInfo versionInfo);
  void FailAct();
  /// Sets up the on-demand controller and compares the local version list with the file's.
  void CheckVersionInfo();
  void StartUpdateVersionInfo();
  void UpdateVersionListSuccessCallback(const std::string& downloadpath, const std::string& downloaduri);
  void UpdateVersionListFailureCallback(const std::string& downloaduri, const std::string& errormessage);
  void StartCheckResource();

 private:
  Ref<RequestVersionFile> _requestVersionFile;
  VersionInfo m_VersionInfo;
  bool m_InitResourceComplete = false;
  std::string _cdnPath;
};

}  // namespace hull
