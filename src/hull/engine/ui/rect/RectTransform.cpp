/*
 * Computes a rectangle from its parent's size, its anchors, pivot and size delta, and keeps the
 * Transform's local position in step with it. The position lives in two places, so
 * SyncFromTransform first takes over moves made directly on the Transform, and ApplyPosition then
 * writes the anchored position back. Changes end in Changed, which applies the position, tells
 * listeners about a new size and passes the change down to child rectangles. The utility functions
 * at the end convert between screen points, world points and the rectangle's own frame.
 */
#include "hull/engine/ui/rect/RectTransform.h"

#include <cmath>

#include "hull/base/globals/Globals.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/ui/canvas/Camera.h"

namespace hull::engine {
namespace {

struct RectStats {
  // Goes up once for each rectangle whose size change is announced, however many listeners it has.
  std::int64_t dimensionChanges = 0;
};

}  // namespace

HULL_REGISTER_ENUM(RectTransform::Axis, Horizontal, Vertical);
HULL_REGISTER_ENUM(RectTransform::Edge, Left, Right, Top, Bottom);
HULL_REGISTER_TYPE(RectTransform) {
  RectTransform::Register(type);
}

void RectTransform::Register(TypeBuilder<RectTransform>& type) {
  type.Base<Behaviour>()
      .Field("AnchorMin", &RectTransform::anchorMin_)
      .Field("AnchorMax", &RectTransform::anchorMax_)
      .Field("Pivot", &RectTransform::pivot_)
      .Field("SizeDelta", &RectTransform::sizeDelta_)
      .Field("AnchoredPosition", &RectTransform::anchoredPosition_);
}

std::int64_t RectTransform::DimensionChanges() {
  return Globals::Get<RectStats>().dimensionChanges;
}

// The first write to the Transform: until then written_ is false, and the registered field values
// take precedence over the position the Transform happens to have.
void RectTransform::Awake() {
  ForceUpdateRectTransforms();
}

void RectTransform::OnTransformParentChanged() {
  Changed(true);
}

Ref<RectTransform> RectTransform::ParentRect() const {
  auto parent = Transform()->Parent();
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

// Without a parent rectangle the size is 0, so anchors have no effect: the rectangle is sizeDelta_
// in size and its position is measured from the parent's origin.
Vector2 RectTransform::ParentSize(Vector2* parentMin) const {
  auto parent = ParentRect();
  if (!parent) {
    if (parentMin) *parentMin = Vector2(0);
    return Vector2(0);
  }
  auto rect = parent->Rect();
  if (parentMin) *parentMin = Vector2(rect.x, rect.y);
  return Vector2(rect.width, rect.height);
}

// The point in the parent's frame from which anchoredPosition_ is measured. In a 400x300 parent
// with pivot (0.5, 0.5), parentMin is (-200, -150); anchors both at (0, 1) give (-200, 150), the
// upper left corner.
Vector2 RectTransform::AnchorReference() const {
  Vector2 parentMin;
  Vector2 parentSize = ParentSize(&parentMin);
  return parentMin + parentSize * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

// The result is in this object's own frame, with the pivot at the origin. In a 400x300 parent,
// anchors spanning x 0 to 1 and y 0.5 to 0.5 with a size delta of (-20, 50) give 380x50, and a
// centred pivot puts the minimum at (-190, -25). Each call walks up the chain of parent
// rectangles, since nothing is cached here.
hull::Rect RectTransform::Rect() const {
  Vector2 size = ParentSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
  return hull::Rect(-pivot_ * size, size);
}

void RectTransform::SyncFromTransform() const {
  auto transform = Transform();
  auto parent = transform->Parent();
  if (parent != lastParent_.lock()) {
    // Moved under another parent: the place in the new parent's frame is what counts.
    const_cast<RectTransform*>(this)->lastParent_ = parent;
    // Before the first write the local position means nothing yet, so only the new parent is
    // recorded and anchoredPosition_ keeps its value.
    if (written_) {
      Vector2 local(transform->LocalPosition());
      anchoredPosition_ = local - AnchorReference();
      lastWritten_ = local;
      lastReference_ = AnchorReference();
    }
    return;
  }
  if (!written_) return;
  Vector2 local(transform->LocalPosition());
  // A difference from the last written value means that someone moved the Transform directly. The
  // move is measured from the reference in force at that write: with reference (-200, 150), a
  // local position changed to (-140, 120) becomes the anchored position (60, -30).
  if (local != lastWritten_) {
    anchoredPosition_ = local - lastReference_;
    lastWritten_ = local;
  }
}

void RectTransform::ApplyPosition() {
  SyncFromTransform();
  auto transform = Transform();
  Vector2 reference = AnchorReference();
  Vector3 local = transform->LocalPosition();
  Vector2 target = reference + anchoredPosition_;
  // Writes only on a real difference and keeps z, which the anchors do not govern.
  if (local.x != target.x || local.y != target.y) transform->SetLocalPosition(Vector3(target, local.z));
  lastWritten_ = target;
  lastReference_ = reference;
  written_ = true;
}

Vector2 RectTransform::AnchoredPosition() const {
  SyncFromTransform();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(const Vector2& value) {
  // Must come before the assignment. Otherwise the sync inside Changed would find a pending direct
  // move and overwrite the new value with it.
  SyncFromTransform();
  anchoredPosition_ = value;
  Changed(false);
}

Vector3 RectTransform::AnchoredPosition3D() const {
  return Vector3(AnchoredPosition(), Transform()->LocalPosition().z);
}

void RectTransform::SetAnchoredPosition3D(const Vector3& value) {
  auto transform = Transform();
  Vector3 local = transform->LocalPosition();
  // Only z changes here; x and y are passed through unaltered so that the next sync does not take
  // this write for a move.
  transform->SetLocalPosition(Vector3(local.x, local.y, value.z));
  SetAnchoredPosition(Vector2(value));
}

void RectTransform::SetAnchorMin(const Vector2& value) {
  if (value == anchorMin_) return;
  SyncFromTransform();
  anchorMin_ = value;
  Changed(true);
}

void RectTransform::SetAnchorMax(const Vector2& value) {
  if (value == anchorMax_) return;
  SyncFromTransform();
  anchorMax_ = value;
  Changed(true);
}

// The anchored position stays as it is, so the rectangle shifts around the pivot: at width 100
// with fixed point anchors, going from pivot x 0.5 to 0 moves the left edge from -50 to 0 in the
// object's frame.
void RectTransform::SetPivot(const Vector2& value) {
  if (value == pivot_) return;
  SyncFromTransform();
  pivot_ = value;
  Changed(true);
}

void RectTransform::SetSizeDelta(const Vector2& value) {
  if (value == sizeDelta_) return;
  SyncFromTransform();
  sizeDelta_ = value;
  Changed(true);
}

// The distance of the lower left corner from the lower left anchor point. The parent's size
// cancels out, so only sizeDelta_ and the pivot are needed.
Vector2 RectTransform::OffsetMin() const {
  return AnchoredPosition() - sizeDelta_ * pivot_;
}

Vector2 RectTransform::OffsetMax() const {
  return AnchoredPosition() + sizeDelta_ * (Vector2(1) - pivot_);
}

// Moves the lower left corner and holds the upper right one. With pivot 0.5, size delta 100 and
// position 0 the offsets are -50 and 50; setting -30 gives offset 20, size delta 80 and position
// 10, hence -30 and 50. The OffsetMin call also syncs with the Transform before the fields change.
void RectTransform::SetOffsetMin(const Vector2& value) {
  Vector2 offset = value - OffsetMin();
  if (offset == Vector2(0)) return;
  sizeDelta_ -= offset;
  anchoredPosition_ += offset * (Vector2(1) - pivot_);
  Changed(true);
}

void RectTransform::SetOffsetMax(const Vector2& value) {
  Vector2 offset = value - OffsetMax();
  if (offset == Vector2(0)) return;
  sizeDelta_ += offset;
  anchoredPosition_ += offset * pivot_;
  Changed(true);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  auto r = Rect();
  return {Vector3(r.XMin(), r.YMin(), 0), Vector3(r.XMin(), r.YMax(), 0), Vector3(r.XMax(), r.YMax(), 0),
          Vector3(r.XMax(), r.YMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  auto corners = GetLocalCorners();
  glm::mat4 matrix = Transform()->LocalToWorldMatrix();
  for (auto& corner : corners) corner = Vector3(matrix * glm::vec4(corner, 1));
  return corners;
}

// Solves the size formula of Rect for the size delta: in a parent 400 wide with anchors 0 to 1,
// asking for 300 stores -100.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int i = axis == Axis::Horizontal ? 0 : 1;
  Vector2 delta = sizeDelta_;
  delta[i] = size - ParentSize()[i] * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  bool end = edge == Edge::Top || edge == Edge::Right;
  SyncFromTransform();
  float anchor = end ? 1.0f : 0.0f;
  Vector2 anchorMin = anchorMin_, anchorMax = anchorMax_, delta = sizeDelta_, position = anchoredPosition_;
  anchorMin[i] = anchor;
  anchorMax[i] = anchor;
  delta[i] = size;
  // Places the pivot so that the chosen edge sits at the inset. For Right with inset 10, size 100
  // and pivot 0.5 the position is -60, and the right edge lies 50 further, at -10.
  position[i] = end ? -inset - size * (1 - pivot_[i]) : inset + size * pivot_[i];
  // Equal values are not enough to return early: before the first write the Transform still has to
  // receive its position.
  if (anchorMin == anchorMin_ && anchorMax == anchorMax_ && delta == sizeDelta_ && position == anchoredPosition_ &&
      written_)
    return;
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  sizeDelta_ = delta;
  anchoredPosition_ = position;
  Changed(true);
}

void RectTransform::ForceUpdateRectTransforms() {
  Changed(true);
}

void RectTransform::Changed(bool sizeMayChange) {
  ApplyPosition();
  if (!sizeMayChange) return;
  auto rect = Rect();
  Vector2 size(rect.width, rect.height);
  Vector2 corner(rect.x, rect.y);
  // Ends the walk down the tree, because children depend on this rectangle's size and corner
  // alone. A pivot change can alter the corner but not the size; then children are placed again
  // while listeners hear nothing.
  if (size == lastSize_ && corner == lastCorner_) return;
  bool sizeChanged = size != lastSize_;
  // Stored before listeners run, so that a listener which resizes this rectangle re-enters Changed
  // with the current values to compare against.
  lastSize_ = size;
  lastCorner_ = corner;
  if (sizeChanged) NotifyDimensions();
  // Children's places (and stretched children's sizes) follow this rectangle.
  for (const auto& child : Transform()->Children()) {
    // A child without a RectTransform ends the walk on that branch, which matches ParentRect: it
    // looks only at the direct parent.
    auto childRect = child->GetComponent<RectTransform>();
    if (childRect) childRect->Changed(true);
  }
}

void RectTransform::NotifyDimensions() {
  ++Globals::Get<RectStats>().dimensionChanges;
  for (const auto& component : GameObject()->Components()) {
    if (auto* listener = dynamic_cast<IRectChangeListener*>(component.get())) {
      auto behaviour = As<Behaviour>(component);
      if (behaviour && !behaviour->IsActiveAndEnabled()) continue;
      listener->OnRectTransformDimensionsChange();
    }
  }
}

// Conversions.

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint) {
  if (!camera) return Vector2(worldPoint);
  return Vector2(camera->WorldToScreenPoint(worldPoint));
}

Vector3 RectTransformUtility::ScreenToWorldPoint(const Camera* camera, const Vector2& screenPoint) {
  if (!camera) return Vector3(screenPoint, 0);
  return camera->ScreenToWorldPoint(Vector3(screenPoint, camera->NearClipPlane()));
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
  Vector3 origin;
  Vector3 direction;
  if (camera) {
    origin = camera->ScreenToWorldPoint(Vector3(screenPoint, 0));
    direction = camera->Transform()->Forward();
  } else {
    origin = Vector3(screenPoint, -1e4f);
    direction = Vector3(0, 0, 1);
  }
  auto transform = rect.Transform();
  Vector3 normal = transform->Forward();
  Vector3 point = transform->Position();
  float denominator = glm::dot(normal, direction);
  // A line of sight nearly parallel to the rectangle's plane has no usable crossing point;
  // worldPoint is then left untouched. The plane has no bounds here, so a true result does not
  // mean that the point lies inside the rectangle.
  if (std::fabs(denominator) < 1e-6f) return false;
  float distance = glm::dot(point - origin, normal) / denominator;
  worldPoint = origin + direction * distance;
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
  localPoint = Vector2(rect.Transform()->InverseTransformPoint(world));
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                                        const Camera* camera) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
  auto r = rect.Rect();
  // All four edges count as inside, so a point on a border shared by two rectangles is contained
  // in both.
  return local.x >= r.XMin() && local.x <= r.XMax() && local.y >= r.YMin() && local.y <= r.YMax();
}

hull::Rect RectTransformUtility::ScreenRect(const RectTransform& rect, const Camera* camera) {
  auto corners = rect.GetWorldCorners();
  // Starts with the limits reversed so that the first corner replaces both. The result is an
  // upright bounding box: a 100x100 square turned by 45 degrees gives about 141x141.
  Vector2 low(1e30f), high(-1e30f);
  for (const auto& corner : corners) {
    Vector2 p = WorldToScreenPoint(camera, corner);
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  return hull::Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

}  // namespace hull::engine
