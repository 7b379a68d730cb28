#!/usr/bin/env bash
# Runs the cross-built plugin under Wine with the stand-in host and checks what the host saw:
# the plugin registers its script under its own module handle (the runner compares it with
# the loaded module and records a failure otherwise), the script first deletes stale prompts
# (seven PromptIsValid calls on the still-zero handles, nothing deleted), every tick is
# followed by scriptWait(0) and the loop still runs in the last frame, the plugin reads the
# virtual clock, and unloading it unregisters the script. Any failure the host recorded
# (unknown native, wrong word count, a wait with an invocation open...) fails the test.
# Usage: check_wine_run.sh RUN_UNDER_WINE PREFIX RUNNER PLUGIN OUT_DIR
set -uo pipefail
run_under_wine=$1 prefix=$2 runner=$3 plugin=$4 out=$5

frames=400
clock_start=1000000
trace=$out/wine_trace.txt
log=$out/wine_runner.log
mkdir -p "$out"
rm -f "$trace"

"$run_under_wine" "$prefix" "$runner" --frames "$frames" --frame-step 33 \
  --clock-start "$clock_start" --plugin "Z:$plugin" --trace "Z:$trace" 2>"$log"
runner_status=$?

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

if ((runner_status != 0)); then fail "the runner exited with $runner_status"; fi
if [[ ! -s "$trace" ]]; then
  fail "no trace was written"
  cat "$log"
  exit 1
fi

# Events without the "f<frame> t=<ms> " stamp.
events=$(cut -d' ' -f3- "$trace")
line() { sed -n "$1p" <<<"$events"; }

[[ "$(head -n1 "$trace")" == "f0 t=$clock_start scriptRegister(module)" ]] ||
  fail "the first event is not the registration in frame 0: $(head -n1 "$trace")"
(($(grep -c '^scriptRegister(' <<<"$events") == 1)) || fail "scriptRegister more than once"

for n in 2 3 4 5 6 7 8; do
  [[ "$(line $n)" == "PromptIsValid(0) -> false" ]] ||
    fail "start-up prompt clean-up: event $n is '$(line $n)', expected PromptIsValid(0) -> false"
done
case "$(line 9)" in
  PromptIsValid* | PromptDelete*) fail "more than seven prompts cleaned up at start: $(line 9)" ;;
esac

grep '^FAILURE' <<<"$events" | sed 's/^/FAIL: host recorded /' && failures=$((failures + 1))

# A tick starts with its map-layer requests; the loop's scriptWait(0) must come right before
# every tick but the first, which follows the start-up clean-up.
ticks=$(awk -v first=9 '
  NR >= first && $0 ~ /^RequestImap\(/ && previous !~ /^RequestImap\(/ {
    ticks++
    if (NR > first && previous != "scriptWait(0)") {
      printf "FAIL: tick at event %d follows \"%s\", not scriptWait(0)\n", NR, previous
    }
  }
  { previous = $0 }
  END { print ticks + 0 }' <<<"$events")
bad_ticks=$(grep '^FAIL' <<<"$ticks" || true)
if [[ -n "$bad_ticks" ]]; then
  echo "$bad_ticks" | head -n 5
  failures=$((failures + 1))
fi
tick_count=$(tail -n1 <<<"$ticks")
((tick_count >= 10)) || fail "only $tick_count ticks in $frames frames"

last_frame=$(grep -v 'scriptUnregister' "$trace" | tail -n1 | cut -d' ' -f1)
[[ "$last_frame" == "f$((frames - 1))" ]] ||
  fail "the script did not run in the last frame $((frames - 1)); its last event is in $last_frame"

[[ "$(tail -n1 <<<"$events")" == "scriptUnregister(module)" ]] ||
  fail "the last event is not scriptUnregister: $(tail -n1 <<<"$events")"
(($(grep -c '^scriptUnregister(' <<<"$events") == 1)) || fail "scriptUnregister not exactly once"

clock_reads=$(sed -n 's/.*the plugin read the clock \([0-9]*\) times.*/\1/p' "$log")
((${clock_reads:-0} > 0)) || fail "the plugin never read the virtual clock"

echo "trace: $(wc -l <"$trace") events, $tick_count ticks, clock read ${clock_reads:-0} times ($trace)"
if ((failures > 0)); then
  echo "--- runner output"
  cat "$log"
  echo "--- first events"
  head -n 12 "$trace"
  echo "--- last events"
  tail -n 6 "$trace"
  exit 1
fi
echo "wine run ok"
