#!/usr/bin/env bash
# Fuzzes the plugin against the hostile stand-in game for a bounded time (default 60 s): the
# fuzzer's bytes are the adversary's decisions. Installs clang and its runtime if missing, builds
# the linux-fuzz preset and runs plugin_fuzzer from the committed seeds in fuzz/corpus; inputs it
# finds go to build/linux-fuzz/corpus, and a failing input is written as
# build/linux-fuzz/crash-<sha1>, which `build/linux-fuzz/fuzz/plugin_fuzzer <file>` replays.
# Exits non-zero when the fuzzer found a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

if ! command -v clang++ >/dev/null || ! dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null |
  grep -q 'ok installed'; then
  as_root=()
  if ((EUID != 0)); then as_root=(sudo); fi
  echo "fuzz: installing clang and libclang-rt-14-dev"
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update
  "${as_root[@]}" apt-get install -y --no-install-recommends clang libclang-rt-14-dev
fi

cmake --preset linux-fuzz >/dev/null
cmake --build --preset linux-fuzz -j2

out=build/linux-fuzz
mkdir -p "$out/corpus"
# Inputs up to 8 KB: one frame of the adversary's decisions costs some tens of bytes, so longer
# inputs keep it hostile past the camp's set-up.
"$out/fuzz/plugin_fuzzer" "$out/corpus" fuzz/corpus -max_total_time="$seconds" -max_len=8192 \
  -artifact_prefix="$out/" -print_final_stats=1
