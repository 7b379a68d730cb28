#!/usr/bin/env bash
# Installs the Debian packages that building, the demo and the tests need (scripts/run_demo.sh,
# scripts/test.sh), and only those that are missing. What only the cost measurement or the
# fuzzer needs, scripts/cost.sh and scripts/fuzz.sh install themselves.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake ninja-build g++                                  # Linux build
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64   # Windows cross build, objdump
  wine64                                                 # runs the Windows build
  libgtest-dev googletest libbenchmark-dev               # tests, tick benchmark
  libexpat1-dev                                          # reads camp_sim's pictures in tests
  libxml2-utils                                          # xmllint: camp_sim.exe's pictures
  libinih-dev pkg-config                                 # reads settings files in tests
  libtomlplusplus-dev                                    # reads scene files (plugin and tests)
  python3 python3-jsonschema                             # checks the editor schema in tests
  clang-format git                                       # working on the code
)
bash scripts/install_packages.sh setup "${packages[@]}"
