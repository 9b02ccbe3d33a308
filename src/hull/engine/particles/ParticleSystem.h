#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "hull/base/math/Color.h"
#include "hull/base/math/Vector.h"
#include "hull/base/reflect/Type.h"
#include "hull/engine/scene/Behaviour.h"

namespace hull {
template <class T, class Enable>
struct JsonCodec;
}

namespace hull::engine {

/// Where new particles appear and which way they leave, in the system's local space:
/// Sphere: inside a ball of the radius, outwards; Circle: inside a disc of the radius in the x-y
/// plane, outwards; Cone: on a disc of the radius in the x-y plane, along +z spread by the angle;
/// SingleSidedEdge: on the x axis from -radius to +radius, along +y.
enum class ParticleSystemShapeType : std::int32_t { Sphere = 0, Circle = 1, Cone = 2, SingleSidedEdge = 3 };
/// Stop either only ends emission (live particles age out) or also removes them at once.
enum class ParticleSystemStopBehavior : std::int32_t { StopEmittingAndClear = 0, StopEmitting = 1 };
/// Whether live particles move with the system's object (Local) or stay in the scene (World).
enum class ParticleSystemSimulationSpace : std::int32_t { Local = 0, World = 1 };
enum class ParticleSystemCurveMode : std::int32_t { Constant = 0, TwoConstants = 1 };

/// A value for each new particle: a constant, or uniformly random between two constants.
struct MinMaxCurve {
  ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
  float constantMin = 0;
  float constantMax = 0;

  MinMaxCurve() = default;
  MinMaxCurve(float constant) : constantMin(constant), constantMax(constant) {}  // NOLINT: a plain number converts
  MinMaxCurve(float min, float max) : mode(ParticleSystemCurveMode::TwoConstants), constantMin(min), constantMax(max) {}

  /// The constant of a constant curve (constantMax).
  float Constant() const { return constantMax; }
  /// The value at `random` in [0, 1].
  float Evaluate(float random) const;
};

/// One particle as GetParticles and SetParticles see it. Position and velocity are in the
/// simulation space (units, units per second); lifetimes in seconds. A particle whose remaining
/// lifetime is 0 or less has ended.
struct Particle {
  Vector3 position{0};
  Vector3 velocity{0};
  float remainingLifetime = 0;
  float startLifetime = 0;
  float startSize = 1;
  Color32 startColor{255, 255, 255, 255};

  /// 0 at birth, 1 at death.
  float NormalizedAge() const { return startLifetime > 0 ? 1 - remainingLifetime / startLifetime : 1; }
};

/// A system of small moving points. While playing it emits `emission.rateOverTime` particles a
/// second from its shape, for `main.duration` seconds or, looping, for ever; each frame (scaled
/// time) every particle ages, falls with gravity times `main.gravityModifier` and moves by its
/// velocity, and ends when its lifetime runs out. No more than `main.maxParticles` live at once.
/// A system keeps playing after its emission ends until its last particle is gone. The
/// operations that take `withChildren` act on the systems of the object's descendants too.
/// Main thread only.
class ParticleSystem final : public Behaviour {
 public:
  struct MainModule {
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    MinMaxCurve startLifetime{5};
    MinMaxCurve startSpeed{5};
    MinMaxCurve startSize{1};
    Color startColor = Color::White();
    float gravityModifier = 0;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    std::int32_t maxParticles = 1000;
  };
  struct EmissionModule {
    bool enabled = true;
    /// Particles a second.
    MinMaxCurve rateOverTime{10};
  };
  struct ShapeModule {
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float radius = 1;
    /// Degrees, for cones.
    float angle = 25;
  };

  /// Starts emission from the start of the duration; resumes a paused system; a system that is
  /// emitting goes on as it is.
  void Play(bool withChildren = true);
  /// Freezes particles and emission until Play.
  void Pause(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior stopBehavior = ParticleSystemStopBehavior::StopEmitting);
  /// Removes every live particle; emission goes on.
  void Clear(bool withChildren = true);
  /// Emits `count` particles now, whether playing or not (up to the maximum). Throws ArgumentError
  /// for a negative count.
  void Emit(std::int32_t count);

  bool IsPlaying() const { return playing_ && !paused_; }
  bool IsEmitting() const { return emitting_ && !paused_; }
  bool IsPaused() const { return paused_; }
  bool IsStopped() const { return !playing_ && !paused_; }
  std::int32_t ParticleCount() const { return static_cast<std::int32_t>(particles_.size()); }
  /// Seconds into the current duration.
  float Time() const { return time_; }

  /// Copies the first live particles into `out`, as many as fit; returns how many.
  std::int32_t GetParticles(std::span<Particle> out) const;
  /// Replaces the live particles with those of `particles` (cut to the maximum) that have not ended.
  void SetParticles(std::span<const Particle> particles);

  // Registered fields.
  MainModule main;
  EmissionModule emission;
  ShapeModule shape;
  /// Seeds the emitter's random numbers unless useAutoRandomSeed, which seeds from the instance.
  std::uint32_t randomSeed = 0;
  bool useAutoRandomSeed = true;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  std::vector<Ref<ParticleSystem>> WithChildren(bool withChildren);
  void Advance(float seconds);
  void EmitOne();
  float Random01();

  std::vector<Particle> particles_;
  std::mt19937 random_;
  float time_ = 0;
  float pending_ = 0;  // fraction of a particle owed by the emission rate
  bool playing_ = false;
  bool emitting_ = false;
  bool paused_ = false;
  bool seeded_ = false;
};

}  // namespace hull::engine

namespace hull {
/// A curve is a number (a constant) or an object of its fields ("mode", "constantMin", "constantMax").
template <>
struct JsonCodec<engine::MinMaxCurve, void> {
  static void Read(const Json& json, engine::MinMaxCurve& value, JsonBindContext& context);
  static void Write(const engine::MinMaxCurve& value, Json& json);
};
}  // namespace hull
