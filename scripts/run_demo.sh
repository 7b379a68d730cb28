#!/usr/bin/env bash
# The main job: set-up, build both configurations, run the simulated camp for a short span,
# print what happened in it and where the built plugin is.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/build.sh

if [[ -x build/linux/camp_sim ]]; then
  echo "== simulated camp (Linux build)"
  build/linux/camp_sim
else
  # Two minutes of game time, 33 ms a frame: the camp is built and the routines start.
  frames=3600
  trace=$root/build/windows/demo_trace.txt
  echo "== the plugin under Wine with the stand-in host, $frames frames"
  sim/wine/run_under_wine.sh build/windows/wineprefix build/windows/sim/wine/camp_runner.exe \
    --frames "$frames" --plugin "Z:$root/build/windows/CampScene.asi" --trace "Z:$trace"
  echo "trace of every host event: $trace"
fi

echo
echo "The plugin: $root/build/windows/CampScene.asi"
echo "Install it by copying it into the game folder, beside ScriptHookRDR2.dll."
