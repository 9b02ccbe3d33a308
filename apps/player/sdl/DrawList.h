#pragma once

// The picture the player draws each frame is the engine's user-interface draw list; these names
// keep the back end's code short.

#include "hull/engine/ui/graphics/DrawList.h"
#include "hull/engine/ui/graphics/Texture.h"

namespace hull::player {

using DrawTexture = engine::Texture2D;
using DrawVertex = engine::DrawVertex;
using DrawCommand = engine::DrawCommand;
using DrawList = engine::DrawList;
using engine::kDrawGray;
using engine::kDrawNormal;

}  // namespace hull::player
