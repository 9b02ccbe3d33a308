#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "hull/base/math/Color.h"
#include "hull/base/math/Vector.h"
#include "hull/engine/render/Renderer.h"

namespace hull::engine {

/// Draws the path its object leaves behind: after every frame's updates (LateUpdate), while
/// `emitting`, it adds the object's world position when it moved at least `minVertexDistance`
/// from the newest point, and drops points older than `time` seconds (scaled time).
class TrailRenderer final : public Renderer {
 public:
  std::int32_t PositionCount() const { return static_cast<std::int32_t>(points_.size()); }
  /// Throws IndexError outside [0, PositionCount); the oldest point is 0.
  Vector3 GetPosition(std::int32_t index) const;
  /// Copies as many points as fit into `out`, oldest first; returns how many.
  std::int32_t GetPositions(std::span<Vector3> out) const;
  /// Replaces every point (world positions); they count as made now.
  void SetPositions(std::span<const Vector3> positions);
  /// Appends a point made now.
  void AddPosition(const Vector3& position);
  /// Removes every point; the trail starts again from where the object is.
  void Clear();

  // Registered fields.
  float time = 5;
  float minVertexDistance = 0.1f;
  bool emitting = true;
  float startWidth = 1;
  float endWidth = 0;
  Color startColor = Color::White();
  Color endColor = Color::White();

 protected:
  void LateUpdate() override;

 private:
  struct Point {
    Vector3 position;
    double madeAt;
  };
  std::vector<Point> points_;
};

}  // namespace hull::engine
