#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "hull/base/io/ByteStream.h"
#include "hull/base/reflect/Type.h"
#include "hull/engine/packages/PackageFormat.h"
#include "hull/engine/routine/AsyncOperation.h"
#include "hull/engine/scene/EngineObject.h"

namespace hull::engine {

class AssetPackage;
struct PackageRegistry;
class SceneAsset;

namespace detail {
class PackageOpener;
}

/// Opening a package over frames: the header and index are read and checked in slices of 4,096
/// entries, one slice a frame, from the frame after the call; the operation completes, on the main
/// thread, with the last slice, never inside the call.
class AssetPackageCreateRequest final : public AsyncOperation {
 public:
  explicit AssetPackageCreateRequest(std::unique_ptr<detail::PackageOpener> opener);
  ~AssetPackageCreateRequest();

  /// The package once the open succeeded; null while it runs or when it failed (Error says why).
  const Ref<AssetPackage>& Package() const { return package_; }
  /// Finishes the open now, if it still runs, completing the operation, and returns the package
  /// or null.
  Ref<AssetPackage> PackageImmediate();
  /// Why the open failed; "" otherwise.
  const std::string& Error() const { return error_; }
  /// The open failed because the bytes are no sound package (FormatError), not because they could
  /// not be read or clash with a loaded package.
  bool Damaged() const { return damaged_; }

  /// Runs one slice; for the package code.
  void RunSlice();

 private:
  void Finish();

  std::unique_ptr<detail::PackageOpener> opener_;
  Ref<AssetPackage> package_;
  std::string error_;
  bool damaged_ = false;
};

/// Loading assets from a package over frames: the load runs at the start of the next frame and
/// the operation completes then.
class AssetPackageRequest final : public AsyncOperation {
 public:
  AssetPackageRequest(WeakRef<AssetPackage> package, std::string name, const Type& type, bool all);

  /// The asset; null when the package does not hold it as that type, the package was unloaded, or
  /// the load failed (Error says why). Asking while the operation runs loads it at once.
  Ref<EngineObject> Asset();
  /// Every asset loaded, for a request of all assets; else the one asset, if any.
  std::vector<Ref<EngineObject>> AllAssets();
  const std::string& Error() const { return error_; }

  /// Runs the load and completes; later calls do nothing. For the package code.
  void Run();

 private:
  WeakRef<AssetPackage> package_;
  std::string name_;
  const Type* type_;
  bool all_;
  std::vector<Ref<EngineObject>> assets_;
  std::string error_;
};

/// A package of assets opened from a file or from bytes (docs/formats/package.md). Its assets are
/// loaded by name, each once: loading the same name again gives the same object while the package
/// stays loaded. A reference from one asset to another ({"asset": name}) is resolved in this
/// package, then in the other loaded packages, whose asset names never clash. The package's name
/// (from its index) is unique among the loaded packages. Main thread only.
class AssetPackage final : public EngineObject {
 public:
  /// Opens a package file; its assets are read from the file as they are loaded, and the file
  /// stays open until Unload. Throws IoError when the file can't be read, FormatError for a
  /// damaged one, InvalidOperationError when a loaded package has the same name or an asset name.
  static Ref<AssetPackage> LoadFromFile(const std::string& path);
  static Ref<AssetPackageCreateRequest> LoadFromFileAsync(const std::string& path);
  /// Opens a package from its bytes, which it keeps. Throws as LoadFromFile.
  static Ref<AssetPackage> LoadFromMemory(std::vector<std::byte> bytes);
  static Ref<AssetPackageCreateRequest> LoadFromMemoryAsync(std::vector<std::byte> bytes);

  /// The loaded packages, in the order they were opened.
  static std::vector<Ref<AssetPackage>> GetAllLoadedPackages();
  /// The loaded package of that name, or null.
  static Ref<AssetPackage> Find(std::string_view name);
  /// The scene asset of a loaded package by its asset name, or by its scene name (the asset name
  /// between its last "/" and its last "."), or null.
  static Ref<SceneAsset> FindScene(std::string_view nameOrPath);

  AssetPackage();
  ~AssetPackage() override;

  /// The other packages its assets refer to, as the index lists them.
  const std::vector<std::string>& Dependencies() const;
  bool Contains(std::string_view name) const;
  /// Every asset name, in index order.
  std::vector<std::string> GetAllAssetNames() const;
  /// The names of the scene assets, in index order.
  std::vector<std::string> GetAllScenePaths() const;

  /// The asset, or null when there is none of that name or it is of another type. `type` must be
  /// an engine object type (ArgumentError otherwise). Throws FormatError naming the asset and the
  /// key for a malformed asset or one whose reference can't be resolved, IoError when the file
  /// can't be read, DisposedError after Unload.
  Ref<EngineObject> LoadAsset(std::string_view name, const Type& type);
  Ref<EngineObject> LoadAsset(std::string_view name) { return LoadAsset(name, Type::Of<EngineObject>()); }
  template <class T>
  requires std::is_base_of_v<EngineObject, T> Ref<T> LoadAsset(std::string_view name) {
    return std::static_pointer_cast<T>(LoadAsset(name, Type::Of<T>()));
  }
  /// Loads in the next frame; errors then go to the request. Throws DisposedError after Unload.
  Ref<AssetPackageRequest> LoadAssetAsync(std::string_view name, const Type& type);
  Ref<AssetPackageRequest> LoadAssetAsync(std::string_view name) {
    return LoadAssetAsync(name, Type::Of<EngineObject>());
  }
  template <class T>
  requires std::is_base_of_v<EngineObject, T> Ref<AssetPackageRequest> LoadAssetAsync(std::string_view name) {
    return LoadAssetAsync(name, Type::Of<T>());
  }

  /// Every asset of that type, in index order. Throws as LoadAsset.
  std::vector<Ref<EngineObject>> LoadAllAssets(const Type& type);
  std::vector<Ref<EngineObject>> LoadAllAssets() { return LoadAllAssets(Type::Of<EngineObject>()); }
  template <class T>
  requires std::is_base_of_v<EngineObject, T> std::vector<Ref<T>> LoadAllAssets() {
    std::vector<Ref<T>> out;
    for (auto& asset : LoadAllAssets(Type::Of<T>())) out.push_back(std::static_pointer_cast<T>(asset));
    return out;
  }
  Ref<AssetPackageRequest> LoadAllAssetsAsync(const Type& type);
  Ref<AssetPackageRequest> LoadAllAssetsAsync() { return LoadAllAssetsAsync(Type::Of<EngineObject>()); }

  /// Closes the package: it leaves the loaded packages and tests as missing. With
  /// `unloadAllLoadedObjects` the assets loaded from it are destroyed too; without, they stay as
  /// they are. A second call does nothing.
  void Unload(bool unloadAllLoadedObjects);

  /// For the opener: the parsed package.
  struct Entry {
    std::string name;
    PackageAssetKind kind;
    std::string typeName;
    std::uint64_t offset;
    std::uint64_t length;
  };

 private:
  friend class detail::PackageOpener;
  friend struct PackageRegistry;
  friend class AssetPackageRequest;

  const Entry* FindEntry(std::string_view name) const;
  /// The type an entry loads as, or null for a settings class that is not registered.
  const Type* TypeOf(const Entry& entry) const;
  std::vector<std::byte> ReadBytes(const Entry& entry);
  Ref<EngineObject> Read(const Entry& entry);
  Ref<EngineObject> Load(const Entry& entry, const Type& type);
  Ref<EngineObject> Resolve(const Entry& from, std::string_view name, const Type& expected);
  void Register();

  std::vector<std::string> dependencies_;
  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::size_t> byName_;
  std::unordered_map<std::size_t, Ref<EngineObject>> loaded_;
  std::vector<std::byte> memory_;  // the bytes, for a package opened from memory
  Ref<ByteStream> file_;           // the open file, for one opened from file
  std::string path_;
  bool registered_ = false;
};

}  // namespace hull::engine
