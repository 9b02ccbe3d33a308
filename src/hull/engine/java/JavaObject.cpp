#include "hull/engine/java/JavaObject.h"

#include "hull/engine/java/JavaBridge.h"

namespace hull::engine {
namespace {

const char* KindName(const JavaValue& value) {
  static constexpr const char* kNames[] = {"null",   "boolean", "int",    "long",    "float",
                                           "double", "String",  "Object", "String[]"};
  return kNames[value.index()];
}

template <class T>
T Expect(const JavaValue& value, const char* wanted) {
  if (const T* held = std::get_if<T>(&value)) return *held;
  throw JavaError(std::string("java.lang.ClassCastException: ") + KindName(value) + " is not " + wanted + ".");
}

}  // namespace

template <>
void FromJava<void>(const JavaValue&) {}
template <>
bool FromJava<bool>(const JavaValue& value) {
  return Expect<bool>(value, "boolean");
}
template <>
std::int32_t FromJava<std::int32_t>(const JavaValue& value) {
  return Expect<std::int32_t>(value, "int");
}
template <>
std::int64_t FromJava<std::int64_t>(const JavaValue& value) {
  if (const auto* narrow = std::get_if<std::int32_t>(&value)) return *narrow;
  return Expect<std::int64_t>(value, "long");
}
template <>
float FromJava<float>(const JavaValue& value) {
  return Expect<float>(value, "float");
}
template <>
double FromJava<double>(const JavaValue& value) {
  if (const auto* narrow = std::get_if<float>(&value)) return *narrow;
  return Expect<double>(value, "double");
}
template <>
std::string FromJava<std::string>(const JavaValue& value) {
  if (std::holds_alternative<std::monostate>(value)) return {};
  return Expect<std::string>(value, "String");
}
template <>
Ref<JavaObject> FromJava<Ref<JavaObject>>(const JavaValue& value) {
  if (std::holds_alternative<std::monostate>(value)) return nullptr;
  return Expect<Ref<JavaObject>>(value, "Object");
}

template <>
std::vector<std::string> FromJava<std::vector<std::string>>(const JavaValue& value) {
  if (std::holds_alternative<std::monostate>(value)) return {};
  return Expect<std::vector<std::string>>(value, "String[]");
}

void JavaObject::CheckAlive() const {
  if (disposed_) throw DisposedError("The Java handle of '" + className_ + "' was disposed.");
}

JavaValue JavaObject::CallWith(std::string_view method, const std::vector<JavaValue>& args) {
  CheckAlive();
  if (isClass_) return JavaBridge::Current().CallStatic(className_, method, args);
  return JavaBridge::Current().Call(*this, method, args);
}

JavaValue JavaObject::CallStaticWith(std::string_view method, const std::vector<JavaValue>& args) {
  CheckAlive();
  return JavaBridge::Current().CallStatic(className_, method, args);
}

JavaValue JavaObject::GetField(std::string_view field) {
  CheckAlive();
  if (isClass_) return JavaBridge::Current().GetStaticField(className_, field);
  return JavaBridge::Current().GetField(*this, field);
}

JavaValue JavaObject::GetStaticField(std::string_view field) {
  CheckAlive();
  return JavaBridge::Current().GetStaticField(className_, field);
}

JavaValue JavaProxy::Invoke(std::string_view method, std::span<const JavaValue>) {
  throw JavaError("java.lang.AbstractMethodError: " + ClassName() + "." + std::string(method) +
                  " has no handler in this proxy.");
}

Ref<JavaObject> JavaClass::Find(std::string_view className) {
  return JavaBridge::Current().FindClass(className);
}

Ref<JavaObject> JavaClass::NewWith(std::string_view className, const std::vector<JavaValue>& args) {
  return JavaBridge::Current().NewObject(className, args);
}

}  // namespace hull::engine
