#pragma once

#include <tuple>
#include <type_traits>
#include <utility>

#include "hull/base/delegate/Delegate.h"
#include "hull/engine/loop/MainThread.h"

namespace hull::engine {

/// A callback for a vendor library, which may call it on any thread: each call copies its
/// arguments and hands `target` over to the main thread, where it runs at the start of the next
/// frame. An empty target gives an empty callback.
template <class... A>
Delegate<void(A...)> PostToMainThread(Delegate<void(A...)> target) {
  if (!target) return nullptr;
  return Delegate<void(A...)>([target](A... args) {
    MainThread::Post([target, copied = std::make_tuple(std::decay_t<A>(args)...)]() mutable {
      std::apply([&](auto&... values) { target(values...); }, copied);
    });
  });
}

}  // namespace hull::engine
