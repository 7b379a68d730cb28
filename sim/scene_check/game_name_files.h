#pragma once

// The game's lists of names in data/game-names, read at run time by camp_sim: the checker warns
// of a name they lack, and --list shows a modder what they hold. The lists are incomplete, so
// a name missing from one is never refused.

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "game/types.h"
#include "text/name_list.h"

namespace campsim {

// One list, its names sorted as NameList needs (ignoring case), each with the hash its file
// gives.
struct GameNames {
  explicit GameNames(const char* kindName) : kind(kindName) {}
  const char* kind;  // "ped model", ...
  std::vector<std::string> names;
  std::vector<Hash> nameHashes;  // beside names, in the same order
  std::vector<const char*> pointers;
  std::set<Hash> hashes;
  NameList list{};
  bool loaded = false;
};

void LoadGameNames(const std::string& path, GameNames& names);

// The lists a modder may ask for, by the word --list takes, and their files.
struct GameNameKind {
  const char* word;  // "models", ...
  const char* file;  // "ped-models.tsv", ...
  const char* kind;  // "ped model", ...
};
extern const GameNameKind kGameNameKinds[5];

bool IsGameNameKind(const std::string& word);
// The words of kGameNameKinds as a usage line shows them: "models|scenarios|...".
std::string GameNameKindWords();

// Prints each name of the list `word` that holds `filter` (ASCII letters in any case; empty:
// every name) as "0xHHHHHHHH NAME", one a line, in the list's order. False, with nothing
// printed, when no list has that word or its file cannot be read (*error says which).
bool ListGameNames(const std::string& gameNamesDir, const std::string& word,
                   const std::string& filter, std::ostream& out, std::string* error);

}  // namespace campsim
