/*
 * Keeps progress within 0 to 1 and completes once: listeners are copied and cleared before the
 * call, as they may use Completed.
 */
#include "hull/engine/routine/AsyncOperation.h"

#include <algorithm>
#include <cmath>

namespace hull::engine {

void AsyncOperation::SetProgress(float progress) {
  if (std::isnan(progress)) return;
  progress_ = std::clamp(progress, 0.0f, 1.0f);
}

void AsyncOperation::Complete() {
  if (done_) return;
  done_ = true;
  auto listeners = Completed;
  Completed.Clear();
  listeners.InvokeIfAny(*this);
}

}  // namespace hull::engine
