/*
 * Applies a function's open or locked state to its object or button. Enabling announces the
 * component to the game code, which answers through SyncState, and a click on a locked button asks
 * the game code for a tip. Hiding the object disables the component but doesn't withdraw it, so a
 * later opening can still reach it.
 */
#include "hull/ui/components/GameFuncState.h"

#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/ui/controls/ButtonEx.h"

namespace hull {

HULL_REGISTER_TYPE(GameFuncState) {
  type.Base<engine::Behaviour>()
      .Field("GameFuncID", &GameFuncState::GameFuncID)
      .Field("StyleType", &GameFuncState::StyleType)
      .Field("Btn", &GameFuncState::Btn)
      .Field("IsOpen", &GameFuncState::IsOpen);
}

HULL_REGISTER_TYPE(TechnologyEditor) {
  type.Base<engine::Behaviour>();
}

void GameFuncState::Listen(bool add) {
  if (StyleType != 1 || !engine::IsAlive(Btn)) return;
  auto listener = Delegate<void()>::Bind(std::static_pointer_cast<GameFuncState>(shared_from_this()),
                                         &GameFuncState::OnInvalidClick);
  // Removed before adding, so repeated calls leave one listener and one tip per click.
  Btn->OnInvalidClick.Remove(listener);
  if (add) Btn->OnInvalidClick += listener;
}

void GameFuncState::OnEnable() {
  auto hook = BridgeHotFix::ChnageGameFunc();
  hook.InvokeIfAny(GameFuncID, this, true);
  Listen(true);
}

void GameFuncState::OnDisable() {
  Listen(false);
}

void GameFuncState::OnDestroy() {
  auto hook = BridgeHotFix::ChnageGameFunc();
  hook.InvokeIfAny(GameFuncID, this, false);
}

void GameFuncState::OnValidate() {
  if (!Btn) Btn = GetComponent<ButtonEx>();
}

void GameFuncState::SyncState(bool isOpen, bool closeIsNoPay) {
  IsOpen = isOpen;
  auto object = GameObject();
  if (!isOpen && closeIsNoPay) {
    // Only an object that was showing is remembered, so one hidden by other code isn't brought
    // back by this path.
    if (object->ActiveSelf()) hiddenBySync_ = true;
    object->SetActive(false);
    return;
  }
  if (isOpen && hiddenBySync_) {
    // What a closed, unpaid state hid comes back once the function opens.
    hiddenBySync_ = false;
    object->SetActive(true);
  }
  if (StyleType == 0) {
    if (!isOpen && object->ActiveSelf()) hiddenBySync_ = true;
    object->SetActive(isOpen);
  } else if (StyleType == 1 && engine::IsAlive(Btn)) {
    Btn->SetInteractable(isOpen);
  }
}

void GameFuncState::OnInvalidClick() {
  if (IsOpen) return;
  auto tip = BridgeHotFix::ShowTip();
  if (!tip.Empty()) tip.Invoke(BridgeHotFix::LanguageOf(105));
}

}  // namespace hull
