/*
 * Ties a marker object to the hint service and turns the counts it receives into a dot, a number
 * and a state. OnEnable or SetRedDotID registers it, and OnDisable and OnDestroy take it out
 * again. The shorter Sync overloads end in the one with count and type, which uses the state group
 * found in Awake.
 */
#include "hull/ui/hints/Com_Hint.h"

#include <string>

#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/ui/text/Text.h"
#include "hull/ui/state/ComStateGroupController.h"

namespace hull {

void Com_Hint::Register(TypeBuilder<Com_Hint>& type) {
  type.Base<engine::Behaviour>()
      .Field("RedDot", &Com_Hint::RedDot)
      .Field("ScriptSet", &Com_Hint::ScriptSet)
      .Field("RedDotId", &Com_Hint::RedDotId)
      .Field("RPValueTxt", &Com_Hint::RPValueTxt);
}

HULL_REGISTER_TYPE(Com_Hint) {
  Com_Hint::Register(type);
}

Ref<Com_Hint> Com_Hint::Self() {
  return std::static_pointer_cast<Com_Hint>(shared_from_this());
}

void Com_Hint::Awake() {
  auto controller = GetComponent<ComStateGroupController>();
  if (!controller) return;
  controller_ = controller;
  ComStateGroup* group = nullptr;
  if (controller->GetStateGroup("HintType", group)) stateGroup = group;
}

void Com_Hint::OnEnable() {
  if (!ScriptSet && RedDotId > 0) HintServices::Instance()->RegisterHint(Self());
}

void Com_Hint::OnDisable() {
  if (RedDotId > 0) {
    // Existing() may give null, and then there is nothing to leave.
    if (auto services = HintServices::Existing()) services->UnRegisterHint(Self());
  }
  // After unregistering, because the check above needs the id. An id set by code must be given
  // again once the object is enabled.
  if (ScriptSet) RedDotId = 0;
}

void Com_Hint::OnDestroy() {
  if (auto services = HintServices::Existing()) services->UnRegisterHint(Self());
}

void Com_Hint::SetRedDotID(std::int32_t id) {
  auto services = HintServices::Instance();
  if (id <= 0) {
    if (engine::IsAlive(RedDot)) RedDot->SetActive(false);
    // Leaving the hint, so that its next update does not bring the dot back.
    services->UnRegisterHint(Self());
    RedDotId = 0;
    return;
  }
  // Leaves while RedDotId still holds the old id.
  if (RedDotId > 0) services->UnRegisterHint(Self());
  RedDotId = id;
  services->RegisterHint(Self());
}

void Com_Hint::Sync(bool isShow) {
  Sync(isShow ? 1 : 0, HintShowType::RedPoint);
}

void Com_Hint::Sync(HintShowType hintType) {
  Sync(hintType != HintShowType::None ? 1 : 0, hintType);
}

// A count of 0 hides the dot but still writes "0" and switches the state.
void Com_Hint::Sync(std::int32_t count, HintShowType hintType) {
  if (engine::IsAlive(RedDot)) RedDot->SetActive(count > 0);
  if (engine::IsAlive(RPValueTxt)) RPValueTxt->SetText(std::to_string(count));
  // stateGroup is a plain pointer obtained from the controller, so it is used only while the
  // controller lives.
  if (!stateGroup || !engine::IsAlive(controller_.lock())) return;
  switch (hintType) {
    case HintShowType::RedPoint:
      stateGroup->SetIndex(2);
      break;
    case HintShowType::UpPoint:
      stateGroup->SetIndex(1);
      break;
    case HintShowType::FreePoint:
      stateGroup->SetIndex(0);
      break;
    // None keeps the state last set.
    default:
      break;
  }
}

}  // namespace hull
