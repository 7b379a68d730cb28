#!/usr/bin/env bash
# Set-up, then both configurations: build/linux (plugin with the stand-in, tests, simulated
# camp) and build/windows (CampScene.asi, the Wine stand-in host and runner).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
for preset in linux windows; do
  echo "== build ($preset)"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j2
done
