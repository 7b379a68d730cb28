// camp_sim.exe writes UTF-8 (names and texts from scene files); a console shows it as such only
// in the UTF-8 code page, so that is set while camp_sim runs and the console's own is given back
// at the exit. Output to a file or a pipe is the same bytes either way. A Windows older than
// version 1903 ignores the manifest's UTF-8 code page; camp_sim says so once, since it then
// cannot open a path with letters outside the system's code page.

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

UINT gConsoleCodePage = 0;

void GiveBackConsoleCodePage() {
  if (gConsoleCodePage != 0) SetConsoleOutputCP(gConsoleCodePage);
}

// Before main: the first line camp_sim prints may already hold a name.
const bool gConsoleInUtf8 = [] {
  if (GetACP() != CP_UTF8) {
    std::fputs(
        "camp_sim: this Windows does not take UTF-8 file names (version 1903 and later do): "
        "a path with letters outside its code page cannot be opened\n",
        stderr);
  }
  gConsoleCodePage = GetConsoleOutputCP();
  if (gConsoleCodePage == 0 || gConsoleCodePage == CP_UTF8) return false;
  SetConsoleOutputCP(CP_UTF8);
  std::atexit(GiveBackConsoleCodePage);
  return true;
}();

}  // namespace
