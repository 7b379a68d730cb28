#!/usr/bin/env bash
# Scenes that come and go with the world, played by the Linux build and by the Windows build
# under Wine: the events agree line for line (but for the speech variations and the plugin's log
# lines, as in check_wine_scene.sh), and under Wine each scene comes once and goes once, each in
# the game-time window given for it (the first reading of the world after its conditions come to
# hold, or stop holding with the player far enough from all it made).
# Skipped (exit 77) without the Windows build, except in CI.
# Usage: check_wine_presence.sh CAMP_SIM WINDOWS_BUILD SCENARIO OUT_DIR
#          SCENE COMES_FROM_MS COMES_BY_MS GOES_FROM_MS GOES_BY_MS [SCENE ...]
# A scene's name, as the events say it, is its file's name without .toml.
set -uo pipefail
camp_sim=$1 windows_build=$2 scenario=$3 out=$4
shift 4
if (($# == 0 || $# % 5 != 0)); then
  echo "FAIL: give each scene as SCENE COMES_FROM_MS COMES_BY_MS GOES_FROM_MS GOES_BY_MS"
  exit 1
fi

if [[ ! -f "$windows_build/sim/wine/camp_runner.exe" || ! -f "$windows_build/CampScene.asi" ]]; then
  why="no Windows build in $windows_build"
  if [[ -n "${CI:-}" ]]; then
    echo "FAIL: $why"
    exit 1
  fi
  echo "SKIP: $why"
  exit 77
fi

scenes=() expected=()
while (($# > 0)); do
  scenes+=(--scene "$1")
  expected+=("$(basename "$1" .toml) $2 $3 $4 $5")
  if ! checked=$("$camp_sim" --check "$1" 2>&1); then
    echo "FAIL: $1 does not check clean:"
    echo "$checked"
    exit 1
  fi
  shift 5
done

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
"$camp_sim" --quiet --no-pictures --out "$out/linux" "${scenes[@]}" "$scenario" \
  >"$out/linux_events.txt" 2>"$out/linux.log" || fail "the Linux run failed"
if ! "$camp_sim" --wine --windows-build "$windows_build" --no-pictures --out "$out/wine" \
  "${scenes[@]}" "$scenario" >"$out/wine_events.txt" 2>"$out/wine_runner.log"; then
  fail "the Wine run failed"
  cat "$out/wine_runner.log"
  exit 1
fi
if ! diff <(events "$out/linux_events.txt") <(events "$out/wine_events.txt") >"$out/events.diff"; then
  fail "the events differ ($out/events.diff):"
  head -n 20 "$out/events.diff"
fi
for expectation in "${expected[@]}"; do
  read -r name comes_from comes_by goes_from goes_by <<<"$expectation"
  for change in comes goes; do
    count=$(grep -c " $name $change " "$out/wine_events.txt")
    at=$(time_of "$out/wine_events.txt" " $name $change ")
    from=$comes_from by=$comes_by
    [[ $change == goes ]] && from=$goes_from by=$goes_by
    ((count == 1)) || fail "under Wine $name $change $count times, not once"
    ((${at:-0} >= from && ${at:-0} <= by)) ||
      fail "under Wine $name $change at ${at:-never} ms, not between $from and $by ms"
  done
done
exit $status
