/*
 * Draws a list of triangle commands through SDL, either into a window or into a surface in memory
 * that can be read back or saved. Draw first drops cached textures whose source has gone, then
 * clears, and for each usable command finds its texture, sets its clip and submits its triangles.
 * The list and its textures count rows from the bottom and SDL from the top, so positions, clips
 * and texture coordinates are all flipped on the way. Uploaded textures stay cached between
 * frames, in a normal and a gray form made on demand.
 */
#include "sdl/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace hull::player {
namespace {

std::string SdlReason() {
  const char* reason = SDL_GetError();
  return reason && *reason ? reason : "no reason given";
}

std::uint8_t Luminance(const Color32& c) {
  // The weights add up to 1000 and the 500 rounds to nearest: pure red gives (76245 + 500) / 1000
  // = 76, and white stays 255.
  return static_cast<std::uint8_t>((299u * c.r + 587u * c.g + 114u * c.b + 500u) / 1000u);
}

}  // namespace

std::unique_ptr<Renderer> Renderer::CreateOffscreen(std::int32_t width, std::int32_t height) {
  if (width <= 0 || height <= 0) throw ArgumentError("A picture needs a positive width and height.");
  // Owned from the start, so that a throw further down runs the destructor, which frees whatever
  // was already made.
  std::unique_ptr<Renderer> result(new Renderer());
  result->width_ = width;
  result->height_ = height;
  result->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!result->surface_) throw DisplayError("Can't make a picture in memory: " + SdlReason());
  result->renderer_ = SDL_CreateSoftwareRenderer(result->surface_);
  if (!result->renderer_) throw DisplayError("Can't draw into memory: " + SdlReason());
  // Triangles without a texture take the renderer's own blend mode; without this line their alpha
  // would not blend.
  SDL_SetRenderDrawBlendMode(result->renderer_, SDL_BLENDMODE_BLEND);
  result->software_ = true;
  return result;
}

std::unique_ptr<Renderer> Renderer::CreateForWindow(SDL_Window* window, std::int32_t width, std::int32_t height) {
  if (!window) throw NullError("The window is missing.");
  if (width <= 0 || height <= 0) throw ArgumentError("A picture needs a positive width and height.");
  std::unique_ptr<Renderer> result(new Renderer());
  result->width_ = width;
  result->height_ = height;
  result->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!result->renderer_) result->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!result->renderer_) throw DisplayError("Can't draw into the window: " + SdlReason());
  SDL_RendererInfo info;
  // Upload pads textures for the software rasteriser, so the flag comes from what SDL really
  // created, not from which call succeeded.
  result->software_ = SDL_GetRendererInfo(result->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  SDL_RenderSetLogicalSize(result->renderer_, width, height);
  SDL_SetRenderDrawBlendMode(result->renderer_, SDL_BLENDMODE_BLEND);
  return result;
}

Renderer::~Renderer() {
  // Textures belong to the renderer, and an offscreen renderer draws into the surface, so they are
  // freed in that order.
  for (auto& [key, entry] : textures_) Release(entry);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

// Nulls both pointers, so a released entry may stay in the map and TextureFor can fill it again on
// demand.
void Renderer::Release(CachedTexture& entry) {
  if (entry.normal) SDL_DestroyTexture(entry.normal);
  if (entry.gray) SDL_DestroyTexture(entry.gray);
  entry.normal = entry.gray = nullptr;
}

SDL_Texture* Renderer::Upload(const Texture& texture, bool gray) {
  const std::int32_t w = texture.Width();
  const std::int32_t h = texture.Height();
  const auto& pixels = texture.Pixels();
  if (w <= 0 || h <= 0 || pixels.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) return nullptr;
  // SDL's software rasteriser reaches texel floor(t * (size - 1)) at coordinate t. One more
  // column and row, copies of the last, make that floor(t * size): the texel the sample lies in.
  const std::int32_t pad = software_ ? 1 : 0;
  // With size 4 and t = 0.5, five texels give floor(0.5 * 4) = 2, where four would give floor(0.5
  // * 3) = 1.
  const std::int32_t uploadWidth = w + pad;
  const std::int32_t uploadHeight = h + pad;
  SDL_Texture* made =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, uploadWidth, uploadHeight);
  if (!made) return nullptr;
  SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
  // The texture's rows run bottom first; SDL's run top first.
  const size_t rowBytes = static_cast<size_t>(uploadWidth) * 4;
  scratch_.resize(rowBytes * static_cast<size_t>(uploadHeight));
  for (std::int32_t row = 0; row < uploadHeight; ++row) {
    // For h = 4 the source rows run 3, 2, 1, 0; a padding row would come to -1 and is held at 0,
    // repeating the bottom row.
    const std::int32_t sourceRow = std::max(0, h - 1 - row);
    const Color32* source = pixels.data() + static_cast<size_t>(sourceRow) * static_cast<size_t>(w);
    std::uint8_t* target = scratch_.data() + static_cast<size_t>(row) * rowBytes;
    for (std::int32_t x = 0; x < uploadWidth; ++x) {
      const Color32& c = source[std::min(x, w - 1)];
      const std::uint8_t l = gray ? Luminance(c) : 0;
      target[4 * x + 0] = gray ? l : c.r;
      target[4 * x + 1] = gray ? l : c.g;
      target[4 * x + 2] = gray ? l : c.b;
      target[4 * x + 3] = c.a;
    }
  }
  SDL_UpdateTexture(made, nullptr, scratch_.data(), static_cast<int>(rowBytes));
  return made;
}

SDL_Texture* Renderer::TextureFor(const Ref<Texture>& texture, std::uint32_t effects) {
  CachedTexture& entry = textures_[texture.get()];
  // The map is keyed by address, and a new texture may get the address of a freed one. Comparing
  // the weak reference catches that; a fresh entry, whose reference is empty, takes the same path.
  if (entry.source.lock() != texture || entry.version != texture->Version()) {
    Release(entry);
    entry.source = texture;
    entry.version = texture->Version();
  }
  const bool gray = (effects & kDrawGray) != 0;
  SDL_Texture*& slot = gray ? entry.gray : entry.normal;
  // A failed upload leaves the slot null, so it is tried again at the next use.
  if (!slot) slot = Upload(*texture, gray);
  return slot;
}

void Renderer::DropStaleTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.source.expired()) {
      Release(it->second);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void Renderer::Draw(const DrawList& list, Color32 background) {
  DropStaleTextures();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
  SDL_RenderClear(renderer_);

  const float listWidth = list.width > 0 ? static_cast<float>(list.width) : static_cast<float>(width_);
  const float listHeight = list.height > 0 ? static_cast<float>(list.height) : static_cast<float>(height_);
  // A list 750 wide on a picture 375 wide gives sx = 0.5. The axes scale separately, so a list of
  // another aspect is stretched.
  const float sx = static_cast<float>(width_) / listWidth;
  const float sy = static_cast<float>(height_) / listHeight;

  for (const DrawCommand& command : list.commands) {
    if (command.indexCount == 0) continue;
    const size_t end = static_cast<size_t>(command.firstIndex) + command.indexCount;
    // Three indices make a triangle. A malformed command is dropped alone, and the ones after it
    // are still considered.
    if (end > list.indices.size() || command.indexCount % 3 != 0) continue;
    SDL_Texture* texture = nullptr;
    if (command.texture) {
      if (!command.texture->IsAlive()) continue;  // a destroyed texture draws nothing
      texture = TextureFor(command.texture, command.effects);
      if (!texture) continue;
    }
    if (command.clip) {
      const float left = std::min(command.clipRect.XMin(), command.clipRect.XMax()) * sx;
      const float right = std::max(command.clipRect.XMin(), command.clipRect.XMax()) * sx;
      const float bottom = std::min(command.clipRect.YMin(), command.clipRect.YMax());
      const float top = std::max(command.clipRect.YMin(), command.clipRect.YMax());
      SDL_Rect clip;
      // Edges are rounded, not sizes, so rectangles that share an edge meet without a gap: 10.4 to
      // 20.6 gives x = 10 and w = 21 - 10 = 11.
      clip.x = static_cast<int>(std::lround(left));
      // In a list 100 high at scale 1, a clip from 30 to 80 starts at y = 20 and is 50 high.
      clip.y = static_cast<int>(std::lround((listHeight - top) * sy));
      clip.w = static_cast<int>(std::lround(right)) - clip.x;
      clip.h = static_cast<int>(std::lround((listHeight - bottom) * sy)) - clip.y;
      if (clip.w <= 0 || clip.h <= 0) continue;  // clipped away entirely
      SDL_RenderSetClipRect(renderer_, &clip);
    } else {
      SDL_RenderSetClipRect(renderer_, nullptr);
    }
    // One SDL vertex per index, flipped to SDL's top-left origin.
    scratchVertices_.resize(command.indexCount);
    bool valid = true;
    for (std::uint32_t i = 0; i < command.indexCount && valid; ++i) {
      const std::uint32_t index = list.indices[command.firstIndex + i];
      if (index >= list.vertices.size()) {
        valid = false;
        break;
      }
      const DrawVertex& v = list.vertices[index];
      SDL_Vertex& out = scratchVertices_[i];
      out.position = SDL_FPoint{v.position.x * sx, (listHeight - v.position.y) * sy};
      out.color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
      // Upload stored the top row first, so v = 0, the picture's bottom, becomes 1.
      out.tex_coord = SDL_FPoint{v.uv.x, 1.0f - v.uv.y};
    }
    if (!valid) continue;
    SDL_RenderGeometry(renderer_, texture, scratchVertices_.data(), static_cast<int>(scratchVertices_.size()), nullptr,
                       0);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  // SDL may queue draw calls; flushing puts them into the surface before ReadPixels or SavePng
  // looks at it.
  SDL_RenderFlush(renderer_);
}

void Renderer::Present() {
  if (!surface_) SDL_RenderPresent(renderer_);
}

std::vector<Color32> Renderer::ReadPixels() const {
  if (!surface_) throw InvalidOperationError("Only a picture in memory can be read back.");
  std::vector<Color32> pixels(static_cast<size_t>(width_) * static_cast<size_t>(height_));
  SDL_LockSurface(surface_);
  for (std::int32_t row = 0; row < height_; ++row) {
    const auto* source =
        static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<size_t>(row) * surface_->pitch;
    // Rows are copied one at a time because the surface's pitch may be wider than the picture. The
    // bytes need no conversion, since CreateOffscreen chose RGBA32.
    std::memcpy(pixels.data() + static_cast<size_t>(row) * width_, source, static_cast<size_t>(width_) * 4);
  }
  SDL_UnlockSurface(surface_);
  return pixels;
}

void Renderer::SavePng(const std::string& path) const {
  if (!surface_) throw InvalidOperationError("Only a picture in memory can be saved.");
  if (IMG_SavePNG(surface_, path.c_str()) != 0) {
    throw IoError("Can't write the picture '" + path + "': " + SdlReason());
  }
}

}  // namespace hull::player
