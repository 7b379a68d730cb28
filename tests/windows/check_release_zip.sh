#!/usr/bin/env bash
# Makes the release zip with CPack, as `--target package` does, unpacks it and fails unless it
# is CampScene-<version>.zip holding exactly the built plugin, the shipped settings file and
# the players' readme, at its top level so it unpacks straight into the game folder.
# Usage: check_release_zip.sh CPACK CPACK_CONFIG CMAKE PLUGIN RELEASE_DIR VERSION OUT_DIR
set -uo pipefail
cpack=$1 config=$2 cmake=$3 plugin=$4 release=$5 version=$6 out=$7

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
expected=$(printf '%s\n' CampScene.asi CampScene.ini README.txt)
[[ $contents == "$expected" ]] || fail "the zip holds"$'\n'"$contents"$'\n'"instead of"$'\n'"$expected"

cmp -s "$out/unpacked/CampScene.asi" "$plugin" || fail "CampScene.asi is not the built plugin"
cmp -s "$out/unpacked/CampScene.ini" "$release/CampScene.ini" ||
  fail "CampScene.ini is not release/CampScene.ini"
cmp -s "$out/unpacked/README.txt" "$release/README.txt" || fail "README.txt is not release/README.txt"

if ((failures > 0)); then exit 1; fi
echo "release zip ok: $(basename "$zip")"
