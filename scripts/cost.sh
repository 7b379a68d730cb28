#!/usr/bin/env bash
# The price of a tick, measured: for each typical tick the native calls it made beside the
# minimum its algorithm prescribes, and the plugin's own instructions per tick counted by
# valgrind's callgrind with the stand-in's cost left out: the built-in camp's ticks, then the
# example modder's scene's (scenes/examples/quiet_reader.toml, read from a game folder), alone
# and beside the camp; then seven scenes at the format's limits with [present] conditions, all
# there and all away, in a tick that reads the world. Then the size of the Windows artifact,
# which fails the run at 1.5 MiB or more, and the DLLs it imports. Installs valgrind and builds
# what it needs when they are missing.
#   scripts/cost.sh [linux build dir] [windows build dir]   (default build/linux, build/windows)
#   TICKS=n scripts/cost.sh                                 (ticks per kind, default 1000)
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
linux_dir=${1:-build/linux}
windows_dir=${2:-build/windows}
ticks=${TICKS:-1000}

bash scripts/install_packages.sh cost valgrind

if [[ ! -f "$linux_dir/CMakeCache.txt" ]]; then cmake --preset linux -B "$linux_dir" >/dev/null; fi
cmake --build "$linux_dir" --target tick_instructions >/dev/null
if [[ ! -f "$windows_dir/CampScene.asi" ]]; then
  if [[ ! -f "$windows_dir/CMakeCache.txt" ]]; then
    cmake --preset windows -B "$windows_dir" >/dev/null
  fi
  cmake --build "$windows_dir" --target CampScene >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$work/cg.%p" \
  "$linux_dir/bench/tick_instructions" "$ticks" >"$work/calls.tsv" 2>"$work/valgrind.log" ||
  { cat "$work/valgrind.log" >&2; exit 1; }

# The plugin's own instructions in one dump: the functions defined under src/ are the plugin's;
# every instruction of theirs counts, header code inlined into them included. The stand-in's
# functions (the host calls, the world's answers, the recorder) are left out.
plugin_instructions() {
  # Run from elsewhere: below the current directory callgrind_annotate shortens the paths.
  (cd "$work" && callgrind_annotate --inclusive=no --threshold=100 "$1") | awk -v src="$repo/src/" '
    /^ *[0-9,]+ \(/ {
      ir = $1; gsub(",", "", ir)
      place = $0; sub(/^ *[0-9,]+ \([^)]*\) +/, "", place); sub(/ \[[^]]*\]$/, "", place)
      at = index(place, ":"); file = substr(place, 1, at - 1); fn = substr(place, at + 1)
      n++; cost[n] = ir; owner[n] = fn
      if (index(file, src) == 1) plugin[fn] = 1
    }
    END { for (i = 1; i <= n; i++) if (owner[i] in plugin) total += cost[i]; printf "%.0f\n", total }'
}

printf '%-34s %12s %12s %22s\n' "tick" "native calls" "prescribed" "plugin instructions"
while IFS=$'\t' read -r index name calls prescribed; do
  dump=$(grep -l "^desc: Trigger: Client Request: tick kind $index\$" "$work"/cg.*)
  instructions=$(plugin_instructions "$dump")
  printf '%-34s %12s %12s %22s\n' "$name" "$calls" "$prescribed" "$((instructions / ticks))"
done <"$work/calls.tsv"
echo "(per tick, averaged over $ticks ticks of each kind)"

artifact="$windows_dir/CampScene.asi"
size=$(stat -c %s "$artifact")
limit=$((3 * 1024 * 1024 / 2))
echo
mib=$(awk -v s="$size" 'BEGIN { printf "%.2f", s / 1048576 }')
echo "$artifact: $size bytes ($mib MiB; it must stay under 1.5 MiB); imports:"
x86_64-w64-mingw32-objdump -p "$artifact" | awk '/DLL Name:/ { print "  " $3 }'
if ((size >= limit)); then
  echo "cost.sh: $artifact is $size bytes, 1.5 MiB ($limit bytes) or more" >&2
  exit 1
fi
