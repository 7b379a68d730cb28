#include "script/camp_settings.h"

#include "settings/settings.h"

void ApplySettingsToCamp(Scene& camp) {
  TalkDefinition& talk = camp.file.talk;
  // The settings name the prompts in the camp's order; a camp of other prompts keeps its own.
  if (talk.promptCount == kSettingsPromptCount) {
    for (int32_t i = 0; i < talk.promptCount; ++i) {
      // The settings live as long as the library and are read again in place, so the prompts
      // may point at their texts.
      talk.prompts[i].label = gSettings.prompts[i].label;
      talk.prompts[i].control = gSettings.prompts[i].control;
      talk.prompts[i].holdMs = static_cast<uint32_t>(gSettings.holdMs);
    }
  }
  camp.file.scene.rebuildWhenGone = gSettings.rebuildWhenGone;
}
