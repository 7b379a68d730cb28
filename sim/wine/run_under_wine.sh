#!/usr/bin/env bash
# Runs a Windows program under Wine with a private prefix, quietly, without the .NET and
# HTML engines Wine would otherwise offer to install into a new prefix.
# Usage: run_under_wine.sh PREFIX_DIR PROGRAM [ARGS...]
# The first run in a fresh prefix creates it, which takes some seconds.
set -euo pipefail
prefix=$1
shift
mkdir -p "$prefix"
export WINEPREFIX
WINEPREFIX=$(cd "$prefix" && pwd)
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
exec /usr/lib/wine/wine64 "$@"
