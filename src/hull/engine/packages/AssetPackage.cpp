/*
 * Opens asset packages, keeps a registry of the loaded ones and turns their entries into engine
 * objects on demand. A PackageOpener parses the header and index in slices, driven to the end by
 * OpenNow or one posted slice at a time through AssetPackageCreateRequest, and the finished
 * package is then registered. From there LoadAsset, LoadAllAssets, FindScene and the posted
 * requests meet in Load, which checks the type, consults the package's cache and calls Read. Read
 * decodes the bytes and comes back through Resolve for references, possibly into another package.
 * The registry ties this together: names must be registered before cross-package references
 * resolve, and Unload takes them out again.
 */
#include "hull/engine/packages/AssetPackage.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

#include <nlohmann/json.hpp>

#include "hull/base/error/Error.h"
#include "hull/base/globals/Globals.h"
#include "hull/engine/assets/AssetJson.h"
#include "hull/engine/assets/Assets.h"
#include "hull/engine/files/FileSystem.h"
#include "hull/engine/loop/MainThread.h"
#include "hull/engine/packages/AssetPackageWriter.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/scene/ObjectLifetime.h"
#include "hull/engine/ui/graphics/Material.h"
#include "hull/engine/ui/graphics/Texture.h"

namespace hull::engine {

namespace format = package_format;

// The loaded packages, and the assets being read, to catch references that lead back to themselves.
struct PackageRegistry {
  // Holds the strong handles. The raw pointers in the two maps below stay valid because Register
  // fills all three together and Unload clears all three together.
  std::vector<Ref<AssetPackage>> packages;
  std::unordered_map<std::string, AssetPackage*> byName;
  // Maps an asset name to the one loaded package that holds it. Register refuses a package whose
  // asset name is already here, so a lookup has a single answer.
  std::unordered_map<std::string, AssetPackage*> byAsset;
  // Names of the assets whose Read is still running, outermost first. It is shared by the
  // packages, so a loop that passes through a second package is caught as well.
  std::vector<std::string> reading;

  ~PackageRegistry() {
    for (const auto& package : packages) ReleaseAssets(*package);
  }

  static PackageRegistry& Get() { return Globals::Get<PackageRegistry>(); }
  // Register is private to AssetPackage and this struct is its friend, so OpenNow and
  // AssetPackageCreateRequest::Finish reach it through here.
  static void Register(AssetPackage& package) { package.Register(); }

  // Ends the loaded assets' lives without hooks; the trees let go of their parts.
  static void ReleaseAssets(AssetPackage& package) {
    // Takes the cache out of the package first, so the loop walks a local map that stays unchanged
    // whatever the destruction does to loaded_.
    auto loaded = std::move(package.loaded_);
    package.loaded_.clear();
    for (auto& [index, asset] : loaded) {
      // An asset may have been destroyed elsewhere while the cache still held its handle.
      if (!asset->IsAlive()) continue;
      if (auto root = As<GameObject>(asset)) {
        ObjectLifetime::Release(*root);
      } else if (auto scene = As<SceneAsset>(asset)) {
        // A scene asset owns whole object trees, so its roots are released one by one before the
        // asset itself is destroyed.
        for (const auto& sceneRoot : scene->Roots()) ObjectLifetime::Release(*sceneRoot);
        DestroyImmediate(asset);
      } else {
        DestroyImmediate(asset);
      }
    }
  }
};

namespace {

// Gives the part between the last "/" and the last ".". For "a/b/menu.scene" start is 4 and dot is
// 8, giving "menu". A dot in a folder or at the start of the name does not count: "v1.2/menu"
// gives "menu" and ".x" stays ".x". A name ending in "/" gives an empty stem.
std::string_view Stem(std::string_view name) {
  size_t slash = name.find_last_of('/');
  size_t start = slash == std::string_view::npos ? 0 : slash + 1;
  size_t dot = name.find_last_of('.');
  if (dot == std::string_view::npos || dot <= start) dot = name.size();
  return name.substr(start, dot - start);
}

// Reads the index, refusing anything that runs past its end.
class IndexReader {
 public:
  // Keeps a view of the bytes and a reference to the source text, so both must outlive the reader
  // and stay where they are.
  IndexReader(std::span<const std::byte> bytes, const std::string& source) : bytes_(bytes), source_(source) {}

  // Assembles the value from little-endian bytes, whatever the byte order of the machine: 34 12
  // read as 16 bits gives 0x1234. `what` is used to word the error when the index is too short.
  template <class T>
  T Number(std::string_view what) {
    Need(sizeof(T), what);
    std::uint64_t value = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
      value |= std::uint64_t(std::to_integer<std::uint8_t>(bytes_[at_ + i])) << (8 * i);
    at_ += sizeof(T);
    return static_cast<T>(value);
  }
  // A string is a 16-bit byte count followed by that many bytes, without a terminator. It takes at
  // least two bytes, and the empty string is accepted here; callers that need a name check for it.
  std::string Text(std::string_view what) {
    auto length = Number<std::uint16_t>(what);
    Need(length, what);
    std::string text(reinterpret_cast<const char*>(bytes_.data() + at_), length);
    at_ += length;
    return text;
  }
  size_t Remaining() const { return bytes_.size() - at_; }

  [[noreturn]] void Fail(const std::string& message) const { throw FormatError(source_ + ": " + message); }

 private:
  // Compares with what is left instead of adding to at_, so a large count can't wrap around and
  // pass.
  void Need(size_t count, std::string_view what) const {
    if (count > Remaining()) Fail("the index ends inside " + std::string(what) + ".");
  }
  std::span<const std::byte> bytes_;
  size_t at_ = 0;
  const std::string& source_;
};

// Reads four little-endian bytes without a bounds check; the caller must have made sure that they
// are there.
std::uint32_t ReadU32(const std::byte* bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= std::uint32_t(std::to_integer<std::uint8_t>(bytes[i])) << (8 * i);
  return value;
}

// hull::Object is let through as the broadest request, although it lies above EngineObject;
// Effective then narrows it.
void CheckType(const Type& type) {
  if (&type == &Type::Of<hull::Object>() || type.IsAssignableTo(Type::Of<EngineObject>())) return;
  throw ArgumentError("'" + type.FullName() + "' is not a kind of asset that can be loaded.");
}

// Load compares types by address against EngineObject, so a request for hull::Object has to be
// turned into that one first.
const Type& Effective(const Type& type) {
  return &type == &Type::Of<hull::Object>() ? Type::Of<EngineObject>() : type;
}

}  // namespace

namespace detail {

// Opens a package in slices: the header, names and counts first, then a number of index entries
// at a time. The package it builds is registered by whoever finishes it.
class PackageOpener {
 public:
  static constexpr std::uint32_t kEntriesPerSlice = 4096;

  // Touches no file yet: the open happens in the first Step, so for an asynchronous open its
  // errors reach the request and not the caller. source_ is built before the path is moved away.
  static std::unique_ptr<PackageOpener> FromFile(std::string path) {
    auto opener = std::make_unique<PackageOpener>();
    opener->source_ = "Package file '" + path + "'";
    opener->package_->path_ = std::move(path);
    return opener;
  }
  static std::unique_ptr<PackageOpener> FromMemory(std::vector<std::byte> bytes) {
    auto opener = std::make_unique<PackageOpener>();
    opener->source_ = "Package bytes";
    opener->package_->memory_ = std::move(bytes);
    opener->memory_ = true;
    return opener;
  }

  PackageOpener() : package_(MakeRef<AssetPackage>()) {}

  /// Runs one slice; true once the whole index has been read. Throws FormatError or IoError.
  bool Step() {
    // The first call reads the header and the first slice of entries together. With 10,000
    // entries, three calls stop at 4,096, 8,192 and 10,000, and the third returns true.
    if (!started_) {
      Start();
      started_ = true;
    }
    ReadEntries();
    // Finished may run only after the last entry, since it treats leftover index bytes as an error
    // and frees the buffer that the reader looks into.
    return parsed_ == count_ && Finished();
  }

  // The first tenth stands for the header: 4,096 of 10,000 entries gives 0.1 + 0.9 * 0.4096, about
  // 0.47. The zero case avoids a division by zero.
  float Progress() const { return count_ == 0 ? 0.5f : 0.1f + 0.9f * float(parsed_) / float(count_); }
  // Hands the package over and leaves the opener without one, so no Step may follow.
  Ref<AssetPackage> Take() { return std::move(package_); }

 private:
  void Start() {
    auto& package = *package_;
    std::byte head[format::kHeaderSize];
    if (memory_) {
      size_ = package.memory_.size();
      if (size_ < format::kHeaderSize) Fail("it is too short to be a package.");
      std::memcpy(head, package.memory_.data(), format::kHeaderSize);
    } else {
      package.file_ = FileSystem::Current().OpenRead(package.path_);
      auto length = package.file_->Length();
      // A negative length becomes 0 and so fails the size check below instead of turning into a
      // huge unsigned number.
      size_ = length < 0 ? 0 : std::uint64_t(length);
      if (size_ < format::kHeaderSize) Fail("it is too short to be a package.");
      ReadExactly(0, head);
    }
    if (!std::equal(format::kMagic.begin(), format::kMagic.end(), head)) Fail("it is not a package (bad magic).");
    auto version = ReadU32(head + 4);
    if (version != format::kVersion) Fail("format version " + std::to_string(version) + " is not supported.");
    std::uint64_t indexSize = ReadU32(head + 8);
    // The subtraction can't wrap, because both branches above have refused anything shorter than
    // the header.
    if (indexSize > size_ - format::kHeaderSize) Fail("the index runs past the end of the file.");
    dataStart_ = format::kHeaderSize + indexSize;
    if (memory_) {
      // For a package in memory the index is a view into the package's own bytes, with no copy;
      // memory_ must not be resized while entries are being read.
      index_ = std::span(package.memory_).subspan(format::kHeaderSize, indexSize);
    } else {
      indexBytes_.resize(indexSize);
      ReadExactly(format::kHeaderSize, indexBytes_);
      index_ = indexBytes_;
    }
    reader_.emplace(index_, source_);
    package.name_ = reader_->Text("the package name");
    if (package.name_.empty()) Fail("the package has no name.");
    auto dependencies = reader_->Number<std::uint32_t>("the dependency count");
    // Each dependency needs at least its two length bytes, so 10 remaining bytes can hold 5 at
    // most. A larger count is refused before the loop starts.
    if (dependencies > reader_->Remaining() / 2) Fail("the dependency count is more than the index holds.");
    for (std::uint32_t i = 0; i < dependencies; ++i) package.dependencies_.push_back(reader_->Text("a dependency"));
    count_ = reader_->Number<std::uint32_t>("the asset count");
    // Bounds the count by the bytes present before it sizes the two reservations below, so a
    // damaged count can't ask for a huge allocation.
    if (count_ > reader_->Remaining() / format::kMinEntrySize) Fail("the asset count is more than the index holds.");
    package.entries_.reserve(count_);
    package.byName_.reserve(count_);
  }

  void ReadEntries() {
    auto& package = *package_;
    auto end = std::min(count_, parsed_ + kEntriesPerSlice);
    for (; parsed_ < end; ++parsed_) {
      AssetPackage::Entry entry;
      entry.name = reader_->Text("an asset name");
      if (entry.name.empty()) Fail("asset " + std::to_string(parsed_) + " has no name.");
      auto kind = reader_->Number<std::uint8_t>("an asset kind");
      // Treats Shader as the highest kind value. A kind added above it must move this bound, and
      // needs a case in both TypeOf and Read.
      if (kind > std::uint8_t(PackageAssetKind::Shader)) {
        Fail("the asset '" + entry.name + "' has the unknown kind " + std::to_string(kind) + ".");
      }
      entry.kind = PackageAssetKind(kind);
      entry.typeName = reader_->Text("a type name");
      if (entry.kind == PackageAssetKind::Settings && entry.typeName.empty()) {
        Fail("the settings asset '" + entry.name + "' names no class.");
      }
      entry.offset = reader_->Number<std::uint64_t>("an asset offset");
      entry.length = reader_->Number<std::uint64_t>("an asset length");
      // Offsets count from the start of the package, header included. The tests run in this order
      // so that size_ - offset can't wrap: with a size of 1000 and offset 900, length 100 passes
      // and 101 fails.
      if (entry.offset < dataStart_ || entry.offset > size_ || entry.length > size_ - entry.offset) {
        Fail("the asset '" + entry.name + "' lies outside the file.");
      }
      // The size before the push is the position the entry is about to take, so byName_ and
      // entries_ stay in step. A duplicate is refused because a name must lead to one entry.
      if (!package.byName_.emplace(entry.name, package.entries_.size()).second) {
        Fail("the asset '" + entry.name + "' is listed twice.");
      }
      package.entries_.push_back(std::move(entry));
    }
  }

  bool Finished() {
    if (reader_->Remaining() != 0) Fail("the index has bytes after its last entry.");
    // The entries hold their own copies of the text, so the raw index can go. index_ and reader_
    // still point at the freed bytes and must not be read from after this.
    indexBytes_.clear();
    indexBytes_.shrink_to_fit();
    return true;
  }

  void ReadExactly(std::uint64_t offset, std::span<std::byte> into) {
    auto& file = *package_->file_;
    file.Seek(std::int64_t(offset), SeekOrigin::Begin);
    size_t done = 0;
    while (done < into.size()) {
      // A read may return fewer bytes than asked for, so the loop continues from where it stopped;
      // zero means the end of the file.
      size_t read = file.Read(into.subspan(done));
      if (read == 0) Fail("the file ended early.");
      done += read;
    }
  }

  [[noreturn]] void Fail(const std::string& message) const { throw FormatError(source_ + ": " + message); }

  Ref<AssetPackage> package_;
  std::string source_;
  bool memory_ = false;
  bool started_ = false;
  std::uint64_t size_ = 0;
  std::uint64_t dataStart_ = 0;
  std::vector<std::byte> indexBytes_;
  std::span<const std::byte> index_;
  // Optional because the reader can be built only once Start has the index bytes. It refers to
  // source_, so an opener must not be moved; it is handed around by unique_ptr.
  std::optional<IndexReader> reader_;
  std::uint32_t count_ = 0;
  std::uint32_t parsed_ = 0;
};

}  // namespace detail

namespace {

// Runs the slices back to back. An error leaves through here with nothing registered, and the
// partly built package goes with the opener.
Ref<AssetPackage> OpenNow(std::unique_ptr<detail::PackageOpener> opener) {
  while (!opener->Step()) {
  }
  auto package = opener->Take();
  PackageRegistry::Register(*package);
  return package;
}

// Posts one slice and, if work remains, posts again from inside the callback. The captured handle
// keeps the request alive between slices, even when the caller has dropped its own.
void Schedule(const Ref<AssetPackageCreateRequest>& request) {
  MainThread::Post([request] {
    request->RunSlice();
    if (!request->IsDone()) Schedule(request);
  });
}

Ref<AssetPackageCreateRequest> OpenLater(std::unique_ptr<detail::PackageOpener> opener) {
  auto request = MakeRef<AssetPackageCreateRequest>(std::move(opener));
  Schedule(request);
  return request;
}

}  // namespace

// ---- requests

AssetPackageCreateRequest::AssetPackageCreateRequest(std::unique_ptr<detail::PackageOpener> opener)
    : opener_(std::move(opener)) {}

// Defined here and not in the header because destroying opener_ needs the complete PackageOpener,
// which the header only declares.
AssetPackageCreateRequest::~AssetPackageCreateRequest() = default;

void AssetPackageCreateRequest::RunSlice() {
  // PackageImmediate can finish the open while a posted slice is still waiting; that slice then
  // does nothing and Schedule stops.
  if (IsDone()) return;
  try {
    if (!opener_->Step()) {
      SetProgress(opener_->Progress());
      return;
    }
    // Inside the try, so a name clash thrown by registration is reported through the request like
    // a read error, with damaged_ left false.
    Finish();
  } catch (const std::exception& error) {
    error_ = error.what();
    damaged_ = dynamic_cast<const FormatError*>(&error) != nullptr;
    opener_.reset();
    Complete();
  }
}

void AssetPackageCreateRequest::Finish() {
  auto package = opener_->Take();
  opener_.reset();
  PackageRegistry::Register(*package);
  // Set only after registration succeeded, so a clash leaves Package() null, and before Complete,
  // so the result is in place once the operation is done.
  package_ = std::move(package);
  Complete();
}

// Runs the remaining slices in this call. Failures do not throw from here: RunSlice stores them,
// and the result is null.
Ref<AssetPackage> AssetPackageCreateRequest::PackageImmediate() {
  while (!IsDone()) RunSlice();
  return package_;
}

AssetPackageRequest::AssetPackageRequest(WeakRef<AssetPackage> package, std::string name, const Type& type, bool all)
    : package_(std::move(package)), name_(std::move(name)), type_(&type), all_(all) {}

void AssetPackageRequest::Run() {
  if (IsDone()) return;
  // The request holds a weak handle, so waiting does not keep a package alive. Unloaded packages
  // may still have handles elsewhere, hence the IsAlive test too.
  auto package = package_.lock();
  if (package && package->IsAlive()) {
    try {
      if (all_) {
        assets_ = package->LoadAllAssets(*type_);
      } else if (auto asset = package->LoadAsset(name_, *type_)) {
        assets_.push_back(std::move(asset));
      }
    } catch (const std::exception& error) {
      assets_.clear();
      error_ = error.what();
    }
  } else {
    error_ = "The package was unloaded before '" + name_ + "' could be loaded from it.";
  }
  Complete();
}

Ref<EngineObject> AssetPackageRequest::Asset() {
  // Loads now if the posted call has not come yet; that call later finds the request done and
  // returns.
  Run();
  return assets_.empty() ? nullptr : assets_.front();
}

std::vector<Ref<EngineObject>> AssetPackageRequest::AllAssets() {
  Run();
  return assets_;
}

// ---- the package

AssetPackage::AssetPackage() = default;

// Covers a package dropped without Unload, such as one whose opening failed. Unload resets file_,
// so the file is not closed twice.
AssetPackage::~AssetPackage() {
  if (file_) file_->Close();
}

Ref<AssetPackage> AssetPackage::LoadFromFile(const std::string& path) {
  if (path.empty()) throw ArgumentError("A package path can't be empty.");
  return OpenNow(detail::PackageOpener::FromFile(path));
}

Ref<AssetPackageCreateRequest> AssetPackage::LoadFromFileAsync(const std::string& path) {
  // A bad argument throws in the call itself; only errors from the opening go to the request.
  if (path.empty()) throw ArgumentError("A package path can't be empty.");
  return OpenLater(detail::PackageOpener::FromFile(path));
}

Ref<AssetPackage> AssetPackage::LoadFromMemory(std::vector<std::byte> bytes) {
  return OpenNow(detail::PackageOpener::FromMemory(std::move(bytes)));
}

Ref<AssetPackageCreateRequest> AssetPackage::LoadFromMemoryAsync(std::vector<std::byte> bytes) {
  return OpenLater(detail::PackageOpener::FromMemory(std::move(bytes)));
}

std::vector<Ref<AssetPackage>> AssetPackage::GetAllLoadedPackages() {
  return PackageRegistry::Get().packages;
}

Ref<AssetPackage> AssetPackage::Find(std::string_view name) {
  auto& registry = PackageRegistry::Get();
  auto found = registry.byName.find(std::string(name));
  if (found == registry.byName.end()) return nullptr;
  return std::static_pointer_cast<AssetPackage>(found->second->shared_from_this());
}

Ref<SceneAsset> AssetPackage::FindScene(std::string_view nameOrPath) {
  if (nameOrPath.empty()) return nullptr;
  auto& registry = PackageRegistry::Get();
  auto exact = registry.byAsset.find(std::string(nameOrPath));
  if (exact != registry.byAsset.end()) {
    auto& package = *exact->second;
    // Not null: byAsset is filled from the same entries that FindEntry searches. An exact match
    // that is no scene falls through to the search by stem.
    const Entry* entry = package.FindEntry(nameOrPath);
    if (entry->kind == PackageAssetKind::Scene) {
      return std::static_pointer_cast<SceneAsset>(package.Load(*entry, Type::Of<SceneAsset>()));
    }
  }
  // The copied handles keep the packages alive while one of them loads. When several scenes share
  // a stem, the package opened first wins, then the order of its index.
  auto packages = registry.packages;
  for (const auto& package : packages) {
    for (const auto& entry : package->entries_) {
      if (entry.kind == PackageAssetKind::Scene && Stem(entry.name) == nameOrPath) {
        return std::static_pointer_cast<SceneAsset>(package->Load(entry, Type::Of<SceneAsset>()));
      }
    }
  }
  return nullptr;
}

void AssetPackage::Register() {
  auto& registry = PackageRegistry::Get();
  // Both clash checks finish before the registry is changed, so a refused package leaves no trace
  // in it.
  if (registry.byName.contains(name_)) {
    throw InvalidOperationError("A package named '" + name_ + "' is already loaded.");
  }
  for (const auto& entry : entries_) {
    auto found = registry.byAsset.find(entry.name);
    if (found != registry.byAsset.end()) {
      throw InvalidOperationError("The package '" + name_ + "' holds the asset '" + entry.name +
                                  "', which the loaded package '" + found->second->name_ + "' holds already.");
    }
  }
  registry.packages.push_back(std::static_pointer_cast<AssetPackage>(shared_from_this()));
  registry.byName.emplace(name_, this);
  for (const auto& entry : entries_) registry.byAsset.emplace(entry.name, this);
  registered_ = true;
}

const std::vector<std::string>& AssetPackage::Dependencies() const {
  CheckAlive();
  return dependencies_;
}

bool AssetPackage::Contains(std::string_view name) const {
  CheckAlive();
  return FindEntry(name) != nullptr;
}

std::vector<std::string> AssetPackage::GetAllAssetNames() const {
  CheckAlive();
  std::vector<std::string> names;
  names.reserve(entries_.size());
  for (const auto& entry : entries_) names.push_back(entry.name);
  return names;
}

std::vector<std::string> AssetPackage::GetAllScenePaths() const {
  CheckAlive();
  std::vector<std::string> names;
  for (const auto& entry : entries_) {
    if (entry.kind == PackageAssetKind::Scene) names.push_back(entry.name);
  }
  return names;
}

const AssetPackage::Entry* AssetPackage::FindEntry(std::string_view name) const {
  auto found = byName_.find(std::string(name));
  return found == byName_.end() ? nullptr : &entries_[found->second];
}

const Type* AssetPackage::TypeOf(const Entry& entry) const {
  switch (entry.kind) {
    case PackageAssetKind::Text:
      return &Type::Of<TextAsset>();
    case PackageAssetKind::Settings:
      return Type::Find(entry.typeName);
    case PackageAssetKind::Template:
      return &Type::Of<GameObject>();
    case PackageAssetKind::Scene:
      return &Type::Of<SceneAsset>();
    case PackageAssetKind::Sprite:
      return &Type::Of<Sprite>();
    case PackageAssetKind::Shader:
      return &Type::Of<Shader>();
  }
  return nullptr;
}

Ref<EngineObject> AssetPackage::LoadAsset(std::string_view name, const Type& type) {
  CheckAlive();
  CheckType(type);
  const Entry* entry = FindEntry(name);
  if (!entry) return nullptr;
  return Load(*entry, Effective(type));
}

Ref<EngineObject> AssetPackage::Load(const Entry& entry, const Type& type) {
  const Type* own = TypeOf(entry);
  if (!own) {
    // An unknown class can only be what is asked for when the request is that broad.
    if (&type != &Type::Of<EngineObject>() && &type != &Type::Of<ScriptableObject>()) return nullptr;
    throw FormatError(entry.name + ": there is no settings class '" + entry.typeName + "'.");
  }
  if (!own->IsAssignableTo(type)) return nullptr;
  if (entry.kind == PackageAssetKind::Settings && !own->IsSubclassOf(Type::Of<ScriptableObject>())) {
    throw FormatError(entry.name + ": '" + entry.typeName + "' is not a settings class.");
  }
  // The position in entries_ is the cache key, so `entry` must be an element of this package's own
  // vector and not a copy.
  auto index = size_t(&entry - entries_.data());
  auto cached = loaded_.find(index);
  if (cached != loaded_.end()) {
    // A cached asset that was destroyed meanwhile is dropped and read afresh, so a later load may
    // give a new object.
    if (cached->second->IsAlive()) return cached->second;
    loaded_.erase(cached);
  }
  auto& reading = PackageRegistry::Get().reading;
  // If A refers to B and B back to A, the second Load of A finds its name here and throws; without
  // this the two would recurse without end. The cache can't help, as A is stored only after its
  // Read returns.
  if (std::find(reading.begin(), reading.end(), entry.name) != reading.end()) {
    throw FormatError("'" + entry.name + "' refers to itself through its references.");
  }
  reading.push_back(entry.name);
  Ref<EngineObject> asset;
  try {
    asset = Read(entry);
  } catch (...) {
    // The name must go on failure as well, or the next attempt to load this asset would be taken
    // for a loop. Nothing is cached, so that attempt reads again.
    std::erase(PackageRegistry::Get().reading, entry.name);
    throw;
  }
  std::erase(PackageRegistry::Get().reading, entry.name);
  loaded_[index] = asset;
  return asset;
}

std::vector<std::byte> AssetPackage::ReadBytes(const Entry& entry) {
  std::vector<std::byte> bytes(entry.length);
  if (entry.length == 0) return bytes;
  // No open file means the package came from memory. The range was checked against the total size
  // when the index was read.
  if (!file_) {
    std::memcpy(bytes.data(), memory_.data() + entry.offset, entry.length);
    return bytes;
  }
  file_->Seek(std::int64_t(entry.offset), SeekOrigin::Begin);
  size_t done = 0;
  while (done < bytes.size()) {
    size_t read = file_->Read(std::span(bytes).subspan(done));
    if (read == 0) throw IoError("Package file '" + path_ + "' ended inside the asset '" + entry.name + "'.");
    done += read;
  }
  return bytes;
}

Ref<EngineObject> AssetPackage::Read(const Entry& entry) {
  auto bytes = ReadBytes(entry);
  std::string stem(Stem(entry.name));
  // An entry name ending in "/" has an empty stem; the full name is used instead.
  if (stem.empty()) stem = entry.name;
  // A view into `bytes`, which has to stay alive and unchanged until parsing is over.
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  AssetLookup lookup(
      [this, &entry](std::string_view name, const Type& expected) { return Resolve(entry, name, expected); });
  switch (entry.kind) {
    case PackageAssetKind::Text:
      return MakeRef<TextAsset>(std::move(stem), std::string(text));
    case PackageAssetKind::Settings: {
      auto json = ParseJsonText(text, entry.name);
      Ref<ScriptableObject> asset;
      try {
        asset = ScriptableObject::CreateInstance(*Type::Find(entry.typeName));
      } catch (const ArgumentError& error) {
        // Rewords the failure as a format error that names the asset, so callers see it as a
        // problem of the package's content.
        throw FormatError(entry.name + ": " + error.what());
      }
      ReadSettingsAsset(*asset, json, entry.name, lookup);
      asset->SetName(std::move(stem));
      return asset;
    }
    case PackageAssetKind::Template: {
      auto json = ParseJsonText(text, entry.name);
      auto root = ReadObjectTemplate(json, entry.name, lookup);
      // A name written in the template wins; the stem fills in only when the key is absent.
      if (!json.contains("name")) root->SetName(std::move(stem));
      return root;
    }
    case PackageAssetKind::Scene:
      return ReadSceneAsset(ParseJsonText(text, entry.name), stem, entry.name, lookup);
    case PackageAssetKind::Sprite: {
      if (bytes.size() < format::kSpriteInfoSize) {
        throw FormatError(entry.name + ": the sprite is shorter than its metadata.");
      }
      float values[11];
      // Eleven little-endian 32-bit floats, the last starting at byte 40. The bytes 00 00 80 3F
      // give 0x3F800000, which is 1.0.
      for (size_t i = 0; i < 11; ++i) values[i] = std::bit_cast<float>(ReadU32(bytes.data() + 4 * i));
      SpriteInfo info;
      info.rect = Rect(values[0], values[1], values[2], values[3]);
      info.pivot = Vector2(values[4], values[5]);
      info.border = Vector4(values[6], values[7], values[8], values[9]);
      info.pixelsPerUnit = values[10];
      // The picture is decoded now, through the texture decoder the host installs; a picture that
      // can't be decoded leaves an empty texture and a warning naming it.
      auto texture = Texture2D::Create(0, 0, stem);
      texture->LoadImage(std::span(bytes).subspan(format::kSpriteInfoSize));
      auto sprite = Sprite::Create(texture, info.rect, info.pivot, info.pixelsPerUnit, info.border);
      sprite->SetName(std::move(stem));
      return sprite;
    }
    case PackageAssetKind::Shader: {
      // The draw list shades with its own fixed program and its keywords; the source is not read.
      // Each package's shader is its own object, so that unloading the package ends only its own.
      auto shader = MakeRef<Shader>();
      shader->SetName(std::move(stem));
      return shader;
    }
  }
  throw FormatError(entry.name + ": unknown asset kind.");
}

Ref<EngineObject> AssetPackage::Resolve(const Entry& from, std::string_view name, const Type& expected) {
  (void)expected;  // the reader checks the type and words the error
  // The package's own assets come first. The load asks for the broadest type so that a mismatch is
  // left to the reader.
  if (const Entry* own = FindEntry(name)) return Load(*own, Type::Of<EngineObject>());
  auto& registry = PackageRegistry::Get();
  auto found = registry.byAsset.find(std::string(name));
  if (found != registry.byAsset.end()) {
    auto& other = *found->second;
    // The other package loads and caches the asset itself, so references from several packages
    // share one object.
    return other.Load(*other.FindEntry(name), Type::Of<EngineObject>());
  }
  std::string missing;
  for (const auto& dependency : dependencies_) {
    if (registry.byName.contains(dependency)) continue;
    // With neither A nor B loaded this builds "'A', 'B'", so the error can point at the packages
    // to load first.
    missing += (missing.empty() ? "'" : ", '") + dependency + "'";
  }
  std::string message = "'" + from.name + "' of the package '" + name_ + "' refers to '" + std::string(name) + "'";
  if (!missing.empty()) throw FormatError(message + ", but the package " + missing + " that it needs is not loaded.");
  throw FormatError(message + ", which no loaded package holds.");
}

Ref<AssetPackageRequest> AssetPackage::LoadAssetAsync(std::string_view name, const Type& type) {
  CheckAlive();
  CheckType(type);
  auto request = MakeRef<AssetPackageRequest>(std::static_pointer_cast<AssetPackage>(shared_from_this()),
                                              std::string(name), Effective(type), false);
  MainThread::Post([request] { request->Run(); });
  return request;
}

std::vector<Ref<EngineObject>> AssetPackage::LoadAllAssets(const Type& type) {
  CheckAlive();
  CheckType(type);
  std::vector<Ref<EngineObject>> assets;
  for (const auto& entry : entries_) {
    // Entries of another type come back null and are skipped. An exception ends the whole call;
    // assets read before it stay in the cache.
    if (auto asset = Load(entry, Effective(type))) assets.push_back(std::move(asset));
  }
  return assets;
}

Ref<AssetPackageRequest> AssetPackage::LoadAllAssetsAsync(const Type& type) {
  CheckAlive();
  CheckType(type);
  auto request = MakeRef<AssetPackageRequest>(std::static_pointer_cast<AssetPackage>(shared_from_this()), std::string(),
                                              Effective(type), true);
  MainThread::Post([request] { request->Run(); });
  return request;
}

void AssetPackage::Unload(bool unloadAllLoadedObjects) {
  if (!IsAlive()) return;
  auto self = shared_from_this();  // the registry may hold the last handle
  // byName is erased by name alone, so a package that was not registered must skip this, or it
  // could remove another package's entry.
  if (registered_) {
    auto& registry = PackageRegistry::Get();
    registry.byName.erase(name_);
    for (const auto& entry : entries_) {
      auto found = registry.byAsset.find(entry.name);
      if (found != registry.byAsset.end() && found->second == this) registry.byAsset.erase(found);
    }
    std::erase_if(registry.packages, [this](const Ref<AssetPackage>& package) { return package.get() == this; });
    registered_ = false;
  }
  // Must come before the clear below, which drops the handles it works from. Without the flag,
  // assets live on for as long as others hold them.
  if (unloadAllLoadedObjects) PackageRegistry::ReleaseAssets(*this);
  loaded_.clear();
  memory_.clear();
  memory_.shrink_to_fit();
  if (file_) file_->Close();
  file_.reset();
  // From here CheckAlive refuses further loads, and waiting requests find the package gone.
  MarkDestroyed();
}

}  // namespace hull::engine
