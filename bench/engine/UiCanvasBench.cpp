/*
 * Measures drawing a large canvas after one label's text has changed, against marking every
 * graphic dirty before each draw. Scene builds the canvas and draws it once in its constructor, so
 * the timed loops start from a finished picture. It works on global state (log, screen size,
 * default font), which its destructor resets for the next benchmark.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "hull/base/globals/Globals.h"
#include "hull/engine/device/Device.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/ui/canvas/Canvas.h"
#include "hull/engine/ui/canvas/UiRenderer.h"
#include "hull/engine/ui/graphics/Image.h"
#include "hull/engine/ui/layout/LayoutGroup.h"
#include "hull/engine/ui/text/Text.h"

namespace {

using namespace hull;
using namespace hull::engine;

// A canvas of 1,000 graphics: ten columns of 50 labels over 50 images each.
struct Scene {
  Ref<GameObject> canvas;
  // Holds the labels as well as the images, 500 of each, so the baseline's loop over it reaches
  // all 1,000.
  std::vector<Ref<Graphic>> graphics;
  std::vector<Ref<Text>> labels;

  Scene() {
    Log::SetConsole(false);
    Device::Default().SetScreenSize(1080, 1920);
    // Set before the first label is made, so that no text is laid out with another default font.
    Fonts::SetDefault(MakeRef<FixedFont>());
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    for (int column = 0; column < 10; ++column) {
      auto group = GameObject::Create("Column");
      group->Transform()->SetParent(canvas->Transform(), false);
      auto rect = group->AddComponent<RectTransform>();
      rect->SetSizeDelta({100, 1900});
      // Columns are 100 wide and 110 apart, which leaves gaps of 10. They run from -495 for column
      // 0 to -495 + 990 = 495 for column 9, evenly around the middle.
      rect->SetAnchoredPosition({-495.0f + 110.0f * static_cast<float>(column), 0});
      group->AddComponent<VerticalLayoutGroup>();
      for (int row = 0; row < 50; ++row) {
        auto item = GameObject::Create("Item");
        item->Transform()->SetParent(group->Transform(), false);
        item->AddComponent<RectTransform>();
        graphics.push_back(item->AddComponent<Image>());
        auto labelObject = GameObject::Create("Label");
        labelObject->Transform()->SetParent(item->Transform(), false);
        auto labelRect = labelObject->AddComponent<RectTransform>();
        // Anchored to opposite corners with a zero size delta, the label fills its image, whatever
        // size the column's layout gives that.
        labelRect->SetAnchorMin({0, 0});
        labelRect->SetAnchorMax({1, 1});
        labelRect->SetSizeDelta({0, 0});
        auto label = labelObject->AddComponent<Text>();
        label->SetText("Item " + std::to_string(row) + " of column " + std::to_string(column));
        labels.push_back(label);
        graphics.push_back(label);
      }
    }
    // Does the full first layout and drawing here, so that the subject's first round does not pay
    // for it.
    UiRenderer::Draw();
  }
  // This body runs before the members are destroyed, so the globals are reset while the scene
  // still holds its references.
  ~Scene() { Globals::Reset(); }
};

void UiChangeOneLabel_Subject(benchmark::State& state) {
  Scene scene;
  int counter = 0;
  for (auto _ : state) {
    // Goes through the labels in turn: rounds 0 to 499 reach each one once, and round 500 is back
    // at the first. The counter in the text makes it differ from the label's last one, so each
    // round brings a real change.
    scene.labels[static_cast<size_t>(counter % 500)]->SetText("Changed " + std::to_string(counter));
    ++counter;
    benchmark::DoNotOptimize(UiRenderer::Draw().vertices.data());
  }
  state.counters["target"] = 0.05;
}

void UiChangeOneLabel_Baseline(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    // Nothing has changed at this point; marking everything dirty stands for a canvas that is
    // rebuilt whole on every draw.
    for (const auto& graphic : scene.graphics) graphic->SetAllDirty();
    benchmark::DoNotOptimize(UiRenderer::Draw().vertices.data());
  }
}

}  // namespace

BENCHMARK(UiChangeOneLabel_Subject)->Name("UiChangeOneLabel/Subject");
BENCHMARK(UiChangeOneLabel_Baseline)->Name("UiChangeOneLabel/Baseline");
