#include "hull/resources/pool/SceneAsset.h"

#include "hull/base/format/Format.h"
#include "hull/base/globals/Globals.h"

namespace hull {

namespace {
// The next number to hand out; wraps past the largest.
struct SceneAssetSerial {
  std::uint32_t m_SerialId = 0;
};
}  // namespace

SceneAsset::SceneAsset() {
  std::uint32_t& serial = Globals::Get<SceneAssetSerial>().m_SerialId;
  m_Id = static_cast<std::int32_t>(serial);
  ++serial;
}

std::string SceneAsset::ToString() const {
  return Format("SceneAsset {0}", m_Id);
}

}  // namespace hull
