/*
 * Reads the tab-separated lists of game names and prints them for a modder. LoadGameNames fills a
 * GameNames whose list points into strings the same object owns, so the list is good only while
 * that object stays in place and unchanged. ListGameNames finds the row of kGameNameKinds for a
 * word, loads that row's file afresh and prints the names that pass the filter beside their
 * hashes.
 */
#include "sim/scene_check/game_name_files.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <numeric>

namespace campsim {

const GameNameKind kGameNameKinds[5] = {
    {"models", "ped-models.tsv", "ped model"},  {"scenarios", "scenarios.tsv", "scenario"},
    {"controls", "controls.tsv", "control"},    {"propsets", "propsets.tsv", "prop set"},
    {"weather", "weather.tsv", "weather type"},
};

// Expects a fresh GameNames, since names are appended to what it holds. A file that cannot be
// opened gives no lines and leaves loaded false.
void LoadGameNames(const std::string& path, GameNames& names) {
  std::ifstream file(path);
  std::vector<std::string> read;
  std::vector<Hash> readHashes;
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    // The text before the tab must begin with a hex number, with or without 0x: std::stoul throws
    // otherwise.
    const Hash hash = static_cast<Hash>(std::stoul(line.substr(0, tab), nullptr, 16));
    names.hashes.insert(hash);
    readHashes.push_back(hash);
    read.push_back(line.substr(tab + 1));
  }
  // The files are sorted already; sorting again keeps a hand-edited one searchable.
  std::vector<size_t> order(read.size());
  // Indices are sorted instead of names, so that names and hashes are then filled in one order and
  // stay paired.
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&read](size_t a, size_t b) {
    return CompareNameIgnoringCase(read[a].data(), read[a].size(), read[b].c_str()) < 0;
  });
  for (size_t i : order) {
    names.names.push_back(read[i]);
    names.nameHashes.push_back(readHashes[i]);
  }
  // Pointers are taken once names is complete: a growing vector moves its strings, and with them
  // the characters of short ones.
  for (const std::string& name : names.names) names.pointers.push_back(name.c_str());
  names.list = NameList{names.pointers.data(), names.pointers.size()};
  names.loaded = !names.names.empty();
}

namespace {

const GameNameKind* FindGameNameKind(const std::string& word) {
  for (const GameNameKind& kind : kGameNameKinds) {
    if (word == kind.word) return &kind;
  }
  return nullptr;
}

}  // namespace

bool IsGameNameKind(const std::string& word) { return FindGameNameKind(word) != nullptr; }

std::string GameNameKindWords() {
  std::string words;
  for (const GameNameKind& kind : kGameNameKinds) {
    if (!words.empty()) words += "|";
    words += kind.word;
  }
  return words;
}

namespace {

bool HoldsIgnoringCase(const std::string& name, const std::string& filter) {
  auto lower = [](char c) { return LowerAsciiByte(c); };
  // An empty filter matches at the start of a name.
  return std::search(name.begin(), name.end(), filter.begin(), filter.end(),
                     [&lower](char a, char b) { return lower(a) == lower(b); }) != name.end();
}

}  // namespace

bool ListGameNames(const std::string& gameNamesDir, const std::string& word,
                   const std::string& filter, std::ostream& out, std::string* error) {
  const GameNameKind* kind = FindGameNameKind(word);
  if (kind == nullptr) {
    *error = "--list takes one of " + GameNameKindWords() + ", got \"" + word + "\"";
    return false;
  }
  GameNames names(kind->kind);
  const std::string path = gameNamesDir + "/" + kind->file;
  LoadGameNames(path, names);
  if (!names.loaded) {
    *error = "cannot read the game's list of " + std::string(kind->kind) + "s at " + path;
    return false;
  }
  for (size_t i = 0; i < names.names.size(); ++i) {
    if (!HoldsIgnoringCase(names.names[i], filter)) continue;
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08X", names.nameHashes[i]);
    out << hex << " " << names.names[i] << "\n";
  }
  return true;
}

}  // namespace campsim
