/*
 * Parses package, version and resource lists into a ResourceCatalogue or through a caller's
 * delegate. The entry points deal with empty input first, run the parse inside Wrapped and then
 * invoke the completion. Package and version lists go through CatalogueListReader, which reads the
 * head, the base info, the package records with their assets, and last the groups, which refer to
 * those records by index. ParseResourceList needs no catalogue and calls the shared record helpers
 * itself. Fields carry no tags, so a read that is skipped or reordered shifts everything after it.
 */
#include "hull/resources/lists/VersionListParseHelper.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "hull/base/format/Format.h"
#include "hull/base/io/MemoryStream.h"
#include "hull/data/codec/ZipHelper.h"
#include "hull/resources/lists/Constant.h"
#include "hull/resources/lists/ResourceListCodec.h"

namespace hull {

namespace {

// The fewest bytes each kind of record can take, to bound a count by the bytes left.
constexpr std::size_t kPackageRecordBytes = 1 + 1 + 1 + 4 + 4 + 1 + 4;
// A version list adds a zip length and a zip hash code to each package: 16 + 8 = 24 bytes. Strings
// are counted as their lone count byte, so these are lower bounds; one set too high would refuse
// well-formed lists.
constexpr std::size_t kVersionRecordBytes = kPackageRecordBytes + 4 + 4;
// The count byte of the asset name and the int32 dependency count, for an asset without
// dependencies.
constexpr std::size_t kAssetRecordBytes = 1 + 4;
// The count byte of the group name and the int32 index count, for an empty group.
constexpr std::size_t kGroupRecordBytes = 1 + 4;
// Name, variant, load type, length and hash code, 11 bytes; these records have no MD5 text and no
// assets.
constexpr std::size_t kListRecordBytes = 1 + 1 + 1 + 4 + 4;

NullableText ToNullable(const std::optional<std::string>& text) {
  return text ? NullableText(*text) : NullableText(nullptr);
}

// A name for a message: control characters (NUL above all, which would end the text) as \xNN.
std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative, pass the test for less
    // than 0x20 and be escaped; the cast keeps them as they are.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      // Two hex digits at least, so a line feed comes out as \x0A.
      out += Format("\\x{0:X2}", static_cast<std::int32_t>(byte));
    } else {
      out += c;
    }
  }
  return out;
}

// A package name becomes a file name in the resource folders: it must stay inside them and not
// collide with the lists themselves. One pass over the name: no NUL, no "://", no ".." part
// between separators, not rooted and no drive letter.
void CheckFullName(const ResourceName& resourceName) {
  const std::string_view name = resourceName.FullName();
  // These tests look at the whole name or its start; if one fails, the loop below doesn't run.
  // "C:x" is refused as a drive, while "1:x" passes because its first character is no letter.
  bool valid = name != Constant::ResourceListFileName && name != Constant::VersionListFileName && name.front() != '/' &&
               name.front() != '\\' &&
               !(name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])));
  std::size_t partStart = 0;
  for (std::size_t i = 0; valid && i <= name.size(); ++i) {
    // One step past the end a '/' is supplied, so the last part is closed like the others. In
    // "a/.." the part starts at 2 and the supplied separator at 4 makes its length 2, which is
    // refused; in "a/..b" the length is 3 and it passes.
    const char c = i < name.size() ? name[i] : '/';
    if (c == '/' || c == '\\') {
      if (i - partStart == 2 && name[partStart] == '.' && name[partStart + 1] == '.') valid = false;
      partStart = i + 1;
    } else if (c == '\0') {
      valid = false;
    } else if (c == ':' && name.substr(i, 3) == "://") {
      valid = false;
    }
  }
  if (!valid) throw FormatError(Format("Resource name '{0}' is invalid.", Printable(name)));
}

// Refuses path separators and NUL only; neither the length nor the digits are checked, and an
// empty text passes.
void CheckMd5Code(const std::string& md5Code, const ResourceName& resourceName) {
  // One pass: find_first_of would search the three letters for every character.
  const bool unsafe =
      std::any_of(md5Code.begin(), md5Code.end(), [](char c) { return c == '/' || c == '\\' || c == '\0'; });
  if (unsafe) {
    throw FormatError(
        Format("MD5 code '{0}' of resource '{1}' is invalid.", Printable(md5Code), resourceName.FullName()));
  }
}

LoadType ReadLoadType(ResourceListReader& reader, const ResourceName& resourceName) {
  const std::uint8_t value = reader.ReadByte();
  // The range is checked on the raw byte, before the cast. A new load type numbered above
  // LoadFromMemoryAndDecrypt would be refused until this bound is moved.
  if (value > static_cast<std::uint8_t>(LoadType::LoadFromMemoryAndDecrypt)) {
    throw FormatError(Format("Load type of resource '{0}' is invalid: {1}.", resourceName.FullName(),
                             static_cast<std::int32_t>(value)));
  }
  return static_cast<LoadType>(value);
}

// A package's name and variant, read through the caller's scratch texts.
ResourceName ReadResourceName(ResourceListReader& reader, const ListMask& mask, std::string& name,
                              std::string& variant) {
  // The variant is stored after the name even when the name is absent, so both are read before
  // either is judged. The flags carry absence on to ResourceName as null.
  const bool named = reader.ReadMaskedStringInto(mask, name);
  const bool varied = reader.ReadMaskedStringInto(mask, variant);
  ResourceName resourceName(named ? NullableText(name) : NullableText(nullptr),
                            varied ? NullableText(variant) : NullableText(nullptr));
  CheckFullName(resourceName);
  return resourceName;
}

// Reads the common head; returns the file mask.
ListMask ReadHead(ResourceListReader& reader, std::string_view header, const char* headerMessage,
                  const char* versionMessage) {
  // Comparing letter by letter reports a wrong letter as a bad header even when the list is cut
  // short right after it. A header of fewer than three letters can't match, and letters after the
  // third are ignored.
  for (std::size_t i = 0; i < 3; ++i) {
    const auto letter = static_cast<char>(reader.ReadByte());
    if (i >= header.size() || letter != header[i]) throw FormatError(headerMessage);
  }
  if (reader.ReadByte() != Constant::ReadWriteListVersionHeader) throw FormatError(versionMessage);
  ListMask mask;
  const auto bytes = reader.ReadBytes(mask.size());
  std::copy(bytes.begin(), bytes.end(), mask.begin());
  return mask;
}

// Runs `body`, raising whatever it raises again as the reader's error with the cause nested.
template <class F>
void Wrapped(std::string_view format, F&& body) {
  // std::throw_with_nested captures the exception being handled, so it must be called inside the
  // handler. Something thrown that doesn't derive from std::exception passes through unwrapped.
  try {
    body();
  } catch (const std::exception& e) {
    std::throw_with_nested(ResourceListError(Format(format, e.what())));
  }
}

// The body of a package or version list, read into a catalogue.
class CatalogueListReader {
 public:
  // The catalogue, the bytes and the delegate are referred to, not owned, and must outlive Read. A
  // null onResource sends packages to the catalogue, otherwise the delegate gets them.
  CatalogueListReader(ResourceCatalogue& catalogue, std::span<const std::byte> bytes, bool withZip, ResourceState state,
                      const VersionListParseHelper::OnParseResourceDele* onResource)
      : catalogue_(catalogue), reader_(bytes), withZip_(withZip), state_(state), onResource_(onResource) {}

  void Read(std::string_view header, const char* headerMessage, const char* versionMessage) {
    // The file mask has to be set first, since the base info opens with a string masked by it.
    fileMask_ = ReadHead(reader_, header, headerMessage, versionMessage);
    const std::int32_t resourceCount = ParseBaseInfo();
    std::vector<ResourceLength> lengths;
    // The count has passed ReadCount, so the reservation is bounded by the input: 2400 bytes left
    // at 24 per record allow at most 100 entries.
    lengths.reserve(static_cast<std::size_t>(resourceCount));
    for (std::int32_t i = 0; i < resourceCount; ++i) lengths.push_back(ParseRecord());
    ParseResourceGroup(lengths, resourceCount);
  }

 private:
  std::int32_t ParseBaseInfo() {
    const std::optional<std::string> gameVersion = reader_.ReadMaskedString(fileMask_);
    const std::int32_t internalResourceVersion = reader_.ReadInt32();
    // A hint only: the tables are sized by what the bytes left can hold at most.
    const std::int32_t assetCount = reader_.ReadLength("Asset count");
    const std::int32_t resourceCount =
        reader_.ReadCount("Resource count", withZip_ ? kVersionRecordBytes : kPackageRecordBytes);
    // A stated count of 1000000 with 500 bytes left becomes 500 / 5 = 100. The minimum never
    // exceeds assetCount, so the cast back to int32 loses nothing.
    const auto assetBound = static_cast<std::int32_t>(
        std::min<std::size_t>(static_cast<std::size_t>(assetCount), reader_.Remaining() / kAssetRecordBytes));
    catalogue_.InitBaseInfo(ToNullable(gameVersion), internalResourceVersion, assetBound, resourceCount);
    return resourceCount;
  }

  // Reads one package with all its assets. A package the catalogue can't use is still read and
  // checked in full, because only that brings the position to the next record. The returned
  // lengths are what the groups use later.
  ResourceLength ParseRecord() {
    ResourceName resourceName = ReadResourceName(reader_, fileMask_, packageName_, variant_);
    const LoadType loadType = ReadLoadType(reader_, resourceName);
    const std::int32_t length = reader_.ReadLength("Length of resource", resourceName.FullName());
    const std::int32_t hashCode = reader_.ReadInt32();
    std::string md5Code = reader_.ReadLengthPrefixedString();
    CheckMd5Code(md5Code, resourceName);
    // Asset and dependency names are masked with their package's hash code, not the file mask, so
    // the hash code must be read before the first of them.
    const ListMask hashMask = HashCodeMask(hashCode);
    std::int32_t zipLength = 0;
    std::int32_t zipHashCode = 0;
    if (withZip_) {
      zipLength = reader_.ReadLength("Zip length of resource", resourceName.FullName());
      zipHashCode = reader_.ReadInt32();
    }
    // Asked once, so the assets and the package record below act on the same answer.
    const bool usable = catalogue_.IsUsable(resourceName);

    const std::int32_t assetCount =
        reader_.ReadCount("Asset count of resource", kAssetRecordBytes, resourceName.FullName());
    for (std::int32_t i = 0; i < assetCount; ++i) {
      const bool named = reader_.ReadMaskedStringInto(hashMask, assetName_);
      // The table's memory for the name is fetched while the dependencies are read.
      const std::size_t prepared = usable && named ? catalogue_.PrepareAssetInfo(assetName_) : 0;
      // A dependency takes at least its count byte, hence the minimum of 1.
      const std::int32_t dependencyCount =
          reader_.ReadCount("Dependency count of resource", 1, resourceName.FullName());
      // The views are taken once every name is read: a growing list moves the names it holds.
      for (std::size_t d = 0; d < static_cast<std::size_t>(dependencyCount); ++d) {
        // The list only grows, so its texts keep their memory between assets. After an asset with
        // 5 dependencies, one with 2 overwrites entries 0 and 1, and the views below leave out the
        // other three.
        if (d == dependencyNames_.size()) dependencyNames_.emplace_back();
        const std::span<const std::byte> stored = reader_.ReadMaskedBytes();
        if (stored.empty()) {
          throw FormatError(Format("A dependency name of resource '{0}' is missing.", resourceName.FullName()));
        }
        // A name the same as the one in the same place of the asset before is recognised by the
        // catalogue, which then keeps one copy of it.
        ResourceListReader::UnmaskInto(stored, hashMask, dependencyNames_[d]);
      }
      dependencyViews_.assign(dependencyNames_.begin(), dependencyNames_.begin() + dependencyCount);
      // Raised after the dependencies are read, so an error among those is reported first. It
      // applies to unusable packages too.
      if (!named) throw FormatError(Format("An asset name of resource '{0}' is missing.", resourceName.FullName()));
      // Assets are added before their package is handed on below, so a failure in a later asset
      // leaves the earlier ones in the catalogue without that package's record.
      if (usable) catalogue_.AddAssetInfo(assetName_, resourceName, dependencyViews_, prepared);
    }

    // The delegate receives every package, usable or not; filtering by variant is then up to the
    // delegate. The assets above still go to the catalogue.
    if (onResource_) {
      (*onResource_)(ParsedResourceInfo{resourceName.Variant(), resourceName, loadType, length, hashCode, md5Code,
                                        zipLength, zipHashCode, state_});
    } else if (usable) {
      // The MD5 text isn't read again and can be moved, but the name is still needed for the
      // return value.
      catalogue_.ProcessResourceInfo(resourceName, loadType, length, hashCode, std::move(md5Code), state_);
    }
    // Without zip fields the plain length serves as the zip length, so groups get a real size and
    // not 0.
    return ResourceLength(std::move(resourceName), length, withZip_ ? zipLength : length);
  }

  void ParseResourceGroup(const std::vector<ResourceLength>& lengths, std::int32_t resourceCount) {
    ResourceGroup& all = catalogue_.GetOrAddResourceGroup("");
    // The group may already hold packages from an earlier list, so room is made for those plus the
    // new ones.
    all.Reserve(static_cast<std::size_t>(all.TotalCount()) + lengths.size());
    for (const ResourceLength& each : lengths) {
      if (catalogue_.IsUsable(each.ResourceName()))
        all.AddResource(each.ResourceName(), each.Length(), each.ZipLength());
    }
    const std::int32_t groupCount = reader_.ReadCount("Group count", kGroupRecordBytes);
    for (std::int32_t g = 0; g < groupCount; ++g) {
      const std::optional<std::string> name = reader_.ReadMaskedString(fileMask_);
      ResourceGroup& group = catalogue_.GetOrAddResourceGroup(ToNullable(name));
      const std::int32_t indexCount = reader_.ReadCount("Index count of group", 2, group.Name());
      for (std::int32_t i = 0; i < indexCount; ++i) {
        const std::uint16_t index = reader_.ReadUInt16();
        // Indexes count records in file order, left-out packages included, which is why lengths
        // has an entry for each record. With 3 records, 0 to 2 pass and 3 throws, so the subscript
        // below stays in range. Being 16 bits wide, an index can reach record 65535 at most.
        if (index >= resourceCount) {
          throw FormatError(Format("Package index '{0}' is invalid, resource count is '{1}'.", index, resourceCount));
        }
        const ResourceLength& each = lengths[index];
        // An index to a left-out package is valid and simply skipped.
        if (catalogue_.IsUsable(each.ResourceName())) {
          group.AddResource(each.ResourceName(), each.Length(), each.ZipLength());
        }
      }
    }
  }

  ResourceCatalogue& catalogue_;
  ResourceListReader reader_;
  // True for version lists, whose records hold a zip length and zip hash code after the MD5 text.
  bool withZip_;
  ResourceState state_;
  const VersionListParseHelper::OnParseResourceDele* onResource_;
  // Taken from the head; it unmasks the game version and the package, variant and group names.
  ListMask fileMask_{};
  // The names of the package and the asset being read, their memory reused from one to the next.
  std::string packageName_;
  std::string variant_;
  std::string assetName_;
  std::vector<std::string> dependencyNames_;
  // Views into dependencyNames_, rebuilt for each asset; they don't survive that list growing or
  // its texts being rewritten.
  std::vector<std::string_view> dependencyViews_;
};

// Collects inflated bytes up to a ceiling; a write past it fails the inflation.
class CappedMemoryStream final : public MemoryStream {
 public:
  explicit CappedMemoryStream(std::int64_t capacity) : capacity_(capacity) {}
  void Write(std::span<const std::byte> bytes) override {
    // Tested before the write, so no part of an oversized block is stored. With a capacity of 10
    // and a position of 8, 2 bytes fit and 3 throw.
    if (Position() + static_cast<std::int64_t>(bytes.size()) > capacity_) {
      throw IoError(Format("The data is larger than {0} bytes.", capacity_));
    }
    MemoryStream::Write(bytes);
  }

 private:
  std::int64_t capacity_;
};

constexpr const char* kNoVersionData = "ResourceWebIniter ParsePackageList Error With No Data";
constexpr const char* kVersionHeader = "Version list header is invalid.";
constexpr const char* kVersionVersion = "Version list version is invalid.";

}  // namespace

void VersionListParseHelper::ParsePackageVersionFile(ResourceCatalogue& resourceManager, std::string_view listHeader,
                                                     NullableText fileUri, std::span<const std::byte> bytes,
                                                     NullableText errorMessage, const GameAction<>& completeAct) {
  // Stays outside Wrapped, so the caller gets this message as it is, with no nested cause.
  if (bytes.empty()) {
    throw ResourceListError(
        Format("Package list '{0}' has no data, error message '{1}'.", fileUri.View(),
               errorMessage.IsMissingOrEmpty() ? std::string_view("<Empty>") : errorMessage.View()));
  }
  Wrapped("ParsePackageVersionFile exception '{0}'", [&] {
    CatalogueListReader(resourceManager, bytes, false, ResourceState::InReadOnly, nullptr)
        .Read(listHeader, "Package list header is invalid.", "Package list version is invalid.");
  });
  // Reached only when the read didn't throw. An error from the completion itself keeps its own
  // type.
  completeAct.InvokeIfAny();
}

void VersionListParseHelper::ParseWebVersionList(ResourceCatalogue& resourceManager, std::string_view listHeader,
                                                 NullableText versionFileUrl, std::span<const std::byte> bytes,
                                                 const GameAction<>& completeAct) {
  if (bytes.empty()) throw ResourceListError(kNoVersionData);
  Wrapped("ParseWebVersionList exception {0}", [&] {
    CappedMemoryStream inflated(MaxVersionListLength);
    MemoryStream compressed(bytes);
    bool done = false;
    // An exception and a false result both lead to the IoError below, so the decompressor's own
    // message, or that of the cap, isn't passed on.
    try {
      done = ZipHelper::Decompress(compressed, inflated);
    } catch (const std::exception&) {
      done = false;
    }
    if (!done) throw IoError("Unable to decompress VersionAsset  " + std::string(versionFileUrl.View()));
    // The reader only views its bytes, so inflated must stay alive and unchanged until Read
    // returns.
    CatalogueListReader(resourceManager, inflated.Data(), true, ResourceState::NotInLocal, nullptr)
        .Read(listHeader, kVersionHeader, kVersionVersion);
  });
  completeAct.InvokeIfAny();
}

void VersionListParseHelper::ParseUpdateableVersionList(ResourceCatalogue& resourceManager, std::string_view listHeader,
                                                        std::span<const std::byte> bytes,
                                                        const GameAction<>& completeAct,
                                                        const OnParseResourceDele& onParseResourceDele) {
  if (bytes.empty()) throw ResourceListError(kNoVersionData);
  Wrapped("Parse version list exception '{0}'.", [&] {
    // The bytes are read as they are, with no inflating step. Passing the delegate's address is
    // what diverts the package records from the catalogue.
    CatalogueListReader(resourceManager, bytes, true, ResourceState::NotInLocal, &onParseResourceDele)
        .Read(listHeader, kVersionHeader, kVersionVersion);
  });
  completeAct.InvokeIfAny();
}

void VersionListParseHelper::ParseResourceList(ResourceCatalogue* /*resourceManager*/, std::string_view listHeader,
                                               std::span<const std::byte> bytes, const GameAction<>& completeAct,
                                               const OnParseResourceDele& onParseResourceDele) {
  if (!bytes.empty()) {
    Wrapped("Parse resource list exception '{0}'.", [&] {
      ResourceListReader reader(bytes);
      const ListMask mask = ReadHead(reader, listHeader, "ParseResourceList list header is invalid.",
                                     "ParseResourceList list version is invalid.");
      std::string name;
      std::string variant;
      // With 30 bytes left, 30 / 11 allows 2 records, and a count of 3 is refused before the
      // delegate sees anything.
      const std::int32_t count = reader.ReadCount("Resource count", kListRecordBytes);
      for (std::int32_t i = 0; i < count; ++i) {
        ResourceName resourceName = ReadResourceName(reader, mask, name, variant);
        const LoadType loadType = ReadLoadType(reader, resourceName);
        const std::int32_t length = reader.ReadLength("Length of resource", resourceName.FullName());
        const std::int32_t hashCode = reader.ReadInt32();
        // Records are handed on one by one, so those before a bad record have already reached the
        // delegate when the error is raised. The name is moved here, so uses of it must stay
        // above. Variant is absent even where the name has one.
        onParseResourceDele(ParsedResourceInfo{std::nullopt, std::move(resourceName), loadType, length, hashCode,
                                               std::nullopt, 0, 0, ResourceState::NotInLocal});
      }
    });
  }
  completeAct.InvokeIfAny();
}

}  // namespace hull
