/*
 * Drives the launcher's start page and message box, and opens and closes these and the mask panels
 * by name through UIServices. A message request travels as an InquiryMsg in the panel's open
 * values; the box shows its texts and runs its action on a click. The two loading masks are
 * counted, so nested users share one panel. Download progress goes through UILoadingPanelHelper,
 * which looks the start page up on each call and does nothing when there is none.
 */
#include "hull/ui/launcher/LauncherPanels.h"

#include <cmath>
#include <cstdint>

#include "hull/base/format/Format.h"
#include "hull/base/globals/Globals.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/core/math/MathHelper.h"
#include "hull/engine/device/Device.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/ui/text/Text.h"
#include "hull/resources/version/VersionInfoHelper.h"
#include "hull/ui/controls/SliderEx.h"
#include "hull/ui/language/LocalLanguageHelper.h"
#include "hull/ui/panels/UIServices.h"
#include "hull/ui/state/ComStateGroupController.h"

HULL_REGISTER_TYPE(hull::UISystem::View::UIStartPagePanel) {
  type.Base<hull::UIPanelBase>();
}
HULL_REGISTER_TYPE(hull::UISystem::View::UIMsgPanel) {
  type.Base<hull::UIPanelBase>();
}
HULL_REGISTER_TYPE(hull::UISystem::View::UIHideMaskPanel) {
  type.Base<hull::UIPanelBase>();
}
HULL_REGISTER_TYPE(hull::UISystem::View::UIMaskLoadPanel) {
  type.Base<hull::UIPanelBase>();
}
HULL_REGISTER_TYPE(hull::UISystem::View::UIBlackMaskPanel) {
  type.Base<hull::UIPanelBase>();
}

namespace hull {

namespace {
std::string Text(std::int32_t id) {
  return LocalLanguageHelper::Instance()->GetLanguage(id);
}
void SetActive(const Ref<engine::Component>& component, bool active) {
  if (engine::IsAlive(component)) component->GameObject()->SetActive(active);
}
void SetText(const Ref<engine::Text>& label, const std::string& text) {
  if (engine::IsAlive(label)) label->SetText(text);
}
// Kept in the global store and reached through the two accessors of MainUIOpenHelper, so the
// counts are shared by all callers.
struct MaskCounts {
  std::int32_t hide = 0;
  std::int32_t load = 0;
};
}  // namespace

// Texts 1, 10 and 11 are the defaults for title, yes and no. An opener that sets only some fields,
// like the one without a title id, shows these for the rest.
InquiryMsg::InquiryMsg() : Title(Text(1)), YesBtn(Text(10)), NoBtn(Text(11)) {}

namespace UISystem::View {

// The start page.

void UIStartPagePanel::OnGetAllComponent() {
  LangeType = GetController("LangeType");
  Pro_Value = GetSliderEx("Pro_Value");
  Text_CheckResource = GetText("Text_CheckResource");
}

void UIStartPagePanel::OnInit() {
  if (engine::IsAlive(Pro_Value)) Pro_Value->Init(0, 100, 1);
}

void UIStartPagePanel::ShowObjects(bool slider, bool status) {
  SetActive(Pro_Value, slider);
  SetActive(Text_CheckResource, status);
}

void UIStartPagePanel::OnOpen() {
  ShowObjects(false, false);
  const auto language = engine::Device::Current().Language();
  // Index 2 serves every language except the two tested below.
  std::int32_t index = 2;
  if (language == engine::SystemLanguage::ChineseSimplified) index = 0;
  if (language == engine::SystemLanguage::ChineseTraditional) index = 1;
  if (LangeType) LangeType->SetIndex(index);
}

void UIStartPagePanel::OnClose(CloseTypeCode closeTypeCode) {
  (void)closeTypeCode;
  // Both objects are left active on closing; the next OnOpen hides them again before anything
  // else.
  ShowObjects(true, true);
}

void UIStartPagePanel::StartDownLoad() {
  SetActive(Pro_Value, true);
  // Init runs again at each start, so a second download on the same page sets the slider up
  // afresh. The status label is not shown here; that is up to UpdateCheckResource.
  if (engine::IsAlive(Pro_Value)) Pro_Value->Init(0, 100, 1);
}

void UIStartPagePanel::StopDownLoad() {
  ShowObjects(false, false);
}

void UIStartPagePanel::UpdateCheckResource(bool isShow, const std::string& info) {
  SetActive(Text_CheckResource, isShow);
  // The text is written even when the label is being hidden, so a later show starts from the
  // latest text.
  SetText(Text_CheckResource, info + ":" + VersionInfoHelper::UsedSourceVersionData().VersionListMd5Code);
}

void UIStartPagePanel::UpdateDownLoadProgress(std::int64_t updateTotalCompressedLength,
                                              std::int64_t currentTotalUpdateLength, std::int32_t updateCount,
                                              std::int32_t updateSuccessCount, float speed) {
  if (engine::IsAlive(Pro_Value)) {
    // A download of nothing stands at 0 %.
    const float fraction = updateTotalCompressedLength > 0 ? static_cast<float>(currentTotalUpdateLength) /
                                                                 static_cast<float>(updateTotalCompressedLength)
                                                           : 0.0f;
    // The fraction is scaled to the slider's own maximum: 50 of 200 bytes is 0.25, which is 25 on
    // a maximum of 100.
    Pro_Value->SetData(fraction * Pro_Value->MaxValue());
  }
  // Whole bytes, towards zero; a speed beyond the integer range (or not a number) is held at its edge.
  const double truncated = std::trunc(static_cast<double>(speed));
  // A speed that is not a number fails all the comparisons below, including the one with itself,
  // and so keeps this 0. An ordinary 1536.9 becomes 1536. The bounds of 9.2e18 lie just inside the
  // 64-bit range, because casting a value beyond it is undefined.
  std::int64_t bytes = 0;
  if (truncated >= 9.2e18)
    bytes = INT64_MAX;
  else if (truncated <= -9.2e18)
    bytes = INT64_MIN;
  else if (truncated == truncated)
    bytes = static_cast<std::int64_t>(truncated);
  // Text 7 is a template filled in this order: files done, files in total, size done, total size,
  // speed. A changed translation must keep to that order.
  SetText(Text_CheckResource,
          Format(Text(7), updateSuccessCount, updateCount, MathHelper::GetByteLengthString(currentTotalUpdateLength),
                 MathHelper::GetByteLengthString(updateTotalCompressedLength),
                 MathHelper::GetByteLengthString(bytes) + "/S"));
}

// The message box.

void UIMsgPanel::OnGetAllComponent() {
  State1 = GetController("State1");
  TitleGroup = GetOBJ("TitleGroup");
  Text_Title = GetText("Text_Title");
  Text_Des = GetText("Text_Des");
  Text_OkTitle = GetText("Text_OkTitle");
  Text_CancelTitle = GetText("Text_CancelTitle");
  Btn_OK = GetButton("Btn_OK");
  Btn_Cancel = GetButton("Btn_Cancel");
}

void UIMsgPanel::AddEvent() {
  // The two listeners are made once and kept, so DelEvent can remove the very delegates that were
  // added. They hold the panel weakly: the buttons do not keep it alive, and a click after it is
  // gone does nothing.
  if (!okListener_) {
    WeakRef<UIBase> weak = weak_from_this();
    okListener_ = [weak] {
      if (auto self = std::static_pointer_cast<UIMsgPanel>(weak.lock())) self->OnClickBtn_OK();
    };
    cancelListener_ = [weak] {
      if (auto self = std::static_pointer_cast<UIMsgPanel>(weak.lock())) self->OnClickBtn_Cancel();
    };
  }
  if (engine::IsAlive(Btn_OK)) Btn_OK->OnClick() += okListener_;
  if (engine::IsAlive(Btn_Cancel)) Btn_Cancel->OnClick() += cancelListener_;
}

void UIMsgPanel::DelEvent() {
  if (engine::IsAlive(Btn_OK)) Btn_OK->OnClick() -= okListener_;
  if (engine::IsAlive(Btn_Cancel)) Btn_Cancel->OnClick() -= cancelListener_;
}

void UIMsgPanel::OnSetValues(const std::vector<std::any>& values) {
  // Cleared first, so a box opened without a usable request does not show or run the previous one.
  // The pointer form of any_cast gives null on another type instead of throwing; the value must be
  // exactly a Ref<InquiryMsg>.
  _inquiryMsg = nullptr;
  if (!values.empty()) {
    if (const auto* request = std::any_cast<Ref<InquiryMsg>>(&values.front())) _inquiryMsg = *request;
  }
  if (IsShowing()) OnRefresh(false);  // a request for the box already open shows its own texts
}

void UIMsgPanel::OnRefresh(bool isOpen) {
  (void)isOpen;
  // Without a request the labels keep whatever they showed before.
  if (!_inquiryMsg) return;
  if (State1) State1->SetIndex(_inquiryMsg->State);
  SetText(Text_Title, _inquiryMsg->Title);
  SetText(Text_Des, _inquiryMsg->Desc);
  SetText(Text_OkTitle, _inquiryMsg->YesBtn);
  SetText(Text_CancelTitle, _inquiryMsg->NoBtn);
}

void UIMsgPanel::Clicked(bool yes) {
  // Keeps the panel alive to the end of the method, as the action or the closing may drop the last
  // other reference.
  auto self = std::static_pointer_cast<UIMsgPanel>(shared_from_this());
  // Held locally because the action can put a new request into the box; the comparison at the end
  // needs the old one to tell whether that happened.
  const auto request = _inquiryMsg;
  if (!request) {
    // With no request there is nothing to run, and either button just closes the box.
    ClosePanel(CloseTypeCode::NormalClose);
    return;
  }
  // The action is copied before the call, so it may change the request's own fields while running.
  // IsOKClosePanel affects only yes: when it is false, yes leaves the box open, while no still
  // closes it.
  const auto action = yes ? request->YesAct : request->NoAct;
  if (action) action();
  // An action that put a new request into the box keeps it open for that request.
  if ((!yes || request->IsOKClosePanel) && _inquiryMsg == request) ClosePanel(CloseTypeCode::NormalClose);
}

void UIMsgPanel::OnClickBtn_OK() {
  Clicked(true);
}
void UIMsgPanel::OnClickBtn_Cancel() {
  Clicked(false);
}

}  // namespace UISystem::View

// Opening.

namespace {
constexpr const char* kStartPage = "Panel_StartPage";
constexpr const char* kHideMask = "Panel_HideMask";
constexpr const char* kLoadMask = "Panel_MaskLoad";
constexpr const char* kMsg = "Panel_Msg";
constexpr const char* kBlackMask = "Panel_BlackMask";

// The panel name doubles as the prefab's file name: "Panel_Msg" is loaded from
// "UI/UIPrefab/Panel_Msg". Renaming a constant above therefore means renaming its prefab.
Ref<UIPanelBase> Open(const std::string& name, std::int32_t layer, const UIServices::Values& values = {}) {
  return UIServices::Instance()->OpenPanelSync(name, "UI/UIPrefab/" + name, layer, 0, values);
}
void Close(const std::string& name) {
  UIServices::Instance()->ClosePanel(name, CloseTypeCode::NormalClose);
}
}  // namespace

std::int32_t& MainUIOpenHelper::_hideMaskCount() {
  return Globals::Get<MaskCounts>().hide;
}
std::int32_t& MainUIOpenHelper::_loadMaskCount() {
  return Globals::Get<MaskCounts>().load;
}

Ref<UIPanelBase> MainUIOpenHelper::OpenStartPage() {
  return Open(kStartPage, 10);
}
void MainUIOpenHelper::CloseStartPagePanel() {
  Close(kStartPage);
}
void MainUIOpenHelper::OpenBlackMask() {
  Open(kBlackMask, 90);
}

void MainUIOpenHelper::ShowHideMask() {
  // Only the step from 0 to 1 opens the panel. With two overlapping users the count goes 1, 2, 1,
  // 0, and the mask closes at the last step, so each show needs its own close.
  if (_hideMaskCount()++ == 0) Open(kHideMask, 50);
}
void MainUIOpenHelper::CloseHideMask() {
  if (--_hideMaskCount() <= 0) {
    // A close without a show takes the count to -1; setting it back to 0 lets the next show open
    // the mask again.
    _hideMaskCount() = 0;
    Close(kHideMask);
  }
}
void MainUIOpenHelper::ShowLoadMask() {
  // Counted apart from the hide mask, so closing one never ends the other.
  if (_loadMaskCount()++ == 0) Open(kLoadMask, 50);
}
void MainUIOpenHelper::CloseLoadMask() {
  if (--_loadMaskCount() <= 0) {
    _loadMaskCount() = 0;
    Close(kLoadMask);
  }
}

void MainUIOpenHelper::OpenMsgPanel(const Ref<InquiryMsg>& inquiryMsg) {
  // The log tells what the player was asked, for a run without a screen to read.
  if (inquiryMsg) engine::Log::Info("Message box: " + inquiryMsg->Desc);
  // A null request still opens the box, which then has no action and closes on either button.
  Open(kMsg, 60, {inquiryMsg});
}

void MainUIOpenHelper::OpenMsgPanel(std::int32_t desc, std::int32_t state, Delegate<void()> yesAct,
                                    bool isOKClosePanel) {
  // The title keeps its default, text 1, and NoAct is not set from the arguments.
  auto request = MakeRef<InquiryMsg>();
  request->Desc = Text(desc);
  request->YesAct = std::move(yesAct);
  request->State = state;
  request->IsOKClosePanel = isOKClosePanel;
  OpenMsgPanel(request);
}

void MainUIOpenHelper::OpenMsgPanel(std::int32_t title, std::int32_t desc, Delegate<void()> yesAct, std::int32_t state,
                                    bool isOKClosePanel) {
  // The same action is passed for both answers, so the cancel button runs it too. Use the overload
  // with a separate noAct when the answers must differ.
  OpenMsgPanel(title, Text(desc), yesAct, yesAct, state, isOKClosePanel);
}

void MainUIOpenHelper::OpenMsgPanel(std::int32_t title, const std::string& desc, Delegate<void()> yesAct,
                                    std::int32_t state, bool isOKClosePanel) {
  OpenMsgPanel(title, desc, yesAct, yesAct, state, isOKClosePanel);
}

void MainUIOpenHelper::OpenMsgPanel(std::int32_t title, const std::string& desc, Delegate<void()> yesAct,
                                    Delegate<void()> noAct, std::int32_t state, bool isOKClosePanel) {
  auto request = MakeRef<InquiryMsg>();
  request->Title = Text(title);
  request->Desc = desc;
  request->YesAct = std::move(yesAct);
  request->NoAct = std::move(noAct);
  request->State = state;
  request->IsOKClosePanel = isOKClosePanel;
  OpenMsgPanel(request);
}

// Progress.

namespace {
// Gives null when there are no UI services or the page isn't found, so progress can be reported at
// any time without opening the page.
Ref<UISystem::View::UIStartPagePanel> StartPage() {
  auto services = UIServices::Current();
  Ref<UISystem::View::UIStartPagePanel> page;
  if (services) services->TryGetOpeningPanel(page);
  return page;
}
}  // namespace

void UILoadingPanelHelper::TryStartDownLoad() {
  if (auto page = StartPage()) page->StartDownLoad();
}
void UILoadingPanelHelper::TryStopDownLoad() {
  if (auto page = StartPage()) page->StopDownLoad();
}
void UILoadingPanelHelper::TryUpdateDownLoadProgress(std::int64_t updateTotalCompressedLength,
                                                     std::int64_t currentTotalUpdateLength, std::int32_t updateCount,
                                                     std::int32_t updateSuccessCount, float speed) {
  if (auto page = StartPage())
    page->UpdateDownLoadProgress(updateTotalCompressedLength, currentTotalUpdateLength, updateCount, updateSuccessCount,
                                 speed);
}
void UILoadingPanelHelper::TryUpdateCheckResource(bool isShow, const std::string& info) {
  if (auto page = StartPage()) page->UpdateCheckResource(isShow, info);
}

}  // namespace hull
