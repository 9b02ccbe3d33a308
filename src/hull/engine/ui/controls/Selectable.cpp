/*
 * Tracks three flags (pointer down, pointer inside, selected) and derives one selection state from
 * them together with interactability. Event handlers change a flag first and then call
 * EvaluateAndTransitionToSelectionState, which passes a state on to DoStateTransition only if it
 * differs from the last one. Setters that change the look instead of the state call
 * DoStateTransition directly, without a fade. Enabling and disabling set the remembered state
 * themselves and also apply it at once. Button adds a click that goes through the same
 * interactability check.
 */
#include "hull/engine/ui/controls/Selectable.h"

#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/ui/canvas/Canvas.h"
#include "hull/engine/ui/input/EventSystem.h"

namespace hull::engine {

HULL_REGISTER_ENUM(Selectable::SelectionState, Normal, Highlighted, Pressed, Selected, Disabled);
HULL_REGISTER_ENUM(Selectable::Transition, None, ColorTint);
HULL_REGISTER_TYPE(ColorBlock) {
  type.Field("NormalColor", &ColorBlock::normalColor)
      .Field("HighlightedColor", &ColorBlock::highlightedColor)
      .Field("PressedColor", &ColorBlock::pressedColor)
      .Field("SelectedColor", &ColorBlock::selectedColor)
      .Field("DisabledColor", &ColorBlock::disabledColor)
      .Field("ColorMultiplier", &ColorBlock::colorMultiplier)
      .Field("FadeDuration", &ColorBlock::fadeDuration);
}
HULL_REGISTER_TYPE(Selectable) {
  Selectable::Register(type);
}
HULL_REGISTER_TYPE(Button) {
  Button::Register(type);
}

void Selectable::Register(TypeBuilder<Selectable>& type) {
  type.Base<Behaviour>()
      .Field("Interactable", &Selectable::interactable_)
      .Field("Transition", &Selectable::transition_)
      .Field("Colors", &Selectable::colors_)
      .Field("TargetGraphic", &Selectable::targetGraphic_);
}

void Button::Register(TypeBuilder<Button>& type) {
  type.Base<Selectable>();
}

void Selectable::SetInteractable(bool value) {
  if (value == interactable_) return;
  interactable_ = value;
  // A control that stops being interactable gives up the selection, but only if it holds it, so
  // another object's selection is left alone.
  if (!value && IsAlive() && EventSystem::Current().CurrentSelectedGameObject() == GameObject())
    EventSystem::Current().SetSelectedGameObject(nullptr);
  EvaluateAndTransitionToSelectionState();
}

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::AllowsInteraction(*GameObject());
}

void Selectable::SetTargetGraphic(Ref<engine::Graphic> graphic) {
  targetGraphic_ = std::move(graphic);
  // The state is unchanged here, so the evaluating path would return early; the direct call gives
  // the new graphic its tint.
  if (IsActiveAndEnabled()) DoStateTransition(CurrentSelectionState(), true);
}

void Selectable::SetTransition(engine::Selectable::Transition transition) {
  transition_ = transition;
  if (IsActiveAndEnabled()) DoStateTransition(CurrentSelectionState(), true);
}

void Selectable::SetColors(const ColorBlock& colors) {
  colors_ = colors;
  if (IsActiveAndEnabled()) DoStateTransition(CurrentSelectionState(), true);
}

// The order of the tests is the priority. A selected control under the pointer is Selected, not
// Highlighted, and a control that isn't interactable is Disabled even while held down.
Selectable::SelectionState Selectable::CurrentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (isPointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (isPointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::EvaluateAndTransitionToSelectionState() {
  if (!IsAlive() || !IsActiveAndEnabled()) return;
  auto state = CurrentSelectionState();
  // Repeated events that leave the state as it was don't restart the fade.
  if (state == lastState_) return;
  // Recorded before the transition, so an override that causes another evaluation of the same
  // state returns above instead of recursing.
  lastState_ = state;
  DoStateTransition(state, false);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  if (transition_ != Transition::ColorTint || !engine::IsAlive(targetGraphic_)) return;
  // Also the tint used for a state value that matches no case.
  Color tint = colors_.normalColor;
  switch (state) {
    case SelectionState::Normal:
      tint = colors_.normalColor;
      break;
    case SelectionState::Highlighted:
      tint = colors_.highlightedColor;
      break;
    case SelectionState::Pressed:
      tint = colors_.pressedColor;
      break;
    case SelectionState::Selected:
      tint = colors_.selectedColor;
      break;
    case SelectionState::Disabled:
      tint = colors_.disabledColor;
      break;
  }
  targetGraphic_->CrossFadeColor(tint * colors_.colorMultiplier, instant ? 0 : colors_.fadeDuration, true, true);
}

// Only asks the event system; hasSelection_ changes when OnSelect or OnDeselect arrives.
void Selectable::Select() {
  if (!IsActiveAndEnabled()) return;
  EventSystem::Current().SetSelectedGameObject(GameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  // Set before Select, so that an OnSelect arriving during that call evaluates to Pressed instead
  // of Selected. It is set even when not interactable; the state then stays Disabled, and becomes
  // Pressed if interaction is allowed during the hold.
  isPointerDown_ = true;
  if (IsInteractable()) Select();
  EvaluateAndTransitionToSelectionState();
}

// Doesn't test interactability, so a control disabled in mid-press still clears its flag on
// release.
void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  isPointerDown_ = false;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  isPointerInside_ = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
  isPointerInside_ = false;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
  hasSelection_ = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
  hasSelection_ = false;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnCanvasGroupChanged() {
  EvaluateAndTransitionToSelectionState();
}

// An assigned graphic is kept; otherwise one is looked up on the same object. The transition runs
// even if the state equals the remembered one, because the graphic may not show it yet.
void Selectable::OnEnable() {
  if (!targetGraphic_) targetGraphic_ = GetComponent<engine::Graphic>();
  lastState_ = CurrentSelectionState();
  DoStateTransition(lastState_, true);
}

void Selectable::OnDisable() {
  // Cleared so that a press, hover or selection from before doesn't show when the control is
  // enabled again.
  isPointerDown_ = false;
  isPointerInside_ = false;
  hasSelection_ = false;
  lastState_ = SelectionState::Normal;
  DoStateTransition(SelectionState::Normal, true);
}

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  Press();
}

// Checks activity and interactability itself, so calls from code obey the same limits as clicks.
// It leaves the pressed state alone.
void Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  // A copy, so listeners may change the click list or replace it while it is being run.
  auto listeners = onClick_;
  listeners.InvokeIfAny();
}

}  // namespace hull::engine
