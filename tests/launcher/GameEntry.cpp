// The game side of the launcher tests: the component of the packed entry objects, compiled into
// the test program so that the launcher can be run without game code.
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/scene/Behaviour.h"

namespace launchertest {

class GameEntry : public hull::engine::Behaviour {
 public:
  void Start() override { hull::engine::Log::Info("Game entry running"); }
  void StartHot() { hull::engine::Log::Info("Game entry started again"); }
};

}  // namespace launchertest

HULL_REGISTER_TYPE(launchertest::GameEntry) {
  type.Base<hull::engine::Behaviour>().Method("StartHot", &launchertest::GameEntry::StartHot);
}
