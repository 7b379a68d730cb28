#pragma once

// The game's own record of the natives the plugin calls (tests/data/game-natives.tsv, copied as
// it stands from the community's native database), read apart from the plugin and from the
// stand-in so either can be held against it: how many words each native reads and of which
// kind each word is.

#include <cstdint>
#include <string>
#include <vector>

namespace game_table {

// What a pushed word must look like, by the parameter's type in the game's record.
enum class WordKind {
  kFloat,    // float: a float's bits in the low half, the high half zero
  kBool,     // BOOL: 0 or 1
  kWord32,   // int, Hash and the handles (Ped, Entity, Player, Prompt): 32 bits, zero-extended
  kPointer,  // any T*: a real address
  kRest,     // "...": any number of further words, of any kind
};

struct GameNative {
  std::string name;  // the plugin's name for it
  uint64_t hash;
  std::string gameName;  // the game's, e.g. TASK::TASK_FOLLOW_NAV_MESH_TO_COORD_ADVANCED
  std::vector<WordKind> words;
  std::vector<std::string> types;  // as the record writes them, e.g. "float", "Entity*"
  std::vector<std::string> parameterNames;
  bool takesRest = false;  // the last parameter is "..."
  // The words a call must push at least; exactly this many unless takesRest.
  size_t FixedWords() const { return takesRest ? words.size() - 1 : words.size(); }
};

// Reads the record's text: comment lines (#), one header line, then one native per line. On a
// malformed line returns false with *error naming the line and what is wrong with it.
bool ParseGameNatives(const std::string& text, std::vector<GameNative>* natives,
                      std::string* error);
// The file at CAMP_GAME_NATIVES_TSV; fails the calling test with the reader's message.
const std::vector<GameNative>& GameNatives();
// The second record (CAMP_GAME_NATIVES_MORE_TSV, rows with a note each): natives the plugin may
// call beyond the first, of which it calls only some (deleting what a scene made).
const std::vector<GameNative>& MoreGameNatives();
const GameNative* FindGameNative(const std::vector<GameNative>& natives, uint64_t hash);

// Empty when the pushed words are what the native reads; otherwise what is wrong, e.g.
// "word 12 (float unk) is 0x00000000FFFFFFFF: not a float's bits with a zero high half".
std::string WordsMisfit(const GameNative& native, const std::vector<uint64_t>& words);

}  // namespace game_table
