#!/usr/bin/env bash
# Makes the release zip with CPack, as `--target package` does, unpacks it and fails unless it
# is CampScene-<version>.zip holding exactly the built plugin, the shipped settings file and
# the players' readme, at its top level so it unpacks straight into the game folder, and the
# example scene in CampScene/scenes/examples/; then loads the unpacked plugin with its settings
# under Wine and fails unless its log shows every one of the 19 settings read without a problem
# and none changed from its default.
# Usage: check_release_zip.sh CPACK CPACK_CONFIG CMAKE PLUGIN RELEASE_DIR VERSION OUT_DIR
#        RUN_UNDER_WINE PREFIX RUNNER
set -uo pipefail
cpack=$1 config=$2 cmake=$3 plugin=$4 release=$5 version=$6 out=$7
run_under_wine=$8 prefix=$9 runner=${10}

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

rm -rf "$out"
mkdir -p "$out/unpacked"
if ! "$cpack" --config "$config" -B "$out" >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log"
  echo "FAIL: cpack did not make the package"
  exit 1
fi
zip="$out/CampScene-$version.zip"
if [[ ! -f $zip ]]; then
  echo "FAIL: no CampScene-$version.zip; cpack made: $(cd "$out" && ls -- *.zip 2>/dev/null)"
  exit 1
fi
(cd "$out/unpacked" && "$cmake" -E tar xf "$zip") || fail "the zip does not unpack"

contents=$(cd "$out/unpacked" && find . -mindepth 1 | sed 's|^\./||' | sort)
expected=$(printf '%s\n' CampScene CampScene.asi CampScene.ini CampScene/scenes \
  CampScene/scenes/examples CampScene/scenes/examples/quiet_reader.toml README.txt | sort)
[[ $contents == "$expected" ]] || fail "the zip holds"$'\n'"$contents"$'\n'"instead of"$'\n'"$expected"

cmp -s "$out/unpacked/CampScene.asi" "$plugin" || fail "CampScene.asi is not the built plugin"
cmp -s "$out/unpacked/CampScene.ini" "$release/CampScene.ini" ||
  fail "CampScene.ini is not release/CampScene.ini"
cmp -s "$out/unpacked/README.txt" "$release/README.txt" || fail "README.txt is not release/README.txt"
cmp -s "$out/unpacked/CampScene/scenes/examples/quiet_reader.toml" \
  "$release/../scenes/examples/quiet_reader.toml" || fail "the example is not scenes/examples/quiet_reader.toml"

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
