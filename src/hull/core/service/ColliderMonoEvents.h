#pragma once

#include <cstdint>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/memory/Ref.h"

namespace hull::engine {
// Collision records and colliders of the engine's physics, as the game code receives them.
class Collision;
class Collider;
class ControllerColliderHit;
class Collision2D;
class Collider2D;
}  // namespace hull::engine

namespace hull::Game::Helper {

/// Callbacks the game code fills for 3D contact notices; the shell calls none of them.
class ColldierMonoEvent {
 public:
  ColldierMonoEvent() = default;

  Delegate<void(const Ref<engine::Collision>&)> OnCollisionEnterAct;
  Delegate<void(const Ref<engine::Collision>&)> OnCollisionStayAct;
  Delegate<void(const Ref<engine::Collision>&)> OnCollisionExitAct;
  Delegate<void(const Ref<engine::Collider>&)> OnTriggerEnterAct;
  Delegate<void(const Ref<engine::Collider>&)> OnTriggerStayAct;
  Delegate<void(const Ref<engine::Collider>&)> OnTriggerExitAct;
  Delegate<void(const Ref<engine::ControllerColliderHit>&)> OnControllerColliderHitAct;
};

/// Callbacks the game code fills for 2D contact notices; the shell calls none of them.
class Colldier2DMonoEvent {
 public:
  Colldier2DMonoEvent() = default;

  Delegate<void(const Ref<engine::Collision2D>&)> OnCollisionEnterAct;
  Delegate<void(const Ref<engine::Collision2D>&)> OnCollisionStayAct;
  Delegate<void(const Ref<engine::Collision2D>&)> OnCollisionExitAct;
  Delegate<void(std::int64_t, const Ref<engine::Collider2D>&)> OnTriggerEnterAct;
  Delegate<void(std::int64_t, const Ref<engine::Collider2D>&)> OnTriggerStayAct;
  Delegate<void(const Ref<engine::Collider2D>&)> OnTriggerExitAct;
};

}  // namespace hull::Game::Helper
