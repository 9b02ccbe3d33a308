/*
 * Binds views to scene objects and runs the open and close sequence of panels. UIBase::Init builds
 * the child lookup that the getters go through, then runs the hooks of the derived view. A panel
 * moves between OpenPanel, ShowEnd, ClosePanel and HideEnd; the two End steps are normally reached
 * through an animation callback. generation_ ties such a callback to the open or close that
 * started it, and eventsAdded_ keeps AddEvent and DelEvent paired.
 */
#include "hull/ui/panels/UIBase.h"

#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/ui/controls/InputField.h"
#include "hull/engine/ui/controls/ScrollRect.h"
#include "hull/engine/ui/controls/Slider.h"
#include "hull/engine/ui/graphics/Image.h"
#include "hull/engine/ui/text/Text.h"
#include "hull/resources/objects/GOObjectPoolServices.h"
#include "hull/ui/controls/ButtonEx.h"
#include "hull/ui/controls/DropdownEX.h"
#include "hull/ui/controls/ImageEX.h"
#include "hull/ui/controls/SliderEx.h"
#include "hull/ui/controls/TextEx.h"
#include "hull/ui/lists/ItemPresentLoop.h"
#include "hull/ui/panels/UIServices.h"
#include "hull/ui/state/ComStateGroupController.h"

HULL_REGISTER_TYPE(hull::UIBase) {}
HULL_REGISTER_TYPE(hull::UIComBase) {
  type.Base<hull::UIBase>();
}
HULL_REGISTER_TYPE(hull::UIPanelBase) {
  type.Base<hull::UIBase>();
}

namespace hull {

// Binding.

void UIBase::SetUIGo(const Ref<engine::GameObject>& go) {
  uiGo_ = go;
  rectTransform_ = engine::IsAlive(go) ? go->GetComponent<engine::RectTransform>() : nullptr;
  uiChildData_ = UIChildDataHelper::CreateUIChildData(go);
}

// SetUIGo comes first because OnGetAllComponent and OnInit look up children through the table it
// builds. IsInit() turns true only after both hooks, so on a first binding they still see false.
void UIBase::Init(const Ref<engine::GameObject>& go) {
  SetUIGo(go);
  stateGroupController = engine::IsAlive(go) ? go->GetComponent<ComStateGroupController>() : nullptr;
  OnGetAllComponent();
  OnInit();
  isInit_ = true;
}

void UIBase::ShowCom(bool isShow) {
  if (auto go = UIGo(); engine::IsAlive(go)) go->SetActive(isShow);
}

// The object is handed to the pool while uiGo_ still refers to it, and the reference is cleared
// before OnDiepose. That hook therefore sees a null UIGo() and must not count on reaching the
// object through it.
void UIBase::Dispose() {
  isInit_ = false;
  if (auto go = UIGo(); engine::IsAlive(go)) GOObjectPoolServices::Instance()->CancelOrUpSpawn(go, 0);
  uiGo_.reset();
  OnDiepose();
}

ComStateGroup* UIBase::GetController(const std::string& name) {
  if (!engine::IsAlive(stateGroupController)) {
    engine::Log::Error("没有控制器管理器");
    return nullptr;
  }
  // An unknown name gives null without a log line, unlike a missing controller. The result points
  // into the controller's own collection, so it must not outlive the controller or a change to
  // that collection.
  for (auto& group : stateGroupController->ComStateGroups)
    if (group.GroupName == name) return &group;
  return nullptr;
}

// Child lookups.

Ref<engine::GameObject> UIBase::GetOBJ(const std::string& childName) {
  return uiChildData_ ? uiChildData_->GetOBJ(childName) : nullptr;
}
Ref<engine::RectTransform> UIBase::GetRectTra(const std::string& childName) {
  return uiChildData_ ? uiChildData_->GetRT(childName) : nullptr;
}
std::vector<Ref<engine::GameObject>> UIBase::GetGroup(const std::string& childName) {
  return uiChildData_ ? uiChildData_->GetGroup(childName) : std::vector<Ref<engine::GameObject>>{};
}
Ref<engine::Text> UIBase::GetText(const std::string& childName) {
  return GetChild<engine::Text>(childName);
}
Ref<TextEx> UIBase::GetTextEx(const std::string& childName) {
  return GetChild<TextEx>(childName);
}
Ref<ImageEX> UIBase::GetImageEX(const std::string& childName) {
  return GetChild<ImageEX>(childName);
}
Ref<engine::Image> UIBase::GetImage(const std::string& childName) {
  return GetChild<engine::Image>(childName);
}
Ref<engine::InputField> UIBase::GetInput(const std::string& childName) {
  return GetChild<engine::InputField>(childName);
}
Ref<SliderEx> UIBase::GetSliderEx(const std::string& childName) {
  return GetChild<SliderEx>(childName);
}
Ref<engine::Slider> UIBase::GetSlider(const std::string& childName) {
  return GetChild<engine::Slider>(childName);
}
Ref<engine::ScrollRect> UIBase::GetScrollRect(const std::string& childName) {
  return GetChild<engine::ScrollRect>(childName);
}
Ref<DropdownEX> UIBase::GetDropdownEX(const std::string& childName) {
  return GetChild<DropdownEX>(childName);
}
Ref<ButtonEx> UIBase::GetButtonEx(const std::string& childName) {
  return uiChildData_ ? uiChildData_->GetButtonEx(childName) : nullptr;
}
Ref<engine::Button> UIBase::GetButton(const std::string& childName) {
  return uiChildData_ ? uiChildData_->GetButton(childName) : nullptr;
}

Ref<ItemPresent> UIBase::GetItemPresent(const std::string& childName, RenderListItem onRenderCom) {
  auto present = GetChild<ItemPresent>(childName);
  if (present) present->onRenderCom = std::move(onRenderCom);
  return present;
}

Ref<ItemPresent_Loop> UIBase::GetItemPresent_Loop(const std::string& childName, RenderListItem onRenderCom,
                                                  GetListItem getListItem) {
  auto present = GetChild<ItemPresent_Loop>(childName);
  if (present) present->Init(std::move(onRenderCom), std::move(getListItem));
  return present;
}

Ref<ItemPresent_Grid> UIBase::GetItemPresent_Grid(const std::string& childName, RenderListItem onRenderCom,
                                                  GetListItem getListItem) {
  auto present = GetChild<ItemPresent_Grid>(childName);
  if (present) present->Init(std::move(onRenderCom), std::move(getListItem));
  return present;
}

// Sub-views.

void UIComBase::Init(const Ref<engine::GameObject>& go) {
  // A bound sub-view counts as showing from here on, whatever the active state of its object.
  UIBase::Init(go);
  SetIsShowing(true);
}

// There is no check for an unchanged state: two calls with true refresh twice. OnDiepose runs on
// each hide as well as in Dispose, so overrides must tolerate being called repeatedly and being
// followed by another show.
void UIComBase::ShowCom(bool isShow) {
  UIBase::ShowCom(isShow);
  SetIsShowing(isShow);
  if (isShow)
    OnRefresh(true);
  else
    OnDiepose();
}

// Panels.

const std::vector<std::string>& UIPanelBase::allCloseBtnName() {
  static const std::vector<std::string> names{"Btn_Close", "Btn_Back", "Btn_BlackBG"};
  return names;
}

// The buttons are collected after UIBase::Init because the lookup exists only then. OnInit runs
// inside that call, so it can't use allCloseBtn or Btn_Help of the new object yet.
void UIPanelBase::Init(const Ref<engine::GameObject>& go) {
  if (engine::IsAlive(go)) go->SetName(PanelName);
  UIBase::Init(go);
  allCloseBtn = UIChildData()->GetTargetButton(allCloseBtnName());
  Btn_Help = nullptr;
  auto help = UIChildData()->GetTargetButton({"Btn_Help"});
  if (!help.empty()) Btn_Help = help.front();
}

Delegate<void()> UIPanelBase::EndOf(void (UIPanelBase::*step)()) {
  // The clip's end reaches the panel only while this animation is the current one.
  WeakRef<UIBase> weak = weak_from_this();
  // The generation is copied when the clip starts. If opening makes it 1 and a close during the
  // clip makes it 2, the open clip's end still carries 1 and is dropped, so ShowEnd can't attach
  // events to a closing panel. The weak reference keeps a pending clip from prolonging the panel's
  // life.
  const std::uint64_t generation = generation_;
  return [weak, generation, step] {
    auto self = std::static_pointer_cast<UIPanelBase>(weak.lock());
    if (self && self->generation_ == generation) (self.get()->*step)();
  };
}

void UIPanelBase::DoShowAnimation() {
  UIChildData()->PlayAni("Open", EndOf(&UIPanelBase::ShowEnd));
}

void UIPanelBase::DoHideAnimation() {
  UIChildData()->PlayAni("Close", EndOf(&UIPanelBase::HideEnd));
}

void UIPanelBase::Attach(bool attach) {
  // The listeners are built once and kept, so detaching passes the same delegates that attaching
  // did. They hold the panel weakly, since the panel itself stores them and a strong reference
  // would form a cycle.
  if (!closeListener_) {
    WeakRef<UIBase> weak = weak_from_this();
    closeListener_ = [weak] {
      if (auto self = std::static_pointer_cast<UIPanelBase>(weak.lock())) self->CloseClicked();
    };
    helpListener_ = [weak] {
      if (auto self = std::static_pointer_cast<UIPanelBase>(weak.lock())) self->HelpClicked();
    };
  }
  for (const auto& button : allCloseBtn) {
    if (!engine::IsAlive(button)) continue;
    if (attach)
      button->OnClick() += closeListener_;
    else
      button->OnClick() -= closeListener_;
  }
  if (engine::IsAlive(Btn_Help)) {
    if (attach)
      Btn_Help->OnClick() += helpListener_;
    else
      Btn_Help->OnClick() -= helpListener_;
  }
}

void UIPanelBase::ShowEnd() {
  // Show() can replay the open clip on a panel that is already open; the flag keeps that second
  // end from attaching everything again. OnShowEnd still runs each time.
  if (!eventsAdded_) {
    eventsAdded_ = true;
    AddEvent();
    Attach(true);
  }
  OnShowEnd();
  isOpening_ = false;
}

void UIPanelBase::OpenPanel() {
  if (IsShowing()) return;
  auto self = std::static_pointer_cast<UIPanelBase>(shared_from_this());  // hooks may drop the service's hold
  // Raised before any hook runs, so the end of an earlier close clip can't hide the object that is
  // activated next. IsShowing() is also set ahead of OnOpen, which lets the hook close the panel.
  ++generation_;
  if (auto go = UIGo(); engine::IsAlive(go)) go->SetActive(true);
  SetIsShowing(true);
  isOpening_ = true;
  isCloseing_ = false;
  OnOpen();
  if (!IsShowing()) return;  // closed by its own OnOpen: not refreshed, announced or animated
  OnRefresh(true);
  // The callback is taken out of the member before it runs, so it fires for one opening only and
  // may itself install one for the next. It may also close the panel, hence the check after it.
  if (auto callback = std::exchange(onUIPanelOpen_, nullptr)) callback(self);
  if (!IsShowing()) return;
  DoShowAnimation();
}

void UIPanelBase::ClosePanel(CloseTypeCode closeTypeCode) {
  if (!IsShowing()) return;
  auto self = std::static_pointer_cast<UIPanelBase>(shared_from_this());
  ++generation_;
  // Cleared before the hooks, so a ClosePanel call from within them returns at once.
  SetIsShowing(false);
  CloseTime = 0;
  isCloseing_ = true;
  isOpening_ = false;
  // A panel closed before its open clip ended has no events attached, so DelEvent is skipped along
  // with the detaching.
  if (eventsAdded_) {
    eventsAdded_ = false;
    DelEvent();
    Attach(false);
  }
  OnClose(closeTypeCode);
  if (closeTypeCode == CloseTypeCode::ShutDown) {
    HideEnd();
    return;
  }
  DoHideAnimation();
  if (closeTypeCode == CloseTypeCode::NormalClose) {
    // Announced once the close clip has been started, not when it ends; without a clip, HideEnd
    // has already run by now. The delegate is copied so that a handler may replace the service's
    // member while it runs.
    if (auto services = UIServices::Current(); services && services->OnUIChangeComplete) {
      auto complete = services->OnUIChangeComplete;
      complete();
    }
  }
}

void UIPanelBase::HideEnd() {
  // Keeps the panel alive to the end of the method, even if OnPanelClose or a hook releases other
  // references. The one-shot close callback comes last, after the object is inactive and the
  // service has been told.
  auto self = std::static_pointer_cast<UIPanelBase>(shared_from_this());
  if (auto go = UIGo(); engine::IsAlive(go)) go->SetActive(false);
  isCloseing_ = false;
  OnHideEnd();
  if (auto services = UIServices::Current()) services->OnPanelClose(PanelName);
  if (auto callback = std::exchange(onUIPanelClose_, nullptr)) callback(self);
}

// generation_ isn't raised here, so the clip's end belongs to the current generation and a later
// ClosePanel makes it stale.
void UIPanelBase::Hide(CloseTypeCode closeTypeCode) {
  if (closeTypeCode == CloseTypeCode::ShutDown)
    HideEnd();
  else
    DoHideAnimation();
}

}  // namespace hull
