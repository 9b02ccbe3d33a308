#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "hull/base/reflect/Type.h"
#include "hull/data/hidden/HideValues.h"

namespace hull {

/// The switches of the remote start-up configuration, for the game code to read. Static state in
/// the global store, at its start values until a section is applied; main thread only.
class GameControllerHelper {
 public:
  GameControllerHelper() = delete;

  /// The built-in object template of the in-game log viewer that "IsCreateReport" creates.
  static constexpr const char* LogViewerTemplate = "Debug/LogViewer";

  static std::optional<std::string>& KeFuStr();
  static std::int32_t& OneFrameCreate();
  static HideBool& IsAllFunctionOpen();
  static HideBool& IsHaveGuide();
  static HideBool& ReStartInLogin();
  static float& LoginWaitTime();
  static bool& IsOpenSubscription();
  static bool& IsPayDevelop();
  static std::int32_t& PayQueryTokenCount();
  static float& PayQueryTokenTemp();
  static std::string& CallBackServer();
  static bool CanUsePay();
  static void SetCanUsePay(bool value);
  static HideBool& AdTest();
  static bool& IsAdSafeCheck();

  /// Applies one section of the start-up configuration, key by key; a null section logs an error
  /// and changes nothing. A value that can't be read as its key needs throws FormatError at that
  /// key: the keys before it stay applied. Numbers are read the same whatever the locale.
  static void SetControllerData(const Json* jObject);
  static std::optional<std::string> GetKeFuInfo();
};

}  // namespace hull
