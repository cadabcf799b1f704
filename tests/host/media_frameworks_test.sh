#!/usr/bin/env bash
# The frei0r plug-ins in the two other hosts Linux editors are built on: MLT
# (melt; the engine of Kdenlive and Shotcut) and GStreamer. Each output equals
# the .prm plug-in's render in the development host, byte for byte, with a
# settings block and with parameters.
#
#   tests/host/media_frameworks_test.sh ROOT      (WINEPREFIX set, as ./tarvella test does)
set -uo pipefail
ROOT="$1"
TOOL="$ROOT/build/native/tvtool"
BIN="$ROOT/build/win32/bin"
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

for tool in melt gst-launch-1.0; do
  command -v "$tool" >/dev/null || { echo "media frameworks: $tool is missing (./tarvella setup installs it)"; exit 1; }
done

rgba() { ffmpeg -hide_banner -loglevel error -y -i "$1" -f rawvideo -pix_fmt rgba "$2"; }
same_pixels() { rgba "$1" "$WORK/a.raw" && rgba "$2" "$WORK/b.raw" && cmp -s "$WORK/a.raw" "$WORK/b.raw"; }

W=854  # not a multiple of 16: these hosts hand over unpadded rows
H=48
"$TOOL" pictures "$WORK" "$W" "$H" >/dev/null
PICTURE="$WORK/bars100.png"
# melt needs a profile of the picture's own size with square pixels, so
# that it neither scales nor resamples.
cat >"$WORK/profile" <<EOF
description=${W}x${H} square pixels
frame_rate_num=25
frame_rate_den=1
width=$W
height=$H
progressive=1
sample_aspect_num=1
sample_aspect_den=1
display_aspect_num=$W
display_aspect_den=$H
colorspace=601
EOF

melt_render() {  # frei0r-name OUT.png property=value...
  local name="$1" out="$2"
  shift 2
  # melt's Qt module opens the X display when one is set and aborts when it
  # cannot; its offscreen platform needs none. A run that hangs is a failure.
  env -u DISPLAY QT_QPA_PLATFORM=offscreen timeout 120 melt -quiet -profile "$WORK/profile" "$PICTURE" out=0 \
    -attach-clip "frei0r.$name" "$@" -consumer "avformat:$out" vcodec=png pix_fmt=rgba update=1 frames=1 \
    </dev/null >/dev/null 2>&1 && [ -s "$out" ]
}

gst_render() {  # element OUT.png property=value...
  local element="$1" out="$2"
  shift 2
  timeout 120 gst-launch-1.0 -q filesrc location="$PICTURE" ! pngdec ! videoconvert ! "frei0r-filter-$element" "$@" \
    ! videoconvert ! video/x-raw,format=RGBA ! pngenc ! filesink location="$out" >/dev/null 2>&1 && [ -s "$out" ]
}

# The references: every filter's first example settings, rendered by the
# real plug-ins in one start of the development host.
source "$ROOT/devhost/filter_list.sh"
load_filter_list "$ROOT/build/native/filters.txt" || exit 2
: >"$WORK/jobs.txt"
for filter in "${FILTERS[@]}"; do
  "$TOOL" preset "$filter" 0 "$WORK/$filter.bin" >/dev/null 2>&1 || "$TOOL" defaults "$filter" "$WORK/$filter.bin"
  printf '%s\t%s\t%s\t%s\n' "$BIN/${PLUGIN_OF[$filter]}.prm" "$WORK/$filter.bin" "$PICTURE" "$WORK/$filter-prm.png" \
    >>"$WORK/jobs.txt"
done
"$TOOL" preset gamut 1 "$WORK/gamut-pal.bin" >/dev/null
printf '%s\t%s\t%s\t%s\n' "$BIN/Fl-HVGamut.prm" "$WORK/gamut-pal.bin" "$PICTURE" "$WORK/gamut-pal-prm.png" >>"$WORK/jobs.txt"
(cd "$BIN" && wine tvhost.exe batch "$WORK/jobs.txt") >/dev/null 2>&1

melt_block() {  # filter
  local name="${FREI0R_OF[$1]}"
  melt_render "$name" "$WORK/$1-melt.png" "0=$WORK/$1.bin" && same_pixels "$WORK/$1-melt.png" "$WORK/$1-prm.png"
}
gst_block() {  # filter
  local element="${FREI0R_OF[$1]}"
  gst_render "${element//_/-}" "$WORK/$1-gst.png" "settings=$WORK/$1.bin" && same_pixels "$WORK/$1-gst.png" "$WORK/$1-prm.png"
}
# The same look as parameters: 100 IRE (0.25 of 90..130), PAL, reduce
# saturation, Rec. 601 PAL levels.
melt_parameters() {
  melt_render tarvella_gamut "$WORK/pal-melt.png" 1=0.25 2=PAL "3=Reduce Saturation" "5=Rec. 601 PAL" &&
    same_pixels "$WORK/pal-melt.png" "$WORK/gamut-pal-prm.png"
}
gst_parameters() {
  gst_render tarvella-gamut "$WORK/pal-gst.png" max-level=0.25 system=PAL "method=Reduce Saturation" \
    "levels=Rec. 601 PAL" && same_pixels "$WORK/pal-gst.png" "$WORK/gamut-pal-prm.png"
}

echo "MLT (melt) and GStreamer against the .prm plug-ins"
for filter in "${FILTERS[@]}"; do
  check "melt frei0r.${FREI0R_OF[$filter]} with a settings block" melt_block "$filter"
  check "gst-launch frei0r-filter-${FREI0R_OF[$filter]//_/-} with a settings block" gst_block "$filter"
done
check "melt frei0r.tarvella_gamut with parameters" melt_parameters
check "gst-launch frei0r-filter-tarvella-gamut with parameters" gst_parameters

echo "media frameworks: $((checks - failures)) of $checks checks passed"
[ "$failures" -eq 0 ]
