/*
 * Brings queued UI elements up to date in one ordered run. The static register calls put an
 * element into one of two queues held by the instance in the global store, and PerformUpdate
 * empties them: layout first, then mask rectangles, then graphics, so that clipping and graphics
 * work from the finished layout. While a kind of pass runs, its flag makes the matching register
 * calls refuse, and the passes walk a list already taken out of the queue.
 */
#include "hull/engine/ui/canvas/CanvasUpdateRegistry.h"

#include <algorithm>

#include "hull/base/globals/Globals.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/scene/Transform.h"
#include "hull/engine/ui/canvas/Canvas.h"
#include "hull/engine/ui/canvas/RectMask2D.h"

namespace hull::engine {
namespace {

// Counts the element's own transform too: a root gives 1, its child 2, and an element without a
// transform 0, which sorts it first.
int Depth(const ICanvasElement& element) {
  int depth = 0;
  auto transform = element.ElementTransform();
  while (transform) {
    ++depth;
    transform = transform->Parent();
  }
  return depth;
}

// A standard exception ends just this element's current stage; the remaining elements still run,
// and this element is called again for the next stage.
void RunSafely(ICanvasElement& element, CanvasUpdate stage) {
  try {
    element.Rebuild(stage);
  } catch (const std::exception& error) {
    Log::Error(std::string("A canvas element failed to rebuild: ") + error.what());
  }
}

}  // namespace

bool CanvasUpdateRegistry::Queue::Add(const Ref<ICanvasElement>& element) {
  // The set finds duplicates without a scan, while the vector keeps the order of arrival. Both
  // must change together.
  if (!keys_.insert(element.get()).second) return false;
  entries_.push_back({element, element.get()});
  return true;
}

void CanvasUpdateRegistry::Queue::Remove(const ICanvasElement* element) {
  if (keys_.erase(element)) {
    std::erase_if(entries_, [element](const Entry& e) { return e.key == element; });
  }
}

// The strong references returned here keep the elements in memory until the passes are over, even
// if a Rebuild drops the last other reference.
std::vector<Ref<ICanvasElement>> CanvasUpdateRegistry::Queue::TakeLive() {
  std::vector<Ref<ICanvasElement>> live;
  for (const auto& entry : entries_) {
    auto element = entry.element.lock();
    if (element && !element->IsDestroyed()) live.push_back(element);
  }
  entries_.clear();
  // With the keys gone, an element taken here can be queued again.
  keys_.clear();
  return live;
}

CanvasUpdateRegistry& CanvasUpdateRegistry::Instance() {
  return Globals::Get<CanvasUpdateRegistry>();
}

bool CanvasUpdateRegistry::TryRegisterCanvasElementForLayoutRebuild(const Ref<ICanvasElement>& element) {
  auto& self = Instance();
  if (!element || self.rebuildingLayout_) return false;
  return self.layoutQueue_.Add(element);
}

void CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(const Ref<ICanvasElement>& element) {
  TryRegisterCanvasElementForLayoutRebuild(element);
}

bool CanvasUpdateRegistry::TryRegisterCanvasElementForGraphicRebuild(const Ref<ICanvasElement>& element) {
  auto& self = Instance();
  // During the graphic passes nothing is stored: the caller gets false and has to register again
  // later.
  if (!element || self.rebuildingGraphics_) return false;
  return self.graphicQueue_.Add(element);
}

void CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(const Ref<ICanvasElement>& element) {
  TryRegisterCanvasElementForGraphicRebuild(element);
}

void CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(const ICanvasElement* element) {
  auto* self = Globals::TryGet<CanvasUpdateRegistry>();
  if (!self || !element) return;
  self->layoutQueue_.Remove(element);
  self->graphicQueue_.Remove(element);
}

bool CanvasUpdateRegistry::IsRebuildingLayout() {
  return Instance().rebuildingLayout_;
}

bool CanvasUpdateRegistry::IsRebuildingGraphics() {
  return Instance().rebuildingGraphics_;
}

void CanvasUpdateRegistry::PerformUpdate() {
  if (updating_) return;
  updating_ = true;
  // Resets the flag on every way out, an exception included; otherwise later rebuilds would be
  // skipped.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{updating_};

  // Comes before the queues are emptied, so elements that listeners register here still join this
  // rebuild.
  Multicast<void()> notice = Canvas::WillRenderCanvases();
  notice.InvokeIfAny();
  Canvas::UpdateRootCanvases();

  // Layout: elements queued while a pass runs are refused, so the queue is stable here.
  std::vector<Ref<ICanvasElement>> layout = layoutQueue_.TakeLive();
  if (!layout.empty()) {
    std::vector<std::pair<int, Ref<ICanvasElement>>> sorted;
    sorted.reserve(layout.size());
    for (auto& element : layout) sorted.emplace_back(Depth(*element), element);
    // Stability keeps elements of equal depth in the order they were queued. The depth is worked
    // out once per element, not in each comparison.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    rebuildingLayout_ = true;
    // The stage is the outer loop: every element finishes Prelayout before the first one starts
    // Layout.
    for (auto stage : {CanvasUpdate::Prelayout, CanvasUpdate::Layout, CanvasUpdate::PostLayout}) {
      for (auto& [depth, element] : sorted) {
        // Checked again at each stage because an earlier Rebuild may have destroyed the element.
        if (!element->IsDestroyed()) RunSafely(*element, stage);
      }
    }
    for (auto& [depth, element] : sorted) element->LayoutComplete();
    rebuildingLayout_ = false;
    // Counts elements, not stages: three elements add 3, though each goes through three stages.
    layoutRebuilds_ += static_cast<std::int64_t>(sorted.size());
  }

  ClipperRegistry::PerformClipping();

  // Taken this late so that graphics registered by the layout passes are rebuilt in the same run.
  std::vector<Ref<ICanvasElement>> graphics = graphicQueue_.TakeLive();
  if (!graphics.empty()) {
    rebuildingGraphics_ = true;
    for (auto stage : {CanvasUpdate::PreRender, CanvasUpdate::LatePreRender}) {
      for (auto& element : graphics) {
        if (!element->IsDestroyed()) RunSafely(*element, stage);
      }
    }
    for (auto& element : graphics) element->GraphicUpdateComplete();
    rebuildingGraphics_ = false;
    graphicRebuilds_ += static_cast<std::int64_t>(graphics.size());
  }
}

}  // namespace hull::engine
