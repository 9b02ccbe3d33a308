#include "hull/launcher/hotfix/HotFixGameService.h"

#include "hull/base/reflect/TypeBuilder.h"
#include "hull/core/log/LogHelper.h"
#include "hull/core/paths/PathHelper.h"
#include "hull/core/strings/StringHelper.h"
#include "hull/engine/assets/Assets.h"
#include "hull/engine/log/Log.h"
#include "hull/gamedata/config/GameInfoConfigServices.h"
#include "hull/launcher/procedure/ProcedureSupport.h"
#include "hull/resources/pool/AssetObject.h"
#include "hull/resources/pool/ResourceObject.h"
#include "hull/resources/service/ResourceService.h"
#include "hull/sdk/config/SDKConfigDatas.h"

namespace hull {

HULL_REGISTER_TYPE(ProcedureHotInit) {
  type.Base<ProcedureBase>();
}

namespace {

bool IsUseCodeHot() {
  auto config = SDKConfigDatas::Instance();
  return config && config->SdkConfigData() && config->SdkConfigData()->IsUseCodeHot;
}

const char* ResultName(engine::MetadataResult result) {
  switch (result) {
    case engine::MetadataResult::Ok:
      return "Ok";
    case engine::MetadataResult::BadFormat:
      return "BadFormat";
    case engine::MetadataResult::BadSignature:
      return "BadSignature";
    case engine::MetadataResult::NotMetadata:
      return "NotMetadata";
    case engine::MetadataResult::InterfaceMismatch:
      return "InterfaceMismatch";
  }
  return "Unknown";
}

// Tells the controller that the package holding `assetName` is damaged (it drops a downloaded one).
void ReportDamagedPackageOf(const std::string& assetName, const std::string& why) {
  auto service = ResourceService::Existing();
  auto controller = service && service->IsInit() ? service->RequireController() : nullptr;
  auto base = std::dynamic_pointer_cast<ResourceControllerBase>(controller);
  if (!base) return;
  const AssetInfo* asset = base->GetAssetInfo(assetName);
  const ResourceInfo* package = asset ? base->GetResourceInfo(asset->ResourceName()) : nullptr;
  if (!package) return;
  const ResourceInfo copy = *package;
  base->OnResourceDamaged(copy, why);
}

}  // namespace

void StopOnTheRoad(const std::string&, const std::string& message) {
  engine::Log::Error(message);
  // A package whose bytes failed was dropped where the loader opened it; the stop guesses at none.
  // What was loaded on the way must not serve the retry: the pools free what nothing holds.
  auto service = ResourceService::Existing();
  auto controller = service && service->IsInit() ? service->RequireController() : nullptr;
  if (auto base = std::dynamic_pointer_cast<ResourceControllerBase>(controller)) {
    if (const auto& loader = base->ResourceLoader()) {
      if (const auto& assets = loader->AssetPool()) assets->ReleaseAllUnused();
      if (const auto& packages = loader->ResourcePool()) packages->ReleaseAllUnused();
    }
  }
  // The service is made anew by the next ProcedureHotInit, and loads everything again.
  if (auto hotFix = HotFixGameService::Existing(); hotFix && !hotFix->IsInitlized()) hotFix->Dispose();
  try {
    OpenRetryBox(RestartResourceRoad);
  } catch (const std::exception& error) {
    // Without the launcher's panels the log is all there is; the stop must not end the frame.
    engine::Log::Error(std::string("The message box could not be opened: ") + error.what());
  }
}

template <class T>
void HotFixGameService::Load(const std::string& assetName, Delegate<void(const Ref<T>&)> arrived) {
  // The service may be disposed while a load runs: the callbacks hold it weakly.
  WeakRef<HotFixGameService> weak = std::static_pointer_cast<HotFixGameService>(shared_from_this());
  auto callbacks = MakeRef<LoadAssetCallbacks<T>>(
      [weak, arrived](const std::string&, const Ref<T>& asset, float, const std::any&) {
        // Held while the step runs, which may dispose the service.
        if (auto self = weak.lock()) arrived(asset);
      },
      [weak](const std::string& name, LoadResourceStatus, const std::string& errorMessage, const std::any&) {
        // A service already gone (disposed by an earlier stop, or by the game code) stops nothing.
        if (weak.expired()) return;
        StopOnTheRoad(name, "The game could not be brought up: '" + name + "' did not load: " + errorMessage);
      });
  ResourceService::Instance()->LoadAsset<T>(assetName, 0, callbacks);
}

void HotFixGameService::OnInit() {
  const std::string codeAsset = AssetPathHelper::GetHotFixAssetPath(std::string(HotProjectName) + ".dll");
  if (!IsUseCodeHot()) {
    OnInitComplete(false);
    return;
  }
  Load<engine::TextAsset>(codeAsset, [this, codeAsset](const Ref<engine::TextAsset>& asset) {
    const auto& bytes = asset->Bytes();
    // The code package may carry metadata of its own; what it answers is not looked at.
    engine::HotCode::SupplementMetadata(bytes, engine::MetadataMode::Consistent);
    try {
      SetAssembly(engine::HotCode::LoadCode(bytes));
    } catch (const Error& error) {
      ResourceService::Instance()->UnloadAsset(asset);
      // The package's bytes opened but what they hold fails its check: that package is the damaged one.
      ReportDamagedPackageOf(codeAsset, error.what());
      StopOnTheRoad(codeAsset, std::string("The game code was refused: ") + error.what());
      return;
    }
    ResourceService::Instance()->UnloadAsset(asset);
    OnInitComplete(true);
  });
}

void HotFixGameService::OnInitComplete(bool loadAot) {
  if (!loadAot) {
    InitHotFixScript();
    return;
  }
  engine::Log::Info("loadAOT");
  loadedAotCount_ = 0;
  auto config = GameInfoConfigServices::GetConfig<AotDllConfig>();
  const std::vector<std::string> dlls = config ? config->AotDlls : std::vector<std::string>{};
  if (dlls.empty()) {
    InitHotFixScript();
    return;
  }
  const auto total = static_cast<std::int32_t>(dlls.size());
  for (const auto& dll : dlls) {
    const std::string assetName = AssetPathHelper::GetHotFixAssetPath(dll + ".dll");
    Load<engine::TextAsset>(assetName, [this, assetName, total](const Ref<engine::TextAsset>& asset) {
      engine::Log::Info("LoadMetadataForAOTAssembly : " + assetName);
      try {
        const auto result = engine::HotCode::SupplementMetadata(asset->Bytes(), engine::MetadataMode::Superset);
        if (result != engine::MetadataResult::Ok) {
          engine::Log::Error(StringHelper::FormatS("Load AOT[{0}] Failure : {1}", assetName, ResultName(result)));
        }
      } catch (const std::exception& error) {
        engine::Log::Error(StringHelper::FormatS("Load AOT[{0}] Failure : {1}", assetName, error.what()));
      }
      if (++loadedAotCount_ == total) InitHotFixScript();
    });
  }
}

void HotFixGameService::InitHotFixScript() {
  Load<engine::GameObject>(GameMainAsset, [this](const Ref<engine::GameObject>& entry) {
    SetIsInitlized(true);
    LogHelper::Log("InitHotFixScript load asset " + entry->Name() + " " + Type::Of(*entry).FullName(),
                   LogTags::Default);
    _hotFixMain = engine::Instantiate(entry);
    engine::DontDestroyOnLoad(_hotFixMain);
  });
}

void HotFixGameService::StartHot() {
  if (engine::IsAlive(_hotFixMain))
    _hotFixMain->BroadcastMessage("StartHot", engine::SendMessageOptions::DontRequireReceiver);
}

void ProcedureHotInit::OnEnter(const Owner& owner) {
  ProcedureBase::OnEnter(owner);
  Guard([&] {
    _isInit = false;
    // Part of the road too: a configuration package that can't be loaded stops it with the box.
    GameInfoConfigServices::Init(WhileAlive<const std::string&, const std::string&>(
        [](const std::string& assetName, const std::string& errorMessage) {
          StopOnTheRoad(assetName, "The game configuration could not be loaded: '" + assetName +
                                       "' did not load: " + errorMessage);
        }));
  });
}

void ProcedureHotInit::OnUpdate(const Owner&, float, float) {
  Guard([&] {
    if (!GameInfoConfigServices::IsInit() || _isInit) return;
    _isInit = true;
    auto service = HotFixGameService::Instance();
    if (service->IsInitlized()) service->StartHot();
  });
}

}  // namespace hull
