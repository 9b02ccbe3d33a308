#pragma once

#include <cstdint>
#include <string>

#include "hull/base/reflect/Object.h"

namespace hull {

/// Stands in the asset pool for a scene loaded from a package, which has no asset of its own. Each
/// takes the next number of one process-wide counter, from 0 after a reset of the global store.
/// Main thread only.
class SceneAsset final : public Object {
 public:
  SceneAsset();

  std::int32_t Id() const { return m_Id; }
  /// "SceneAsset " and the number in decimal.
  std::string ToString() const;

 private:
  std::int32_t m_Id;
};

}  // namespace hull
