#include "phone/SimulatedPhone.h"

namespace hull::player {

void InstallVendors(SimulatedPhone& phone) {
  // Each simulated vendor defines its Java classes with one call here, in the form
  // InstallSomeVendor(phone). There are none yet.
  (void)phone;
}

}  // namespace hull::player
