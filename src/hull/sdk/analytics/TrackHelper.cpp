/*
 * Sets up the tracking services in a fixed order; an exception from one Init keeps the later ones
 * from running.
 */
#include "hull/sdk/analytics/TrackHelper.h"

#include "hull/sdk/analytics/AdJustTrack.h"
#include "hull/sdk/analytics/AppsFlyerTrack.h"
#include "hull/sdk/analytics/FireBaseTrack.h"
#include "hull/sdk/login/FaceBookSDK.h"

namespace hull {

void TrackHelper::Init() {
  AppsFlyerTrack::Instance()->Init();
  AdJustTrack::Instance()->Init();
  FaceBookSDK::Init();
  // A temporary is enough: the class has no fields, and its asynchronous continuation captures the
  // service, not the helper.
  FireBaseHelper().Init();
}

void TrackHelper::Start() {
  AppsFlyerTrack::Instance()->Start();
}

}  // namespace hull
