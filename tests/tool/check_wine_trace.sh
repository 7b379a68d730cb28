#!/usr/bin/env bash
# The default scenario played by the Linux build and by the Windows build under Wine: the two
# host traces must be the same, event for event, but for the speech variations, which each
# platform draws from its own random source. The camp events must agree the same way, but for
# the plugin's log lines.
# Without the Windows build the check is skipped (exit 77), except in CI (the CI variable set),
# where a missing build is a failure: a run that compared nothing must not pass for one that
# agreed.
# Usage: check_wine_trace.sh CAMP_SIM WINDOWS_BUILD OUT_DIR
set -uo pipefail
camp_sim=$1 windows_build=$2 out=$3

if [[ ! -f "$windows_build/sim/wine/camp_runner.exe" || ! -f "$windows_build/CampScene.asi" ]]; then
  why="no Windows build in $windows_build (build the windows preset there, or configure this"
  why+=" build with -DCAMP_WINDOWS_BUILD_DIR=<its Windows build>)"
  if [[ -n "${CI:-}" ]]; then
    echo "FAIL: $why"
    exit 1
  fi
  echo "SKIP: $why"
  exit 77
fi
mkdir -p "$out"

"$camp_sim" --quiet --no-pictures --trace "$out/linux_trace.txt" >"$out/linux_events.txt" ||
  { echo "FAIL: the Linux run failed"; exit 1; }
"$camp_sim" --wine --windows-build "$windows_build" --no-pictures --trace "$out/wine_trace.txt" \
  >"$out/wine_events.txt" 2>"$out/wine_runner.log" ||
  { echo "FAIL: the Wine run failed"; cat "$out/wine_runner.log"; exit 1; }

status=0
# The plugin's own log lines carry the wall-clock time, the build and the file's path, which
# differ between the two runs by nature; the Wine life-cycle check compares the logs themselves.
normalise() {
  grep -v '^ *[0-9:.]*  plugin      log: ' "$1" | sed -E 's/variation[= ][0-9-]+/variation */'
}
for kind in trace events; do
  linux=$out/linux_$kind.txt wine=$out/wine_$kind.txt
  lines=$(wc -l <"$linux")
  if ((lines < 1000)) && [[ $kind == trace ]]; then
    echo "FAIL: the Linux trace has only $lines lines"
    status=1
  fi
  if ! diff <(normalise "$linux") <(normalise "$wine") >"$out/$kind.diff"; then
    echo "FAIL: the $kind differ (first differences; $out/$kind.diff):"
    head -n 20 "$out/$kind.diff"
    status=1
  else
    echo "$kind: $lines lines alike"
  fi
done
# The default scenario has conversations: a trace without a speech line means the run
# went wrong, not that the two builds agree.
if ! grep -q 'variation=' "$out/linux_trace.txt"; then
  echo "FAIL: no speech line in the trace"
  status=1
fi
exit $status
