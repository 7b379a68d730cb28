#!/usr/bin/env bash
# The main job: set-up, build both configurations, play the default scenario (a day in the
# camp, scenarios/default.camp) with camp_sim, and end with the plugin to install and the two
# pictures of the run.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/build.sh

out=$root/build/linux/camp_sim_out
echo "== a day in the camp: build/linux/camp_sim scenarios/default.camp"
build/linux/camp_sim --out "$out" scenarios/default.camp

echo
echo "Another scenario: build/linux/camp_sim FILE; the Windows build under Wine: add --wine;"
echo "every option and the scenario format: build/linux/camp_sim --help."
echo "Install the plugin by copying it into the game folder, beside ScriptHookRDR2.dll."
echo "The plugin:        $root/build/windows/CampScene.asi"
echo "The camp's map:    $out/camp_map.svg"
echo "The timeline:      $out/camp_timeline.svg"
