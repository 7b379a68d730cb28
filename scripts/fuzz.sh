#!/usr/bin/env bash
# Fuzzes the plugin for a bounded time per fuzz target (default 60 s each). Installs clang and
# the sanitizer and libFuzzer runtime of that clang if missing, builds the linux-fuzz preset and
# runs each target below from its committed seeds. Inputs a target finds go to
# build/linux-fuzz/corpus/TARGET; a failing input is written as
# build/linux-fuzz/TARGET-crash-<sha1>, which `build/linux-fuzz/fuzz/TARGET <file>` replays.
# Exits non-zero when a target found a fault; runs the others all the same.
#   scripts/fuzz.sh [seconds per target]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

# target | committed seeds | longest input. plugin_fuzzer: one frame of the adversary's
# decisions costs some tens of bytes, so inputs up to 8 KB keep it hostile well past the set-up.
# settings_fuzzer: a settings file several times the size of the shipped one. scene_fuzzer:
# seeded with the scenes the project ships and files that nest as deep as a file may (and far
# deeper), up to just past the size a scene file may have; it reads each on a 256 KiB stack.
# Seed folders are separated by spaces.
targets=(
  "plugin_fuzzer|fuzz/corpus|8192"
  "settings_fuzzer|fuzz/settings_corpus|8192"
  "scene_fuzzer|scenes fuzz/scene_corpus|66000"
)

bash scripts/install_packages.sh fuzz clang
# The runtime package is named after clang's major version, which depends on the release.
clang_major=$(clang --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -n1)
if [[ -z "$clang_major" ]]; then
  echo "fuzz: cannot tell the version of clang from: $(clang --version | head -n1)" >&2
  exit 1
fi
bash scripts/install_packages.sh fuzz "libclang-rt-$clang_major-dev"

cmake --preset linux-fuzz >/dev/null
cmake --build --preset linux-fuzz -j2

out=build/linux-fuzz
status=0
for entry in "${targets[@]}"; do
  IFS='|' read -r target seeds max_len <<<"$entry"
  echo "== fuzz $target for $seconds s"
  mkdir -p "$out/corpus/$target"
  read -r -a seed_dirs <<<"$seeds"
  if ! "$out/fuzz/$target" "$out/corpus/$target" "${seed_dirs[@]}" -max_total_time="$seconds" \
    -max_len="$max_len" -artifact_prefix="$out/$target-" -print_final_stats=1; then
    echo "fuzz: $target found a fault; the input is in $out/$target-*"
    status=1
  fi
done
exit "$status"
