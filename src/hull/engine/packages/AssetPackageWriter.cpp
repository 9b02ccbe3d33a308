/*
 * Collects named assets in memory and lays them out as one package: a fixed header, an index, then
 * the assets' bytes back to back in the order they were added. The typed Add methods check or
 * convert their input and hand it to the private Add, which guards names and stores the entry.
 * ToBytes builds the layout from those entries without changing them, and WriteTo saves the
 * result.
 */
#include "hull/engine/packages/AssetPackageWriter.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include <nlohmann/json.hpp>

#include "hull/base/error/Error.h"
#include "hull/engine/assets/AssetJson.h"
#include "hull/engine/files/AtomicWrite.h"

namespace hull::engine {
namespace {

namespace format = package_format;

// The length limit comes from the 16-bit length that Out::Text writes before each string. The
// error quotes just the first 64 bytes of an over-long name.
void CheckName(std::string_view what, std::string_view name) {
  if (name.empty()) throw ArgumentError(std::string(what) + " needs a name.");
  if (name.size() > format::kMaxName) {
    throw ArgumentError(std::string(what) + " name '" + std::string(name.substr(0, 64)) +
                        "...' is longer than 65535 bytes.");
  }
}

std::vector<std::byte> BytesOf(std::string_view text) {
  std::vector<std::byte> bytes(text.size());
  // An empty string_view may have a null data pointer, which memcpy must not be given even for
  // zero bytes.
  if (!text.empty()) std::memcpy(bytes.data(), text.data(), text.size());
  return bytes;
}

// Appends values to a vector owned by the caller, which must outlive this object.
class Out {
 public:
  explicit Out(std::vector<std::byte>& bytes) : bytes_(bytes) {}
  template <class T>
  void Number(T value) {
    // The lowest byte goes first whatever the machine's byte order: the 16-bit value 0x0102
    // becomes 02 01. Widening to 64 bits keeps the largest shift, 56, defined.
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      bytes_.push_back(static_cast<std::byte>(static_cast<std::uint64_t>(value) >> (8 * i)));
    }
  }
  void Float(float value) { Number(std::bit_cast<std::uint32_t>(value)); }
  void Text(std::string_view text) {
    // The cast would cut a longer length and misalign what follows, so texts must be checked
    // against kMaxName before they get here.
    Number(static_cast<std::uint16_t>(text.size()));
    Raw(std::span(reinterpret_cast<const std::byte*>(text.data()), text.size()));
  }
  void Raw(std::span<const std::byte> raw) { bytes_.insert(bytes_.end(), raw.begin(), raw.end()); }

 private:
  std::vector<std::byte>& bytes_;
};

}  // namespace

AssetPackageWriter::AssetPackageWriter(std::string packageName) : name_(std::move(packageName)) {
  CheckName("A package", name_);
}

void AssetPackageWriter::AddDependency(std::string packageName) {
  CheckName("A dependency", packageName);
  if (packageName == name_) throw ArgumentError("The package '" + name_ + "' can't depend on itself.");
  if (std::find(dependencies_.begin(), dependencies_.end(), packageName) != dependencies_.end()) return;
  dependencies_.push_back(std::move(packageName));
}

void AssetPackageWriter::Add(std::string name, PackageAssetKind kind, std::string typeName,
                             std::vector<std::byte> bytes) {
  CheckName("An asset", name);
  // Unlike the name, the type name may be empty; most kinds of asset have none.
  if (typeName.size() > format::kMaxName) throw ArgumentError("The type name of '" + name + "' is too long.");
  if (names_.contains(name)) {
    throw ArgumentError("The package '" + name_ + "' already holds an asset '" + name + "'.");
  }
  // The set takes its copy before the next line moves the name into the entry.
  names_.insert(name);
  entries_.push_back({std::move(name), kind, std::move(typeName), std::move(bytes)});
}

void AssetPackageWriter::CheckJson(std::string_view name, std::string_view json) const {
  // The parsed result is dropped; the call matters for its exception. The JSON is stored byte for
  // byte as given.
  ParseJsonText(json, std::string(name));
}

void AssetPackageWriter::AddText(std::string name, std::string_view text) {
  Add(std::move(name), PackageAssetKind::Text, {}, BytesOf(text));
}

void AssetPackageWriter::AddBytes(std::string name, std::span<const std::byte> bytes) {
  Add(std::move(name), PackageAssetKind::Text, {}, std::vector<std::byte>(bytes.begin(), bytes.end()));
}

void AssetPackageWriter::AddSettings(std::string name, const Type& type, std::string_view json) {
  AddSettings(std::move(name), type.FullName(), json);
}

void AssetPackageWriter::AddSettings(std::string name, std::string typeFullName, std::string_view json) {
  if (typeFullName.empty()) throw ArgumentError("The settings asset '" + name + "' needs its class name.");
  CheckJson(name, json);
  Add(std::move(name), PackageAssetKind::Settings, std::move(typeFullName), BytesOf(json));
}

void AssetPackageWriter::AddTemplate(std::string name, std::string_view json) {
  CheckJson(name, json);
  Add(std::move(name), PackageAssetKind::Template, {}, BytesOf(json));
}

void AssetPackageWriter::AddScene(std::string name, std::string_view json) {
  CheckJson(name, json);
  Add(std::move(name), PackageAssetKind::Scene, {}, BytesOf(json));
}

void AssetPackageWriter::AddShader(std::string name, std::string_view source) {
  Add(std::move(name), PackageAssetKind::Shader, {}, BytesOf(source));
}

void AssetPackageWriter::AddSprite(std::string name, std::span<const std::byte> image, const SpriteInfo& info) {
  std::vector<std::byte> bytes;
  bytes.reserve(format::kSpriteInfoSize + image.size());
  Out out(bytes);
  // These eleven floats fill kSpriteInfoSize, and their order is part of the format: rectangle,
  // pivot, border, pixels per unit.
  for (float value : {info.rect.x, info.rect.y, info.rect.width, info.rect.height, info.pivot.x, info.pivot.y,
                      info.border.x, info.border.y, info.border.z, info.border.w, info.pixelsPerUnit}) {
    out.Float(value);
  }
  out.Raw(image);
  Add(std::move(name), PackageAssetKind::Sprite, {}, std::move(bytes));
}

std::vector<std::byte> AssetPackageWriter::ToBytes() const {
  std::vector<std::byte> index;
  Out out(index);
  out.Text(name_);
  out.Number(static_cast<std::uint32_t>(dependencies_.size()));
  for (const auto& dependency : dependencies_) out.Text(dependency);
  out.Number(static_cast<std::uint32_t>(entries_.size()));
  // Offsets count from the start of the file, so the full index size must be known before the
  // first entry is written. The sum must match the fields written in the loop below. For package
  // "p" without dependencies and one asset "a" of 5 bytes without a type name, it is 11 + 22 = 33,
  // so the asset starts at 12 + 33 = 45.
  std::uint64_t indexSize = index.size();
  for (const auto& entry : entries_) indexSize += 2 + entry.name.size() + 1 + 2 + entry.typeName.size() + 16;
  if (indexSize > 0xFFFFFFFFu) throw OverflowError("The index of package '" + name_ + "' passes 4 GiB.");
  std::uint64_t offset = format::kHeaderSize + indexSize;
  for (const auto& entry : entries_) {
    out.Text(entry.name);
    out.Number(static_cast<std::uint8_t>(entry.kind));
    out.Text(entry.typeName);
    out.Number(offset);
    out.Number(static_cast<std::uint64_t>(entry.bytes.size()));
    offset += entry.bytes.size();
  }
  std::vector<std::byte> file;
  // After the loop the offset is one past the last asset, which is the file's size: 50 in the
  // example above.
  file.reserve(offset);
  Out head(file);
  head.Raw(format::kMagic);
  head.Number(format::kVersion);
  head.Number(static_cast<std::uint32_t>(index.size()));
  head.Raw(index);
  for (const auto& entry : entries_) head.Raw(entry.bytes);
  return file;
}

void AssetPackageWriter::WriteTo(const std::string& path) const {
  auto bytes = ToBytes();
  WriteFileAtomically(path, bytes);
}

}  // namespace hull::engine
