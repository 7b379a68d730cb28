#include "script/read_scenes.h"

#include "runtime/log.h"
#include "script/camp_settings.h"
#include "script/scenes.h"

namespace {

// Out of the script's stack: a file with many errors fills many long lines.
SceneMessages gSceneMessages;

void LogSceneMessages() {
  for (int i = 0; i < gSceneMessages.count; ++i) LogLine("%s", gSceneMessages.lines[i]);
}

}  // namespace

void ReadScenes() {
  Scene& camp = gScenes.slots[kCampSlot];
  // A test of every build reads the built-in camp, so only a broken build gets here without it;
  // such a plugin says why and plays nothing.
  if (!ReadSceneFile(BuiltInSceneText(), BuiltInSceneSize(), kBuiltInSceneFileName, camp.file,
                     gSceneMessages)) {
    LogSceneMessages();
    gScenes.count = 0;
    return;
  }
  ApplySettingsToCamp(camp);
  gScenes.count = 1;
}
