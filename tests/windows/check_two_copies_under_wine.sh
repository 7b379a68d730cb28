#!/usr/bin/env bash
# Two copies of the Windows build in one game under Wine, as a player who installed the plugin
# twice under different file names has them: CampScene.asi and CampSceneB.asi in one game
# folder, each with its settings. The runner loads and unloads them in turn (the first; it
# unloaded and the copy loaded; the first again; the copy reloaded; both unloaded), and this
# fails unless each copy kept its own camp: the copy's first start did not go on with the camp
# the first copy left, each copy's later start went on with the Sadie it had left itself, the
# two Sadies differ, and the game made two camps' characters, no more.
# Usage: check_two_copies_under_wine.sh RUN_UNDER_WINE PREFIX RUNNER PLUGIN OUT_DIR
set -uo pipefail
run_under_wine=$1 prefix=$2 runner=$3 plugin=$4 out=$5
game=$out/game
trace=$out/trace.txt

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

rm -rf "$out"
mkdir -p "$out"
if ! "$run_under_wine" "$prefix" "$runner" --plugin "Z:$plugin" --game-dir "Z:$game" \
  --copy CampSceneB.asi --frames 400 --trace "Z:$trace" 2>"$out/runner.log"; then
  fail "the runner failed"
  cat "$out/runner.log"
  exit 1
fi
grep '^f[0-9]* t=[0-9]* FAILURE' "$trace" | sed 's/^/FAIL: host recorded /' && failures=$((failures + 1))

# A copy's log starts afresh at each load; the runner prints each load's log at its unload,
# under a line naming the file. Each copy's lines, every load of it in order:
copy_log() {
  awk -v name="game\\$1.log:" '/^camp_runner: the plugin.s log / { keep = index($0, name) > 0; next }
    /^camp_runner: / { keep = 0 } keep' "$out/runner.log"
}
copy_log CampScene >"$out/CampScene.logs"
copy_log CampSceneB >"$out/CampSceneB.logs"
# The Sadie each of a copy's unloads left, and each later start went on with, in order.
sadies() { grep -o "$2 (Sadie ped [0-9]*" "$1" | grep -o '[0-9]*$' | tr '\n' ' '; }
left='camp left for the next load of the plugin'
taken='camp of the earlier load of the plugin found: going on with it'
a_left=$(sadies "$out/CampScene.logs" "$left")
a_taken=$(sadies "$out/CampScene.logs" "$taken")
b_left=$(sadies "$out/CampSceneB.logs" "$left")
b_taken=$(sadies "$out/CampSceneB.logs" "$taken")
read -r -a a_left_list <<<"$a_left"
read -r -a b_left_list <<<"$b_left"
# The first copy: unloaded twice, the same Sadie each time, taken up once in between.
[[ ${#a_left_list[@]} == 2 && ${a_left_list[0]} == "${a_left_list[1]}" ]] ||
  fail "CampScene left the Sadies '$a_left', not its own one twice"
[[ $a_taken == "${a_left_list[0]:-none} " ]] ||
  fail "CampScene's second start went on with Sadie '$a_taken', not its own ${a_left_list[0]:-}"
# The copy: its first start found the first copy's camp waiting and left it; its reload went
# on with its own.
[[ ${#b_left_list[@]} == 2 && ${b_left_list[0]} == "${b_left_list[1]}" ]] ||
  fail "CampSceneB left the Sadies '$b_left', not its own one twice"
[[ $b_taken == "${b_left_list[0]:-none} " ]] ||
  fail "CampSceneB went on with Sadie '$b_taken', not only with its own ${b_left_list[0]:-} at its reload"
[[ -n ${a_left_list[0]:-} && ${a_left_list[0]:-} != "${b_left_list[0]:-}" ]] ||
  fail "the two copies share one camp (Sadie ${a_left_list[0]:-none})"
# Two camps of four characters each; a copy that took the other's camp builds a third.
peds=$(grep -c 'CreatePed(' "$trace")
[[ $peds == 8 ]] || fail "$peds characters created, not 8 for two camps"

if ((failures > 0)); then
  echo "--- runner output ---"
  cat "$out/runner.log"
  exit 1
fi
echo "PASS: two copies under Wine kept a camp each through their reloads"
