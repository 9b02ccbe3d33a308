#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "hull/base/math/Color.h"

namespace hull::player {

/// Decodes PNG or JPEG bytes with SDL2_image into RGBA pixels, the bottom row first. False, with
/// the outputs untouched, for bytes that are not such a picture or are damaged.
bool DecodePicture(std::span<const std::byte> bytes, std::int32_t& width, std::int32_t& height,
                   std::vector<Color32>& pixels);

/// Makes DecodePicture the engine's texture decoder (until the global store is reset).
void InstallPictureDecoder();

}  // namespace hull::player
