#!/usr/bin/env bash
# The main job: set-up, build what the demo shows, play the default scenario (a day in the
# camp, scenarios/default.camp) with camp_sim, and end with the plugin to install and the two
# pictures of the run. Only the plugin, the stand-in host and camp_sim are built (on Windows the
# plugin, the stand-in ScriptHookRDR2.dll and the runner that --wine uses), not the tests:
# scripts/test.sh builds everything.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

# preset | targets
demo_targets=(
  "linux|camp_sim"
  "windows|CampScene stand_in_host camp_runner"
)

bash scripts/setup.sh
for entry in "${demo_targets[@]}"; do
  preset=${entry%%|*}
  read -r -a targets <<<"${entry#*|}"
  echo "== build ($preset): ${targets[*]}"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j2 --target "${targets[@]}"
done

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
