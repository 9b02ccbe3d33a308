// The player as shipped, plus two test scenes' behaviours: a pointer probe (a button and a scroll
// view that log what the pointer does to them, run in a real window by XvfbTest) and a showcase of
// every widget in the device's language (ShowcaseTest takes its screenshots).

#include <cmath>
#include <string>

#include "Player.h"
#include "hull/base/format/Format.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/device/Device.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/ui/canvas/Canvas.h"
#include "hull/engine/ui/canvas/RectMask2D.h"
#include "hull/engine/ui/controls/InputField.h"
#include "hull/engine/ui/controls/ScrollRect.h"
#include "hull/engine/ui/controls/Scrollbar.h"
#include "hull/engine/ui/controls/Selectable.h"
#include "hull/engine/ui/controls/Slider.h"
#include "hull/engine/ui/graphics/Image.h"
#include "hull/engine/ui/input/EventSystem.h"
#include "hull/engine/ui/layout/LayoutGroup.h"
#include "hull/engine/ui/rect/RectTransform.h"
#include "hull/engine/ui/text/Text.h"

namespace playertest {

using namespace hull;

/// On a 270x480 screen: a button in the upper fifth, a scroll view of 200 units below the middle
/// whose content is 800 units tall. Logs "probe ready" once drawn, "probe clicked" for each click
/// and "probe scrolled" once the content has moved 40 units.
Ref<engine::GameObject> Add(const Ref<engine::GameObject>& parent, const std::string& name, Vector2 at, Vector2 size) {
  auto object = engine::GameObject::Create(name);
  object->Transform()->SetParent(parent->Transform(), false);
  auto rect = object->AddComponent<engine::RectTransform>();
  // The anchors stay at their defaults, so a position is an offset from the parent's centre with y
  // pointing up. On the 480-unit screen, y = 144 lies 240 + 144 = 384 units above the lower edge.
  // A caller that moves the anchors afterwards has to set the position again.
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(at);
  return object;
}

// Awake builds the whole scene in code, and the log lines are the only result. The click and
// scroll handlers write theirs as the pointer acts, while Update counts frames to announce that
// the scene can be used.
class PointerProbe : public engine::Behaviour {
 protected:
  void Awake() override {
    auto canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();

    auto button = Add(canvas, "Button", {0, 144}, {160, 60});
    button->AddComponent<engine::Image>()->SetColor(Color(0.1f, 0.5f, 0.1f));
    button->AddComponent<engine::Button>()->OnClick() += [] { engine::Log::Info("probe clicked"); };

    auto scroll = Add(canvas, "Scroll", {0, -96}, {200, 200});
    scroll->AddComponent<engine::Image>()->SetColor(Color(0.2f, 0.2f, 0.3f));
    auto view = scroll->AddComponent<engine::ScrollRect>();
    auto viewport = Add(scroll, "Viewport", {0, 0}, {200, 200});
    viewport->AddComponent<engine::RectMask2D>();
    auto content = Add(viewport, "Content", {0, 0}, {200, 800});
    auto contentRect = content->GetComponent<engine::RectTransform>();
    // Anchors and pivot all sit at the top centre, so position 0 lines the content's upper edge up
    // with the viewport's. From then on the anchored y is itself the distance scrolled, which the
    // handler below relies on. The position is set again because the one given to Add was meant
    // for centred anchors.
    contentRect->SetAnchorMin({0.5f, 1});
    contentRect->SetAnchorMax({0.5f, 1});
    contentRect->SetPivot({0.5f, 1});
    contentRect->SetAnchoredPosition({0, 0});
    for (int row = 0; row < 8; ++row) {
      // Rows are 100 units apart and 80 tall. Row 0 at y = 350 spans 310 to 390, just under the
      // content's upper edge at 400, and row 7 at -350 ends 10 units above the lower edge.
      auto stripe = Add(content, "Row" + std::to_string(row), {0, 350 - 100.0f * static_cast<float>(row)}, {180, 80});
      stripe->AddComponent<engine::Image>()->SetColor(row % 2 ? Color(0.8f, 0.3f, 0.2f) : Color(0.2f, 0.4f, 0.8f));
    }
    view->SetViewport(viewport->GetComponent<engine::RectTransform>());
    view->SetContent(contentRect);
    view->SetHorizontal(false);
    view->SetInertia(false);
    // Clamped movement keeps the content inside its range of 800 - 200 = 600 units, and with
    // inertia off it does not glide on after the drag, so the logged distance comes from the
    // pointer alone.
    view->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    // Set before the handler is attached, because the handler reads it. The handler also captures
    // this object by pointer, so the behaviour has to live as long as the scroll view can raise
    // the event.
    content_ = contentRect;
    view->OnValueChanged() += [this](Vector2) {
      const float moved = content_->AnchoredPosition().y;
      // The flag limits the log to one line however many change events a drag raises. Either
      // direction counts, but the logged number keeps its sign.
      if (!scrolled_ && std::fabs(moved) >= 40) {
        scrolled_ = true;
        engine::Log::Info(Format("probe scrolled by {0:F0}", moved));
      }
    };
  }

  void Update() override {
    // Comparing for equality makes the line appear once, in the fifth update, though the counter
    // runs on. A driver that waits for this text in the log can start its pointer steps from here.
    if (++frames_ == 5) engine::Log::Info("probe ready");
  }

 private:
  Ref<engine::RectTransform> content_;
  bool scrolled_ = false;
  int frames_ = 0;
};

/// Every widget on a 270x480 screen, its texts in English, Simplified Chinese or Korean after the
/// device's language: a title, a radially filled image beside rich text that wraps, a button, a
/// slider, a scrollbar, an input field and a scroll view of a vertical list. Logs "showcase drawn".
class WidgetShowcase : public engine::Behaviour {
 protected:
  // The three tables below are filled by position, so a new field or a changed order has to be
  // made in all of them at once. The pointers refer to string literals, which outlive every use.
  struct Words {
    const char* title;
    const char* rich;
    const char* button;
    const char* field;
    const char* item;
  };

  void Awake() override {
    const Words english{"Hull widgets", "<color=#ffcc33>Gold</color> and <b>bold</b> text wraps onto lines", "Start",
                        "Player name", "Item"};
    const Words chinese{"控件一览", "<color=#ffcc33>金色</color>和<b>粗体</b>文字会自动换行显示", "开始", "玩家名字",
                        "项目"};
    const Words korean{"위젯 모음", "<color=#ffcc33>금색</color>과 <b>굵은</b> 글자는 줄을 바꿔 보입니다", "시작",
                       "플레이어 이름", "항목"};
    const auto language = engine::Device::Current().Language();
    // Both Chinese values share the simplified texts, and a language without a table of its own
    // falls back to English. The reference points at a local table, so it must not be kept beyond
    // Awake.
    const Words& words =
        language == engine::SystemLanguage::Korean ? korean
        : (language == engine::SystemLanguage::ChineseSimplified || language == engine::SystemLanguage::Chinese)
            ? chinese
            : english;

    auto canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    // It fills the entire 270 by 480 screen, so it is added before the widgets that have to appear
    // on top of it.
    Add(canvas, "Background", {0, 0}, {270, 480})->AddComponent<engine::Image>()->SetColor(Color(0.12f, 0.13f, 0.17f));

    Label(canvas, "Title", {0, 210}, {250, 40}, words.title, 28)->SetColor(Color(1, 1, 1));

    // The dial spans x from -120 to -40 and the text beside it from -30 to 120, which leaves a gap
    // of 10 units. A fill of 0.7 around the full circle shows 252 degrees.
    auto dial = Add(canvas, "Dial", {-80, 140}, {80, 80})->AddComponent<engine::Image>();
    dial->SetColor(Color(0.3f, 0.7f, 1));
    dial->SetType(engine::Image::Type::Filled);
    dial->SetFillMethod(engine::Image::FillMethod::Radial360);
    dial->SetFillAmount(0.7f);
    auto rich = Label(canvas, "Rich", {45, 140}, {150, 80}, words.rich, 16);
    rich->SetAlignment(engine::TextAnchor::MiddleLeft);

    auto button = Add(canvas, "Button", {0, 65}, {160, 46});
    button->AddComponent<engine::Image>()->SetColor(Color(0.15f, 0.55f, 0.25f));
    button->AddComponent<engine::Button>();
    Label(button, "Caption", {0, 0}, {160, 46}, words.button, 22);

    auto slider = Add(canvas, "Slider", {0, 15}, {200, 20});
    slider->AddComponent<engine::Image>()->SetColor(Color(0.3f, 0.3f, 0.35f));
    auto fillArea = Add(slider, "Fill Area", {0, 0}, {200, 20});
    // The fill has no size of its own, since the slider stretches it to match the value. At 0.6 it
    // covers 120 of the area's 200 units. The handle is 28 units tall on a 20-unit track, so it
    // stands out by 4 on either side.
    auto fill = Add(fillArea, "Fill", {0, 0}, {0, 0});
    fill->AddComponent<engine::Image>()->SetColor(Color(0.95f, 0.6f, 0.2f));
    auto handleArea = Add(slider, "Handle Area", {0, 0}, {200, 20});
    auto handle = Add(handleArea, "Handle", {0, 0}, {16, 28});
    handle->AddComponent<engine::Image>()->SetColor(Color(1, 1, 1));
    auto control = slider->AddComponent<engine::Slider>();
    control->SetFillRect(fill->GetComponent<engine::RectTransform>());
    control->SetHandleRect(handle->GetComponent<engine::RectTransform>());
    control->SetValue(0.6f);

    auto bar = Add(canvas, "Scrollbar", {0, -25}, {200, 14});
    bar->AddComponent<engine::Image>()->SetColor(Color(0.3f, 0.3f, 0.35f));
    auto sliding = Add(bar, "Sliding Area", {0, 0}, {200, 14});
    auto barHandle = Add(sliding, "Handle", {0, 0}, {0, 0});
    barHandle->AddComponent<engine::Image>()->SetColor(Color(0.7f, 0.7f, 0.75f));
    auto scrollbar = bar->AddComponent<engine::Scrollbar>();
    scrollbar->SetHandleRect(barHandle->GetComponent<engine::RectTransform>());
    // The handle takes 0.3 of the 200 units, which is 60. The value then places it a quarter of
    // the way along the 140 units left over, 35 from the start.
    scrollbar->SetSize(0.3f);
    scrollbar->SetValue(0.25f);

    auto field = Add(canvas, "InputField", {0, -70}, {200, 36});
    field->AddComponent<engine::Image>()->SetColor(Color(1, 1, 1));
    auto fieldText = Label(field, "Text", {0, 0}, {184, 36}, "", 18);
    fieldText->SetColor(Color(0.1f, 0.1f, 0.1f));
    fieldText->SetAlignment(engine::TextAnchor::MiddleLeft);
    auto input = field->AddComponent<engine::InputField>();
    input->SetTextComponent(fieldText);
    // The word goes in as entered text, not as a placeholder, and after the text component is set,
    // so the field already has something to show it with.
    input->SetText(words.field);

    auto scroll = Add(canvas, "Scroll View", {0, -170}, {200, 130});
    scroll->AddComponent<engine::Image>()->SetColor(Color(0.2f, 0.2f, 0.26f));
    auto viewport = Add(scroll, "Viewport", {0, 0}, {200, 130});
    viewport->AddComponent<engine::RectMask2D>();
    // The height starts at 0 because the size fitter below sets it from the rows. Anchors and
    // pivot at the top make the content grow downwards from the viewport's upper edge.
    auto content = Add(viewport, "Content", {0, 0}, {190, 0});
    auto contentRect = content->GetComponent<engine::RectTransform>();
    contentRect->SetAnchorMin({0.5f, 1});
    contentRect->SetAnchorMax({0.5f, 1});
    contentRect->SetPivot({0.5f, 1});
    contentRect->SetAnchoredPosition({0, 0});
    auto list = content->AddComponent<engine::VerticalLayoutGroup>();
    list->SetSpacing(6);
    // Leaves each row at its own 34 units. Six rows and five gaps of 6 give 204 + 30 = 234, more
    // than the viewport's 130, so the list has 104 units to scroll.
    list->SetChildControlHeight(false);
    content->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    for (int row = 1; row <= 6; ++row) {
      auto item = Add(content, "Row", {0, 0}, {190, 34});
      item->AddComponent<engine::Image>()->SetColor(row % 2 ? Color(0.25f, 0.35f, 0.6f) : Color(0.3f, 0.45f, 0.7f));
      Label(item, "Label", {0, 0}, {180, 34}, std::string(words.item) + " " + std::to_string(row), 18);
    }
    auto view = scroll->AddComponent<engine::ScrollRect>();
    view->SetViewport(viewport->GetComponent<engine::RectTransform>());
    view->SetContent(contentRect);
    view->SetHorizontal(false);
  }

  void Update() override {
    if (++frames_ == 3) engine::Log::Info("showcase drawn");
  }

 private:
  // Centres the text and leaves its colour alone. It returns the text component, not the object,
  // so that callers can override either, as the rich text and the input field do with the
  // alignment.
  static Ref<engine::Text> Label(const Ref<engine::GameObject>& parent, const std::string& name, Vector2 at,
                                 Vector2 size, const std::string& text, std::int32_t fontSize) {
    auto label = Add(parent, name, at, size)->AddComponent<engine::Text>();
    label->SetFontSize(fontSize);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetText(text);
    return label;
  }

  int frames_ = 0;
};

}  // namespace playertest

// The entry point below creates neither behaviour itself, so these registrations are what connects
// the classes to the scenes that use them. Each one also declares its base type.
HULL_REGISTER_TYPE(playertest::WidgetShowcase) {
  type.Base<hull::engine::Behaviour>();
}
HULL_REGISTER_TYPE(playertest::PointerProbe) {
  type.Base<hull::engine::Behaviour>();
}

int main(int argc, char** argv) {
  return hull::player::PlayerMain(argc, argv);
}
