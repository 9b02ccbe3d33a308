#pragma once

#include <cstdint>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/math/Rect.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/ui/canvas/CanvasUpdateRegistry.h"
#include "hull/engine/ui/controls/ScrollMotion.h"
#include "hull/engine/ui/controls/Scrollbar.h"
#include "hull/engine/ui/input/EventHandlers.h"
#include "hull/engine/ui/layout/LayoutInterfaces.h"
#include "hull/engine/ui/rect/RectTransform.h"

namespace hull {
template <class T>
class TypeBuilder;
}

namespace hull::engine {

/// A view that shows part of a larger Content through Viewport (its own rectangle when unset) and
/// moves the content with pointer drags and the wheel. Positions are in the viewport's local units.
///
/// Movement: Unrestricted lets the content go anywhere; Elastic lets it be dragged past its edges
/// with growing resistance and springs it back over Elasticity seconds (three times that after a
/// wheel step); Clamped never lets it past. With Inertia the content keeps the speed of the drag
/// after release and loses all but DecelerationRate of it per second. NormalizedPosition is 0 at
/// the left and bottom edge of the content, 1 at the right and top. The scrollbars follow the
/// content and move it when dragged; AutoHideAndExpandViewport (viewport and scrollbars must be
/// children of this object) hides an unneeded scrollbar and gives its room to the viewport.
/// OnValueChanged runs late in a frame in which content, view or position changed, with the
/// normalized position. Main thread only.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IEndDragHandler,
                   public IDragHandler,
                   public IScrollHandler,
                   public ICanvasElement,
                   public IRectChangeListener,
                   public ILayoutElement,
                   public ILayoutGroup {
 public:
  enum class MovementType : std::int32_t { Unrestricted = 0, Elastic = 1, Clamped = 2 };
  enum class ScrollbarVisibility : std::int32_t { Permanent = 0, AutoHide = 1, AutoHideAndExpandViewport = 2 };

  Ref<engine::RectTransform> Content() const { return content_; }
  void SetContent(Ref<engine::RectTransform> content) { content_ = std::move(content); }
  bool Horizontal() const { return horizontal_; }
  void SetHorizontal(bool value) { horizontal_ = value; }
  bool Vertical() const { return vertical_; }
  void SetVertical(bool value) { vertical_ = value; }
  engine::ScrollRect::MovementType GetMovementType() const { return movementType_; }
  void SetMovementType(engine::ScrollRect::MovementType type) { movementType_ = type; }
  float Elasticity() const { return elasticity_; }
  void SetElasticity(float seconds) { elasticity_ = seconds; }
  bool Inertia() const { return inertia_; }
  void SetInertia(bool value) { inertia_ = value; }
  /// The fraction of the speed kept after one second, 0 to 1.
  float DecelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
  /// Content units per unit of wheel movement.
  float ScrollSensitivity() const { return scrollSensitivity_; }
  void SetScrollSensitivity(float value) { scrollSensitivity_ = value; }
  Ref<engine::RectTransform> Viewport() const { return viewport_; }
  void SetViewport(Ref<engine::RectTransform> viewport);
  Ref<Scrollbar> HorizontalScrollbar() const { return horizontalScrollbar_; }
  /// Moves this view's listener from the old scrollbar to the new one.
  void SetHorizontalScrollbar(Ref<Scrollbar> scrollbar);
  Ref<Scrollbar> VerticalScrollbar() const { return verticalScrollbar_; }
  void SetVerticalScrollbar(Ref<Scrollbar> scrollbar);
  ScrollbarVisibility HorizontalScrollbarVisibility() const { return horizontalVisibility_; }
  void SetHorizontalScrollbarVisibility(ScrollbarVisibility visibility);
  ScrollbarVisibility VerticalScrollbarVisibility() const { return verticalVisibility_; }
  void SetVerticalScrollbarVisibility(ScrollbarVisibility visibility);
  /// Gap between the viewport and a scrollbar that expands it.
  float HorizontalScrollbarSpacing() const { return horizontalSpacing_; }
  void SetHorizontalScrollbarSpacing(float spacing);
  float VerticalScrollbarSpacing() const { return verticalSpacing_; }
  void SetVerticalScrollbarSpacing(float spacing);
  Multicast<void(Vector2)>& OnValueChanged() { return onValueChanged_; }
  void SetOnValueChanged(Multicast<void(Vector2)> listeners) { onValueChanged_ = std::move(listeners); }

  /// The viewport, or this object's rectangle.
  Ref<engine::RectTransform> ViewRect() const;
  /// Content units per second.
  Vector2 Velocity() const { return velocity_; }
  void SetVelocity(const Vector2& velocity) { velocity_ = velocity; }
  Ref<engine::RectTransform> RectTransform() const;
  Vector2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
  void SetNormalizedPosition(const Vector2& position);
  float HorizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float value);
  float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float value);
  /// Moves the content so that `value` is the normalized position on `axis` (0 x, 1 y).
  virtual void SetNormalizedPosition(float value, std::int32_t axis);

  /// Stops the inertia.
  virtual void StopMovement();
  /// Moves the content, keeping the coordinates of the axes that may not move.
  virtual void SetContentAnchoredPosition(Vector2 position);
  /// The shift that would bring the content back inside its limits after moving it by `delta`.
  Vector2 CalculateOffset(const Vector2& delta) const;
  /// How far content dragged `overStretching` past its edge is shown past it.
  static float RubberDelta(float overStretching, float viewSize);
  /// Whether the content exceeds the view on an axis (by more than 0.01).
  bool HorizontalScrollingNeeded() const;
  bool VerticalScrollingNeeded() const;

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;

  // ICanvasElement.
  void Rebuild(CanvasUpdate executing) override;
  Ref<engine::Transform> ElementTransform() const override;
  bool IsDestroyed() const override { return !IsAlive(); }
  void OnRectTransformDimensionsChange() override;

  // Layout: it has no size of its own; it drives the viewport and the scrollbars.
  float MinWidth() const override { return -1; }
  float PreferredWidth() const override { return -1; }
  float FlexibleWidth() const override { return -1; }
  float MinHeight() const override { return -1; }
  float PreferredHeight() const override { return -1; }
  float FlexibleHeight() const override { return -1; }
  std::int32_t LayoutPriority() const override { return -1; }
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

  static void Register(TypeBuilder<ScrollRect>& type);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  /// Whether it can move: enabled with a content.
  bool IsActive() const;
  void UpdateBounds() const;
  void UpdateScrollbars(const Vector2& offset);
  void UpdatePrevData();
  void EnsureLayoutHasRebuilt() const;
  void SetDirty();
  void SetDirtyCaching();

  Ref<engine::RectTransform> content_;
  bool horizontal_ = true;
  bool vertical_ = true;
  engine::ScrollRect::MovementType movementType_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  float scrollSensitivity_ = 1;
  Ref<engine::RectTransform> viewport_;
  Ref<Scrollbar> horizontalScrollbar_;
  Ref<Scrollbar> verticalScrollbar_;
  ScrollbarVisibility horizontalVisibility_ = ScrollbarVisibility::Permanent;
  ScrollbarVisibility verticalVisibility_ = ScrollbarVisibility::Permanent;
  float horizontalSpacing_ = 0;
  float verticalSpacing_ = 0;
  Multicast<void(Vector2)> onValueChanged_;

  Vector2 pointerStartLocalCursor_{0};
  Vector2 contentStartPosition_{0};
  mutable Bounds contentBounds_;
  mutable Bounds viewBounds_;
  Vector2 velocity_{0};
  bool dragging_ = false;
  bool scrolling_ = false;
  Vector2 prevPosition_{0};
  Bounds prevContentBounds_;
  Bounds prevViewBounds_;
  bool hasRebuiltLayout_ = false;

 private:
  // This view's movement settings.
  ScrollMotion Motion() const;
  Bounds ContentBoundsInView() const;
  void UpdateCachedData();
  void UpdateScrollbarLayout();
  void Listen(const Ref<Scrollbar>& scrollbar, bool horizontal, bool add);
  static void UpdateOneScrollbarVisibility(bool needed, bool axisEnabled, ScrollbarVisibility visibility,
                                           const Ref<Scrollbar>& scrollbar);

  bool hSliderExpand_ = false;
  bool vSliderExpand_ = false;
  float hSliderHeight_ = 0;
  float vSliderWidth_ = 0;
  Ref<engine::RectTransform> horizontalScrollbarRect_;
  Ref<engine::RectTransform> verticalScrollbarRect_;
};

}  // namespace hull::engine
