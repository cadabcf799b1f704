#!/usr/bin/env bash
# Renders the waveform and vectorscope pictures for review: the shared
# fixture photographs and 75 % / 100 % colour bars, at both calibrations,
# with and without chroma and under three levels choices; writes
# OUTDIR/index.html showing them side by side.
#
#   tests/host/scopes_review.sh [OUTDIR]          (default out/scopes)
#
# Uses ./tarvella scopes (which builds what is missing). To use another
# build, set TARVELLA_BIN to its Win32 bin folder and TARVELLA_TOOL to its
# native tvtool.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
OUT="$(mkdir -p "${1:-$ROOT/out/scopes}" && cd "${1:-$ROOT/out/scopes}" && pwd)"
TOOL="${TARVELLA_TOOL:-$ROOT/build/native/tvtool}"

scopes() {
  if [ -n "${TARVELLA_BIN:-}" ]; then
    WINEPREFIX="${WINEPREFIX:-$ROOT/build/wineprefix}" WINEARCH=win32 WINEDEBUG=-all \
      WINEDLLOVERRIDES="mscoree,mshtml=" wine "$TARVELLA_BIN/tvscopes.exe" scopes "$@" >/dev/null
  else
    "$ROOT/tarvella" scopes "$@" >/dev/null
  fi
}

# Wine wants Windows paths for files outside the prefix: Z: is the Unix root.
winpath() { echo "Z:$1"; }

[ -x "$TOOL" ] || { echo "scopes_review: no native tvtool at $TOOL (./tarvella build)" >&2; exit 2; }
mkdir -p "$OUT/pictures"
"$TOOL" pictures "$OUT/pictures" 720 480 >/dev/null

inputs=("$OUT/pictures/bars75.png" "$OUT/pictures/bars100.png" "$OUT/pictures/ramp.png" "$OUT/pictures/skin.png")
for f in "$ROOT"/../shared/fixtures/*.png; do [ -f "$f" ] && inputs+=("$(cd "$(dirname "$f")" && pwd)/$(basename "$f")"); done

variants=(
  "default|"
  "calibration 100|--calibration 100"
  "chroma, all lines|--chroma --lines 0"
  "Rec. 601 NTSC (235,16,7.5)|--levels 235,16,200"
  "Rec. 601 PAL (235,16,0)|--levels 235,16,0"
)

html="$OUT/index.html"
{
  echo "<!doctype html><meta charset=utf-8><title>Scopes for review</title>"
  echo "<style>body{background:#222;color:#ddd;font:14px sans-serif} img{image-rendering:pixelated;width:320px;margin:2px}"
  echo "td{vertical-align:top;padding:4px}</style><h1>Waveform and vectorscope (160 x 120, shown at 2x)</h1><table>"
} >"$html"
for input in "${inputs[@]}"; do
  name="$(basename "$input" .png)"
  echo "<tr><th colspan=2 align=left>$name</th></tr>" >>"$html"
  i=0
  for v in "${variants[@]}"; do
    label="${v%%|*}"
    read -r -a options <<<"${v#*|}"
    dir="$OUT/$name/$i"
    mkdir -p "$dir"
    scopes "$(winpath "$input")" "$(winpath "$dir")" "${options[@]}"
    echo "<tr><td>$label</td><td><img src=\"$name/$i/waveform.png\"><img src=\"$name/$i/vectorscope.png\"></td></tr>" >>"$html"
    i=$((i + 1))
  done
done
echo "</table>" >>"$html"
echo "$html"
