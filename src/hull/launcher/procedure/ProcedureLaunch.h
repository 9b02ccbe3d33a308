#pragma once

#include "hull/launcher/procedure/ProcedureBase.h"

namespace hull {

/// The first launcher procedure: sets up the device and the frame, then hands over to
/// ProcedureInit at its first update.
class ProcedureLaunch : public ProcedureBase {
 public:
  void OnEnter(const Owner& owner) override;
  void OnUpdate(const Owner& owner, float elapseSeconds, float realElapseSeconds) override;

  /// The screen never sleeps and covers the display; 60 frames a second; frames go on in the
  /// background; one touch at a time; 2D physics stepped only by the lock-step loop.
  void InitConfig();
};

}  // namespace hull
