/*
 * Turns PNG or JPEG bytes in memory into bottom-first RGBA pixels and offers that function to the
 * engine's texture class. The bytes are probed for their format, decoded, then converted to one
 * pixel layout. The caller's outputs are set only after the SDL steps have succeeded.
 */
#include "sdl/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <limits>

#include "hull/engine/ui/graphics/Texture.h"

namespace hull::player {

bool DecodePicture(std::span<const std::byte> bytes, std::int32_t& width, std::int32_t& height,
                   std::vector<Color32>& pixels) {
  if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return false;
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!stream) return false;
  // Only the kinds a package carries; other formats SDL2_image knows are not tried.
  SDL_Surface* decoded = nullptr;
  // The probes put the stream back where it was, so the loader reads from the first byte.
  if (IMG_isPNG(stream)) {
    decoded = IMG_LoadPNG_RW(stream);
  } else if (IMG_isJPG(stream)) {
    decoded = IMG_LoadJPG_RW(stream);
  }
  // The loaders leave the stream open, so it is closed here once, whether or not decoding worked.
  SDL_RWclose(stream);
  if (!decoded) return false;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (!rgba) return false;
  std::vector<Color32> out(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
  SDL_LockSurface(rgba);
  for (int row = 0; row < rgba->h; ++row) {
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch;
    // In a picture 3 rows high, SDL's row 0 goes to row 2.
    Color32* target = out.data() + static_cast<size_t>(rgba->h - 1 - row) * static_cast<size_t>(rgba->w);
    for (int x = 0; x < rgba->w; ++x) {
      target[x] = Color32(source[4 * x], source[4 * x + 1], source[4 * x + 2], source[4 * x + 3]);
    }
  }
  SDL_UnlockSurface(rgba);
  width = rgba->w;
  height = rgba->h;
  SDL_FreeSurface(rgba);
  pixels = std::move(out);
  return true;
}

void InstallPictureDecoder() {
  engine::Texture2D::SetDecoder(&DecodePicture);
}

}  // namespace hull::player
