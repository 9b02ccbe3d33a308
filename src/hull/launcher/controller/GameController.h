#pragma once

#include "hull/engine/scene/Behaviour.h"
#include "hull/launcher/procedure/ProcedureGameService.h"

namespace hull {

/// What a first scene's controller does at every engine call: it starts the platform hub when it
/// wakes; when it starts it builds the service world, the state machine service and the
/// procedure service over the procedures it names; then it hands every frame, fixed step and late
/// frame to the entity event system, and saves the local data on a pause (not on a resume) and on
/// quit. Main thread only.
class ShellController : public engine::Behaviour {
 public:
  /// Starts the platform hub; a failure is a warning, and ProcedureInit tries again.
  void Awake() override;
  /// Throws what the procedure service's initialisation throws; nothing is caught.
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 protected:
  /// New procedure objects, the first of them the one the machine starts with.
  virtual ProcedureGameService::ProcedureList CreateProcedures() const = 0;
};

/// The one component of the launcher's first scene; it runs the launcher's eleven procedures,
/// starting with ProcedureLaunch.
class GameController : public ShellController {
 public:
  /// Set on the scene object for the game code; the shell never reads them.
  bool FunctionAllOpen = false;
  bool HaveGuide = false;

 protected:
  ProcedureGameService::ProcedureList CreateProcedures() const override;
};

}  // namespace hull
