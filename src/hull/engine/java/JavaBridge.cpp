#include "hull/engine/java/JavaBridge.h"

#include "hull/base/globals/Globals.h"

namespace hull::engine {
namespace {

class NoJava : public IJavaBridge {
 public:
  [[noreturn]] static void Fail() {
    throw JavaError("java.lang.UnsupportedOperationException: There is no Java on this platform.");
  }
  Ref<JavaObject> FindClass(std::string_view) override { Fail(); }
  Ref<JavaObject> NewObject(std::string_view, std::span<const JavaValue>) override { Fail(); }
  JavaValue Call(JavaObject&, std::string_view, std::span<const JavaValue>) override { Fail(); }
  JavaValue CallStatic(std::string_view, std::string_view, std::span<const JavaValue>) override { Fail(); }
  JavaValue GetField(JavaObject&, std::string_view) override { Fail(); }
  JavaValue GetStaticField(std::string_view, std::string_view) override { Fail(); }
};

struct CurrentBridge {
  Ref<IJavaBridge> bridge = MakeRef<NoJava>();
};

}  // namespace

IJavaBridge& JavaBridge::Current() {
  return *Globals::Get<CurrentBridge>().bridge;
}

void JavaBridge::SetCurrent(Ref<IJavaBridge> bridge) {
  if (!bridge) throw NullError("The Java bridge is null.");
  Globals::Get<CurrentBridge>().bridge = std::move(bridge);
}

}  // namespace hull::engine
