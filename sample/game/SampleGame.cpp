// The sample's game. It reaches the phone only inside the signed code package: the player knows
// none of it. Its entry object starts it; it takes over the screen from the launcher, opens the
// lobby from a downloaded package and counts the launches in the system save.

#include <any>
#include <cstdint>
#include <string>

#include "hull/base/format/Format.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/data/save/LocalData.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/ui/rect/RectTransform.h"
#include "hull/engine/ui/text/Text.h"
#include "hull/ui/launcher/LauncherPanels.h"
#include "hull/ui/panels/UIServices.h"

// Which build of the game this is; publishing new game code changes it.
#ifndef SAMPLE_GAME_BUILD
#define SAMPLE_GAME_BUILD "1"
#endif

namespace sample {

/// The lobby: a picture of the harbour and how many times the game was launched here. Its first
/// value is that count.
class LobbyPanel : public hull::UIPanelBase {
 public:
  hull::Ref<hull::engine::Text> Text_Launches;

  void OnGetAllComponent() override { Text_Launches = GetText("Text_Launches"); }
  void OnSetValues(const std::vector<std::any>& values) override {
    if (!values.empty()) launches_ = std::any_cast<std::int32_t>(values[0]);
  }
  void OnOpen() override {
    // A pooled panel is made away from the UI root and moved under its layer; placing it again
    // lays its children out for the screen they are now on.
    if (auto rect = UIGo()->GetComponent<hull::engine::RectTransform>()) rect->ForceUpdateRectTransforms();
  }
  void OnRefresh(bool) override {
    if (Text_Launches) Text_Launches->SetText(hull::Format("{0}", launches_));
  }

 private:
  std::int32_t launches_ = 0;
};

/// The entry object's component: starts the game once the launcher has brought everything down.
class SampleGame : public hull::engine::Behaviour {
 public:
  std::string LobbyPanel = "Panel_Lobby";
  std::string LobbyAsset = "Assets/BundleRes/UI/Panel_Lobby.prefab";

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

    ui->RegisterOpenOneCall(LobbyPanel, [count](const hull::Ref<hull::UIPanelBase>&) {
      hull::engine::Log::Info(hull::Format("Sample game running: launch {0}", count));
    });
    ui->OpenPanelAsync(LobbyPanel, LobbyAsset, 20, 0, {std::any(count)});
  }

  /// The launcher entered its last step again: the game is already up.
  void StartHot() { hull::engine::Log::Info("Sample game started again"); }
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
