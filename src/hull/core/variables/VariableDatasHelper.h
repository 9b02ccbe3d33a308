#pragma once

#include <cstdint>
#include <unordered_map>

#include "hull/base/error/Error.h"
#include "hull/base/memory/Ref.h"
#include "hull/core/variables/Variable.h"

namespace hull {

/// Something that keeps named variables under integer keys.
class IVariableDatas {
 public:
  virtual ~IVariableDatas() = default;
  virtual std::unordered_map<std::int32_t, Ref<Variable<>>>& VariableDatas() = 0;
};

/// Typed access to an IVariableDatas.
class VariableDatasHelper {
 public:
  VariableDatasHelper() = delete;

  /// Stores `variable` under `key`, replacing any earlier one.
  static void AddVariableData(IVariableDatas& variableDatas, std::int32_t key, Ref<Variable<>> variable) {
    variableDatas.VariableDatas()[key] = std::move(variable);
  }
  /// False with null when `key` is missing; otherwise true with the stored variable as a T (null
  /// for a stored empty entry). Throws CastError for a variable of another class.
  template <class T>
  static bool TryGetVariableData(IVariableDatas& variableDatas, std::int32_t key, Ref<T>& variable) {
    variable = nullptr;
    auto& datas = variableDatas.VariableDatas();
    auto found = datas.find(key);
    if (found == datas.end()) return false;
    if (!found->second) return true;
    variable = std::dynamic_pointer_cast<T>(found->second);
    if (!variable) throw CastError("The variable is not a '" + Type::Of<T>().FullName() + "'.");
    return true;
  }
};

}  // namespace hull
