#pragma once

#include <cstdint>

#include "hull/engine/scene/Behaviour.h"
#include "hull/ui/language/BridgeHotFix.h"

namespace hull {

class ButtonEx;

/// Shows on a button whether a game function is open or still locked. It registers with the game
/// code (BridgeHotFix::ChnageGameFunc) each time it is enabled and leaves when destroyed; the game
/// code calls SyncState. StyleType 0 shows or hides the object, 1 makes the button interactable or
/// not (a click on the locked button shows the game's "locked" tip); a function closed with
/// closeIsNoPay hides the object whatever the style, and opening it shows the object again. Main
/// thread only.
class GameFuncState : public engine::Behaviour, public IGameFuncState {
 public:
  std::int32_t GameFuncID = 0;
  std::int32_t StyleType = 0;
  Ref<ButtonEx> Btn;
  bool IsOpen = false;

  void SyncState(bool isOpen, bool closeIsNoPay) override;
  /// The button's invalid-click listener.
  void OnInvalidClick();
  /// After its settings were edited: an unset Btn becomes the ButtonEx on the same object.
  void OnValidate();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Listen(bool add);
  bool hiddenBySync_ = false;
};

/// A marker component for the game's editor tools; it has no behaviour.
class TechnologyEditor : public engine::Behaviour {};

}  // namespace hull
