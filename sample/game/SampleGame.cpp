// The sample's game. It reaches the phone only inside the signed code package: the player knows
// none of it. Its entry object starts it; it takes over the screen from the launcher, opens the
// lobby through its panel tree from a downloaded package and counts the launches in the system
// save. The lobby lists the harbour's berths, keeps a red dot on the unread news, and has a
// sign-in, a purchase and a rewarded-advert button.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "hull/base/format/Format.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/data/save/LocalData.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/ui/controls/Selectable.h"
#include "hull/engine/ui/text/Text.h"
#include "hull/launcher/procedure/ProcedureSupport.h"
#include "hull/resources/loader/LoadAssetCallbacks.h"
#include "hull/resources/service/ResourceService.h"
#include "hull/sdk/adverts/AdConfig.h"
#include "hull/sdk/adverts/AdController.h"
#include "hull/sdk/billing/GooglePlayBillingHelper.h"
#include "hull/sdk/login/LoginHelper.h"
#include "hull/ui/hints/Com_Hint.h"
#include "hull/ui/hints/HintServices.h"
#include "hull/ui/launcher/LauncherPanels.h"
#include "hull/ui/lists/ItemPresentLoop.h"
#include "hull/ui/panels/UIServices.h"
#include "hull/ui/tree/UITreeHelper.h"

// Which build of the game this is; publishing new game code changes it.
#ifndef SAMPLE_GAME_BUILD
#define SAMPLE_GAME_BUILD "1"
#endif

namespace sample {

using hull::Ref;

constexpr const char* kLobbyPanel = "Panel_Lobby";
constexpr const char* kLobbyAsset = "Assets/BundleRes/UI/Panel_Lobby.prefab";
constexpr std::int32_t kLobbyLayer = 20;
constexpr std::int32_t kBerths = 100000;
// The news row, first in the list, carries the one red dot until it is read.
constexpr std::int32_t kNewsHint = 1;
constexpr std::int32_t kAdvertScene = 1;
constexpr const char* kGemsProduct = "gems.100";

// The lobby is the root of the game's one panel tree.
class LobbyInfo final : public hull::IUIInfo {
 public:
  std::string UIName() const override { return kLobbyPanel; }
  std::string AssetPath() const override { return kLobbyAsset; }
  std::int32_t UILayer() const override { return kLobbyLayer; }
  std::string UITreeScene() const override { return "Lobby"; }
  std::int32_t UIAniType() const override { return 0; }
  std::string Parent() const override { return {}; }
};

// The news hint: red until its row is visited, once per login.
class NewsHintInfo final : public hull::IHintInfo {
 public:
  std::int32_t Id() const override { return kNewsHint; }
  std::string Condition() const override { return "Unread"; }
  std::vector<std::int32_t> Childs() const override { return {}; }
  std::int32_t FunctionId() const override { return 0; }
  std::int32_t HintType() const override { return static_cast<std::int32_t>(hull::HintShowType::RedPoint); }
  std::int32_t State() const override { return 2; }
};

class UnreadCondition final : public hull::IHintConditon {
 public:
  explicit UnreadCondition(std::int32_t id) : id_(id) {}
  hull::HintShowType UpdateState(bool) override {
    return hull::HintServices::Instance()->GetClickHintState(id_) ? hull::HintShowType::RedPoint
                                                                  : hull::HintShowType::None;
  }

 private:
  std::int32_t id_;
};

// One rewarded advert in the lobby: one scene, one group, one unit of the phone's network.
class LobbyAdScene final : public hull::IAdSceneConfig {
 public:
  std::int32_t Id() const override { return kAdvertScene; }
  std::string Name() const override { return "LobbyGems"; }
  std::int32_t IosGroupId() const override { return 1; }
  std::int32_t AndroidGroupId() const override { return 1; }
};

class LobbyAdGroup final : public hull::IAdGroupConfig {
 public:
  std::int32_t Id() const override { return 1; }
  std::vector<std::int32_t> Units() const override { return {1}; }
  std::int32_t LoadType() const override { return 1; }
};

class LobbyAdUnit final : public hull::IAdUnitConfig {
 public:
  std::int32_t Id() const override { return 1; }
  std::string Name() const override { return "LobbyRewarded"; }
  std::int32_t Platform() const override { return static_cast<std::int32_t>(hull::AdPlatform::Admob); }
  std::int32_t Type() const override { return 0; }
  std::int32_t LoadCount() const override { return 0; }
  std::int32_t LimitMinutes() const override { return 0; }
  std::string PlacementId() const override { return "sample-lobby-rewarded"; }
  std::int32_t NoFillWait() const override { return 3; }
};

// What each berth row says: its number and, by turns, who is moored there.
std::string BerthName(std::int32_t index) {
  return index == 0 ? std::string("Harbour news") : hull::Format("Berth {0}", index);
}

std::string BerthDetail(std::int32_t index) {
  static const char* const ships[] = {"a fishing boat", "a ferry to the islands", "a cargo ship",
                                      "a tall ship",    "the pilot boat",         "empty: free to moor"};
  if (index == 0) return "The tide tables for this week are out.";
  return std::string("Moored: ") + ships[index % 6];
}

/// The lobby: the launch count, the three platform buttons with a line that shows their answers,
/// and a recycling list of the berths. Its first value is the launch count.
class LobbyPanel : public hull::UIPanelBase {
 public:
  Ref<hull::engine::Text> Text_Launches;
  Ref<hull::engine::Text> Text_Status;
  Ref<hull::engine::Text> Text_Advert;
  Ref<hull::engine::Button> Btn_SignIn;
  Ref<hull::engine::Button> Btn_Buy;
  Ref<hull::engine::Button> Btn_Advert;
  Ref<hull::ItemPresent_Loop> List;

  void OnGetAllComponent() override {
    Text_Launches = GetText("Text_Launches");
    Text_Status = GetText("Text_Status");
    Text_Advert = GetText("Text_Advert");
    Btn_SignIn = GetChild<hull::engine::Button>("Btn_SignIn");
    Btn_Buy = GetChild<hull::engine::Button>("Btn_Buy");
    Btn_Advert = GetChild<hull::engine::Button>("Btn_Advert");
    auto weak = Weak();
    List = GetItemPresent_Loop(
        "List",
        [weak](std::int32_t index, const Ref<hull::engine::GameObject>& item, const std::any&) {
          if (auto self = weak.lock()) self->RenderBerth(index, item);
        },
        nullptr);
  }

  void OnSetValues(const std::vector<std::any>& values) override {
    if (!values.empty()) launches_ = std::any_cast<std::int32_t>(values[0]);
  }

  void OnOpen() override {
    auto weak = Weak();
    OnPress(Btn_SignIn, [weak] {
      if (auto self = weak.lock()) self->SignIn();
    });
    OnPress(Btn_Buy, [weak] {
      if (auto self = weak.lock()) self->Buy();
    });
    OnPress(Btn_Advert, [weak] {
      if (auto self = weak.lock()) self->WatchAdvert();
    });
    advertReady_ = [weak](bool ready) {
      if (auto self = weak.lock()) self->ShowAdvertReady(ready);
    };
    hull::AdController::Instance()->AddAdStateChangeEvent(kAdvertScene, advertReady_);
    ShowAdvertReady(hull::AdController::Instance()->IsAdReady(kAdvertScene));
    if (hull::engine::IsAlive(List)) List->SetData(kBerths, 0);
    hull::HintServices::Instance()->StartUpdateHint();
  }

  void OnClose(hull::CloseTypeCode) override {
    hull::AdController::Instance()->RemoveAdStateChangeEvent(kAdvertScene, advertReady_);
  }

  void OnRefresh(bool) override {
    if (hull::engine::IsAlive(Text_Launches)) Text_Launches->SetText(hull::Format("{0}", launches_));
  }

 private:
  hull::WeakRef<LobbyPanel> Weak() { return std::static_pointer_cast<LobbyPanel>(shared_from_this()); }

  static void OnPress(const Ref<hull::engine::Button>& button, hull::Multicast<void()> action) {
    if (hull::engine::IsAlive(button)) button->SetOnClick(std::move(action));
  }

  void Say(const std::string& text) {
    if (hull::engine::IsAlive(Text_Status)) Text_Status->SetText(text);
    hull::engine::Log::Info("Lobby: " + text);
  }

  void RenderBerth(std::int32_t index, const Ref<hull::engine::GameObject>& item) {
    // A row may have lost a label or its hint or button (destroyed or moved away): it shows what
    // it still has.
    auto transform = item->Transform();
    auto label = [&](const char* name, const std::string& text) {
      auto child = transform->Find(name);
      auto found = child ? child->GetComponent<hull::engine::Text>() : nullptr;
      if (found) found->SetText(text);
    };
    label("Text_Name", BerthName(index));
    label("Text_Detail", BerthDetail(index));
    label("Text_Number", index == 0 ? std::string() : hull::Format("#{0}", index));
    // Only the news row carries the hint; recycled rows leave it.
    if (auto hint = item->GetComponent<hull::Com_Hint>()) hint->SetRedDotID(index == 0 ? kNewsHint : 0);
    auto weak = Weak();
    if (auto button = item->GetComponent<hull::engine::Button>()) {
      button->SetOnClick([weak, index] {
        if (auto self = weak.lock()) self->VisitBerth(index);
      });
    }
  }

  void VisitBerth(std::int32_t index) {
    if (index == 0) {
      auto hints = hull::HintServices::Instance();
      hints->SetClickHintState(kNewsHint);
      hints->ForceUpdateSomeHint(kNewsHint);
      Say("You read the harbour news.");
      return;
    }
    Say(hull::Format("Berth {0}: {1}", index, BerthDetail(index)));
  }

  void SignIn() {
    Say("Signing in...");
    auto weak = Weak();
    hull::LoginHelper::Instance()->StartLogin(
        hull::LoginPlatformType::GooglePlay,
        hull::LoginCallBack([weak](bool isSuccess, const Ref<hull::LoginUserInfo>& info) {
          auto self = weak.lock();
          if (!self) return;
          if (!isSuccess || !info || !info->Account) {
            self->Say("Sign-in failed.");
            return;
          }
          hull::LoginHelper::Instance()->SaveLoginInfo(hull::LoginPlatformType::GooglePlay, *info->Account);
          self->Say("Signed in as " + (info->NickName.empty() ? *info->Account : info->NickName) + ".");
        }));
  }

  void Buy() {
    const std::string order = hull::Format("lobby-{0}-{1}", launches_, ++orders_);
    Say("Buying 100 gems...");
    auto weak = Weak();
    hull::InAppPurchaseHelper::StartPay(kGemsProduct, order, [weak](bool isSuccess, const std::string& tokenOrMessage) {
      auto self = weak.lock();
      if (!isSuccess) {
        if (self) self->Say("The purchase failed: " + tokenOrMessage);
        return;
      }
      // The gems are given; the store may sell them again.
      hull::InAppPurchaseHelper::Custom(tokenOrMessage);
      if (self) self->Say("Bought 100 gems.");
    });
  }

  void WatchAdvert() {
    if (!hull::AdController::Instance()->IsAdReady(kAdvertScene)) {
      Say("No advert right now: try again in a moment.");
      return;
    }
    Say("Showing an advert...");
    auto weak = Weak();
    hull::AdController::Instance()->ShowAd(kAdvertScene, [weak](bool rewarded) {
      if (auto self = weak.lock()) self->Say(rewarded ? "The advert earned you 20 gems." : "No reward this time.");
    });
  }

  void ShowAdvertReady(bool ready) {
    if (hull::engine::IsAlive(Text_Advert)) Text_Advert->SetText(ready ? "Watch advert" : "Advert loading");
  }

  std::int32_t launches_ = 0;
  std::int32_t orders_ = 0;
  hull::Delegate<void(bool)> advertReady_;
};

/// The entry object's component: starts the game once the launcher has brought everything down.
class SampleGame : public hull::engine::Behaviour {
 public:
  std::string LobbyPanel = kLobbyPanel;
  std::string LobbyAsset = kLobbyAsset;

  void Start() override {
    hull::engine::Log::Info("Sample game build " SAMPLE_GAME_BUILD);
    auto ui = hull::UIServices::Instance();
    // The panel service finds the game's panels through this hook.
    ui->GetHotUITypes = [](const std::string& fullName) -> const hull::Type* {
      if (fullName == "UISystem.View.UILobbyPanel") return &hull::Type::Of<sample::LobbyPanel>();
      return nullptr;
    };

    hull::MainUIOpenHelper::CloseStartPagePanel();
    ui->ClosePanel("Panel_BlackMask", hull::CloseTypeCode::NormalClose);

    // Counted in memory; the pause and quit notices write the save.
    hull::LocalDataInt launches("SampleLaunches", hull::LocalDataType::System, 0);
    launches.SetValue(launches.Value() + 1);
    const std::int32_t count = launches.Value();

    StartServices();
    launches_ = count;
    OpenLobby();
  }

  /// The launcher entered its last step again: the game is already up. After the retry of a lobby
  /// that failed to load, the road has brought its package down again: the lobby opens now.
  void StartHot() {
    hull::engine::Log::Info("Sample game started again");
    auto ui = hull::UIServices::Instance();
    hull::MainUIOpenHelper::CloseStartPagePanel();
    ui->ClosePanel("Panel_BlackMask", hull::CloseTypeCode::NormalClose);
    if (!ui->IsPanelOpen(LobbyPanel)) OpenLobby();
  }

 private:
  // The lobby's template is loaded first, by the game itself, so that a failure is heard: a
  // package that fails to open has been dropped by then, and the retry box runs the launcher's
  // road again, which downloads it and ends in StartHot. The template is held until the tree has
  // opened the lobby from it.
  void OpenLobby() {
    auto weak = hull::WeakRef<SampleGame>(std::static_pointer_cast<SampleGame>(shared_from_this()));
    auto callbacks = hull::MakeRef<hull::LoadAssetCallbacks<hull::engine::GameObject>>(
        [weak](const std::string&, const Ref<hull::engine::GameObject>& asset, float, const std::any&) {
          auto self = weak.lock();
          if (!self) {
            hull::ResourceService::Instance()->UnloadAsset(asset);
            return;
          }
          self->OpenLobbyFrom(asset);
        },
        [](const std::string& assetName, hull::LoadResourceStatus, const std::string& message, const std::any&) {
          hull::engine::Log::Error("The lobby could not be loaded: '" + assetName + "': " + message);
          hull::OpenRetryBox(&hull::RestartResourceRoad);
        });
    hull::ResourceService::Instance()->LoadAsset<hull::engine::GameObject>(LobbyAsset, 0, callbacks);
  }

  void OpenLobbyFrom(const Ref<hull::engine::GameObject>& asset) {
    auto ui = hull::UIServices::Instance();
    const std::int32_t count = launches_;
    ui->RegisterOpenOneCall(LobbyPanel, [asset, count](const hull::Ref<hull::UIPanelBase>&) {
      hull::ResourceService::Instance()->UnloadAsset(asset);
      hull::engine::Log::Info(hull::Format("Sample game running: launch {0}", count));
    });
    hull::UITreeHelper::Instance()->CheckTree(LobbyPanel, kLobbyLayer, 0, {std::any(count)});
  }

  std::int32_t launches_ = 0;

  // The lobby's tree, its hint, the store connection and the advert.
  void StartServices() {
    auto tree = hull::UITreeHelper::Instance();
    if (tree->AllTreeObjects().empty()) tree->Init({hull::MakeRef<LobbyInfo>()});

    auto hints = hull::HintServices::Instance();
    if (!hints->GetHint(kNewsHint)) {
      hints->Init({hull::MakeRef<NewsHintInfo>()}, [](const Ref<hull::IHintInfo>& info) -> Ref<hull::IHintConditon> {
        return hull::MakeRef<UnreadCondition>(info->Id());
      });
    }

    hull::InAppPurchaseHelper::Init();

    auto adverts = hull::AdController::Instance();
    if (!adverts->IsInit()) {
      adverts->Init({hull::MakeRef<LobbyAdScene>()}, {hull::MakeRef<LobbyAdGroup>()}, {hull::MakeRef<LobbyAdUnit>()},
                    false, false);
    }
  }
};

}  // namespace sample

HULL_REGISTER_TYPE(sample::LobbyPanel) {
  type.Base<hull::UIPanelBase>();
}
HULL_REGISTER_TYPE(sample::SampleGame) {
  type.Base<hull::engine::Behaviour>()
      .Field("LobbyPanel", &sample::SampleGame::LobbyPanel)
      .Field("LobbyAsset", &sample::SampleGame::LobbyAsset)
      .Method("StartHot", &sample::SampleGame::StartHot);
}
