/*
 * Wraps a Box2D world and its bodies behind handles that can outlive the world. The world owns its
 * b2World through a shared Impl, and a body handle keeps only a weak reference to it, so a handle
 * can tell when its b2Body is gone. CreateBody makes the handles, and their accessors go through
 * Live, which throws once the body or world is gone. Time advances in the private Step alone,
 * reached from Simulate in Script mode or from FixedStep in FixedUpdate mode.
 */
#include "hull/engine/physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "hull/base/error/Error.h"
#include "hull/base/globals/Globals.h"
#include "hull/base/reflect/TypeBuilder.h"

namespace hull::engine {

HULL_REGISTER_ENUM(SimulationMode2D, FixedUpdate, Script);
HULL_REGISTER_ENUM(BodyType2D, Static, Kinematic, Dynamic);

// Held by shared_ptr so that bodies can watch its lifetime. When the last owner goes, b2World
// frees its bodies, and their raw pointers dangle.
struct PhysicsWorld2D::Impl {
  b2World world{b2Vec2(0.0f, -9.81f)};
  std::int32_t velocityIterations = 8;
  std::int32_t positionIterations = 3;
};

struct PhysicsBody2D::Impl {
  std::weak_ptr<PhysicsWorld2D::Impl> world;
  b2Body* body = nullptr;

  // Setters call this before they check arguments, so a dead body gives DisposedError even when
  // the value is bad too.
  b2Body& Live() const {
    if (!body || world.expired()) throw DisposedError("Physics body is destroyed.");
    return *body;
  }
};

namespace {
struct CurrentWorld {
  PhysicsWorld2D world;
};

b2Vec2 ToB2(glm::vec2 v) {
  return {v.x, v.y};
}
glm::vec2 FromB2(const b2Vec2& v) {
  return {v.x, v.y};
}

bool Finite(glm::vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

b2FixtureDef FixtureOf(const ColliderOptions2D& options, const b2Shape& shape) {
  // Written as !(density >= 0) because NaN fails that comparison, while density < 0 would let NaN
  // through.
  if (!(options.density >= 0) || !std::isfinite(options.density)) throw ArgumentError("Density must not be negative.");
  b2FixtureDef fixture;
  // The definition only points at the shape, so the shape must live until CreateFixture, which
  // clones it.
  fixture.shape = &shape;
  fixture.density = options.density;
  fixture.friction = options.friction;
  fixture.restitution = options.restitution;
  fixture.isSensor = options.isTrigger;
  return fixture;
}
}  // namespace

PhysicsBody2D::PhysicsBody2D(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

PhysicsBody2D::~PhysicsBody2D() {
  if (IsAlive()) Destroy();
}

bool PhysicsBody2D::IsAlive() const {
  return impl_->body && !impl_->world.expired();
}

void PhysicsBody2D::Destroy() {
  // If the world has gone, it has already freed the body, so only the pointer is cleared. Clearing
  // it makes a second Destroy, or the destructor after Destroy, do nothing.
  if (auto world = impl_->world.lock(); world && impl_->body) world->world.DestroyBody(impl_->body);
  impl_->body = nullptr;
}

BodyType2D PhysicsBody2D::Type() const {
  switch (impl_->Live().GetType()) {
    case b2_staticBody:
      return BodyType2D::Static;
    case b2_kinematicBody:
      return BodyType2D::Kinematic;
    default:
      return BodyType2D::Dynamic;
  }
}

glm::vec2 PhysicsBody2D::Position() const {
  return FromB2(impl_->Live().GetPosition());
}

void PhysicsBody2D::SetPosition(glm::vec2 position) {
  b2Body& body = impl_->Live();
  if (!Finite(position)) throw ArgumentError("Position must be finite.");
  body.SetTransform(ToB2(position), body.GetAngle());
  // SetTransform does not wake a sleeping body; without this, one moved into mid-air would hang
  // there.
  body.SetAwake(true);
}

float PhysicsBody2D::Angle() const {
  return impl_->Live().GetAngle();
}

glm::vec2 PhysicsBody2D::Velocity() const {
  return FromB2(impl_->Live().GetLinearVelocity());
}

void PhysicsBody2D::SetVelocity(glm::vec2 velocity) {
  b2Body& body = impl_->Live();
  if (!Finite(velocity)) throw ArgumentError("Velocity must be finite.");
  body.SetLinearVelocity(ToB2(velocity));
  // Box2D wakes a body by itself only for a non-zero velocity, so this line covers setting zero.
  body.SetAwake(true);
}

void PhysicsBody2D::AddBox(glm::vec2 halfSize, const ColliderOptions2D& options) {
  b2Body& body = impl_->Live();
  if (!(halfSize.x > 0 && halfSize.y > 0) || !Finite(halfSize)) throw ArgumentError("Box size must be positive.");
  b2PolygonShape shape;
  // SetAsBox takes half extents: (0.5, 0.5) gives a box of 1 by 1 metre, which adds 1 kg at
  // density 1.
  shape.SetAsBox(halfSize.x, halfSize.y);
  b2FixtureDef fixture = FixtureOf(options, shape);
  body.CreateFixture(&fixture);
}

void PhysicsBody2D::AddCircle(float radius, const ColliderOptions2D& options) {
  b2Body& body = impl_->Live();
  if (!(radius > 0) || !std::isfinite(radius)) throw ArgumentError("Circle radius must be positive.");
  b2CircleShape shape;
  shape.m_radius = radius;
  b2FixtureDef fixture = FixtureOf(options, shape);
  body.CreateFixture(&fixture);
}

std::int32_t PhysicsBody2D::ColliderCount() const {
  std::int32_t count = 0;
  for (const b2Fixture* f = impl_->Live().GetFixtureList(); f; f = f->GetNext()) ++count;
  return count;
}

PhysicsWorld2D::PhysicsWorld2D() : impl_(std::make_shared<Impl>()) {}
PhysicsWorld2D::~PhysicsWorld2D() = default;

PhysicsWorld2D& PhysicsWorld2D::Current() {
  return Globals::Get<CurrentWorld>().world;
}

void PhysicsWorld2D::OnFixedStep(float deltaTime) {
  // TryGet keeps the fixed step from creating a world in a program that never asked for one.
  if (auto* current = Globals::TryGet<CurrentWorld>()) current->world.FixedStep(deltaTime);
}

glm::vec2 PhysicsWorld2D::Gravity() const {
  return FromB2(impl_->world.GetGravity());
}

void PhysicsWorld2D::SetGravity(glm::vec2 gravity) {
  if (!Finite(gravity)) throw ArgumentError("Gravity must be finite.");
  impl_->world.SetGravity(ToB2(gravity));
}

void PhysicsWorld2D::SetIterations(std::int32_t velocity, std::int32_t position) {
  if (velocity < 1 || position < 1) throw ArgumentError("Solver iterations must be at least 1.");
  impl_->velocityIterations = velocity;
  impl_->positionIterations = position;
}

Ref<PhysicsBody2D> PhysicsWorld2D::CreateBody(const BodyOptions2D& options) {
  // Checked before anything is built, so a refused call leaves no body in the world.
  if (!Finite(options.position) || !Finite(options.velocity) || !std::isfinite(options.angle)) {
    throw ArgumentError("Body placement must be finite.");
  }
  b2BodyDef def;
  def.type = options.type == BodyType2D::Static      ? b2_staticBody
             : options.type == BodyType2D::Kinematic ? b2_kinematicBody
                                                     : b2_dynamicBody;
  def.position = ToB2(options.position);
  def.angle = options.angle;
  def.linearVelocity = ToB2(options.velocity);
  def.gravityScale = options.gravityScale;
  auto impl = std::make_unique<PhysicsBody2D::Impl>();
  // The handle gets its weak link and body pointer together, since IsAlive needs both.
  impl->world = impl_;
  impl->body = impl_->world.CreateBody(&def);
  return Ref<PhysicsBody2D>(new PhysicsBody2D(std::move(impl)));
}

std::int32_t PhysicsWorld2D::BodyCount() const {
  return impl_->world.GetBodyCount();
}

bool PhysicsWorld2D::Simulate(float step) {
  // The step is checked before the mode, so a bad step throws even in FixedUpdate mode, where a
  // good one returns false.
  if (!(step > 0) || !std::isfinite(step)) throw ArgumentError("Simulation step must be positive and finite.");
  if (mode_ != SimulationMode2D::Script) return false;
  Step(step);
  return true;
}

void PhysicsWorld2D::FixedStep(float deltaTime) {
  // Unlike Simulate, a zero, negative or non-finite step is skipped silently here.
  if (mode_ == SimulationMode2D::FixedUpdate && deltaTime > 0 && std::isfinite(deltaTime)) Step(deltaTime);
}

void PhysicsWorld2D::Step(float seconds) {
  impl_->world.Step(seconds, impl_->velocityIterations, impl_->positionIterations);
  ++steps_;
  // Summed as a double, so small float steps keep adding up over long runs: 50 steps of 0.02 give
  // about 1 second.
  time_ += seconds;
}

}  // namespace hull::engine
