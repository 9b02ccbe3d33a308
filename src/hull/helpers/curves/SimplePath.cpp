#include "hull/helpers/curves/SimplePath.h"

namespace hull::Helper {

void SimplePath::LoopGetLines(const Delegate<void(std::int32_t, Vector3, Vector3)>& pathLine) const {
  const Delegate<void(std::int32_t, Vector3, Vector3)> call = pathLine;
  // The count is read at every step, so a callback may grow or shrink the path.
  for (std::size_t i = 0; i < Path.size(); ++i) {
    const bool last = i + 1 == Path.size();
    if (last && !IsLoop) break;
    const Vector3 start = Path[i];
    const Vector3 end = Path[last ? 0 : i + 1];
    call(static_cast<std::int32_t>(i), start, end);
  }
}

float SimplePath::CountDis() const {
  float total = 0.0f;
  for (std::size_t i = 1; i < Path.size(); ++i) total += math::Distance(Path[i - 1], Path[i]);
  return total;
}

}  // namespace hull::Helper
