/*
 * Works out, for each resource named in the version, read-only or read-write list, whether a local
 * copy is used, a download is announced or a stale copy is deleted. CheckResources starts three
 * loads whose callbacks may run in any order and merge their entries by name into one table. Each
 * finished list raises a flag, and the last one sets off the single pass in
 * RefreshCheckInfoStatus. The shutdown and failure flags make callbacks that arrive later do
 * nothing.
 */
#include "hull/resources/check/ResourceChecker.h"

#include <exception>

#include "hull/base/error/Error.h"
#include "hull/base/format/Format.h"
#include "hull/core/paths/PathHelper.h"
#include "hull/engine/files/FileSystem.h"
#include "hull/engine/log/Log.h"
#include "hull/resources/check/DescribeError.h"
#include "hull/resources/controller/ResourceControllerBase.h"
#include "hull/resources/lists/Constant.h"
#include "hull/resources/lists/DownloadHelper.h"
#include "hull/resources/paths/ResourcePath.h"

namespace hull {

namespace {
// The Exist test is needed because a default-built local entry still holds LoadFromFile, length 0
// and hash 0, which would equal a remote entry with those values.
bool Matches(const ResourceChecker::CheckInfo::LocalVersionInfo& local,
             const ResourceChecker::CheckInfo::RemoteVersionInfo& remote) {
  return local.Exist && local.LoadType == remote.LoadType && local.Length == remote.Length &&
         local.HashCode == remote.HashCode;
}
}  // namespace

// ---- check info

void ResourceChecker::CheckInfo::SetVersionInfo(hull::LoadType loadType, std::int32_t length, std::int32_t hashCode,
                                                std::string md5Code, std::int32_t zipLength, std::int32_t zipHashCode) {
  // Exist becomes true only through the full constructor used below, so it doubles as the
  // already-set mark. A version list that names a resource twice ends here, and ParseVersionList
  // turns the throw into a failed check.
  if (m_VersionInfo.Exist) {
    throw InvalidOperationError(Format("You must set version info of '{0}' only once.", m_ResourceName.FullName()));
  }
  m_VersionInfo = RemoteVersionInfo(loadType, length, hashCode, std::move(md5Code), zipLength, zipHashCode);
}

void ResourceChecker::CheckInfo::SetReadOnlyInfo(hull::LoadType loadType, std::int32_t length, std::int32_t hashCode) {
  if (m_ReadOnlyInfo.Exist) {
    throw InvalidOperationError(Format("You must set readonly info of '{0}' only once.", m_ResourceName.FullName()));
  }
  m_ReadOnlyInfo = LocalVersionInfo(loadType, length, hashCode);
}

void ResourceChecker::CheckInfo::SetReadWriteInfo(hull::LoadType loadType, std::int32_t length, std::int32_t hashCode) {
  if (m_ReadWriteInfo.Exist) {
    throw InvalidOperationError(Format("You must set read-write info of '{0}' only once.", m_ResourceName.FullName()));
  }
  m_ReadWriteInfo = LocalVersionInfo(loadType, length, hashCode);
}

// The order of the tests matters: absence from the version list outranks the variant, the variant
// outranks a match, and a read-only match outranks a read-write one. NeedRemove becomes true only
// if a read-write entry exists, which RefreshCheckInfoStatus relies on when it erases from the
// map.
void ResourceChecker::CheckInfo::RefreshStatus(const std::optional<std::string>& currentVariant,
                                               bool readWriteFileSound) {
  const bool readWriteExists = m_ReadWriteInfo.Exist;
  if (!m_VersionInfo.Exist) {
    Status = CheckStatus::Disuse;
    NeedRemove = readWriteExists;
    return;
  }
  const bool readOnlyMatches = Matches(m_ReadOnlyInfo, m_VersionInfo);
  const bool readWriteMatches = readWriteFileSound && Matches(m_ReadWriteInfo, m_VersionInfo);
  if (m_ResourceName.IsVariant() && m_ResourceName.Variant() != currentVariant) {
    Status = CheckStatus::Unavailable;
    // A copy of another variant stays only while it is the one matching copy. With listed length
    // 100 and hash 7, a sound read-write copy with the same values stays if the read-only hash is
    // 5, but goes if the read-only entry matches too.
    NeedRemove = readWriteExists && !(!readOnlyMatches && readWriteMatches);
    return;
  }
  if (readOnlyMatches) {
    Status = CheckStatus::StorageInReadOnly;
    NeedRemove = readWriteExists;
    return;
  }
  if (readWriteMatches) {
    Status = CheckStatus::StorageInReadWrite;
    NeedRemove = false;
    return;
  }
  engine::Log::Info(Format("ResourceName{0},m_ReadOnlyInfo:{1},m_ReadWriteInfo:{2},m_VersionInfo:{3}",
                           m_ResourceName.FullName(), m_ReadOnlyInfo.Exist ? m_ReadOnlyInfo.HashCode : 0,
                           readWriteExists ? m_ReadWriteInfo.HashCode : 0, m_VersionInfo.HashCode));
  Status = CheckStatus::NeedUpdate;
  NeedRemove = readWriteExists;
}

// ---- checker

ResourceChecker::ResourceChecker(ResourceControllerBase* resourceManager,
                                 IResourceCheckerManager* resourceCheckerManager)
    : _resourceManager(resourceManager), _resourceCheckerManager(resourceCheckerManager) {
  if (!_resourceManager) throw NullError("Resource manager is invalid.");
  if (!_resourceCheckerManager) throw NullError("Resource checker manager is invalid.");
}

std::string ResourceChecker::ListUri(const std::string& folder, std::string_view fileName) {
  return PathHelper::GetRemotePath(JoinResourcePath(folder, PathHelper::GetResourceNameWithSuffix(fileName)));
}

std::string ResourceChecker::ReadWriteFilePath(const std::string& readWritePath, const ResourceName& resourceName) {
  return PathHelper::GetRegularPath(
      JoinResourcePath(readWritePath, PathHelper::GetResourceNameWithSuffix(resourceName.FullName())));
}

void ResourceChecker::CheckResources(NullableText currentVariant) {
  m_CurrentVariant = currentVariant.IsMissing() ? std::nullopt : std::optional<std::string>(currentVariant.View());
  // Must come before the loads below, because it may change the read-write list they read. The
  // result is ignored: without a recovery the check goes on with the list as it is.
  TryRecoverReadWriteList();
  Ref<IResourceHelper> helper = _resourceManager->ResourceHelper();
  if (!helper) throw NullError("Resource helper is invalid.");
  const std::string readOnlyPath = _resourceCheckerManager->ReadOnlyPath();
  const std::string readWritePath = _resourceCheckerManager->ReadWritePath();
  if (readOnlyPath.empty()) throw ArgumentError("Readonly path is invalid.");
  if (readWritePath.empty()) throw ArgumentError("Read-write path is invalid.");
  // The callbacks hold a weak reference, so a pending load does not keep the checker alive, and
  // bytes that arrive after it is gone are dropped.
  WeakRef<ResourceChecker> weak = weak_from_this();
  // Without an owning Ref every lock in the callbacks would fail and the check would never end, so
  // it is refused before a load starts.
  if (weak.expired()) throw InvalidOperationError("A resource checker must be held by a Ref.");

  using Parse = void (ResourceChecker::*)(const std::string&, std::span<const std::byte>, NullableText);
  auto load = [&](const std::string& uri, Parse parse) {
    helper->LoadBytes(
        uri, [weak, parse](const std::string& fileUri, std::span<const std::byte> bytes, NullableText errorMessage) {
          if (Ref<ResourceChecker> self = weak.lock()) ((*self).*parse)(fileUri, bytes, errorMessage);
        });
  };
  load(ListUri(readWritePath, Constant::VersionListFileName), &ResourceChecker::ParseVersionList);
  load(ListUri(readOnlyPath, Constant::ResourceListFileName), &ResourceChecker::ParseReadOnlyList);
  load(ListUri(readWritePath, Constant::ResourceListFileName), &ResourceChecker::ParseReadWriteList);
}

// The table and its index are cleared together, since the index holds positions in the table. The
// flag also ends a running pass and suppresses its completion callback.
void ResourceChecker::Shutdown() {
  m_CheckInfos.clear();
  m_CheckInfoIndex.clear();
  m_Shutdown = true;
}

bool ResourceChecker::TryRecoverReadWriteList() {
  try {
    const std::string list = PathHelper::GetRegularPath(
        JoinResourcePath(_resourceCheckerManager->ReadWritePath(),
                         PathHelper::GetResourceNameWithSuffix(Constant::ResourceListFileName)));
    return DownloadHelper::TryRecoverReadWriteList(list, list + std::string(Constant::BackupFileSuffixName));
  } catch (const std::exception&) {
    return false;
  }
}

ResourceChecker::CheckInfo& ResourceChecker::GetOrAddCheckInfo(const ResourceName& resourceName) {
  // The index stores the position the entry is about to take: with 3 entries, a new name gets 3
  // and emplace_back puts it there. A known name keeps its position, so the lists meet in one
  // entry. The returned reference holds only until another name is added, since the vector may
  // move its entries.
  auto [found, added] = m_CheckInfoIndex.try_emplace(resourceName, m_CheckInfos.size());
  if (added) m_CheckInfos.emplace_back(resourceName);
  return m_CheckInfos[found->second];
}

void ResourceChecker::SetVersionInfo(const ParsedResourceInfo& info) {
  GetOrAddCheckInfo(info.ResourceName)
      .SetVersionInfo(info.LoadType, info.Length, info.HashCode, info.Md5Code.value_or(std::string()), info.ZipLength,
                      info.ZipHashCode);
}

void ResourceChecker::SetReadOnlyInfo(const ResourceName& resourceName, LoadType loadType, std::int32_t length,
                                      std::int32_t hashCode) {
  GetOrAddCheckInfo(resourceName).SetReadOnlyInfo(loadType, length, hashCode);
}

void ResourceChecker::SetReadWriteInfo(const ResourceName& resourceName, LoadType loadType, std::int32_t length,
                                       std::int32_t hashCode) {
  GetOrAddCheckInfo(resourceName).SetReadWriteInfo(loadType, length, hashCode);
}

void ResourceChecker::ParseVersionList(const std::string& fileUri, std::span<const std::byte> bytes,
                                       NullableText errorMessage) {
  // Tested before the ready flag, so a list that arrives after a shutdown or failure is ignored,
  // while a second one during a live check throws.
  if (m_Shutdown || m_Failed) return;
  if (m_VersionListReady) throw InvalidOperationError("Version list has been parsed.");
  std::vector<ParsedResourceInfo> records;
  std::string failure;
  try {
    // The load's error text counts only when no bytes came, and then becomes the reported reason.
    // Without bytes and without an error text, the parser decides.
    if (bytes.empty() && !errorMessage.IsMissingOrEmpty()) {
      throw IoError(Format("The version list can not be read: {0}", errorMessage.View()));
    }
    VersionListParseHelper::ParseUpdateableVersionList(
        _resourceManager->Catalogue(), Constant::VersionListHeader, bytes, GameAction<>(),
        [&records](const ParsedResourceInfo& info) { records.push_back(info); });
    // The table is filled only from a list read whole, so that a bad one leaves nothing behind.
    for (const ParsedResourceInfo& info : records) SetVersionInfo(info);
  } catch (const std::exception& error) {
    failure = DescribeError(error);
  }
  if (!failure.empty()) {
    // Set before the handlers run and not reset, so the other lists are ignored when they arrive
    // and no completion follows the failure.
    m_Failed = true;
    // The parser was given the catalogue, so anything it stored there before failing is dropped.
    _resourceManager->Catalogue().Clear();
    const std::string path = PathHelper::GetRegularPath(
        JoinResourcePath(_resourceCheckerManager->ReadWritePath(),
                         PathHelper::GetResourceNameWithSuffix(Constant::VersionListFileName)));
    engine::Log::Error(Format("The version list '{0}' is unreadable and is deleted: {1}", fileUri, failure));
    try {
      engine::FileSystem::Current().DeleteFile(path);
    } catch (const std::exception& error) {
      engine::Log::Error(Format("Deleting the version list '{0}' failed: {1}", path, error.what()));
    }
    // A handler may release the last outside reference; this one keeps the object alive until the
    // method returns.
    const Ref<ResourceChecker> keep = shared_from_this();
    auto failed = ResourceCheckFailure;
    failed.InvokeIfAny(fileUri, failure);
    return;
  }
  ParseVersionListComplete();
}

std::vector<ParsedResourceInfo> ResourceChecker::ReadLocalList(std::string_view header, const std::string& fileUri,
                                                               std::span<const std::byte> bytes) {
  std::vector<ParsedResourceInfo> records;
  try {
    VersionListParseHelper::ParseResourceList(nullptr, header, bytes, GameAction<>(),
                                              [&records](const ParsedResourceInfo& info) { records.push_back(info); });
    std::unordered_map<ResourceName, bool> seen;
    for (const ParsedResourceInfo& info : records) {
      // A duplicate is caught here because the callers' setters would throw on it outside this try
      // block, which would break off the check instead of emptying the list.
      if (!seen.try_emplace(info.ResourceName, true).second) {
        throw FormatError(Format("The list names '{0}' twice.", info.ResourceName.FullName()));
      }
    }
  } catch (const std::exception& error) {
    engine::Log::Error(
        Format("The resource list '{0}' is unreadable and counts as empty: {1}", fileUri, DescribeError(error)));
    // Entries read before the error go too: a list that breaks after 40 good entries yields 0.
    records.clear();
  }
  return records;
}

// The unnamed last argument is the load's error text. It is ignored, so a failed load is judged by
// its bytes alone.
void ResourceChecker::ParseReadOnlyList(const std::string& fileUri, std::span<const std::byte> bytes, NullableText) {
  if (m_Shutdown || m_Failed) return;
  if (m_ReadOnlyListReady) throw InvalidOperationError("Readonly list has been parsed.");
  for (const ParsedResourceInfo& info : ReadLocalList(Constant::ReadOnlyListHeader, fileUri, bytes)) {
    SetReadOnlyInfo(info.ResourceName, info.LoadType, info.Length, info.HashCode);
  }
  ParseReadOnlyListComplete();
}

void ResourceChecker::ParseReadWriteList(const std::string& fileUri, std::span<const std::byte> bytes, NullableText) {
  if (m_Shutdown || m_Failed) return;
  if (m_ReadWriteListReady) throw InvalidOperationError("Read-write list has been parsed.");
  ReadWriteResourceInfoMap& infos = _resourceCheckerManager->ReadWriteResourceInfos();
  for (const ParsedResourceInfo& info : ReadLocalList(Constant::ReadWriteListHeader, fileUri, bytes)) {
    SetReadWriteInfo(info.ResourceName, info.LoadType, info.Length, info.HashCode);
    // ReadLocalList has already ruled out duplicates within the list, so a hit here is an entry
    // the map held before. The map must start without the listed names.
    if (infos.contains(info.ResourceName)) {
      throw InvalidOperationError(
          Format("Read-write resource info '{0}' is already exist.", info.ResourceName.FullName()));
    }
    infos.emplace(info.ResourceName, ReadWriteResourceInfo(info.LoadType, info.Length, info.HashCode));
  }
  ParseReadWriteListComplete();
}

// Raises the flag first, because the refresh tests all three and the last list to finish must find
// them set. The two methods below work the same way.
void ResourceChecker::ParseVersionListComplete() {
  m_VersionListReady = true;
  RefreshCheckInfoStatus();
}

void ResourceChecker::ParseReadOnlyListComplete() {
  m_ReadOnlyListReady = true;
  RefreshCheckInfoStatus();
}

void ResourceChecker::ParseReadWriteListComplete() {
  m_ReadWriteListReady = true;
  RefreshCheckInfoStatus();
}

void ResourceChecker::RefreshCheckInfoStatus() {
  // Running before the last list is in would, for example, mark resources as Disuse and delete
  // their read-write copies just because the version list was still loading.
  if (!m_VersionListReady || !m_ReadOnlyListReady || !m_ReadWriteListReady) return;
  const Ref<ResourceChecker> keep = shared_from_this();
  engine::IFileSystem& files = engine::FileSystem::Current();
  const std::string readWritePath = _resourceCheckerManager->ReadWritePath();
  // By index: a callback may shut the checker down, which empties the table.
  for (std::size_t i = 0; !m_Shutdown && i < m_CheckInfos.size(); ++i) {
    CheckInfo& checkInfo = m_CheckInfos[i];
    const ResourceName name = checkInfo.ResourceName();
    bool readWriteFileSound = false;
    const std::string path = ReadWriteFilePath(readWritePath, name);
    if (checkInfo.ReadWriteInfo().Exist) {
      try {
        // The listed length is widened to 64 bits rather than the file length cut to 32, where a
        // file of 4294967396 bytes would pass as 100.
        readWriteFileSound =
            files.FileExists(path) && files.FileLength(path) == std::int64_t{checkInfo.ReadWriteInfo().Length};
      } catch (const std::exception& error) {
        engine::Log::Warning(Format("Checking the read-write file '{0}' failed: {1}", path, error.what()));
      }
    }
    checkInfo.RefreshStatus(m_CurrentVariant, readWriteFileSound);
    switch (checkInfo.Status) {
      case CheckInfo::CheckStatus::NeedUpdate:
        OnNeedUpdate(checkInfo);
        break;
      case CheckInfo::CheckStatus::StorageInReadOnly:
        _resourceManager->ProcessResourceInfo(name, checkInfo.LoadType(), checkInfo.Length(), checkInfo.HashCode(),
                                              checkInfo.Md5Code(), ResourceState::InReadOnly);
        break;
      case CheckInfo::CheckStatus::StorageInReadWrite:
        _resourceManager->ProcessResourceInfo(name, checkInfo.LoadType(), checkInfo.Length(), checkInfo.HashCode(),
                                              checkInfo.Md5Code(), ResourceState::InReadWrite);
        break;
      default:
        break;
    }
    if (checkInfo.NeedRemove) {
      // Counted before the delete, so a copy whose deletion fails is still in the removed count,
      // and its map entry is erased as well.
      ++_removedCount;
      try {
        files.DeleteFile(path);
      } catch (const std::exception& error) {
        engine::Log::Error(Format("Deleting the read-write file '{0}' failed: {1}", path, error.what()));
      }
      ReadWriteResourceInfoMap& infos = _resourceCheckerManager->ReadWriteResourceInfos();
      // ParseReadWriteList added a map entry for each listed copy, and NeedRemove requires such a
      // listing, so finding nothing means the map was changed in between.
      if (infos.erase(name) == 0) {
        throw InvalidOperationError(Format("Resource '{0}' is not exist in read-write list.", name.FullName()));
      }
    }
  }
  if (m_Shutdown) return;
  auto complete = ResourceCheckComplete;
  complete.InvokeIfAny(_removedCount, _updateCount, _updateTotalLength, _updateTotalZipLength);
}

void ResourceChecker::OnNeedUpdate(const CheckInfo& checkInfo) {
  ++_updateCount;
  // The totals are 64-bit because a sum can outgrow the 32-bit lengths: three packages of
  // 1000000000 bytes make 3000000000, above the limit of 2147483647.
  _updateTotalLength += checkInfo.Length();
  _updateTotalZipLength += checkInfo.ZipLength();
  auto needUpdate = ResourceNeedUpdate;
  needUpdate.InvokeIfAny(checkInfo.ResourceName(), checkInfo.LoadType(), checkInfo.Length(), checkInfo.HashCode(),
                         checkInfo.Md5Code(), checkInfo.ZipLength(), checkInfo.ZipHashCode());
}

}  // namespace hull
