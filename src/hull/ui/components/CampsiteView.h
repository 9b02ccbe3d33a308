#pragma once

#include <array>
#include <cstdint>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/math/Rect.h"
#include "hull/base/math/Vector.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/ui/canvas/CanvasUpdateRegistry.h"
#include "hull/engine/ui/controls/ScrollMotion.h"
#include "hull/engine/ui/input/EventHandlers.h"
#include "hull/engine/ui/rect/RectTransform.h"

namespace hull {

template <class T>
class TypeBuilder;

/// A panning view over a large content inside a viewport (its own rectangle when unset). It moves
/// on both axes, follows the pointer at a fifth of its movement, never lets the content leave the
/// viewport (it stops hard at the edges), keeps moving after release with inertia and reports its
/// normalized position (0 at the content's left and bottom edge, 1 at the right and top) after
/// every change. Positions are in the viewport's local units. Main thread only.
class CampsiteView : public engine::Behaviour,
                     public engine::IInitializePotentialDragHandler,
                     public engine::IBeginDragHandler,
                     public engine::IEndDragHandler,
                     public engine::IDragHandler,
                     public engine::IScrollHandler,
                     public engine::ICanvasElement,
                     public engine::IRectChangeListener {
 public:
  Ref<engine::RectTransform> m_Content;
  bool m_Inertia = true;
  /// The fraction of the speed kept after a second.
  float m_DecelerationRate = 0.135f;
  float m_ScrollSensitivity = 1;
  Ref<engine::RectTransform> m_Viewport;
  /// Receives the normalized position after each change, late in the frame.
  Delegate<void(Vector2)> OnValueChanged;

  Ref<engine::RectTransform> Content() const { return m_Content; }
  void SetContent(Ref<engine::RectTransform> value) { m_Content = std::move(value); }
  bool Inertia() const { return m_Inertia; }
  void SetInertia(bool value) { m_Inertia = value; }
  float decelerationRate() const { return m_DecelerationRate; }
  void SetDecelerationRate(float value) { m_DecelerationRate = value; }
  float ScrollSensitivity() const { return m_ScrollSensitivity; }
  void SetScrollSensitivity(float value) { m_ScrollSensitivity = value; }
  Ref<engine::RectTransform> Viewport() const { return m_Viewport; }
  void SetViewport(Ref<engine::RectTransform> value);
  /// The viewport, else this object's rectangle.
  Ref<engine::RectTransform> ViewRect() const;
  /// Content units per second.
  Vector2 Velocity() const { return m_Velocity; }
  void SetVelocity(Vector2 value) { m_Velocity = value; }
  Ref<engine::RectTransform> RectTransform() const;
  Vector2 normalizedPosition();
  void SetNormalizedPosition(Vector2 value);
  float horizontalNormalizedPosition();
  void SetHorizontalNormalizedPosition(float value);
  float verticalNormalizedPosition();
  void SetVerticalNormalizedPosition(float value);
  /// Moves the content so that `value` is the normalized position on `axis` (0 x, 1 y). Throws
  /// ArgumentError for another axis.
  virtual void SetNormalizedPosition(float value, std::int32_t axis);

  virtual void SetContentAnchoredPosition(Vector2 position);
  /// The shift that keeps the content over the whole view after moving it by `delta`.
  Vector2 CalculateOffset(Vector2 delta) const;
  static Vector2 InternalCalculateOffset(const Bounds& viewBounds, const Bounds& contentBounds, bool horizontal,
                                         bool vertical, Vector2 delta);
  void SetDirty();
  void SetDirtyCaching();

  void OnScroll(engine::PointerEventData& eventData) override;
  void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;

  void Rebuild(engine::CanvasUpdate executing) override;
  Ref<engine::Transform> ElementTransform() const override;
  bool IsDestroyed() const override { return !IsAlive(); }
  void OnRectTransformDimensionsChange() override;

  static void Register(TypeBuilder<CampsiteView>& type);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  bool IsActive() const;
  void UpdateBounds();
  void UpdatePrevData();
  void EnsureLayoutHasRebuilt();

  Vector2 m_PointerStartLocalCursor{0};
  Vector2 m_ContentStartPosition{0};
  Bounds m_ContentBounds;
  Bounds m_ViewBounds;
  Vector2 m_Velocity{0};
  bool m_Dragging = false;
  Vector2 m_PrevPosition{0};
  Bounds m_PrevContentBounds;
  Bounds m_PrevViewBounds;
  bool m_HasRebuiltLayout = false;
};

}  // namespace hull
