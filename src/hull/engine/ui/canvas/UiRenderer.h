#pragma once

#include "hull/engine/ui/graphics/DrawList.h"

namespace hull::engine {

/// Turns the enabled canvases into the frame's draw list. A back end calls Draw once a frame,
/// after the frame's updates (in a Loop::Render listener), and renders the list it returns; the
/// list stays valid until the next Draw. Each call first runs the canvas rebuild, which does no
/// work for what has not changed; graphics whose mesh, place, alpha and material are unchanged are
/// copied from the last frame's vertices. Main thread only.
class UiRenderer {
 public:
  static const DrawList& Draw();
  /// The list the last Draw made.
  static const DrawList& Last();
  /// Graphics whose screen vertices were computed anew (not copied) since the store was reset.
  static std::int64_t VertexRebuilds();
};

}  // namespace hull::engine
