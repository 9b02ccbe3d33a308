#pragma once

#include "hull/base/math/Rect.h"
#include "hull/base/math/Vector.h"

namespace hull::engine {

/// The movement rules that every scroll view shares: how far content lies outside its view, the
/// rubber band of an elastic drag, and each frame's elastic return, inertia and drag velocity.
/// Positions and offsets are in the content's parent units; times are unscaled seconds. Each view
/// keeps its own state and decides when to clamp; these functions only compute.
struct ScrollMotion {
  /// Content pulled out of bounds springs back (else it stops at the edge or is free).
  bool elastic = false;
  /// Content keeps moving after a drag ends, slowing down.
  bool inertia = true;
  /// Seconds of the spring back; three times longer in a frame with wheel scrolling.
  float elasticity = 0.1f;
  /// The part of the speed kept after one second.
  float decelerationRate = 0.135f;

  /// How far content spanning `contentMin`..`contentMax`, moved by `delta`, must move back to
  /// cover `view` on each enabled axis: 0 on an axis within 0.001 of covering it. Horizontally the
  /// left edge wins, vertically the top edge.
  static Vector2 Offset(const Bounds& view, Vector3 contentMin, Vector3 contentMax, bool horizontal, bool vertical,
                        Vector2 delta);
  /// How far a drag of `overStretching` past the edge shows, shrinking as it grows; 0 for an
  /// empty view.
  static float RubberDelta(float overStretching, float viewSize);
  /// A dragged position brought back by `offset` (from Offset) and, when elastic, let out again by
  /// the rubber band of a view of `viewSize`.
  Vector2 DragPosition(Vector2 position, Vector2 offset, Vector2 viewSize) const;
  /// Whether content that is not dragged must move this frame.
  static bool MustMove(Vector2 offset, Vector2 velocity);
  /// One frame of free movement from `position`, `offset` out of bounds: per axis the elastic
  /// return, else inertia, else a stop. Updates `velocity` (units per second); the caller clamps.
  Vector2 FreeMove(Vector2 position, Vector2 offset, Vector2& velocity, bool scrolling, float deltaTime) const;
  /// The velocity during a drag, moved towards this frame's movement `moved`; `deltaTime` > 0.
  static Vector2 DragVelocity(Vector2 velocity, Vector2 moved, float deltaTime);
  /// A wheel's delta turned into content movement: up shows what lies above, and a view that
  /// scrolls on one axis only takes the larger of the two components on it.
  static Vector2 WheelDelta(Vector2 scrollDelta, bool horizontal, bool vertical);
};

}  // namespace hull::engine
