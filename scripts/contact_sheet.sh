#!/usr/bin/env bash
# Renders all 66 Brio presets into two labelled contact sheets: one over black
# and one over a mid-grey gradient, both with the unmultiply checkbox off.
# Usage: scripts/contact_sheet.sh [OUT_DIR] [CELL_SIZE] [EXTRA halocraft render ARGS...]
#   OUT_DIR    where the sheets and the single renders go (default /tmp/contact_sheet)
#   CELL_SIZE  the render size of one preset (default 480x270)
# e.g. scripts/contact_sheet.sh /tmp/sheet 640x360 --set 12=on --depth 16
# Writes OUT_DIR/sheet_black.png and OUT_DIR/sheet_grey.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-/tmp/contact_sheet}
size=${2:-480x270}
shift $(($# > 2 ? 2 : $#))
extra=("$@")

# ImageMagick draws the backgrounds and the grid. /usr/bin is named first so
# that a stand-in convert earlier on the PATH is not taken for the real one.
im=/usr/bin
if [ ! -x "$im/montage" ]; then
  if [ "$(id -u)" = 0 ]; then
    echo "contact_sheet: installing imagemagick" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq >&2
    apt-get install -y -qq --no-install-recommends imagemagick fonts-dejavu-core >&2
  else
    echo "contact_sheet: ImageMagick is missing; run:" >&2
    echo "  sudo apt-get install -y imagemagick fonts-dejavu-core" >&2
    exit 1
  fi
fi

# The English gloss of each flare-type entry, in popup order.
glosses=(
  "35mm" "85mm" "arc welder" "basic lens flare" "basic spotlight" "balloon flare"
  "bright blue" "chroma flare 2" "chroma flare" "cool flare" "desert sun"
  "diffraction flare" "diffraction flare 2" "diffraction flare 3"
  "many distant flares" "thin spiky flare" "ordinary widescreen film"
  "green reflection" "maple tree" "new blue flare" "pink flare"
  "orange thin spiky flare" "plane 1" "quantum 5" "fast film lens 200" "red laser"
  "rock concert" "rock concert 2" "scratch" "six-line star 2" "six-line star 3"
  "six-line star" "spike glow" "spike glow 2" "dusk" "105 mm" "300 mm zoom"
  "bright swirl" "warm flare" "lively planet" "Omnimax" "bright eye" "bright poppy"
  "bright rainbow flare" "bright sky" "circular purple glow"
  "digital camera double halo" "digital camera rainbow reflection"
  "digital camera sunlight" "two stars" "flashbulb" "four concentric circles"
  "four-line star" "golden thin rays" "golden rays" "even stripes"
  "long purple scratch light" "strong reflection" "multiple ring elements"
  "pink star" "horizontal ray-fan stripes" "super red fan light"
  "fewer blue flares" "direct sunlight" "flickering green light" "two-way rays"
)

mkdir -p "$out"
"$im/convert" -size "$size" xc:black "PNG24:$out/bg_black.png"
"$im/convert" -size "$size" gradient:'#707070-#909090' "PNG24:$out/bg_grey.png"

# One build before the parallel renders, so that they do not all start one.
"$root/halocraft" list >/dev/null

jobs=${HC_JOBS:-6}
for bg in black grey; do
  seq 1 66 | xargs -P "$jobs" -I{} "$root/halocraft" render HalocraftBrio \
    -i "$out/bg_$bg.png" -o "$out/${bg}_{}.png" --size "$size" \
    --set 6={} --set 11=off "${extra[@]}"
  cells=()
  for n in $(seq 1 66); do
    cells+=(-label "$n ${glosses[n - 1]}" "$out/${bg}_$n.png")
  done
  "$im/montage" -background '#202020' -fill white -font DejaVu-Sans -pointsize 14 \
    "${cells[@]}" -tile 6x -geometry +3+3 "$out/sheet_$bg.png"
  echo "$out/sheet_$bg.png"
done
