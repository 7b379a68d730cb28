#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, and only those that are
# missing, so a second run costs a few dpkg queries. Run as root (or with sudo on PATH).
set -euo pipefail

packages=(
  cmake ninja-build g++                                  # Linux build
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64   # Windows cross build, objdump
  wine64                                                 # runs the Windows build
  libgtest-dev googletest libbenchmark-dev valgrind      # tests
  libexpat1-dev                                          # reads camp_sim's pictures in tests
  clang-format git
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; then
    missing+=("$package")
  fi
done
if ((${#missing[@]} == 0)); then exit 0; fi

as_root=()
if ((EUID != 0)); then as_root=(sudo); fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update
"${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
