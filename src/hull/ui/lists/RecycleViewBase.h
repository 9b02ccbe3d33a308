#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/math/Rect.h"
#include "hull/base/math/Vector.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/ui/canvas/CanvasUpdateRegistry.h"
#include "hull/engine/ui/controls/ScrollMotion.h"
#include "hull/engine/ui/input/EventHandlers.h"
#include "hull/engine/ui/layout/LayoutInterfaces.h"
#include "hull/engine/ui/rect/RectTransform.h"
#include "hull/ui/lists/RecycleInterfaces.h"

namespace hull::engine {
class GridLayoutGroup;
class Scrollbar;
}  // namespace hull::engine

namespace hull {

template <class T>
class TypeBuilder;

/// A scroll view over a list or grid of `totalCount` entries (negative: without end) in which only
/// the items in or near the viewport exist. Items come from `prefabSource`, sit as the children of
/// the content in entry order (entries itemTypeStart() to itemTypeEnd() - 1) and are laid out by
/// the content's layout group; lines are added before they enter the view and removed once they
/// lie `threshold` beyond it. Adding or removing a line keeps the items on screen where they are,
/// whatever the content's pivot.
///
/// Positions are in the viewport's local units (y up). The scroll axis is `direction`; the
/// normalized positions run from 0 at the list's left edge and top to 1 at its right edge and
/// bottom; both are measured over the list's whole estimated length (exact with a
/// `sizeHelper`). Movement, elasticity, inertia and the scrollbars work as in the toolkit's scroll
/// view; the scrollbars are set without telling their listeners, so they never feed back. With
/// `reverseDirection` a refill starts from the end of the list. Main thread only.
class RecycleViewBase : public engine::Behaviour,
                        public engine::IInitializePotentialDragHandler,
                        public engine::IBeginDragHandler,
                        public engine::IEndDragHandler,
                        public engine::IDragHandler,
                        public engine::IScrollHandler,
                        public engine::ICanvasElement,
                        public engine::IRectChangeListener,
                        public engine::ILayoutElement,
                        public engine::ILayoutGroup,
                        public IItemPresentScroll {
 public:
  enum class MovementType : std::int32_t { Unrestricted = 0, Elastic = 1, Clamped = 2 };
  enum class ScrollbarVisibility : std::int32_t { Permanent = 0, AutoHide = 1, AutoHideAndExpandViewport = 2 };
  using ScrollRectEvent = Multicast<void(Vector2)>;

  // The recycling's settings; the sources are held weakly.
  WeakRef<IRecycleItemSource> prefabSource;
  std::int32_t totalCount = 0;
  WeakRef<IRecycleSizeHelper> sizeHelper;
  float threshold = 0;
  bool reverseDirection = false;
  RecycleViewDirection direction = RecycleViewDirection::Horizontal;
  std::int32_t deletedItemTypeStart = 0;
  std::int32_t deletedItemTypeEnd = 0;

  virtual std::int32_t itemTypeStart() const { return itemTypeStart_; }
  void SetItemTypeStart(std::int32_t value) { itemTypeStart_ = value; }
  virtual std::int32_t itemTypeEnd() const { return itemTypeEnd_; }
  void SetItemTypeEnd(std::int32_t value) { itemTypeEnd_ = value; }

  // Properties of the scroll view.
  Ref<engine::RectTransform> content() const { return m_Content; }
  void SetContent(Ref<engine::RectTransform> value) { m_Content = std::move(value); }
  bool horizontal() const { return m_Horizontal; }
  void SetHorizontal(bool value) { m_Horizontal = value; }
  bool vertical() const { return m_Vertical; }
  void SetVertical(bool value) { m_Vertical = value; }
  RecycleViewBase::MovementType movementType() const { return m_MovementType; }
  void SetMovementType(RecycleViewBase::MovementType value) { m_MovementType = value; }
  float elasticity() const { return m_Elasticity; }
  void SetElasticity(float value) { m_Elasticity = value; }
  bool inertia() const { return m_Inertia; }
  void SetInertia(bool value) { m_Inertia = value; }
  float decelerationRate() const { return m_DecelerationRate; }
  void SetDecelerationRate(float value) { m_DecelerationRate = value; }
  float scrollSensitivity() const { return m_ScrollSensitivity; }
  void SetScrollSensitivity(float value) { m_ScrollSensitivity = value; }
  Ref<engine::RectTransform> viewport() const { return m_Viewport; }
  void SetViewport(Ref<engine::RectTransform> value);
  Ref<engine::Scrollbar> horizontalScrollbar() const { return m_HorizontalScrollbar; }
  void SetHorizontalScrollbar(Ref<engine::Scrollbar> value);
  Ref<engine::Scrollbar> verticalScrollbar() const { return m_VerticalScrollbar; }
  void SetVerticalScrollbar(Ref<engine::Scrollbar> value);
  ScrollbarVisibility horizontalScrollbarVisibility() const { return m_HorizontalScrollbarVisibility; }
  void SetHorizontalScrollbarVisibility(ScrollbarVisibility value);
  ScrollbarVisibility verticalScrollbarVisibility() const { return m_VerticalScrollbarVisibility; }
  void SetVerticalScrollbarVisibility(ScrollbarVisibility value);
  float horizontalScrollbarSpacing() const { return m_HorizontalScrollbarSpacing; }
  void SetHorizontalScrollbarSpacing(float value);
  float verticalScrollbarSpacing() const { return m_VerticalScrollbarSpacing; }
  void SetVerticalScrollbarSpacing(float value);
  ScrollRectEvent& onValueChanged() { return m_OnValueChanged; }
  void SetOnValueChanged(ScrollRectEvent value) { m_OnValueChanged = std::move(value); }
  /// The viewport, else this object's rectangle.
  Ref<engine::RectTransform> viewRect() const;
  /// Content units per second.
  Vector2 velocity() const { return m_Velocity; }
  void SetVelocity(Vector2 value) { m_Velocity = value; }
  Ref<engine::RectTransform> rectTransform() const;
  Vector2 normalizedPosition();
  void SetNormalizedPosition(Vector2 value);
  /// 0.5 while the list has no entries or no items.
  float horizontalNormalizedPosition();
  void SetHorizontalNormalizedPosition(float value);
  float verticalNormalizedPosition();
  void SetVerticalNormalizedPosition(float value);

  // Recycling (the game code calls these).
  /// Rebuilds every item so that entry `startItem` (clamped to the list) comes first, the content
  /// shifted `contentOffset` along the scroll axis.
  void RefillCells(std::int32_t startItem = 0, float contentOffset = 0);
  /// Rebuilds every item so that the list ends `endItem` entries before its last one.
  void RefillCellsFromEnd(std::int32_t endItem = 0, bool alignStart = false);
  /// Provides every item again in place (after the data changed), returning those past the count.
  void RefreshCells();
  /// Returns every item and sets the counts to 0.
  void ClearCells();
  /// Moves the content `speed` units a second until entry `index` is at the start edge of the view
  /// (the end edge in reverse direction); 0 or less refills from it at once. An index outside a
  /// bounded list logs an error and does nothing.
  void ScrollToCell(std::int32_t index, float speed);
  void SrollToCell(std::int32_t index, float speed) { ScrollToCell(index, speed); }
  /// As ScrollToCell, at the speed that covers the estimated distance in `time` seconds.
  void ScrollToCellWithinTime(std::int32_t index, float time);
  void SrollToCellWithinTime(std::int32_t index, float time) { ScrollToCellWithinTime(index, time); }
  /// As ScrollToCell, bringing the entry's centre to the view's centre within the list's limits.
  void ScrollToCellCenter(std::int32_t index, float speed) override;
  /// Puts the content's start edge at the viewport's.
  void ScrollToMin();
  /// The first (last) visible entry and how far its line starts before the view's start edge.
  std::int32_t GetFirstItem(float& offset);
  std::int32_t GetLastItem(float& offset);

  static bool HaveAni(const std::string& str) { return !str.empty() && str != "Null"; }
  static bool EquleZero(float value);

  // The direction's geometry; the presenters override them.
  /// Size of `item` along the scroll axis (with the spacing when asked), times the content's scale.
  virtual float GetSize(const Ref<engine::RectTransform>& item, bool includeSpacing = true);
  virtual float GetDimension(Vector2 vector);
  virtual float GetAbsDimension(Vector2 vector);
  virtual Vector2 GetVector(float value);
  /// One recycling pass over the bounds; true when items changed.
  virtual bool UpdateItems(const Bounds& viewBounds, const Bounds& contentBounds);
  virtual void ProvideData(const Ref<engine::Transform>& transform, std::int32_t index);

  // Scroll view behaviour.
  virtual void StopMovement();
  virtual void SetContentAnchoredPosition(Vector2 position);
  virtual void SetNormalizedPosition(float value, std::int32_t axis);
  /// The shift that keeps the content, stretched over the whole estimated list, inside its limits
  /// after moving by `delta`; zero for an unbounded list or unrestricted movement.
  Vector2 CalculateOffset(Vector2 delta) const;
  static float RubberDelta(float overStretching, float viewSize);
  /// Items per line: 1, or the content's grid constraint count.
  std::int32_t contentConstraintCount();
  /// Spacing of the content's layout along the scroll axis.
  float contentSpacing();
  std::int32_t StartLine();
  std::int32_t CurrentLines();
  std::int32_t TotalLines();

  void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  void OnScroll(engine::PointerEventData& eventData) override;

  void Rebuild(engine::CanvasUpdate executing) override;
  Ref<engine::Transform> ElementTransform() const override;
  bool IsDestroyed() const override { return !IsAlive(); }
  void OnRectTransformDimensionsChange() override;

  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float MinWidth() const override { return -1; }
  float PreferredWidth() const override { return -1; }
  float FlexibleWidth() const override { return -1; }
  float MinHeight() const override { return -1; }
  float PreferredHeight() const override { return -1; }
  float FlexibleHeight() const override { return -1; }
  std::int32_t LayoutPriority() const override { return -1; }
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

  static void Register(TypeBuilder<RecycleViewBase>& type);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  bool IsActive() const;

  // Pools: RecycleView parks and reuses, RecycleViewMulti hands straight back.
  virtual Ref<engine::RectTransform> GetFromTempPool(std::int32_t itemIdx) = 0;
  virtual void ReturnToTempPool(bool fromStart, std::int32_t count) = 0;
  virtual void ClearTempPool() = 0;
  /// Asks the provider for an item, parents it under the content and activates it.
  Ref<engine::RectTransform> TakeFromSource(std::int32_t itemIdx);
  /// Gives a child back to the provider; if the provider left it in the content, it is detached.
  void GiveBack(const Ref<engine::Transform>& item);
  /// Raises OnProvideItem, then provides the data.
  void Provide(const Ref<engine::RectTransform>& item, std::int32_t itemIdx);
  virtual ProvideItemEvent* ProvideEvent() { return nullptr; }

  float NewItemAtStart(bool includeSpacing = true);
  float NewItemAtEnd(bool includeSpacing = true);
  float DeleteItemAtStart();
  float DeleteItemAtEnd();
  /// The recycling pass; `topUpLastLine` completes a partial last line after a fill at the end.
  bool RecyclePass(const Bounds& viewBounds, const Bounds& contentBounds, bool topUpLastLine);

  void UpdateBounds(bool updateItems = false);
  Bounds GetBounds() const;
  Bounds GetBounds4Item(std::int32_t index) const;
  void EnsureLayoutHasRebuilt();
  void UpdateScrollbars(Vector2 offset);
  void UpdatePrevData();
  void SetDirty();
  void SetDirtyCaching();
  /// Marks the content's layout for rebuild after items changed.
  void MarkLayoutChanged();
  /// Moves the content, the previous position and the drag start position by `shift`.
  void ShiftContent(Vector2 shift);
  /// Estimated whole list along the scroll axis in viewport space: its start edge (left, or top)
  /// and its length. False while the list has no items.
  bool EstimateList(float& start, float& total) const;
  void ReadContentLayout();
  /// The rectangle of the content's child at `childIndex`, parked items counted.
  Ref<engine::RectTransform> ChildRect(std::int32_t childIndex) const;
  std::int32_t ChildCount() const;
  std::int32_t UnparkedCount() const;

  std::int32_t itemTypeStart_ = 0;
  std::int32_t itemTypeEnd_ = 0;

  bool m_ContentSpaceInit = false;
  float m_ContentSpacing = 0;
  float m_ContentLeftPadding = 0;
  float m_ContentRightPadding = 0;
  float m_ContentTopPadding = 0;
  float m_ContentBottomPadding = 0;
  Ref<engine::GridLayoutGroup> m_GridLayout;
  bool m_ContentConstraintCountInit = false;
  std::int32_t m_ContentConstraintCount = 0;

  Ref<engine::RectTransform> m_Content;
  bool m_Horizontal = true;
  bool m_Vertical = true;
  RecycleViewBase::MovementType m_MovementType = MovementType::Elastic;
  float m_Elasticity = 0.1f;
  bool m_Inertia = true;
  float m_DecelerationRate = 0.135f;
  float m_ScrollSensitivity = 1.0f;
  Ref<engine::RectTransform> m_Viewport;
  Ref<engine::Scrollbar> m_HorizontalScrollbar;
  Ref<engine::Scrollbar> m_VerticalScrollbar;
  ScrollbarVisibility m_HorizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
  ScrollbarVisibility m_VerticalScrollbarVisibility = ScrollbarVisibility::Permanent;
  float m_HorizontalScrollbarSpacing = 0;
  float m_VerticalScrollbarSpacing = 0;
  ScrollRectEvent m_OnValueChanged;
  Vector2 m_PointerStartLocalCursor{0};
  Vector2 m_ContentStartPosition{0};
  Bounds m_ContentBounds;
  Bounds m_ViewBounds;
  Vector2 m_Velocity{0};
  bool m_Dragging = false;
  bool m_Scrolling = false;
  Vector2 m_PrevPosition{0};
  Bounds m_PrevContentBounds;
  Bounds m_PrevViewBounds;
  bool m_HasRebuiltLayout = false;
  bool m_HSliderExpand = false;
  bool m_VSliderExpand = false;
  float m_HSliderHeight = 0;
  float m_VSliderWidth = 0;
  Ref<engine::RectTransform> m_HorizontalScrollbarRect;
  Ref<engine::RectTransform> m_VerticalScrollbarRect;

 private:
  // This view's movement settings.
  engine::ScrollMotion Motion() const;
  engine::Routine ScrollRoutine(std::int32_t index, float speed, bool center);
  void StartScroll(std::int32_t index, float speed, bool center);
  bool CheckIndex(std::int32_t index);
  void UpdateCachedData();
  void Listen(const Ref<engine::Scrollbar>& scrollbar, bool horizontalBar, bool add);
  bool HorizontalScrollingNeeded() const;
  bool VerticalScrollingNeeded() const;
  void UpdateScrollbarVisibility();
  float ViewExtent() const;
};

}  // namespace hull
