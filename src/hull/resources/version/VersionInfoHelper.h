#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "hull/resources/version/VersionInfo.h"

namespace hull {

/// The version data in use and the test-account switch. The test account is the player preference
/// "VersionCheckAccount" (default ""). Main thread only.
class VersionInfoHelper {
 public:
  VersionInfoHelper() = delete;

  /// The resource part of the version file in use, read and written in place; an empty record
  /// until one is stored. Lives in the global store.
  static SourceVersionData& UsedSourceVersionData();

  /// True when the stored account is not empty and equals one of the entries exactly (letter case
  /// counts). Logs the account and the answer.
  static bool CheckWhiteList(const std::vector<std::string>& testAccountList);
  /// The stored test account, or "".
  static std::string GetAccount();
  static void SetAccout(std::string_view account);
};

}  // namespace hull
