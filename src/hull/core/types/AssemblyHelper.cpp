/*
 * Lists the modules the dynamic loader has mapped and answers type queries from the reflection
 * registry. The two sources are separate: no type query looks at the module list. Lookup by name
 * tries a cache held in Globals first and asks the registry on a miss.
 */
#include "hull/core/types/AssemblyHelper.h"

#include <link.h>

#include <unordered_map>

#include "hull/base/error/Error.h"
#include "hull/base/globals/Globals.h"

namespace hull {

namespace {
// Holds only names that were found, so no entry maps to null.
struct CachedTypes {
  std::unordered_map<std::string, const Type*> byName;
};

// Called by dl_iterate_phdr once per module; returning 0 keeps the walk going, any other value
// would end it.
int AddModule(dl_phdr_info* info, size_t, void* data) {
  auto& modules = *static_cast<std::vector<std::string>*>(data);
  std::string name = info->dlpi_name ? info->dlpi_name : "";
  // The loader reports the main program first and with an empty name, so only an unnamed module at
  // the head of the list becomes "<main>"; later unnamed ones are skipped.
  if (name.empty() && modules.empty()) name = "<main>";
  if (!name.empty()) modules.push_back(std::move(name));
  return 0;
}
}  // namespace

std::vector<std::string> AssemblyHelper::GetAssemblies() {
  std::vector<std::string> modules;
  dl_iterate_phdr(&AddModule, &modules);
  return modules;
}

std::vector<const Type*> AssemblyHelper::GetTypes() {
  return Type::All();
}

std::vector<const Type*> AssemblyHelper::GetTypes(const Delegate<bool(const Type*)>& predicate) {
  if (!predicate) throw NullError("Predicate is invalid.");
  std::vector<const Type*> types;
  for (const Type* type : Type::All()) {
    if (predicate(type)) types.push_back(type);
  }
  return types;
}

void AssemblyHelper::GetTypes(std::vector<const Type*>* results) {
  if (!results) throw NullError("Results is invalid.");
  *results = Type::All();
}

const Type* AssemblyHelper::GetType(std::string_view typeName) {
  if (typeName.empty()) throw ArgumentError("Type name is invalid.");
  auto& cache = Globals::Get<CachedTypes>().byName;
  std::string name(typeName);
  if (auto found = cache.find(name); found != cache.end()) return found->second;
  const Type* type = Type::Find(typeName);
  if (type) cache.emplace(std::move(name), type);
  return type;
}

}  // namespace hull
