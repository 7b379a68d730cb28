#pragma once

// The camp as the plugin has always built it, as definitions the stages play. Stands in for the
// camp's scene file until the scene reader reads it; the tables are the camp's, nothing else.

#include "scene/scene_definition.h"
#include "talk/talk_definition.h"

void FillBuiltInCamp(SceneDefinition& scene, TalkDefinition& talk);
