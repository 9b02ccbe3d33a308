#pragma once

#include <cstdint>
#include <vector>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/math/Vector.h"

namespace hull::Helper {

/// A polyline of 3D points, closed back to its first point when IsLoop is set.
struct SimplePath {
  bool IsLoop = false;
  /// Kept for the game code; the operations here do not read it.
  Vector3 CenterPos{0.0f};
  std::vector<Vector3> Path;

  /// Calls `pathLine` with (index, start, end) for each segment in order: n − 1 for an open path of
  /// n points, plus the closing segment from the last point to the first for a closed one. What the
  /// callback throws reaches the caller. Throws NullError for an empty callback when there is a
  /// segment to report.
  void LoopGetLines(const Delegate<void(std::int32_t, Vector3, Vector3)>& pathLine) const;
  /// The length of the open polyline; the closing segment is never counted.
  float CountDis() const;
};

}  // namespace hull::Helper
