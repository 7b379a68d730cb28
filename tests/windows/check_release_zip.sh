#!/usr/bin/env bash
# Makes the release zip with CPack, as `--target package` does, unpacks it and fails unless it
# is CampScene-<version>.zip holding exactly the built plugin, the shipped settings file, the
# players' readme and camp_sim.exe, at its top level so it unpacks straight into the game folder,
# the example scenes with the format's guide in CampScene/scenes/examples/, the editor schema one
# folder above it, and camp_sim.exe's own files in CampScene/camp_sim/; then loads the unpacked
# plugin with its settings under Wine and fails unless its log shows every one of the 19 settings
# read without a problem and none changed from its default.
# Usage: check_release_zip.sh CPACK CPACK_CONFIG CMAKE PLUGIN RELEASE_DIR VERSION OUT_DIR
#        RUN_UNDER_WINE PREFIX RUNNER CAMP_SIM
set -uo pipefail
cpack=$1 config=$2 cmake=$3 plugin=$4 release=$5 version=$6 out=$7
run_under_wine=$8 prefix=$9 runner=${10} camp_sim=${11}

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

rm -rf "$out"
source "$(dirname "$0")/unpack_release_zip.sh"
zip=$(unpack_release_zip "$cpack" "$config" "$cmake" "$version" "$out" "$out/unpacked") || {
  echo "$zip"
  exit 1
}

contents=$(cd "$out/unpacked" && find . -mindepth 1 | sed 's|^\./||' | sort)
expected=$(printf '%s\n' CampScene CampScene.asi CampScene.ini CampScene/scenes \
  CampScene/scenes/examples CampScene/scenes/examples/quiet_reader.toml \
  CampScene/scenes/examples/night_watch.toml \
  CampScene/scenes/examples/scenes.md camp_sim.exe CampScene/camp_sim \
  CampScene/camp_sim/default.camp CampScene/camp_sim/night_watch.camp CampScene/camp_sim/game-names \
  CampScene/camp_sim/game-names/controls.tsv CampScene/camp_sim/game-names/ped-models.tsv \
  CampScene/camp_sim/game-names/propsets.tsv CampScene/camp_sim/game-names/scenarios.tsv \
  CampScene/camp_sim/game-names/weather.tsv CampScene/scenes/scene.schema.json \
  README.txt | sort)
[[ $contents == "$expected" ]] || fail "the zip holds"$'\n'"$contents"$'\n'"instead of"$'\n'"$expected"

cmp -s "$out/unpacked/CampScene.asi" "$plugin" || fail "CampScene.asi is not the built plugin"
cmp -s "$out/unpacked/CampScene.ini" "$release/CampScene.ini" ||
  fail "CampScene.ini is not release/CampScene.ini"
cmp -s "$out/unpacked/README.txt" "$release/README.txt" || fail "README.txt is not release/README.txt"
for example in quiet_reader night_watch; do
  cmp -s "$out/unpacked/CampScene/scenes/examples/$example.toml" \
    "$release/../scenes/examples/$example.toml" || fail "the example is not scenes/examples/$example.toml"
done
cmp -s "$out/unpacked/CampScene/scenes/examples/scenes.md" "$release/../docs/scenes.md" ||
  fail "the guide beside the example is not docs/scenes.md"
cmp -s "$out/unpacked/camp_sim.exe" "$camp_sim" || fail "camp_sim.exe is not the built camp_sim.exe"
for scenario in default night_watch; do
  cmp -s "$out/unpacked/CampScene/camp_sim/$scenario.camp" "$release/../scenarios/$scenario.camp" ||
    fail "camp_sim's $scenario.camp is not scenarios/$scenario.camp"
done
for list in controls ped-models propsets scenarios weather; do
  cmp -s "$out/unpacked/CampScene/camp_sim/game-names/$list.tsv" \
    "$release/../data/game-names/$list.tsv" || fail "camp_sim's $list.tsv is not data/game-names'"
done
cmp -s "$out/unpacked/CampScene/scenes/scene.schema.json" "$release/../scenes/scene.schema.json" ||
  fail "the schema is not scenes/scene.schema.json"

game="$out/Jeux de camp Ünïcødé"
# The runner copies the plugin and its settings in; the rest of the zip goes in as unpacked.
mkdir -p "$game" && cp -r "$out/unpacked/CampScene" "$game/"
if ! "$run_under_wine" "$prefix" "$runner" --frames 60 --plugin "Z:$out/unpacked/CampScene.asi" \
  --game-dir "Z:$game" --settings "Z:$out/unpacked/CampScene.ini" --trace "Z:$out/trace.txt" \
  2>"$out/runner.log"; then
  fail "the unpacked plugin did not run under Wine"
  cat "$out/runner.log"
elif [[ ! -f $game/CampScene.log ]]; then
  fail "the unpacked plugin wrote no log in $game"
else
  log=$(tr -d '\r' <"$game/CampScene.log")
  grep -q 'settings read from .*\\CampScene.ini (UTF-8, [0-9]* lines, 20 values taken, 0 problems)$' \
    <<<"$log" || fail "the shipped settings were not all read without a problem:"$'\n'"$log"
  grep -E '^[0-9-]+ [0-9:.]+ (CampScene\.ini line |setting \[|cannot read)' <<<"$log" |
    sed 's/^/FAIL: the log says: /' &&
    failures=$((failures + 1))
fi

if ((failures > 0)); then exit 1; fi
echo "release zip ok: $(basename "$zip")"
