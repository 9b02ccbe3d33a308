#pragma once

#include <map>
#include <string>
#include <vector>

#include "hull/base/delegate/Delegate.h"
#include "hull/engine/java/JavaBridge.h"

namespace hull::engine {

/// An object on the scripted Java side: its class and plain fields that its class's methods read
/// and write. The shell reaches it only through handles (JavaObject).
class ScriptedJavaObject {
 public:
  explicit ScriptedJavaObject(std::string className) : ClassName(std::move(className)) {}
  const std::string ClassName;
  std::map<std::string, JavaValue, std::less<>> Fields;
};

/// A Java side written in C++: classes defined by their constructors, methods and fields. It stands
/// for the phone in the desktop player and in tests. Every call is recorded, in order, as
/// "Class.method(arg, ...)" (texts quoted, objects by class name). Objects that scripts keep or
/// return are scripted objects wrapped with `Wrap`; the bridge hands the shell a new handle for
/// each, so that the shell disposing its handle leaves the object alive.
class ScriptedJavaBridge : public IJavaBridge {
 public:
  /// A method: the object called on (null for a static method) and the arguments.
  using Method = Delegate<JavaValue(ScriptedJavaObject* self, std::span<const JavaValue> args)>;

  struct ClassScript {
    /// Runs on each new object; absent means a constructor that takes no arguments.
    Delegate<void(ScriptedJavaObject& self, std::span<const JavaValue> args)> Constructor;
    std::map<std::string, Method, std::less<>> Methods;
    std::map<std::string, Method, std::less<>> StaticMethods;
    std::map<std::string, JavaValue, std::less<>> StaticFields;
  };

  /// The script of a class, made empty on first use.
  ClassScript& DefineClass(const std::string& className);

  /// A handle to a scripted object, to store in a field or return from a method; null gives null.
  static JavaValue Wrap(const Ref<ScriptedJavaObject>& object);
  /// The scripted object behind an argument; null for null, a proxy or anything else.
  static Ref<ScriptedJavaObject> Unwrap(const JavaValue& value);

  const std::vector<std::string>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

  Ref<JavaObject> FindClass(std::string_view className) override;
  Ref<JavaObject> NewObject(std::string_view className, std::span<const JavaValue> args) override;
  JavaValue Call(JavaObject& target, std::string_view method, std::span<const JavaValue> args) override;
  JavaValue CallStatic(std::string_view className, std::string_view method, std::span<const JavaValue> args) override;
  JavaValue GetField(JavaObject& target, std::string_view field) override;
  JavaValue GetStaticField(std::string_view className, std::string_view field) override;

 private:
  ClassScript& Script(std::string_view className);
  void Record(std::string_view className, std::string_view method, std::span<const JavaValue> args);

  std::map<std::string, ClassScript, std::less<>> classes_;
  std::vector<std::string> calls_;
};

}  // namespace hull::engine
