/*
 * Lets single graphics under a button react to its state by moving or by being shown and hidden.
 * The button passes each state to OnButtonStateChange, and CBS_Offset also takes the material when
 * the button collects its graphics.
 */
#include "hull/ui/controls/ButtonStateCustomer.h"

#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/ui/graphics/Graphic.h"
#include "hull/engine/ui/rect/RectTransform.h"

HULL_REGISTER_TYPE(hull::CBS_Ignore) {
  type.Base<hull::engine::Behaviour>();
}
HULL_REGISTER_TYPE(hull::CBS_Offset) {
  type.Base<hull::engine::Behaviour>()
      .Field("NormalOffset", &hull::CBS_Offset::NormalOffset)
      .Field("PressOffset", &hull::CBS_Offset::PressOffset);
}
HULL_REGISTER_TYPE(hull::CBS_Shiny) {
  type.Base<hull::engine::Behaviour>();
}
HULL_REGISTER_TYPE(hull::CBS_ShowIfDisable) {
  type.Base<hull::engine::Behaviour>();
}
HULL_REGISTER_TYPE(hull::CBS_ShowIfEnable) {
  type.Base<hull::engine::Behaviour>();
}

namespace hull {

void CBS_Offset::OnButtonStateChange(SelectionStateType state) {
  auto rect = GetComponent<engine::RectTransform>();
  // An object without a RectTransform is left where it is.
  if (!rect) return;
  // Positions are set outright and not added up, so repeated presses cannot make the graphic
  // drift.
  if (state == SelectionStateType::Normal || state == SelectionStateType::Disabled) {
    rect->SetAnchoredPosition(NormalOffset);
  } else if (state == SelectionStateType::Pressed) {
    rect->SetAnchoredPosition(PressOffset);
  }
}

void CBS_Offset::OnSetMaterial(const Ref<engine::Material>& mater, engine::Graphic& graph) {
  // Passes the material on to the graphic, since the button does not set it itself on graphics
  // with a customiser.
  graph.SetMaterial(mater);
}

void CBS_ShowIfDisable::OnButtonStateChange(SelectionStateType state) {
  GameObject()->SetActive(state == SelectionStateType::Disabled);
}

void CBS_ShowIfEnable::OnButtonStateChange(SelectionStateType state) {
  // The exact opposite of CBS_ShowIfDisable: Normal and Pressed both show the object.
  GameObject()->SetActive(state != SelectionStateType::Disabled);
}

}  // namespace hull
