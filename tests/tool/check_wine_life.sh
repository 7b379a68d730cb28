#!/usr/bin/env bash
# The life-cycle scenario and the moved-prompts scenario played by the Linux build and by the
# Windows build under Wine. For each: the camp events agree line for line (but for the speech
# variations, which each platform draws from its own random source, and the plugin's log lines,
# which carry the wall-clock time and the file's own path); the plugin was copied into the game
# folder "Red Camp Ünïcödé Folder" with the settings beside it as CampScene.ini; when the Linux
# build writes a log, the Windows build does too. For the life cycle, the host saw the script
# registered and unregistered twice: the runner really freed the library and loaded it again;
# and the Windows build built the camp once more after the load and not after the reload, whose
# new instance took up the camp the old one handed on and replaced its seven prompts.
# Without the Windows build the check is skipped (exit 77), except in CI, where it fails.
# Usage: check_wine_life.sh CAMP_SIM WINDOWS_BUILD SCENARIOS_DIR OUT_DIR
set -uo pipefail
camp_sim=$1 windows_build=$2 scenarios=$3 out=$4
game_folder="Red Camp Ünïcödé Folder"

if [[ ! -f "$windows_build/sim/wine/camp_runner.exe" || ! -f "$windows_build/CampScene.asi" ]]; then
  why="no Windows build in $windows_build"
  if [[ -n "${CI:-}" ]]; then
    echo "FAIL: $why"
    exit 1
  fi
  echo "SKIP: $why"
  exit 77
fi

status=0
fail() {
  echo "FAIL: $*"
  status=1
}
events() { grep -v '^ *[0-9:.]*  plugin      log: ' "$1" | sed -E 's/variation [0-9-]+/variation */'; }
log_lines() { grep -c '^ *[0-9:.]*  plugin      log: ' "$1"; }

for scenario in life moved_prompts; do
  dir=$out/$scenario
  rm -rf "$dir"
  mkdir -p "$dir"
  "$camp_sim" --quiet --no-pictures --out "$dir/linux" "$scenarios/$scenario.camp" \
    >"$dir/linux_events.txt" 2>"$dir/linux.log" || fail "$scenario: the Linux run failed"
  "$camp_sim" --wine --windows-build "$windows_build" --no-pictures --out "$dir/wine" \
    "$scenarios/$scenario.camp" >"$dir/wine_events.txt" 2>"$dir/wine_runner.log" ||
    { fail "$scenario: the Wine run failed"; cat "$dir/wine_runner.log"; continue; }

  if ! diff <(events "$dir/linux_events.txt") <(events "$dir/wine_events.txt") >"$dir/events.diff"; then
    fail "$scenario: the camp events differ ($dir/events.diff):"
    head -n 20 "$dir/events.diff"
  else
    echo "$scenario: $(wc -l <"$dir/linux_events.txt") event lines alike"
  fi
  if (($(log_lines "$dir/linux_events.txt") > 0 && $(log_lines "$dir/wine_events.txt") == 0)); then
    fail "$scenario: the Linux build's log lines show, the Windows build's do not"
  fi
  installed=$dir/wine/$game_folder
  [[ -f "$installed/CampScene.asi" ]] || fail "$scenario: no CampScene.asi in $installed"
  if [[ $scenario == moved_prompts ]]; then
    cmp -s "$installed/CampScene.ini" "$scenarios/moved_prompts.ini" ||
      fail "$scenario: $installed/CampScene.ini is not the scenario's settings file"
  fi
done

grep -q 'host: scriptRegister 2, scriptUnregister 2,' "$out/life/wine_runner.log" ||
  fail "life: the reload did not unregister and register the script once more: $(
    grep 'host: scriptRegister' "$out/life/wine_runner.log")"
# What the Windows build did at each event, from its own camp events and log lines: the camp
# built at the start and once more after the load, nothing built after the death or the
# reload, the old instance's seven prompts removed at the reload and the camp handed on.
stretch_counts() {
  awk '/player      loads a save/ { s = "load" } /player      dies/ { s = "death" }
       /host        reloads the plugin/ { s = "reload"; at = $1 }
       /Sadie       spawned at/ { sadie[s]++ } /  spawned at/ { peds[s]++ }
       /prompt removed/ && $1 == at { removed++ }
       END { printf "%d %d %d %d %d %d %d\n", sadie[""], sadie["load"], peds[""], peds["load"],
             peds["death"], peds["reload"], removed }' "$1"
}
life_wine=$out/life/wine_events.txt
if [[ -f $life_wine ]]; then
  counts=$(stretch_counts "$life_wine")
  [[ $counts == "1 1 4 4 0 0 7" ]] ||
    fail "life under Wine: Sadie spawned (start, after the load), peds spawned (start, load, death, reload), prompts removed at the reload: $counts, expected 1 1 4 4 0 0 7"
  for line in "the game rebuilt the world (a save was loaded); building the camp again" \
    "camp left for the next load of the plugin" \
    "camp of the earlier load of the plugin found: going on with it"; do
    grep -qF "$line" "$life_wine" || fail "life under Wine: the log never says \"$line\""
  done
fi
grep -q 'FAIL\|failures: [1-9]' "$out/life/wine_runner.log" &&
  fail "life: the runner recorded failures: $(sed -n '/^failures:/,$p' "$out/life/wine_runner.log")"
exit $status
