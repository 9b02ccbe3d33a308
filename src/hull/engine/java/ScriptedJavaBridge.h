#pragma once

#include <map>
#include <string>
#include <vector>

#include "hull/base/delegate/Delegate.h"
#include "hull/engine/java/JavaBridge.h"

namespace hull::engine {

/// An object of a scripted class: its fields are plain values that the class's methods read and
/// write.
class ScriptedJavaObject : public JavaObject {
 public:
  using JavaObject::JavaObject;
  std::map<std::string, JavaValue, std::less<>> Fields;
};

/// A Java side written in C++: classes defined by their constructors, methods and fields. It stands
/// for the phone in the desktop player and in tests. Every call is recorded, in order, as
/// "Class.method(arg, ...)" (texts quoted, objects by class name).
class ScriptedJavaBridge : public IJavaBridge {
 public:
  /// A method: the object called on (the class's handle for a static method) and the arguments.
  using Method = Delegate<JavaValue(JavaObject& self, std::span<const JavaValue> args)>;

  struct ClassScript {
    /// Runs on each new object; absent means a constructor that takes no arguments.
    Delegate<void(ScriptedJavaObject& self, std::span<const JavaValue> args)> Constructor;
    std::map<std::string, Method, std::less<>> Methods;
    std::map<std::string, Method, std::less<>> StaticMethods;
    std::map<std::string, JavaValue, std::less<>> StaticFields;
  };

  /// The script of a class, made empty on first use.
  ClassScript& DefineClass(const std::string& className);
  bool HasClass(std::string_view className) const;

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
  std::map<std::string, Ref<JavaObject>, std::less<>> classHandles_;
  std::vector<std::string> calls_;
};

}  // namespace hull::engine
