// The player as shipped, plus one behaviour that builds a button and a scroll view and logs what
// the pointer does to them. Run in a real window by XvfbTest.

#include <cmath>
#include <string>

#include "Player.h"
#include "hull/base/format/Format.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/ui/canvas/Canvas.h"
#include "hull/engine/ui/canvas/RectMask2D.h"
#include "hull/engine/ui/controls/ScrollRect.h"
#include "hull/engine/ui/controls/Selectable.h"
#include "hull/engine/ui/graphics/Image.h"
#include "hull/engine/ui/input/EventSystem.h"
#include "hull/engine/ui/rect/RectTransform.h"

namespace playertest {

using namespace hull;

/// On a 270x480 screen: a button in the upper fifth, a scroll view of 200 units below the middle
/// whose content is 800 units tall. Logs "probe ready" once drawn, "probe clicked" for each click
/// and "probe scrolled" once the content has moved 40 units.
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
    contentRect->SetAnchorMin({0.5f, 1});
    contentRect->SetAnchorMax({0.5f, 1});
    contentRect->SetPivot({0.5f, 1});
    contentRect->SetAnchoredPosition({0, 0});
    for (int row = 0; row < 8; ++row) {
      auto stripe = Add(content, "Row" + std::to_string(row), {0, 350 - 100.0f * static_cast<float>(row)}, {180, 80});
      stripe->AddComponent<engine::Image>()->SetColor(row % 2 ? Color(0.8f, 0.3f, 0.2f) : Color(0.2f, 0.4f, 0.8f));
    }
    view->SetViewport(viewport->GetComponent<engine::RectTransform>());
    view->SetContent(contentRect);
    view->SetHorizontal(false);
    view->SetInertia(false);
    view->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    content_ = contentRect;
    view->OnValueChanged() += [this](Vector2) {
      const float moved = content_->AnchoredPosition().y;
      if (!scrolled_ && std::fabs(moved) >= 40) {
        scrolled_ = true;
        engine::Log::Info(Format("probe scrolled by {0:F0}", moved));
      }
    };
  }

  void Update() override {
    if (++frames_ == 5) engine::Log::Info("probe ready");
  }

 private:
  static Ref<engine::GameObject> Add(const Ref<engine::GameObject>& parent, const std::string& name, Vector2 at,
                                     Vector2 size) {
    auto object = engine::GameObject::Create(name);
    object->Transform()->SetParent(parent->Transform(), false);
    auto rect = object->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return object;
  }

  Ref<engine::RectTransform> content_;
  bool scrolled_ = false;
  int frames_ = 0;
};

}  // namespace playertest

HULL_REGISTER_TYPE(playertest::PointerProbe) {
  type.Base<hull::engine::Behaviour>();
}

int main(int argc, char** argv) {
  return hull::player::PlayerMain(argc, argv);
}
