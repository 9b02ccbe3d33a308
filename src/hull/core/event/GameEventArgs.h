#pragma once

#include "hull/core/reference/IReference.h"

namespace hull {

/// Base of all pooled event arguments. Each argument class has a static `Create` that takes an
/// instance from the reference pool and sets every property, and a `Clear` that resets them all.
/// Whoever raises an event releases its arguments to the reference pool as soon as the handlers
/// return, so a handler must not keep them.
class GameEventArgs : public IReference {
 protected:
  GameEventArgs() = default;
};

}  // namespace hull
