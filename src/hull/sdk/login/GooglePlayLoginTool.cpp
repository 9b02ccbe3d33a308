#include "hull/sdk/login/GooglePlayLoginTool.h"

#include "hull/base/globals/Globals.h"
#include "hull/engine/java/JavaBridge.h"
#include "hull/engine/loop/MainThread.h"

namespace hull {
namespace {

struct ToolHandle {
  Ref<engine::JavaObject> tool;
};

// The one handle to the plugin class, made on first use.
engine::JavaObject& Tool() {
  auto& held = Globals::Get<ToolHandle>().tool;
  if (!held || held->IsDisposed()) held = engine::JavaClass::Find(GooglePlayLoginTool::ClassName);
  return *held;
}

std::string TextAt(std::span<const engine::JavaValue> args, std::size_t index) {
  return index < args.size() ? engine::FromJava<std::string>(args[index]) : std::string();
}

}  // namespace

engine::JavaValue GooglePlayLoginCallBack::Invoke(std::string_view method, std::span<const engine::JavaValue> args) {
  if (method == "LoginSuccess") {
    engine::MainThread::Post(
        [act = _successAct, userId = TextAt(args, 0), name = TextAt(args, 1), icon = TextAt(args, 2)] {
          if (act) act(userId, name, icon);
        });
    return {};
  }
  if (method == "LoginFail") {
    engine::MainThread::Post([act = _failAct, message = TextAt(args, 0)] {
      if (act) act(message);
    });
    return {};
  }
  return JavaProxy::Invoke(method, args);
}

void GooglePlayLoginTool::StartLogin(
    const std::string& webClientId,
    Delegate<void(const std::string&, const std::string&, const std::string&)> successAct,
    Delegate<void(const std::string&)> failAct) {
  Ref<engine::JavaObject> callback = MakeRef<GooglePlayLoginCallBack>(std::move(successAct), std::move(failAct));
  Tool().CallStatic("StartLogin", webClientId, callback);
}

}  // namespace hull
