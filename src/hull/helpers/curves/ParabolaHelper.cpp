/*
 * Solves projectile motion for a launch velocity, a gravity, a speed or a position, treating
 * horizontal and vertical motion separately and joining them through the flight time. The
 * overloads of GetParabolaGravity solve for different quantities, so the argument list decides
 * what the result means.
 */
#include "hull/helpers/curves/ParabolaHelper.h"

#include <algorithm>
#include <cmath>

namespace hull::Helper {
namespace {

float HorizontalDistance(const Vector3& from, const Vector3& to) {
  const float dx = to.x - from.x;
  const float dz = to.z - from.z;
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

Vector3 ParabolaHelper::GetParabolaInitVelocity(const Vector3& from, const Vector3& to, float gravity, float heightOff,
                                                float rangeOff) {
  const float d = HorizontalDistance(from, to);
  Vector2 dir(0.0f, 0.0f);
  if (d > 0.00001f) dir = Vector2(to.x - from.x, to.z - from.z) / d;
  float h = to.y + heightOff;
  if (h < from.y) h = from.y;
  // Both times follow from height = g · t² / 2. With gravity -10, both ends at height 0 and
  // heightOff 5, each is 1 and vy is 10. The clamp to 0 prevents a NaN when a negative heightOff
  // puts the apex below the target.
  const float tUp = std::sqrt(std::max((h - from.y) * -2.0f / gravity, 0.0f));
  const float tDown = std::sqrt(std::max((h - to.y) * -2.0f / gravity, 0.0f));
  const float v = (d + rangeOff) / (tUp + tDown);
  const float vy = std::sqrt(std::max(-2.0f * gravity * (h - from.y), 0.0f));
  return Vector3(v * dir.x, vy, v * dir.y);
}

float ParabolaHelper::GetParabolaGravity(const Vector3& from, const Vector3& to, float speed, float aSpeed,
                                         float ySpeed) {
  const float d = HorizontalDistance(from, to);
  // Solves d = speed · t + aSpeed · t² / 2 for t; the general form would divide by zero without
  // acceleration, hence the separate case. Distance 3, speed 2 and acceleration 2 give t = 1.
  const float t = aSpeed == 0.0f ? d / speed : (std::sqrt(speed * speed + 2.0f * d * aSpeed) - speed) / aSpeed;
  return ySpeed / (t * 0.5f);
}

std::pair<float, float> ParabolaHelper::GetParabolaGravity(const Vector3& from, const Vector3& to, float gravity,
                                                           float ySpeed) {
  const float tUp = ySpeed / gravity;
  const float height = gravity * 0.5f * tUp * tUp;
  const float drop = std::fabs(from.y - to.y);
  const float tDown = std::sqrt((height - std::min(height, drop)) * 2.0f / gravity);
  const float first = HorizontalDistance(from, to) / (tUp + tDown);
  const float second = from.y > to.y ? tDown * gravity : ySpeed;
  return {first, second};
}

float ParabolaHelper::GetParabolaGravity(float gravity, float xSpeed, const Vector3& from, const Vector3& to) {
  const float t = HorizontalDistance(from, to) / xSpeed;
  // Rearranges rise = v · t - gravity · t² / 2 for v: a target 2 higher, reached after 1 second
  // under gravity 10, needs (2 + 5) / 1 = 7.
  return (to.y - from.y + gravity * 0.5f * t * t) / t;
}

float ParabolaHelper::GetParabolaGravity(float time, float ySpeed) {
  return ySpeed / (time * 0.5f);
}

Vector3 ParabolaHelper::GetParabolaNextPosition(const Vector3& position, const Vector3& velocity, float gravity,
                                                float time) {
  return Vector3(position.x + velocity.x * time, position.y + (velocity.y + gravity * time) * time,
                 position.z + velocity.z * time);
}

}  // namespace hull::Helper
