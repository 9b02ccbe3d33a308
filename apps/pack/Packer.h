#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Manifest.h"
#include "hull/resources/catalogue/ResourceName.h"
#include "hull/resources/version/VersionInfo.h"

namespace hull::pack {

/// Which packages the application's read-only folder receives.
enum class ShipMode {
  Manifest,  ///< those the manifest marks "InApp"
  All,       ///< every package (package mode)
  None,      ///< none (an application that downloads everything)
};

struct PackOptions {
  std::string ContentFolder;
  /// The content server's root; the pack replaces its folder "<Platform>/<AppVersion>".
  std::string OutFolder;
  /// The application folder; the pack replaces its read-only folder "packages". Absent: no app.
  std::optional<std::string> AppFolder;
  ShipMode Ship = ShipMode::Manifest;
};

/// One file of the output, by its path below its root.
struct PackFile {
  std::string Path;
  std::vector<std::byte> Bytes;
};

/// One package as the lists describe it.
struct PackedPackage {
  hull::ResourceName ResourceName;
  hull::LoadType LoadType;
  std::int32_t Length;
  std::int32_t HashCode;
  std::string Md5Code;
  std::int32_t ZipLength;
  std::int32_t ZipHashCode;
  std::int32_t AssetCount;
  bool InApp;
};

/// Everything a pack writes, built and checked in memory.
struct PackPlan {
  /// "<Platform>/<AppVersion>", below the content server's root.
  std::string VersionFolder;
  /// Below the versioned folder: "Version.txt", the compressed version list and the packages.
  std::vector<PackFile> ServerFiles;
  /// Below the application folder's "packages": the shipped packages, the read-only list and, when
  /// the shipped packages hold every asset they need, the package list.
  std::vector<PackFile> AppFiles;
  bool WritesPackageList = false;
  /// In list order.
  std::vector<PackedPackage> Packages;
  hull::VersionInfo Version;
};

/// Reads the content and builds every output file in memory: packages, dependencies, lists,
/// version file. Writes nothing. Reads through the current file system. Throws PackError for a
/// manifest or content that can't be packed: a package name or variant that is empty, longer than
/// 255 bytes or not a safe file name, a duplicate package or full name, a pattern that matches no
/// file, a file that isn't what its kind needs, an asset held by two packages that may be loaded
/// together, a reference to an asset no such package holds, a cycle of references among assets,
/// and any name longer than its length field. IoError when the content can't be read.
PackPlan PlanPack(const Manifest& manifest, const PackOptions& options);

/// Writes a plan: each of the two output folders is written beside its place and then moved in,
/// so a failure leaves both as they were before. Throws IoError.
void WritePack(const PackPlan& plan, const PackOptions& options);

/// The command line: hull-pack --content DIR --manifest FILE --out DIR [--app DIR]
/// [--ship manifest|all|none]. Returns the exit code: 0 done, 1 refused or failed, 2 bad usage.
int PackMain(int argc, char** argv);

}  // namespace hull::pack
