#!/usr/bin/env bash
# The demo: a synthetic clip (plus the user's pictures and the shared
# fixtures) rendered through all seven real plug-ins under Wine, written to
# out/demo/ with an index.html contact sheet.
set -euo pipefail
ROOT="$1"
shift
OUT="$ROOT/out/demo"
TOOL="$ROOT/build/native/tvtool"
BIN="$ROOT/build/win32/bin"
export WINEPREFIX="$ROOT/build/wineprefix" WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

say() { printf '\033[1m==> %s\033[0m\n' "$*" >&2; }

rm -rf "$OUT"
mkdir -p "$OUT/pictures" "$OUT/settings" "$OUT/rendered"

say "making the demo clip"
"$TOOL" pictures "$OUT/pictures" 720 486 >/dev/null
for extra in "$@" "$ROOT"/../shared/fixtures/*.png; do
  [ -f "$extra" ] || continue
  cp "$extra" "$OUT/pictures/$(basename "${extra%.*}").png"
done

source "$ROOT/devhost/filter_list.sh"
load_filter_list "$ROOT/build/native/filters.txt"

say "choosing representative settings"
JOBS="$OUT/jobs.txt"
: > "$JOBS"
declare -A LABELS
for filter in "${FILTERS[@]}"; do
  index=0
  while label="$("$TOOL" preset "$filter" "$index" "$OUT/settings/$filter-$index.bin" 2>/dev/null)"; do
    # The page names the filter already: "Bandwidth: VHS ..." reads "VHS ...".
    prefix="${label%%: *}"
    [ "${prefix,,}" = "${filter//-/ }" ] && label="${label#*: }"
    LABELS["$filter-$index"]="$label"
    index=$((index + 1))
  done
  if [ "$index" -eq 0 ]; then
    "$TOOL" defaults "$filter" "$OUT/settings/$filter-0.bin"
    LABELS["$filter-0"]="defaults"
  fi
done

for picture in "$OUT"/pictures/*.png; do
  name="$(basename "$picture" .png)"
  for key in "${!LABELS[@]}"; do
    filter="${key%-*}"
    printf '%s\t%s\t%s\t%s\n' "$BIN/${PLUGIN_OF[$filter]}.prm" "$OUT/settings/$key.bin" \
      "$picture" "$OUT/rendered/$name--$key.png" >> "$JOBS"
  done
done

count="$(wc -l < "$JOBS")"
say "rendering $count frames through the real plug-ins under Wine"
if [ ! -f "$WINEPREFIX/system.reg" ]; then wine wineboot --init >/dev/null 2>&1 || true; fi
wine "$BIN/tvhost.exe" batch "$JOBS" > "$OUT/jobs-status.txt" || true
failed="$(awk -F'\t' '$1 != 0' "$OUT/jobs-status.txt" | wc -l)"

# Waveform and vectorscope of each source picture and of two of its results,
# drawn by the monitors the dialogs use.
SCOPES=""
if [ -x "$BIN/tvscopes.exe" ]; then
  say "drawing the waveform monitor and vectorscope of each picture"
  for picture in "$OUT"/pictures/*.png; do
    name="$(basename "$picture" .png)"
    for variant in source adjust-0 gamut-0; do
      file="$picture"
      [ "$variant" = source ] || file="$OUT/rendered/$name--$variant.png"
      [ -f "$file" ] || continue
      mkdir -p "$OUT/scopes/$name--$variant"
      wine "$BIN/tvscopes.exe" scopes "$file" "$OUT/scopes/$name--$variant" >/dev/null 2>&1 && SCOPES=yes
    done
  done
fi

# What a thumbnail cannot show: a 1:1 crop of a detail of the source and of
# each result of the filters that work on fine detail, with their difference
# amplified eight times.
say "cutting 1:1 details and amplified differences"
mkdir -p "$OUT/details"
DETAIL_FILTERS=(sharpen soften bandwidth dropout)
for picture in "$OUT"/pictures/*.png; do
  name="$(basename "$picture" .png)"
  crop="crop=min(200\,iw):min(150\,ih):(iw-min(200\,iw))/2:(ih-min(150\,ih))/3"
  ffmpeg -hide_banner -loglevel error -y -i "$picture" -vf "$crop" "$OUT/details/$name--source.png" || continue
  for key in $(printf '%s\n' "${!LABELS[@]}" | sort); do
    filter="${key%-*}"
    [[ " ${DETAIL_FILTERS[*]} " == *" $filter "* ]] || continue
    result="$OUT/rendered/$name--$key.png"
    [ -f "$result" ] || continue
    ffmpeg -hide_banner -loglevel error -y -i "$picture" -i "$result" -filter_complex \
      "[0]format=gbrp,$crop[a];[1]format=gbrp,$crop,split[b][c];[a][b]blend=all_mode=difference,lutrgb=r='min(val*8\,255)':g='min(val*8\,255)':b='min(val*8\,255)'[d]" \
      -map '[c]' "$OUT/details/$name--$key.png" -map '[d]' "$OUT/details/$name--$key--difference.png" || true
  done
done

# The bandwidth filter's kernels as designed for each example setting, their
# frequency responses against the setting's target bandwidths.
mkdir -p "$OUT/kernels"
for key in $(printf '%s\n' "${!LABELS[@]}" | sort); do
  [ "${key%-*}" = bandwidth ] || continue
  "$ROOT/build/native/tv_kernel_response" "$OUT/settings/$key.bin" "$OUT/kernels/$key.svg" || true
done

# The settings dialogs that exist, each opened on the photograph (or the skin
# patches) and photographed.
say "opening each settings dialog for a screenshot"
mkdir -p "$OUT/dialogs"
clip="$OUT/pictures/astronaut.png"
[ -f "$clip" ] || clip="$OUT/pictures/skin.png"
DIALOGS=()
MISSING_DIALOGS=()
for filter in "${FILTERS[@]}"; do
  "$ROOT/tarvella" setup "$filter" --settings "$OUT/settings/$filter-0.bin" --clip "$clip" \
    --screenshot "$OUT/dialogs/$filter.png" >/dev/null 2>&1 </dev/null || true
  if [ -s "$OUT/dialogs/$filter.png" ]; then DIALOGS+=("$filter"); else MISSING_DIALOGS+=("$filter"); fi
done
# The preferences sheet every dialog opens, each of its four pages.
SHEET_PAGES=()
cat >"$OUT/dialogs/sheet.txt" <<SCRIPT
click 13
tick 3
shot $OUT/dialogs/sheet-0.png
page 1
tick 1
shot $OUT/dialogs/sheet-1.png
page 2
tick 1
shot $OUT/dialogs/sheet-2.png
page 3
tick 1
shot $OUT/dialogs/sheet-3.png
cancel
tick 2
cancel
SCRIPT
"$ROOT/tarvella" setup sharpen --clip "$clip" --script "$OUT/dialogs/sheet.txt" >/dev/null 2>&1 </dev/null || true
for page in 0 1 2 3; do
  [ -s "$OUT/dialogs/sheet-$page.png" ] && SHEET_PAGES+=("$page")
done

# A short clip through the frei0r plug-ins in ffmpeg: bars and a test
# pattern, crossed by one-line dropout streaks, made legal for NTSC and repaired.
VIDEO=""
if command -v ffmpeg >/dev/null && [ -f "$ROOT/build/native/frei0r/tarvella_gamut.so" ]; then
  say "rendering a clip through the frei0r plug-ins in ffmpeg"
  mkdir -p "$OUT/video"
  export FREI0R_PATH="$ROOT/build/native/frei0r"
  streaks="drawbox=x=40:y=61:w=300:h=1:color=white:t=fill,drawbox=x=300:y=152:w=260:h=1:color=black:t=fill"
  streaks="$streaks,drawbox=x=120:y=251:w=420:h=1:color=white:t=fill,drawbox=x=60:y=377:w=200:h=1:color=black:t=fill"
  if ffmpeg -hide_banner -loglevel error -y \
       -f lavfi -i "smptebars=size=720x486:rate=30000/1001:duration=2" \
       -f lavfi -i "testsrc2=size=720x486:rate=30000/1001:duration=2" \
       -filter_complex "[0][1]concat=n=2:v=1,format=yuv444p,$streaks,format=bgra,split[a][b];[a]format=yuv420p[src];[b]frei0r=tarvella_dropout:|0.8|0.1,frei0r=tarvella_gamut:|0.5|NTSC|Reduce Luma,format=yuv420p[out]" \
       -map "[src]" -c:v libx264 -crf 16 "$OUT/video/source.mp4" \
       -map "[out]" -c:v libx264 -crf 16 "$OUT/video/repaired-legal.mp4"; then
    VIDEO=yes
  else
    echo "ffmpeg could not render the clip (see above)" >&2
  fi
fi

say "writing the contact sheet"
{
  echo '<!doctype html><html><head><meta charset="utf-8"><title>Tarvella demo</title>'
  echo '<style>body{font-family:sans-serif;background:#202020;color:#ddd}img{width:360px;border:1px solid #555}img.scope{width:320px;image-rendering:pixelated}img.detail{width:auto;image-rendering:pixelated}'
  echo 'td{vertical-align:top;padding:4px}h2{margin-top:2em}.fail{color:#f66}</style></head><body>'
  echo '<h1>Tarvella demo</h1><p>Each row: the source picture, then the picture after each filter'
  echo ' with the settings named above it, rendered by the real 32-bit plug-ins in the development host.</p>'
  for picture in "$OUT"/pictures/*.png; do
    name="$(basename "$picture" .png)"
    echo "<h2>$name</h2><table><tr><td>source<br><img src=\"pictures/$name.png\"></td>"
    n=0
    for key in $(printf '%s\n' "${!LABELS[@]}" | sort); do
      file="rendered/$name--$key.png"
      if [ -f "$OUT/$file" ]; then
        echo "<td>${key%-*}: ${LABELS[$key]}<br><img src=\"$file\"></td>"
      else
        echo "<td class=\"fail\">${key%-*}: ${LABELS[$key]}<br>not rendered</td>"
      fi
      n=$((n + 1))
      if [ $((n % 3)) -eq 2 ]; then echo '</tr><tr>'; fi
    done
    echo '</tr></table>'
    if [ -n "$SCOPES" ]; then
      echo '<table><tr>'
      for variant in source adjust-0 gamut-0; do
        dir="scopes/$name--$variant"
        [ -f "$OUT/$dir/waveform.png" ] || continue
        label="$variant"
        [ "$variant" = source ] || label="${variant%-*}: ${LABELS[$variant]}"
        echo "<td>$label<br><img class=\"scope\" src=\"$dir/waveform.png\"> <img class=\"scope\" src=\"$dir/vectorscope.png\"></td>"
      done
      echo '</tr></table>'
    fi
  done
  echo '<h2>Details at 1:1</h2><p>A detail of each picture before and after the filters that work on'
  echo ' fine detail, at its own size, and their difference amplified eight times (black: unchanged).</p>'
  for picture in "$OUT"/pictures/*.png; do
    name="$(basename "$picture" .png)"
    [ -f "$OUT/details/$name--source.png" ] || continue
    echo "<h3>$name</h3><table><tr><td>source<br><img class=\"detail\" src=\"details/$name--source.png\"></td>"
    n=1
    for key in $(printf '%s\n' "${!LABELS[@]}" | sort); do
      [ -f "$OUT/details/$name--$key.png" ] || continue
      echo "<td>${key%-*}: ${LABELS[$key]}<br><img class=\"detail\" src=\"details/$name--$key.png\">"
      echo "<img class=\"detail\" src=\"details/$name--$key--difference.png\"></td>"
      n=$((n + 1))
      if [ $((n % 5)) -eq 0 ]; then echo '</tr><tr>'; fi
    done
    echo '</tr></table>'
  done
  echo '<h2>Bandwidth kernels</h2><p>The frequency response of the luma (white) and chroma (orange)'
  echo ' kernels each setting designs, against its target bandwidths (dashed).</p><table><tr>'
  for key in $(printf '%s\n' "${!LABELS[@]}" | sort); do
    [ -f "$OUT/kernels/$key.svg" ] && echo "<td>${LABELS[$key]}<br><img style=\"width:auto\" src=\"kernels/$key.svg\"></td>"
  done
  echo '</tr></table>'
  echo '<h2>Settings dialogs</h2><table><tr>'
  n=0
  for filter in "${DIALOGS[@]}"; do
    echo "<td>$filter<br><img style=\"width:auto\" src=\"dialogs/$filter.png\"></td>"
    n=$((n + 1))
    if [ $((n % 2)) -eq 0 ]; then echo '</tr><tr>'; fi
  done
  echo '</tr></table>'
  if [ "${#MISSING_DIALOGS[@]}" -gt 0 ]; then
    echo "<p class=\"fail\">No settings dialog could be shown for: ${MISSING_DIALOGS[*]}.</p>"
  fi
  echo '<h2>Preferences sheet</h2><table><tr>'
  for page in "${SHEET_PAGES[@]}"; do
    echo "<td><img style=\"width:auto\" src=\"dialogs/sheet-$page.png\"></td>"
  done
  echo '</tr></table>'
  [ "${#SHEET_PAGES[@]}" -eq 4 ] || echo '<p class="fail">The preferences sheet could not be shown.</p>'

  if [ -n "$VIDEO" ]; then
    echo '<h2>Clip through the frei0r plug-ins in ffmpeg</h2><p>Bars and a test pattern crossed by'
    echo ' one-line dropout streaks; right: tarvella_dropout (white 80 %, black 10 %), then'
    echo ' tarvella_gamut (NTSC, 110 IRE, Reduce Luma).</p><table><tr>'
    echo '<td>source<br><video src="video/source.mp4" controls loop width="360"></video></td>'
    echo '<td>repaired and legal<br><video src="video/repaired-legal.mp4" controls loop width="360"></video></td>'
    echo '</tr></table>'
  fi
  echo '</body></html>'
} > "$OUT/index.html"

say "done: $count renders, $failed not rendered"
echo "Open $OUT/index.html (pictures in $OUT/pictures, results in $OUT/rendered)."
