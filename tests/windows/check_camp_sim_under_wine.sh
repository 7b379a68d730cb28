#!/usr/bin/env bash
# The release zip's own camp_sim.exe under Wine, as a modder runs it: the zip unpacked into a
# game folder whose name has a space and letters outside ASCII (some outside the Western code
# page too), camp_sim.exe run from there with the scenes folder's paths as README.txt writes
# them. Fails unless the example checks clean (exit 0), a copy broken on a line of its own is
# refused (exit 1) with that file and line named, and a short preview of the example alone ends
# well and writes both pictures as well-formed SVG.
# Usage: check_camp_sim_under_wine.sh CPACK CPACK_CONFIG CMAKE VERSION RUN_UNDER_WINE PREFIX
#        OUT_DIR
set -uo pipefail
cpack=$1 config=$2 cmake=$3 version=$4 run_under_wine=$5 prefix=$6 out=$7

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

rm -rf "$out"
game="$out/Jeux de camp Ünïcødé Łódź"
source "$(dirname "$0")/unpack_release_zip.sh"
zip=$(unpack_release_zip "$cpack" "$config" "$cmake" "$version" "$out/zip" "$game") || {
  echo "$zip"
  exit 1
}
prefix=$(cd "$prefix" && pwd)

# camp_sim ARGS...: camp_sim.exe from the game folder, its output in $out/said (both streams);
# sets $status.
camp_sim() {
  (cd "$game" && "$run_under_wine" "$prefix" camp_sim.exe "$@") >"$out/said" 2>&1
  status=$?
  tr -d '\r' <"$out/said" >"$out/said.txt"
}

# Its help offers nothing it cannot do: --wine runs a Windows build beside a Linux one.
camp_sim --help
[[ $status == 0 ]] || fail "--help exited $status, not 0"
grep -q -- '--check' "$out/said.txt" || fail "--help does not describe --check"
grep -q -- '--wine' "$out/said.txt" && fail "--help offers --wine, which camp_sim.exe cannot do"

camp_sim --check 'CampScene\scenes\examples\quiet_reader.toml'
[[ $status == 0 ]] || fail "--check of the example exited $status, not 0"
grep -q 'quiet_reader.toml: scene "quiet_reader" reads without an error' "$out/said.txt" ||
  fail "--check of the example did not say it reads without an error"
grep -q 'warning' "$out/said.txt" && fail "--check of the example warned"
sed 's/^/  /' "$out/said.txt"

# The heading of the example's character, on line 19, becomes a word.
broken="$game/CampScene/scenes/broken réader.toml"
sed '19s/^heading = 90.0$/heading = "east"/' "$game/CampScene/scenes/examples/quiet_reader.toml" \
  >"$broken"
grep -qn '^heading = "east"$' "$broken" || fail "the broken copy was not made (line 19 changed?)"
# The scenes folder as README.txt checks it: the broken copy is its one file.
camp_sim --check 'CampScene\scenes'
[[ $status == 1 ]] || fail "--check of the folder with the broken copy exited $status, not 1"
grep -q '^broken réader.toml line 19, column 11: .*heading.*skipped$' "$out/said.txt" ||
  fail "--check of the broken copy did not name its file and line 19"
sed 's/^/  /' "$out/said.txt"
rm -f "$broken"

camp_sim --scene 'CampScene\scenes\examples\quiet_reader.toml' --alone --span 0:02:30 --quiet \
  --out 'aperçu Łódź'
[[ $status == 0 ]] || {
  fail "the preview exited $status, not 0"
  tail -n 20 "$out/said.txt"
}
grep -q 'the reader  activity WORLD_HUMAN_SIT_GROUND_READING_JOURNAL' "$out/said.txt" ||
  fail "the preview did not play the reader's journal (her second 60 s step)"
for picture in camp_map.svg camp_timeline.svg; do
  file="$game/aperçu Łódź/$picture"
  if [[ ! -s $file ]]; then
    fail "the preview wrote no $picture"
  elif ! xmllint --noout "$file" 2>"$out/xmllint.txt"; then
    fail "$picture is not well-formed XML: $(head -n 3 "$out/xmllint.txt")"
  elif [[ $(xmllint --xpath 'local-name(/*)' "$file") != svg ]]; then
    fail "$picture is not an SVG picture"
  fi
done

if ((failures > 0)); then exit 1; fi
echo "camp_sim.exe from $(basename "$zip") checks and previews under Wine"
