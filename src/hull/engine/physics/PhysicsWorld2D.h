#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec2.hpp>

#include "hull/base/memory/Ref.h"

namespace hull::engine {

/// Who advances the world: the engine at every fixed step, or a script through Simulate.
enum class SimulationMode2D : std::int32_t { FixedUpdate, Script };

enum class BodyType2D : std::int32_t { Static, Kinematic, Dynamic };

struct BodyOptions2D {
  BodyType2D type = BodyType2D::Dynamic;
  glm::vec2 position{0, 0};  ///< metres
  float angle = 0;           ///< radians
  glm::vec2 velocity{0, 0};  ///< metres per second
  float gravityScale = 1;
};

struct ColliderOptions2D {
  float density = 1;  ///< kilograms per square metre
  float friction = 0.2f;
  float restitution = 0;
  bool isTrigger = false;  ///< detects overlaps without colliding
};

class PhysicsWorld2D;

/// A rigid body of a world, with its colliders. The body leaves the world when Destroy is called
/// or the last Ref to it goes. Once it or its world is gone it tests as missing, and every other
/// member throws DisposedError. Main thread only.
class PhysicsBody2D {
 public:
  ~PhysicsBody2D();
  PhysicsBody2D(const PhysicsBody2D&) = delete;
  PhysicsBody2D& operator=(const PhysicsBody2D&) = delete;

  bool IsAlive() const;
  explicit operator bool() const { return IsAlive(); }
  void Destroy();

  BodyType2D Type() const;
  glm::vec2 Position() const;
  void SetPosition(glm::vec2 position);
  float Angle() const;
  glm::vec2 Velocity() const;
  void SetVelocity(glm::vec2 velocity);

  /// Adds a box of `halfSize` (metres, both positive) centred on the body. ArgumentError otherwise.
  void AddBox(glm::vec2 halfSize, const ColliderOptions2D& options = {});
  /// Adds a circle of `radius` (metres, positive) centred on the body.
  void AddCircle(float radius, const ColliderOptions2D& options = {});
  std::int32_t ColliderCount() const;

  struct Impl;

 private:
  friend class PhysicsWorld2D;
  explicit PhysicsBody2D(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

/// A 2D physics world (gravity (0, -9.81) by default). The engine calls OnFixedStep at every
/// fixed step; in Script mode only Simulate advances it. Main thread only. The same steps give
/// the same state on one build and processor only: bodies are no part of a lock-step state.
class PhysicsWorld2D {
 public:
  PhysicsWorld2D();
  ~PhysicsWorld2D();
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  /// The world of the process, kept in the global store and made on first use.
  static PhysicsWorld2D& Current();
  /// Steps the current world by `deltaTime` when there is one and it is in FixedUpdate mode.
  static void OnFixedStep(float deltaTime);

  SimulationMode2D SimulationMode() const { return mode_; }
  void SetSimulationMode(SimulationMode2D mode) { mode_ = mode; }
  glm::vec2 Gravity() const;
  void SetGravity(glm::vec2 gravity);
  /// Solver passes per step (8 and 3 by default); at least 1 each.
  void SetIterations(std::int32_t velocity, std::int32_t position);

  Ref<PhysicsBody2D> CreateBody(const BodyOptions2D& options = {});
  std::int32_t BodyCount() const;

  /// Advances by `step` seconds, which must be positive and finite (ArgumentError). In Script mode
  /// it steps and returns true; in FixedUpdate mode the engine steps instead, so it does nothing
  /// and returns false.
  bool Simulate(float step);
  /// The engine's fixed step: advances by `deltaTime` in FixedUpdate mode only.
  void FixedStep(float deltaTime);

  std::int64_t StepCount() const { return steps_; }
  /// Seconds simulated so far.
  double SimulatedTime() const { return time_; }

  struct Impl;

 private:
  void Step(float seconds);

  std::shared_ptr<Impl> impl_;
  SimulationMode2D mode_ = SimulationMode2D::FixedUpdate;
  std::int64_t steps_ = 0;
  double time_ = 0;
};

}  // namespace hull::engine
