# Bandwidth limit dialog cases (sourced by run_dialog_tests.sh). Besides the
# controls, each confirmed block must carry the kernels its bandwidths and
# sample rate design to: the block with its kernels wiped, rendered in a new
# host process (whose render path then has to design them), must come back
# as the very bytes the dialog handed over.

# The record's words up to the preset, and its two enable bytes.
bw_head() { words "$1" | cut -d' ' -f1-8; }
bw_switches() { od -An -t u1 -j 252 -N 2 "$1" | tr -s ' ' | sed 's/^ //; s/ $//'; }

bw_fresh_kernels() {
  local name="$1"
  { head -c 32 "$OUT/$name.bin"; head -c 216 /dev/zero; tail -c 6 "$OUT/$name.bin"; } >"$OUT/$name.wiped"
  (cd "$BIN" && timeout 120 wine tvhost.exe render Fl-HVBandwidth.prm --settings "$OUT/$name.wiped" \
     --save-settings "$OUT/$name.fresh" "$BW_CLIP" "$OUT/$name.render.png") >"$OUT/$name.render.log" 2>&1 &&
    cmp -s "$OUT/$name.bin" "$OUT/$name.fresh"
}

# bw_expect NAME "HEAD WORDS" "SWITCHES": confirmed, with these fields and
# freshly designed kernels.
bw_expect() {
  local name="$1" want_head="$2" want_switches="$3" got_head got_switches
  if [ "$status" -ne 0 ]; then
    fail "$name" "exit status $status ($(tr '\n' ' ' <"$OUT/$name.log"))"
    return
  fi
  got_head="$(bw_head "$OUT/$name.bin")"
  got_switches="$(bw_switches "$OUT/$name.bin")"
  if [ "$got_head" != "$want_head" ] || [ "$got_switches" != "$want_switches" ]; then
    fail "$name" "block [$got_head | $got_switches], expected [$want_head | $want_switches]"
  elif [ "$(stat -c %s "$OUT/$name.bin")" -ne 254 ]; then
    fail "$name" "block of $(stat -c %s "$OUT/$name.bin") bytes"
  elif ! bw_fresh_kernels "$name"; then
    fail "$name" "the block's kernels are not those of its bandwidths and rate"
  else
    pass "$name"
  fi
}

"$ROOT/build/native/tvtool" pictures "$OUT" 160 120 >/dev/null
BW_CLIP="$OUT/bars75.png"

run bw_defaults bandwidth bandwidth/defaults.txt
bw_expect bw_defaults "256 0 4000 0 1000 0 13500000 4" "1 1"

run bw_vhs_other bandwidth bandwidth/vhs_other.txt --clip "$PHOTO"
bw_expect bw_vhs_other "256 0 3000 0 600 0 13500000 11" "1 1"

run bw_touch_slider bandwidth bandwidth/touch_slider.txt
bw_expect bw_touch_slider "256 0 5000 0 600 0 18000000 11" "1 1"

run bw_luma_drag bandwidth bandwidth/luma_drag.txt
bw_expect bw_luma_drag "256 0 2250 0 1000 0 12272700 11" "1 1"

run bw_typed_luma bandwidth bandwidth/typed_luma.txt
bw_expect bw_typed_luma "256 0 1000 0 1000 0 13500000 11" "1 1"

run bw_typed_slider_stays bandwidth bandwidth/typed_slider_stays.txt
bw_expect bw_typed_slider_stays "256 0 2000 0 600 0 13500000 11" "1 1"

run bw_luma_off bandwidth bandwidth/luma_off.txt
bw_expect bw_luma_off "256 0 4000 0 1000 0 13500000 4" "0 1"

# Another version's block (its bandwidths would otherwise show) and a
# current one with a rate the list lacks, luma off, "S-VHS".
block "$OUT/bw_old.in" 255 0 3000 0 600 0 18000000 10
run bw_other_version bandwidth bandwidth/other_version.txt --settings "$OUT/bw_old.in"
bw_expect bw_other_version "256 0 4000 0 1000 0 13500000 4" "1 1"

block "$OUT/bw_rate.in" 256 0 5000 0 600 0 10000000 5
head -c 220 /dev/zero >>"$OUT/bw_rate.in"
printf '\x00\x01' >>"$OUT/bw_rate.in"
run bw_stored_rate bandwidth bandwidth/stored_rate.txt --settings "$OUT/bw_rate.in"
bw_expect bw_stored_rate "256 0 5000 0 600 0 10000000 5" "0 1"

# The preview with luma unchecked is the render path's picture with luma
# off: the monitor showing that picture as its unprocessed source, with the
# same controls, must look the same to the pixel (clip and preview are both
# 160 x 120, so the monitor shows them unscaled).
"$ROOT/build/native/tvtool" defaults bandwidth "$OUT/bw_luma_off.in"
printf '\x00' | dd of="$OUT/bw_luma_off.in" bs=1 seek=252 conv=notrunc 2>/dev/null
run bw_preview bandwidth bandwidth/preview_luma_off.txt --clip "$OUT/bars75.png"
(cd "$BIN" && timeout 120 wine tvhost.exe render Fl-HVBandwidth.prm --settings "$OUT/bw_luma_off.in" \
   "$OUT/bars75.png" "$OUT/bars75_luma_off.png") >"$OUT/bw_luma_off.render.log" 2>&1
preview_status=$status
run bw_preview_source bandwidth bandwidth/source_luma_off.txt --clip "$OUT/bars75_luma_off.png"
if [ "$preview_status" -ne 0 ] || [ "$status" -ne 0 ]; then
  fail bw_preview "exit status $preview_status, $status ($(tr '\n' ' ' <"$OUT/bw_preview_source.log"))"
elif ! cmp -s "$SHOTS/bandwidth_preview_luma_off.png" "$SHOTS/bandwidth_source_luma_off.png"; then
  fail bw_preview "the preview with luma off is not the picture filtered in chroma only"
else
  pass bw_preview
fi

# A stored luma bandwidth no length designs (0 kHz) over kernels of an earlier
# design: the dialog designs from empty kernels as the render path does, so
# the confirmed block has no luma kernel (that signal passes unfiltered)
# rather than the earlier one.
(cd "$BIN" && timeout 120 wine tvhost.exe render Fl-HVBandwidth.prm --settings "$OUT/bw_luma_off.in" \
   --save-settings "$OUT/bw_designed.in" "$OUT/bars75.png" "$OUT/bw_designed.png") >/dev/null 2>&1
cp "$OUT/bw_designed.in" "$OUT/bw_no_luma.in"
printf '\x00\x00\x00\x00' | dd of="$OUT/bw_no_luma.in" bs=1 seek=8 conv=notrunc 2>/dev/null
run bw_undesignable bandwidth ok_at_once.txt --settings "$OUT/bw_no_luma.in"
luma_taps="$(od -An -t d4 -j 32 -N 4 "$OUT/bw_undesignable.bin" 2>/dev/null | tr -d ' ')"
earlier_taps="$(od -An -t d4 -j 32 -N 4 "$OUT/bw_designed.in" 2>/dev/null | tr -d ' ')"
if [ "$status" -eq 0 ] && [ "$luma_taps" = 0 ] && [ "${earlier_taps:-0}" -gt 0 ]; then pass bw_undesignable
else fail bw_undesignable "status $status, luma taps $luma_taps (earlier design $earlier_taps)"; fi

run bw_leaks bandwidth bandwidth/leak_sessions.txt --repeat 50 --clip "$PHOTO"
if [ "$status" -eq 3 ]; then pass "bw_leaks (50 sessions)"
else fail bw_leaks "status $status ($(tr '\n' ' ' <"$OUT/bw_leaks.log"))"; fi
