#!/usr/bin/env bash
# The development host's commands, as other tools use them: resources of the
# real plug-ins, their imports and exports, exit codes, and renders through
# the .prm equal, byte for byte, to the native build of the same core.
set -uo pipefail
ROOT="$1"
BIN="$ROOT/build/win32/bin"
TOOL="$ROOT/build/native/tvtool"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
failures=0
checks=0

check() {  # description, then a command that must succeed
  local what="$1"
  shift
  checks=$((checks + 1))
  if "$@"; then
    printf '  ok    %s\n' "$what"
  else
    printf '  FAIL  %s\n' "$what"
    failures=$((failures + 1))
  fi
}

source "$ROOT/devhost/filter_list.sh"
load_filter_list "$ROOT/build/native/filters.txt" || exit 2

for filter in "${FILTERS[@]}"; do
  info="$("$ROOT/tarvella" info "$filter" 2>&1)"
  check "info $filter: name" grep -qx "name: ${NAME_OF[$filter]}" <<<"$info"
  check "info $filter: TYPE" grep -qx "TYPE: 00 00 74 6C 46 56" <<<"$info"
  check "info $filter: FLVS" grep -qx "FLVS: 00 00 02 00" <<<"$info"
  dump="$(i686-w64-mingw32-objdump -p "$BIN/${PLUGIN_OF[$filter]}.prm")"
  check "$filter exports xFilter" grep -qE '^\s+\[\s*0\] xFilter$' <<<"$dump"
  # Every PREMINFO.dll import is an ordinal without a name.
  imports="$(awk '/DLL Name: PREMINFO.dll/{on=1; next} on && /^\s*$/{exit} on' <<<"$dump" | tail -n +2)"
  check "$filter imports PREMINFO.dll by ordinal only" \
    bash -c '[ -n "$1" ] && ! grep -qv "<none>" <<<"$1"' _ "$imports"
done

# Without settings the plug-in answers 1: exit status 3 and no picture.
"$TOOL" pictures "$WORK" 96 64 >/dev/null
"$ROOT/tarvella" render sharpen "$WORK/bars75.png" "$WORK/none.png" >/dev/null 2>&1 </dev/null
status=$?
check "render without settings exits 3" test "$status" -eq 3
check "render without settings writes no picture" test ! -e "$WORK/none.png"
"$ROOT/tarvella" render sharpen /nonexistent.png "$WORK/x.png" >/dev/null 2>&1
check "render of a missing picture exits 2" test $? -eq 2

# With settings: exit 0, and the .prm's picture equals the native core's.
for filter in "${FILTERS[@]}"; do
  "$TOOL" defaults "$filter" "$WORK/$filter.bin"
  for picture in "$WORK/bars75.png" "$WORK/dropouts.png"; do
    base="$(basename "$picture" .png)"
    "$ROOT/tarvella" render "$filter" --settings "$WORK/$filter.bin" \
      --save-settings "$WORK/$filter-saved.bin" "$picture" "$WORK/$filter-$base-prm.png" >/dev/null 2>&1
    check "render $filter $base with settings exits 0" test $? -eq 0
    "$TOOL" render "$filter" --settings "$WORK/$filter.bin" "$picture" "$WORK/$filter-$base-native.png"
    check "render $filter $base: .prm equals native" \
      cmp -s "$WORK/$filter-$base-prm.png" "$WORK/$filter-$base-native.png"
  done
done

# Keyframe descriptions: the five plug-ins that carry one list their atoms.
for pair in "adjust:76:4568" "bandwidth:13:254" "sharpen:7:28" "soften:3:28" "dropout:7:28"; do
  IFS=: read -r filter atoms bytes <<<"$pair"
  info="$("$ROOT/tarvella" info "$filter" 2>&1)"
  check "info $filter lists $atoms atoms over $bytes bytes" \
    grep -q "$atoms parameter atoms spanning $bytes bytes" <<<"$info"
done
check "info adjust: C knee slope (match 38) animated at 148" \
  grep -qE '^\s+38\s+148\s+4\s+3\s+animated\s+C knee slope$' <<<"$("$ROOT/tarvella" info adjust)"
for filter in "${FILTERS[@]}"; do
  [ "${KEYFRAMED[$filter]}" = no ] || continue
  check "info $filter: no PIPL" grep -qx "PIPL: none" <<<"$("$ROOT/tarvella" info "$filter")"
done

# Keyframed render: hue animated from 0 to 90 degrees over three frames; the
# first and last frames equal plain renders of the two keyframes.
"$TOOL" defaults adjust "$WORK/start.bin"
cp "$WORK/start.bin" "$WORK/end.bin"
printf '\x84\x03\x00\x00' | dd of="$WORK/end.bin" bs=1 seek=204 conv=notrunc status=none
mkdir -p "$WORK/frames"
"$ROOT/tarvella" render adjust --settings "$WORK/start.bin" --to "$WORK/end.bin" --frames 3 \
  "$WORK/bars75.png" "$WORK/frames" >/dev/null 2>&1
check "keyframed render exits 0" test $? -eq 0
"$ROOT/tarvella" render adjust --settings "$WORK/end.bin" "$WORK/bars75.png" "$WORK/end.png" >/dev/null 2>&1
"$ROOT/tarvella" render adjust --settings "$WORK/start.bin" "$WORK/bars75.png" "$WORK/start.png" >/dev/null 2>&1
check "keyframed frame 0 is the start keyframe" cmp -s "$WORK/frames/frame_0000.png" "$WORK/start.png"
check "keyframed frame 2 is the end keyframe" cmp -s "$WORK/frames/frame_0002.png" "$WORK/end.png"
check "keyframed frame 1 lies between" bash -c '! cmp -s "$1" "$2" && ! cmp -s "$1" "$3"' _ \
  "$WORK/frames/frame_0001.png" "$WORK/start.png" "$WORK/end.png"

# Keyframes as the editor uses them: frame 0 is the start keyframe, frame 4
# the end keyframe, each rendered exactly as a plain render of that block.
keyframes() {  # filter offset endValue picture
  local filter="$1" offset="$2" value="$3" picture="$4" dir="$WORK/kf-$1"
  mkdir -p "$dir"
  "$TOOL" defaults "$filter" "$dir/start.bin"
  cp "$dir/start.bin" "$dir/end.bin"
  printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((value & 255)) $(((value >> 8) & 255)) \
    $(((value >> 16) & 255)) $(((value >> 24) & 255)))" | dd of="$dir/end.bin" bs=1 seek="$offset" conv=notrunc status=none
  "$ROOT/tarvella" render "$filter" --settings "$dir/start.bin" --to "$dir/end.bin" --frames 5 \
    "$picture" "$dir" >/dev/null 2>&1 || return 1
  "$ROOT/tarvella" render "$filter" --settings "$dir/start.bin" "$picture" "$dir/start.png" >/dev/null 2>&1
  "$ROOT/tarvella" render "$filter" --settings "$dir/end.bin" "$picture" "$dir/end.png" >/dev/null 2>&1
  cmp -s "$dir/frame_0000.png" "$dir/start.png" && cmp -s "$dir/frame_0004.png" "$dir/end.png" &&
    ! cmp -s "$dir/frame_0002.png" "$dir/start.png" && ! cmp -s "$dir/frame_0002.png" "$dir/end.png"
}
check "adjust RGB gain 100 to 150 over 5 frames: ends equal plain renders" keyframes adjust 16 150 "$WORK/bars75.png"
brightening() {
  local previous=-1 mean i
  for i in 0 1 2 3 4; do
    mean="$("$TOOL" mean "$WORK/kf-adjust/frame_000$i.png")"
    [ "$mean" -gt "$previous" ] || return 1
    previous="$mean"
  done
}
check "adjust RGB gain keyframes brighten monotonically" brightening
# The zone plate has fine vertical detail, so every threshold repairs a different set of pixels.
check "dropout W Sens 95 to 20 over 5 frames: ends equal plain renders" keyframes dropout 8 20 "$WORK/zoneplate.png"
check "bandwidth Luma BW 4000 to 1000 over 5 frames (redesigned per frame)" keyframes bandwidth 8 1000 "$WORK/bars75.png"

# Chroma 1049 to 1051 kHz over 5 frames (1049, 1050, 1050, 1051, 1051), from
# a start block that carries its own kernels: every frame is a plain render of
# its interpolated bandwidths, also the frames whose bandwidths repeat the
# previous frame's (the render cache keys on the whole design input).
bandwidth_keyframes_designed() {
  local dir="$WORK/kf-chroma" i chroma
  mkdir -p "$dir"
  "$TOOL" defaults bandwidth "$dir/plain.bin"
  printf '\x19\x04\x00\x00' | dd of="$dir/plain.bin" bs=1 seek=16 conv=notrunc status=none  # 1049
  "$ROOT/tarvella" render bandwidth --settings "$dir/plain.bin" --save-settings "$dir/start.bin" \
    "$WORK/bars75.png" "$dir/ignored.png" >/dev/null 2>&1 || return 1
  cp "$dir/start.bin" "$dir/end.bin"
  printf '\x1b\x04\x00\x00' | dd of="$dir/end.bin" bs=1 seek=16 conv=notrunc status=none  # 1051
  "$ROOT/tarvella" render bandwidth --settings "$dir/start.bin" --to "$dir/end.bin" --frames 5 \
    "$WORK/bars75.png" "$dir" >/dev/null 2>&1 || return 1
  i=0
  for chroma in 1049 1050 1050 1051 1051; do
    cp "$dir/start.bin" "$dir/f$i.bin"
    printf "$(printf '\\x%02x\\x%02x\\x00\\x00' $((chroma & 255)) $((chroma >> 8)))" |
      dd of="$dir/f$i.bin" bs=1 seek=16 conv=notrunc status=none
    "$ROOT/tarvella" render bandwidth --settings "$dir/f$i.bin" "$WORK/bars75.png" "$dir/plain$i.png" \
      >/dev/null 2>&1 || return 1
    cmp -s "$dir/frame_000$i.png" "$dir/plain$i.png" || return 1
    i=$((i + 1))
  done
}
check "bandwidth chroma 1049 to 1051 over 5 frames: each frame a plain render of its block" \
  bandwidth_keyframes_designed

# The entry script's own answers: one clear message and exit 2 for what
# cannot work, the settings a new user starts from.
refused() {  # expected message part, then the command
  local want="$1" out status
  shift
  out="$("$@" 2>&1 >/dev/null)"
  status=$?
  [ "$status" -eq 2 ] && [ "$(grep -c '^tarvella:' <<<"$out")" -eq 1 ] && grep -qF "$want" <<<"$out"
}
check "an unknown filter is refused with one message" refused "unknown filter 'nope'" "$ROOT/tarvella" render nope a.png b.png
check "setup without a display or script is refused" refused "set DISPLAY" env -u DISPLAY "$ROOT/tarvella" setup sharpen
check "setup on a display nobody serves is refused" refused "cannot open the display :7913" env DISPLAY=:7913 "$ROOT/tarvella" setup sharpen
check "an unknown command exits 2" bash -c '"$0" frobnicate >/dev/null 2>&1; [ $? -eq 2 ]' "$ROOT/tarvella"
check "help lists defaults and preset and succeeds" bash -c '"$0" help | grep -q "tarvella preset" && "$0" --help | grep -q "tarvella defaults"' "$ROOT/tarvella"
check "defaults gives a block the plug-in renders" bash -c '"$0" defaults sharpen "$1/d.bin" && "$0" render sharpen --settings "$1/d.bin" "$1/bars75.png" "$1/d.png" >/dev/null' "$ROOT/tarvella" "$WORK"
"$TOOL" preset bandwidth 1 "$WORK/vhs-by-index.bin" >/dev/null
check "preset by name writes that preset" bash -c '"$0" preset bandwidth vhs "$1/vhs.bin" && cmp -s "$1/vhs.bin" "$1/vhs-by-index.bin"' "$ROOT/tarvella" "$WORK"
check "a preset name matching several is refused" refused "names several presets" "$ROOT/tarvella" preset gamut ntsc "$WORK/x.bin"

# What a user is told when a render cannot be done as asked: plain words,
# the paths as they were typed, exit 2 (3 only when the plug-in said no).
answers() {  # status, message part, then the command
  local want_status="$1" want="$2" out status
  shift 2
  out="$("$@" 2>&1 >/dev/null)"
  status=$?
  [ "$status" -eq "$want_status" ] && grep -qF -- "$want" <<<"$out" && ! grep -qE 'Z:\\|outofdata|bad png sig|fopen' <<<"$out"
}
"$TOOL" defaults sharpen "$WORK/sharpen.bin"
printf 'not a picture' >"$WORK/text.png"
ffmpeg -hide_banner -loglevel error -y -f lavfi -i color=gray:s=8000x8000 -frames:v 1 "$WORK/huge.png"
R=("$ROOT/tarvella" render sharpen)
check "a missing picture is named as typed" answers 2 "cannot read $WORK/missing.png: no such file" \
  "${R[@]}" --settings "$WORK/sharpen.bin" "$WORK/missing.png" "$WORK/o.png"
check "a file that is not a PNG is called so" answers 2 "$WORK/text.png: not a PNG picture" \
  "${R[@]}" --settings "$WORK/sharpen.bin" "$WORK/text.png" "$WORK/o.png"
check "no settings names the commands that make them" answers 3 "./tarvella defaults" \
  "${R[@]}" "$WORK/bars75.png" "$WORK/o.png"
check "an output that is neither .png nor .jpg is refused" answers 2 "written as .png or .jpg" \
  "${R[@]}" --settings "$WORK/sharpen.bin" "$WORK/bars75.png" "$WORK/o.gif"
check "--frames without --to is refused" answers 2 "--frames needs --to" \
  "${R[@]}" --settings "$WORK/sharpen.bin" --frames 3 "$WORK/bars75.png" "$WORK/o.png"
check "a missing keyframe file is named" answers 2 "keyframe settings $WORK/nothere.bin" \
  "${R[@]}" --settings "$WORK/sharpen.bin" --to "$WORK/nothere.bin" --frames 2 "$WORK/bars75.png" "$WORK/kf"
check "a picture too large for the 32-bit host is refused in words" answers 2 "picture too large" \
  "${R[@]}" --settings "$WORK/sharpen.bin" "$WORK/huge.png" "$WORK/o.png"
written_as_jpeg() {
  "${R[@]}" --settings "$WORK/sharpen.bin" "$WORK/bars75.png" "$WORK/o.jpg" 2>/dev/null &&
    [ "$(head -c 2 "$WORK/o.jpg" | od -An -tx1 | tr -d ' ')" = ffd8 ]
}
check "out.jpg is written as a JPEG" written_as_jpeg
picture_kept() {
  rm -f "$WORK/kept.png"
  "${R[@]}" --settings "$WORK/sharpen.bin" --save-settings "$WORK/no/such/folder/s.bin" "$WORK/bars75.png" \
    "$WORK/kept.png" 2>/dev/null
  [ $? -eq 2 ] && [ -s "$WORK/kept.png" ]
}
check "a settings file that cannot be written keeps the rendered picture" picture_kept
keyframes_into_new_folder() {
  "${R[@]}" --settings "$WORK/sharpen.bin" --to "$WORK/sharpen.bin" --frames 2 "$WORK/bars75.png" \
    "$WORK/new/deeper" 2>/dev/null && [ -s "$WORK/new/deeper/frame_0001.png" ]
}
check "a keyframed render makes its output folder" keyframes_into_new_folder

# info also prints the frei0r parameters in the controls' own units.
check "info gamut lists the frei0r parameters with units and defaults" \
  bash -c '"$0" info gamut | grep -qE "^ +1  max level +90 IRE \.\. 130 IRE +110 IRE$"' "$ROOT/tarvella"

# The controls a dialog script can reach, listed from the open dialog.
lists_controls() {
  local out
  out="$("$ROOT/tarvella" setup sharpen --list-controls 2>/dev/null)" || return 1
  grep -q '"HV Sharpen Settings"' <<<"$out" && grep -qE '^ +11  slider' <<<"$out" &&
    grep -qE '^ +13  button +&Preferences' <<<"$out" && grep -qE '^ +20  palette +tool buttons 17, 7, 8' <<<"$out"
}
check "setup --list-controls lists the dialog's controls by id" lists_controls

# The example dialog scripts the README points to run as written.
for example in "$ROOT"/examples/dialog-scripts/*.txt; do
  filter="$(sed -n 's/^#   \.\/tarvella setup \([a-z-]*\) .*/\1/p' "$example" | head -1)"
  check "example script $(basename "$example") runs on $filter" \
    bash -c 'cd "$1" && "$2" setup "$3" --clip "$4" --script "$5" --save-settings "$1/example.bin" >/dev/null 2>&1' \
    _ "$WORK" "$ROOT/tarvella" "$filter" "$WORK/bars75.png" "$example"
done
# One example stores preferences: the tests after this one start from the defaults.
wine reg delete 'HKCU\Software\Halvorn\Tarvella\Settings' /f >/dev/null 2>&1 || true

# The archives a user installs: every plug-in in each, with its install note;
# a packaged (stripped) plug-in renders the bytes of the built one.
"$ROOT/tarvella" package >"$WORK/package.txt" 2>&1
PACKAGED="$WORK/packaged"
mkdir -p "$PACKAGED"
unzip -q -o "$ROOT/out/package/tarvella-editor-plugins-win32.zip" -d "$PACKAGED" 2>/dev/null
tar -C "$PACKAGED" -xzf "$ROOT/out/package/tarvella-frei0r-linux-$(uname -m).tar.gz" 2>/dev/null
packaged_all() {
  local filter
  [ -s "$PACKAGED/tarvella-editor-plugins/INSTALL.txt" ] && [ -s "$PACKAGED/tarvella-frei0r/INSTALL.txt" ] || return 1
  for filter in "${FILTERS[@]}"; do
    [ -f "$PACKAGED/tarvella-editor-plugins/${PLUGIN_OF[$filter]}.prm" ] || return 1
    [ -f "$PACKAGED/tarvella-frei0r/lib/${FREI0R_OF[$filter]}.so" ] || return 1
    [ -f "$PACKAGED/tarvella-frei0r/kdenlive/frei0r_${FREI0R_OF[$filter]}.xml" ] || return 1
  done
}
check "package: both archives hold every plug-in and their notes" packaged_all
packaged_renders_alike() {
  "$TOOL" preset gamut 1 "$WORK/pal.bin" >/dev/null
  (cd "$BIN" && wine tvhost.exe render "$PACKAGED/tarvella-editor-plugins/Fl-HVGamut.prm" --settings "$WORK/pal.bin" \
     "$WORK/bars100.png" "$WORK/packaged.png") >/dev/null 2>&1 &&
  "$ROOT/tarvella" render gamut --settings "$WORK/pal.bin" "$WORK/bars100.png" "$WORK/built.png" >/dev/null 2>&1 &&
  cmp -s "$WORK/packaged.png" "$WORK/built.png"
}
check "package: the stripped gamut plug-in renders the built one's bytes" packaged_renders_alike

# Another filter's block is refused before the plug-in sees it (exit 2, one
# message naming the block and the filter); --raw-block hands it over as the
# editor would, and the plug-in's own rules answer.
"$TOOL" defaults sharpen "$WORK/foreign-sharpen.bin"
"$TOOL" defaults skin-detail "$WORK/foreign-skin.bin"
"$TOOL" defaults adjust "$WORK/own-adjust.bin"
foreign_refused() {  # filter, block, then extra arguments
  local filter="$1" block="$2" out status
  shift 2
  rm -f "$WORK/foreign.png"
  out="$("$ROOT/tarvella" render "$filter" --settings "$block" "$@" "$WORK/bars75.png" "$WORK/foreign.png" 2>&1 >/dev/null)"
  status=$?
  [ "$status" -eq 2 ] && [ ! -e "$WORK/foreign.png" ] && [ "$(grep -c '^tarvella:' <<<"$out")" -eq 1 ] &&
    grep -qF "$block is not a" <<<"$out"
}
check "render adjust with a sharpen block is refused" foreign_refused adjust "$WORK/foreign-sharpen.bin"
check "render gamut with a skin detail block is refused" foreign_refused gamut "$WORK/foreign-skin.bin"
check "render bandwidth with a PNG as its block is refused" foreign_refused bandwidth "$WORK/bars75.png"
keyframe_refused() {
  mkdir -p "$WORK/kf-foreign"
  "$ROOT/tarvella" render adjust --settings "$WORK/own-adjust.bin" --to "$WORK/foreign-sharpen.bin" --frames 2 \
    "$WORK/bars75.png" "$WORK/kf-foreign" >/dev/null 2>&1
  [ $? -eq 2 ] && [ ! -e "$WORK/kf-foreign/frame_0000.png" ]
}
check "a keyframed render to another filter's block is refused" keyframe_refused
setup_refused() {
  local out
  out="$("$ROOT/tarvella" setup gamut --settings "$WORK/foreign-skin.bin" --script /dev/null 2>&1 >/dev/null)"
  [ $? -eq 2 ] && grep -qF "is not a \"HV Gamut Limit\" settings block" <<<"$out"
}
check "setup with another filter's block is refused before the dialog opens" setup_refused
raw_block() {
  "$ROOT/tarvella" render adjust --raw-block --settings "$WORK/foreign-sharpen.bin" "$WORK/bars75.png" \
    "$WORK/raw.png" >/dev/null 2>&1
  [ $? -eq 3 ] && [ ! -e "$WORK/raw.png" ]
}
check "--raw-block hands the block to the plug-in, which answers 1" raw_block
older_taken() {
  head -c 73 "$WORK/own-gamut.bin" >"$WORK/older-gamut.bin" &&
    printf '\x01\x01\x00\x00' | dd of="$WORK/older-gamut.bin" bs=1 conv=notrunc status=none &&
    "$ROOT/tarvella" render gamut --settings "$WORK/older-gamut.bin" "$WORK/bars75.png" "$WORK/older.png" >/dev/null 2>&1
}
"$TOOL" defaults gamut "$WORK/own-gamut.bin"
check "an older block of the filter itself is taken" older_taken

echo "host commands: $((checks - failures)) of $checks checks passed"
[ "$failures" -eq 0 ]
