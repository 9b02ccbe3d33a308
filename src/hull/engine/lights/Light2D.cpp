#include "hull/engine/lights/Light2D.h"

#include <algorithm>

#include "hull/base/math/MathJson.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/scene/GameObject.h"

namespace hull::engine {

HULL_REGISTER_ENUM(Light2DType, Global, Point);
HULL_REGISTER_TYPE(Light2D) {
  type.Base<Behaviour>()
      .Field("lightType", &Light2D::lightType)
      .Field("color", &Light2D::color)
      .Field("intensity", &Light2D::intensity)
      .Field("pointLightInnerRadius", &Light2D::pointLightInnerRadius)
      .Field("pointLightOuterRadius", &Light2D::pointLightOuterRadius);
}

float Light2D::IntensityAt(const Vector3& worldPoint) const {
  if (!IsActiveAndEnabled()) return 0;
  if (lightType == Light2DType::Global) return intensity;
  const Vector3 centre = Transform()->Position();
  const float distance = math::Magnitude(Vector2(worldPoint.x - centre.x, worldPoint.y - centre.y));
  const float inner = std::max(pointLightInnerRadius, 0.0f);
  const float outer = std::max(pointLightOuterRadius, inner);
  if (distance <= inner) return intensity;
  if (distance >= outer) return 0;
  return intensity * (outer - distance) / (outer - inner);
}

}  // namespace hull::engine
