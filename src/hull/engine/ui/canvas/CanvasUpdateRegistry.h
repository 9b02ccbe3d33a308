#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "hull/base/memory/Ref.h"

namespace hull::engine {

class Transform;

/// The passes of a canvas rebuild, in the order they run.
enum class CanvasUpdate : std::int32_t { Prelayout, Layout, PostLayout, PreRender, LatePreRender };

/// Something a canvas rebuild brings up to date: layouts and graphics.
class ICanvasElement {
 public:
  virtual ~ICanvasElement() = default;
  virtual void Rebuild(CanvasUpdate executing) = 0;
  /// After every layout pass has run over every element.
  virtual void LayoutComplete() {}
  /// After every graphic pass has run over every element.
  virtual void GraphicUpdateComplete() {}
  /// The transform whose depth in the tree orders layout rebuilds; null once gone.
  virtual Ref<engine::Transform> ElementTransform() const = 0;
  /// An element whose owner was destroyed is dropped from the queues.
  virtual bool IsDestroyed() const = 0;
};

/// The queues of elements that wait for a rebuild, and the one rebuild per frame (PerformUpdate,
/// run before the frame is drawn). A rebuild runs: the canvases' before-rebuild notice
/// (Canvas::WillRenderCanvases), the layout passes over the layout queue (parents first), the
/// clipping of rectangular masks, then the graphic passes over the graphic queue. An element is
/// queued at most once. Elements queued for layout while layout runs are refused; graphics queued
/// during the graphic passes wait for the next rebuild. Main thread only.
class CanvasUpdateRegistry {
 public:
  static CanvasUpdateRegistry& Instance();

  /// False when the element is refused (it is queued already, or layout is running).
  static bool TryRegisterCanvasElementForLayoutRebuild(const Ref<ICanvasElement>& element);
  static void RegisterCanvasElementForLayoutRebuild(const Ref<ICanvasElement>& element);
  static bool TryRegisterCanvasElementForGraphicRebuild(const Ref<ICanvasElement>& element);
  static void RegisterCanvasElementForGraphicRebuild(const Ref<ICanvasElement>& element);
  static void UnRegisterCanvasElementForRebuild(const ICanvasElement* element);
  static bool IsRebuildingLayout();
  static bool IsRebuildingGraphics();

  /// Runs one rebuild now. Re-entrant calls (from inside a rebuild) are ignored.
  void PerformUpdate();
  /// Layout and graphic passes done since the global store was reset (for tests and benchmarks).
  std::int64_t LayoutRebuilds() const { return layoutRebuilds_; }
  std::int64_t GraphicRebuilds() const { return graphicRebuilds_; }

 private:
  // The elements waiting for one kind of rebuild, each at most once, in the order they came.
  // Holds them weakly.
  class Queue {
   public:
    // False when the element is queued already.
    bool Add(const Ref<ICanvasElement>& element);
    void Remove(const ICanvasElement* element);
    // Empties the queue and gives what is still alive and not destroyed, in order.
    std::vector<Ref<ICanvasElement>> TakeLive();

   private:
    struct Entry {
      WeakRef<ICanvasElement> element;
      const ICanvasElement* key;
    };
    std::vector<Entry> entries_;
    std::unordered_set<const ICanvasElement*> keys_;
  };
  Queue layoutQueue_;
  Queue graphicQueue_;
  bool rebuildingLayout_ = false;
  bool rebuildingGraphics_ = false;
  bool updating_ = false;
  std::int64_t layoutRebuilds_ = 0;
  std::int64_t graphicRebuilds_ = 0;
};

}  // namespace hull::engine
