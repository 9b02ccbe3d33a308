#include "hull/core/strings/NumUnitHelper.h"

#include <unordered_map>

#include "hull/base/globals/Globals.h"

namespace hull {

namespace {
struct UnitTable {
  std::unordered_map<std::int32_t, std::string> units{{1, "k"}, {2, "M"}, {3, "B"}};
};
}  // namespace

std::string NumUnitHelper::GetUnit(std::int32_t unitNum) {
  if (unitNum <= 0) return {};
  return GetASCIIUnit(unitNum);
}

std::string NumUnitHelper::GetASCIIUnit(std::int32_t unitNum) {
  if (unitNum <= 0) return {};
  auto& units = Globals::Get<UnitTable>().units;
  if (auto found = units.find(unitNum); found != units.end()) return found->second;
  // Letters numbered 1 = "a" to 26 = "z", counted without a zero digit: 27 is "aa", 702 "zz".
  std::string suffix;
  for (std::int64_t m = static_cast<std::int64_t>(unitNum) - DEFAULTUNITNUM; m > 0; m = (m - 1) / UNITCIRCLE) {
    suffix.insert(0, InterGetUnit(static_cast<std::int32_t>((m - 1) % UNITCIRCLE + 1)));
  }
  units.emplace(unitNum, suffix);
  return suffix;
}

std::string NumUnitHelper::InterGetUnit(std::int32_t unitNum) {
  return std::string(1, static_cast<char>(UNITASCIISTART - 1 + unitNum));
}

}  // namespace hull
