#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "hull/base/error/Error.h"
#include "sdl/DrawList.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Window;

namespace hull::player {

/// SDL could not make a window, a renderer or a surface; the message carries SDL's reason.
HULL_DECLARE_ERROR(DisplayError, Error)

/// Draws the frame's draw list with SDL: into a window, or into memory (a software renderer on a
/// surface) for headless runs and screenshots. Both draw the same picture of Width x Height
/// pixels; a window scales it to its size and keeps the aspect. Textures are uploaded on first use
/// and again when their Version changes; those no longer referenced anywhere are dropped, and
/// commands of destroyed ones are skipped.
/// Main thread only.
class Renderer {
 public:
  /// A picture in memory. Throws DisplayError when SDL can't make one, ArgumentError for a size
  /// that is not positive.
  static std::unique_ptr<Renderer> CreateOffscreen(std::int32_t width, std::int32_t height);
  /// A renderer of `window` whose picture is `width` x `height`; the window keeps its ownership.
  /// Throws DisplayError.
  static std::unique_ptr<Renderer> CreateForWindow(SDL_Window* window, std::int32_t width, std::int32_t height);

  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  ~Renderer();

  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }

  /// Clears to `background` and draws `list` in order. A list drawn for another screen size is
  /// scaled to this one. Commands whose indices run past the list are skipped.
  void Draw(const DrawList& list, Color32 background = Color32(0, 0, 0, 255));
  /// Shows what was drawn (a window only; in memory nothing happens).
  void Present();

  /// What was drawn last, RGBA, the top row first.
  std::vector<Color32> ReadPixels() const;
  /// Writes what was drawn last as a PNG file. Throws IoError.
  void SavePng(const std::string& path) const;

  SDL_Renderer* Handle() const { return renderer_; }

  /// Textures held on the graphics side now.
  size_t CachedTextures() const { return textures_.size(); }

 private:
  Renderer() = default;
  using Texture = decltype(DrawCommand::texture)::element_type;
  struct CachedTexture {
    std::weak_ptr<Texture> source;
    std::uint32_t version = 0;
    SDL_Texture* normal = nullptr;
    SDL_Texture* gray = nullptr;
  };
  SDL_Texture* TextureFor(const Ref<Texture>& texture, std::uint32_t effects);
  SDL_Texture* Upload(const Texture& texture, bool gray);
  void DropStaleTextures();
  static void Release(CachedTexture& entry);

  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the offscreen target; null for a window
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::unordered_map<const Texture*, CachedTexture> textures_;
  std::vector<std::uint8_t> scratch_;
  std::vector<SDL_Vertex> scratchVertices_;
  bool software_ = false;
};

}  // namespace hull::player
