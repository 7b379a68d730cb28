#!/usr/bin/env bash
# The scenes folder followed while the game runs, under Wine with the Windows build, in a game
# folder whose name holds spaces and letters outside ASCII, the camp turned off so that every
# call is the followed scene's. The runner saves the example (with a second character and a
# crate) while the script runs, then the same with the second character moved, with its prompt
# relabelled, with an error, mended, and removes it. Fails unless the unchanged entities keep
# their handles, the moved character and, at the removal, all three are deleted once, the
# broken save changes no game call but the notice's (shown with every word the game's record
# lists, naming the file, line and column), a save's bytes are never read half-written, and
# the log tells each step.
# Usage: check_scene_follow_under_wine.sh RUN_UNDER_WINE PREFIX RUNNER PLUGIN SCENE
#        HAND_AND_CRATE OUT_DIR
set -uo pipefail
run_under_wine=$1 prefix=$2 runner=$3 plugin=$4 scene=$5 hand_and_crate=$6 out=$7
game="$out/Mes Jeux Ünïcødé/Red Camp"
trace=$out/trace.txt

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

rm -rf "$out"
mkdir -p "$game/CampScene/scenes" "$out/saves"
printf '[Camp]\nEnabled = false\n' >"$out/settings.ini"
base=$out/saves/base.toml
cat "$scene" "$hand_and_crate" >"$base"
sed 's/place = \[-305.0, 791.0, 117.8\]/place = [-306.5, 789.0, 117.8]/' "$base" >"$out/saves/moved.toml"
sed 's/label = "Ask about the journal"/label = "Ask about the weather"/' "$out/saves/moved.toml" \
  >"$out/saves/relabelled.toml"
sed 's/^heading = 90.0$/heading = "east"/' "$out/saves/relabelled.toml" >"$out/saves/broken.toml"
# Half the first save, as an editor's save still being written: one look sees it (looks come
# every ten frames), the next sees it grown, so it is never read.
head -c $(($(wc -c <"$base") / 2)) "$base" >"$out/saves/half.toml"
for kind in moved relabelled broken; do
  cmp -s "$base" "$out/saves/$kind.toml" && fail "the $kind save is the same as the first"
done

# 100 ms a frame: each save has 10 s to settle (two looks a second apart) and be played.
saves=$(for step in 40:half 50:base 150:moved 250:relabelled 350:broken 450:relabelled; do
  echo "--scene-at ${step%%:*},quiet_reader.toml,Z:$out/saves/${step#*:}.toml"
done)
# shellcheck disable=SC2086
if ! "$run_under_wine" "$prefix" "$runner" --plugin "Z:$plugin" --game-dir "Z:$game" \
  --settings "Z:$out/settings.ini" $saves --scene-at 550,quiet_reader.toml,- \
  --frames 650 --frame-step 100 --trace "Z:$trace" 2>"$out/runner.log"; then
  fail "the runner failed"
  cat "$out/runner.log"
  exit 1
fi
grep '^f[0-9]* t=[0-9]* FAILURE' "$trace" | sed 's/^/FAIL: host recorded /' && failures=$((failures + 1))

frame_of() { sed -E 's/^f([0-9]+) .*/\1/'; }
made() { grep -E "^f[0-9]+ t=[0-9]+ $1" "$trace"; }
reader=$(made 'CreatePed\(0x155E51DB, -312.604, 791.225' | grep -o '[0-9]*$')
hands=$(made 'CreatePed\(0x0000A11D' | grep -o '[0-9]*$' | tr '\n' ' ')
crates=$(made 'CreateObject\(0x0000CCCC' | grep -o '[0-9]*$' | tr '\n' ' ')
[[ $(wc -w <<<"$reader") == 1 ]] || fail "not one reader made, but: '$reader'"
[[ $(wc -w <<<"$hands") == 2 ]] || fail "the hand not made twice (first and moved): '$hands'"
[[ $(wc -w <<<"$crates") == 1 ]] || fail "not one crate made: '$crates'"
made 'CreatePed\(0x0000A11D, -306.5, 789' >/dev/null || fail "the moved hand not made where moved"
first_made=$(made 'CreatePed\(0x155E51DB' | head -1 | frame_of)
((first_made >= 50 && first_made <= 80)) || fail "the first save played at frame $first_made"

# Deleted once each: the first hand after the move, then the reader, the second hand and the
# crate at the removal; each deletion is asked of the game as the plugin's own first.
read -r first_hand second_hand <<<"$hands"
for handle in "$first_hand" "$reader" "$second_hand" "$crates"; do
  handle=${handle// /}
  count=$(grep -cE "SetEntityAsMissionEntity\($handle, true, true\)" "$trace")
  [[ $count == 1 ]] || fail "entity $handle marked for deletion $count times, not once"
done
deletions=$(grep -cE '^f[0-9]+ t=[0-9]+ Delete(Ped|Object)\(' "$trace")
[[ $deletions == 4 ]] || fail "$deletions deletions, not 4"
hand_gone=$(grep -E "SetEntityAsMissionEntity\($first_hand," "$trace" | frame_of)
((hand_gone >= 150 && hand_gone < 250)) || fail "the first hand deleted at frame $hand_gone"
for handle in "$reader" "${crates// /}"; do
  gone=$(grep -E "SetEntityAsMissionEntity\($handle," "$trace" | frame_of)
  ((gone >= 550)) || fail "entity $handle, never changed, deleted at frame $gone before the removal"
done

# The broken save, frames 350 to 449: the notice drawn, with its words as the record lists
# them (two floats, four ints, the text and two floats), and no other call than the frame
# before it made.
notice=$(grep -E '^f(3[5-9][0-9]|4[0-4][0-9]) ' "$trace")
grep -qE 'SetDebugTextScale\([0-9.]+, [0-9.]+\)$' <<<"$notice" || fail "no text scale of two words"
grep -qE 'SetDebugTextColor\(255, [0-9]+, [0-9]+, 255\)$' <<<"$notice" ||
  fail "no text colour of four words"
grep -qE 'DrawDebugText\(text"quiet_reader.toml: line 19, column 11: .*", [0-9.]+, [0-9.]+\)$' \
  <<<"$notice" || fail "no notice of the file, line and column:"$'\n'"$(grep -m3 DrawDebugText <<<"$notice")"
strip() {
  grep -vE 'SetDebugText|DrawDebugText|CreateVarString' | sed -E 's/^f[0-9]+ t=[0-9]+ //'
}
steady=$(grep -E '^f349 ' "$trace" | strip)
[[ -n $steady ]] || fail "no calls in the frame before the broken save"
for frame in $(seq 350 449); do
  calls=$(grep -E "^f$frame " "$trace" | strip)
  if [[ $calls != "$steady" ]]; then
    fail "frame $frame of the broken save made other calls:"$'\n'"$(diff <(echo "$steady") <(echo "$calls"))"
    break
  fi
done

log=$(tr -d '\r' <"$game/CampScene.log" |
  sed -E 's/^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3} //')
for line in \
  'scene "quiet_reader" read from quiet_reader.toml, saved while the game runs: 2 characters, 1 prompts' \
  'scene "quiet_reader" replaced by its saved file: 1 characters, 1 objects and 0 prop sets kept, 1 routines go on; 1 characters, 0 objects, 0 prop sets and 0 prompts deleted' \
  'scene "quiet_reader" replaced by its saved file: 2 characters, 1 objects and 0 prop sets kept, 1 routines go on; 0 characters, 0 objects, 0 prop sets and 0 prompts deleted' \
  'scene file quiet_reader.toml saved with an error: the scene plays on as it was' \
  'scene "quiet_reader" retired (its file was removed): 2 characters, 1 objects, 0 prop sets and 0 prompts deleted'; do
  grep -qxF "$line" <<<"$log" || fail "the log does not say: $line"
done
errors=$(grep -c '^quiet_reader.toml line' <<<"$log")
[[ $errors == 1 ]] || fail "$errors errors of the file in the log, not the broken save's one"
grep -q 'DrawDebugText(text"quiet_reader.toml: mended, the scene plays again."' "$trace" ||
  fail "the mended file is not said on screen"

if ((failures > 0)); then exit 1; fi
echo "scene followed under Wine ok: reader $reader, hands $hands, crate $crates"
