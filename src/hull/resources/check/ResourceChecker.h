#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "hull/base/reflect/Object.h"
#include "hull/core/collections/GameAction.h"
#include "hull/core/strings/StringHelper.h"
#include "hull/resources/catalogue/ResourceInfo.h"
#include "hull/resources/lists/VersionListParseHelper.h"

namespace hull {

class ResourceControllerBase;

/// What a controller that owns a ResourceChecker offers it. The checker fills and prunes
/// ReadWriteResourceInfos, which mirrors the read-write list.
class IResourceCheckerManager {
 public:
  virtual ~IResourceCheckerManager() = default;

  virtual std::string ReadOnlyPath() const = 0;
  virtual void SetReadOnlyPath(std::string value) = 0;
  virtual std::string ReadWritePath() const = 0;
  virtual void SetReadWritePath(std::string value) = 0;
  virtual std::string UpdatePrefixUri() const = 0;
  virtual void SetUpdatePrefixUri(std::string value) = 0;
  virtual ReadWriteResourceInfoMap& ReadWriteResourceInfos() = 0;
  virtual void SetReadWriteResourceInfos(ReadWriteResourceInfoMap value) = 0;
};

/// Decides for every package where it is loaded from, what is downloaded and which read-write
/// copies go, from the read-write folder's version list, the read-only list and the read-write
/// list. Usable packages enter the controller's catalogue at once; packages to download are
/// announced through ResourceNeedUpdate, in the order their names were first met (version list
/// first); the check ends with exactly one ResourceCheckComplete, or, when the version list
/// can't be read, with one ResourceCheckFailure after the bad list was deleted.
///
/// A bad read-only or read-write list is logged and counts as empty. A read-write entry counts
/// only when its file exists with the listed length. A delete that fails is logged and the check
/// goes on. The checker must be held by a Ref while it checks; it may be dropped inside its own
/// callbacks. Main thread only. One checker serves one check.
class ResourceChecker : public Object, public std::enable_shared_from_this<ResourceChecker> {
 public:
  class CheckInfo {
   public:
    enum class CheckStatus : std::int32_t {
      Unknown = 0,
      NeedUpdate = 1,
      StorageInReadOnly = 2,
      StorageInReadWrite = 3,
      /// In the version list, of another variant than the current one.
      Unavailable = 4,
      /// Not in the version list.
      Disuse = 5,
    };

    struct LocalVersionInfo {
      LocalVersionInfo() = default;
      LocalVersionInfo(hull::LoadType loadType, std::int32_t length, std::int32_t hashCode)
          : Exist(true), LoadType(loadType), Length(length), HashCode(hashCode) {}
      bool Exist = false;
      hull::LoadType LoadType = hull::LoadType::LoadFromFile;
      std::int32_t Length = 0;
      std::int32_t HashCode = 0;
    };

    struct RemoteVersionInfo {
      RemoteVersionInfo() = default;
      RemoteVersionInfo(hull::LoadType loadType, std::int32_t length, std::int32_t hashCode, std::string md5Code,
                        std::int32_t zipLength, std::int32_t zipHashCode)
          : Exist(true),
            LoadType(loadType),
            Length(length),
            HashCode(hashCode),
            Md5Code(std::move(md5Code)),
            ZipLength(zipLength),
            ZipHashCode(zipHashCode) {}
      bool Exist = false;
      hull::LoadType LoadType = hull::LoadType::LoadFromFile;
      std::int32_t Length = 0;
      std::int32_t HashCode = 0;
      std::string Md5Code;
      std::int32_t ZipLength = 0;
      std::int32_t ZipHashCode = 0;
    };

    explicit CheckInfo(hull::ResourceName resourceName) : m_ResourceName(std::move(resourceName)) {}

    const hull::ResourceName& ResourceName() const { return m_ResourceName; }
    // The version list's values.
    hull::LoadType LoadType() const { return m_VersionInfo.LoadType; }
    std::int32_t Length() const { return m_VersionInfo.Length; }
    std::int32_t HashCode() const { return m_VersionInfo.HashCode; }
    const std::string& Md5Code() const { return m_VersionInfo.Md5Code; }
    std::int32_t ZipLength() const { return m_VersionInfo.ZipLength; }
    std::int32_t ZipHashCode() const { return m_VersionInfo.ZipHashCode; }
    const LocalVersionInfo& ReadOnlyInfo() const { return m_ReadOnlyInfo; }
    const LocalVersionInfo& ReadWriteInfo() const { return m_ReadWriteInfo; }
    const RemoteVersionInfo& VersionInfo() const { return m_VersionInfo; }

    /// Each of the three may be set once; a second time throws InvalidOperationError "You must set
    /// version info of '{0}' only once." (readonly, read-write likewise).
    void SetVersionInfo(hull::LoadType loadType, std::int32_t length, std::int32_t hashCode, std::string md5Code,
                        std::int32_t zipLength, std::int32_t zipHashCode);
    void SetReadOnlyInfo(hull::LoadType loadType, std::int32_t length, std::int32_t hashCode);
    void SetReadWriteInfo(hull::LoadType loadType, std::int32_t length, std::int32_t hashCode);
    /// Sets Status and NeedRemove. `readWriteFileSound` tells whether the read-write copy is on
    /// disk with its listed length; only then can it match.
    void RefreshStatus(const std::optional<std::string>& currentVariant, bool readWriteFileSound = true);

    CheckStatus Status = CheckStatus::Unknown;
    /// The read-write copy must be deleted.
    bool NeedRemove = false;

   private:
    hull::ResourceName m_ResourceName;
    LocalVersionInfo m_ReadOnlyInfo;
    LocalVersionInfo m_ReadWriteInfo;
    RemoteVersionInfo m_VersionInfo;
  };

  /// Neither argument may be null; both must outlive the checker (they are the same controller).
  ResourceChecker(ResourceControllerBase* resourceManager, IResourceCheckerManager* resourceCheckerManager);
  ~ResourceChecker() override = default;
  ResourceChecker(const ResourceChecker&) = delete;
  ResourceChecker& operator=(const ResourceChecker&) = delete;

  /// Arguments: removed count, update count, update total length, update total zip length.
  GameAction<std::int32_t, std::int32_t, std::int64_t, std::int64_t> ResourceCheckComplete;
  /// Arguments: name, load type, length, hash code, MD5 text, zip length, zip hash code.
  GameAction<const ResourceName&, LoadType, std::int32_t, std::int32_t, const std::string&, std::int32_t, std::int32_t>
      ResourceNeedUpdate;
  /// The version list could not be read and was deleted. Arguments: its address, the reason.
  GameAction<const std::string&, const std::string&> ResourceCheckFailure;

  /// Starts the check. Throws NullError "Resource helper is invalid.", ArgumentError "Readonly path
  /// is invalid." or "Read-write path is invalid.", or InvalidOperationError when the checker is not
  /// held by a Ref.
  void CheckResources(NullableText currentVariant);
  /// Empties the check table and ignores lists that arrive later.
  void Shutdown();

  /// The check table, in the order names were first met.
  const std::vector<CheckInfo>& CheckInfos() const { return m_CheckInfos; }

  /// The address of a list of `fileName` (without suffix) in `folder`.
  static std::string ListUri(const std::string& folder, std::string_view fileName);
  /// The path of a package's copy in the read-write folder.
  static std::string ReadWriteFilePath(const std::string& readWritePath, const ResourceName& resourceName);

 protected:
  /// Counts the package for download and announces it.
  virtual void OnNeedUpdate(const CheckInfo& checkInfo);

  ResourceControllerBase* ResourceManager() const { return _resourceManager; }
  IResourceCheckerManager* ResourceCheckerManager() const { return _resourceCheckerManager; }

  std::int32_t _removedCount = 0;
  std::int32_t _updateCount = 0;
  std::int64_t _updateTotalLength = 0;
  std::int64_t _updateTotalZipLength = 0;

 private:
  void SetVersionInfo(const ParsedResourceInfo& info);
  void SetReadOnlyInfo(const ResourceName& resourceName, LoadType loadType, std::int32_t length, std::int32_t hashCode);
  void SetReadWriteInfo(const ResourceName& resourceName, LoadType loadType, std::int32_t length,
                        std::int32_t hashCode);
  CheckInfo& GetOrAddCheckInfo(const ResourceName& resourceName);
  void RefreshCheckInfoStatus();
  bool TryRecoverReadWriteList();
  void ParseVersionList(const std::string& fileUri, std::span<const std::byte> bytes, NullableText errorMessage);
  void ParseReadOnlyList(const std::string& fileUri, std::span<const std::byte> bytes, NullableText errorMessage);
  void ParseReadWriteList(const std::string& fileUri, std::span<const std::byte> bytes, NullableText errorMessage);
  void ParseVersionListComplete();
  void ParseReadOnlyListComplete();
  void ParseReadWriteListComplete();
  // Reads a read-only or read-write list whole; a bad one is logged and reads as empty.
  std::vector<ParsedResourceInfo> ReadLocalList(std::string_view header, const std::string& fileUri,
                                                std::span<const std::byte> bytes);

  // In the order names were first met, with an index by name.
  std::vector<CheckInfo> m_CheckInfos;
  std::unordered_map<ResourceName, std::size_t> m_CheckInfoIndex;
  ResourceControllerBase* _resourceManager;
  IResourceCheckerManager* _resourceCheckerManager;
  std::optional<std::string> m_CurrentVariant;
  bool m_ReadOnlyListReady = false;
  bool m_ReadWriteListReady = false;
  bool m_VersionListReady = false;
  bool m_Failed = false;
  bool m_Shutdown = false;
};

}  // namespace hull
