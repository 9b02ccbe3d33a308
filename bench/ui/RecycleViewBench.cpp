/*
 * Measures the cost of one frame of steady scrolling in a recycling list, once with a million
 * entries and once with a hundred, so that a cost growing with the entry count shows as a gap
 * between the two. Scene builds the canvas, list and content, and its constructor already scrolls
 * a full sweep, so that the pool is warm before timing starts. Scroll then times Frame, which
 * moves the content, advances a hand-driven clock and runs the engine loop. Rows supplies both the
 * row objects and their texts, and counts the rows it had to build.
 */
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <string>

#include "hull/base/globals/Globals.h"
#include "hull/engine/device/Device.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/loop/Clock.h"
#include "hull/engine/loop/Loop.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/ui/canvas/Canvas.h"
#include "hull/engine/ui/canvas/UiRenderer.h"
#include "hull/engine/ui/graphics/Image.h"
#include "hull/engine/ui/layout/LayoutGroup.h"
#include "hull/engine/ui/text/Text.h"
#include "hull/ui/lists/RecycleView.h"

namespace {

using namespace hull;
using namespace hull::engine;

// Rows of 60 units with an image and a label, pooled on return.
class Rows : public IRecycleItemSource, public IRecycleDataSource {
 public:
  Ref<GameObject> GetObject(std::int32_t) override {
    // The pool is a queue, filled at the back and emptied at the front, so the row returned
    // longest ago is reused first. Only an empty pool leads to the counted build below.
    if (!pool.empty()) {
      auto item = pool.front();
      pool.pop_front();
      return item;
    }
    ++created;
    auto item = GameObject::Create("Row");
    item->AddComponent<RectTransform>()->SetSizeDelta({400, 60});
    item->AddComponent<Image>();
    item->AddComponent<LayoutElement>()->SetPreferredHeight(60);
    auto label = GameObject::Create("Label");
    label->Transform()->SetParent(item->Transform(), false);
    auto rect = label->AddComponent<RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    label->AddComponent<Text>();
    return item;
  }
  void ReturnObject(const Ref<Transform>& trans) override {
    trans->GameObject()->SetActive(false);
    trans->SetParent(shelf->Transform(), false);
    pool.push_back(trans->GameObject());
  }
  void ProvideData(const Ref<Transform>& transform, std::int32_t idx) override {
    // Seven digits for every row, so that both lists draw labels of one length.
    std::string digits = std::to_string(idx);
    // Index 42 has two digits and gets five zeros: Row 0000042. An index must not pass seven
    // digits, because the unsigned subtraction would wrap.
    transform->GetChild(0)->GetComponent<Text>()->SetText("Row " + std::string(7 - digits.size(), '0') + digits);
  }

  Ref<GameObject> shelf = GameObject::Create("Shelf");
  std::deque<Ref<GameObject>> pool;
  std::int64_t created = 0;
};

// A 400 x 800 vertical list on a phone-sized canvas, refilled at the middle of `rows` entries.
struct Scene {
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  Ref<GameObject> canvas;
  Ref<RecycleView> view;
  Ref<RectTransform> content;
  std::shared_ptr<Rows> rows = std::make_shared<Rows>();

  explicit Scene(std::int32_t count) {
    Log::SetConsole(false);
    Loop::Instance().SetClock(clock);
    Device::Default().SetScreenSize(1080, 1920);
    Fonts::SetDefault(MakeRef<FixedFont>());
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    auto list = GameObject::Create("List");
    list->Transform()->SetParent(canvas->Transform(), false);
    list->AddComponent<RectTransform>()->SetSizeDelta({400, 800});
    list->AddComponent<Image>();
    view = list->AddComponent<RecycleView>();
    auto contentObject = GameObject::Create("Content");
    contentObject->Transform()->SetParent(list->Transform(), false);
    content = contentObject->AddComponent<RectTransform>();
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    auto group = contentObject->AddComponent<VerticalLayoutGroup>();
    group->SetChildForceExpandHeight(false);
    contentObject->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    view->SetContent(content);
    view->direction = RecycleViewDirection::Vertical;
    view->SetHorizontal(false);
    view->SetMovementType(RecycleViewBase::MovementType::Unrestricted);
    view->prefabSource = rows;
    view->dataSource = rows;
    view->totalCount = count;
    view->RefillCells(count / 2);
    // The 300 steps down and 300 up cancel out, so the timed loop, which counts its frames from 0
    // again, starts from the same place.
    for (int i = 0; i < 2 * kSweep; ++i) Frame(i);  // one sweep down and up makes every row needed
  }
  // The body runs before the members are destroyed, so the global store is cleared while the scene
  // still holds its references.
  ~Scene() { Globals::Reset(); }

  // Steady scrolling: 6 units a frame, 300 frames down, then 300 up, within 100 rows of 60.
  static constexpr int kSweep = 300;
  void Frame(std::int64_t frame) {
    // Frames 0 to 299 divide to 0 and step by 6, frames 300 to 599 divide to 1 and step by -6, and
    // frame 600 turns down again. One way is 1800 units, or 30 rows.
    float step = (frame / kSweep) % 2 == 0 ? 6.0f : -6.0f;
    view->SetContentAnchoredPosition(content->AnchoredPosition() + Vector2(0, step));
    // Time moves by a fixed sixtieth of a second before the loop runs, so a frame's work doesn't
    // depend on how fast the machine is.
    clock->Advance(1.0 / 60);
    Loop::Instance().RunFrame();
    benchmark::DoNotOptimize(UiRenderer::Draw().vertices.data());
  }
};

void Scroll(benchmark::State& state, std::int32_t count) {
  Scene scene(count);
  std::int64_t before = scene.rows->created;
  std::int64_t frame = 0;
  for (auto _ : state) scene.Frame(frame++);
  // Rows built during the warm-up are subtracted: a count above 0 means that the timed frames had
  // to build new ones.
  state.counters["created"] = static_cast<double>(scene.rows->created - before);
}

void RecycleSteadyScroll_Subject(benchmark::State& state) {
  Scroll(state, 1000000);
  state.counters["target"] = 1.1;
}

void RecycleSteadyScroll_Baseline(benchmark::State& state) {
  Scroll(state, 100);
}

}  // namespace

BENCHMARK(RecycleSteadyScroll_Subject)->Name("RecycleSteadyScroll/Subject");
BENCHMARK(RecycleSteadyScroll_Baseline)->Name("RecycleSteadyScroll/Baseline");
