// The player with test components: a scene names them by type and they report through the log.

#include "Player.h"
#include "hull/base/format/Format.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/loop/Loop.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/scene/GameObject.h"

namespace e2e {

/// Logs its start, the frame on which it has counted `Frames` updates, and the quit notice.
class Ticker : public hull::engine::Behaviour {
 public:
  std::int32_t Frames = 10;
  std::string Label = "ticker";

  void Start() override { hull::engine::Log::Info(hull::Format("{0} started", Label)); }
  void Update() override {
    if (++count_ == Frames) hull::engine::Log::Info(hull::Format("{0} counted {1} frames", Label, count_));
  }
  void OnApplicationQuit() override { hull::engine::Log::Info(hull::Format("{0} got the quit notice", Label)); }

 private:
  std::int32_t count_ = 0;
};

/// Throws from its update once, to show that the frame goes on.
class Thrower : public hull::engine::Behaviour {
 public:
  void Update() override {
    if (!thrown_) {
      thrown_ = true;
      throw hull::InvalidOperationError("Thrower fails once.");
    }
  }

 private:
  bool thrown_ = false;
};

}  // namespace e2e

HULL_REGISTER_TYPE(e2e::Ticker) {
  type.Base<hull::engine::Behaviour>().Field("Frames", &e2e::Ticker::Frames).Field("Label", &e2e::Ticker::Label);
}
HULL_REGISTER_TYPE(e2e::Thrower) {
  type.Base<hull::engine::Behaviour>();
}

int main(int argc, char** argv) {
  return hull::player::PlayerMain(argc, argv);
}
