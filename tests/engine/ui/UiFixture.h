#pragma once

#include <string>

#include "hull/engine/device/Device.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/ui/canvas/Canvas.h"
#include "hull/engine/ui/canvas/UiRenderer.h"
#include "hull/engine/ui/graphics/Image.h"
#include "hull/engine/ui/input/EventSystem.h"
#include "hull/engine/ui/rect/RectTransform.h"
#include "hull/engine/ui/text/Text.h"
#include "support/EngineFixture.h"

namespace hull::test {

/// An overlay canvas on a 1000 x 800 screen with a raycaster, and the fixed test font as default.
class UiFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Device::Default().SetScreenSize(1000, 800);
    engine::Fonts::SetDefault(MakeRef<engine::FixedFont>());
    canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::RectTransform>();
    canvas = canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::GraphicRaycaster>();
    engine::Canvas::ForceUpdateCanvases();
  }

  /// A child rectangle of `parent` (the canvas when null), `size` large, centred on `position`
  /// relative to the parent's centre.
  Ref<engine::RectTransform> Rect(const std::string& name, Vector2 position, Vector2 size,
                                  const Ref<engine::GameObject>& parent = nullptr) {
    auto object = engine::GameObject::Create(name);
    object->Transform()->SetParent((parent ? parent : canvasObject)->Transform(), false);
    auto rect = object->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
  }

  template <class G>
  Ref<G> Add(const std::string& name, Vector2 position, Vector2 size, const Ref<engine::GameObject>& parent = nullptr) {
    return Rect(name, position, size, parent)->GameObject()->template AddComponent<G>();
  }

  const engine::DrawList& Draw() { return engine::UiRenderer::Draw(); }

  /// Screen point of a canvas point measured from the screen centre.
  static Vector2 Screen(Vector2 fromCentre) { return Vector2(500, 400) + fromCentre; }

  Ref<engine::GameObject> canvasObject;
  Ref<engine::Canvas> canvas;
};

}  // namespace hull::test
