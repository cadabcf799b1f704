# The preferences sheet behind the small dialogs' "&Preferences" buttons
# (sourced by run_dialog_tests.sh): what the pages store in the registry,
# read back with Wine's registry tool after the dialog has closed.

PREFS_KEY='HKCU\Software\Halvorn\Tarvella\Settings'

# No stored preferences: the next dialog writes the defaults.
prefs_clear() { wine reg delete "$PREFS_KEY" /f >/dev/null 2>&1; }

# The stored values as "Name=value" lines, DWORDs in decimal, binary
# values as their hex bytes.
prefs_stored() {
  local name type value
  wine reg query "$PREFS_KEY" 2>/dev/null | tr -d '\r' | awk -F '    ' 'NF == 4 { print $2 "|" $3 "|" $4 }' |
    while IFS='|' read -r name type value; do
      [ "$type" = REG_DWORD ] && value=$((value))
      echo "$name=$value"
    done
}

# expect_prefs NAME STATUS "Name=value; Name=value": the run's exit status
# and each listed registry value.
expect_prefs() {
  local name="$1" want_status="$2" stored pair pairs wrong=""
  if [ "$status" -ne "$want_status" ]; then
    fail "$name" "exit status $status, expected $want_status ($(tr '\n' ' ' <"$OUT/$name.log"))"
    return
  fi
  stored="$(prefs_stored)"
  IFS=';' read -ra pairs <<<"$3"
  for pair in "${pairs[@]}"; do
    pair="$(echo "$pair" | sed 's/^ *//; s/ *$//')"
    grep -qixF "$pair" <<<"$stored" || wrong="$wrong [$pair] not stored;"
  done
  if [ -z "$wrong" ]; then pass "$name"; else fail "$name" "$wrong stored: $(tr '\n' ' ' <<<"$stored")"; fi
}

# "Rec. 601 NTSC" and OK stores its levels; the rest keeps the defaults.
prefs_clear
run prefs_levels_ntsc sharpen preferences/levels_ntsc.txt
expect_prefs prefs_levels_ntsc 0 "Levels White=235; Levels Black=16; Levels Black IRE=200;
  Zebra Level=95; Gamut Level=110; VS Line Count=35"

# Typed levels: white 300 and black equal to white refused, black IRE 7
# taken and 150 refused (the script checks the record in between).
prefs_clear
run prefs_levels_typed dropout preferences/levels_typed.txt
expect_prefs prefs_levels_typed 0 "Levels White=200; Levels Black=0; Levels Black IRE=7"

# Levels, RGB zebra and pure red: three 16-bit components, high byte first
# of each pair as stored little-endian.
prefs_clear
run prefs_monitor_page soften preferences/monitor_page.txt
expect_prefs prefs_monitor_page 0 "Zebra Level=42; Zebra Type=0; Gamut Level=120;
  Gamut Warn Color=00FF00000000"

# A stored waveform count that is not listed; the vectorscope page's
# Default after an apply, saved again by OK.
prefs_clear
wine reg add "$PREFS_KEY" /v "WFM Line Count" /t REG_DWORD /d 17 /f >/dev/null 2>&1
run prefs_scope_pages sharpen preferences/scope_pages.txt
expect_prefs prefs_scope_pages 0 "WFM Line Count=5; WFM Chroma Enable=1; VS Line Count=35; VS Calibration=1"

# A dialog that renders with the preferences' levels (gamut limit): the
# readouts change with the sheet's levels; OK saved "Rec. 601 NTSC", the
# cancelled "Rec. 601 PAL" went only into the dialog's settings (white,
# black, black IRE at bytes 73, 77, 81 of the block).
prefs_clear
mkdir -p "$OUT/prefs_pictures"
"$ROOT/build/native/tvtool" pictures "$OUT/prefs_pictures" 320 240 >/dev/null
run prefs_gamut_readouts gamut preferences/gamut_readouts.txt --clip "$OUT/prefs_pictures/ramp.png"
expect_prefs prefs_gamut_readouts 0 "Levels White=235; Levels Black=16; Levels Black IRE=200"
levels="$(od -An -t d4 -j 73 -N 12 "$OUT/prefs_gamut_readouts.bin" 2>/dev/null | tr -s ' ' | sed 's/^ //')"
if [ "$levels" = "235 16 0" ]; then pass "prefs_gamut_readouts: the dialog's levels"
else fail "prefs_gamut_readouts: the dialog's levels" "[$levels], expected [235 16 0]"; fi

# Cancel saves nothing (the script sees the edits kept by the dialog).
prefs_clear
run prefs_cancelled sharpen preferences/cancelled.txt
expect_prefs prefs_cancelled 3 "Zebra Level=95; Levels White=255; Levels Black=0; Levels Black IRE=0"

run prefs_pages soften preferences/pages.txt
missing=""
for page in monitor waveform vectorscope levels; do
  [ -s "$SHOTS/prefs_page_$page.png" ] || missing="$missing $page"
done
if [ "$status" -eq 3 ] && [ -z "$missing" ]; then pass "prefs_pages (screenshots in $SHOTS)"
else fail prefs_pages "status $status, missing:$missing ($(tr '\n' ' ' <"$OUT/prefs_pages.log"))"; fi

# 50 sessions that open the sheet: nothing left in the host's memory or
# offscreens (exit status 4 otherwise).
run prefs_leaks sharpen preferences/leak_sessions.txt --repeat 50
if [ "$status" -eq 0 ]; then pass "prefs_leaks (50 sessions)"
else fail prefs_leaks "status $status ($(tr '\n' ' ' <"$OUT/prefs_leaks.log"))"; fi

# tvscopes takes what no option gives from the stored preferences: with
# levels, calibration, line counts and chroma stored, no options draw what
# the same values given as options draw, and options giving the defaults
# draw what the defaults draw.
scopes() {  # scopes NAME [options]: draws into $OUT/scopes_NAME, sets $status
  local name="$1"
  shift
  (cd "$BIN" && wine tvscopes.exe scopes "$PHOTO" "$OUT/scopes_$name" "$@") >"$OUT/scopes_$name.log" 2>&1
  status=$?
}
same_scopes() {
  cmp -s "$OUT/scopes_$1/waveform.png" "$OUT/scopes_$2/waveform.png" &&
    cmp -s "$OUT/scopes_$1/vectorscope.png" "$OUT/scopes_$2/vectorscope.png"
}
prefs_clear
scopes defaults
for value in "Levels White:235" "Levels Black:16" "Levels Black IRE:200" "VS Calibration:0" \
  "WFM Line Count:80" "VS Line Count:80" "WFM Chroma Enable:1"; do
  wine reg add "$PREFS_KEY" /v "${value%%:*}" /t REG_DWORD /d "${value#*:}" /f >/dev/null 2>&1
done
scopes stored
scopes stored_as_options --levels 235,16,200 --calibration 100 --lines 80 --chroma
if [ "$status" -eq 0 ] && same_scopes stored stored_as_options && ! same_scopes stored defaults; then
  pass "scopes draw with the stored preferences"
else fail "scopes draw with the stored preferences" "status $status ($(tr '\n' ' ' <"$OUT/scopes_stored.log"))"; fi
wine reg add "$PREFS_KEY" /v "WFM Chroma Enable" /t REG_DWORD /d 0 /f >/dev/null 2>&1
scopes overridden --levels 255,0,0 --calibration 75 --lines 35
if [ "$status" -eq 0 ] && same_scopes overridden defaults; then pass "scopes options override the stored preferences"
else fail "scopes options override the stored preferences" "status $status"; fi

# Option values the monitors cannot use are refused with a message (exit 2,
# nothing drawn) instead of being drawn as something else.
for bad in "--levels 16,16,0" "--levels 20,30,0" "--levels 300,0,0" "--levels 235,16,150" \
  "--levels 235,16,-1" "--lines -5" "--calibration 50"; do
  rm -rf "$OUT/scopes_refused"
  # shellcheck disable=SC2086
  scopes refused $bad
  if [ "$status" -eq 2 ] && grep -q "^tvscopes: --" "$OUT/scopes_refused.log" && [ ! -e "$OUT/scopes_refused" ]; then
    pass "scopes refuse $bad"
  else fail "scopes refuse $bad" "status $status ($(head -1 "$OUT/scopes_refused.log"))"; fi
done

# Later cases start from the defaults again.
prefs_clear
