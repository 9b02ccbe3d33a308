#pragma once

#include "hull/launcher/procedure/ProcedureBase.h"

namespace hull {

/// The second launcher procedure: loads the system save, starts the panel service, shows the start
/// page and the black mask and asks for the remote start-up configuration; it moves on to
/// ProcedureCheckAppVersion once the platform hub is ready and the configuration has arrived (or
/// is switched off), waiting without limit.
///
/// A system save that can't be read is logged as an error and moved aside (as ".unread"), and the
/// start goes on with an empty document. Entered again, it first saves the system document it
/// holds, so that nothing written since is lost by the reload; when that save fails, the error is
/// logged and the document in memory is kept as it is.
class ProcedureInit : public ProcedureBase {
 public:
  void OnEnter(const Owner& owner) override;
  void OnUpdate(const Owner& owner, float elapseSeconds, float realElapseSeconds) override;
};

}  // namespace hull
