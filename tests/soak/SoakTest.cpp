#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "hull/base/reflect/TypeBuilder.h"
#include "hull/base/time/DateTime.h"
#include "hull/engine/assets/Assets.h"
#include "hull/engine/packages/AssetPackage.h"
#include "hull/engine/ui/canvas/Canvas.h"
#include "hull/resources/objects/GOObjectPoolServices.h"
#include "hull/resources/service/ResourceService.h"
#include "ui/lists/RecycleFixture.h"
#include "ui/panels/PanelFixture.h"

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's runtime keeps the heap itself and reports what is held.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace hull {
namespace UISystem::View {
/// A panel of the soak's own, made from the test content's pooled template.
class UISoakPanel : public UIPanelBase {};
/// A panel of the soak's own, made from a built-in template.
class UIMenuPanel : public UIPanelBase {};
}  // namespace UISystem::View
}  // namespace hull

HULL_REGISTER_TYPE(hull::UISystem::View::UISoakPanel) {
  type.Base<hull::UIPanelBase>();
}
HULL_REGISTER_TYPE(hull::UISystem::View::UIMenuPanel) {
  type.Base<hull::UIPanelBase>();
}

namespace hull::test {
namespace {

/// The wall clock of the simulated hour: the pools measure their objects' age on it.
class FrameWallClock final : public ISystemClock {
 public:
  explicit FrameWallClock(const engine::ManualClock& frames) : frames_(frames), start_(DateTime::UtcNow().Ticks()) {}
  std::int64_t UtcNowTicks() const override { return start_ + static_cast<std::int64_t>(frames_.Now() * 1e7); }

 private:
  const engine::ManualClock& frames_;
  std::int64_t start_;
};

/// Bytes the program holds on the heap now, whichever allocator serves it.
std::int64_t LiveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
  return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#else
  const struct mallinfo2 info = mallinfo2();
  return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
#endif
}

constexpr int kFramesPerSecond = 60;
constexpr int kMinutes = 60;
constexpr const char* kPooled = "Panel_Soak";
constexpr const char* kBuiltIn = "Panel_Menu";

class SoakTest : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    SystemClock::Set(std::make_shared<FrameWallClock>(Clock()));
    WriteTestFile(builtin, "UI/Test/Soak.json",
                  R"({"name": "Soak", "components": [{"type": "engine.RectTransform"}, {"type": "PanelComData"}]})");
  }

  /// A vertical recycling list of `count` rows, 300 x 200 at the centre of a canvas of its own.
  Ref<RecycleView> MakeList(std::int32_t count) {
    canvasObject = engine::GameObject::Create("ListCanvas");
    canvasObject->AddComponent<engine::RectTransform>();
    canvasObject->AddComponent<engine::Canvas>()->SetSortingOrder(100);
    canvasObject->AddComponent<engine::GraphicRaycaster>();
    auto background = engine::GameObject::Create("List");
    background->Transform()->SetParent(canvasObject->Transform(), false);
    background->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 200});
    background->AddComponent<engine::Image>();
    background->SetActive(false);
    auto view = background->AddComponent<RecycleView>();
    auto contentObject = engine::GameObject::Create("Content");
    contentObject->Transform()->SetParent(background->Transform(), false);
    auto content = contentObject->AddComponent<engine::RectTransform>();
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    contentObject->AddComponent<engine::VerticalLayoutGroup>()->SetChildForceExpandHeight(false);
    contentObject->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    view->SetContent(content);
    view->direction = RecycleViewDirection::Vertical;
    view->SetHorizontal(false);
    view->SetVertical(true);
    view->prefabSource = rows;
    view->dataSource = std::static_pointer_cast<IRecycleDataSource>(rows);
    view->totalCount = count;
    view->SetDecelerationRate(0.01f);
    background->SetActive(true);
    view->RefillCells(0);
    return view;
  }

  void TearDown() override {
    PanelFixture::TearDown();
    SystemClock::Set(nullptr);
  }

  Ref<engine::GameObject> canvasObject;
  Ref<RowSource> rows = MakeRef<RowSource>();
};

// An hour of frames at 60 a second: assets loaded from the packages and given back, a pooled panel
// opened and closed and left to be disposed after its time-out, a built-in one opened and closed
// again and again, and a recycling list flung up and down. After a few minutes of warming up,
// the heap must stay where it was.
TEST_F(SoakTest, AnHourOfFramesWithLoadsPanelsAndScrollingLeavesTheHeapFlat) {
  StartPackages();
  auto resources = ResourceService::Instance();
  const auto& controller = resources->RequireController();
  controller->SetAssetExpireTime(5);
  controller->SetAssetAutoReleaseInterval(2);
  controller->SetResourceExpireTime(5);
  controller->SetResourceAutoReleaseInterval(2);
  // Parked panel objects expire after their minute, checked every ten seconds.
  GOObjectPoolServices::Instance()->GetPool()->SetAutoReleaseInterval(10);
  auto list = MakeList(1000);
  rows->size = [](std::int32_t index) { return 30.0f + static_cast<float>(index % 4) * 10.0f; };

  std::vector<Ref<engine::TextAsset>> notes;
  std::vector<Ref<engine::GameObject>> prefabs;
  std::vector<std::int64_t> samples;
  std::int32_t loads = 0;
  std::int32_t disposals = 0;
  std::size_t fewestPackages = 99;
  Ref<UIPanelBase> pooled;
  auto& events = engine::EventSystem::Current();
  const Vector2 centre(360, 640);
  bool down = false;

  for (int second = 0; second < kMinutes * 60; ++second) {
    const int inMinute = second % 60;
    // Loads: in the first twenty seconds of each minute, every two seconds, a text asset and the
    // panel template (with the settings it needs); what arrived goes back a second later. The
    // rest of the minute leaves the pools time to unload the packages.
    if (second % 2 == 0 && inMinute < 20) {
      resources->LoadAsset<engine::TextAsset>(kNotes, [&](const Ref<engine::TextAsset>& asset) {
        notes.push_back(asset);
        ++loads;
      });
      resources->LoadAsset<engine::GameObject>(kPanel, [&](const Ref<engine::GameObject>& asset) {
        prefabs.push_back(asset);
        ++loads;
      });
    } else {
      for (auto& asset : notes) resources->UnloadAsset(asset);
      for (auto& asset : prefabs) resources->UnloadAsset(asset);
      notes.clear();
      prefabs.clear();
    }
    // Panels: the pooled one opens for five seconds every third minute and is disposed half a
    // minute after it closed; its parked object expires a minute later, and with it the packages'
    // last holds. The built-in one opens and closes every ten seconds.
    const int inCycle = second % 180;
    if (inCycle == 0) {
      pooled = services->OpenPanelSync(kPooled, kPanel, 20, 0);
      ASSERT_TRUE(pooled && pooled->IsShowing());
    }
    if (inCycle == 5) services->ClosePanel(kPooled, CloseTypeCode::NormalClose);
    if (inCycle == 50) {
      EXPECT_FALSE(pooled->IsInit()) << "minute " << second / 60;
      disposals += pooled->IsInit() ? 0 : 1;
      pooled.reset();
    }
    if (second % 10 == 0) {
      ASSERT_TRUE(services->OpenPanelSync(kBuiltIn, "UI/Test/Soak", 30, 0));
    }
    if (second % 10 == 3) services->ClosePanel(kBuiltIn, CloseTypeCode::NormalClose);

    for (int frame = 0; frame < kFramesPerSecond; ++frame) {
      // Scrolling: a fling every other second, ten down the list and then ten back up.
      if (frame == 0 && second % 2 == 0) {
        engine::UiRenderer::Draw();
        events.PointerMove(0, centre);
        events.PointerDown(0, centre);
        down = true;
      } else if (down && frame <= 6) {
        const float direction = (second / 20) % 2 == 0 ? 1.0f : -1.0f;
        events.PointerMove(0, centre + Vector2(0, direction * 40.0f * static_cast<float>(frame)));
        if (frame == 6) {
          events.PointerUp(0, centre + Vector2(0, direction * 240.0f));
          down = false;
        }
      }
      Frames(1, 1.0f / kFramesPerSecond);
    }
    // The provider's own records of what it handed out would grow with the hour.
    rows->requested.clear();
    rows->provided.clear();
    fewestPackages = std::min(fewestPackages, engine::AssetPackage::GetAllLoadedPackages().size());
    if (inMinute == 59) samples.push_back(LiveHeapBytes());
  }

  // The list went both ways and recycled its rows rather than making new ones.
  EXPECT_LT(rows->created, 40);
  EXPECT_GT(rows->returned, 1000);
  EXPECT_EQ(loads, kMinutes * 20);
  EXPECT_EQ(disposals, kMinutes / 3);
  EXPECT_EQ(fewestPackages, 0u) << "the packages were never all unloaded";

  constexpr std::size_t kWarmUp = 6;
  ASSERT_EQ(samples.size(), static_cast<std::size_t>(kMinutes));
  // The minutes of a cycle end in different states (the pooled panel parked or gone, the packages
  // loaded or not): the bound is on the highest of the second cycle.
  const std::int64_t base = *std::max_element(samples.begin() + kWarmUp - 3, samples.begin() + kWarmUp);
  std::int64_t highest = base;
  std::string figures;
  for (std::size_t minute = 0; minute < samples.size(); ++minute) {
    figures += std::to_string(minute + 1) + ":" + std::to_string(samples[minute]) + " ";
    if (minute >= kWarmUp) highest = std::max(highest, samples[minute]);
  }
  std::printf("live heap bytes by minute: %s\nfewest packages loaded: %zu\nlog lines: %zu\n", figures.c_str(),
              fewestPackages, LogLines().size());
  // A leak of one small block per load or fling, let alone per frame, would add more than this.
  EXPECT_LE(highest - base, 16 * 1024) << figures;
}

}  // namespace
}  // namespace hull::test
