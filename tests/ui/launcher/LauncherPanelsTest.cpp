#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hull/engine/ui/text/Text.h"
#include "hull/ui/controls/SliderEx.h"
#include "hull/ui/language/LocalLanguageHelper.h"
#include "hull/ui/launcher/LauncherPanels.h"
#include "hull/ui/state/ComStateGroupController.h"
#include "ui/panels/PanelFixture.h"

namespace hull::test {
namespace {

using UISystem::View::UIMsgPanel;
using UISystem::View::UIStartPagePanel;
using Strings = std::vector<std::string>;

/// The launcher's panels from the sample's built-in resources, clicked through pointer events.
class LauncherPanelsTest : public PanelFixture {
 protected:
  Ref<UIMsgPanel> Box() {
    Ref<UIPanelBase> panel;
    services->TryGetOpenedPanel("Panel_Msg", panel);
    return std::dynamic_pointer_cast<UIMsgPanel>(panel);
  }
  bool BoxOpen() { return services->IsPanelOpen("Panel_Msg"); }
  void Press(const Ref<engine::Button>& button) { ClickOn(button->GetComponent<engine::RectTransform>()); }
  static std::string TextOf(const Ref<engine::Text>& label) { return label->GetText(); }
};

TEST_F(LauncherPanelsTest, CountedMasksOpenOnTheFirstShowAndCloseOnTheLastClose) {
  MainUIOpenHelper::ShowLoadMask();
  MainUIOpenHelper::ShowLoadMask();
  MainUIOpenHelper::CloseLoadMask();
  EXPECT_TRUE(services->IsPanelOpen("Panel_MaskLoad"));
  MainUIOpenHelper::CloseLoadMask();
  EXPECT_FALSE(services->IsPanelOpen("Panel_MaskLoad"));
  MainUIOpenHelper::CloseLoadMask();
  EXPECT_EQ(MainUIOpenHelper::_loadMaskCount(), 0);
  MainUIOpenHelper::ShowLoadMask();
  EXPECT_TRUE(services->IsPanelOpen("Panel_MaskLoad"));

  MainUIOpenHelper::ShowHideMask();
  EXPECT_TRUE(services->IsPanelOpen("Panel_HideMask"));
  MainUIOpenHelper::CloseHideMask();
  EXPECT_FALSE(services->IsPanelOpen("Panel_HideMask"));
  Frames(200, 0.25f);
  Ref<UIPanelBase> kept;
  EXPECT_TRUE(services->TryGetOpenedPanel("Panel_HideMask", kept)) << "built-in panels are never disposed";
  EXPECT_EQ(LayerNames(), (Strings{"[UI_50]"}));
}

TEST_F(LauncherPanelsTest, ARetryBoxShowsTheDefaultsAndEitherButtonRetriesAndCloses) {
  int retries = 0;
  MainUIOpenHelper::OpenMsgPanel(
      1, 9, [&] { ++retries; }, 0, true);
  auto box = Box();
  ASSERT_TRUE(box);
  EXPECT_EQ(TextOf(box->Text_Title), "Notice");
  EXPECT_EQ(TextOf(box->Text_Des), "The request failed. Please check your connection and try again.");
  EXPECT_EQ(TextOf(box->Text_OkTitle), "OK");
  EXPECT_EQ(box->State1->CurIndex(), 0);
  EXPECT_FALSE(box->Btn_Cancel->GameObject()->ActiveInHierarchy()) << "one action: one button";
  Press(box->Btn_OK);
  EXPECT_EQ(retries, 1);
  EXPECT_FALSE(BoxOpen());

  MainUIOpenHelper::OpenMsgPanel(
      1, 9, [&] { ++retries; }, 2, true);
  EXPECT_TRUE(box->Btn_Cancel->GameObject()->ActiveInHierarchy());
  EXPECT_EQ(TextOf(box->Text_CancelTitle), "Cancel");
  Press(box->Btn_Cancel);
  EXPECT_EQ(retries, 2) << "this form gives the action to both buttons";
  EXPECT_FALSE(BoxOpen());

  MainUIOpenHelper::OpenMsgPanel(
      9, 2, [&] { ++retries; }, true);
  Press(box->Btn_Cancel);  // no action for no in this form
  EXPECT_EQ(retries, 2);
  EXPECT_FALSE(BoxOpen());
}

TEST_F(LauncherPanelsTest, AForcedUpdateBoxStaysOpenAfterYes) {
  Strings heard;
  MainUIOpenHelper::OpenMsgPanel(
      1, "Version 2.0.0 is out.", [&] { heard.push_back("store"); }, 0, false);
  auto box = Box();
  Press(box->Btn_OK);
  Press(box->Btn_OK);
  EXPECT_EQ(heard, (Strings{"store", "store"}));
  EXPECT_TRUE(BoxOpen());
  EXPECT_EQ(TextOf(box->Text_Des), "Version 2.0.0 is out.");
}

TEST_F(LauncherPanelsTest, ANewRequestToTheOpenBoxShowsItsTextsAndAnActionsNewBoxStays) {
  Strings heard;
  MainUIOpenHelper::OpenMsgPanel(
      1, "first", [&] { heard.push_back("first yes"); }, [&] { heard.push_back("first no"); }, 2, true);
  auto box = Box();
  MainUIOpenHelper::OpenMsgPanel(
      1, "second", [&] { heard.push_back("second yes"); }, nullptr, 0, true);
  EXPECT_EQ(TextOf(box->Text_Des), "second");
  EXPECT_FALSE(box->Btn_Cancel->GameObject()->ActiveInHierarchy());

  // Yes asks again: the box stays open for the new request.
  MainUIOpenHelper::OpenMsgPanel(
      1, "ask",
      [&] {
        heard.push_back("ask yes");
        MainUIOpenHelper::OpenMsgPanel(
            1, "asked again", [&] { heard.push_back("again yes"); }, 0, true);
      },
      0, true);
  Press(box->Btn_OK);
  EXPECT_TRUE(BoxOpen());
  EXPECT_EQ(TextOf(box->Text_Des), "asked again");
  Press(box->Btn_OK);
  EXPECT_FALSE(BoxOpen());
  EXPECT_EQ(heard, (Strings{"ask yes", "again yes"}));
}

TEST_F(LauncherPanelsTest, TheBlackMaskFramesTheScreenWithoutHidingOrBlockingTheBox) {
  int yes = 0;
  MainUIOpenHelper::OpenBlackMask();
  MainUIOpenHelper::OpenMsgPanel(
      1, 9, [&] { ++yes; }, 0, true);
  EXPECT_EQ(LayerNames(), (Strings{"[UI_60]", "[UI_90]"}));
  Press(Box()->Btn_OK);
  EXPECT_EQ(yes, 1);
  EXPECT_TRUE(services->IsPanelOpen("Panel_BlackMask"));
}

TEST_F(LauncherPanelsTest, TheStartPageShowsProgressAndStatusLinesInTheDeviceLanguage) {
  engine::Device::Default().SetLanguage(engine::SystemLanguage::ChineseTraditional);
  auto page = std::dynamic_pointer_cast<UIStartPagePanel>(MainUIOpenHelper::OpenStartPage());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->LangeType->CurIndex(), 1);
  EXPECT_FALSE(page->Pro_Value->GameObject()->ActiveSelf());
  EXPECT_FALSE(page->Text_CheckResource->GameObject()->ActiveSelf());

  engine::Device::Default().SetLanguage(engine::SystemLanguage::English);
  UILoadingPanelHelper::TryStartDownLoad();
  EXPECT_TRUE(page->Pro_Value->GameObject()->ActiveSelf());
  UILoadingPanelHelper::TryUpdateDownLoadProgress(5242880, 1572864, 10, 3, 262144.7f);
  EXPECT_FLOAT_EQ(page->Pro_Value->Value(), 30);
  EXPECT_EQ(TextOf(page->Text_CheckResource), "Downloading 3/10  1.50 MB/5.00 MB  256.00 KB/S");
  EXPECT_FALSE(page->Text_CheckResource->GameObject()->ActiveSelf()) << "progress leaves the line as it is";
  UILoadingPanelHelper::TryUpdateDownLoadProgress(0, 0, 0, 0, 0);
  EXPECT_FLOAT_EQ(page->Pro_Value->Value(), 0) << "nothing to download stands at 0 %";

  UILoadingPanelHelper::TryUpdateCheckResource(true, "Checking resources…");
  EXPECT_TRUE(page->Text_CheckResource->GameObject()->ActiveSelf());
  EXPECT_EQ(TextOf(page->Text_CheckResource), "Checking resources…:");
  UILoadingPanelHelper::TryStopDownLoad();
  EXPECT_FALSE(page->Pro_Value->GameObject()->ActiveSelf());

  MainUIOpenHelper::CloseStartPagePanel();
  EXPECT_TRUE(page->Pro_Value->GameObject()->ActiveSelf()) << "shown again for the next open";
  UILoadingPanelHelper::TryUpdateCheckResource(false, "dropped");  // no start page open
  EXPECT_EQ(TextOf(page->Text_CheckResource), "Checking resources…:");

  engine::Device::Default().SetLanguage(engine::SystemLanguage::Chinese);
  MainUIOpenHelper::OpenStartPage();
  EXPECT_EQ(page->LangeType->CurIndex(), 2);
}

TEST_F(LauncherPanelsTest, EveryBuiltInTextExistsInAllFourLanguages) {
  const auto& all = LocalLanguageHelper::Instance()->GetAll();
  for (std::int32_t id = 1; id <= 13; ++id) {
    const LocalLanguageConfig* record = LocalLanguageHelper::Instance()->GetConfig(id);
    ASSERT_NE(record, nullptr) << id;
    for (const std::string& text :
         {record->ChineseSimplified(), record->ChineseTraditional(), record->English(), record->Korea()})
      EXPECT_FALSE(text.empty()) << id;
  }
  EXPECT_EQ(all.size(), 13u);
  for (auto language :
       {engine::SystemLanguage::ChineseSimplified, engine::SystemLanguage::English, engine::SystemLanguage::Korean}) {
    const std::string text = LocalLanguageHelper::Instance()->GetLanguage(7, language);
    for (const char* slot : {"{0}", "{1}", "{2}", "{3}", "{4}"}) EXPECT_NE(text.find(slot), std::string::npos);
  }
}

}  // namespace
}  // namespace hull::test
