/*
 * Pans a content rectangle under a viewport by drag, wheel, inertia or a set normalized position.
 * Each path first measures the view and the content in the view's local space, and all but the
 * normalized setter then correct the wanted position by the offset that keeps the view covered.
 * Pointer events move the content at once, while the late update runs inertia, derives the drag
 * speed and reports changes. It finds both by comparing with the position and bounds saved after
 * the last report or layout, so those must be stored last.
 */
#include "hull/ui/components/CampsiteView.h"

#include <cmath>

#include "hull/base/error/Error.h"
#include "hull/base/math/Scalar.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/loop/Time.h"
#include "hull/engine/ui/canvas/Canvas.h"
#include "hull/engine/ui/layout/LayoutRebuilder.h"

namespace hull {

using engine::RectTransform;

void CampsiteView::Register(TypeBuilder<CampsiteView>& type) {
  type.Base<engine::Behaviour>()
      .Field("m_Content", &CampsiteView::m_Content)
      .Field("m_Inertia", &CampsiteView::m_Inertia)
      .Field("m_DecelerationRate", &CampsiteView::m_DecelerationRate)
      .Field("m_ScrollSensitivity", &CampsiteView::m_ScrollSensitivity)
      .Field("m_Viewport", &CampsiteView::m_Viewport);
}

HULL_REGISTER_TYPE(CampsiteView) {
  CampsiteView::Register(type);
}

namespace {

// Compares the squared distance, so a shift under about 0.00001 units counts as no change and
// rounding noise raises no report.
bool Differs(const Vector3& a, const Vector3& b) {
  Vector3 d = a - b;
  return glm::dot(d, d) >= 1e-10f;
}

}  // namespace

Ref<RectTransform> CampsiteView::RectTransform() const {
  return GetComponent<engine::RectTransform>();
}

Ref<RectTransform> CampsiteView::ViewRect() const {
  if (engine::IsAlive(m_Viewport)) return m_Viewport;
  return RectTransform();
}

void CampsiteView::SetViewport(Ref<engine::RectTransform> value) {
  m_Viewport = std::move(value);
  SetDirtyCaching();
}

// Registering leads to the PostLayout rebuild, which takes the first bounds and the state that
// later changes are compared with.
void CampsiteView::OnEnable() {
  engine::CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(
      std::static_pointer_cast<CampsiteView>(shared_from_this()));
  SetDirty();
}

void CampsiteView::OnDisable() {
  engine::CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
  m_Dragging = false;
  // Cleared so that the next use after enabling waits for a fresh layout instead of trusting old
  // sizes.
  m_HasRebuiltLayout = false;
  m_Velocity = Vector2(0);
  if (auto rect = RectTransform()) engine::LayoutRebuilder::MarkLayoutForRebuild(rect);
}

// Includes a live content, which is why the pointer handlers use m_Content without a further check
// once this holds.
bool CampsiteView::IsActive() const {
  return IsAlive() && IsActiveAndEnabled() && engine::IsAlive(m_Content);
}

void CampsiteView::SetDirty() {
  if (!IsActive()) return;
  if (auto rect = RectTransform()) engine::LayoutRebuilder::MarkLayoutForRebuild(rect);
}

void CampsiteView::SetDirtyCaching() {
  if (!IsActive()) return;
  engine::CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(
      std::static_pointer_cast<CampsiteView>(shared_from_this()));
  if (auto rect = RectTransform()) engine::LayoutRebuilder::MarkLayoutForRebuild(rect);
}

void CampsiteView::OnRectTransformDimensionsChange() {
  SetDirty();
}

Ref<engine::Transform> CampsiteView::ElementTransform() const {
  return IsAlive() ? Transform() : nullptr;
}

// Waits for PostLayout because rectangles have their final sizes only then. Saving the state here
// also means the layout's own changes aren't reported as scrolling.
void CampsiteView::Rebuild(engine::CanvasUpdate executing) {
  if (executing != engine::CanvasUpdate::PostLayout) return;
  UpdateBounds();
  UpdatePrevData();
  m_HasRebuiltLayout = true;
}

void CampsiteView::EnsureLayoutHasRebuilt() {
  // Forcing the canvases from inside a running layout rebuild would re-enter it, so that case goes
  // on with the present sizes.
  if (!m_HasRebuiltLayout && !engine::CanvasUpdateRegistry::IsRebuildingLayout()) {
    engine::Canvas::ForceUpdateCanvases();
  }
}

void CampsiteView::UpdateBounds() {
  auto view = ViewRect();
  if (!view) return;
  auto r = view->Rect();
  m_ViewBounds = Bounds(Vector3(r.Center(), 0), Vector3(r.width, r.height, 0));
  if (!engine::IsAlive(m_Content)) {
    m_ContentBounds = Bounds();
    return;
  }
  // The content may be scaled or parented differently from the view, so its corners go through
  // world space into the view's space, where the two boxes can be compared.
  auto corners = m_Content->GetWorldCorners();
  auto viewTransform = view->Transform();
  Vector3 low(1e30f), high(-1e30f);
  for (const auto& corner : corners) {
    Vector3 local = viewTransform->InverseTransformPoint(corner);
    low = glm::min(low, local);
    high = glm::max(high, local);
  }
  m_ContentBounds.SetMinMax(low, high);
  // Content smaller than the view counts as the view's size, placed by the content's pivot.
  Vector3 size = m_ContentBounds.Size();
  Vector3 center = m_ContentBounds.center;
  Vector2 pivot = m_Content->Pivot();
  for (int axis = 0; axis < 2; ++axis) {
    float excess = m_ViewBounds.Size()[axis] - size[axis];
    // Example: a view from -50 to 50 and content 60 wide from -50 to 10 with pivot 0. The excess
    // is 40, the centre moves from -20 to 0 and the width becomes 100, so the left edge stays and
    // there is nothing to scroll. With pivot 0.5 the centre doesn't move.
    if (excess > 0) {
      center[axis] -= excess * (pivot[axis] - 0.5f);
      size[axis] = m_ViewBounds.Size()[axis];
    }
  }
  m_ContentBounds = Bounds(center, size);
}

Vector2 CampsiteView::InternalCalculateOffset(const Bounds& viewBounds, const Bounds& contentBounds, bool horizontal,
                                              bool vertical, Vector2 delta) {
  return engine::ScrollMotion::Offset(viewBounds, contentBounds.Min(), contentBounds.Max(), horizontal, vertical,
                                      delta);
}

Vector2 CampsiteView::CalculateOffset(Vector2 delta) const {
  return InternalCalculateOffset(m_ViewBounds, m_ContentBounds, true, true, delta);
}

void CampsiteView::SetContentAnchoredPosition(Vector2 position) {
  if (!engine::IsAlive(m_Content)) return;
  Vector2 d = position - m_Content->AnchoredPosition();
  if (glm::dot(d, d) < 1e-10f) return;
  m_Content->SetAnchoredPosition(position);
  // Later steps of the same frame read the bounds, so they must follow the move.
  UpdateBounds();
}

// Pointer.

void CampsiteView::OnInitializePotentialDrag(engine::PointerEventData& eventData) {
  if (eventData.button != engine::InputButton::Left) return;
  // A press stops the inertia at once, even if no drag follows.
  m_Velocity = Vector2(0);
}

void CampsiteView::OnBeginDrag(engine::PointerEventData& eventData) {
  if (eventData.button != engine::InputButton::Left || !IsActive()) return;
  UpdateBounds();
  m_PointerStartLocalCursor = Vector2(0);
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
      *ViewRect(), eventData.position, eventData.PressEventCamera().get(), m_PointerStartLocalCursor);
  // Drags are measured from this start and not from the last event, so rounding and edge
  // corrections don't add up.
  m_ContentStartPosition = m_Content->AnchoredPosition();
  m_Dragging = true;
}

void CampsiteView::OnEndDrag(engine::PointerEventData& eventData) {
  if (eventData.button != engine::InputButton::Left) return;
  // The velocity is kept, and the late update goes on from it as inertia.
  m_Dragging = false;
}

void CampsiteView::OnDrag(engine::PointerEventData& eventData) {
  if (!m_Dragging || eventData.button != engine::InputButton::Left || !IsActive()) return;
  Vector2 cursor;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*ViewRect(), eventData.position,
                                                                        eventData.PressEventCamera().get(), cursor)) {
    return;
  }
  UpdateBounds();
  // A cursor 50 units from its start moves the content 10 from its own. The offset on the next
  // line takes a movement relative to where the content is now, hence the subtraction of the
  // current position.
  Vector2 position = m_ContentStartPosition + (cursor - m_PointerStartLocalCursor) * 0.2f;
  position += CalculateOffset(position - m_Content->AnchoredPosition());
  SetContentAnchoredPosition(position);
}

void CampsiteView::OnScroll(engine::PointerEventData& eventData) {
  if (!IsActive()) return;
  EnsureLayoutHasRebuilt();
  UpdateBounds();
  Vector2 current = m_Content->AnchoredPosition();
  Vector2 position =
      current + engine::ScrollMotion::WheelDelta(eventData.scrollDelta, true, true) * m_ScrollSensitivity;
  position += CalculateOffset(position - current);
  SetContentAnchoredPosition(position);
  UpdateBounds();
}

void CampsiteView::LateUpdate() {
  if (!engine::IsAlive(m_Content)) return;
  EnsureLayoutHasRebuilt();
  UpdateBounds();
  // Unscaled time keeps the view moving while the game's time scale is 0.
  float dt = engine::Time::UnscaledDeltaTime();
  Vector2 offset = CalculateOffset(Vector2(0));
  if (dt > 0) {
    if (!m_Dragging && engine::ScrollMotion::MustMove(offset, m_Velocity)) {
      // Always clamped: no spring back.
      engine::ScrollMotion motion{false, m_Inertia, 0, m_DecelerationRate};
      Vector2 position = motion.FreeMove(m_Content->AnchoredPosition(), offset, m_Velocity, false, dt);
      // Inertia may carry the content past an edge, so the step is corrected again before it is
      // applied.
      position += CalculateOffset(position - m_Content->AnchoredPosition());
      SetContentAnchoredPosition(position);
    }
    if (m_Dragging && m_Inertia) {
      // The speed comes from the movement since the saved position, so this must run before
      // UpdatePrevData.
      m_Velocity = engine::ScrollMotion::DragVelocity(m_Velocity, m_Content->AnchoredPosition() - m_PrevPosition, dt);
    }
  }
  // Bounds are compared as well as the position, because resizing the view or content changes the
  // normalized position without any scrolling.
  if (Differs(m_ViewBounds.center, m_PrevViewBounds.center) ||
      Differs(m_ViewBounds.extents, m_PrevViewBounds.extents) ||
      Differs(m_ContentBounds.center, m_PrevContentBounds.center) ||
      Differs(m_ContentBounds.extents, m_PrevContentBounds.extents) ||
      Differs(Vector3(m_Content->AnchoredPosition(), 0), Vector3(m_PrevPosition, 0))) {
    if (OnValueChanged) {
      // Called through a copy, so the listener may replace or clear OnValueChanged while it runs.
      auto callback = OnValueChanged;
      callback(normalizedPosition());
    }
    // Saved after the call, so a move made by the listener itself isn't reported again in the next
    // frame.
    UpdatePrevData();
  }
}

void CampsiteView::UpdatePrevData() {
  m_PrevPosition = engine::IsAlive(m_Content) ? m_Content->AnchoredPosition() : Vector2(0);
  m_PrevViewBounds = m_ViewBounds;
  m_PrevContentBounds = m_ContentBounds;
}

// Normalized position.

float CampsiteView::horizontalNormalizedPosition() {
  UpdateBounds();
  float content = m_ContentBounds.Size().x, view = m_ViewBounds.Size().x;
  // Example: content 300 wide from -150, view 100 wide from -50, gives (-50 + 150) / 200 = 0.5.
  // Content of the view's size has no hidden part to divide by, so the answer is then just 0 or 1.
  if (content > view && !math::Approximately(content, view)) {
    return (m_ViewBounds.Min().x - m_ContentBounds.Min().x) / (content - view);
  }
  return m_ViewBounds.Min().x > m_ContentBounds.Min().x ? 1.0f : 0.0f;
}

float CampsiteView::verticalNormalizedPosition() {
  UpdateBounds();
  float content = m_ContentBounds.Size().y, view = m_ViewBounds.Size().y;
  if (content > view && !math::Approximately(content, view)) {
    return (m_ViewBounds.Min().y - m_ContentBounds.Min().y) / (content - view);
  }
  return m_ViewBounds.Min().y > m_ContentBounds.Min().y ? 1.0f : 0.0f;
}

Vector2 CampsiteView::normalizedPosition() {
  float x = horizontalNormalizedPosition();
  return {x, verticalNormalizedPosition()};
}

void CampsiteView::SetNormalizedPosition(Vector2 value) {
  SetNormalizedPosition(value.x, 0);
  SetNormalizedPosition(value.y, 1);
}

void CampsiteView::SetHorizontalNormalizedPosition(float value) {
  SetNormalizedPosition(value, 0);
}

void CampsiteView::SetVerticalNormalizedPosition(float value) {
  SetNormalizedPosition(value, 1);
}

void CampsiteView::SetNormalizedPosition(float value, std::int32_t axis) {
  if (axis < 0 || axis > 1) throw ArgumentError("An axis is 0 (horizontal) or 1 (vertical).");
  // A NaN or infinite value is ignored, since it would spoil the anchored position for good.
  if (!engine::IsAlive(m_Content) || !std::isfinite(value)) return;
  EnsureLayoutHasRebuilt();
  UpdateBounds();
  float hidden = m_ContentBounds.Size()[axis] - m_ViewBounds.Size()[axis];
  // The inverse of the getters: with 200 hidden and the view starting at -50, value 0.25 puts the
  // content's edge at -100. From -150 that is a shift of 50. The value isn't limited to 0 to 1
  // here.
  float contentMin = m_ViewBounds.Min()[axis] - value * hidden;
  float shift = contentMin - m_ContentBounds.Min()[axis];
  if (std::fabs(shift) > 0.01f) {
    Vector2 position = m_Content->AnchoredPosition();
    position[axis] += shift;
    m_Content->SetAnchoredPosition(position);
    // Otherwise old inertia would carry the content away from the position just set. The other
    // axis keeps its speed.
    m_Velocity[axis] = 0;
    UpdateBounds();
  }
}

}  // namespace hull
