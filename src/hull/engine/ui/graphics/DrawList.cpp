/*
 * Gathers triangles into shared vertex and index arrays and groups neighbouring runs with equal
 * draw state into one command. Only the last command can grow, which keeps its index range
 * contiguous and the back-to-front order intact.
 */
#include "hull/engine/ui/graphics/DrawList.h"

namespace hull::engine {

void DrawList::Append(const Ref<Texture2D>& texture, bool clip, const hull::Rect& clipRect, std::uint32_t effects,
                      const DrawVertex* vertexData, size_t vertexCount, const std::uint32_t* indexData,
                      size_t indexCount) {
  if (indexCount == 0) return;
  // Clip rectangles are compared only when clipping is on, so unclipped runs join whatever
  // rectangle they carry.
  bool join = !commands.empty() && commands.back().texture == texture && commands.back().clip == clip &&
              (!clip || commands.back().clipRect == clipRect) && commands.back().effects == effects;
  if (!join) {
    DrawCommand command;
    command.texture = texture;
    command.clip = clip;
    command.clipRect = clipRect;
    command.effects = effects;
    command.firstIndex = static_cast<std::uint32_t>(indices.size());
    commands.push_back(std::move(command));
  }
  // Read before the insert: with 4 vertices present, incoming indices 0, 1, 2 become 4, 5, 6.
  auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), vertexData, vertexData + vertexCount);
  for (size_t i = 0; i < indexCount; ++i) indices.push_back(base + indexData[i]);
  commands.back().indexCount += static_cast<std::uint32_t>(indexCount);
}

}  // namespace hull::engine
