#pragma once

#include <cstdint>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/math/Color.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/ui/graphics/Graphic.h"
#include "hull/engine/ui/input/EventHandlers.h"

namespace hull {
template <class T>
class TypeBuilder;
}

namespace hull::engine {

/// The colours of a colour-tint transition, multiplied by ColorMultiplier, faded over
/// FadeDuration seconds.
struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1};
  Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1};
  Color selectedColor{0.9608f, 0.9608f, 0.9608f, 1};
  Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;
};

/// A control that the pointer can press. Its selection state follows the pointer, the selection
/// and whether it is interactable (its own flag and the transparency groups above); each change
/// calls DoStateTransition, which a subclass overrides to show states its own way.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class SelectionState : std::int32_t { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };
  enum class Transition : std::int32_t { None = 0, ColorTint = 1 };

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool value);
  /// Interactable, and allowed by every transparency group above.
  bool IsInteractable() const;
  Ref<engine::Graphic> TargetGraphic() const { return targetGraphic_; }
  void SetTargetGraphic(Ref<engine::Graphic> graphic);
  engine::Selectable::Transition GetTransition() const { return transition_; }
  void SetTransition(engine::Selectable::Transition transition);
  const ColorBlock& Colors() const { return colors_; }
  void SetColors(const ColorBlock& colors);
  SelectionState CurrentSelectionState() const;

  void Select();
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;
  /// For transparency groups: the interactable state may have changed.
  void OnCanvasGroupChanged();

  static void Register(TypeBuilder<Selectable>& type);

 protected:
  /// Shows `state`; `instant` skips fading. The default tints TargetGraphic by Colors.
  virtual void DoStateTransition(SelectionState state, bool instant);
  void EvaluateAndTransitionToSelectionState();
  void OnEnable() override;
  void OnDisable() override;

  bool interactable_ = true;
  engine::Selectable::Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  Ref<engine::Graphic> targetGraphic_;
  bool isPointerInside_ = false;
  bool isPointerDown_ = false;
  bool hasSelection_ = false;

 private:
  SelectionState lastState_ = SelectionState::Normal;
  bool groupsAllow_ = true;
};

/// A control that raises OnClick when clicked (pressed and released over it) while interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  Multicast<void()>& OnClick() { return onClick_; }
  void SetOnClick(Multicast<void()> onClick) { onClick_ = std::move(onClick); }
  void OnPointerClick(PointerEventData& eventData) override;
  /// Raises OnClick as a click would.
  void Press();

  static void Register(TypeBuilder<Button>& type);

 private:
  Multicast<void()> onClick_;
};

}  // namespace hull::engine
