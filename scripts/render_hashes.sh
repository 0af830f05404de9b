#!/usr/bin/env bash
# Prints one SHA-256 line per render of every product plug-in: each Brio
# preset, and each other module at its defaults, at 8 and 16 bits, on the CPU
# and the GPU path, still and motion-blurred with a moving light. Two builds
# give the same lines exactly when they draw the same pixels on the same path,
# so a change meant to keep every result is checked by comparing two runs:
#   scripts/render_hashes.sh build > before.txt   ...   diff before.txt after.txt
# With HC_HASH_PIXELS=1 the decoded pixels are hashed instead of the PNG bytes
# (through ImageMagick), so two builds that write the same pixels with other
# zlib settings still give the same lines.
# Usage: scripts/render_hashes.sh BUILD_DIR [WxH]   (default 1280x720)
set -euo pipefail
source "$(dirname "$0")/png_hash.sh"
build=${1:?usage: render_hashes.sh BUILD_DIR [WxH]}
size=${2:-1280x720}
cli=$build/host/cli/halocraft
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# 16-bit frames may take the GPU path on any renderer that holds half floats.
export HALOCRAFT_GL_DEEP_ANY_RENDERER=1

jobs() {
  local module
  for module in "$build"/plugins/*.so; do
    module=$(basename "$module" .so)
    case $module in lib* | *Fixture* | *Spine*) continue ;; esac  # the bridge, test modules
    local choices=0
    [ "$module" = HalocraftBrio ] && choices=$(seq 1 66)
    [ "$module" = HalocraftTrim ] && choices=$(seq 1 3)
    for choice in $choices; do
      for depth in 8 16; do
        for gpu in off on; do
          for blur in still blur; do echo "$module $choice $depth $gpu $blur"; done
        done
      done
    done
  done
}

render() {
  local module=$1 choice=$2 depth=$3 gpu=$4 blur=$5
  local out="$work/$module-$choice-$depth-$gpu-$blur.png" args=()
  [ "$choice" != 0 ] && args+=(--set "6=$choice")
  [ "$blur" = blur ] && args+=(--shutter 180 --key 3@0=200,150 --key 3@0.0333=600,300)
  local path
  path=$("$cli" render "$module" -o "$out" --size "$size" --depth "$depth" --set "GPU=$gpu" \
    "${args[@]}" -v 2>&1 | sed -n 's/.*, \([A-Z]*\) path.*/\1/p')
  echo "$module $choice $depth-bit gpu=$gpu $blur $path $(png_hash "$out" "$depth")"
}
export -f render
export cli work size

jobs | xargs -P "${HC_JOBS:-8}" -L 1 bash -c 'render "$@"' _ | sort -k1,1 -k2,2n -k3,3 -k4,4 -k5,5
