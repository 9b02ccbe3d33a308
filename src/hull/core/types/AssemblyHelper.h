#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/reflect/Type.h"

namespace hull {

/// Finds types by name over the code loaded in the process. Lookups go through the type registry,
/// so types of code loaded later (hot code) are found too. Main thread only.
class AssemblyHelper {
 public:
  AssemblyHelper() = delete;

  /// The code modules loaded in the process now (the program and its shared objects), by path.
  static std::vector<std::string> GetAssemblies();
  /// Every type known to the registry, in the order they became known.
  static std::vector<const Type*> GetTypes();
  /// Those for which `predicate` holds. Throws NullError for an empty predicate.
  static std::vector<const Type*> GetTypes(const Delegate<bool(const Type*)>& predicate);
  /// Replaces the content of `results` with every type. Throws NullError "Results is invalid."
  /// for null.
  static void GetTypes(std::vector<const Type*>* results);
  /// The type of this full name ("engine.Transform", "Game.Hero"), remembered once found; null
  /// when there is none, and then the next call searches again. Throws ArgumentError "Type name is
  /// invalid." for an empty name.
  static const Type* GetType(std::string_view typeName);
};

}  // namespace hull
