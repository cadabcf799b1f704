# Skin detail dialog cases (sourced by run_dialog_tests.sh). Fields read
# back: version, hueWidth, lowerSaturation, upperSaturation, spare, detail,
# waveformShown, vectorscopeShown, previewSelection, markSample,
# centreAngle, splitPosition, levels white, black, black IRE; then the
# block's size.
# shellcheck source=/dev/null
source "$HERE/record_fields.sh"
SKIN_FIELDS=(0:4 4:4 8:4 12:4 16:4 20:4 62:1 63:1 68:1 69:1 74:4 78:4 82:4 86:4 90:4)

run skin_defaults skin-detail skin_detail/defaults.txt
expect_record skin_defaults 0 "258 40 10 70 0 50 1 1 0 0 -1230 0 255 0 0 size 94" "${SKIN_FIELDS[@]}"

run skin_thresholds skin-detail skin_detail/thresholds.txt
expect_record skin_thresholds 0 "258 40 30 31 0 50 1 1 0 0 -1230 0 255 0 0 size 94" "${SKIN_FIELDS[@]}"

# Set up by script, then rendered: the plug-in renders with the block.
render_block skin_setup_then_render skin-detail Fl-HVSkinDetail.prm "$OUT/skin_thresholds.bin" "$PHOTO"

run skin_angle skin-detail skin_detail/angle.txt
expect_record skin_angle 0 "258 40 10 70 0 50 1 1 0 0 4055 0 255 0 0 size 94" "${SKIN_FIELDS[@]}"

run skin_reset skin-detail skin_detail/reset.txt
expect_record skin_reset 0 "258 40 10 70 0 50 0 1 1 1 -1230 0 255 0 0 size 94" "${SKIN_FIELDS[@]}"

# The record keeps its own levels (the readouts' levels are not the
# preferences'): a current block comes back as it went in.
skin_block() {
  local file="$1" version="$2" levels="$3"
  pack_record "$file" "4:$version" 4:90 4:20 4:100 4:7 4:30 4:0 4:0 4:0 4:0 4:0 4:0 4:0 1:0 4:-1 4:-1 1:0 \
    1:0 1:1 4:0 1:1 1:0 4:0 4:-4830 4:16384 $levels
}
skin_block "$OUT/skin258.in" 258 "4:235 4:16 4:200"
run skin_own_levels skin-detail skin_detail/ok_at_once.txt --settings "$OUT/skin258.in"
expect_record skin_own_levels 0 "258 90 20 100 7 30 0 1 1 0 -4830 16384 235 16 200 size 94" "${SKIN_FIELDS[@]}"
# A block of the previous version (82 bytes, no levels) is upgraded in the
# host's handle at opening and gets levels 255/0/0.
skin_block "$OUT/skin257.in" 257 ""
run skin_upgrade skin-detail skin_detail/ok_at_once.txt --settings "$OUT/skin257.in"
expect_record skin_upgrade 0 "258 90 20 100 7 30 0 1 1 0 -4830 16384 255 0 0 size 94" "${SKIN_FIELDS[@]}"

# "Preview Selection" greys the pixels outside the skin window. On colour
# bars none is inside it, so with the box on the readouts of the preview
# (output red, green, blue: minimum, maximum, average) are grey, and
# without it they are not.
mkdir -p "$OUT/skin_bars"
"$ROOT/build/native/tvtool" pictures "$OUT/skin_bars" 160 120 >/dev/null
grey_readouts() {
  local v
  v=($(record_fields "$OUT/$1.bin" 29:1 30:1 31:1 33:1 34:1 35:1 37:1 38:1 39:1))
  [ "${v[0]}" = "${v[1]}" ] && [ "${v[1]}" = "${v[2]}" ] && [ "${v[3]}" = "${v[4]}" ] &&
    [ "${v[4]}" = "${v[5]}" ] && [ "${v[6]}" = "${v[7]}" ] && [ "${v[7]}" = "${v[8]}" ]
}
run skin_selection skin-detail skin_detail/selection.txt --clip "$OUT/skin_bars/bars100.png"
run skin_no_selection skin-detail skin_detail/ok_at_once.txt --clip "$OUT/skin_bars/bars100.png"
if [ "$status" -ne 0 ]; then fail skin_selection "status $status"
elif ! grey_readouts skin_selection; then
  fail skin_selection "readouts not grey: $(record_fields "$OUT/skin_selection.bin" 29:1 30:1 31:1 33:1 34:1 35:1 37:1 38:1 39:1)"
elif grey_readouts skin_no_selection; then fail skin_selection "readouts grey without Preview Selection"
else pass skin_selection; fi

run skin_screenshot skin-detail skin_detail/screenshot.txt --clip "$PHOTO"
expect_record skin_screenshot 0 "258 40 10 70 0 50 1 1 1 1 -1230 0 255 0 0 size 94" "${SKIN_FIELDS[@]}"
[ -s "$SHOTS/skin_detail_selection.png" ] || fail skin_screenshot "no screenshot $SHOTS/skin_detail_selection.png"

# 25 confirmed and 25 cancelled sessions with everything used leave no
# block, pointer block or offscreen behind (exit status 4 otherwise).
run skin_leaks skin-detail skin_detail/leak_sessions.txt --clip "$PHOTO" --repeat 50
if [ "$status" -eq 3 ]; then pass "skin_leaks (50 sessions)"
else fail skin_leaks "status $status ($(tr '\n' ' ' <"$OUT/skin_leaks.log"))"; fi
