#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hull/base/containers/OrderedMap.h"
#include "hull/base/memory/Ref.h"
#include "hull/resources/catalogue/ResourceName.h"

namespace hull {

/// How a package file becomes a loaded package. For the two masked kinds the package's bytes are
/// XORed with the four little-endian bytes of its hash code, repeating: the first 220 bytes (all
/// when shorter) for LoadFromMemoryAndQuickDecrypt, every byte for LoadFromMemoryAndDecrypt.
enum class LoadType : std::int32_t {
  /// Opened by the engine straight from its path; nothing is read first.
  LoadFromFile = 0,
  /// Read whole into memory and opened from the bytes.
  LoadFromMemory = 1,
  LoadFromMemoryAndQuickDecrypt = 2,
  LoadFromMemoryAndDecrypt = 3,
};

/// Where a package lies. Controllers with both folders take the read-only folder for InReadOnly
/// and the read-write folder for every other state.
enum class ResourceState : std::int32_t {
  NotInLocal = 0,
  /// In the read-only folder inside the application package.
  InReadOnly = 1,
  /// In the read-write folder under persistent storage.
  InReadWrite = 2,
};

/// One package of the catalogue. Immutable.
class ResourceInfo {
 public:
  /// `length` is the size in bytes of the file as it lies in its folder; `hashCode` the signed
  /// 32-bit hash the lists carry (its little-endian bytes are the mask key); `md5Code` the text
  /// that names the remote file.
  ResourceInfo(hull::ResourceName resourceName, hull::LoadType loadType, std::int32_t length, std::int32_t hashCode,
               std::string md5Code, hull::ResourceState resourceState)
      : resourceName_(std::move(resourceName)),
        loadType_(loadType),
        length_(length),
        hashCode_(hashCode),
        md5Code_(std::move(md5Code)),
        resourceState_(resourceState) {}

  const hull::ResourceName& ResourceName() const { return resourceName_; }
  hull::LoadType LoadType() const { return loadType_; }
  std::int32_t Length() const { return length_; }
  std::int32_t HashCode() const { return hashCode_; }
  const std::string& Md5Code() const { return md5Code_; }
  hull::ResourceState ResourceState() const { return resourceState_; }

 private:
  hull::ResourceName resourceName_;
  hull::LoadType loadType_;
  std::int32_t length_;
  std::int32_t hashCode_;
  std::string md5Code_;
  hull::ResourceState resourceState_;
};

/// One asset of the catalogue: its full path name, its package, and the assets it needs loaded
/// first, in list order. Immutable. Assets of one package may share one package name.
///
/// A record the catalogue holds views names kept in the catalogue's own text, valid as long as the
/// record; a record made by a constructor, or copied, keeps its own.
class AssetInfo {
 public:
  AssetInfo(std::string assetName, hull::ResourceName resourceName, std::vector<std::string> dependencyAssetNames);
  /// `resourceName` must not be null.
  AssetInfo(std::string assetName, Ref<const hull::ResourceName> resourceName,
            std::vector<std::string> dependencyAssetNames);
  AssetInfo(const AssetInfo& other);
  AssetInfo(AssetInfo&& other) noexcept;
  AssetInfo& operator=(const AssetInfo& other);
  AssetInfo& operator=(AssetInfo&& other) noexcept;
  // Inline: a record over the catalogue's text has nothing to drop, and the catalogue drops many.
  ~AssetInfo() {
    if (KeepsOwnNames()) ReleaseOwnNames();
  }

  std::string_view AssetName() const { return {name_, nameSize_}; }
  const hull::ResourceName& ResourceName() const { return *resourceName_; }
  /// The stored names themselves; empty for an asset without dependencies.
  std::span<const std::string_view> GetDependencyAssetNames() const { return {dependencies_, dependencyCount_}; }

  /// The bytes that hold the names of a record with `dependencyCount` dependencies whose texts
  /// take `textSize` bytes in all: the views first, then the texts.
  static std::size_t NamesSize(std::size_t dependencyCount, std::size_t textSize) {
    return dependencyCount * sizeof(std::string_view) + textSize;
  }

 private:
  friend class ResourceCatalogue;
  struct Viewed {};

  // Over names laid out by LayOutNames, and a package name, in memory that outlives the record.
  AssetInfo(Viewed, std::string_view assetName, const hull::ResourceName& resourceName,
            std::span<const std::string_view> dependencyAssetNames)
      : dependencies_(dependencyAssetNames.data()),
        name_(assetName.data()),
        nameSize_(static_cast<std::uint32_t>(assetName.size())),
        dependencyCount_(static_cast<std::uint32_t>(dependencyAssetNames.size())),
        resourceName_(&resourceName) {}

  bool KeepsOwnNames() const { return resourceName_ == &ownResourceName_; }
  // The block of a record's own names begins with the views, or without any with the text.
  const std::byte* OwnNames() const {
    return dependencyCount_ > 0 ? reinterpret_cast<const std::byte*>(dependencies_)
                                : reinterpret_cast<const std::byte*>(name_);
  }
  // For a record that keeps its own names.
  void ReleaseOwnNames() noexcept;

  /// Copies the names into `memory`, of NamesSize bytes and aligned for views; gives the views of
  /// the copies. Each name is at most 4 GiB long and there are at most 2^32 of them.
  template <class Names>
  static std::pair<std::string_view, std::span<const std::string_view>> LayOutNames(std::byte* memory,
                                                                                    std::string_view assetName,
                                                                                    const Names& dependencyAssetNames);
  template <class Names>
  void TakeOwnCopy(std::string_view assetName, const Names& dependencyAssetNames);

  const std::string_view* dependencies_ = nullptr;
  const char* name_ = nullptr;
  std::uint32_t nameSize_ = 0;
  std::uint32_t dependencyCount_ = 0;
  // The package's name. A record over the catalogue's text points at the catalogue's copy, which
  // lives as long as that text, so that adding and dropping assets counts no references to it. A
  // record that keeps its own names points at ownResourceName_, and its names are one block that
  // it allocated (OwnNames).
  const hull::ResourceName* resourceName_;
  union {
    hull::ResourceName ownResourceName_;
  };
};

template <class Names>
std::pair<std::string_view, std::span<const std::string_view>> AssetInfo::LayOutNames(
    std::byte* memory, std::string_view assetName, const Names& dependencyAssetNames) {
  auto* views = reinterpret_cast<std::string_view*>(memory);
  char* text = reinterpret_cast<char*>(memory + dependencyAssetNames.size() * sizeof(std::string_view));
  const auto copy = [&text](std::string_view name) {
    std::copy(name.begin(), name.end(), text);
    const std::string_view copied(text, name.size());
    text += name.size();
    return copied;
  };
  const std::string_view name = copy(assetName);
  std::size_t count = 0;
  for (const auto& dependency : dependencyAssetNames) ::new (views + count++) std::string_view(copy(dependency));
  return {name, std::span<const std::string_view>(views, count)};
}

class ReadWriteResourceInfo {
 public:
  ReadWriteResourceInfo(hull::LoadType loadType, std::int32_t length, std::int32_t hashCode)
      : loadType_(loadType), length_(length), hashCode_(hashCode) {}

  hull::LoadType LoadType() const { return loadType_; }
  std::int32_t Length() const { return length_; }
  std::int32_t HashCode() const { return hashCode_; }

  friend bool operator==(const ReadWriteResourceInfo&, const ReadWriteResourceInfo&) = default;

 private:
  hull::LoadType loadType_;
  std::int32_t length_;
  std::int32_t hashCode_;
};

/// A package's size as loaded and as downloaded (the compressed size, or the same size again).
class ResourceLength {
 public:
  ResourceLength(hull::ResourceName resourceName, std::int32_t length, std::int32_t zipLength)
      : resourceName_(std::move(resourceName)), length_(length), zipLength_(zipLength) {}

  const hull::ResourceName& ResourceName() const { return resourceName_; }
  std::int32_t Length() const { return length_; }
  std::int32_t ZipLength() const { return zipLength_; }

 private:
  hull::ResourceName resourceName_;
  std::int32_t length_;
  std::int32_t zipLength_;
};

/// The catalogue's packages by name, in the order they were entered.
using ResourceInfoTable = OrderedMap<ResourceName, ResourceInfo>;
/// Reads an asset's name, the key of the asset table.
struct AssetNameOf {
  std::string_view operator()(const AssetInfo& info) const { return info.AssetName(); }
};
/// The catalogue's assets by asset name, in the order they were entered.
using AssetInfoTable = OrderedIndex<std::string_view, AssetInfo, AssetNameOf>;
/// The read-write list's entries, sorted by ResourceNameComparer.
using ReadWriteResourceInfoMap = std::map<ResourceName, ReadWriteResourceInfo, ResourceNameComparer>;

}  // namespace hull
