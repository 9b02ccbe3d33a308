/*
 * Builds the packages and lists for the content server and the application, then puts them in
 * place. PlanPack works in memory: it checks names, collects assets, follows the references
 * between them, builds and masks the package files, and derives from them the lists and the
 * version file, which it reads back before returning. WritePack takes that plan, writes complete
 * new folders beside the old ones and swaps them in, undoing the swaps when one fails. Output
 * order is sorted and masks are derived from content, so the order in which files are listed has
 * no influence on the result.
 */
#include "Packer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <exception>
#include <limits>
#include <map>
#include <set>
#include <utility>

#include "ContentFiles.h"
#include "hull/base/error/Error.h"
#include "hull/core/paths/PathHelper.h"
#include "hull/data/codec/EncryptionHelper.h"
#include "hull/data/codec/VerifierHelper.h"
#include "hull/data/codec/ZipHelper.h"
#include "hull/engine/files/AtomicWrite.h"
#include "hull/engine/files/FileSystem.h"
#include "hull/engine/packages/AssetPackageWriter.h"
#include "hull/resources/catalogue/ResourceCatalogue.h"
#include "hull/resources/lists/Constant.h"
#include "hull/resources/lists/VersionListParseHelper.h"
#include "hull/resources/lists/VersionListWriter.h"
#include "hull/resources/version/RequestVersionFile.h"

namespace hull::pack {
namespace {

using engine::PackageAssetKind;

constexpr std::size_t kMaxText = 255;

// Keeps an overlong name from flooding the error message: 64 bytes and "..." are shown.
std::string Shown(std::string_view text) {
  return text.size() > 64 ? std::string(text.substr(0, 64)) + "..." : std::string(text);
}

// Every text the lists store is a masked string with a one-byte count.
void CheckText(std::string_view what, std::string_view text) {
  // Counts bytes, not characters: 255 still fit the count, 256 don't.
  if (text.size() > kMaxText) {
    throw PackError(std::string(what) + " '" + Shown(text) + "' is longer than 255 bytes (" +
                    std::to_string(text.size()) + ").");
  }
}

// A folder name of the content server's layout: one plain path segment.
void CheckFolderName(std::string_view key, std::string_view name) {
  // The length 4 is given because the set holds a zero byte. Built from the bare literal, the view
  // would end there and lose the ":".
  if (name.empty() || name == "." || name == ".." || name.find_first_of(std::string_view("/\\\0:", 4)) != name.npos) {
    throw PackError("Manifest: key '" + std::string(key) + "': '" + std::string(name) + "' is not a folder name.");
  }
}

// "" or a relative folder below the versioned folder, given back ending with "/".
std::string NormalisePrefix(std::string prefix) {
  // "res/a" becomes "res/a/". "/res" and "res//" are refused, because cutting them at "/" leaves
  // an empty segment, and so is "/" alone.
  if (prefix.empty()) return prefix;
  if (prefix.back() != '/') prefix += '/';
  const std::string body = prefix.substr(0, prefix.size() - 1);
  std::size_t start = 0;
  while (true) {
    const std::size_t end = body.find('/', start);
    const std::string segment = body.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (segment.empty() || segment == "." || segment == ".." ||
        segment.find_first_of(std::string_view("\\\0:", 3)) != std::string::npos) {
      throw PackError("Manifest: key 'UpdatePrefixUri': '" + prefix + "' is not a relative folder.");
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return prefix;
}

// The names the package files take: checked as the shell's readers check them.
void CheckPackageName(const PackageSpec& spec, const ResourceName& name) {
  const std::string& full = name.FullName();
  if (spec.Name.empty()) throw PackError("A package has an empty name.");
  CheckText("The package name", spec.Name);
  if (spec.Variant) {
    if (spec.Variant->empty()) throw PackError("The package '" + spec.Name + "' has an empty variant.");
    CheckText("The variant", *spec.Variant);
  }
  // The names of the two lists are reserved: packages are stored in the same folders under names
  // built by the same helper, so such a package would collide with a list.
  bool safe = full.find("://") == std::string::npos && full != Constant::ResourceListFileName &&
              full != Constant::VersionListFileName && full.find('\\') == std::string::npos;
  // The helper's own refusal becomes part of the same verdict, so the user sees one message that
  // names the package.
  try {
    PathHelper::GetResourceNameWithSuffix(full);
  } catch (const ArgumentError&) {
    safe = false;
  }
  if (!safe) throw PackError("The package name '" + full + "' can't be a file name below the resource folders.");
}

// Gives the part from the last dot of the file name in lower case, dot included: "ui/Hero.PNG"
// gives ".png". A dot in a folder name doesn't count, so "v1.2/readme" gives "".
std::string Extension(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  std::string extension(name.substr(dot));
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which bytes above 127 can be as plain char.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

// A kind in the rule wins over the extension. Unknown extensions are packed as Text, but ".asset"
// is refused, because such an asset also needs a class name that the file name can't supply.
PackageAssetKind KindOf(const FileRule& rule, const std::string& assetName, const std::string& package) {
  if (rule.Kind) return *rule.Kind;
  const std::string extension = Extension(assetName);
  if (extension == ".prefab") return PackageAssetKind::Template;
  if (extension == ".vessa" || extension == ".unity" || extension == ".scene") return PackageAssetKind::Scene;
  if (extension == ".png" || extension == ".jpg" || extension == ".jpeg") return PackageAssetKind::Sprite;
  if (extension == ".shader") return PackageAssetKind::Shader;
  if (extension == ".asset") {
    throw PackError("The package '" + package + "': '" + assetName +
                    "' is a settings asset; give its rule \"Kind\": \"Settings\" and its \"Class\".");
  }
  return PackageAssetKind::Text;
}

// Only these kinds are parsed and searched for references in ReadAssets; a Text asset that happens
// to hold JSON is stored as plain bytes.
bool IsJson(PackageAssetKind kind) {
  return kind == PackageAssetKind::Settings || kind == PackageAssetKind::Template || kind == PackageAssetKind::Scene;
}

// The assets a JSON asset names: every object of the one key "asset" with a text.
void CollectReferences(const nlohmann::json& json, std::set<std::string>& out) {
  if (json.is_object()) {
    // {"asset": "ui/a.png"} is a reference. An object with a second key beside "asset" is not, and
    // its values are searched like those of other objects. The set drops repeated names and sorts
    // them.
    if (json.size() == 1 && json.contains("asset") && json["asset"].is_string()) {
      out.insert(json["asset"].get<std::string>());
      return;
    }
    for (const auto& [key, value] : json.items()) CollectReferences(value, out);
  } else if (json.is_array()) {
    for (const auto& value : json) CollectReferences(value, out);
  }
}

// Joins an exception with those nested in it, outermost first, as in "outer <- inner".
// rethrow_if_nested does nothing when there is no inner one, which ends the recursion.
std::string MessageChain(const std::exception& error) {
  std::string text = error.what();
  try {
    std::rethrow_if_nested(error);
  } catch (const std::exception& inner) {
    text += " <- " + MessageChain(inner);
  }
  return text;
}

// The lists hold sizes as signed 32-bit numbers; 2147483647 still passes, one more throws instead
// of wrapping to a negative size.
std::int32_t Int32Size(std::size_t size, const std::string& what) {
  if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw PackError(what + " is larger than 2 GiB.");
  }
  return static_cast<std::int32_t>(size);
}

// A mask that follows from the content, so the same lists come out byte for byte: the CRC-32 of the
// list written under a zero mask.
template <class Write>
std::vector<std::byte> WriteUnderDerivedMask(Write write) {
  // `write` is called twice, so it must not use up its input and has to give the same list for the
  // same mask.
  const std::vector<std::byte> plain = write(ListMask{});
  return write(HashCodeMask(VerifierHelper::GetCrc32(plain)));
}

// An asset on its way into a package. `rule` points into the manifest, which must outlive it.
// `references` holds the names found in its JSON; `dependencies` is filled later by
// DependenciesOf, after the references have been checked.
struct Asset {
  std::string name;
  PackageAssetKind kind;
  const FileRule* rule;
  std::vector<std::byte> bytes;
  std::vector<std::string> references;
  std::vector<std::string> dependencies;
};

// A package while it is being planned. ReadAssets fills `assets` and `byName`, BuildPackageFile
// gives `local`, and Seal masks `local` and sets `served` and `packed`, in that order. `spec`
// points into the manifest, so sorting the packages doesn't disturb it.
struct Package {
  const PackageSpec* spec;
  ResourceName name;
  std::vector<Asset> assets;
  // Asset name to position in `assets`; the positions hold until `assets` is reordered.
  std::map<std::string, std::size_t> byName;
  bool inApp = false;
  std::vector<std::byte> local;  // as loaded from a local folder: masked for load types 2 and 3
  std::vector<std::byte> served;
  // A placeholder until Seal replaces it; PlanPack copies it into the plan after that.
  PackedPackage packed{ResourceName("-", nullptr), LoadType::LoadFromFile, 0, 0, {}, 0, 0, 0, false};
};

std::string InVariant(const std::optional<std::string>& variant) {
  return variant ? " with the variant '" + *variant + "'" : std::string();
}

// The packages that may be loaded together when `variant` is the catalogue's current variant.
std::vector<Package*> Usable(std::vector<Package>& packages, const std::optional<std::string>& variant) {
  std::vector<Package*> usable;
  for (auto& package : packages) {
    // Packages without a variant belong to each choice. The pointers lead into `packages`, which
    // must not grow or be sorted while they are in use.
    if (!package.name.Variant() || package.name.Variant() == variant) usable.push_back(&package);
  }
  return usable;
}

struct Owned {
  Package* package;
  Asset* asset;
};

// Among packages that may be loaded together: one owner per asset name, every reference held,
// and no chain of references that leads back to where it started.
void CheckLoadableTogether(const std::vector<Package*>& usable, const std::optional<std::string>& variant,
                           const std::map<std::string, std::set<std::string>>& holders) {
  // Three passes whose order matters: the first gives each name its owner, the second proves that
  // each reference has one, and the third follows references relying on that, without testing for
  // a missing owner.
  std::map<std::string, Owned> owners;
  for (Package* package : usable) {
    for (Asset& asset : package->assets) {
      // try_emplace leaves an existing entry alone, so on a clash `at` shows the package that had
      // the name first.
      auto [at, added] = owners.try_emplace(asset.name, Owned{package, &asset});
      if (!added) {
        throw PackError("The asset '" + asset.name + "' is in both packages '" + at->second.package->name.FullName() +
                        "' and '" + package->name.FullName() + "'.");
      }
    }
  }
  for (Package* package : usable) {
    for (const Asset& asset : package->assets) {
      for (const std::string& reference : asset.references) {
        if (!owners.contains(reference)) {
          // When a package of another variant does hold the asset, the message adds the current
          // variant, since the asset is missing just for that choice.
          throw PackError("'" + asset.name + "' of the package '" + package->name.FullName() + "' refers to '" +
                          reference + "', which no package" + (holders.contains(reference) ? InVariant(variant) : "") +
                          " holds.");
        }
      }
    }
  }
  // Depth first, without recursion: 0 unseen, 1 on the current path, 2 done.
  std::map<std::string, int> state;
  for (const auto& [start, owned] : owners) {
    if (state[start] != 0) continue;
    // The path keeps pointers to the keys of `owners` with the position of the next reference to
    // follow. Map keys stay where they are while the vector grows.
    std::vector<std::pair<const std::string*, std::size_t>> path{{&start, 0}};
    state[start] = 1;
    while (!path.empty()) {
      auto& [name, next] = path.back();
      const Asset& asset = *owners.at(*name).asset;
      if (next == asset.references.size()) {
        state[*name] = 2;
        path.pop_back();
        continue;
      }
      // The position moves on before a new step is added below, because emplace_back may move the
      // vector's elements and leave `name` and `next` dangling. `target` lies in the asset and
      // stays valid.
      const std::string& target = asset.references[next++];
      const int seen = state[target];
      // A target on the current path closes a cycle; one marked 2 has been followed to its end and
      // needs no second visit. An asset that refers to itself is caught here as well, since it was
      // marked 1 when it was put on the path.
      if (seen == 1) {
        std::string cycle;
        bool on = false;
        // Leaves out the steps that merely lead to the cycle: with the path D, A, B and the target
        // A, the message shows "A -> B -> A".
        for (const auto& step : path) {
          on = on || *step.first == target;
          if (on) cycle += *step.first + " -> ";
        }
        throw PackError("The assets refer to each other in a cycle: " + cycle + target + ".");
      }
      if (seen == 0) {
        state[target] = 1;
        path.emplace_back(&owners.find(target)->first, 0);
      }
    }
  }
}

// The assets of other packages that loading `asset` reaches, directly or through assets of its own
// package: those must be loaded first.
std::vector<std::string> DependenciesOf(const Package& package, const Asset& asset) {
  // The walk stops at the first asset outside the package. If A and B are in this package, A
  // refers to B, B to C elsewhere and C to D in a third package, A gets C; D is listed for C when
  // its own package is handled.
  std::set<std::string> outside;
  std::set<std::string> seen{asset.name};
  std::vector<const Asset*> open{&asset};
  while (!open.empty()) {
    const Asset* each = open.back();
    open.pop_back();
    for (const std::string& reference : each->references) {
      auto own = package.byName.find(reference);
      if (own == package.byName.end()) {
        outside.insert(reference);
      } else if (seen.insert(reference).second) {
        open.push_back(&package.assets[own->second]);
      }
    }
  }
  return {outside.begin(), outside.end()};
}

// Gives paths relative to `folder`, which has to come without a closing "/": for "content",
// "content/ui/a.png" becomes "ui/a.png". Sorting makes the result independent of the order in
// which the file system lists files.
std::vector<std::string> ContentFiles(engine::IFileSystem& files, const std::string& folder) {
  if (!files.DirectoryExists(folder)) throw PackError("The content folder '" + folder + "' does not exist.");
  std::vector<std::string> names;
  for (const std::string& path : files.ListFiles(folder, true)) names.push_back(path.substr(folder.size() + 1));
  std::sort(names.begin(), names.end());
  return names;
}

// Fills the package with the content files its rules pick, in the order of the rules, then sorts
// them by name. Expects `content` relative to `folder`, as ContentFiles returns it.
void ReadAssets(engine::IFileSystem& files, const std::string& folder, const std::vector<std::string>& content,
                Package& package) {
  const std::string& full = package.name.FullName();
  std::string base = package.spec->Folder;
  while (!base.empty() && base.back() == '/') base.pop_back();
  // The pattern finds a ".." segment at any depth: for "a/../b" it is tried on "x/a/../b/x". An
  // absolute folder or one with a backslash is refused too.
  if (!base.empty()) {
    // The folder must stay inside the content folder.
    if (base.front() == '/' || base.find('\\') != std::string::npos || MatchPattern("**/../**", "x/" + base + "/x") ||
        base == "..") {
      throw PackError("The package '" + full + "': the folder '" + base + "' is not inside the content folder.");
    }
    // The closing "/" keeps the folder "ui" from also taking "ui2/a.png".
    base += '/';
  }
  for (const FileRule& rule : package.spec->Files) {
    for (const std::string& pattern : rule.Patterns) {
      // Set as soon as a file matches, even when an earlier rule already took that file. Thus a
      // general pattern after a specific one isn't reported as matching nothing.
      bool any = false;
      for (const std::string& path : content) {
        if (!path.starts_with(base)) continue;
        // Asset names leave out the package's folder, so "en/title.png" below "en" and
        // "fr/title.png" below "fr" are both named "title.png". That is how variants share asset
        // names.
        const std::string name = path.substr(base.size());
        if (!MatchPattern(pattern, name)) continue;
        any = true;
        // A file that an earlier rule of this package took stays as that rule says.
        if (package.byName.contains(name)) continue;
        CheckText("The asset name", name);
        Asset asset{name, KindOf(rule, name, full), &rule, files.ReadAllBytes(folder + "/" + path), {}, {}};
        if (IsJson(asset.kind)) {
          const std::string_view text(reinterpret_cast<const char*>(asset.bytes.data()), asset.bytes.size());
          const auto json = nlohmann::json::parse(text, nullptr, false);
          if (json.is_discarded()) throw PackError("The content file '" + path + "' is not JSON.");
          std::set<std::string> references;
          CollectReferences(json, references);
          // A referenced name can end up in the lists as a dependency, so it has the same limit as
          // an asset's own name.
          for (const auto& reference : references) CheckText("The asset name", reference);
          asset.references.assign(references.begin(), references.end());
        }
        package.byName.emplace(name, package.assets.size());
        package.assets.push_back(std::move(asset));
      }
      // A pattern without a match stops the pack, so a typing error in the manifest doesn't
      // quietly drop content.
      if (!any) throw PackError("The package '" + full + "': the pattern '" + pattern + "' matches no content file.");
    }
  }
  // The order of assets in the package file and in the lists comes from their names, not from the
  // order of the rules.
  std::sort(package.assets.begin(), package.assets.end(),
            [](const Asset& a, const Asset& b) { return a.name < b.name; });
  package.byName.clear();
  // Sorting has moved the assets, so the old positions are wrong, and DependenciesOf looks assets
  // up through this map.
  for (std::size_t i = 0; i < package.assets.size(); ++i) package.byName.emplace(package.assets[i].name, i);
}

// Hands the package dependencies and then the sorted assets to the writer, using the call that
// fits each asset's kind. The result is not masked yet; that is left to Seal.
std::vector<std::byte> BuildPackageFile(const Package& package, const std::vector<std::string>& packageDependencies) {
  const std::string& full = package.name.FullName();
  engine::AssetPackageWriter writer(full);
  for (const std::string& dependency : packageDependencies) writer.AddDependency(dependency);
  for (const Asset& asset : package.assets) {
    const std::string_view text(reinterpret_cast<const char*>(asset.bytes.data()), asset.bytes.size());
    try {
      switch (asset.kind) {
        case PackageAssetKind::Text:
          writer.AddBytes(asset.name, asset.bytes);
          break;
        case PackageAssetKind::Settings:
          writer.AddSettings(asset.name, asset.rule->Class, text);
          break;
        case PackageAssetKind::Template:
          writer.AddTemplate(asset.name, text);
          break;
        case PackageAssetKind::Scene:
          writer.AddScene(asset.name, text);
          break;
        case PackageAssetKind::Shader:
          writer.AddShader(asset.name, text);
          break;
        case PackageAssetKind::Sprite: {
          engine::SpriteInfo info;
          // A "Rect" in the rule makes the picture's header irrelevant, so a picture in a format
          // that ReadPictureSize doesn't know can still be packed. Without one, the whole picture
          // is taken, starting at 0, 0.
          if (asset.rule->SpriteRect) {
            info.rect = *asset.rule->SpriteRect;
          } else {
            const auto size = ReadPictureSize(asset.bytes);
            if (!size) {
              throw PackError("The sprite '" + asset.name + "' is neither PNG nor JPEG; give its rule a \"Rect\".");
            }
            info.rect = Rect(0, 0, static_cast<float>(size->Width), static_cast<float>(size->Height));
          }
          info.pivot = asset.rule->Pivot;
          info.border = asset.rule->Border;
          info.pixelsPerUnit = asset.rule->PixelsPerUnit;
          writer.AddSprite(asset.name, asset.bytes, info);
          break;
        }
      }
    } catch (const PackError&) {
      throw;
    } catch (const Error& error) {
      throw PackError("The package '" + full + "': " + error.what());
    }
  }
  return writer.ToBytes();
}

// Local bytes, served bytes and the list numbers of one package.
void Seal(Package& package) {
  const std::string& full = package.name.FullName();
  const LoadType loadType = package.spec->LoadType;
  const std::int32_t length = Int32Size(package.local.size(), "The package '" + full + "'");
  const std::int32_t hashCode = VerifierHelper::GetCrc32(package.local);
  // The key follows from the hash code that the lists carry, so it can be derived again from a
  // list entry. It has to be computed before the bytes are changed.
  const ListMask key = HashCodeMask(hashCode);
  // At most one of these two lines applies; for the other load types the local bytes stay plain.
  // Both change `local` in place, so the copy for the application is masked too.
  if (loadType == LoadType::LoadFromMemoryAndQuickDecrypt) EncryptionHelper::GetQuickSelfXorBytes(package.local, key);
  if (loadType == LoadType::LoadFromMemoryAndDecrypt) EncryptionHelper::GetSelfXorBytes(package.local, key);
  std::int32_t zipHashCode = hashCode;
  if (package.spec->Compress) {
    auto compressed = ZipHelper::Compress(package.local);
    if (!compressed) throw PackError("The package '" + full + "' could not be compressed.");
    package.served = std::move(*compressed);
    zipHashCode = VerifierHelper::GetCrc32(package.served);
  } else {
    // Served as it lies locally: the zip fields equal the local ones, which is how the client
    // tells a plain download from a compressed one, whatever the mask does to the bytes' CRC.
    package.served = package.local;
  }
  // Taken from what is really served: for a package of 1000 bytes that compresses to 400, Length
  // is 1000 and ZipLength is 400.
  const std::int32_t zipLength = Int32Size(package.served.size(), "The served package '" + full + "'");
  package.packed = PackedPackage{package.name,
                                 loadType,
                                 length,
                                 hashCode,
                                 VerifierHelper::ComputeHash(package.served),
                                 zipLength,
                                 zipHashCode,
                                 static_cast<std::int32_t>(package.assets.size()),
                                 package.inApp};
}

// Needs a package that has been through Seal and whose assets have their dependencies; before
// that, `packed` holds placeholder values.
ListResourceRecord RecordOf(const Package& package) {
  ListResourceRecord record{
      package.name,           package.packed.LoadType,  package.packed.Length,      package.packed.HashCode,
      package.packed.Md5Code, package.packed.ZipLength, package.packed.ZipHashCode, {}};
  for (const Asset& asset : package.assets) record.Assets.push_back({asset.name, asset.dependencies});
  return record;
}

// The groups over `members` (positions into `packages`, in list order).
std::vector<ListGroupRecord> GroupsOf(const std::vector<Package>& packages, const std::vector<std::size_t>& members) {
  std::map<std::string, std::vector<std::uint16_t>> groups;
  // Groups are first created from all packages, so a group with no package among `members` still
  // appears in the list, with no indices.
  for (const auto& package : packages) {
    for (const auto& group : package.spec->Groups) groups[group];
  }
  for (std::size_t index = 0; index < members.size(); ++index) {
    // The index counts within `members`, not within `packages`: with the members {0, 2}, the
    // package at position 2 is entered as 1, which is its place in the list being written.
    for (const auto& group : packages[members[index]].spec->Groups) {
      auto& indices = groups[group];
      // Indices arrive in rising order, so comparing with the last one is enough to skip a package
      // that names a group twice. The cast can't cut off bits, because PlanPack limits grouped
      // packs to 65,536 packages.
      if (indices.empty() || indices.back() != index) indices.push_back(static_cast<std::uint16_t>(index));
    }
  }
  std::vector<ListGroupRecord> records;
  for (auto& [name, indices] : groups) records.push_back({name, std::move(indices)});
  return records;
}

// Takes the version from the manifest, or from app.json when the manifest has none. If both give
// one they must be equal, so that the server folder fits the application. An app.json without a
// text "Version" counts as giving none.
std::string AppVersionOf(const Manifest& manifest, const PackOptions& options, engine::IFileSystem& files) {
  std::optional<std::string> fromApp;
  if (options.AppFolder) {
    const std::string path = *options.AppFolder + "/app.json";
    if (files.FileExists(path)) {
      const auto json = nlohmann::json::parse(files.ReadAllText(path), nullptr, false);
      if (json.is_discarded() || !json.is_object()) throw PackError("'" + path + "' is not a JSON object.");
      if (json.contains("Version") && json["Version"].is_string()) fromApp = json["Version"].get<std::string>();
    }
  }
  if (manifest.AppVersion && fromApp && *manifest.AppVersion != *fromApp) {
    throw PackError("The manifest's AppVersion '" + *manifest.AppVersion + "' differs from the application's '" +
                    *fromApp + "'.");
  }
  if (manifest.AppVersion) return *manifest.AppVersion;
  if (fromApp) return *fromApp;
  throw PackError("Manifest: key 'AppVersion': missing, and no application folder with an app.json gives it.");
}

std::vector<std::byte> BytesOf(std::string_view text) {
  const auto* data = reinterpret_cast<const std::byte*>(text.data());
  return {data, data + text.size()};
}

// Reads every list back with the shell's own readers, so nothing is written that the client
// would refuse.
void ReadBack(const PackPlan& plan, const std::vector<std::byte>& versionList,
              const std::vector<std::byte>& compressedVersionList) {
  // Each list is parsed into a catalogue of its own where the reader needs one, so one list's
  // entries can't mix with another's. The results are dropped; what counts is that no reader
  // throws.
  try {
    VersionListParseHelper::OnParseResourceDele ignore = [](const ParsedResourceInfo&) {};
    ResourceCatalogue served;
    // The version list is read in both forms: here the compressed bytes as served, and below the
    // uncompressed bytes as stored.
    VersionListParseHelper::ParseWebVersionList(served, Constant::VersionListHeader, "version list",
                                                compressedVersionList, {});
    ResourceCatalogue stored;
    VersionListParseHelper::ParseUpdateableVersionList(stored, Constant::VersionListHeader, versionList, {}, ignore);
    // Picks the lists out of the application's files by path; package files match neither name and
    // are passed over.
    for (const PackFile& file : plan.AppFiles) {
      if (file.Path == PathHelper::GetResourceNameWithSuffix(Constant::ResourceListFileName)) {
        VersionListParseHelper::ParseResourceList(nullptr, Constant::ReadOnlyListHeader, file.Bytes, {}, ignore);
      } else if (file.Path == PathHelper::GetResourceNameWithSuffix(Constant::VersionListFileName)) {
        ResourceCatalogue shipped;
        VersionListParseHelper::ParsePackageVersionFile(shipped, Constant::PackageListHeader, "package list",
                                                        file.Bytes, nullptr, {});
      }
    }
    ReadVersionInfo(WriteVersionInfo(plan.Version));
  } catch (const std::exception& error) {
    // The readers may wrap the real cause in further exceptions, so the whole chain goes into the
    // message.
    throw PackError("The client would refuse these lists: " + MessageChain(error));
  }
}

// Players who hold a version of the resources never fetch its packages again: publishing other
// content under a version already on the server would leave them with content the version does not
// describe. Packing the same content again gives the same version list, which stays allowed.
void CheckPublishedVersion(const PackOptions& options, const std::string& versionFolder, const VersionInfo& version) {
  engine::IFileSystem& files = engine::FileSystem::Current();
  const std::string published =
      options.OutFolder + "/" + versionFolder + "/" + std::string(RequestVersionFile::VersionFileName);
  // Nothing is published in this folder yet, so there is nothing to compare.
  if (!files.FileExists(published)) return;
  VersionInfo old;
  try {
    old = ReadVersionInfo(files.ReadAllText(published));
  } catch (const FormatError&) {
    // Not a version file: no player can have started from it.
    return;
  }
  const SourceVersionData& before = old.SourceVersionData;
  const SourceVersionData& now = version.SourceVersionData;
  // With 7 published, packing 7 again passes if the list's MD5 is the same, and 8 passes with any
  // content; 7 with another MD5 goes on to the error. The list holds the hashes of all packages,
  // so changed package bytes show up in its MD5.
  if (before.InternalResourceVersion != now.InternalResourceVersion ||
      before.VersionListMd5Code == now.VersionListMd5Code) {
    return;
  }
  throw PackError("The content server already publishes other content as InternalResourceVersion " +
                  std::to_string(now.InternalResourceVersion) + " in '" + versionFolder +
                  "'; raise InternalResourceVersion to publish changed content.");
}

}  // namespace

// Reads the manifest's content and returns the bytes of all files to write, without writing any.
// The packages hold pointers into `manifest`, which is why it has to stay unchanged during the
// call.
PackPlan PlanPack(const Manifest& manifest, const PackOptions& options) {
  engine::IFileSystem& files = engine::FileSystem::Current();
  PackPlan plan;
  const std::string appVersion = AppVersionOf(manifest, options, files);
  CheckFolderName("Platform", manifest.Platform);
  CheckFolderName("AppVersion", appVersion);
  // For the platform "Android" and the version "1.2.0" this is "Android/1.2.0", below the output
  // folder.
  plan.VersionFolder = manifest.Platform + "/" + appVersion;
  const std::string prefix = NormalisePrefix(manifest.UpdatePrefixUri);
  const std::string gameVersion = manifest.ApplicableGameVersion.value_or(appVersion);
  CheckText("The applicable game version", gameVersion);

  // The packages, in list order, each name once.
  std::vector<Package> packages;
  for (const PackageSpec& spec : manifest.Packages) {
    // Checked ahead of the ResourceName on the next line, so an empty name gets this message.
    if (spec.Name.empty()) throw PackError("A package has an empty name.");
    ResourceName name(spec.Name, spec.Variant ? NullableText(*spec.Variant) : NullableText(nullptr));
    CheckPackageName(spec, name);
    for (const auto& group : spec.Groups) {
      if (group.empty()) throw PackError("The package '" + name.FullName() + "' names an empty group.");
      CheckText("The group name", group);
    }
    packages.push_back(Package{&spec, name, {}, {}, false, {}, {}});
  }
  // From here on the order is fixed: it is the order of the lists, and the groups refer to
  // packages by their position in it.
  std::sort(packages.begin(), packages.end(),
            [](const Package& a, const Package& b) { return a.name.CompareTo(b.name) < 0; });
  std::set<std::string> fullNames;
  // After sorting, equal names are neighbours. The full name is checked separately through the
  // set, because the files are named after it and must not overwrite each other.
  for (std::size_t i = 0; i < packages.size(); ++i) {
    if (i > 0 && packages[i].name == packages[i - 1].name) {
      throw PackError("The package '" + packages[i].name.FullName() + "' is listed twice.");
    }
    if (!fullNames.insert(packages[i].name.FullName()).second) {
      throw PackError("Two packages have the full name '" + packages[i].name.FullName() + "'.");
    }
  }
  const bool grouped = std::any_of(packages.begin(), packages.end(), [](auto& p) { return !p.spec->Groups.empty(); });
  // Indices have 16 bits, so the highest is 65,535, which allows 65,536 packages. Without groups
  // no index is stored and the limit doesn't apply.
  if (grouped && packages.size() > std::size_t{std::numeric_limits<std::uint16_t>::max()} + 1) {
    throw PackError("Groups can index at most 65,536 packages.");
  }

  std::string content = options.ContentFolder;
  while (content.size() > 1 && content.back() == '/') content.pop_back();
  const std::vector<std::string> contentFiles = ContentFiles(files, content);
  // The packages are read completely before the checks below, which look across all of them.
  for (Package& package : packages) ReadAssets(files, content, contentFiles, package);

  // What may be loaded together: without variants, every package; with them, those without a
  // variant and those of each variant in turn.
  std::set<std::string> variants;
  for (const Package& package : packages) {
    if (package.name.Variant()) variants.insert(*package.name.Variant());
  }
  std::vector<std::optional<std::string>> choices;
  // One round with no variant covers a pack without variants. With the variants "en" and "fr"
  // there are two rounds: the plain packages with "en", then the plain packages with "fr".
  if (variants.empty()) choices.emplace_back();
  for (const auto& variant : variants) choices.emplace_back(variant);
  std::map<std::string, std::set<std::string>> holders;  // asset name to the packages holding it
  for (const Package& package : packages) {
    for (const Asset& asset : package.assets) holders[asset.name].insert(package.name.FullName());
  }
  // Has to pass before dependencies are worked out: it makes sure that each reference has a holder
  // for the lookup in `holders` below.
  for (const auto& choice : choices) CheckLoadableTogether(Usable(packages, choice), choice, holders);
  for (Package& package : packages) {
    std::set<std::string> needed;
    for (Asset& asset : package.assets) {
      asset.dependencies = DependenciesOf(package, asset);
      for (const auto& dependency : asset.dependencies) {
        // A dependency may be held by one package per variant; all of them are entered, since the
        // variant in use isn't known while packing.
        for (const auto& holder : holders[dependency]) needed.insert(holder);
      }
    }
    needed.erase(package.name.FullName());
    package.local = BuildPackageFile(package, {needed.begin(), needed.end()});
    package.inApp = options.Ship == ShipMode::All || (options.Ship == ShipMode::Manifest && package.spec->InApp);
    // Needs `local` and `inApp` from the lines above, and sets the `packed` that is copied next.
    Seal(package);
    plan.Packages.push_back(package.packed);
  }

  // The version list, as stored and as served.
  std::vector<std::size_t> all(packages.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
  CatalogueListContent catalogue{gameVersion, manifest.InternalResourceVersion, {}, GroupsOf(packages, all)};
  // Runs after the loop that seals the packages, because the records carry their final lengths and
  // hashes.
  for (const Package& package : packages) catalogue.Resources.push_back(RecordOf(package));
  const std::vector<std::byte> versionList =
      WriteUnderDerivedMask([&](const ListMask& mask) { return VersionListWriter::WriteVersionList(catalogue, mask); });
  auto compressed = ZipHelper::Compress(versionList);
  if (!compressed) throw PackError("The version list could not be compressed.");
  // Computed from the compressed bytes, because those are what the server holds; the MD5 becomes
  // part of the file's name and goes into the version file.
  const std::string versionListMd5 = VerifierHelper::ComputeHash(*compressed);

  VersionInfo& version = plan.Version;
  version.ForceUpdateGame = manifest.ForceUpdateGame;
  version.GameVersion = manifest.GameVersion.value_or(appVersion);
  version.InternalGameVersion = manifest.InternalGameVersion;
  version.TestAccountList = manifest.TestAccountList;
  version.SourceVersionData.InternalResourceVersion = manifest.InternalResourceVersion;
  version.SourceVersionData.UpdatePrefixUri = prefix;
  version.SourceVersionData.VersionListLength = Int32Size(versionList.size(), "The version list");
  version.SourceVersionData.VersionListHashCode = VerifierHelper::GetCrc32(versionList);
  version.SourceVersionData.VersionListMd5Code = versionListMd5;
  version.SourceVersionData.VersionListCompressedLength = Int32Size(compressed->size(), "The version list");
  version.SourceVersionData.VersionListCompressedHashCode = VerifierHelper::GetCrc32(*compressed);

  // Waits until the version is filled in, as it compares the new list's MD5 with the published
  // one.
  CheckPublishedVersion(options, plan.VersionFolder, version);
  // The version file lies directly in the versioned folder under a fixed name, without the prefix:
  // it is what tells the prefix and the list's MD5.
  plan.ServerFiles.push_back({std::string(RequestVersionFile::VersionFileName), BytesOf(WriteVersionInfo(version))});
  plan.ServerFiles.push_back(
      {prefix + PathHelper::GetResourceNameWithMd5AndSuffix(Constant::VersionListFileName, versionListMd5),
       *compressed});
  // The MD5 of the served bytes is part of the name, so changed content gets a new file name.
  for (const Package& package : packages) {
    plan.ServerFiles.push_back(
        {prefix + PathHelper::GetResourceNameWithMd5AndSuffix(package.name.FullName(), package.packed.Md5Code),
         package.served});
  }

  // The application's read-only folder.
  if (options.AppFolder) {
    std::vector<std::size_t> shipped;
    ReadWriteResourceInfoMap readOnly;
    for (std::size_t i = 0; i < packages.size(); ++i) {
      const Package& package = packages[i];
      if (!package.inApp) continue;
      shipped.push_back(i);
      readOnly.emplace(package.name,
                       ReadWriteResourceInfo(package.packed.LoadType, package.packed.Length, package.packed.HashCode));
      // The application gets the local form, uncompressed even when the package is served
      // compressed, with the length and hash code entered in its list above.
      plan.AppFiles.push_back({PathHelper::GetResourceNameWithSuffix(package.name.FullName()), package.local});
    }
    // Written even when no package ships; the list is then empty.
    plan.AppFiles.push_back({PathHelper::GetResourceNameWithSuffix(Constant::ResourceListFileName),
                             WriteUnderDerivedMask([&](const ListMask& mask) {
                               return VersionListWriter::WriteResourceList(Constant::ReadOnlyListHeader, readOnly,
                                                                           mask);
                             })});
    // The package list serves the package mode, which loads only what ships: it is written when
    // the shipped packages hold every asset their assets need, whatever the variant.
    std::set<std::string> shippedAssets;
    for (std::size_t i : shipped) {
      for (const Asset& asset : packages[i].assets) shippedAssets.insert(asset.name);
    }
    plan.WritesPackageList = true;
    // Looking at direct dependencies is enough: an asset they name is itself among the shipped
    // ones, so its own dependencies are checked in the same loop.
    for (std::size_t i : shipped) {
      for (const Asset& asset : packages[i].assets) {
        for (const auto& dependency : asset.dependencies) {
          if (!shippedAssets.contains(dependency)) plan.WritesPackageList = false;
        }
      }
    }
    if (plan.WritesPackageList) {
      // The groups are built anew over `shipped`, because their indices must fit this shorter
      // list.
      CatalogueListContent shippedList{gameVersion, manifest.InternalResourceVersion, {}, GroupsOf(packages, shipped)};
      for (std::size_t i : shipped) shippedList.Resources.push_back(RecordOf(packages[i]));
      plan.AppFiles.push_back({PathHelper::GetResourceNameWithSuffix(Constant::VersionListFileName),
                               WriteUnderDerivedMask([&](const ListMask& mask) {
                                 return VersionListWriter::WritePackageList(shippedList, mask);
                               })});
    }
  }
  // The last step, so a plan that the readers refuse is not returned and WritePack doesn't run.
  ReadBack(plan, versionList, *compressed);
  return plan;
}

namespace {

// Writes `tree` into the fresh folder beside its place; the swap moves it in later.
void WriteBeside(engine::IFileSystem& files, const std::string& fresh, const std::vector<PackFile>& tree) {
  // Clears what an interrupted run may have left, so that old files don't mix with the new tree.
  files.DeleteDirectory(fresh);
  files.CreateDirectories(fresh);
  for (const PackFile& file : tree) engine::WriteFileAtomically(files, fresh + "/" + file.Path, file.Bytes);
  // Syncs the folder after its files are written and before MoveIn renames it into place.
  files.SyncDirectory(fresh);
}

// The state of replacing one output folder, kept so that a failure can be undone. An empty `fresh`
// means that nothing was started for it; `done` means that the new folder stands at `root`;
// `hadOld` tells whether there is a former folder to put back.
struct Swap {
  std::string root;
  std::string fresh;
  std::string old;
  bool hadOld = false;
  bool done = false;
};

void MoveIn(engine::IFileSystem& files, Swap& swap) {
  swap.old = swap.root + ".pack-old";
  // Frees the name for the move below. WritePack has called Recover before, so a folder still
  // found here is a leftover and not the sole copy of the output.
  files.DeleteDirectory(swap.old);
  swap.hadOld = files.DirectoryExists(swap.root);
  if (swap.hadOld) files.Move(swap.root, swap.old);
  try {
    files.Move(swap.fresh, swap.root);
  } catch (...) {
    // The new folder could not take the place, so the former one returns at once. `done` stays
    // false, and WritePack then just removes the fresh folder.
    if (swap.hadOld) files.Move(swap.old, swap.root);
    throw;
  }
  swap.done = true;
}

// Meant for a swap that is done: `root` then holds the new folder, which is deleted before the
// former one moves back. Without a former folder, `root` ends up absent, as it was before.
void MoveBack(engine::IFileSystem& files, const Swap& swap) {
  files.DeleteDirectory(swap.root);
  if (swap.hadOld) files.Move(swap.old, swap.root);
}

// A run that stopped between the two moves of a swap left the old folder aside: put it back.
void Recover(engine::IFileSystem& files, const std::string& root) {
  const std::string old = root + ".pack-old";
  // When `root` exists, the folder set aside is merely a stale copy and stays for MoveIn to
  // delete.
  if (!files.DirectoryExists(root) && files.DirectoryExists(old)) files.Move(old, root);
}

}  // namespace

// Replaces whole folders, so files there that aren't in the plan disappear. All new folders are
// written before the first swap, so a failure while writing leaves the present outputs as they
// were.
void WritePack(const PackPlan& plan, const PackOptions& options) {
  engine::IFileSystem& files = engine::FileSystem::Current();
  std::vector<Swap> swaps;
  swaps.push_back({options.OutFolder + "/" + plan.VersionFolder, {}, {}, false, false});
  if (options.AppFolder) swaps.push_back({*options.AppFolder + "/packages", {}, {}, false, false});
  // In the same order as `swaps`: the server's files first, then the application's. Without an
  // application folder the second entry isn't used.
  const std::vector<PackFile>* trees[] = {&plan.ServerFiles, &plan.AppFiles};
  try {
    for (std::size_t i = 0; i < swaps.size(); ++i) {
      // Has to come before MoveIn, which deletes the folder set aside; after an interrupted swap
      // that folder may be the sole copy.
      Recover(files, swaps[i].root);
      files.CreateDirectories(engine::ParentPath(swaps[i].root));
      // Recorded before writing starts, so the cleanup below also removes a partly written folder.
      swaps[i].fresh = swaps[i].root + ".pack-new";
      WriteBeside(files, swaps[i].fresh, *trees[i]);
    }
    for (Swap& swap : swaps) MoveIn(files, swap);
  } catch (...) {
    // Undoes in reverse order. If the application's swap fails after the server's is done, the
    // server's former folder is put back, so both outputs stay on the same version. Each step has
    // its own handler, so one failure doesn't stop the rest, and the first error is thrown on.
    for (auto swap = swaps.rbegin(); swap != swaps.rend(); ++swap) {
      try {
        if (swap->done) MoveBack(files, *swap);
        if (!swap->fresh.empty()) files.DeleteDirectory(swap->fresh);
      } catch (const std::exception&) {
        // Left for the next run, which puts an old folder set aside back first.
      }
    }
    throw;
  }
  // The former folders go once all swaps are done; until then they are needed for going back.
  // Failing to delete one isn't an error, since the new output is already in place.
  for (const Swap& swap : swaps) {
    try {
      files.DeleteDirectory(swap.old);
    } catch (const std::exception&) {
      // A stale copy beside the output; the next run removes it.
    }
  }
}

}  // namespace hull::pack
