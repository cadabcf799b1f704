# Gamut limit dialog cases (sourced by run_dialog_tests.sh). Fields read
# back: version, maxChromaLevel, colorSystem, limitMethod, allowPedestal,
# waveformShown, vectorscopeShown, zebraOn, gamutWarningOn, markSample,
# splitPosition, levels white, black, black IRE; then the block's size.
# shellcheck source=/dev/null
source "$HERE/record_fields.sh"
GAMUT_FIELDS=(0:4 38:4 42:4 46:4 50:1 51:1 52:1 53:1 54:1 55:1 56:4 73:4 77:4 81:4)
# Colour bars and friends (160 x 120) from the native tool.
mkdir -p "$OUT/gamut_pictures"
"$ROOT/build/native/tvtool" pictures "$OUT/gamut_pictures" 160 120 >/dev/null

run gamut_defaults gamut gamut/defaults.txt
expect_record gamut_defaults 0 "258 110 0 0 0 1 1 0 0 0 0 255 0 0 size 85" "${GAMUT_FIELDS[@]}"

run gamut_choices gamut gamut/choices.txt
expect_record gamut_choices 0 "258 125 1 1 1 1 1 0 0 0 0 255 0 0 size 85" "${GAMUT_FIELDS[@]}"

# Set up by script, then rendered: the plug-in renders with the block (on
# colour bars, which are out of gamut).
render_block gamut_setup_then_render gamut Fl-HVGamut.prm "$OUT/gamut_choices.bin" \
  "$OUT/gamut_pictures/bars100.png"

run gamut_reset gamut gamut/reset.txt
expect_record gamut_reset 0 "258 110 0 0 0 0 1 1 1 1 0 255 0 0 size 85" "${GAMUT_FIELDS[@]}"

run gamut_entry gamut gamut/entry.txt
expect_record gamut_entry 0 "258 130 0 0 0 1 1 0 0 0 0 255 0 0 size 85" "${GAMUT_FIELDS[@]}"

# A block of the previous version (73 bytes, no levels) is brought to the
# current one in the host's handle when the dialog opens: confirmed, the
# working copy comes back whole; cancelled, the host keeps the upgraded
# block (levels 255/0/0) with the user's values.
pack_record "$OUT/gamut257.in" 4:257 4:0 4:0 4:0 4:0 4:0 4:0 1:0 4:-1 4:-1 1:0 \
  4:120 4:1 4:1 1:1 1:0 1:1 1:1 1:0 1:1 4:30000 4:0 4:0 4:0 1:0
for ending in ok cancel; do
  cp "$OUT/gamut257.in" "$OUT/gamut257_$ending.in"
  run "gamut_upgrade_$ending" gamut "gamut/${ending}_at_once.txt" --settings "$OUT/gamut257_$ending.in"
  expect_record "gamut_upgrade_$ending" "$([ $ending = ok ] && echo 0 || echo 3)" \
    "258 120 1 1 1 0 1 1 0 1 30000 255 0 0 size 85" "${GAMUT_FIELDS[@]}"
done

# A preview after "Rec. 601 NTSC" was chosen in the preferences limits at
# 257 instead of 280 (110 IRE). The clip: colour bars limited once by the
# filter itself (Reduce Saturation), so the yellow bar's peak sits at 280.
# Sampled with the preferences untouched it stays as it is; after the sheet
# (cancelled, so the registry keeps its levels) the dialog's levels are
# 235/16/200 and the preview pass scales the sample by 257/280 (Reduce
# Luma). Fields: sample source R G B, processed R G B, out of gamut, levels.
mkdir -p "$OUT/rec601"
"$ROOT/build/native/tvtool" defaults gamut "$OUT/rec601/saturation.bin"
printf '\x01' | dd of="$OUT/rec601/saturation.bin" bs=1 seek=46 conv=notrunc 2>/dev/null
"$ROOT/build/native/tvtool" render gamut --settings "$OUT/rec601/saturation.bin" \
  "$OUT/gamut_pictures/bars100.png" "$OUT/rec601/limited.png"
SAMPLE_FIELDS=(17:1 18:1 19:1 21:1 22:1 23:1 37:1 73:4 77:4 81:4)
run gamut_sample_levels gamut gamut/sample_only.txt --clip "$OUT/rec601/limited.png"
expect_record gamut_sample_levels 0 "238 241 119 238 241 119 0 255 0 0 size 85" "${SAMPLE_FIELDS[@]}"
run gamut_rec601_preview gamut gamut/rec601.txt --clip "$OUT/rec601/limited.png"
expect_record gamut_rec601_preview 0 "238 241 119 218 221 109 1 235 16 200 size 85" "${SAMPLE_FIELDS[@]}"

# The marked sample is one the limiter changes at 90 IRE (its out-of-gamut
# flag, byte 37, is set).
# Without the photograph the marked point falls on the red bar of the 100 %
# colour bars, which the limiter changes too.
GAMUT_SHOT_CLIP="$PHOTO"
[ -f "$ROOT/../shared/fixtures/astronaut.png" ] || GAMUT_SHOT_CLIP="$OUT/bars100.png"
run gamut_screenshot gamut gamut/screenshot.txt --clip "$GAMUT_SHOT_CLIP"
expect_record gamut_screenshot 0 "258 90 0 0 0 1 1 0 1 1 0 255 0 0 1 size 85" "${GAMUT_FIELDS[@]}" 37:1
[ -s "$SHOTS/gamut_warning.png" ] || fail gamut_screenshot "no screenshot $SHOTS/gamut_warning.png"

# 25 confirmed and 25 cancelled sessions with everything used leave no
# block, pointer block or offscreen behind (exit status 4 otherwise).
run gamut_leaks gamut gamut/leak_sessions.txt --clip "$PHOTO" --repeat 50
if [ "$status" -eq 3 ]; then pass "gamut_leaks (50 sessions)"
else fail gamut_leaks "status $status ($(tr '\n' ' ' <"$OUT/gamut_leaks.log"))"; fi
