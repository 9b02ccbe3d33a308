/*
 * Configures the device and the main loop on entry and leaves for ProcedureInit at the first
 * update.
 */
#include "hull/launcher/procedure/ProcedureLaunch.h"

#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/device/Screen.h"
#include "hull/engine/loop/Loop.h"
#include "hull/engine/physics/PhysicsWorld2D.h"
#include "hull/engine/ui/input/EventSystem.h"
#include "hull/launcher/procedure/ProcedureInit.h"

namespace hull {

HULL_REGISTER_TYPE(ProcedureLaunch) {
  type.Base<ProcedureBase>();
}

void ProcedureLaunch::OnEnter(const Owner& owner) {
  ProcedureBase::OnEnter(owner);
  Guard([&] { InitConfig(); });
}

// The settings act on the engine as a whole and nothing here puts them back on leaving, so they
// hold for the procedures that follow. Each call sets a fixed value, so entering this state again
// simply applies them once more.
void ProcedureLaunch::InitConfig() {
  engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);
  engine::Screen::SetFullScreen(true);
  auto& loop = engine::Loop::Instance();
  loop.SetTargetFrameRate(60);
  loop.SetRunInBackground(true);
  engine::EventSystem::Current().SetMultiTouchEnabled(false);
  engine::PhysicsWorld2D::Current().SetSimulationMode(engine::SimulationMode2D::Script);
}

void ProcedureLaunch::OnUpdate(const Owner& owner, float elapseSeconds, float realElapseSeconds) {
  ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
  Guard([&] { ChangeState<ProcedureInit>(owner); });
}

}  // namespace hull
