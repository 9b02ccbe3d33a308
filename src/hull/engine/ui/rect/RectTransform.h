#pragma once

#include <array>
#include <cstdint>

#include "hull/base/math/Rect.h"
#include "hull/base/math/Vector.h"
#include "hull/engine/scene/Behaviour.h"

namespace hull {
template <class T>
class TypeBuilder;
}

namespace hull::engine {

class Camera;

/// Told when the size of the rectangle of its object changed (its own or through its anchors).
class IRectChangeListener {
 public:
  virtual ~IRectChangeListener() = default;
  virtual void OnRectTransformDimensionsChange() = 0;
};

/// A rectangle laid into the rectangle of the parent object (a zero rectangle at the parent's pivot
/// when the parent has none). It sits beside the object's Transform and drives that Transform's
/// local x and y: the local position is the pivot's place in the parent's local space. Units are
/// the parent's local units; with a canvas at the top those are canvas units.
///
/// Anchors are fractions of the parent's rectangle; the size is the anchors' span plus SizeDelta.
/// Setters that change the size tell the IRectChangeListener components of this object, and of the
/// descendants whose size follows it, in the same call. Main thread only.
class RectTransform final : public Behaviour {
 public:
  enum class Axis : std::int32_t { Horizontal, Vertical };
  enum class Edge : std::int32_t { Left, Right, Top, Bottom };

  Vector2 AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(const Vector2& value);
  Vector2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(const Vector2& value);
  /// The point the rectangle turns and scales around, as a fraction of its own size.
  Vector2 Pivot() const { return pivot_; }
  void SetPivot(const Vector2& value);
  Vector2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(const Vector2& value);
  /// The pivot relative to the anchors' reference point.
  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(const Vector2& value);
  Vector3 AnchoredPosition3D() const;
  void SetAnchoredPosition3D(const Vector3& value);
  /// The lower-left and upper-right corners relative to the lower-left and upper-right anchors.
  Vector2 OffsetMin() const;
  void SetOffsetMin(const Vector2& value);
  Vector2 OffsetMax() const;
  void SetOffsetMax(const Vector2& value);

  /// The rectangle in its own local space (the pivot at the origin).
  hull::Rect Rect() const;
  /// Lower-left, upper-left, upper-right, lower-right, in local and in world space.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;
  void GetWorldCorners(std::array<Vector3, 4>& corners) const { corners = GetWorldCorners(); }

  /// Sets the size along one axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  /// Anchors to one parent edge and places the rectangle `inset` from it with `size`.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  /// The parent's rectangle transform, or null.
  Ref<RectTransform> ParentRect() const;
  /// Re-applies the position to the Transform and tells listeners, as after a parent's resize.
  void ForceUpdateRectTransforms();

  /// Counts size changes since the global store was reset; benchmarks and tests read it.
  static std::int64_t DimensionChanges();

  /// For the engine: the anchor reference point in the parent's local space.
  Vector2 AnchorReference() const;

 public:
  /// Declares the fields that JSON templates set.
  static void Register(TypeBuilder<RectTransform>& type);

 protected:
  void Awake() override;
  /// Lays this rectangle and its children out again in the new parent's frame, keeping the local
  /// position.
  void OnTransformParentChanged() override;

 private:
  void Changed(bool sizeMayChange);
  void ApplyPosition();
  void SyncFromTransform() const;
  void NotifyDimensions();
  Vector2 ParentSize(Vector2* parentMin = nullptr) const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  mutable Vector2 anchoredPosition_{0, 0};
  mutable Vector2 lastWritten_{0, 0};
  mutable Vector2 lastReference_{0, 0};
  mutable bool written_ = false;
  Vector2 lastSize_{-1e30f, -1e30f};
  Vector2 lastCorner_{-1e30f, -1e30f};
  WeakRef<engine::Transform> lastParent_;
};

/// Conversions between screen points (pixels, origin at the lower-left corner), world points and a
/// rectangle's local points. A null camera means a screen-space overlay canvas, whose world units
/// are screen pixels.
class RectTransformUtility {
 public:
  static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint);
  static Vector3 ScreenToWorldPoint(const Camera* camera, const Vector2& screenPoint);
  /// The screen point on the rectangle's plane; false when the view ray misses the plane.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                 const Camera* camera, Vector3& worldPoint);
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                 const Camera* camera, Vector2& localPoint);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                           const Camera* camera = nullptr);
  /// The rectangle's corners as a screen rectangle (the bounding box of its four corners).
  static hull::Rect ScreenRect(const RectTransform& rect, const Camera* camera);
};

}  // namespace hull::engine
