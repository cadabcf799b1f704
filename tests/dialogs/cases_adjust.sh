# HV Adjust settings dialog (sourced by run_dialog_tests.sh): typed entries,
# tabs, knob, Reset, settings files, readouts and scopes against the preview
# pass, set-up then render, leaks, and the screenshots to look at.

ADJUST_FILES="$SHOTS/adjust-files"
rm -rf "$ADJUST_FILES"
mkdir -p "$ADJUST_FILES"

# Stored fields of a settings block: i32@OFFSET, i16@OFFSET, u8@OFFSET.
adjust_field() {
  local file="$1" where="$2" type offset
  type="${where%@*}"
  offset="${where#*@}"
  case "$type" in
    i32) od -An -t d4 -j "$offset" -N 4 "$file" ;;
    i16) od -An -t d2 -j "$offset" -N 2 "$file" ;;
    u8) od -An -t u1 -j "$offset" -N 1 "$file" ;;
    i8) od -An -t d1 -j "$offset" -N 1 "$file" ;;
  esac | tr -d ' \n'
}

# expect_fields NAME "i32@4=-80 u8@4310=1 ...": exit status 0 and each field.
expect_fields() {
  local name="$1" pair where want got wrong=""
  if [ "$status" -ne 0 ]; then
    fail "$name" "exit status $status ($(tr '\n' ' ' <"$OUT/$name.log"))"
    return
  fi
  for pair in $2; do
    where="${pair%%=*}"
    want="${pair#*=}"
    got="$(adjust_field "$OUT/$name.bin" "$where")"
    [ "$got" = "$want" ] || wrong="$wrong $where is $got, expected $want;"
  done
  if [ -z "$wrong" ]; then pass "$name"; else fail "$name" "$wrong"; fi
}

# Offsets in the block: groups from 4 (rgb), 28 (red), 56 (green), 80
# (blue), 104 (luma), 128 (chroma), six int32 each (pedestal, stretch,
# gamma, gain, knee level, knee slope); saturation 200, hue 204; saturation
# table A from 3280; view flags: waveform 4304, vectorscope 4305, curve 4310,
# zebra 4311, gamut 4312, mark sample 4313; statistics from 4318; cached
# saturation and hue 4544, 4548.

# Typed -80 for "Black Pedestal" and 600 for saturation are stored beyond the
# sliders' ranges; the tables are built from them (A[255] = 6 x 255); a gain
# set on the Red tab goes to the red group only; an angle typed as 1 rotation
# and 5.0 degrees is stored as the hue -3650.
run adjust_entries adjust adjust/entries.txt --clip "$PHOTO"
expect_fields adjust_entries "i32@4=-80 i32@16=100 i32@28=0 i32@40=150 i32@200=600 i32@204=-3650
  i16@3790=1530 i32@4544=600 i32@4548=-3650"

# Set up by script, then rendered by the real plug-in with the block: the
# picture equals one rendered from the same parameters with every table
# rebuilt (the native tool, cache made stale), and differs from the picture
# with the saturation the slider alone could reach.
if [ -f "$OUT/adjust_entries.bin" ]; then
  cp "$OUT/adjust_entries.bin" "$OUT/adjust_stale.bin"
  cp "$OUT/adjust_entries.bin" "$OUT/adjust_sat300.bin"
  printf '\x01\x00\x00\x00' | dd of="$OUT/adjust_stale.bin" bs=1 seek=4548 conv=notrunc 2>/dev/null
  printf '\x2c\x01\x00\x00' | dd of="$OUT/adjust_sat300.bin" bs=1 seek=200 conv=notrunc 2>/dev/null
  (cd "$BIN" && wine tvhost.exe render Fl-HVAdjust.prm --settings "$OUT/adjust_entries.bin" \
     "$PHOTO" "$OUT/adjust_dialog_render.png") >"$OUT/adjust_render.log" 2>&1
  render_status=$?
  "$ROOT/build/native/tvtool" render adjust --settings "$OUT/adjust_stale.bin" "$PHOTO" "$OUT/adjust_rebuilt.png" >/dev/null
  "$ROOT/build/native/tvtool" render adjust --settings "$OUT/adjust_sat300.bin" "$PHOTO" "$OUT/adjust_sat300.png" >/dev/null
  if [ "$render_status" -ne 0 ]; then
    fail adjust_setup_then_render "render answered status $render_status ($(tr '\n' ' ' <"$OUT/adjust_render.log"))"
  elif ! cmp -s "$OUT/adjust_dialog_render.png" "$OUT/adjust_rebuilt.png"; then
    fail adjust_setup_then_render "the dialog's block renders differently from its parameters"
  elif cmp -s "$OUT/adjust_dialog_render.png" "$OUT/adjust_sat300.png"; then
    fail adjust_setup_then_render "saturation 600 renders as 300"
  else
    pass adjust_setup_then_render
  fi
else
  fail adjust_setup_then_render "no block from adjust_entries"
fi

# The knob stores the hue; Reset keeps the check boxes (curve, waveform off;
# zebra, mark sample on) and clears every group, saturation and hue.
run adjust_reset_knob adjust adjust/reset_knob.txt
expect_fields adjust_reset_knob "i32@104=0 i32@200=100 i32@204=-900 u8@4304=0 u8@4305=1 u8@4310=0
  u8@4311=1 u8@4312=0 u8@4313=1"

# Save, Reset, Load: the parameters come back; the vectorscope stays off.
run adjust_files adjust adjust/files.txt
expect_fields adjust_files "i32@8=250 i32@64=180 i32@200=750 i32@204=123 u8@4305=0"
saved="$ADJUST_FILES/roundtrip.trs"
if [ -f "$saved" ] && [ "$(stat -c %s "$saved")" -eq 472 ] &&
   [ "$(od -An -t x1 -N 16 "$saved" | tr -d ' \n')" = "4856766172657673e803000005010000" ]; then
  pass adjust_file_layout
else
  fail adjust_file_layout "the saved file is not 472 bytes starting HVva 'sver' 1000 261"
fi

# A 13-byte file (magic and part of a record) is refused with the message
# and changes nothing; a version-260 file with a pedestal of 999 and a
# saturation of 5000 is taken as it is, records it lacks leave their fields.
printf 'HVvasver\xe8\x03\x00\x00\x05' >"$ADJUST_FILES/short.trs"
printf 'HVva' >"$ADJUST_FILES/older.trs"
block "$OUT/older.records" 0x73766572 1000 260 0x72676273 1000 999 0x68756573 1001 5000
cat "$OUT/older.records" >>"$ADJUST_FILES/older.trs"
run adjust_loads adjust adjust/loads.txt
expect_fields adjust_loads "i32@4=999 i32@16=130 i32@200=5000 i32@204=0 i32@4544=5000"

# A save that cannot be completed (a directory named like the file's
# temporary neighbour is in the way) is reported; the old file is kept byte
# for byte, and the dialog's settings are untouched.
printf 'HVva an older correction, kept' >"$ADJUST_FILES/kept.trs"
cp "$ADJUST_FILES/kept.trs" "$OUT/kept.before"
mkdir -p "$ADJUST_FILES/kept.trs.saving/in-the-way"
run adjust_failed_save adjust adjust/failed_save.txt
if cmp -s "$ADJUST_FILES/kept.trs" "$OUT/kept.before"; then
  expect_fields adjust_failed_save "i32@16=130"
else
  fail adjust_failed_save "the old file changed"
fi

# The readouts show the preview pass's statistics (as the block carries
# them after OK), and the waveform monitor in the dialog is the picture the
# scopes tool draws from the same preview.
run adjust_readouts adjust adjust/readouts.txt --clip "$PHOTO"
if [ "$status" -ne 0 ]; then
  fail adjust_readouts "exit status $status ($(tr '\n' ' ' <"$OUT/adjust_readouts.log"))"
else
  stats=4318
  {
    echo "tick 3"
    id=45
    # Rows Max, Avg, Min, Sample; columns R, G, B (unsigned), then Y (signed).
    for row in "5 21" "9 22" "1 20" "17 24"; do
      set -- $row
      for k in 0 1 2; do
        echo "expect-text $id $(adjust_field "$OUT/adjust_readouts.bin" "u8@$((stats + $1 + k))")"
        id=$((id + 1))
      done
      echo "expect-text $id $(adjust_field "$OUT/adjust_readouts.bin" "i8@$((stats + $2))")"
      id=$((id + 1))
    done
    echo "shot OUT/adjust_scopes.png"
    echo "ok"
  } >"$OUT/adjust_readouts_expected.txt"
  run adjust_readouts_shown adjust "$(realpath --relative-to="$HERE" "$OUT/adjust_readouts_expected.txt")" \
    --clip "$PHOTO"
  if [ "$status" -eq 0 ]; then pass adjust_readouts
  else fail adjust_readouts "$(tr '\n' ' ' <"$OUT/adjust_readouts_shown.log")"; fi
  # The scopes tool draws with the preferences the dialog loaded.
  prefs="$(cd "$BIN" && wine tvscopes.exe prefs 2>/dev/null | tr -d '\r')"
  pref() { printf '%s\n' "$prefs" | sed -n "s/^$1: //p"; }
  scope_options=(--levels "$(pref 'Levels White'),$(pref 'Levels Black'),$(pref 'Levels Black IRE')"
    --lines "$(pref 'WFM Line Count')")
  [ "$(pref 'WFM Chroma Enable')" = 1 ] && scope_options+=(--chroma)
  mkdir -p "$OUT/adjust_scopes"
  (cd "$BIN" && wine tvscopes.exe scopes "$PHOTO" "$OUT/adjust_scopes" "${scope_options[@]}") >/dev/null 2>&1
  if python3 "$HERE/adjust/find_picture.py" "$OUT/adjust_scopes/waveform.png" "$SHOTS/adjust_scopes.png" >/dev/null; then
    pass adjust_waveform_as_scopes_tool
  else
    fail adjust_waveform_as_scopes_tool "the dialog's waveform differs from tvscopes' of the same picture"
  fi
  if python3 "$HERE/adjust/find_picture.py" "$OUT/adjust_scopes/vectorscope.png" "$SHOTS/adjust_scopes.png" >/dev/null; then
    pass adjust_vectorscope_as_scopes_tool
  else
    fail adjust_vectorscope_as_scopes_tool "the dialog's vectorscope differs from tvscopes' of the same picture"
  fi
fi

# "Rec. 601 NTSC" chosen in the preferences sheet: the settings take its
# levels and the tables follow them (a 10 IRE pedestal lifts black by 23
# codes with 16..235 and setup, where 0..255 would give 25). The second run
# puts the stored preferences back.
run adjust_preferences adjust adjust/preferences.txt
expect_fields adjust_preferences "i32@4=10 i32@4556=235 i32@4560=16 i32@4564=200 i16@1744=23"
run adjust_preferences_restore adjust adjust/preferences_restore.txt
expect_fields adjust_preferences_restore "i32@4556=255 i32@4560=0 i32@4564=0"

# 50 sessions with tabs, sliders, typed and angle entries, knob, scopes,
# overlays, sample, curve, Reset, About box, Open dialog and preferences sheet:
# nothing may stay behind in the host's memory or offscreens.
run adjust_leaks adjust adjust/leak_sessions.txt --clip "$PHOTO" --repeat 50
if [ "$status" -eq 3 ]; then pass "adjust_leaks (50 sessions)"
else fail adjust_leaks "status $status ($(tr '\n' ' ' <"$OUT/adjust_leaks.log"))"; fi

# The screenshots to look at: scopes, curve, zebra, marked sample; the Load
# dialog; the gamut warning with its sign; the Red tab after a gain change
# (from adjust_entries). The block ends with the luma gain, the gamut
# warning on and the marked sample out of gamut.
run adjust_showcase adjust adjust/showcase.txt --clip "$PHOTO"
expect_fields adjust_showcase "i32@116=145 i32@200=800 u8@4311=0 u8@4312=1 u8@4313=1 u8@4351=1"
if [ -s "$SHOTS/adjust_showcase.png" ] && [ -s "$SHOTS/adjust_load_dialog.png" ] &&
   [ -s "$SHOTS/adjust_red_tab.png" ] && [ -s "$SHOTS/adjust_gamut_warning.png" ]; then
  pass "adjust screenshots (in $SHOTS)"
else fail "adjust screenshots" "missing in $SHOTS"; fi
