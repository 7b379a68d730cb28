// The plugin's file handling alone, as the Windows build runs it: reads the settings beside its
// own program file and writes the log there, as the plugin does beside its library, then logs
// the values it took so the check can read them back. Run under Wine by
// check_plugin_files_under_wine.sh.

#include <windows.h>

#include "runtime/log.h"
#include "settings/plugin_files.h"
#include "settings/settings.h"

int main() {
  LoadPluginFiles(reinterpret_cast<ModuleHandle>(GetModuleHandleW(nullptr)));
  const PromptSettings& chat = gSettings.prompts[kPromptChat];
  LogLine("probe: HoldMs %d, Chat %s, ChatLabel %s, camp %s", static_cast<int>(gSettings.holdMs),
          chat.control, chat.label, gSettings.campEnabled ? "on" : "off");
  ClosePluginFiles();
  return 0;
}
