#!/usr/bin/env bash
# Installs those of the given Debian packages that are missing, so a second run costs a few
# dpkg queries. Run as root (or with sudo on PATH). The scripts that need packages call it:
# setup.sh for building and testing, cost.sh for valgrind, fuzz.sh for clang.
# Usage: install_packages.sh WHY PACKAGE...
set -euo pipefail
why=$1
shift

missing=()
for package in "$@"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; then
    missing+=("$package")
  fi
done
if ((${#missing[@]} == 0)); then exit 0; fi

as_root=()
if ((EUID != 0)); then as_root=(sudo); fi
echo "$why: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update
"${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
