/*
 * Simulates particles on the CPU and registers the system's settings for reflection and JSON.
 * Update passes the frame time to Advance, which ages and moves the live particles, then works out
 * how many new ones are due and has EmitOne create them. Three flags steer this: emitting_ lets
 * new particles appear, playing_ lasts until the live ones are gone too, and paused_ freezes both.
 * Play, Pause, Stop and Clear change those flags, for one system or a whole subtree.
 */
#include "hull/engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "hull/base/error/Error.h"
#include "hull/base/math/MathJson.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/loop/Time.h"
#include "hull/engine/scene/GameObject.h"

namespace hull::engine {
namespace {
using PS = ParticleSystem;
constexpr float kGravity = -9.81f;
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
}  // namespace

HULL_REGISTER_ENUM(ParticleSystemShapeType, Sphere, Circle, Cone, SingleSidedEdge);
HULL_REGISTER_ENUM(ParticleSystemStopBehavior, StopEmittingAndClear, StopEmitting);
HULL_REGISTER_ENUM(ParticleSystemSimulationSpace, Local, World);
HULL_REGISTER_ENUM(ParticleSystemCurveMode, Constant, TwoConstants);

HULL_REGISTER_TYPE(MinMaxCurve) {
  type.Field("mode", &MinMaxCurve::mode)
      .Field("constantMin", &MinMaxCurve::constantMin)
      .Field("constantMax", &MinMaxCurve::constantMax);
}
HULL_REGISTER_TYPE(PS::MainModule) {
  using M = PS::MainModule;
  type.Field("duration", &M::duration)
      .Field("loop", &M::loop)
      .Field("playOnAwake", &M::playOnAwake)
      .Field("startLifetime", &M::startLifetime)
      .Field("startSpeed", &M::startSpeed)
      .Field("startSize", &M::startSize)
      .Field("startColor", &M::startColor)
      .Field("gravityModifier", &M::gravityModifier)
      .Field("simulationSpace", &M::simulationSpace)
      .Field("maxParticles", &M::maxParticles);
}
HULL_REGISTER_TYPE(PS::EmissionModule) {
  type.Field("enabled", &PS::EmissionModule::enabled).Field("rateOverTime", &PS::EmissionModule::rateOverTime);
}
HULL_REGISTER_TYPE(PS::ShapeModule) {
  using S = PS::ShapeModule;
  type.Field("enabled", &S::enabled)
      .Field("shapeType", &S::shapeType)
      .Field("radius", &S::radius)
      .Field("angle", &S::angle);
}
// Just the settings are registered; live particles, clock and play flags are runtime state.
HULL_REGISTER_TYPE(ParticleSystem) {
  type.Base<Behaviour>()
      .Field("main", &PS::main)
      .Field("emission", &PS::emission)
      .Field("shape", &PS::shape)
      .Field("randomSeed", &PS::randomSeed)
      .Field("useAutoRandomSeed", &PS::useAutoRandomSeed);
}

}  // namespace hull::engine

namespace hull {

void JsonCodec<engine::MinMaxCurve, void>::Read(const Json& json, engine::MinMaxCurve& value,
                                                JsonBindContext& context) {
  if (json.is_number()) {
    value = engine::MinMaxCurve(json.get<float>());
  } else if (json.is_object()) {
    ReadJsonFields(Type::Of<engine::MinMaxCurve>(), &value, json, context);
  } else {
    detail::ThrowJsonExpected("a number or an object of a curve's fields", json);
  }
}

void JsonCodec<engine::MinMaxCurve, void>::Write(const engine::MinMaxCurve& value, Json& json) {
  // A constant curve shrinks to a plain number, constantMax. Read then sets both bounds from it,
  // so a different constantMin does not survive the round trip.
  if (value.mode == engine::ParticleSystemCurveMode::Constant) {
    JsonCodec<float>::Write(value.constantMax, json);
    return;
  }
  json = Json::object();
  JsonCodec<engine::ParticleSystemCurveMode>::Write(value.mode, json["mode"]);
  JsonCodec<float>::Write(value.constantMin, json["constantMin"]);
  JsonCodec<float>::Write(value.constantMax, json["constantMax"]);
}

}  // namespace hull

namespace hull::engine {

float MinMaxCurve::Evaluate(float random) const {
  if (mode == ParticleSystemCurveMode::Constant) return constantMax;
  // With bounds 2 and 6, a random value of 0.25 gives 3. The bounds may be in either order.
  return constantMin + (constantMax - constantMin) * std::clamp(random, 0.0f, 1.0f);
}

std::vector<Ref<ParticleSystem>> ParticleSystem::WithChildren(bool withChildren) {
  CheckAlive();
  if (!withChildren) return {std::static_pointer_cast<ParticleSystem>(shared_from_this())};
  return GameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
  for (const auto& system : WithChildren(withChildren)) {
    if (system->paused_) {
      system->paused_ = false;
      // A system paused while playing resumes with its clock and owed fraction intact. One paused
      // while stopped falls through and starts afresh.
      if (system->playing_) continue;
    }
    if (system->emitting_) continue;
    system->playing_ = true;
    system->emitting_ = true;
    // Particles left from an earlier run stay alive; just the clock and the owed fraction restart.
    system->time_ = 0;
    system->pending_ = 0;
  }
}

void ParticleSystem::Pause(bool withChildren) {
  for (const auto& system : WithChildren(withChildren)) system->paused_ = true;
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior stopBehavior) {
  for (const auto& system : WithChildren(withChildren)) {
    system->emitting_ = false;
    system->paused_ = false;
    if (stopBehavior == ParticleSystemStopBehavior::StopEmittingAndClear) system->particles_.clear();
    // With particles left, playing_ stays true so that Advance keeps ageing them, and Advance
    // clears it after the last one.
    if (system->particles_.empty()) system->playing_ = false;
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (const auto& system : WithChildren(withChildren)) {
    system->particles_.clear();
    if (!system->emitting_) system->playing_ = false;
  }
}

void ParticleSystem::Emit(std::int32_t count) {
  CheckAlive();
  if (count < 0) throw ArgumentError("A particle count can't be negative.");
  for (std::int32_t i = 0; i < count; ++i) EmitOne();
}

std::int32_t ParticleSystem::GetParticles(std::span<Particle> out) const {
  auto count = std::min(out.size(), particles_.size());
  std::copy_n(particles_.begin(), count, out.begin());
  return static_cast<std::int32_t>(count);
}

void ParticleSystem::SetParticles(std::span<const Particle> particles) {
  particles_.clear();
  // A negative maximum becomes 0 before the cast, which would otherwise turn it into a huge limit.
  auto limit = static_cast<size_t>(std::max(main.maxParticles, 0));
  for (const auto& particle : particles) {
    if (particles_.size() >= limit) break;
    if (particle.remainingLifetime > 0) particles_.push_back(particle);
  }
}

void ParticleSystem::Awake() {
  // EmitOne calls this when particles are emitted before Awake has run. The flag keeps a later
  // Awake from restarting the random sequence.
  if (!seeded_) {
    random_.seed(useAutoRandomSeed ? static_cast<std::uint32_t>(InstanceId()) : randomSeed);
    seeded_ = true;
  }
}

void ParticleSystem::OnEnable() {
  // Children are left out because each system follows its own playOnAwake.
  if (main.playOnAwake && !playing_) Play(false);
}

void ParticleSystem::Update() {
  Advance(hull::engine::Time::DeltaTime());
}

void ParticleSystem::Advance(float seconds) {
  if (!playing_ || paused_ || seconds <= 0) return;
  // Age, fall and move what lives; drop what ran out.
  const Vector3 fall(0, kGravity * main.gravityModifier * seconds, 0);
  // Velocity changes before position, so gravity already counts in the same step. New particles
  // are emitted after this pass and first move in the next one.
  std::erase_if(particles_, [&](Particle& particle) {
    particle.remainingLifetime -= seconds;
    if (particle.remainingLifetime <= 0) return true;
    particle.velocity += fall;
    particle.position += particle.velocity * seconds;
    return false;
  });
  if (emitting_) {
    float emitted = seconds;
    time_ += seconds;
    if (!main.loop && time_ >= main.duration) {
      // In the last step just the part before the end counts: with duration 5, a clock at 4.9 and
      // a step of 0.3, emission covers 0.1 seconds.
      emitted = std::max(0.0f, seconds - (time_ - main.duration));
      time_ = main.duration;
      emitting_ = false;
    } else if (main.loop && main.duration > 0) {
      // The branch is skipped for a zero duration, as fmod by zero gives NaN.
      time_ = std::fmod(time_, main.duration);
    }
    if (emission.enabled) {
      // Whole particles are emitted and the remainder carries over, so the rate holds at any frame
      // length. At 10 a second, a step of 0.25 owes 2.5: two appear and 0.5 waits. A negative rate
      // counts as 0.
      pending_ += std::max(0.0f, emission.rateOverTime.Evaluate(Random01())) * emitted;
      auto count = static_cast<std::int64_t>(std::floor(pending_));
      pending_ -= static_cast<float>(count);
      for (std::int64_t i = 0; i < count; ++i) EmitOne();
    }
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

float ParticleSystem::Random01() {
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_);
}

void ParticleSystem::EmitOne() {
  if (!seeded_) Awake();
  // The comparison is signed, so a negative maximum lets nothing through.
  if (static_cast<std::int64_t>(particles_.size()) >= main.maxParticles) return;
  Vector3 position(0), direction(0, 0, 1);
  if (shape.enabled) {
    const float radius = std::max(shape.radius, 0.0f);
    switch (shape.shapeType) {
      case ParticleSystemShapeType::Sphere: {
        Vector3 unit;
        // Draws points in a cube until one falls inside the unit ball, which spreads them evenly
        // through its volume. Points almost at the centre are redrawn too, as they give no usable
        // direction.
        do {
          unit = Vector3(Random01() * 2 - 1, Random01() * 2 - 1, Random01() * 2 - 1);
        } while (math::SqrMagnitude(unit) > 1 || math::SqrMagnitude(unit) < 1e-6f);
        position = unit * radius;
        direction = math::Normalized(unit);
        break;
      }
      case ParticleSystemShapeType::Circle:
      case ParticleSystemShapeType::Cone: {
        const float turn = Random01() * 2 * 3.14159265358979f;
        // The square root spreads points evenly over the disc's area. A draw of 0.25 gives 0.5, so
        // a quarter of the points land within half the radius, which holds a quarter of the area.
        const float distance = std::sqrt(Random01());
        const Vector3 outward(std::cos(turn), std::sin(turn), 0);
        position = outward * (distance * radius);
        if (shape.shapeType == ParticleSystemShapeType::Circle) {
          direction = outward;
        } else {
          // The tilt grows from the centre to the rim: at an angle of 25, a particle halfway out
          // leans 12.5 degrees and one at the centre goes straight along +z.
          const float spread = std::clamp(shape.angle, 0.0f, 90.0f) * kDegreesToRadians * distance;
          direction = math::Normalized(outward * std::sin(spread) + Vector3(0, 0, std::cos(spread)));
        }
        break;
      }
      case ParticleSystemShapeType::SingleSidedEdge:
        position = Vector3((Random01() * 2 - 1) * radius, 0, 0);
        direction = Vector3(0, 1, 0);
        break;
    }
  }
  Particle particle;
  // Lifetime, size and speed each take their own draw, so they vary independently. The draw
  // happens for constant curves too, which keeps the random sequence the same in either mode.
  particle.startLifetime = main.startLifetime.Evaluate(Random01());
  particle.remainingLifetime = particle.startLifetime;
  particle.startSize = main.startSize.Evaluate(Random01());
  particle.startColor = Color32(main.startColor);
  const float speed = main.startSpeed.Evaluate(Random01());
  particle.position = position;
  particle.velocity = direction * speed;
  // World particles take the object's transform once, at birth, and later moves of the object
  // leave them where they are.
  if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
    auto transform = Transform();
    particle.position = transform->TransformPoint(position);
    particle.velocity = transform->TransformDirection(direction) * speed;
  }
  // A lifetime of 0 or less yields no particle, though its random draws are spent.
  if (particle.remainingLifetime > 0) particles_.push_back(particle);
}

}  // namespace hull::engine
