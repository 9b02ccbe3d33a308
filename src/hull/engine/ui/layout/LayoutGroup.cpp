/*
 * Computes the sizes and positions of UI children for rows, columns and grids, and fits a
 * rectangle to its content. A layout runs in four steps: horizontal input, horizontal placement,
 * vertical input, vertical placement. The horizontal input step collects the children in
 * rectChildren_, and the later steps reuse that list. The input steps store minimum, preferred and
 * flexible totals for each axis, which the row and column placement reads back to share out the
 * space. Setters and enable, disable or resize callbacks only mark the rectangle for a rebuild
 * through LayoutRebuilder; they don't lay out anything themselves.
 */
#include "hull/engine/ui/layout/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/ui/layout/LayoutRebuilder.h"

namespace hull::engine {

HULL_REGISTER_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                   LowerCenter, LowerRight);
HULL_REGISTER_ENUM(GridLayoutGroup::Corner, UpperLeft, UpperRight, LowerLeft, LowerRight);
HULL_REGISTER_ENUM(GridLayoutGroup::Axis, Horizontal, Vertical);
HULL_REGISTER_ENUM(GridLayoutGroup::Constraint, Flexible, FixedColumnCount, FixedRowCount);
HULL_REGISTER_ENUM(ContentSizeFitter::FitMode, Unconstrained, MinSize, PreferredSize);

HULL_REGISTER_TYPE(RectOffset) {
  type.Field("Left", &RectOffset::left)
      .Field("Right", &RectOffset::right)
      .Field("Top", &RectOffset::top)
      .Field("Bottom", &RectOffset::bottom);
}
HULL_REGISTER_TYPE(LayoutElement) {
  LayoutElement::Register(type);
}
HULL_REGISTER_TYPE(LayoutGroup) {
  LayoutGroup::Register(type);
}
HULL_REGISTER_TYPE(HorizontalOrVerticalLayoutGroup) {
  HorizontalOrVerticalLayoutGroup::Register(type);
}
HULL_REGISTER_TYPE(HorizontalLayoutGroup) {
  type.Base<HorizontalOrVerticalLayoutGroup>();
}
HULL_REGISTER_TYPE(VerticalLayoutGroup) {
  type.Base<HorizontalOrVerticalLayoutGroup>();
}
HULL_REGISTER_TYPE(GridLayoutGroup) {
  GridLayoutGroup::Register(type);
}
HULL_REGISTER_TYPE(ContentSizeFitter) {
  ContentSizeFitter::Register(type);
}

// LayoutElement.

void LayoutElement::Register(TypeBuilder<LayoutElement>& type) {
  type.Base<Behaviour>()
      .Field("IgnoreLayout", &LayoutElement::ignoreLayout_)
      .Field("MinWidth", &LayoutElement::minWidth_)
      .Field("MinHeight", &LayoutElement::minHeight_)
      .Field("PreferredWidth", &LayoutElement::preferredWidth_)
      .Field("PreferredHeight", &LayoutElement::preferredHeight_)
      .Field("FlexibleWidth", &LayoutElement::flexibleWidth_)
      .Field("FlexibleHeight", &LayoutElement::flexibleHeight_)
      .Field("LayoutPriority", &LayoutElement::layoutPriority_);
}

// A disabled element has no say in the layout, so changing it asks for no rebuild; OnEnable asks
// for one when it comes back.
void LayoutElement::SetDirty() {
  if (IsActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(GetComponent<RectTransform>());
}

// Defines a setter that returns early on an equal value, so writing the same value again causes no
// rebuild. The class it is used for must have a SetDirty.
#define HULL_LAYOUT_SETTER(Class, Name, Type, member) \
  void Class::Set##Name(Type value) {                 \
    if (member == value) return;                      \
    member = value;                                   \
    SetDirty();                                       \
  }

HULL_LAYOUT_SETTER(LayoutElement, IgnoreLayout, bool, ignoreLayout_)
HULL_LAYOUT_SETTER(LayoutElement, MinWidth, float, minWidth_)
HULL_LAYOUT_SETTER(LayoutElement, MinHeight, float, minHeight_)
HULL_LAYOUT_SETTER(LayoutElement, PreferredWidth, float, preferredWidth_)
HULL_LAYOUT_SETTER(LayoutElement, PreferredHeight, float, preferredHeight_)
HULL_LAYOUT_SETTER(LayoutElement, FlexibleWidth, float, flexibleWidth_)
HULL_LAYOUT_SETTER(LayoutElement, FlexibleHeight, float, flexibleHeight_)
HULL_LAYOUT_SETTER(LayoutElement, LayoutPriority, std::int32_t, layoutPriority_)

void LayoutElement::OnEnable() {
  SetDirty();
}

void LayoutElement::OnDisable() {
  // Marks directly instead of calling SetDirty, whose enabled check could drop the request just
  // when the element's influence has to be taken out of the layout.
  LayoutRebuilder::MarkLayoutForRebuild(GetComponent<RectTransform>());
}

// LayoutGroup.

void LayoutGroup::Register(TypeBuilder<LayoutGroup>& type) {
  type.Base<Behaviour>()
      .Field("Padding", &LayoutGroup::padding_)
      .Field("ChildAlignment", &LayoutGroup::childAlignment_);
}

void LayoutGroup::SetDirty() {
  if (IsAlive() && IsActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(Rect());
}

void LayoutGroup::SetPadding(const RectOffset& padding) {
  if (padding == padding_) return;
  padding_ = padding;
  SetDirty();
}

HULL_LAYOUT_SETTER(LayoutGroup, ChildAlignment, TextAnchor, childAlignment_)

void LayoutGroup::OnEnable() {
  SetDirty();
}

void LayoutGroup::OnDisable() {
  LayoutRebuilder::MarkLayoutForRebuild(Rect());
}

// The children are placed relative to this rectangle's size, so a new size makes their places
// stale.
void LayoutGroup::OnRectTransformDimensionsChange() {
  SetDirty();
}

// Rebuilds the list of children that take part, in sibling order. Inactive children, those without
// a RectTransform and those that ask to be ignored are left out, so they take up no space and no
// spacing.
void LayoutGroup::CalculateLayoutInputHorizontal() {
  rectChildren_.clear();
  for (const auto& child : Transform()->Children()) {
    auto object = child->GameObject();
    if (!object->ActiveSelf()) continue;
    auto rect = object->GetComponent<engine::RectTransform>();
    if (!rect) continue;
    bool ignore = false;
    for (const auto& component : object->Components()) {
      auto* ignorer = dynamic_cast<ILayoutIgnorer*>(component.get());
      auto behaviour = As<Behaviour>(component);
      // One ignorer that says yes is enough. A disabled Behaviour is not asked, so switching it
      // off brings the child back into the layout.
      if (ignorer && (!behaviour || behaviour->IsActiveAndEnabled()) && ignorer->IgnoreLayout()) ignore = true;
    }
    if (!ignore) rectChildren_.push_back(rect);
  }
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  auto value = static_cast<int>(childAlignment_);
  return axis == 0 ? static_cast<float>(value % 3) * 0.5f : static_cast<float>(value / 3) * 0.5f;
}

// Where content of the given size starts, measured from the left or top edge. With a width of 200,
// padding of 10 on both sides, content of 100 and alignment 0.5, the surplus is 80 and the start
// 10 + 40 = 50. The surplus may be negative: at a width of 100 it is -20 and the start is 0, so
// the overflow is split by the alignment too.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float required =
      requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding_.Horizontal() : padding_.Vertical());
  auto rect = Rect()->Rect();
  float available = axis == 0 ? rect.width : rect.height;
  float surplus = available - required;
  return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

// The axis is an array index here and throughout the layout code: 0 is horizontal, 1 is vertical.
void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  totalMin_[axis] = totalMin;
  totalPreferred_[axis] = totalPreferred;
  totalFlexible_[axis] = totalFlexible;
}

// For a child whose size the group doesn't control: its SizeDelta is passed back as the size, so
// only the position changes.
void LayoutGroup::SetChildAlongAxis(engine::RectTransform& child, int axis, float pos) {
  SetChildAlongAxis(child, axis, pos, child.SizeDelta()[axis]);
}

void LayoutGroup::SetChildAlongAxis(engine::RectTransform& child, int axis, float pos, float size) {
  // Vertical positions are insets from the top edge, so a larger value lies further down.
  child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

// Rows and columns.

void HorizontalOrVerticalLayoutGroup::Register(TypeBuilder<HorizontalOrVerticalLayoutGroup>& type) {
  type.Base<LayoutGroup>()
      .Field("Spacing", &HorizontalOrVerticalLayoutGroup::spacing_)
      .Field("ChildForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth_)
      .Field("ChildForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight_)
      .Field("ChildControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth_)
      .Field("ChildControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight_)
      .Field("ReverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement_);
}

HULL_LAYOUT_SETTER(HorizontalOrVerticalLayoutGroup, Spacing, float, spacing_)
HULL_LAYOUT_SETTER(HorizontalOrVerticalLayoutGroup, ChildForceExpandWidth, bool, childForceExpandWidth_)
HULL_LAYOUT_SETTER(HorizontalOrVerticalLayoutGroup, ChildForceExpandHeight, bool, childForceExpandHeight_)
HULL_LAYOUT_SETTER(HorizontalOrVerticalLayoutGroup, ChildControlWidth, bool, childControlWidth_)
HULL_LAYOUT_SETTER(HorizontalOrVerticalLayoutGroup, ChildControlHeight, bool, childControlHeight_)
HULL_LAYOUT_SETTER(HorizontalOrVerticalLayoutGroup, ReverseArrangement, bool, reverseArrangement_)

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const engine::RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
  // A child that isn't controlled has just one possible size, its current one, so minimum and
  // preferred are equal and it doesn't grow.
  if (!controlSize) {
    min = child.SizeDelta()[axis];
    preferred = min;
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // Forced expansion gives each child a weight of at least 1, so children without a flexible size
  // share the spare space too; a child with a weight of 3 keeps it.
  if (forceExpand) flexible = std::max(flexible, 1.0f);
}

// Adds up what the group itself asks of its parent on one axis. Along the row or column the
// children's sizes are summed with spacing; across it the largest child decides.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  float combinedPadding = static_cast<float>(axis == 0 ? padding_.Horizontal() : padding_.Vertical());
  bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
  bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
  // True when the axis runs across the group's direction: axis 1 for a row, axis 0 for a column.
  bool alongOtherAxis = isVertical ^ (axis == 1);
  for (const auto& child : rectChildren_) {
    float min, preferred, flexible;
    GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
    if (alongOtherAxis) {
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing_;
      totalPreferred += preferred + spacing_;
      totalFlexible += flexible;
    }
  }
  // The loop adds a spacing after each child, one too many. Three children of 50 with spacing 10
  // and padding 20 give 20 + 3 * 60 - 10 = 190. An empty group added none, so nothing may be taken
  // off.
  if (!alongOtherAxis && !rectChildren_.empty()) {
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  // Keeps preferred from falling below minimum, which the interpolation in SetChildrenAlongAxis
  // depends on.
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Gives the children their places on one axis, using the totals that CalcAlongAxis stored for it,
// so that must have run first with the same children. Across the group each child is placed by
// itself; along it a running position moves from child to child.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  auto rect = Rect()->Rect();
  float size = axis == 0 ? rect.width : rect.height;
  bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
  bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
  float alignment = GetAlignmentOnAxis(axis);
  bool alongOtherAxis = isVertical ^ (axis == 1);
  auto count = rectChildren_.size();
  // Reversal only changes the order of visiting: with three children, the indices 0, 1, 2 reach
  // children 2, 1, 0. The list itself stays in sibling order.
  auto at = [&](size_t i) -> engine::RectTransform& { return *rectChildren_[reverseArrangement_ ? count - 1 - i : i]; };
  if (alongOtherAxis) {
    float innerSize = size - static_cast<float>(axis == 0 ? padding_.Horizontal() : padding_.Vertical());
    for (size_t i = 0; i < count; ++i) {
      auto& child = at(i);
      float min, preferred, flexible;
      GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
      float required = std::clamp(innerSize, min, flexible > 0 ? size : std::max(min, preferred));
      float start = GetStartOffset(axis, required);
      if (controlSize) {
        SetChildAlongAxis(child, axis, start, required);
      } else {
        // A child that keeps its own size is aligned inside its slot: a slot of 100, a child of 40
        // and alignment 0.5 shift it by 30.
        float offsetInCell = (required - child.SizeDelta()[axis]) * alignment;
        SetChildAlongAxis(child, axis, start + offsetInCell);
      }
    }
    return;
  }
  float pos = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
  float flexibleMultiplier = 0;
  // The preferred total already includes padding and spacing, so this is what remains once each
  // child has its preferred size.
  float surplus = size - GetTotalPreferredSize(axis);
  if (surplus > 0) {
    // Nobody can take the spare space, so the children are moved as a block by the alignment. The
    // padding is taken off first because GetStartOffset adds it again.
    if (GetTotalFlexibleSize(axis) == 0) {
      pos = GetStartOffset(axis, GetTotalPreferredSize(axis) -
                                     static_cast<float>(axis == 0 ? padding_.Horizontal() : padding_.Vertical()));
    } else if (GetTotalFlexibleSize(axis) > 0) {
      // Spare space per unit of flexible weight: a surplus of 60 over a total weight of 3 gives
      // 20, so a child with weight 2 grows by 40.
      flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
  }
  // How far the children get from minimum (0) to preferred (1). With a minimum total of 100, a
  // preferred total of 200 and a size of 150 it is 0.5. Below the minimum it stays 0, so the
  // children keep their minimum and overflow. Equal totals are skipped to avoid dividing by zero.
  float minMaxLerp = 0;
  if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
    minMaxLerp =
        std::clamp((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)), 0.0f, 1.0f);
  }
  for (size_t i = 0; i < count; ++i) {
    auto& child = at(i);
    float min, preferred, flexible;
    GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    // With minimum 20, preferred 60 and a factor of 0.5 the child gets 40. The flexible part adds
    // something only when there is a surplus, and the factor doesn't hold children below preferred
    // in that case.
    float childSize = min + (preferred - min) * minMaxLerp + flexible * flexibleMultiplier;
    if (controlSize) {
      SetChildAlongAxis(child, axis, pos, childSize);
    } else {
      float offsetInCell = (childSize - child.SizeDelta()[axis]) * alignment;
      SetChildAlongAxis(child, axis, pos + offsetInCell);
    }
    // Advances by the slot, not by the child's own size, so an uncontrolled child that is smaller
    // than its slot doesn't pull the next one closer.
    pos += childSize + spacing_;
  }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  // Has to come first: CalcAlongAxis walks the child list that this call fills. The vertical step
  // reuses the list without collecting again.
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() {
  CalcAlongAxis(1, false);
}
void HorizontalLayoutGroup::SetLayoutHorizontal() {
  SetChildrenAlongAxis(0, false);
}
void HorizontalLayoutGroup::SetLayoutVertical() {
  SetChildrenAlongAxis(1, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  // The same order as in a row: collect the children, then measure. Only the direction flag
  // differs, which makes width the axis across the group.
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() {
  CalcAlongAxis(1, true);
}
void VerticalLayoutGroup::SetLayoutHorizontal() {
  SetChildrenAlongAxis(0, true);
}
void VerticalLayoutGroup::SetLayoutVertical() {
  SetChildrenAlongAxis(1, true);
}

// Grid.

void GridLayoutGroup::Register(TypeBuilder<GridLayoutGroup>& type) {
  type.Base<LayoutGroup>()
      .Field("StartCorner", &GridLayoutGroup::startCorner_)
      .Field("StartAxis", &GridLayoutGroup::startAxis_)
      .Field("CellSize", &GridLayoutGroup::cellSize_)
      .Field("Spacing", &GridLayoutGroup::spacing_)
      .Field("Constraint", &GridLayoutGroup::constraint_)
      .Field("ConstraintCount", &GridLayoutGroup::constraintCount_);
}

HULL_LAYOUT_SETTER(GridLayoutGroup, StartCorner, Corner, startCorner_)
HULL_LAYOUT_SETTER(GridLayoutGroup, StartAxis, Axis, startAxis_)
HULL_LAYOUT_SETTER(GridLayoutGroup, Constraint, engine::GridLayoutGroup::Constraint, constraint_)

void GridLayoutGroup::SetCellSize(const Vector2& size) {
  if (size == cellSize_) return;
  cellSize_ = size;
  SetDirty();
}

void GridLayoutGroup::SetSpacing(const Vector2& spacing) {
  if (spacing == spacing_) return;
  spacing_ = spacing;
  SetDirty();
}

void GridLayoutGroup::SetConstraintCount(std::int32_t count) {
  // A count of 0 would make CeilDiv divide by zero, so this setter stores at least 1. Clamping
  // before the comparison means that setting 0 on a count of 1 changes nothing.
  count = std::max<std::int32_t>(1, count);
  if (count == constraintCount_) return;
  constraintCount_ = count;
  SetDirty();
}

namespace {
// Division rounded up, for a positive `b`: 7 children in lines of 3 need (7 + 2) / 3 = 3 lines,
// and 0 children need none.
std::int32_t CeilDiv(size_t a, std::int32_t b) {
  return static_cast<std::int32_t>((a + static_cast<size_t>(b) - 1) / static_cast<size_t>(b));
}
// How many cells fit in a line. There is one spacing less than there are cells, so one is added to
// the space: 320 with cells of 100 and spacing 10 gives 330 / 110 = 3. The small extra keeps an
// exact fit from being rounded down to one cell fewer. The result is at least 1, even when not a
// single cell fits.
std::int32_t FitCount(float space, float cell, float spacing) {
  // Cells that take no room fit without limit; this also keeps the division below away from zero.
  if (cell + spacing <= 0) return std::numeric_limits<std::int32_t>::max();
  float count = std::floor((space + spacing + 0.001f) / (cell + spacing));
  // The upper limit is applied before the cast, because converting a float that is too large for
  // the integer type is undefined.
  return count < 1 ? 1 : (count > 1e9f ? 1000000000 : static_cast<std::int32_t>(count));
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  auto n = rectChildren_.size();
  std::int32_t minColumns = 1, preferredColumns = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = constraintCount_;
  } else if (constraint_ == Constraint::FixedRowCount) {
    minColumns = preferredColumns = CeilDiv(n, constraintCount_);
  } else {
    // Without a constraint the grid prefers to be about square: 10 children ask for 4 columns. The
    // minimum stays at one column, so a parent may squeeze the grid down to that.
    preferredColumns = static_cast<std::int32_t>(std::ceil(std::sqrt(static_cast<double>(n))));
  }
  auto padding = static_cast<float>(padding_.Horizontal());
  SetLayoutInputForAxis(padding + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x,
                        padding + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x, -1,
                        0);
}

// The minimum and preferred heights are the same, because the number of rows is settled by now.
void GridLayoutGroup::CalculateLayoutInputVertical() {
  auto n = rectChildren_.size();
  std::int32_t minRows = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    minRows = CeilDiv(n, constraintCount_);
  } else if (constraint_ == Constraint::FixedRowCount) {
    minRows = constraintCount_;
  } else {
    // Reads the rectangle's current width, so the width has to be final before this step. With 10
    // children and room for 4 columns, 3 rows are needed.
    float width = Rect()->Rect().width;
    std::int32_t columns = FitCount(width - static_cast<float>(padding_.Horizontal()), cellSize_.x, spacing_.x);
    minRows = CeilDiv(n, columns);
  }
  float space =
      static_cast<float>(padding_.Vertical()) + (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
  SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
  // Sizes and places are set together in the vertical pass, once the width is known.
}

void GridLayoutGroup::SetLayoutVertical() {
  SetCells();
}

// First finds how many columns and rows there are room for, then how many are really used, and
// aligns the used block inside the padding. Both axes of each child are set here, and each child
// gets exactly the cell size.
void GridLayoutGroup::SetCells() {
  auto n = rectChildren_.size();
  if (n == 0) return;
  auto rect = Rect()->Rect();
  std::int32_t countX, countY;
  if (constraint_ == Constraint::FixedColumnCount) {
    countX = constraintCount_;
    countY = CeilDiv(n, countX);
  } else if (constraint_ == Constraint::FixedRowCount) {
    countY = constraintCount_;
    countX = CeilDiv(n, countY);
  } else {
    countX = FitCount(rect.width - static_cast<float>(padding_.Horizontal()), cellSize_.x, spacing_.x);
    countY = FitCount(rect.height - static_cast<float>(padding_.Vertical()), cellSize_.y, spacing_.y);
  }
  auto total = static_cast<std::int32_t>(n);
  std::int32_t perMain, actualX, actualY;
  if (startAxis_ == Axis::Horizontal) {
    // The number of cells in a line along the start axis before the next line begins.
    perMain = countX;
    // Only used cells count for the alignment: with room for 5 columns but 3 children, the block
    // is 3 wide and is centred as such. There is at least one child here, so the upper bounds are
    // at least 1 and the clamp ranges are valid.
    actualX = std::clamp(countX, 1, total);
    actualY = std::clamp(countY, 1, CeilDiv(n, perMain));
  } else {
    perMain = countY;
    actualY = std::clamp(countY, 1, total);
    actualX = std::clamp(countX, 1, CeilDiv(n, perMain));
  }
  Vector2 required(static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
                   static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y);
  Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
  // Relies on the corners being numbered left before right and upper before lower, so the
  // remainder picks the side and the quotient picks top or bottom.
  int cornerX = static_cast<int>(startCorner_) % 2, cornerY = static_cast<int>(startCorner_) / 2;
  for (std::int32_t i = 0; i < total; ++i) {
    std::int32_t x, y;
    // With 4 cells to a line, child 6 lands in column 2 of row 1 when lines run horizontally, and
    // in column 1 of row 2 when they run vertically.
    if (startAxis_ == Axis::Horizontal) {
      x = i % perMain;
      y = i / perMain;
    } else {
      x = i / perMain;
      y = i % perMain;
    }
    // Mirrors the column within the used block to start from the right: with 3 columns, 0 becomes
    // 2. Rows are mirrored likewise to start from the bottom.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    auto& child = *rectChildren_[static_cast<size_t>(i)];
    SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x), cellSize_.x);
    SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y), cellSize_.y);
  }
}

// Fitter.

void ContentSizeFitter::Register(TypeBuilder<ContentSizeFitter>& type) {
  type.Base<Behaviour>()
      .Field("HorizontalFit", &ContentSizeFitter::horizontalFit_)
      .Field("VerticalFit", &ContentSizeFitter::verticalFit_);
}

void ContentSizeFitter::SetDirty() {
  if (IsAlive() && IsActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(GetComponent<RectTransform>());
}

HULL_LAYOUT_SETTER(ContentSizeFitter, HorizontalFit, FitMode, horizontalFit_)
HULL_LAYOUT_SETTER(ContentSizeFitter, VerticalFit, FitMode, verticalFit_)

void ContentSizeFitter::OnEnable() {
  SetDirty();
}

void ContentSizeFitter::OnDisable() {
  // Asks for the rebuild directly, as SetDirty might already see the fitter as disabled and do
  // nothing.
  LayoutRebuilder::MarkLayoutForRebuild(GetComponent<RectTransform>());
}

void ContentSizeFitter::OnRectTransformDimensionsChange() {
  SetDirty();
}

void ContentSizeFitter::SetLayoutHorizontal() {
  Fit(0);
}

void ContentSizeFitter::SetLayoutVertical() {
  Fit(1);
}

// Sets the rectangle's own size on one axis to its minimum or preferred size as LayoutUtility
// reports it. An unconstrained axis is left as it is. The object must have a RectTransform, since
// it is used without a check.
void ContentSizeFitter::Fit(int axis) {
  FitMode mode = axis == 0 ? horizontalFit_ : verticalFit_;
  if (mode == FitMode::Unconstrained) return;
  auto rect = GetComponent<RectTransform>();
  float size =
      mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis) : LayoutUtility::GetPreferredSize(*rect, axis);
  // Sets the size itself rather than SizeDelta, so the result doesn't depend on how the anchors
  // are stretched.
  rect->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace hull::engine
