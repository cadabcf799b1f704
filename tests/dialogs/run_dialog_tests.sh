#!/usr/bin/env bash
# Settings dialogs driven by script through the development host under Wine
# (and Xvfb): each case checks the settings block the host got back, the
# frames it was asked for, the screenshots, or what the plug-in left behind.
#
#   tests/dialogs/run_dialog_tests.sh ROOT [BIN]
#
# Needs DISPLAY (./tarvella test starts Xvfb) and the Windows build in
# ROOT/build/win32/bin unless BIN is given.
set -uo pipefail

ROOT="$1"
BIN="${2:-$ROOT/build/win32/bin}"
HERE="$ROOT/tests/dialogs"
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT
# The clip: the shared test photograph when it is beside the checkout, else a
# skin-tone picture the native tool draws.
PHOTO="$ROOT/../shared/fixtures/astronaut.png"
if [ ! -f "$PHOTO" ]; then
  "$ROOT/build/native/tvtool" pictures "$OUT" 512 512 >/dev/null
  PHOTO="$OUT/skin.png"
fi
SHOTS="${TV_DIALOG_SHOTS:-$ROOT/build/dialog-shots}"
mkdir -p "$SHOTS"

: "${WINEPREFIX:?set WINEPREFIX}"
# Window frames and captions drawn by Wine itself (no window manager on
# Xvfb), so that screenshots show the whole dialog.
for program in tvhost.exe tv_dialog_tests.exe; do
  wine reg add "HKCU\\Software\\Wine\\AppDefaults\\$program\\X11 Driver" /v Managed /d N /f >/dev/null 2>&1 || true
done

failures=0
pass() { printf '  ok    %s\n' "$1"; }
fail() { printf '  FAIL  %s: %s\n' "$1" "$2"; failures=$((failures + 1)); }

# Little-endian int32 words into a file.
block() {
  local file="$1"; shift
  : >"$file"
  local v
  for v in "$@"; do
    printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((v & 255)) $((v >> 8 & 255)) $((v >> 16 & 255)) $((v >> 24 & 255)))" >>"$file"
  done
}
words() { od -An -t d4 -v "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }

source "$ROOT/devhost/filter_list.sh"
load_filter_list "$ROOT/build/native/filters.txt" || exit 2
plugin_of() { echo "${PLUGIN_OF[$1]}"; }
split_of() { [ "$1" = soften ] && echo 16 || echo 17; }

# run NAME FILTER SCRIPT [tvhost options...]: the script with its split
# command and output folder filled in; sets $status.
run() {
  local name="$1" filter="$2" script="$3"
  shift 3
  sed -e "s/SPLIT/$(split_of "$filter")/g" -e "s#OUT/#$SHOTS/#g" "$HERE/$script" >"$OUT/$name.txt"
  (cd "$BIN" && timeout 300 wine tvhost.exe setup "$(plugin_of "$filter").prm" --script "$OUT/$name.txt" \
     --save-settings "$OUT/$name.bin" "$@") >"$OUT/$name.log" 2>&1
  status=$?
}

# expect_block NAME STATUS "WORDS": exit status and the saved block's words.
expect_block() {
  local name="$1" want_status="$2" want="$3" got
  if [ "$status" -ne "$want_status" ]; then
    fail "$name" "exit status $status, expected $want_status ($(tr '\n' ' ' <"$OUT/$name.log"))"
    return
  fi
  got="$(words "$OUT/$name.bin" 2>/dev/null)"
  if [ "$got" = "$want" ]; then pass "$name"; else fail "$name" "block [$got], expected [$want]"; fi
}

echo "dialog tests (plug-ins in $BIN)"

# TV_DIALOG_ONLY=NAME runs only tests/dialogs/cases_NAME.sh.
if [ -z "${TV_DIALOG_ONLY:-}" ]; then

if (cd "$BIN" && timeout 120 wine tv_dialog_tests.exe --gtest_brief=1) >"$OUT/controls.log" 2>&1; then
  pass "knob and angle entry (tv_dialog_tests.exe)"
else
  fail "knob and angle entry" "$(grep -E 'Failure|FAILED|Expected|Actual|Value of' "$OUT/controls.log" | head -8 | tr '\n' ' ')"
fi

run sharpen_slider_ok sharpen sharpen_slider_ok.txt
expect_block sharpen_slider_ok 0 "257 0 0 200 0 0 0"

block "$OUT/current.in" 257 0 0 150 0 35 12345
run sharpen_cancel sharpen sharpen_cancel.txt --settings "$OUT/current.in"
if [ "$status" -eq 3 ] && cmp -s "$OUT/current.in" "$OUT/sharpen_cancel.bin"; then pass sharpen_cancel
else fail sharpen_cancel "status $status, block [$(words "$OUT/sharpen_cancel.bin")]"; fi

run no_settings_cancel soften cancel_at_once.txt
if [ "$status" -eq 3 ] && [ ! -e "$OUT/no_settings_cancel.bin" ]; then pass no_settings_cancel
else fail no_settings_cancel "status $status; the host should still have no settings"; fi

block "$OUT/other.in" 256 0 0 250 0 50 30000
run sharpen_other_version sharpen ok_at_once.txt --settings "$OUT/other.in"
expect_block sharpen_other_version 0 "257 0 0 100 0 0 0"

block "$OUT/short.in" 257 0 0 250
run sharpen_short_block sharpen ok_at_once.txt --settings "$OUT/short.in"
expect_block sharpen_short_block 0 "257 0 0 100 0 0 0"

run sharpen_entry sharpen sharpen_entry.txt
expect_block sharpen_entry 0 "257 0 0 123 0 0 0"
run sharpen_entry_limits sharpen sharpen_entry_limits.txt
expect_block sharpen_entry_limits 0 "257 0 0 1000 0 0 0"
run sharpen_entry_cancel sharpen sharpen_entry_cancel.txt
expect_block sharpen_entry_cancel 0 "257 0 0 100 0 0 0"

run soften_range soften soften_range.txt
expect_block soften_range 0 "257 0 0 75 0 2 0"
run soften_range_high soften soften_range_high.txt
expect_block soften_range_high 0 "257 0 0 0 0 3 0"

run dropout_sliders dropout dropout_sliders.txt
expect_block dropout_sliders 0 "256 0 80 0 33 0 0"
block "$OUT/dropout.in" 256 0 70 0 30 0 0
run dropout_kept dropout ok_at_once.txt --settings "$OUT/dropout.in"
expect_block dropout_kept 0 "256 0 70 0 30 0 0"

block "$OUT/split.in" 257 0 0 100 0 0 30000
run split_left sharpen split_left.txt --settings "$OUT/split.in"
expect_block split_left 0 "257 0 0 100 0 0 0"
run split_right sharpen split_right.txt --settings "$OUT/split.in"
expect_block split_right 0 "257 0 0 100 0 0 65536"
run split_half soften split_half.txt
expect_block split_half 0 "257 0 0 0 0 1 32768"

run zoom sharpen zoom.txt --clip "$PHOTO"
if [ "$status" -ne 3 ]; then fail zoom "status $status ($(tr '\n' ' ' <"$OUT/zoom.log"))"
elif ! cmp -s "$SHOTS/zoom_step8.png" "$SHOTS/zoom_step8_again.png"; then fail zoom "a ninth zoom click changed the picture"
elif cmp -s "$SHOTS/zoom_step7.png" "$SHOTS/zoom_step8.png"; then fail zoom "the eighth zoom step did not magnify"
else pass zoom; fi

run scrubber sharpen scrubber.txt --clip "$PHOTO" --clip "$PHOTO" \
  --clip "$PHOTO" --fetch-log "$OUT/fetches.txt"
fetches="$(tr '\n' ' ' <"$OUT/fetches.txt" | sed 's/ $//')"
if [ "$status" -eq 3 ] && [ "$fetches" = "0 3003 0" ]; then pass scrubber
else fail scrubber "status $status, fetched at [$fetches], expected [0 3003 0]"; fi

run screenshots sharpen screenshots.txt --clip "$PHOTO" --screenshot "$SHOTS/sharpen.png"
if [ "$status" -eq 0 ] && [ -s "$SHOTS/sharpen.png" ] && [ -s "$SHOTS/about.png" ] && [ -s "$SHOTS/slider_control.png" ]; then
  pass "screenshots (in $SHOTS)"
else fail screenshots "status $status ($(tr '\n' ' ' <"$OUT/screenshots.log"))"; fi

# 25 confirmed and 25 cancelled sessions of each dialog: nothing may be
# left in the host's memory or offscreens (exit status 4 otherwise).
for filter in sharpen soften dropout; do
  run "leaks_$filter" "$filter" leak_sessions.txt --repeat 50
  if [ "$status" -eq 3 ]; then pass "leaks_$filter (50 sessions)"
  else fail "leaks_$filter" "status $status ($(tr '\n' ' ' <"$OUT/leaks_$filter.log"))"; fi
done

fi

# Each settings dialog's own cases, in their own files (run with the helpers
# above: run, expect_block, block, words, pass, fail).
for cases in "$HERE"/cases_${TV_DIALOG_ONLY:-*}.sh; do
  [ -f "$cases" ] || continue
  # shellcheck source=/dev/null
  source "$cases"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures dialog test(s) failed"
  exit 1
fi
echo "all dialog tests passed"
