#pragma once

#include <cstdint>
#include <string>

#include "hull/base/delegate/Delegate.h"
#include "hull/ui/panels/UIBase.h"

namespace hull {

class SliderEx;

/// One message-box request. The built-in texts are looked up, in the device language, when the
/// request is made.
class InquiryMsg : public Object {
 public:
  InquiryMsg();

  std::string Title;
  std::string Desc;
  std::string YesBtn;
  std::string NoBtn;
  Delegate<void()> YesAct;
  Delegate<void()> NoAct;
  /// The yes button also closes the box.
  bool IsOKClosePanel = true;
  /// The index of the box's state group "State1": 0 shows one button, 2 yes and no.
  std::int32_t State = 0;
};

namespace UISystem::View {

/// The launcher's first screen: a title, the download progress bar and a status line.
class UIStartPagePanel : public UIPanelBase {
 public:
  ComStateGroup* LangeType = nullptr;
  Ref<SliderEx> Pro_Value;
  Ref<engine::Text> Text_CheckResource;

  void StartDownLoad();
  void StopDownLoad();
  /// Fills the bar (a fraction of the maximum) and the status line from built-in text 7; the line's
  /// visibility is left as it is.
  void UpdateDownLoadProgress(std::int64_t updateTotalCompressedLength, std::int64_t currentTotalUpdateLength,
                              std::int32_t updateCount, std::int32_t updateSuccessCount, float speed);
  /// Shows or hides the status line and sets its text to `info` + ":" + the version list's MD5.
  void UpdateCheckResource(bool isShow, const std::string& info);

  void OnGetAllComponent() override;
  void OnInit() override;
  void OnOpen() override;
  void OnClose(CloseTypeCode closeTypeCode) override;

 private:
  void ShowObjects(bool slider, bool status);
};

/// The launcher's message box. Its buttons run the current request's actions; a button closes the
/// box only while the request it was clicked for is still the one shown.
class UIMsgPanel : public UIPanelBase {
 public:
  Ref<InquiryMsg> _inquiryMsg;
  ComStateGroup* State1 = nullptr;
  Ref<engine::GameObject> TitleGroup;
  Ref<engine::Text> Text_Title;
  Ref<engine::Text> Text_Des;
  Ref<engine::Text> Text_OkTitle;
  Ref<engine::Text> Text_CancelTitle;
  Ref<engine::Button> Btn_OK;
  Ref<engine::Button> Btn_Cancel;

  void OnGetAllComponent() override;
  void AddEvent() override;
  void DelEvent() override;
  /// Takes the first value as the request; a request for the box already open also refreshes
  /// the texts.
  void OnSetValues(const std::vector<std::any>& values) override;
  void OnRefresh(bool isOpen) override;
  void OnClickBtn_Close() override { OnClickBtn_Cancel(); }
  void OnClickBtn_OK();
  void OnClickBtn_Cancel();

 private:
  void Clicked(bool yes);
  Delegate<void()> okListener_;
  Delegate<void()> cancelListener_;
};

class UIHideMaskPanel : public UIPanelBase {};
class UIMaskLoadPanel : public UIPanelBase {};
class UIBlackMaskPanel : public UIPanelBase {};

}  // namespace UISystem::View

/// Opens and closes the launcher's five built-in panels by their fixed names, paths and layers.
/// The two masks are counted: n shows need n closes. Main thread only.
class MainUIOpenHelper {
 public:
  static Ref<UIPanelBase> OpenStartPage();
  static void CloseStartPagePanel();
  /// The shell never closes it; the game code does, by its name.
  static void OpenBlackMask();
  static void ShowHideMask();
  static void CloseHideMask();
  static void ShowLoadMask();
  static void CloseLoadMask();

  static void OpenMsgPanel(const Ref<InquiryMsg>& inquiryMsg);
  /// Text `desc`, default title and buttons; no action for no.
  static void OpenMsgPanel(std::int32_t desc, std::int32_t state, Delegate<void()> yesAct, bool isOKClosePanel);
  /// `yesAct` serves both buttons.
  static void OpenMsgPanel(std::int32_t title, std::int32_t desc, Delegate<void()> yesAct, std::int32_t state,
                           bool isOKClosePanel);
  /// `yesAct` serves both buttons.
  static void OpenMsgPanel(std::int32_t title, const std::string& desc, Delegate<void()> yesAct, std::int32_t state,
                           bool isOKClosePanel);
  static void OpenMsgPanel(std::int32_t title, const std::string& desc, Delegate<void()> yesAct, Delegate<void()> noAct,
                           std::int32_t state, bool isOKClosePanel);

  static std::int32_t& _hideMaskCount();
  static std::int32_t& _loadMaskCount();
};

/// Forwards the launcher's progress to the open start page; without one nothing happens.
class UILoadingPanelHelper {
 public:
  static void TryStartDownLoad();
  static void TryStopDownLoad();
  static void TryUpdateDownLoadProgress(std::int64_t updateTotalCompressedLength, std::int64_t currentTotalUpdateLength,
                                        std::int32_t updateCount, std::int32_t updateSuccessCount, float speed);
  static void TryUpdateCheckResource(bool isShow, const std::string& info);
};

}  // namespace hull
