#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/math/Rect.h"
#include "hull/base/math/Vector.h"
#include "hull/engine/scene/EngineObject.h"

namespace hull::engine {

/// Where a sprite sits in its picture and how it is placed and stretched. Pixels, except the pivot,
/// which is a fraction of the rectangle (0.5, 0.5 being its centre).
struct SpriteInfo {
  Rect rect;
  Vector2 pivot{0.5f, 0.5f};
  /// Left, bottom, right and top edges that do not stretch.
  Vector4 border{0, 0, 0, 0};
  float pixelsPerUnit = 100;
};

/// A picture asset: the encoded image (PNG or JPEG, as stored) and its sprite metadata. Decoding is
/// left to whoever draws: the decoder hook, when set, turns the bytes into its own picture object
/// on first use. Main thread only.
class Sprite final : public EngineObject {
 public:
  using Decoder = Delegate<Ref<hull::Object>(const Sprite&)>;

  Sprite() = default;
  Sprite(std::string name, std::vector<std::byte> image, SpriteInfo info);

  /// The encoded image, as stored.
  const std::vector<std::byte>& ImageBytes() const;
  const SpriteInfo& Info() const;
  const Rect& GetRect() const { return Info().rect; }
  Vector2 Pivot() const { return Info().pivot; }
  Vector4 Border() const { return Info().border; }
  float PixelsPerUnit() const { return Info().pixelsPerUnit; }

  /// The decoded picture, made once through the decoder; null while no decoder is set. What the
  /// decoder throws reaches the caller and nothing is kept.
  Ref<hull::Object> Picture() const;

  /// Sets the process-wide decoder (kept in the global store); an empty one removes it.
  static void SetDecoder(Decoder decoder);

 private:
  std::vector<std::byte> image_;
  SpriteInfo info_;
  mutable Ref<hull::Object> picture_;
};

}  // namespace hull::engine
