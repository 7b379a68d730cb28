#pragma once

#include "script/scenes.h"

// The settings file speaks of the built-in camp: its seven prompts' labels and controls, one
// hold time for them all, and whether a vanished Sadie is brought back. Laid over the camp's
// definitions after each reading of both, so the settings keep their meaning for this camp.
void ApplySettingsToCamp(Scene& camp);
