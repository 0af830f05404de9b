#!/usr/bin/env bash
# Remakes the Brio About box's splash bitmap (plugins/custom/resources/
# splash113.bmp) from a flare drawn by the Brio module itself. Run it again
# once more element types draw.
#   scripts/make_splash.sh [BUILD_DIR]    (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
[ -d "$build" ] || cmake -S "$root" -B "$build" -G Ninja
cmake --build "$build" --target HalocraftBrio hc_hostsim -j 4
tool=$build/scripts/MakeSplash
mkdir -p "$(dirname "$tool")"
c++ -std=c++20 -O2 -Wall -Wextra -Werror -I"$root/host/sim/include" -I"$root/host/api/include" \
  -I"$root/host/modfile/include" "$root/scripts/splash/MakeSplash.cpp" \
  "$build/host/sim/libhc_hostsim.a" -lpng -ldl -o "$tool"
"$tool" "$build/plugins" "$root/plugins/custom/resources/splash113.bmp"
echo "wrote plugins/custom/resources/splash113.bmp"
