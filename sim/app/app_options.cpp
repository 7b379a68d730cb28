/*
 * Turns the command line of camp_sim into one options record and builds the help text that
 * describes it. The parser walks the words once from left to right, and what it has already stored
 * decides what a later bare word means: a path to check, a word to look for in a list, or the
 * scenario file. Rules that tie two options together are tested after the walk. The help and the
 * parser's refusals take the language codes and list kinds from the same functions, so the two
 * name the same choices.
 */
#include "sim/app/app_options.h"

#include <cstring>

#include "sim/app/game_folder.h"
#include "sim/app/scene_cast.h"
#include "sim/scenario/game_time.h"
#include "sim/scenario/scenario_parser.h"
#include "sim/scene_check/game_name_files.h"
#include "text/languages.h"

namespace campsim {
namespace {

// The separator goes in front of a code and only once the string holds something, so there is no
// blank at either end: codes en and de would give "en de". The std::string around the code is
// needed, since two plain character pointers cannot be added.
std::string LanguageCodes() {
  std::string codes;
  for (const char* code : kLanguageCodes) codes += (codes.empty() ? "" : " ") + std::string(code);
  return codes;
}

}  // namespace

// Returns false at the first word it refuses, with the reason in error. The options are filled in
// place, so after a false return they still hold whatever was read before that word, and a caller
// should not use them. The help flag does not end the walk: a bad word after it still makes the
// whole call fail.
bool ParseAppOptions(int argc, char** argv, AppOptions* options, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the word after the current option and moves i onto it, so the loop does not read it
    // again as an option. The word is taken whatever it looks like: "--out --quiet" stores
    // "--quiet" as the folder and leaves quiet unset. An option in the last place has no word to
    // take and is refused.
    auto value = [&](std::string* out) {
      if (i + 1 >= argc) {
        *error = "missing value after " + arg;
        return false;
      }
      *out = argv[++i];
      return true;
    };
    std::string text;
    if (arg == "--help" || arg == "-h") {
      options->help = true;
    } else if (arg == "--span") {
      if (!value(&text)) return false;
      // The second test matters for a time that is well formed but zero, which would leave nothing
      // to play. It runs only after a successful parse, so it reads the value just written.
      if (!ParseGameTime(text, &options->spanMs) || options->spanMs == 0) {
        *error = "--span expects a game time H:MM:SS above 0, got \"" + text + "\"";
        return false;
      }
    } else if (arg == "--out") {
      if (!value(&options->outDir)) return false;
    } else if (arg == "--no-pictures") {
      options->pictures = false;
    } else if (arg == "--trace") {
      if (!value(&options->traceFile)) return false;
    } else if (arg == "--quiet") {
      options->quiet = true;
    } else if (arg == "--wine") {
      options->wine = true;
    } else if (arg == "--windows-build") {
      // Only stores the folder; the wine switch is set by its own option.
      if (!value(&options->windowsBuild)) return false;
    } else if (arg == "--settings") {
      if (!value(&options->settings)) return false;
    } else if (arg == "--check") {
      if (!value(&text)) return false;
      // Besides adding a path, this makes the list non-empty, which is what turns later bare words
      // into further paths.
      options->checkPaths.push_back(text);
    } else if (arg == "--language") {
      if (!value(&text)) return false;
      // A negative index means the code is unknown. The test after the loop relies on the same
      // convention, reading an index of 0 or more as a language that was given.
      options->language = LanguageOfCode(text);
      if (options->language < 0) {
        *error = "--language takes one of the codes " + LanguageCodes() + ", got \"" + text + "\"";
        return false;
      }
    } else if (arg == "--list") {
      if (!value(&options->listKind)) return false;
      if (!IsGameNameKind(options->listKind)) {
        *error =
            "--list takes one of " + GameNameKindWords() + ", got \"" + options->listKind + "\"";
        return false;
      }
    } else if (arg == "--scene") {
      if (!value(&text)) return false;
      // Repeating the option adds a file, kept in command line order, where a repeated --out or
      // --settings replaces the earlier value.
      options->scenes.push_back(text);
    } else if (arg == "--alone") {
      options->alone = true;
    } else if (!arg.empty() && arg[0] == '-') {
      *error = "unknown option " + arg;
      return false;
    } else if (!options->checkPaths.empty()) {
      // The order of these last branches sets the meaning of a bare word, and checking comes
      // first. In "--check a.toml --quiet b.toml" both files become paths, since --quiet is still
      // matched above. A bare word standing before --check, with no --list ahead of it, has
      // already been stored as the scenario.
      options->checkPaths.push_back(arg);
    } else if (!options->listKind.empty() && options->listFilter.empty()) {
      // The first bare word after a list kind is the filter; once it is set, a second falls to the
      // refusal below.
      options->listFilter = arg;
    } else if (!options->listKind.empty()) {
      *error = "--list takes one word to look for, got a second: " + arg;
      return false;
    } else if (options->scenario.empty()) {
      options->scenario = arg;
    } else {
      *error = "only one scenario file, got a second: " + arg;
      return false;
    }
  }
  // Tested here and not in the loop because options may come in either order: "--language en
  // --check a.toml" is as good as the reverse.
  if (options->language >= 0 && options->checkPaths.empty()) {
    *error = "--language shows the scenes' texts that --check reads, but no --check was given";
    return false;
  }
  if (options->alone && options->scenes.empty()) {
    *error = "--alone plays the --scene files without the camp, but no --scene was given";
    return false;
  }
  return true;
}

// With an empty defaultWindowsBuild the paragraphs on --wine and --windows-build are left out,
// though the parser accepts both options either way. The cast is used only for the scenario format
// help at the end.
std::string AppUsage(const std::string& defaultScenario, const std::string& defaultWindowsBuild,
                     const Cast& cast) {
  // Neighbouring literals are joined by the compiler before any plus applies, so each plus needs a
  // std::string on one side. That is why the folder name is wrapped and why the choice about Wine
  // yields a std::string in both cases. A new option needs its paragraph here as well as its
  // branch in the parser, as nothing links the two.
  return "usage: camp_sim [OPTIONS] [SCENARIO]\n"
         "       camp_sim --check PATH... [--settings FILE] [--language CODE]\n"
         "       camp_sim --list KIND [WORD]\n"
         "Runs the camp plugin in the stand-in game for the game time a scenario file gives and\n"
         "prints what a player would see, one event a line stamped with game time (H:MM:SS.mmm\n"
         "since the first frame): the camp being built, each routine step of Sadie and the\n"
         "animals, prop sets, prompts appearing, each conversation line with its speaker, line\n"
         "name and variation, and the player's actions. Then it draws two pictures.\n"
         "The plugin plays from a game folder under --out, \"" +
         std::string(kGameFolderName) +
         "\", as a\n"
         "player installs it: its settings file beside it as CampScene.ini; the lines it writes\n"
         "to its log CampScene.log there are shown among the events as they appear\n"
         "(\"plugin log:\").\n"
         "\n"
         "  SCENARIO               the scenario file (default: " +
         defaultScenario +
         ")\n"
         "  --span H:MM:SS         play only this much game time (default: to the scenario's\n"
         "                         end line)\n"
         "  --out DIR              where camp_map.svg (the camp from above, with the paths\n"
         "                         walked) and camp_timeline.svg (a lane per character over\n"
         "                         game time) are written, and the game folder the plugin\n"
         "                         plays from; created if missing (default: camp_sim_out)\n"
         "  --settings FILE        the plugin's settings: copied into the game folder beside the\n"
         "                         plugin as CampScene.ini (default: the scenario's settings\n"
         "                         line, else none); --check reads them as the plugin does\n"
         "  --check PATH...        check scene files and folders instead of playing (a folder as\n"
         "                         the plugin reads its scenes folder: every .toml directly in\n"
         "                         it); every argument after it is a path. Prints what the\n"
         "                         plugin would log of each file and warns of models,\n"
         "                         scenarios, prop sets, controls and weather types the game's\n"
         "                         lists lack, of a routine state whose hours its scene is never\n"
         "                         there in, and of a character, object or prop set over 300 m\n"
         "                         from the median of its scene's places; then, reading them\n"
         "                         together in name order beside the built-in camp and with\n"
         "                         --settings, warns of a scene name taken by the camp or an\n"
         "                         earlier file (the later is skipped), of two prompts on one\n"
         "                         ped with one control (the camp's with the controls the\n"
         "                         settings give them), and of files beyond the 8 scenes the\n"
         "                         plugin plays. Exit 1 when the plugin would skip a scene for\n"
         "                         an error, 2 when a file cannot be read\n"
         "  --language CODE        with --check: read the scenes in this language and print\n"
         "                         their prompts' labels and prompt names as its players see\n"
         "                         them (a text without it falls back to en, then to the\n"
         "                         first written); CODE is one of\n"
         "                         " +
         LanguageCodes() +
         "\n"
         "  --list KIND [WORD]     print the game's names the checker knows, one a line with\n"
         "                         its hash, only those holding WORD in any case; KIND is " +
         GameNameKindWords() +
         "\n"
         "  --scene FILE           play a modder's scene beside the built-in camp: the file is\n"
         "                         checked as --check does (a scene with an error is reported\n"
         "                         and the run goes on without it) and copied into the game\n"
         "                         folder's CampScene/scenes/, where the plugin finds it as in "
         "the\n"
         "                         game. Its characters are named in the events and drawn on both\n"
         "                         pictures, their ids are roles and its prompts labels of the\n"
         "                         scenario. May be given more than once. Without a SCENARIO,\n"
         "                         after the default one's visit to the camp, the player visits\n"
         "                         each scene's talker and holds each of its prompts once. The\n"
         "                         run ends saying which scenes played and which were skipped\n"
         "  --alone                play the --scene files without the built-in camp: the run's\n"
         "                         settings file gets [Scenes] Off = " +
         BuiltInSceneName() +
         " added. Without a\n"
         "                         SCENARIO the default one's world and length are played\n"
         "                         without its player, who visits the camp\n"
         "  --no-pictures          draw no pictures\n"
         "  --trace FILE           also write every host event (native calls with all their\n"
         "                         words, waits) as a normalised trace to FILE\n"
         "  --quiet                no progress on standard error\n" +
         // The Windows build is what --wine runs: camp_sim.exe has no Windows build beside it.
         (defaultWindowsBuild.empty()
              ? std::string()
              : "  --wine                 run the Windows build's CampScene.asi under Wine instead "
                "of\n"
                "                         the Linux build, through its camp_runner.exe, with the "
                "same\n"
                "                         scenario; the events, pictures and trace come from "
                "there\n"
                "  --windows-build DIR    the Windows build folder for --wine (default: " +
                    defaultWindowsBuild + ")\n") +
         "  --help                 this text\n"
         "\n"
         "Exit status: 0 when the run went through, 1 when the stand-in recorded a failure of\n"
         "the plugin (shown as FAILURE lines), 2 for a bad command line or scenario file, in\n"
         "which case nothing runs, 3 when the run went through but the plugin skipped one of\n"
         "its --scene files (an error, a name taken, no room; turned off by [Scenes] Off is\n"
         "not skipped).\n"
         "\n" +
         ScenarioFormatHelp(cast);
}

}  // namespace campsim
