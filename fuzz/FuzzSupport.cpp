/*
 * Gives fuzz inputs the same starting state: globals are cleared first, then the quiet log and
 * fixed save key are set again.
 */
#include "FuzzSupport.h"

#include "hull/base/globals/Globals.h"
#include "hull/engine/app/AppConfig.h"
#include "hull/engine/log/Log.h"

namespace hull::fuzz {

void Prepare() {
  engine::Log::SetConsole(false);
  engine::AppConfig config;
  config.SaveKey = "000102030405060708090a0b0c0d0e0f";
  engine::AppConfig::SetCurrent(config);
}

void Reset() {
  Globals::Reset();
  Prepare();
}

}  // namespace hull::fuzz
