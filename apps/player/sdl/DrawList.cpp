#include "sdl/DrawList.h"

#include <limits>

#include "hull/base/error/Error.h"

namespace hull::player {

Ref<DrawTexture> DrawTexture::Create(std::int32_t width, std::int32_t height, std::vector<Color32> pixels) {
  if (width < 0 || height < 0) throw ArgumentError("A texture can't have a negative size.");
  auto texture = MakeRef<DrawTexture>();
  texture->width_ = width;
  texture->height_ = height;
  texture->SetPixels(std::move(pixels));
  return texture;
}

void DrawTexture::SetPixels(std::vector<Color32> pixels) {
  if (pixels.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_)) {
    throw ArgumentError("A texture's pixels must number width x height.");
  }
  pixels_ = std::move(pixels);
  ++version_;
}

void DrawList::Append(const Ref<DrawTexture>& texture, bool clip, const hull::Rect& clipRect, std::uint32_t effects,
                      const DrawVertex* vertexData, size_t vertexCount, const std::uint32_t* indexData,
                      size_t indexCount) {
  if (indexCount % 3 != 0) throw ArgumentError("Triangles take three indices each.");
  if (vertices.size() + vertexCount > std::numeric_limits<std::uint32_t>::max()) {
    throw ArgumentError("A draw list holds at most 2^32 vertices.");
  }
  const auto base = static_cast<std::uint32_t>(vertices.size());
  for (size_t i = 0; i < indexCount; ++i) {
    if (indexData[i] >= vertexCount) throw ArgumentError("A triangle names a vertex that isn't there.");
  }
  vertices.insert(vertices.end(), vertexData, vertexData + vertexCount);
  const auto first = static_cast<std::uint32_t>(indices.size());
  for (size_t i = 0; i < indexCount; ++i) indices.push_back(base + indexData[i]);
  if (!commands.empty()) {
    DrawCommand& last = commands.back();
    if (last.texture == texture && last.clip == clip && (!clip || last.clipRect == clipRect) &&
        last.effects == effects && last.firstIndex + last.indexCount == first) {
      last.indexCount += static_cast<std::uint32_t>(indexCount);
      return;
    }
  }
  commands.push_back(DrawCommand{texture, clip, clipRect, effects, first, static_cast<std::uint32_t>(indexCount)});
}

}  // namespace hull::player
