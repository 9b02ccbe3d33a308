#include "hull/core/ids/IdGenerateHelper.h"

#include "hull/base/globals/Globals.h"

namespace hull {

IdGenerateHelper& IdGenerateHelper::IdGenerate() {
  return Globals::Get<IdGenerateHelper>();
}

std::int64_t IdGenerateHelper::GenerateGameId() {
  gameIdCount_ = static_cast<std::int64_t>(static_cast<std::uint64_t>(gameIdCount_) + 1);
  return gameIdCount_;
}

}  // namespace hull
