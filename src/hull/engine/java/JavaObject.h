#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "hull/base/error/Error.h"
#include "hull/base/memory/Ref.h"

namespace hull::engine {

/// A Java call failed: no such class, method or field, a wrong argument, or the Java side threw.
/// The message starts with the Java exception's class name.
HULL_DECLARE_ERROR(JavaError, Error)

class JavaObject;

/// A value crossing the Java bridge: nothing (void or null), a primitive, a text, an object or an
/// array of texts (String[]).
using JavaValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
                               Ref<JavaObject>, std::vector<std::string>>;

/// The value as a T (void, bool, int32_t, int64_t, float, double, std::string, Ref<JavaObject> or
/// std::vector<std::string>); a value of another kind throws JavaError. Null converts to an empty
/// text, a null object or an empty array.
template <class T>
T FromJava(const JavaValue& value);
template <>
void FromJava<void>(const JavaValue& value);
template <>
bool FromJava<bool>(const JavaValue& value);
template <>
std::int32_t FromJava<std::int32_t>(const JavaValue& value);
/// Also takes an int.
template <>
std::int64_t FromJava<std::int64_t>(const JavaValue& value);
template <>
float FromJava<float>(const JavaValue& value);
/// Also takes a float.
template <>
double FromJava<double>(const JavaValue& value);
template <>
std::string FromJava<std::string>(const JavaValue& value);
template <>
Ref<JavaObject> FromJava<Ref<JavaObject>>(const JavaValue& value);
template <>
std::vector<std::string> FromJava<std::vector<std::string>>(const JavaValue& value);

/// A handle to a Java object, or to a Java class for static calls. Each handle the bridge gives out
/// is a reference of its own: `Dispose` lets this one go (calls through it afterwards throw
/// DisposedError) and leaves the Java object and its other handles alone. Main thread only.
class JavaObject : public std::enable_shared_from_this<JavaObject> {
 public:
  /// A handle made with `isClass` stands for the class itself: its calls are static calls. `peer`
  /// is what the bridge knows the object by.
  explicit JavaObject(std::string className, bool isClass = false, Ref<void> peer = nullptr)
      : className_(std::move(className)), isClass_(isClass), peer_(std::move(peer)) {}
  JavaObject(const JavaObject&) = delete;
  JavaObject& operator=(const JavaObject&) = delete;
  virtual ~JavaObject() = default;

  /// The Java class's full name, dotted: "android.content.Intent".
  const std::string& ClassName() const { return className_; }
  bool IsClass() const { return isClass_; }
  const Ref<void>& Peer() const { return peer_; }
  bool IsDisposed() const { return disposed_; }
  void Dispose() { disposed_ = true; }

  /// Calls an instance method. Throws JavaError when the call fails.
  template <class R = void, class... A>
  R Call(std::string_view method, A&&... args) {
    return FromJava<R>(CallWith(method, {JavaValue(std::forward<A>(args))...}));
  }
  /// Calls a static method of this object's class.
  template <class R = void, class... A>
  R CallStatic(std::string_view method, A&&... args) {
    return FromJava<R>(CallStaticWith(method, {JavaValue(std::forward<A>(args))...}));
  }
  template <class R>
  R Get(std::string_view field) {
    return FromJava<R>(GetField(field));
  }
  template <class R>
  R GetStatic(std::string_view field) {
    return FromJava<R>(GetStaticField(field));
  }

  JavaValue CallWith(std::string_view method, const std::vector<JavaValue>& args);
  JavaValue CallStaticWith(std::string_view method, const std::vector<JavaValue>& args);
  JavaValue GetField(std::string_view field);
  JavaValue GetStaticField(std::string_view field);

 private:
  void CheckAlive() const;

  std::string className_;
  bool isClass_;
  Ref<void> peer_;
  bool disposed_ = false;
};

/// A shell object that implements a Java interface, handed to Java as a callback. Java's calls on
/// the interface arrive in `Invoke`, on whatever thread the Java side calls from: a proxy that
/// touches shell state hands the call over to the main thread first.
class JavaProxy : public JavaObject {
 public:
  explicit JavaProxy(std::string interfaceName) : JavaObject(std::move(interfaceName)) {}

  /// One call of the interface. A method the proxy does not implement throws JavaError.
  virtual JavaValue Invoke(std::string_view method, std::span<const JavaValue> args);
};

/// A Java class, for static calls and fields: `JavaClass::Find("android.provider.Settings")`.
class JavaClass {
 public:
  JavaClass() = delete;
  /// Throws JavaError "java.lang.ClassNotFoundException: {0}" for a class the bridge doesn't know.
  static Ref<JavaObject> Find(std::string_view className);
  /// A new object of the class. Throws JavaError when there is no such class or constructor.
  template <class... A>
  static Ref<JavaObject> New(std::string_view className, A&&... args) {
    return NewWith(className, {JavaValue(std::forward<A>(args))...});
  }
  static Ref<JavaObject> NewWith(std::string_view className, const std::vector<JavaValue>& args);
};

}  // namespace hull::engine
