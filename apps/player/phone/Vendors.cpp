#include "phone/SimulatedVendors.h"

namespace hull::player {

void InstallVendors(SimulatedPhone& phone) {
  InstallSimulatedLogin(phone);
  InstallSimulatedBilling(phone);
  InstallSimulatedAdverts(phone);
  InstallSimulatedAnalytics(phone);
}

}  // namespace hull::player
