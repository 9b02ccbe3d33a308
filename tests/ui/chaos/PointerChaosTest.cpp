// Thousands of random pointer events over the launcher's panels, the sample's lobby and a form of
// the engine's controls, while between the events random objects are destroyed, deactivated and
// moved and panels are opened, closed and disposed. No exception may leave an event or a frame, and
// no warning or error line may appear. Each run is seeded: a failure names the seed and the event,
// and HULL_CHAOS_SEED=<seed> replays that run alone; HULL_CHAOS_EVENTS=<count> makes runs longer
// for a hunt over many seeds.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ChaosRun.h"
#include "hull/engine/assets/AssetJson.h"
#include "hull/engine/ui/controls/InputField.h"
#include "hull/engine/ui/controls/ScrollRect.h"
#include "hull/engine/ui/controls/Scrollbar.h"
#include "hull/engine/ui/controls/Slider.h"
#include "hull/engine/ui/graphics/Image.h"
#include "hull/engine/ui/graphics/Texture.h"
#include "hull/engine/ui/layout/LayoutGroup.h"
#include "hull/ui/controls/ButtonEx.h"
#include "hull/ui/controls/DropdownEX.h"
#include "hull/ui/lists/ItemPresent.h"
#include "ui/panels/PanelFixture.h"

// The sample's lobby panel, built here as its game code builds it.
#include "../../../sample/game/SampleGame.cpp"  // NOLINT(bugprone-suspicious-include)

namespace hull::test {
namespace {

using engine::GameObject;
using engine::RectTransform;

constexpr const char* kNoPhone = "There is no Java on this platform.";

std::filesystem::path SampleLobbyTemplate() {
  return SampleBuiltin().parent_path().parent_path() / "content/Assets/BundleRes/UI/Panel_Lobby.prefab";
}

class PointerChaosTest : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    services->GetHotUITypes = [](const std::string& fullName) -> const Type* {
      return fullName == "UISystem.View.UILobbyPanel" ? &Type::Of<sample::LobbyPanel>() : nullptr;
    };
    std::ifstream in(SampleLobbyTemplate());
    std::stringstream text;
    text << in.rdbuf();
    const std::string file = SampleLobbyTemplate().string();
    // The harbour picture comes from the game's package: a blank one stands for it.
    auto picture = engine::Sprite::Create(engine::Texture2D::Create(4, 4), hull::Rect(0, 0, 4, 4));
    lobbyTemplate = engine::ReadObjectTemplate(
        engine::ParseJsonText(text.str(), file), file,
        [picture](std::string_view, const Type&) -> Ref<engine::EngineObject> { return picture; });
    ASSERT_TRUE(lobbyTemplate);
    // The lobby's sign-in, purchase and advert reach the phone, which this desktop doesn't have.
    AllowLog(engine::LogSeverity::Error, kNoPhone);
    listener_ = [this](engine::LogSeverity severity, std::string_view line) {
      if (severity == engine::LogSeverity::Info && line.starts_with("Lobby: ")) ++lobbyLines_;
      if (severity == engine::LogSeverity::Info || line.find(kNoPhone) != std::string_view::npos) return;
      if (firstBadLine_.empty()) firstBadLine_ = Where() + std::string(line);
    };
    engine::Log::AddListener(listener_);
  }
  void TearDown() override {
    engine::Log::RemoveListener(listener_);
    PanelFixture::TearDown();
  }

  std::string Where() const { return "seed " + std::to_string(seed_) + ", event " + std::to_string(event_) + ": "; }

  /// Every live object inside the panel layers: the panels and all below them.
  std::vector<Ref<GameObject>> Objects() {
    std::vector<Ref<GameObject>> objects;
    std::function<void(const Ref<engine::Transform>&)> walk = [&](const Ref<engine::Transform>& t) {
      for (const auto& child : t->Children()) {
        objects.push_back(child->GameObject());
        walk(child);
      }
    };
    for (const auto& layer : services->LayerHelper->Root->Children()) walk(layer);
    return objects;
  }

  /// A screen point: often the centre of a live graphic, so that controls are hit, else anywhere.
  Vector2 Point() {
    if (random_.Chance(0.6)) {
      const bool button = random_.Chance(0.5);
      std::vector<Ref<RectTransform>> rects;
      for (const auto& object : Objects()) {
        if (!object->ActiveInHierarchy() || !object->GetComponent<engine::Graphic>()) continue;
        if (button && !object->GetComponent<engine::Button>()) continue;
        if (auto rect = object->GetComponent<RectTransform>()) rects.push_back(rect);
      }
      if (!rects.empty()) {
        const auto corners = random_.Pick(rects)->GetWorldCorners();
        return Vector2(random_.Uniform(corners[0].x, corners[2].x + 1),
                       random_.Uniform(corners[0].y, corners[2].y + 1));
      }
    }
    return Vector2(random_.Uniform(-20, 740), random_.Uniform(-20, 1300));
  }

  /// The lobby, from the pool when it is kept, else from a new copy of its template.
  void OpenLobby() {
    auto panel = services->GetUIPanel(sample::kLobbyPanel, true);
    if (!panel || panel->IsShowing()) return;
    if (panel->IsInit())
      services->InterOpenPanel(panel, sample::kLobbyLayer, 0, {std::any(std::int32_t{3})});
    else
      services->InterOpenPanel(panel, engine::Instantiate(lobbyTemplate), sample::kLobbyLayer, 0,
                               {std::any(std::int32_t{3})});
  }

  /// A form of the engine's controls on a layer of its own: a slider, a scroll bar, a text field
  /// and a scroll view of buttons.
  void MakeForm() {
    auto layer = services->LayerHelper->GetLayerParent(40);
    auto rect = [&](const std::string& name, const Ref<engine::Transform>& parent, Vector2 at, Vector2 size) {
      auto object = GameObject::Create(name);
      object->Transform()->SetParent(parent, false);
      auto r = object->AddComponent<RectTransform>();
      r->SetSizeDelta(size);
      r->SetAnchoredPosition(at);
      return r;
    };
    auto form = rect("Form", layer->Transform(), {0, -300}, {600, 500});
    auto slider = rect("Slider", form->Transform(), {0, 200}, {400, 30});
    slider->GameObject()->AddComponent<engine::Image>();
    auto handle = rect("Handle", slider->Transform(), {0, 0}, {30, 30});
    handle->GameObject()->AddComponent<engine::Image>();
    auto fill = rect("Fill", slider->Transform(), {0, 0}, {0, 30});
    fill->GameObject()->AddComponent<engine::Image>();
    auto s = slider->GameObject()->AddComponent<engine::Slider>();
    s->SetHandleRect(handle);
    s->SetFillRect(fill);

    auto bar = rect("Scrollbar", form->Transform(), {280, 0}, {30, 300});
    bar->GameObject()->AddComponent<engine::Image>();
    auto barHandle = rect("BarHandle", bar->Transform(), {0, 0}, {30, 60});
    barHandle->GameObject()->AddComponent<engine::Image>();
    auto scrollbar = bar->GameObject()->AddComponent<engine::Scrollbar>();
    scrollbar->SetHandleRect(barHandle);
    scrollbar->SetDirection(engine::Scrollbar::Direction::BottomToTop);

    auto field = rect("Field", form->Transform(), {0, 140}, {400, 40});
    field->GameObject()->AddComponent<engine::Image>();
    auto label = rect("Label", field->Transform(), {0, 0}, {400, 40})->GameObject()->AddComponent<engine::Text>();
    label->SetRaycastTarget(false);
    auto input = field->GameObject()->AddComponent<engine::InputField>();
    input->SetTextComponent(label);

    auto view = rect("View", form->Transform(), {-40, -80}, {400, 300});
    view->GameObject()->AddComponent<engine::Image>();
    auto content = rect("Content", view->Transform(), {0, 0}, {400, 900});
    for (int i = 0; i < 6; ++i) {
      auto row = rect("Row" + std::to_string(i), content->Transform(), {0, 375.0f - 150.0f * i}, {380, 140});
      row->GameObject()->AddComponent<engine::Image>();
      row->GameObject()->AddComponent<engine::Button>();
    }
    auto scroll = view->GameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(view);
    scroll->SetVerticalScrollbar(scrollbar);

    // A drop-down whose options are a presenter's rows in a scroll view below it.
    auto box = rect("Dropdown", form->Transform(), {0, 80}, {400, 40});
    box->GameObject()->SetActive(false);
    auto dropdown = box->GameObject()->AddComponent<DropdownEX>();
    dropdown->Label = rect("Choice", box->Transform(), {-20, 0}, {360, 40})->GameObject()->AddComponent<engine::Text>();
    auto arrow = rect("Arrow", box->Transform(), {180, 0}, {40, 40});
    arrow->GameObject()->AddComponent<engine::Image>();
    dropdown->Btn_Arrow = arrow->GameObject()->AddComponent<ButtonEx>();
    auto selects = rect("Selects", box->Transform(), {0, -120}, {400, 200});
    selects->GameObject()->AddComponent<engine::Image>();
    auto options = rect("Options", selects->Transform(), {0, 0}, {400, 200});
    auto group = options->GameObject()->AddComponent<engine::VerticalLayoutGroup>();
    group->SetChildForceExpandHeight(false);
    auto list = selects->GameObject()->AddComponent<engine::ScrollRect>();
    list->SetContent(options);
    auto present = selects->GameObject()->AddComponent<ItemPresent>();
    present->ScrollRect = list;
    present->LayoutGroup = options;
    auto option = GameObject::Create("Option");
    option->SetActive(false);
    option->AddComponent<RectTransform>()->SetSizeDelta({400, 40});
    option->AddComponent<engine::Image>();
    option->AddComponent<ButtonEx>();
    present->DefaultItem = option;
    dropdown->ItemPresent = present;
    dropdown->ScrollRect = list;
    dropdown->MaxY = 200;
    box->GameObject()->SetActive(true);
    WeakRef<DropdownEX> weak = dropdown;
    dropdown->Init({"Low", "Mid", "High", "Ultra"},
                   [weak](std::int32_t index, const Ref<GameObject>& item, const std::any&) {
                     if (auto button = item ? item->GetComponent<ButtonEx>() : nullptr) {
                       button->SetOnClick([weak, index] {
                         if (auto self = weak.lock(); engine::IsAlive(self)) self->OnClickValue(index);
                       });
                     }
                   });
    form_ = form->GameObject();
  }

  /// Gives a random button an extra click action that destroys, hides or moves something, the button
  /// itself perhaps.
  void ArmButton() {
    std::vector<Ref<engine::Button>> buttons;
    for (const auto& object : Objects()) {
      if (auto button = object->GetComponent<engine::Button>()) buttons.push_back(button);
    }
    if (buttons.empty()) return;
    auto button = random_.Pick(buttons);
    const std::uint32_t choice = random_();
    WeakRef<GameObject> self = button->GameObject();
    button->OnClick() += [this, self, choice] {
      auto object = self.lock();
      if (!engine::IsAlive(object)) return;
      ++armedClicks_;
      switch (choice % 3) {
        case 0:
          engine::Destroy(object);
          break;
        case 1:
          engine::DestroyImmediate(object);
          break;
        default:
          Mutate();
          break;
      }
    };
  }

  /// An object to destroy: often a part that a control holds (a handle, a label, a list's content or
  /// row), else any.
  Ref<GameObject> Victim(const std::vector<Ref<GameObject>>& objects) {
    if (random_.Chance(0.5)) {
      std::vector<Ref<GameObject>> parts;
      for (const auto& object : objects) {
        if (object->Transform()->ChildCount() == 0 || object->Name() == "Content" || object->Name() == "List")
          parts.push_back(object);
      }
      if (!parts.empty()) return random_.Pick(parts);
    }
    return random_.Pick(objects);
  }

  /// One change to the tree or the panels between events.
  void Mutate() {
    auto objects = Objects();
    switch (std::uniform_int_distribution<int>(0, 13)(random_)) {
      case 0:
        if (!objects.empty()) engine::Destroy(Victim(objects));
        break;
      case 1:
        if (!objects.empty()) engine::DestroyImmediate(Victim(objects));
        break;
      case 2:
      case 3:
        if (!objects.empty()) {
          auto object = random_.Pick(objects);
          object->SetActive(!object->ActiveSelf());
        }
        break;
      case 4:
        if (objects.size() > 1) {
          auto child = random_.Pick(objects);
          auto parent = random_.Pick(objects);
          bool below = false;
          for (auto t = parent->Transform(); t; t = t->Parent()) below = below || t == child->Transform();
          if (!below) child->Transform()->SetParent(parent->Transform(), random_.Chance(0.5));
        }
        break;
      case 5:
        OpenLobby();
        break;
      case 6:
        services->ClosePanel(sample::kLobbyPanel, CloseTypeCode::NormalClose);
        break;
      case 7:
        MainUIOpenHelper::OpenMsgPanel(
            1, "Chaos", [this] { Mutate(); }, [this] { Mutate(); }, random_.Chance(0.5) ? 2 : 0, random_.Chance(0.7));
        break;
      case 8:
        if (random_.Chance(0.5))
          MainUIOpenHelper::ShowLoadMask();
        else
          MainUIOpenHelper::CloseLoadMask();
        break;
      case 9:
        if (random_.Chance(0.5))
          MainUIOpenHelper::OpenStartPage();
        else
          MainUIOpenHelper::CloseStartPagePanel();
        break;
      case 10:
        services->DisposeAllClosePanel();
        break;
      case 11:
        if (random_.Chance(0.3))
          services->CloseAllPanel(CloseTypeCode::NormalClose);
        else
          services->ClosePanel("Panel_Msg", CloseTypeCode::NormalClose);
        break;
      case 12:
        if (!engine::IsAlive(form_)) MakeForm();
        break;
      default:
        ArmButton();
        break;
    }
  }

  /// One pointer event, from one of the mouse and two fingers.
  void PointerEvent() {
    auto& events = engine::EventSystem::Current();
    const std::int32_t pointer = std::uniform_int_distribution<std::int32_t>(0, 2)(random_);
    bool& down = pressed_[pointer];
    switch (std::uniform_int_distribution<int>(0, 10)(random_)) {
      case 0:
        events.PointerDown(pointer, last_[pointer] = Point());
        down = true;
        break;
      case 1:
      case 10:  // a click
        events.PointerMove(pointer, last_[pointer] = Point());
        events.PointerDown(pointer, last_[pointer]);
        events.PointerUp(pointer, last_[pointer]);
        down = false;
        break;
      case 2:
      case 3:
        events.PointerUp(pointer, random_.Chance(0.5) ? last_[pointer] : (last_[pointer] = Point()));
        down = false;
        break;
      case 4:  // a drag in a few steps
        for (int i = 0; i < 4; ++i) {
          last_[pointer] += Vector2(random_.Uniform(-60, 60), random_.Uniform(-120, 120));
          events.PointerMove(pointer, last_[pointer]);
        }
        break;
      case 5:
        events.Scroll(last_[0] = Point(), Vector2(0, random_.Uniform(-3, 3)));
        break;
      case 6:
        events.PointerLeave(pointer);
        down = false;
        break;
      case 7:
        if (random_.Chance(0.5))
          events.TextInput(random_.Chance(0.5) ? "7" : "ab");
        else
          events.KeyDown(random_.Chance(0.5) ? engine::KeyCode::Backspace : engine::KeyCode::Return);
        break;
      default:
        events.PointerMove(pointer, last_[pointer] = Point());
        break;
    }
  }

  /// `count` events of one seeded run, each with a frame or a change now and then.
  void Run(std::uint32_t seed, int count) {
    seed_ = seed;
    random_.seed(seed);
    for (event_ = 0; event_ < count && firstBadLine_.empty(); ++event_) {
      try {
        const double roll = random_.Uniform(0, 1);
        if (roll < 0.12) {
          Mutate();
        } else if (roll < 0.22) {
          // Mostly short frames; now and then long ones, past the pooled panels' disposal.
          const float seconds = random_.Chance(0.05) ? 31.0f : (random_.Chance(0.2) ? 0.5f : 1.0f / 60);
          Frames(1, seconds);
        } else {
          engine::UiRenderer::Draw();
          PointerEvent();
        }
      } catch (const std::exception& error) {
        FAIL() << Where() << "an exception left the event: " << error.what();
      }
    }
    EXPECT_EQ(firstBadLine_, "") << "replay with HULL_CHAOS_SEED=" << seed;
  }

  Ref<GameObject> lobbyTemplate;
  Ref<GameObject> form_;
  ChaosRandom random_;
  std::uint32_t seed_ = 0;
  int event_ = 0;
  bool pressed_[3] = {false, false, false};
  Vector2 last_[3] = {Vector2(360, 640), Vector2(360, 640), Vector2(360, 640)};
  std::string firstBadLine_;
  engine::Log::Listener listener_;
  int lobbyLines_ = 0;
  int armedClicks_ = 0;
};

TEST_F(PointerChaosTest, RandomPointerEventsOverChangingPanelsNeverFail) {
  for (const std::uint32_t seed : ChaosSeeds()) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    firstBadLine_.clear();
    MainUIOpenHelper::OpenStartPage();
    OpenLobby();
    MakeForm();
    Run(seed, ChaosEvents(1000));
    if (HasFailure()) return;
    std::printf("seed %u: %d lobby answers, %d added click actions so far\n", seed, lobbyLines_, armedClicks_);
    services->CloseAllPanel(CloseTypeCode::NormalClose);
    services->DisposeAllClosePanel();
    if (engine::IsAlive(form_)) engine::DestroyImmediate(form_);
  }
  // The fixed seeds reach the lobby's controls and the buttons' added actions.
  if (!std::getenv("HULL_CHAOS_SEED")) {
    EXPECT_GT(lobbyLines_, 0);
    EXPECT_GT(armedClicks_, 0);
  }
}

}  // namespace
}  // namespace hull::test
