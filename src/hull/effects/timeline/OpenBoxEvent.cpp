/*
 * Registers StartShowAwrad by name for reflection and forwards each call to the delegate; with
 * none set, the call has no effect.
 */
#include "hull/effects/timeline/OpenBoxEvent.h"

#include "hull/base/reflect/TypeBuilder.h"

HULL_REGISTER_TYPE(hull::Arts::TimeLine::OpenBoxEvent) {
  type.Base<hull::engine::Behaviour>().Method("StartShowAwrad", &hull::Arts::TimeLine::OpenBoxEvent::StartShowAwrad);
}

namespace hull::Arts::TimeLine {

void OpenBoxEvent::StartShowAwrad() {
  auto callback = OnStartShowAwrad;  // the callback may replace itself
  if (callback) callback();
}

}  // namespace hull::Arts::TimeLine
