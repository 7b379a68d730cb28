#!/usr/bin/env bash
# A modder's scene under Wine with the Windows build, from a game folder laid out as a player
# lays it out from the release zip, in a folder whose name holds spaces and letters outside
# ASCII: CampScene.asi and CampScene.ini beside the host, the example scene in
# CampScene\scenes\. Fails unless the game made the scene's character where its file places her,
# her routine stepped on from the set-up's scenario to another one, and the log says the scene
# was read from that folder; the camp stands beside her all the while.
# Usage: check_scene_folder_under_wine.sh RUN_UNDER_WINE PREFIX RUNNER PLUGIN SETTINGS SCENE
#        OUT_DIR
set -uo pipefail
run_under_wine=$1 prefix=$2 runner=$3 plugin=$4 settings=$5 scene=$6 out=$7
game="$out/Mes Jeux Ünïcødé/Red Camp"
trace=$out/trace.txt

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

rm -rf "$out"
mkdir -p "$game/CampScene/scenes"
cp "$scene" "$game/CampScene/scenes/"
# The reader's day: coffee from the set-up, her first state a minute later, the journal a
# minute after that; 200 s of game time hold both.
if ! "$run_under_wine" "$prefix" "$runner" --plugin "Z:$plugin" --game-dir "Z:$game" \
  --settings "Z:$settings" --frames 2000 --frame-step 100 --trace "Z:$trace" \
  2>"$out/runner.log"; then
  fail "the runner failed"
  cat "$out/runner.log"
  exit 1
fi
grep '^f[0-9]* t=[0-9]* FAILURE' "$trace" | sed 's/^/FAIL: host recorded /' && failures=$((failures + 1))

# The reader: the model cs_mrsadler at the bench of quiet_reader.toml, heading 90.
reader=$(grep -o 'CreatePed(0x155E51DB, -312.604, 791.225, 117.842, 90, [^)]*) -> [0-9]*' "$trace" |
  grep -o '[0-9]*$')
if [[ $(wc -w <<<"$reader") != 1 ]]; then
  fail "not one reader made at the bench: '$reader'"
  grep 'CreatePed(' "$trace"
  exit 1
fi
grep -q 'CreatePed(0x155E51DB, -559.336, 2708.969, 320.09' "$trace" || fail "no Sadie beside her"
scenarios=$(grep -o "TaskStartScenarioInPlace($reader, 0x[0-9A-F]*" "$trace" | sort -u | wc -l)
((scenarios >= 2)) || fail "the reader's routine did not step to another scenario: $scenarios"

log=$(tr -d '\r' <"$game/CampScene.log" |
  sed -E 's/^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3} //')
folder="Z:${game//\//\\}\\CampScene\\scenes"
grep -qxF "scenes folder $folder: 1 scene files" <<<"$log" ||
  fail "the log does not show the scenes folder read:"$'\n'"$log"
grep -qxF 'scene "quiet_reader" read from quiet_reader.toml: 1 characters, 1 prompts' <<<"$log" ||
  fail "the log does not show the scene read"

if ((failures > 0)); then exit 1; fi
echo "scene folder under Wine ok: reader ped $reader, $scenarios scenarios"
