#pragma once

#include "hull/launcher/controller/GameController.h"
#include "hull/launcher/procedure/ProcedureBase.h"

namespace hull {

/// The controller of a test scene: like GameController at every engine call, but it runs the
/// shorter test chain: no remote start-up configuration, application version check, start page,
/// game configuration or game code; the chain ends by creating the test entry object.
class TestGameController : public ShellController {
 public:
  /// Set on the scene object for the game code; the shell never reads them.
  bool FunctionAllOpen = false;
  bool HaveGuide = false;

 protected:
  ProcedureGameService::ProcedureList CreateProcedures() const override;
};

/// The test chain's first procedure: asks for 60 frames a second only, and moves on at once.
class TestProcedureLaunch : public ProcedureBase {
 public:
  void OnEnter(const Owner& owner) override;
  void OnUpdate(const Owner& owner, float elapseSeconds, float realElapseSeconds) override;
  void InitConfig();
};

/// Loads the system save, waits for the platform hub, then takes the resource road of the mode:
/// the package or the web road, or else (the on-demand mode too) the updatable one.
class TestProcedureInit : public ProcedureBase {
 public:
  void OnEnter(const Owner& owner) override;
  void OnUpdate(const Owner& owner, float elapseSeconds, float realElapseSeconds) override;
};

/// The end of the test chain: creates one instance of the test entry object, kept across scene
/// loads, and keeps nothing of it. An entry object that can't be loaded is logged as an error.
class TestProcedureHotInit : public ProcedureBase {
 public:
  static constexpr const char* TestGameMainAsset = "Assets/BundleRes/HotFix/TestGameMain.prefab";

  void OnEnter(const Owner& owner) override;
};

}  // namespace hull
