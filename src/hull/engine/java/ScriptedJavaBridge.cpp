#include "hull/engine/java/ScriptedJavaBridge.h"

namespace hull::engine {
namespace {

std::string Describe(const JavaValue& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(std::int32_t v) const { return std::to_string(v); }
    std::string operator()(std::int64_t v) const { return std::to_string(v) + "L"; }
    std::string operator()(float v) const { return std::to_string(v) + "f"; }
    std::string operator()(double v) const { return std::to_string(v); }
    std::string operator()(const std::string& v) const { return "\"" + v + "\""; }
    std::string operator()(const Ref<JavaObject>& v) const { return v ? v->ClassName() : "null"; }
    std::string operator()(const std::vector<std::string>& v) const {
      std::string text = "[";
      for (std::size_t i = 0; i < v.size(); ++i) text += (i ? ", \"" : "\"") + v[i] + "\"";
      return text + "]";
    }
  };
  return std::visit(Visitor{}, value);
}

[[noreturn]] void NoSuch(const char* what, std::string_view className, std::string_view member) {
  throw JavaError(std::string("java.lang.") + what + ": " + std::string(className) + "." + std::string(member));
}

// What goes back to the shell: a fresh handle for a scripted object, anything else as it is.
JavaValue ToShell(const JavaValue& value) {
  auto object = ScriptedJavaBridge::Unwrap(value);
  return object ? ScriptedJavaBridge::Wrap(object) : value;
}

}  // namespace

ScriptedJavaBridge::ClassScript& ScriptedJavaBridge::DefineClass(const std::string& className) {
  return classes_[className];
}

JavaValue ScriptedJavaBridge::Wrap(const Ref<ScriptedJavaObject>& object) {
  if (!object) return {};
  return MakeRef<JavaObject>(object->ClassName, false, object);
}

Ref<ScriptedJavaObject> ScriptedJavaBridge::Unwrap(const JavaValue& value) {
  const auto* handle = std::get_if<Ref<JavaObject>>(&value);
  if (!handle || !*handle || (*handle)->IsClass() || dynamic_cast<JavaProxy*>(handle->get())) return nullptr;
  return std::static_pointer_cast<ScriptedJavaObject>((*handle)->Peer());
}

ScriptedJavaBridge::ClassScript& ScriptedJavaBridge::Script(std::string_view className) {
  auto found = classes_.find(className);
  if (found == classes_.end()) throw JavaError("java.lang.ClassNotFoundException: " + std::string(className));
  return found->second;
}

void ScriptedJavaBridge::Record(std::string_view className, std::string_view method, std::span<const JavaValue> args) {
  std::string line = std::string(className) + "." + std::string(method) + "(";
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i) line += ", ";
    line += Describe(args[i]);
  }
  calls_.push_back(line + ")");
}

Ref<JavaObject> ScriptedJavaBridge::FindClass(std::string_view className) {
  Script(className);
  return MakeRef<JavaObject>(std::string(className), true);
}

Ref<JavaObject> ScriptedJavaBridge::NewObject(std::string_view className, std::span<const JavaValue> args) {
  // Copied, so that a script may define classes while it runs.
  auto constructor = Script(className).Constructor;
  Record(className, "<init>", args);
  auto object = MakeRef<ScriptedJavaObject>(std::string(className));
  if (constructor) {
    constructor(*object, args);
  } else if (!args.empty()) {
    NoSuch("NoSuchMethodException", className, "<init>");
  }
  return std::get<Ref<JavaObject>>(Wrap(object));
}

JavaValue ScriptedJavaBridge::Call(JavaObject& target, std::string_view method, std::span<const JavaValue> args) {
  if (target.IsClass()) return CallStatic(target.ClassName(), method, args);
  auto& methods = Script(target.ClassName()).Methods;
  auto found = methods.find(method);
  if (found == methods.end()) NoSuch("NoSuchMethodError", target.ClassName(), method);
  auto body = found->second;
  auto self = std::static_pointer_cast<ScriptedJavaObject>(target.Peer());
  if (!self) NoSuch("NoSuchMethodError", target.ClassName(), method);
  Record(target.ClassName(), method, args);
  return ToShell(body(self.get(), args));
}

JavaValue ScriptedJavaBridge::CallStatic(std::string_view className, std::string_view method,
                                         std::span<const JavaValue> args) {
  auto& methods = Script(className).StaticMethods;
  auto found = methods.find(method);
  if (found == methods.end()) NoSuch("NoSuchMethodError", className, method);
  auto body = found->second;
  Record(className, method, args);
  return ToShell(body(nullptr, args));
}

JavaValue ScriptedJavaBridge::GetField(JavaObject& target, std::string_view field) {
  if (target.IsClass()) return GetStaticField(target.ClassName(), field);
  Script(target.ClassName());
  if (auto self = std::static_pointer_cast<ScriptedJavaObject>(target.Peer())) {
    auto found = self->Fields.find(field);
    if (found != self->Fields.end()) return ToShell(found->second);
  }
  NoSuch("NoSuchFieldError", target.ClassName(), field);
}

JavaValue ScriptedJavaBridge::GetStaticField(std::string_view className, std::string_view field) {
  auto& fields = Script(className).StaticFields;
  auto found = fields.find(field);
  if (found == fields.end()) NoSuch("NoSuchFieldError", className, field);
  return ToShell(found->second);
}

}  // namespace hull::engine
