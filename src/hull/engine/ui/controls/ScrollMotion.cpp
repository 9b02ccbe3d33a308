/*
 * Computes scroll movement one axis at a time from plain numbers, without touching content or
 * views. Offset measures how far content is out of bounds, and that result feeds DragPosition
 * during a drag and MustMove and FreeMove afterwards. The only state carried between frames is the
 * velocity, which the caller stores.
 */
#include "hull/engine/ui/controls/ScrollMotion.h"

#include <glm/glm.hpp>

#include <cmath>

#include "hull/base/math/Scalar.h"

namespace hull::engine {

Vector2 ScrollMotion::Offset(const Bounds& view, Vector3 contentMin, Vector3 contentMax, bool horizontal, bool vertical,
                             Vector2 delta) {
  Vector2 offset(0);
  const Vector3 viewMin = view.Min(), viewMax = view.Max();
  if (horizontal) {
    contentMin.x += delta.x;
    contentMax.x += delta.x;
    const float minOffset = viewMin.x - contentMin.x, maxOffset = viewMax.x - contentMax.x;
    if (minOffset < -0.001f) {
      // Negative means a gap at the left: view 0..100 and content 20..220 give -20, the move that
      // closes it.
      offset.x = minOffset;
    } else if (maxOffset > 0.001f) {
      offset.x = maxOffset;
    }
  }
  if (vertical) {
    contentMin.y += delta.y;
    contentMax.y += delta.y;
    const float maxOffset = viewMax.y - contentMax.y, minOffset = viewMin.y - contentMin.y;
    if (maxOffset > 0.001f) {
      offset.y = maxOffset;
    } else if (minOffset < -0.001f) {
      offset.y = minOffset;
    }
  }
  return offset;
}

float ScrollMotion::RubberDelta(float overStretching, float viewSize) {
  if (viewSize == 0) return 0;
  // Tends to viewSize but stays below it: in a view of 100, a pull of 20 shows about 9.9 and a
  // pull of 100 about 35.5.
  const float shown = (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize;
  return overStretching < 0 ? -shown : shown;
}

Vector2 ScrollMotion::DragPosition(Vector2 position, Vector2 offset, Vector2 viewSize) const {
  position += offset;
  if (elastic) {
    for (int axis = 0; axis < 2; ++axis) {
      if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
    }
  }
  return position;
}

bool ScrollMotion::MustMove(Vector2 offset, Vector2 velocity) {
  return glm::dot(offset, offset) >= 1e-10f || glm::dot(velocity, velocity) >= 1e-10f;
}

Vector2 ScrollMotion::FreeMove(Vector2 position, Vector2 offset, Vector2& velocity, bool scrolling,
                               float deltaTime) const {
  for (int axis = 0; axis < 2; ++axis) {
    if (elastic && std::fabs(offset[axis]) > 0.0001f) {
      float speed = velocity[axis];
      const float smoothTime = scrolling ? elasticity * 3 : elasticity;
      const float now = position[axis];
      position[axis] = math::SmoothDamp(now, now + offset[axis], speed, smoothTime, deltaTime);
      // Speeds under 1 unit per second become 0, so the movement comes to rest instead of creeping
      // on.
      if (std::fabs(speed) < 1) speed = 0;
      velocity[axis] = speed;
    } else if (inertia) {
      // The power of deltaTime makes the slowdown independent of frame rate: at 0.135, a speed of
      // 100 is about 36.7 after half a second.
      velocity[axis] *= std::pow(decelerationRate, deltaTime);
      if (std::fabs(velocity[axis]) < 1) velocity[axis] = 0;
      position[axis] += velocity[axis] * deltaTime;
    } else {
      velocity[axis] = 0;
    }
  }
  return position;
}

Vector2 ScrollMotion::DragVelocity(Vector2 velocity, Vector2 moved, float deltaTime) {
  const Vector2 fresh = moved / deltaTime;
  // A frame of 0.02 s blends in a fifth of the fresh velocity; from 0.1 s on it replaces the old
  // one.
  return glm::mix(velocity, fresh, std::fmin(deltaTime * 10, 1.0f));
}

Vector2 ScrollMotion::WheelDelta(Vector2 scrollDelta, bool horizontal, bool vertical) {
  Vector2 delta = scrollDelta;
  delta.y *= -1;
  if (vertical && !horizontal) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  return delta;
}

}  // namespace hull::engine
