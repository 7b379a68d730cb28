#!/usr/bin/env bash
# Creates the Wine prefix that the Wine tests of one Windows build share, before any of them
# runs: two runs that find no prefix would both start creating it, and under ctest -j2 one of
# them then fails or waits past its timeout. A lock keeps two builds' test runs apart too, and a
# marker written only after Wine has finished makes a half-created prefix count as none.
# Usage: make_wine_prefix.sh PREFIX_DIR   (inside a Windows build folder)
set -euo pipefail
prefix=$1
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
ready=$prefix/.camp-prefix-ready

# The Linux build's trace test prepares the prefix of a Windows build that may not be there;
# the test itself then says so.
build=$(dirname "$prefix")
if [[ ! -d "$build" ]]; then
  echo "no Windows build folder $build: no Wine prefix to prepare"
  exit 0
fi
if [[ ! -x "$wine" ]]; then
  echo "FAIL: $wine is missing (Debian package wine64; scripts/setup.sh installs it)"
  exit 1
fi
mkdir -p "$prefix"
exec 9>"$prefix.lock"
flock 9
if [[ -f "$ready" ]]; then
  echo "Wine prefix ready: $prefix"
  exit 0
fi

export WINEPREFIX
WINEPREFIX=$(cd "$prefix" && pwd)
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
started=$SECONDS
"$wine" wineboot --init
# wineboot returns before the server has written the registry; the prefix is whole only when
# the server has exited.
"$wineserver" -w
touch "$ready"
echo "Wine prefix created in $((SECONDS - started)) s: $prefix"
