/*
 * Declares the layout components: an element that states its own size wishes, groups that arrange
 * children in a row, a column or a grid, and a fitter that sizes its own rectangle. The layout
 * pass drives them: sizes are calculated from children up to parents, then rectangles are set from
 * parents down to children, first horizontally and then vertically. A group takes part in both
 * halves, since it places its children and also reports totals to its own parent as an element.
 * Its size getters return the stored totals and compute nothing.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "hull/base/math/Vector.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/ui/layout/LayoutInterfaces.h"
#include "hull/engine/ui/rect/RectTransform.h"

namespace hull {
template <class T>
class TypeBuilder;
}

namespace hull::engine {

/// Sizes an object asks for in layout, over what its graphics say (priority 1). -1: no opinion.
class LayoutElement final : public Behaviour, public ILayoutElement, public ILayoutIgnorer {
 public:
  // While this is true, LayoutUtility also skips the sizes stored in this component; sizes given
  // by other components of the same object still count.
  bool IgnoreLayout() const override { return ignoreLayout_; }
  void SetIgnoreLayout(bool value);
  float MinWidth() const override { return minWidth_; }
  void SetMinWidth(float value);
  float MinHeight() const override { return minHeight_; }
  void SetMinHeight(float value);
  float PreferredWidth() const override { return preferredWidth_; }
  void SetPreferredWidth(float value);
  float PreferredHeight() const override { return preferredHeight_; }
  void SetPreferredHeight(float value);
  float FlexibleWidth() const override { return flexibleWidth_; }
  void SetFlexibleWidth(float value);
  float FlexibleHeight() const override { return flexibleHeight_; }
  void SetFlexibleHeight(float value);
  // The default of 1 outranks the 0 that groups inherit from ILayoutElement, so this element's
  // opinions win even when they are smaller. With a preferred width of 200 here and 350 from a
  // group, the lookup gives 200; if the group's minimum is 250 and minWidth_ is -1,
  // GetPreferredSize raises that to 250.
  std::int32_t LayoutPriority() const override { return layoutPriority_; }
  void SetLayoutPriority(std::int32_t value);

  static void Register(TypeBuilder<LayoutElement>& type);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetDirty();
  bool ignoreLayout_ = false;
  // A value below 0 is passed over, but 0 is a real opinion: a minWidth_ of 0 hides a group's
  // minimum of 300 on the same object while this element has the higher priority.
  float minWidth_ = -1, minHeight_ = -1, preferredWidth_ = -1, preferredHeight_ = -1;
  float flexibleWidth_ = -1, flexibleHeight_ = -1;
  std::int32_t layoutPriority_ = 1;
};

/// Lays out the active children of its object (those not ignoring layout) inside its rectangle
/// less Padding, and tells its own parent the sizes that need. Changing a setting marks the
/// layout for the next rebuild.
class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutGroup, public IRectChangeListener {
 public:
  RectOffset Padding() const { return padding_; }
  void SetPadding(const RectOffset& padding);
  TextAnchor ChildAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor alignment);

  // This class leaves SetLayoutHorizontal and SetLayoutVertical pure, so it and
  // HorizontalOrVerticalLayoutGroup are abstract. The vertical calculation is inherited as an
  // empty function, which a concrete group has to override to report a height.
  void CalculateLayoutInputHorizontal() override;
  // The totals start at 0, not -1, so a group that has not been calculated yet already counts as
  // an element with an opinion of 0.
  float MinWidth() const override { return totalMin_[0]; }
  float PreferredWidth() const override { return totalPreferred_[0]; }
  float FlexibleWidth() const override { return totalFlexible_[0]; }
  float MinHeight() const override { return totalMin_[1]; }
  float PreferredHeight() const override { return totalPreferred_[1]; }
  float FlexibleHeight() const override { return totalFlexible_[1]; }
  // RectTransform calls this while it is still applying a size change, and only if this component
  // is active and enabled. A move, or a pivot change that keeps the size, does not arrive here.
  void OnRectTransformDimensionsChange() override;

  /// The children laid out at the last calculation.
  const std::vector<Ref<engine::RectTransform>>& RectChildren() const { return rectChildren_; }
  /// Marks the layout for the next rebuild.
  void SetDirty();

  static void Register(TypeBuilder<LayoutGroup>& type);

 protected:
  void OnEnable() override;
  void OnDisable() override;

  Ref<engine::RectTransform> Rect() const { return GetComponent<engine::RectTransform>(); }
  float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
  float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
  float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float GetAlignmentOnAxis(int axis) const;
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  /// Places a child `pos` from the left (axis 0) or top (axis 1) edge, with `size` or its own size.
  static void SetChildAlongAxis(engine::RectTransform& child, int axis, float pos);
  static void SetChildAlongAxis(engine::RectTransform& child, int axis, float pos, float size);

  RectOffset padding_;
  // The TextAnchor numbers run left to right, then top to bottom, so the column is value % 3 and
  // the row is value / 3: MiddleRight is 5, which gives column 2 and row 1.
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  std::vector<Ref<engine::RectTransform>> rectChildren_;

 private:
  // Component 0 is horizontal and 1 vertical, matching the axis arguments. Being private, the
  // totals reach derived groups only through the getters and SetLayoutInputForAxis.
  Vector2 totalMin_{0}, totalPreferred_{0}, totalFlexible_{0};
};

/// Lays children out in one row or column.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing);
  bool ChildForceExpandWidth() const { return childForceExpandWidth_; }
  void SetChildForceExpandWidth(bool value);
  bool ChildForceExpandHeight() const { return childForceExpandHeight_; }
  void SetChildForceExpandHeight(bool value);
  bool ChildControlWidth() const { return childControlWidth_; }
  void SetChildControlWidth(bool value);
  bool ChildControlHeight() const { return childControlHeight_; }
  void SetChildControlHeight(bool value);
  bool ReverseArrangement() const { return reverseArrangement_; }
  void SetReverseArrangement(bool value);

  static void Register(TypeBuilder<HorizontalOrVerticalLayoutGroup>& type);

 protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

  float spacing_ = 0;
  bool childForceExpandWidth_ = true;
  bool childForceExpandHeight_ = true;
  bool childControlWidth_ = true;
  bool childControlHeight_ = true;
  bool reverseArrangement_ = false;

 private:
  void GetChildSizes(const engine::RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                     float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  // The order of declaration is not the order of calls. A layout run calls
  // CalculateLayoutInputHorizontal, SetLayoutHorizontal, CalculateLayoutInputVertical and then
  // SetLayoutVertical, so widths are already set when heights are calculated.
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

/// Lays children out in cells of one size, row by row or column by column from a corner.
class GridLayoutGroup final : public LayoutGroup {
 public:
  // The numbers work as two bits: value % 2 is 1 for the right side and value / 2 is 1 for the
  // lower side, so LowerLeft is 2.
  enum class Corner : std::int32_t { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis : std::int32_t { Horizontal = 0, Vertical = 1 };
  enum class Constraint : std::int32_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Corner StartCorner() const { return startCorner_; }
  void SetStartCorner(Corner corner);
  Axis StartAxis() const { return startAxis_; }
  void SetStartAxis(Axis axis);
  Vector2 CellSize() const { return cellSize_; }
  void SetCellSize(const Vector2& size);
  Vector2 Spacing() const { return spacing_; }
  void SetSpacing(const Vector2& spacing);
  engine::GridLayoutGroup::Constraint GetConstraint() const { return constraint_; }
  void SetConstraint(engine::GridLayoutGroup::Constraint constraint);
  /// At least 1.
  std::int32_t ConstraintCount() const { return constraintCount_; }
  void SetConstraintCount(std::int32_t count);

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

  static void Register(TypeBuilder<GridLayoutGroup>& type);

 private:
  void SetCells();
  Corner startCorner_ = Corner::UpperLeft;
  Axis startAxis_ = Axis::Horizontal;
  Vector2 cellSize_{100, 100};
  Vector2 spacing_{0, 0};
  engine::GridLayoutGroup::Constraint constraint_ = Constraint::Flexible;
  std::int32_t constraintCount_ = 2;
};

/// Sizes its own rectangle to the minimum or preferred size of its content, per axis.
class ContentSizeFitter final : public Behaviour, public ILayoutSelfController, public IRectChangeListener {
 public:
  enum class FitMode : std::int32_t { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
  FitMode HorizontalFit() const { return horizontalFit_; }
  void SetHorizontalFit(FitMode mode);
  FitMode VerticalFit() const { return verticalFit_; }
  void SetVerticalFit(FitMode mode);

  // As an ILayoutSelfController this runs before the groups on the same object, so they divide the
  // size already fitted. The sizes for this axis can be read here because the calculation pass for
  // it has finished.
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
  void OnRectTransformDimensionsChange() override;
  void SetDirty();

  static void Register(TypeBuilder<ContentSizeFitter>& type);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Fit(int axis);
  FitMode horizontalFit_ = FitMode::Unconstrained;
  FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace hull::engine
