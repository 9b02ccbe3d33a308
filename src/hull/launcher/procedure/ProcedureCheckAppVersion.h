#pragma once

#include <cstdint>

#include "hull/launcher/procedure/ProcedureBase.h"

namespace hull {

/// Waits for the application version check, tells the player of a required or a newer application
/// (a required one stops the launcher here for good), then picks the resource road by the resource
/// mode, or goes straight to the game entry when the resources were set up on an earlier pass. It
/// decides once per entry and, unlike the other procedures, writes no entry line.
class ProcedureCheckAppVersion : public ProcedureBase {
 public:
  void OnEnter(const Owner& owner) override;
  void OnUpdate(const Owner& owner, float elapseSeconds, float realElapseSeconds) override;

  /// Looks at the check's result: opens the forced or the optional update box, or lets the
  /// launcher go on.
  void CheckGetGameAppVersion();

  /// -1 not looked at yet; 0 a box waits for the player; 1 the check has passed.
  std::int32_t IsCheckVersionUpdate() const { return _isCheckVersionUpdate; }

 private:
  std::int32_t _isCheckVersionUpdate = -1;
};

}  // namespace hull
