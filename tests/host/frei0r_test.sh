#!/usr/bin/env bash
# The frei0r plug-ins in ffmpeg give, byte for byte, the pictures of the real
# .prm plug-ins in the development host, for the demo settings of every
# filter and for settings given as frei0r parameters.
set -uo pipefail
ROOT="$1"
TOOL="$ROOT/build/native/tvtool"
export FREI0R_PATH="$ROOT/build/native/frei0r"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
failures=0
checks=0

check() {
  local what="$1"
  shift
  checks=$((checks + 1))
  if "$@"; then printf '  ok    %s\n' "$what"; else printf '  FAIL  %s\n' "$what"; failures=$((failures + 1)); fi
}

raw() { ffmpeg -hide_banner -loglevel error -y -i "$1" -f rawvideo -pix_fmt rgba "$2"; }

# ffmpeg with a frei0r plug-in against ./tarvella render with a settings block.
same_as_prm() {  # filter frei0r-name params block picture tag
  local filter="$1" name="$2" params="$3" block="$4" picture="$5" tag="$6"
  ffmpeg -hide_banner -loglevel error -y -i "$picture" -vf "format=bgra,frei0r=$name:$params" \
    -pix_fmt rgba "$WORK/$tag-ffmpeg.png" || return 1
  "$ROOT/tarvella" render "$filter" --settings "$block" "$picture" "$WORK/$tag-prm.png" >/dev/null 2>&1 || return 1
  raw "$WORK/$tag-ffmpeg.png" "$WORK/$tag-ffmpeg.raw" && raw "$WORK/$tag-prm.png" "$WORK/$tag-prm.raw" &&
    cmp -s "$WORK/$tag-ffmpeg.raw" "$WORK/$tag-prm.raw"
}

"$TOOL" pictures "$WORK" 96 64 >/dev/null
PICTURES=("$WORK/bars75.png" "$WORK/dropouts.png")
[ -f "$ROOT/../shared/fixtures/astronaut.png" ] && PICTURES+=("$ROOT/../shared/fixtures/astronaut.png")

source "$ROOT/devhost/filter_list.sh"
load_filter_list "$ROOT/build/native/filters.txt" || exit 2

for filter in "${FILTERS[@]}"; do
  blocks=()
  "$TOOL" defaults "$filter" "$WORK/$filter-d.bin" && blocks+=("$WORK/$filter-d.bin")
  i=0
  while "$TOOL" preset "$filter" "$i" "$WORK/$filter-$i.bin" >/dev/null 2>&1; do
    blocks+=("$WORK/$filter-$i.bin")
    i=$((i + 1))
  done
  for block in "${blocks[@]}"; do
    for picture in "${PICTURES[@]}"; do
      tag="$filter-$(basename "$block" .bin)-$(basename "$picture" .png)"
      check "$tag: ffmpeg frei0r equals the .prm" \
        same_as_prm "$filter" "${FREI0R_OF[$filter]}" "$block" "$block" "$picture" "$tag"
    done
  done
done

# Parameters instead of a block: the same picture as the block they describe.
patch() {  # file offset int32
  printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($3 & 255)) $((($3 >> 8) & 255)) \
    $((($3 >> 16) & 255)) $((($3 >> 24) & 255)))" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}
"$TOOL" defaults sharpen "$WORK/sh.bin"; patch "$WORK/sh.bin" 12 200; patch "$WORK/sh.bin" 20 20
check "sharpen parameters 0.5|0.2 equal sharpness 200, level 20" \
  same_as_prm sharpen tarvella_sharpen "|0.5|0.2" "$WORK/sh.bin" "${PICTURES[-1]}" sh-param
"$TOOL" defaults dropout "$WORK/dr.bin"; patch "$WORK/dr.bin" 8 80; patch "$WORK/dr.bin" 16 20
check "dropout parameters 0.8|0.2 equal sensitivities 80 and 20" \
  same_as_prm dropout tarvella_dropout "|0.8|0.2" "$WORK/dr.bin" "$WORK/dropouts.png" dr-param
"$TOOL" defaults gamut "$WORK/ga.bin"; patch "$WORK/ga.bin" 42 1; patch "$WORK/ga.bin" 46 1
check "gamut parameters PAL, Reduce Saturation equal the block" \
  same_as_prm gamut tarvella_gamut "|0.5|PAL|Reduce Saturation" "$WORK/ga.bin" "$WORK/bars75.png" ga-param
"$TOOL" defaults soften "$WORK/so.bin"; patch "$WORK/so.bin" 12 60; patch "$WORK/so.bin" 20 3
check "soften parameters 0.6|High equal softness 60, range High" \
  same_as_prm soften tarvella_soften "|0.6|High" "$WORK/so.bin" "${PICTURES[-1]}" so-param
# A block file, then a parameter overriding one of its fields.
cp "$WORK/sh.bin" "$WORK/sh2.bin"; patch "$WORK/sh2.bin" 12 300
check "a parameter overrides the settings file's field" \
  same_as_prm sharpen tarvella_sharpen "$WORK/sh.bin|1.0" "$WORK/sh2.bin" "${PICTURES[-1]}" sh-override

# Two bandwidth instances in one graph, same bandwidths, different sample
# rates, from a block that carries the 13.5 MHz kernels: each instance gives
# the picture of its own rate, as the .prm does with that rate in the block.
two_rates() {
  local picture="${PICTURES[-1]}" rate
  "$ROOT/tarvella" render bandwidth --settings "$WORK/bw-d.bin" --save-settings "$WORK/bw-k.bin" \
    "$picture" "$WORK/bw-k.png" >/dev/null 2>&1 || return 1
  ffmpeg -hide_banner -loglevel error -y -i "$picture" -filter_complex \
    "[0:v]format=bgra,split[a][b];[a]frei0r=tarvella_bandwidth:$WORK/bw-k.bin|0.666667|0.333333|18 MHz[x];[b]frei0r=tarvella_bandwidth:$WORK/bw-k.bin|0.666667|0.333333|12.27 MHz[y]" \
    -map '[x]' -pix_fmt rgba "$WORK/bw-18.png" -map '[y]' -pix_fmt rgba "$WORK/bw-12.png" || return 1
  for rate in 18000000:18 12272700:12; do
    cp "$WORK/bw-k.bin" "$WORK/bw-${rate#*:}.bin"
    patch "$WORK/bw-${rate#*:}.bin" 24 "${rate%:*}"
    "$ROOT/tarvella" render bandwidth --settings "$WORK/bw-${rate#*:}.bin" "$picture" \
      "$WORK/bw-${rate#*:}-prm.png" >/dev/null 2>&1 || return 1
    raw "$WORK/bw-${rate#*:}.png" "$WORK/a.raw" && raw "$WORK/bw-${rate#*:}-prm.png" "$WORK/b.raw" &&
      cmp -s "$WORK/a.raw" "$WORK/b.raw" || return 1
  done
  raw "$WORK/bw-18.png" "$WORK/a.raw" && raw "$WORK/bw-12.png" "$WORK/b.raw" && ! cmp -s "$WORK/a.raw" "$WORK/b.raw"
}
"$TOOL" defaults bandwidth "$WORK/bw-d.bin"
check "two bandwidth instances at 18 and 12.27 MHz each give their own rate's picture" two_rates

# Any frame width. ffmpeg pads each row to 64 bytes and frei0r has no row
# stride, so a plain graph reads skewed rows at widths that are not a
# multiple of 16; the graph ./tarvella ffmpeg-graph writes gives the .prm's
# picture at every width.
SIZES=(7x5 600x40 854x48 1921x33)
: >"$WORK/width-jobs.txt"
# The picture that shows each filter's work (the colour bars for the others).
declare -A PICTURE_OF=([skin-detail]=skin [dropout]=dropouts [bandwidth]=zoneplate [sharpen]=zoneplate
  [soften]=zoneplate [adjust]=bars100 [gamut]=bars100)
for filter in "${FILTERS[@]}"; do PICTURE_OF[$filter]="${PICTURE_OF[$filter]:-bars100}"; done
for size in "${SIZES[@]}"; do
  mkdir -p "$WORK/w$size" "$WORK/w$size-big"
  # The demo pictures come at 16 x 16 or more: smaller ones are cut from them.
  w="${size%x*}" h="${size#*x}"
  "$TOOL" pictures "$WORK/w$size-big" "$((w < 16 ? 16 : w))" "$((h < 16 ? 16 : h))" >/dev/null
  for picture in "$WORK/w$size-big"/*.png; do
    ffmpeg -hide_banner -loglevel error -y -i "$picture" -vf "crop=$w:$h:0:0" "$WORK/w$size/$(basename "$picture")"
  done
  for filter in "${FILTERS[@]}"; do
    "$TOOL" preset "$filter" 0 "$WORK/w-$filter.bin" >/dev/null 2>&1 || "$TOOL" defaults "$filter" "$WORK/w-$filter.bin"
    printf '%s\t%s\t%s\t%s\n' "$ROOT/build/win32/bin/${PLUGIN_OF[$filter]}.prm" "$WORK/w-$filter.bin" \
      "$WORK/w$size/${PICTURE_OF[$filter]}.png" "$WORK/w$size/$filter-prm.png" >>"$WORK/width-jobs.txt"
  done
done
(cd "$ROOT/build/win32/bin" && wine tvhost.exe batch "$WORK/width-jobs.txt") >/dev/null 2>&1
at_width() {  # filter size
  local filter="$1" size="$2" graph
  graph="$("$ROOT/tarvella" ffmpeg-graph "$filter" "${size%x*}" "$WORK/w-$filter.bin")" || return 1
  ffmpeg -hide_banner -loglevel error -y -i "$WORK/w$size/${PICTURE_OF[$filter]}.png" -vf "$graph" \
    -pix_fmt rgba "$WORK/w$size/$filter-ffmpeg.png" || return 1
  raw "$WORK/w$size/$filter-ffmpeg.png" "$WORK/a.raw" && raw "$WORK/w$size/$filter-prm.png" "$WORK/b.raw" &&
    cmp -s "$WORK/a.raw" "$WORK/b.raw"
}
for size in "${SIZES[@]}"; do
  for filter in "${FILTERS[@]}"; do
    check "ffmpeg-graph $filter at ${size}" at_width "$filter" "$size"
  done
done

echo "frei0r: $((checks - failures)) of $checks checks passed"
[ "$failures" -eq 0 ]
