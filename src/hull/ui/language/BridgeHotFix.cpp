/*
 * Holds one table of hooks in the global store and hands out references to its entries. Game code
 * assigns or subscribes through these references, and the controls call through the same ones, so
 * a change is seen at the next access. LanguageOf is the one accessor that calls its hook itself.
 */
#include "hull/ui/language/BridgeHotFix.h"

#include "hull/base/globals/Globals.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/ui/canvas/Camera.h"

HULL_REGISTER_ENUM(hull::UITextTimeType, T0, T1, T2, T3, T4, T5, T6, T7, T8, T9, T10, T11, T12, T13, T14, T15, T16);

namespace hull {
namespace {

// The delegates hold a single function, so assigning one replaces the last; the Multicast entries
// can have several listeners.
struct Hooks {
  Ref<engine::Camera> uiCamera;
  hull::GetHotLanguage getLanguage;
  GetCurLanguage curLanguage;
  hull::GetOldTime getOldTime;
  hull::OldTime_OutMax oldTimeOutMax;
  hull::GetFutureTime getFutureTime;
  hull::FutureTime_Out futureTimeOut;
  hull::SecondToUI secondToUI;
  Multicast<void(const std::string&)> showTip;
  // The state travels as a raw pointer, so the call itself passes no ownership to the listeners.
  Multicast<void(std::int32_t, IGameFuncState*, bool)> changeGameFunc;
  Multicast<void(std::int32_t)> play2DSound;
  Multicast<void(std::int32_t)> stopSound;
  Multicast<void()> closeDialogue;
  // The vector is passed by reference, so all listeners write into the caller's one list.
  Multicast<void(std::vector<SkillFuncEditorInfo>&)> editorGetSkillFuncInfoGroup;
};

// Looked up again on each access; no reference to the table is cached here, so the accessors
// follow whatever the global store holds at that moment.
Hooks& Table() {
  return Globals::Get<Hooks>();
}

}  // namespace

Ref<engine::Camera>& BridgeHotFix::UICamera() {
  return Table().uiCamera;
}
hull::GetHotLanguage& BridgeHotFix::GetLanguage() {
  return Table().getLanguage;
}
GetCurLanguage& BridgeHotFix::CurLanguage() {
  return Table().curLanguage;
}
hull::GetOldTime& BridgeHotFix::GetOldTime() {
  return Table().getOldTime;
}
hull::OldTime_OutMax& BridgeHotFix::OldTime_OutMax() {
  return Table().oldTimeOutMax;
}
hull::GetFutureTime& BridgeHotFix::GetFutureTime() {
  return Table().getFutureTime;
}
hull::FutureTime_Out& BridgeHotFix::FutureTime_Out() {
  return Table().futureTimeOut;
}
hull::SecondToUI& BridgeHotFix::SecondToUI() {
  return Table().secondToUI;
}
Multicast<void(const std::string&)>& BridgeHotFix::ShowTip() {
  return Table().showTip;
}
Multicast<void(std::int32_t, IGameFuncState*, bool)>& BridgeHotFix::ChnageGameFunc() {
  return Table().changeGameFunc;
}
Multicast<void(std::int32_t)>& BridgeHotFix::Play2DSound() {
  return Table().play2DSound;
}
Multicast<void(std::int32_t)>& BridgeHotFix::StopSound() {
  return Table().stopSound;
}
Multicast<void()>& BridgeHotFix::CloseDialogue() {
  return Table().closeDialogue;
}
Multicast<void(std::vector<SkillFuncEditorInfo>&)>& BridgeHotFix::EditorGetSkillFuncInfoGroup() {
  return Table().editorGetSkillFuncInfoGroup;
}

std::string BridgeHotFix::LanguageOf(std::int32_t id) {
  const hull::GetHotLanguage hook = Table().getLanguage;  // a copy: the hook may replace itself
  return hook ? hook(id) : std::string();
}

}  // namespace hull
