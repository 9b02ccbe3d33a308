/*
 * Combines a table's base value with the changes collected for the same index. Changes are first
 * summed into a flat and a percentage part, and a lookup applies both sums only when the value is
 * read. The base table and the collected changes may each be null, which counts as a base of 0 or
 * as no change.
 */
#include "hull/gamedata/configvalue/ExcelValues.h"

#include "hull/base/math/Scalar.h"

namespace hull {
namespace {

float TableValue(const ChangeExcelValueConfigDic* config, std::int32_t index) {
  if (!config) return 0;
  auto found = config->find(index);
  return found == config->end() || !found->second ? 0.0F : found->second->Value();
}

const ChangeExcelValueConfigCollect* CollectOf(const ChangeExcelValueConfigCollects* collects, std::int32_t index) {
  if (!collects) return nullptr;
  auto found = collects->find(index);
  return found == collects->end() ? nullptr : found->second.get();
}

}  // namespace

void ChangeExcelValueConfigCollect::CollectValue(const IChangeExcelValueConfig& changeExcelValueConfig) {
  if (changeExcelValueConfig.ValueType() == 0) {
    Value += changeExcelValueConfig.Value();
  } else {
    ValuePro += changeExcelValueConfig.Value();
  }
}

float ConfigValueHelper::GetFloatExcelValue(const ChangeExcelValueConfigDic* config, std::int32_t index,
                                            const ChangeExcelValueConfigCollects* collects) {
  const float t = TableValue(config, index);
  const auto* c = CollectOf(collects, index);
  if (!c) return t;
  // Both sums work on the plain table value, so the percentage does not scale the flat part: 100
  // with flat 10 and percentage 0.1 gives 110 + 10 = 120, not 121.
  return (t + c->Value) + t * c->ValuePro;
}

std::int32_t ConfigValueHelper::GetIntExcelValue(const ChangeExcelValueConfigDic* config, std::int32_t index,
                                                 const ChangeExcelValueConfigCollects* collects) {
  const std::int32_t r = math::RoundToInt(TableValue(config, index));
  const auto* c = CollectOf(collects, index);
  if (!c) return r;
  const float rf = static_cast<float>(r);
  // The base is rounded before the changes, the result truncated after them: 2.5 becomes 2, and
  // with a flat 0.9 the sum 2.9 gives 2.
  return math::TruncateToInt((c->Value + rf) + c->ValuePro * rf);
}

}  // namespace hull
