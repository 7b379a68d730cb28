#!/usr/bin/env bash
# A night of scenes/examples/night_watch.toml, played by the Linux build and by the
# Windows build under Wine: the events agree line for line (but for the speech variations and the
# plugin's log lines, as in check_wine_scene.sh), and under Wine she comes once, at the first
# reading of the clock after 21:00, and goes once, at the first after 5:00, with the player far
# from her.
# Skipped (exit 77) without the Windows build, except in CI.
# Usage: check_wine_night_watch.sh CAMP_SIM WINDOWS_BUILD SCENE SCENARIO OUT_DIR
set -uo pipefail
camp_sim=$1 windows_build=$2 scene=$3 scenario=$4 out=$5

if [[ ! -f "$windows_build/sim/wine/camp_runner.exe" || ! -f "$windows_build/CampScene.asi" ]]; then
  why="no Windows build in $windows_build"
  if [[ -n "${CI:-}" ]]; then
    echo "FAIL: $why"
    exit 1
  fi
  echo "SKIP: $why"
  exit 77
fi
if ! checked=$("$camp_sim" --check "$scene" 2>&1); then
  echo "FAIL: the example does not check clean:"
  echo "$checked"
  exit 1
fi

status=0
fail() {
  echo "FAIL: $*"
  status=1
}
events() { grep -v '^ *[0-9:.]*  plugin      log: ' "$1" | sed -E 's/variation [0-9-]+/variation */'; }
# The game time of the first event line holding the text, in ms.
time_of() {
  grep -m1 -F "$2" "$1" | awk '{ split($1, t, /[:.]/); print ((t[1] * 60 + t[2]) * 60 + t[3]) * 1000 + t[4] }'
}

rm -rf "$out"
mkdir -p "$out"
"$camp_sim" --quiet --no-pictures --out "$out/linux" --scene "$scene" "$scenario" \
  >"$out/linux_events.txt" 2>"$out/linux.log" || fail "the Linux run failed"
if ! "$camp_sim" --wine --windows-build "$windows_build" --no-pictures --out "$out/wine" \
  --scene "$scene" "$scenario" >"$out/wine_events.txt" 2>"$out/wine_runner.log"; then
  fail "the Wine run failed"
  cat "$out/wine_runner.log"
  exit 1
fi
if ! diff <(events "$out/linux_events.txt") <(events "$out/wine_events.txt") >"$out/events.diff"; then
  fail "the events differ ($out/events.diff):"
  head -n 20 "$out/events.diff"
fi
came=$(grep -c ' night_watch comes ' "$out/wine_events.txt")
went=$(grep -c ' night_watch goes ' "$out/wine_events.txt")
((came == 1 && went == 1)) || fail "under Wine she came $came times and went $went times, not once each"
came_at=$(time_of "$out/wine_events.txt" ' night_watch comes ')
went_at=$(time_of "$out/wine_events.txt" ' night_watch goes ')
((${came_at:-0} >= 60000 && ${came_at:-0} <= 62000)) ||
  fail "she came at ${came_at:-never} ms, not at the first reading after 21:00 (60000 ms)"
((${went_at:-0} >= 1020000 && ${went_at:-0} <= 1023000)) ||
  fail "she went at ${went_at:-never} ms, not at the first reading after 5:00 (1020000 ms)"
exit $status
