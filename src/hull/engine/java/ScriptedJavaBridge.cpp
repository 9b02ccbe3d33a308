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
  };
  return std::visit(Visitor{}, value);
}

[[noreturn]] void NoSuch(const char* what, std::string_view className, std::string_view member) {
  throw JavaError(std::string("java.lang.") + what + ": " + std::string(className) + "." + std::string(member));
}

}  // namespace

ScriptedJavaBridge::ClassScript& ScriptedJavaBridge::DefineClass(const std::string& className) {
  return classes_[className];
}

bool ScriptedJavaBridge::HasClass(std::string_view className) const {
  return classes_.contains(className);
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
  auto found = classHandles_.find(className);
  if (found != classHandles_.end()) return found->second;
  auto handle = MakeRef<JavaObject>(std::string(className), true);
  classHandles_.emplace(std::string(className), handle);
  return handle;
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
  return object;
}

JavaValue ScriptedJavaBridge::Call(JavaObject& target, std::string_view method, std::span<const JavaValue> args) {
  if (target.IsClass()) return CallStatic(target.ClassName(), method, args);
  auto& methods = Script(target.ClassName()).Methods;
  auto found = methods.find(method);
  if (found == methods.end()) NoSuch("NoSuchMethodError", target.ClassName(), method);
  auto body = found->second;
  Record(target.ClassName(), method, args);
  return body(target, args);
}

JavaValue ScriptedJavaBridge::CallStatic(std::string_view className, std::string_view method,
                                         std::span<const JavaValue> args) {
  auto& methods = Script(className).StaticMethods;
  auto found = methods.find(method);
  if (found == methods.end()) NoSuch("NoSuchMethodError", className, method);
  auto body = found->second;
  Record(className, method, args);
  return body(*FindClass(className), args);
}

JavaValue ScriptedJavaBridge::GetField(JavaObject& target, std::string_view field) {
  if (target.IsClass()) return GetStaticField(target.ClassName(), field);
  Script(target.ClassName());
  auto* scripted = dynamic_cast<ScriptedJavaObject*>(&target);
  if (scripted) {
    auto found = scripted->Fields.find(field);
    if (found != scripted->Fields.end()) return found->second;
  }
  NoSuch("NoSuchFieldError", target.ClassName(), field);
}

JavaValue ScriptedJavaBridge::GetStaticField(std::string_view className, std::string_view field) {
  auto& fields = Script(className).StaticFields;
  auto found = fields.find(field);
  if (found == fields.end()) NoSuch("NoSuchFieldError", className, field);
  return found->second;
}

}  // namespace hull::engine
