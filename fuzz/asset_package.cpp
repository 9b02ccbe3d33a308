// A package from memory: opened, then every asset loaded, then unloaded.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "hull/engine/packages/AssetPackage.h"
#include "hull/engine/ui/graphics/Texture.h"

using namespace hull;

namespace {
// Pictures decode as 2 x 2 pixels when they start with "PIC", so that sprite data is reached.
bool Decode(std::span<const std::byte> bytes, std::int32_t& width, std::int32_t& height, std::vector<Color32>& pixels) {
  if (bytes.size() < 3 || std::memcmp(bytes.data(), "PIC", 3) != 0) return false;
  width = 2;
  height = 2;
  pixels.assign(4, Color32(1, 2, 3, 255));
  return true;
}

void LoadAll(const Ref<engine::AssetPackage>& package) {
  if (!package) return;
  for (const auto& name : package->GetAllAssetNames()) {
    fuzz::Expect<FormatError>([&] { (void)package->LoadAsset(name); });
  }
  package->Unload(true);
}
}  // namespace

// The same bytes are opened from memory and then from a file, whose assets are read as they load.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Reset();
  engine::Texture2D::SetDecoder(Decode);
  const auto bytes = fuzz::Bytes(data, size);
  Ref<engine::AssetPackage> package;
  fuzz::Expect<FormatError>(
      [&] { package = engine::AssetPackage::LoadFromMemory(std::vector<std::byte>(bytes.begin(), bytes.end())); });
  LoadAll(package);
  package.reset();

  static const std::string path = "/tmp/hull-fuzz-package-" + std::to_string(getpid());
  if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
  fuzz::Expect<FormatError>([&] { package = engine::AssetPackage::LoadFromFile(path); });
  LoadAll(package);
  return 0;
}
