#!/usr/bin/env bash
# Set-up, build, and every test of both configurations: the Linux suite, then the Windows
# checks (the plugin's import table, the plugin run under Wine), then the sanitizer runs.
# Exits non-zero if anything fails; ends with ctest's summary line of each configuration.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh

log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
for preset in linux windows; do
  echo "== test ($preset)"
  if ! ctest --preset "$preset" --no-tests=error -j2 2>&1 | tee -a "$log"; then status=1; fi
done

# The plugin against the adversarial game, built with AddressSanitizer and
# UndefinedBehaviorSanitizer; the preset builds only the targets these runs need.
echo "== test (linux-asan)"
cmake --preset linux-asan >/dev/null
if ! { cmake --build --preset linux-asan -j2 && ctest --preset linux-asan --no-tests=error -j2; } \
  2>&1 | tee -a "$log"; then status=1; fi

echo "== summary"
grep -E 'tests passed|tests failed|No tests were found' "$log" || echo "no ctest summary"
exit "$status"
