/*
 * Steers particles by copying them out of the system, editing their velocity or lifetime, and
 * writing them back once a frame. Start must run first: it finds the system, sizes the buffer and
 * squares the arrival distance that Update compares against.
 */
#include "hull/effects/particles/ParticleSteering.h"

#include <algorithm>
#include <cmath>

#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/loop/Time.h"
#include "hull/engine/scene/GameObject.h"

HULL_REGISTER_TYPE(hull::ParticleSteering) {
  using S = hull::ParticleSteering;
  type.Base<hull::engine::Behaviour>()
      .Field("target", &S::target)
      .Field("steerStartTime", &S::steerStartTime)
      .Field("steeringPower", &S::steeringPower)
      .Field("acceleration", &S::acceleration)
      .Field("maxSpeed", &S::maxSpeed)
      .Field("arrivalDistance", &S::arrivalDistance)
      .Field("destroyOnArrival", &S::destroyOnArrival);
}

namespace hull {

void ParticleSteering::Start() {
  _ps = GetComponent<engine::ParticleSystem>();
  // A negative maximum becomes 0 before the cast, which would otherwise turn it into a huge size.
  _particles.assign(_ps ? static_cast<size_t>(std::max(_ps->main.maxParticles, 0)) : 0, engine::Particle{});
  // Squared once here, so changing `arrivalDistance` later has no effect on a running component.
  _sqrArrivalDistance = arrivalDistance * arrivalDistance;
}

void ParticleSteering::Update() {
  if (!engine::IsAlive(_ps) || !engine::IsAlive(target)) return;
  const std::int32_t count = _ps->GetParticles(_particles);
  const Vector3 goal = target->Position();
  const float deltaTime = engine::Time::DeltaTime();
  for (std::int32_t i = 0; i < count; ++i) {
    auto& particle = _particles[static_cast<size_t>(i)];
    const float dx = particle.position.x - goal.x;
    const float dy = particle.position.y - goal.y;
    if (dx * dx + dy * dy <= _sqrArrivalDistance && destroyOnArrival) {
      // A negative remaining lifetime marks the particle as expired; the write-back below hands
      // that to the system.
      particle.remainingLifetime = -1;
      continue;
    }
    const Vector2 velocity(particle.velocity.x, particle.velocity.y);
    Vector2 steered = velocity;
    // Age runs from 0 at birth to 1 at the end: 1.5 s left of 2 s gives 0.25.
    const float age = 1 - particle.remainingLifetime / particle.startLifetime;
    if (age > steerStartTime) {
      const Vector2 toGoal(-dx, -dy);
      const float distance = math::Magnitude(toGoal);
      // At the target itself there is no direction to normalise, so the pull is zero instead of a
      // division by zero.
      const Vector2 direction = distance > 0.00001f ? toGoal / distance : Vector2(0);
      Vector2 desired = velocity + direction * acceleration * deltaTime;
      if (math::SqrMagnitude(desired) > maxSpeed * maxSpeed) {
        const float length = math::Magnitude(desired);
        desired = length > 0.00001f ? desired / length * maxSpeed : Vector2(0);
      }
      // With start 0.01, power 100 and a 0.01 s frame, age 0.505 gives 0.5 * 100 * 0.01 = 0.5,
      // halfway to the desired velocity. The clamp keeps long frames from overshooting it.
      const float t = std::clamp((age - steerStartTime) / (1 - steerStartTime) * steeringPower * deltaTime, 0.0f, 1.0f);
      steered = velocity + (desired - velocity) * t;
    }
    particle.velocity = Vector3(steered.x, steered.y, 0);
  }
  // Only the first `count` entries were filled this frame; the rest of the buffer is stale.
  _ps->SetParticles(std::span<const engine::Particle>(_particles.data(), static_cast<size_t>(count)));
}

}  // namespace hull
