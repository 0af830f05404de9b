#!/usr/bin/env bash
# Prints one SHA-256 line per motion-blurred render of every Brio preset, at
# 8 and 16 bits and a few frame sizes (one tile, several tiles, a wide frame),
# on the CPU path. Two runs give the same lines exactly when the blurred
# pixels are the same. With HC_HASH_PIXELS=1 the decoded pixels are hashed
# (through ImageMagick) instead of the PNG bytes.
# Usage: scripts/blur_hashes.sh BUILD_DIR > hashes.txt
set -euo pipefail
source "$(dirname "$0")/png_hash.sh"
build=${1:?usage: blur_hashes.sh BUILD_DIR}
cli=$build/host/cli/halocraft
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
jobs() {
  for preset in $(seq 1 66); do
    for depth in 8 16; do
      echo "$preset $depth 96x64"
      echo "$preset $depth 700x200 --key 3@0=100,50 --key 3@0.0333=400,120"
      echo "$preset $depth 1300x40"
    done
  done
}
render() {
  local preset=$1 depth=$2 size=$3; shift 3
  local out="$work/$preset-$depth-$size.png"
  "$cli" render HalocraftBrio -o "$out" --size "$size" --depth "$depth" --set 6="$preset" \
    --shutter 180 "$@" >/dev/null
  echo "$preset $depth $size $* $(png_hash "$out" "$depth")"
}
export -f render
export cli work
jobs | xargs -P "${HC_JOBS:-6}" -L 1 bash -c 'render "$@"' _ | sort -k1,1n -k2,2n -k3,3
