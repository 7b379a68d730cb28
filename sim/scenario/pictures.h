#pragma once

// The two pictures of a run, as SVG documents: the camp seen from above (spawn points,
// objects, prop sets, walk targets and the paths walked) and a timeline (a lane per
// character with its activities over game time, conversations marked).

#include <string>

#include "sim/scenario/camp_record.h"

namespace campsim {

std::string CampMapSvg(const CampRecord& record);
std::string CampTimelineSvg(const CampRecord& record);

// Writes camp_map.svg and camp_timeline.svg into an existing directory; false with the path
// that could not be written in *failedPath.
bool WritePictures(const CampRecord& record, const std::string& directory, std::string* failedPath);
constexpr const char* kMapFileName = "camp_map.svg";
constexpr const char* kTimelineFileName = "camp_timeline.svg";

// Shared by both pictures.
std::string XmlEscape(const std::string& text);
// A character's colour by its place in the cast; the player's green, anyone else's grey.
const char* ActorColour(const CampRecord& record, const Actor& actor);

}  // namespace campsim
