#pragma once

#include "hull/base/delegate/Delegate.h"
#include "hull/engine/scene/Behaviour.h"

namespace hull::Arts::TimeLine {

/// Relays a timeline's or an animation's "StartShowAwrad" event to the game code.
class OpenBoxEvent : public engine::Behaviour {
 public:
  /// Calls OnStartShowAwrad when it is set.
  void StartShowAwrad();

  /// Set by the game code.
  Delegate<void()> OnStartShowAwrad;
};

}  // namespace hull::Arts::TimeLine
