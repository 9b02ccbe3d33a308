/*
 * Holds the process-wide table of run-time type descriptors and the queries on them. A descriptor
 * is created through Intern the first time its type is asked for and is never freed, so its
 * address can stand for the type. Describe and TypeBuilder then fill in its flags, factory, bases
 * and members, which the queries read. The registry's mutex guards the tables and the relation
 * cache, not the contents of a descriptor.
 */
#include "hull/base/reflect/Type.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <unordered_map>

#include "hull/base/error/Error.h"

namespace hull {

// Turns the demangled name into the dotted form: hull::engine::Transform gives engine.Transform,
// while myhull::Item gives myhull.Item, since "hull" doesn't start a word there. When demangling
// fails, the raw name goes through the same steps.
std::string TypeFullName(const std::type_info& info) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : info.name();
  std::free(demangled);
  std::string out;
  out.reserve(name.size());
  for (size_t i = 0; i < name.size();) {
    bool atWordStart = i == 0 || !(std::isalnum(static_cast<unsigned char>(name[i - 1])) || name[i - 1] == '_');
    if (atWordStart && name.compare(i, 6, "hull::") == 0) {
      i += 6;
    } else if (name.compare(i, 2, "::") == 0) {
      out += '.';
      i += 2;
    } else {
      out += name[i++];
    }
  }
  return out;
}

// The mutex is recursive because IsSubclassOf calls itself on declared bases while holding it.
struct TypeRegistry {
  std::recursive_mutex mutex;
  std::unordered_map<std::type_index, Type*> byIndex;
  std::unordered_map<std::string, Type*> byName;
  std::vector<Type*> ordered;
  std::map<std::pair<const Type*, const Type*>, bool> relations;

  // Never destroyed: types outlive every global, including those of code loaded at run time.
  static TypeRegistry& Get() {
    static TypeRegistry* registry = new TypeRegistry();
    return *registry;
  }
};

Type::Type(std::type_index index, std::string fullName) : index_(index), fullName_(std::move(fullName)) {}

Type& Type::Intern(const std::type_info& info, bool isClass) {
  auto& registry = TypeRegistry::Get();
  std::lock_guard lock(registry.mutex);
  auto found = registry.byIndex.find(std::type_index(info));
  if (found != registry.byIndex.end()) return *found->second;
  auto* type = new Type(std::type_index(info), TypeFullName(info));
  type->isClass_ = isClass;
  registry.byIndex.emplace(type->index_, type);
  // emplace keeps the entry already there, so of two types with the same dotted name, such as
  // hull::A and a global A, Find gives the one interned first.
  registry.byName.emplace(type->fullName_, type);
  registry.ordered.push_back(type);
  return *type;
}

const Type& Type::Of(const Object& object) {
  // Only a class can be the dynamic type of an object, described or not.
  return Intern(typeid(object), true);
}

const Type& Object::GetType() const {
  return Type::Of(*this);
}

const Type* Type::Find(std::string_view fullName) {
  auto& registry = TypeRegistry::Get();
  std::lock_guard lock(registry.mutex);
  auto found = registry.byName.find(std::string(fullName));
  return found == registry.byName.end() ? nullptr : found->second;
}

std::vector<const Type*> Type::All() {
  auto& registry = TypeRegistry::Get();
  std::lock_guard lock(registry.mutex);
  return {registry.ordered.begin(), registry.ordered.end()};
}

// Scans from the end and counts angle brackets: in engine.Box<engine.Item> the inner dot is met at
// depth 1 and skipped, which leaves Box<engine.Item>. The view points into fullName_.
std::string_view Type::Name() const {
  std::string_view name = fullName_;
  // The last dot outside template arguments.
  int depth = 0;
  for (size_t i = name.size(); i-- > 0;) {
    if (name[i] == '>') ++depth;
    if (name[i] == '<') --depth;
    if (name[i] == '.' && depth == 0) return name.substr(i + 1);
  }
  return name;
}

std::string_view Type::Namespace() const {
  std::string_view name = Name();
  if (name.size() == fullName_.size()) return {};
  return std::string_view(fullName_).substr(0, fullName_.size() - name.size() - 1);
}

bool Type::IsSubclassOf(const Type& base) const {
  if (this == &base) return false;
  auto& registry = TypeRegistry::Get();
  std::lock_guard lock(registry.mutex);
  auto key = std::make_pair(this, &base);
  auto found = registry.relations.find(key);
  if (found != registry.relations.end()) return found->second;
  bool result = false;
  // The thrower throws a null pointer to this type and the base's catcher tries to catch it as a
  // pointer to the base, so the language's own conversion rules decide. When either half is
  // missing, the declared bases decide instead. Throwing is slow, which is why the answer is
  // cached below.
  if (thrower_ && base.catcher_) {
    result = base.catcher_(thrower_);
  } else {
    for (const Type* declared : bases_) {
      if (declared == &base || declared->IsSubclassOf(base)) {
        result = true;
        break;
      }
    }
  }
  registry.relations.emplace(key, result);
  return result;
}

bool Type::IsInstance(const Object& object) const {
  return Of(object).IsAssignableTo(*this);
}

std::shared_ptr<Object> Type::CreateInstance() const {
  if (!factory_) throw InvalidOperationError("Type '" + fullName_ + "' can't be created by type.");
  return factory_();
}

// Under multiple inheritance a class's part of an object may lie at another address than its
// Object part. Field accessors cast straight back from void*, so they need the address that the
// dynamic_cast in adjust_ finds.
void* Type::Adjust(Object& object) const {
  return adjust_ ? adjust_(&object) : nullptr;
}

const void* Type::Adjust(const Object& object) const {
  return adjust_ ? adjust_(const_cast<Object*>(&object)) : nullptr;
}

// The pointers lead into the types' own vectors, so registering another field can invalidate them.
// A base reached by two paths is listed twice.
std::vector<const FieldInfo*> Type::Fields() const {
  std::vector<const FieldInfo*> out;
  for (const auto& field : fields_) out.push_back(&field);
  for (const Type* base : bases_) {
    for (const FieldInfo* field : base->Fields()) out.push_back(field);
  }
  return out;
}

const FieldInfo* Type::FindField(std::string_view name) const {
  for (const auto& field : fields_) {
    if (field.Name == name) return &field;
  }
  for (const Type* base : bases_) {
    if (const FieldInfo* field = base->FindField(name)) return field;
  }
  return nullptr;
}

const MethodInfo* Type::FindMethod(std::string_view name) const {
  for (const auto& method : methods_) {
    if (method.Name == name) return &method;
  }
  for (const Type* base : bases_) {
    if (const MethodInfo* method = base->FindMethod(name)) return method;
  }
  return nullptr;
}

// Where several names share a value, the first one registered is given.
std::optional<std::string_view> Type::EnumName(std::int64_t value) const {
  for (const auto& entry : enumValues_) {
    if (entry.Value == value) return entry.Name;
  }
  return std::nullopt;
}

std::optional<std::int64_t> Type::ParseEnum(std::string_view name) const {
  for (const auto& entry : enumValues_) {
    if (entry.Name == name) return entry.Value;
  }
  return std::nullopt;
}

// The default refuses whatever it is given; the codec for references handles a JSON null itself
// before it calls this.
std::shared_ptr<Object> JsonBindContext::ResolveReference(const Json&, const Type& expected) {
  throw FormatError("A reference to a '" + expected.FullName() + "' can't be resolved here.");
}

}  // namespace hull
