#!/usr/bin/env bash
# The hostile-world runs again, built with AddressSanitizer and UndefinedBehaviorSanitizer; the
# preset builds only the targets these runs need. The Linux suite of scripts/test.sh plays the
# same runs without the sanitizers; this soak, which builds the plugin a third time, is CI's
# (.ci/run), to keep the test command short. Exits non-zero if a run fails or a sanitizer reports.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset linux-asan >/dev/null
cmake --build --preset linux-asan -j2
ctest --preset linux-asan --no-tests=error -j2
