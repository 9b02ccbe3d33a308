#pragma once

#include <string>

#include "hull/engine/assets/Assets.h"
#include "hull/sdk/config/SDKChannelConfigData.h"

namespace hull {

/// Names the channel of this build: a settings asset in the built-in resources at
/// "Config/SDKConfigData" whose `Channel` chooses the channel settings. Main thread only.
class SDKConfigDatas : public engine::ScriptableObject {
 public:
  std::string Channel;

  /// The loaded asset: loaded from the built-in resources on first use, and again whenever the
  /// held one is gone; each load chooses the channel settings of its `Channel`. Null when the
  /// application has no such asset.
  static Ref<SDKConfigDatas> Instance();

  /// The settings of the chosen channel; null until one was found.
  const Ref<SDKChannelConfigData>& SdkConfigData() const { return sdkConfigData_; }
  void SetSdkConfigData(Ref<SDKChannelConfigData> data) { sdkConfigData_ = std::move(data); }

  /// The chosen channel's settings of `Instance()`, for the platform services. Throws NullError
  /// "The channel settings are missing." when the application has no settings asset or none for
  /// its channel.
  static SDKChannelConfigData& RequireChannelData();

  /// Logs "SDKConfigDatas <channel>" and takes that channel's settings; when there are none, logs
  /// the error "Not Find Channel <channel>" and keeps the settings held.
  void GetChooseData(const std::string& sdkChannel);
  /// "Config/ChannelConfigData/ChannelConfigData_" followed by `channel`.
  static std::string GetFilePath(const std::string& channel);

 private:
  Ref<SDKChannelConfigData> sdkConfigData_;
};

}  // namespace hull
