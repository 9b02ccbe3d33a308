#pragma once

#include "hull/engine/ui/canvas/CanvasUpdateRegistry.h"
#include "hull/engine/ui/layout/LayoutInterfaces.h"
#include "hull/engine/ui/rect/RectTransform.h"

namespace hull::engine {

/// Rebuilds the layout of one tree: first the sizes every element wants (children before parents)
/// and the horizontal rectangles (parents before children), then the same vertically.
class LayoutRebuilder final : public ICanvasElement {
 public:
  explicit LayoutRebuilder(const Ref<RectTransform>& root) : root_(root) {}

  /// Queues the layout that `rect` belongs to for the next canvas rebuild: the topmost unbroken
  /// chain of layout groups above it, or `rect` itself when it has a layout controller. Nothing
  /// happens when no controller is involved.
  static void MarkLayoutForRebuild(const Ref<RectTransform>& rect);
  /// Runs the layout of the tree under `rect` now.
  static void ForceRebuildLayoutImmediate(const Ref<RectTransform>& rect);

  void Rebuild(CanvasUpdate executing) override;
  void LayoutComplete() override;
  Ref<engine::Transform> ElementTransform() const override;
  bool IsDestroyed() const override;

 private:
  WeakRef<RectTransform> root_;
};

/// Reads the sizes that the layout elements of an object ask for. Axis 0 is horizontal, 1 vertical.
class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform& rect, int axis);
  /// At least the minimum size.
  static float GetPreferredSize(const RectTransform& rect, int axis);
  static float GetFlexibleSize(const RectTransform& rect, int axis);
  static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
  static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
  static float GetFlexibleWidth(const RectTransform& rect) { return GetFlexibleSize(rect, 0); }
  static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
  static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
  static float GetFlexibleHeight(const RectTransform& rect) { return GetFlexibleSize(rect, 1); }
  /// The value of the highest-priority enabled element with an opinion (>= 0); among equals the
  /// largest. `fallback` when none has one.
  static float GetLayoutProperty(const RectTransform& rect, float (*property)(const ILayoutElement&), float fallback);
};

}  // namespace hull::engine
