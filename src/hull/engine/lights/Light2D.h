#pragma once

#include <cstdint>

#include "hull/base/math/Color.h"
#include "hull/base/math/Vector.h"
#include "hull/engine/scene/Behaviour.h"

namespace hull::engine {

/// Global lights the whole scene; Point lights a disc around the object, full inside the inner
/// radius and fading to nothing at the outer one (units).
enum class Light2DType : std::int32_t { Global = 0, Point = 1 };

/// A light for 2D scenes. It lights while enabled and active; intensity multiplies the colour.
class Light2D final : public Behaviour {
 public:
  /// How strongly it lights a world point: intensity for a global light; for a point light 1 times
  /// intensity within the inner radius, falling linearly to 0 at the outer one. 0 while it is off.
  float IntensityAt(const Vector3& worldPoint) const;

  // Registered fields.
  Light2DType lightType = Light2DType::Point;
  Color color = Color::White();
  float intensity = 1;
  float pointLightInnerRadius = 0;
  float pointLightOuterRadius = 1;
};

}  // namespace hull::engine
