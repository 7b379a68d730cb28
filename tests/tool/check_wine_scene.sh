#!/usr/bin/env bash
# The example modder's scene played by the Linux build and by the Windows build under Wine, beside
# the camp and alone: camp_sim copies the scene into the game folder's CampScene/scenes/, where
# each build's plugin reads it, and hands the Wine stand-in the run's cast at the head of the
# scenario. The events agree line for line (but for the speech variations, which each platform
# draws from its own random source, and the plugin's log lines, which carry the wall-clock time
# and the file's own path), and under Wine the reader is spawned at her bench and holds her
# conversation, beside the camp without waiting for the camp's set-up.
# Without the Windows build the check is skipped (exit 77), except in CI, where it fails.
# Usage: check_wine_scene.sh CAMP_SIM WINDOWS_BUILD SCENE SCENARIO OUT_DIR
set -uo pipefail
camp_sim=$1 windows_build=$2 scene=$3 scenario=$4 out=$5
game_folder="Red Camp Ünïcödé Folder"

if [[ ! -f "$windows_build/sim/wine/camp_runner.exe" || ! -f "$windows_build/CampScene.asi" ]]; then
  why="no Windows build in $windows_build"
  if [[ -n "${CI:-}" ]]; then
    echo "FAIL: $why"
    exit 1
  fi
  echo "SKIP: $why"
  exit 77
fi

status=0
fail() {
  echo "FAIL: $*"
  status=1
}
events() { grep -v '^ *[0-9:.]*  plugin      log: ' "$1" | sed -E 's/variation [0-9-]+/variation */'; }

for run in beside alone; do
  dir=$out/$run
  rm -rf "$dir"
  mkdir -p "$dir"
  options=(--scene "$scene")
  [[ $run == alone ]] && options+=(--alone)
  "$camp_sim" --quiet --no-pictures --out "$dir/linux" "${options[@]}" "$scenario" \
    >"$dir/linux_events.txt" 2>"$dir/linux.log" || fail "$run: the Linux run failed"
  "$camp_sim" --wine --windows-build "$windows_build" --no-pictures --out "$dir/wine" \
    "${options[@]}" "$scenario" >"$dir/wine_events.txt" 2>"$dir/wine_runner.log" ||
    { fail "$run: the Wine run failed"; cat "$dir/wine_runner.log"; continue; }
  if ! diff <(events "$dir/linux_events.txt") <(events "$dir/wine_events.txt") >"$dir/events.diff"; then
    fail "$run: the events differ ($dir/events.diff):"
    head -n 20 "$dir/events.diff"
  else
    echo "$run: $(wc -l <"$dir/linux_events.txt") event lines alike"
  fi
  cmp -s "$dir/wine/$game_folder/CampScene/scenes/$(basename "$scene")" "$scene" ||
    fail "$run: the scene is not in the game folder's CampScene/scenes/"
  for line in " the reader  spawned at (-312.604, 791.225, 117.842) facing 90.000" \
    ' player      conversation starts "Ask about the journal"'; do
    grep -qF "$line" "$dir/wine_events.txt" || fail "$run under Wine: no \"$line\""
  done
  # Beside the camp each scene runs on a fiber of its own: the camp's set-up, which waits 2 s
  # after naming its characters, holds the reader's no longer, so she stands before Sadie's
  # first activity.
  if [[ $run == beside ]]; then
    reader_at=$(grep -n -m1 ' the reader  spawned at' "$dir/wine_events.txt" | cut -d: -f1)
    sadie_busy_at=$(grep -n -m1 ' Sadie       activity' "$dir/wine_events.txt" | cut -d: -f1)
    [[ -n $reader_at && -n $sadie_busy_at ]] && ((reader_at < sadie_busy_at)) ||
      fail "beside under Wine: the reader waited for the camp's set-up (line ${reader_at:-none}, Sadie's activity at line ${sadie_busy_at:-none})"
  fi
  sadie=$(grep -c ' Sadie       spawned at' "$dir/wine_events.txt")
  expected=$([[ $run == alone ]] && echo 0 || echo 1)
  ((sadie == expected)) || fail "$run under Wine: Sadie spawned $sadie times, expected $expected"
done
exit $status
