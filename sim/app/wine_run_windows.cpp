// camp_sim.exe is itself the Windows build: there is no other to run under Wine.

#include "sim/app/wine_run.h"

namespace campsim {

int RunUnderWine(const AppOptions&, const std::string&, const std::string&, const std::string&,
                 std::string* error) {
  *error =
      "--wine runs the Windows build under Wine from the Linux camp_sim; camp_sim.exe is the "
      "Windows build already: leave --wine out";
  return -1;
}

}  // namespace campsim
