#include "sim/app/scene_visits.h"

#include "sim/scenario/game_time.h"

namespace campsim {
namespace {

// Time enough for the player to turn to the talker and for the prompts to appear, and for a
// conversation to end before the next hold: its lines are spoken in about a second and a half
// each at the default speech length, and the hold itself takes up to a few seconds.
constexpr uint64_t kTurnToTalkerMs = 5000;
constexpr uint64_t kHoldAndSettleMs = 5000;
constexpr uint64_t kPerLineMs = 2000;
constexpr uint64_t kBetweenScenesMs = 10000;

// The role the player targets to reach a scene's talker: its own character, or a character of
// its model, its own scene's first.
const CastCharacter* TalkerInCast(const SceneFile& file, const Cast& cast) {
  const TalkDefinition& talk = file.talk;
  if (talk.talker == TalkerKind::OwnCharacter) {
    const CharacterDefinition& own = file.scene.characters[talk.talkerCharacter];
    for (const CastCharacter& character : cast.characters) {
      if (character.scene == file.scene.name && character.id == own.id) return &character;
    }
    return nullptr;
  }
  if (talk.talker != TalkerKind::ByModel) return nullptr;
  const Hash model = talk.talkerModel ? Joaat(talk.talkerModel) : talk.talkerModelHash;
  const CastCharacter* found = nullptr;
  for (const CastCharacter& character : cast.characters) {
    if (character.model != model) continue;
    if (character.scene == file.scene.name) return &character;
    if (found == nullptr) found = &character;
  }
  return found;
}

Action At(uint64_t atMs, ActionKind kind, const std::string& role, const std::string& label) {
  Action action;
  action.atMs = atMs;
  action.kind = kind;
  action.role = role;
  action.label = label;
  return action;
}

}  // namespace

std::vector<Action> SceneVisits(const ScenesAsRead& scenes, const Cast& cast, uint64_t fromMs,
                                uint64_t endMs, std::vector<std::string>* notes) {
  std::vector<Action> visits;
  uint64_t at = fromMs;
  for (const SceneAsRead& scene : scenes.files) {
    if (scene.fate != SceneFate::kPlays) continue;
    const SceneFile& file = *scene.checked.file;
    const TalkDefinition& talk = file.talk;
    if (talk.promptCount == 0) continue;
    const CastCharacter* talker = TalkerInCast(file, cast);
    const std::string name = std::string("scene \"") + file.scene.name + "\"";
    if (talker == nullptr) {
      notes->push_back(name + ": no character of the run is its talker, so nobody visits it");
      continue;
    }
    std::vector<Action> visit{At(at, ActionKind::Target, talker->id, "")};
    uint64_t next = at + kTurnToTalkerMs;
    for (int i = 0; i < talk.promptCount; ++i) {
      visit.push_back(At(next, ActionKind::Hold, kNobody, talk.prompts[i].label));
      const int lines = talk.conversations[talk.prompts[i].conversation].lineCount;
      next += kHoldAndSettleMs + kPerLineMs * static_cast<uint64_t>(lines);
    }
    visit.push_back(At(next, ActionKind::Target, kNobody, ""));
    if (next >= endMs) {
      notes->push_back(name + ": its visit would not end before the run does, so nobody visits it");
      break;
    }
    visits.insert(visits.end(), visit.begin(), visit.end());
    at = next + kBetweenScenesMs;
  }
  return visits;
}

std::string ActionLines(const std::vector<Action>& actions) {
  std::string lines;
  for (const Action& action : actions) {
    const std::string time = FormatGameTime(action.atMs);
    lines += "at " + time.substr(0, time.find('.')) + " ";
    if (action.kind == ActionKind::Hold)
      lines += "hold \"" + action.label + "\"\n";
    else
      lines += "target " + action.role + "\n";
  }
  return lines;
}

}  // namespace campsim
