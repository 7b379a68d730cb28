#!/usr/bin/env bash
# Plays a scenario with the Windows build under Wine from a game folder whose name holds spaces
# and letters outside ASCII, the plugin copied in with a settings file that moves two prompts to
# other controls and lengthens the hold, and fails unless the host saw the moved controls and
# the new hold time in the prompts' calls and no call with the old ones, the held control
# played a conversation, and the plugin wrote CampScene.log beside itself: the version first,
# the settings read from that folder without a problem, the conversation, the unload last.
# Usage: check_settings_and_log_under_wine.sh RUN_UNDER_WINE PREFIX RUNNER PLUGIN SCENARIO
#        SETTINGS VERSION OUT_DIR
set -uo pipefail
run_under_wine=$1 prefix=$2 runner=$3 plugin=$4 scenario=$5 settings=$6 version=$7 out=$8
game="$out/Jeux de camp Ünïcødé"
trace=$out/trace.txt

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

rm -rf "$out"
mkdir -p "$out"
# The runner's scenario names the camp's characters by the cast at its head.
played=$out/played.camp
cat "$(dirname "$0")/camp_cast.camp" "$scenario" >"$played"
cp "$settings" "$out/"
if ! "$run_under_wine" "$prefix" "$runner" --scenario "Z:$played" --plugin "Z:$plugin" \
  --game-dir "Z:$game" --settings "Z:$settings" --trace "Z:$trace" --events "Z:$out/events.txt" \
  2>"$out/runner.log"; then
  fail "the runner failed"
  cat "$out/runner.log"
  exit 1
fi
grep '^f[0-9]* t=[0-9]* FAILURE' "$trace" | sed 's/^/FAIL: host recorded /' && failures=$((failures + 1))

# The settings' controls, each hashed by the game before it is set, and the hold time.
for control in INPUT_FRONTEND_ACCEPT INPUT_CONTEXT_B; do
  grep -q "GetHashKey(\"$control\")" "$trace" || fail "no prompt on $control"
done
grep -q 'GetHashKey("INPUT_CONTEXT_A")\|GetHashKey("INPUT_INTERACT_HORSE_FEED")' "$trace" &&
  fail "a prompt is still on a control the settings moved"
holds=$(grep -o 'PromptSetHoldMode([0-9]*, [0-9]*)' "$trace" | sed -E 's/.*, ([0-9]+)\)/\1/' | sort -u)
[[ $holds == 1500 ]] || fail "hold times in the prompts' calls: '${holds//$'\n'/ }', not 1500"
grep -q 'PlayAmbientSpeech' "$trace" || fail "no conversation played on the moved control"

log="$game/CampScene.log"
if [[ ! -f $log ]]; then
  fail "no CampScene.log beside the plugin in $game"
  exit 1
fi
texts=$(tr -d '\r' <"$log" | sed -E 's/^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3} //')
first=$(head -1 <<<"$texts")
[[ $first == "CampScene $version, build: Windows "* ]] || fail "the log's first line is not the version: $first"
# Wine shows the Linux file system as drive Z:.
read_line="settings read from Z:${game//\//\\}\\CampScene.ini (UTF-8, "
grep -qF "$read_line" <<<"$texts" || fail "the log does not show the settings read from the game folder:"$'\n'"$texts"
grep -F "$read_line" <<<"$texts" | grep -q ', 0 problems)$' || fail "problems with the settings: $(grep -F "$read_line" <<<"$texts")"
grep -qx 'setting \[Prompts\] HoldMs = 1500' <<<"$texts" || fail "the log does not name the hold time taken"
grep -q '^conversation "Chat" played: ' <<<"$texts" || fail "the log does not show the conversation"
[[ $(tail -1 <<<"$texts") == "library unloading; the log ends here" ]] ||
  fail "the log's last line is not the unload: $(tail -1 <<<"$texts")"

if ((failures > 0)); then exit 1; fi
echo "settings and log under Wine ok: $(wc -l <<<"$texts") log lines in $log"
