#pragma once

#include <span>
#include <string_view>

#include "hull/engine/java/JavaObject.h"

namespace hull::engine {

/// The seam to the Java side of the platform. Main thread only; every failure is a JavaError.
class IJavaBridge {
 public:
  virtual ~IJavaBridge() = default;

  virtual Ref<JavaObject> FindClass(std::string_view className) = 0;
  virtual Ref<JavaObject> NewObject(std::string_view className, std::span<const JavaValue> args) = 0;
  /// `target` is an object or, for a static call, a class.
  virtual JavaValue Call(JavaObject& target, std::string_view method, std::span<const JavaValue> args) = 0;
  virtual JavaValue CallStatic(std::string_view className, std::string_view method,
                               std::span<const JavaValue> args) = 0;
  virtual JavaValue GetField(JavaObject& target, std::string_view field) = 0;
  virtual JavaValue GetStaticField(std::string_view className, std::string_view field) = 0;
};

/// The process-wide bridge, kept in the global store. Where the platform has no Java side (a desktop
/// with no simulated phone) it is one whose every call throws JavaError
/// "java.lang.UnsupportedOperationException: There is no Java on this platform.".
class JavaBridge {
 public:
  static IJavaBridge& Current();
  /// Replaces the bridge; null throws NullError.
  static void SetCurrent(Ref<IJavaBridge> bridge);
  /// The class through which the engine's player exposes the current activity (static field
  /// "currentActivity").
  static constexpr std::string_view PlayerClass = "hull.engine.Player";
};

}  // namespace hull::engine
