/*
 * Runs the packing tool from the command line. PackMain passes the words "keygen" and "sign" on to
 * their own commands; otherwise it parses the flags, checks that the folders don't overlap, reads
 * the manifest, plans the pack, writes it and prints a summary. The plan is complete before
 * writing starts, so a problem found while planning leaves the outputs untouched. Results go to
 * standard output and errors to standard error, with one exit code for failures and another for
 * wrong usage.
 */
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string_view>

#include "Packer.h"
#include "SignCommand.h"
#include "hull/base/error/Error.h"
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
  // Reached for a value outside the four named ones; the summary then still prints.
  return "?";
}

void PrintSummary(const PackPlan& plan, const PackOptions& options) {
  for (const PackedPackage& package : plan.Packages) {
    // The finished text goes through "%s", so a percent sign in a package name isn't read as a
    // printf directive.
    std::printf("%s\n", Format("package {0}: {1} assets, {2} bytes, {3}{4}{5}", package.ResourceName.FullName(),
                               package.AssetCount, package.Length, LoadTypeName(package.LoadType),
                               package.ZipLength != package.Length || package.ZipHashCode != package.HashCode
                                   ? Format(", {0} bytes compressed", package.ZipLength)
                                   : std::string(),
                               package.InApp && options.AppFolder ? ", in the app" : "")
                            .c_str());
  }
  const auto& source = plan.Version.SourceVersionData;
  // The file name is spelled out here, while PlanPack builds the real one with PathHelper, so a
  // change to the naming there has to be repeated in this text.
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

// Whether `inner` is `outer` or lies below it; both resolved.
bool IsWithin(const std::filesystem::path& inner, const std::filesystem::path& outer) {
  // Compares whole path components, not characters: "/a/bc" is not within "/a/b", but "/a/b/c" is.
  // Equal paths count as within.
  auto [end, _] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
  return end == outer.end();
}

// The absolute, normalised path, links followed as far as they exist, without a closing separator.
std::filesystem::path Resolved(const std::string& path) {
  std::error_code error;
  auto resolved = std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
  // A path such as "/a/b/" ends with an empty component, which would make IsWithin miss "/a/b/c"
  // below it; the parent path drops that component.
  if (!resolved.empty() && !resolved.has_filename()) resolved = resolved.parent_path();
  // When the path can't be resolved, it is compared as written, with "." and ".." worked out from
  // the text.
  return resolved.empty() ? std::filesystem::path(path).lexically_normal() : resolved;
}

// An output inside the content would be packed as content by the next run, and content inside an
// output would be replaced by this one. Throws ArgumentError naming both flags.
void CheckOutputsApart(const PackOptions& options) {
  const auto content = Resolved(options.ContentFolder);
  const auto check = [&](const char* flag, const std::string& folder) {
    const auto output = Resolved(folder);
    // Equal folders end up here too, since IsWithin counts them as inside.
    if (IsWithin(output, content)) {
      throw ArgumentError(
          Format("{0} '{1}' is inside --content '{2}': the next pack would take its output for content.", flag, folder,
                 options.ContentFolder));
    }
    if (IsWithin(content, output)) {
      throw ArgumentError(Format("{0} '{1}' holds --content '{2}': packing would replace the content.", flag, folder,
                                 options.ContentFolder));
    }
  };
  check("--out", options.OutFolder);
  if (options.AppFolder) check("--app", *options.AppFolder);
}

}  // namespace

int PackMain(int argc, char** argv) {
  // Decided before the main parser sees the arguments, because that parser would demand --content,
  // --manifest and --out.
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
  // The parser has already limited the text to three words, so the last branch stands for
  // "manifest".
  options.Ship = ship == "all" ? ShipMode::All : ship == "none" ? ShipMode::None : ShipMode::Manifest;
  try {
    // Comes before reading and planning, so overlapping folders are refused before content is read
    // or an output is replaced.
    CheckOutputsApart(options);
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
