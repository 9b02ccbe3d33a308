/*
 * Keeps one version record in the global store for callers to edit in place, and compares the
 * account saved in the player preferences with a list of test accounts.
 */
#include "hull/resources/version/VersionInfoHelper.h"

#include <algorithm>

#include "hull/base/format/Format.h"
#include "hull/base/globals/Globals.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/prefs/PlayerPrefs.h"

namespace hull {

namespace {

constexpr std::string_view AccountKey = "VersionCheckAccount";

struct UsedVersionSlot {
  SourceVersionData data;
};

}  // namespace

SourceVersionData& VersionInfoHelper::UsedSourceVersionData() {
  return Globals::Get<UsedVersionSlot>().data;
}

bool VersionInfoHelper::CheckWhiteList(const std::vector<std::string>& testAccountList) {
  const std::string account = GetAccount();
  // The empty-account test keeps a player with no stored account out even when the list holds an
  // empty entry, which the search alone would match.
  const bool isTestAccount =
      !testAccountList.empty() && !account.empty() &&
      std::find(testAccountList.begin(), testAccountList.end(), account) != testAccountList.end();
  engine::Log::Info(Format("useAccount  account:{0} isTestAccount:{1}", account, isTestAccount));
  return isTestAccount;
}

std::string VersionInfoHelper::GetAccount() {
  return engine::PlayerPrefs::GetString(AccountKey, "");
}

void VersionInfoHelper::SetAccout(std::string_view account) {
  engine::PlayerPrefs::SetString(AccountKey, account);
}

}  // namespace hull
