#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <string_view>

#include "Packer.h"
#include "SignCommand.h"
#include "hull/base/format/Format.h"
#include "hull/engine/files/FileSystem.h"

namespace hull::pack {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

const char* LoadTypeName(LoadType loadType) {
  switch (loadType) {
    case LoadType::LoadFromFile:
      return "from file";
    case LoadType::LoadFromMemory:
      return "from memory";
    case LoadType::LoadFromMemoryAndQuickDecrypt:
      return "from memory, quick mask";
    case LoadType::LoadFromMemoryAndDecrypt:
      return "from memory, full mask";
  }
  return "?";
}

void PrintSummary(const PackPlan& plan, const PackOptions& options) {
  for (const PackedPackage& package : plan.Packages) {
    std::printf("%s\n", Format("package {0}: {1} assets, {2} bytes, {3}{4}{5}", package.ResourceName.FullName(),
                               package.AssetCount, package.Length, LoadTypeName(package.LoadType),
                               package.ZipLength != package.Length || package.ZipHashCode != package.HashCode
                                   ? Format(", {0} bytes compressed", package.ZipLength)
                                   : std::string(),
                               package.InApp && options.AppFolder ? ", in the app" : "")
                            .c_str());
  }
  const auto& source = plan.Version.SourceVersionData;
  std::printf("%s\n", Format("version list: {0} bytes, {1} compressed, served as {2}version_{3}.vessa3d",
                             source.VersionListLength, source.VersionListCompressedLength, source.UpdatePrefixUri,
                             source.VersionListMd5Code)
                          .c_str());
  std::printf("content server: %s/%s\n", options.OutFolder.c_str(), plan.VersionFolder.c_str());
  if (options.AppFolder) {
    std::printf("read-only folder: %s/packages%s\n", options.AppFolder->c_str(),
                plan.WritesPackageList ? "" : " (no package list: the shipped packages need others)");
  }
}

}  // namespace

int PackMain(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "keygen") return KeygenMain(argc, argv);
  if (argc > 1 && std::string_view(argv[1]) == "sign") return SignMain(argc, argv);
  CLI::App cli{
      "hull-pack: packs a content folder for the content server and the application\n"
      "  hull-pack keygen --help, hull-pack sign --help: key pairs and signed code packages"};
  PackOptions options;
  std::string manifestPath;
  std::string appFolder;
  std::string ship = "manifest";
  cli.add_option("--content", options.ContentFolder, "the content folder")->required();
  cli.add_option("--manifest", manifestPath, "the manifest (JSON)")->required();
  cli.add_option("--out", options.OutFolder, "the content server's root")->required();
  cli.add_option("--app", appFolder, "the application folder whose read-only folder receives the shipped packages");
  cli.add_option("--ship", ship, "which packages the application ships: manifest, all or none")
      ->check(CLI::IsMember({"manifest", "all", "none"}));
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::printf("%s", cli.help().c_str());
    return kExitOk;
  } catch (const CLI::ParseError& error) {
    std::fprintf(stderr, "hull-pack: %s\n", error.what());
    return kExitUsage;
  }
  if (!appFolder.empty()) options.AppFolder = appFolder;
  options.Ship = ship == "all" ? ShipMode::All : ship == "none" ? ShipMode::None : ShipMode::Manifest;
  try {
    const Manifest manifest = ReadManifest(engine::FileSystem::Current().ReadAllText(manifestPath));
    const PackPlan plan = PlanPack(manifest, options);
    WritePack(plan, options);
    PrintSummary(plan, options);
    return kExitOk;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "hull-pack: %s\n", error.what());
    return kExitFailed;
  }
}

}  // namespace hull::pack
