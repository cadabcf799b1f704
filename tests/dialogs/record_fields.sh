# Byte-packed settings records for the dialog cases: write one field by
# field, read fields back at their byte offsets. Sourced by the cases files.

# pack_record FILE SIZE:VALUE ...: little-endian fields of 1 or 4 bytes.
pack_record() {
  local file="$1" item size v
  shift
  : >"$file"
  for item in "$@"; do
    size="${item%%:*}" v="${item#*:}"
    if [ "$size" = 1 ]; then
      printf "$(printf '\\x%02x' $((v & 255)))" >>"$file"
    else
      printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((v & 255)) $((v >> 8 & 255)) $((v >> 16 & 255)) $((v >> 24 & 255)))" >>"$file"
    fi
  done
}

# record_fields FILE OFFSET:SIZE ...: the fields as numbers (int32 signed, bytes
# unsigned), space separated, then the file's size.
record_fields() {
  local file="$1" item offset size out=""
  shift
  for item in "$@"; do
    offset="${item%%:*}" size="${item#*:}"
    if [ "$size" = 1 ]; then
      out+="$(od -An -j "$offset" -N 1 -t u1 "$file" | tr -d ' ') "
    else
      out+="$(od -An -j "$offset" -N 4 -t d4 "$file" | tr -d ' ') "
    fi
  done
  echo "${out}size $(stat -c %s "$file" 2>/dev/null)"
}

# expect_record NAME STATUS "WANT" OFFSET:SIZE ...: exit status and the
# saved block's fields (WANT ends with "size N").
expect_record() {
  local name="$1" want_status="$2" want="$3" got
  shift 3
  if [ "$status" -ne "$want_status" ]; then
    fail "$name" "exit status $status, expected $want_status ($(tr '\n' ' ' <"$OUT/$name.log"))"
    return
  fi
  got="$(record_fields "$OUT/$name.bin" "$@" 2>/dev/null)"
  if [ "$got" = "$want" ]; then pass "$name"; else fail "$name" "fields [$got], expected [$want]"; fi
}

# render_block NAME FILTER PLUGIN BLOCK PICTURE: a block made by a dialog
# renders in the host (the real plug-in) exactly as the native tool renders
# it, and differs from the filter's defaults on that picture.
render_block() {
  local name="$1" filter="$2" plugin="$3" settings="$4" picture="$5" rendered
  rendered="$OUT/${name}_host.png"
  if [ ! -s "$settings" ]; then fail "$name" "no block $settings"; return; fi
  (cd "$BIN" && wine tvhost.exe render "$plugin" --settings "$settings" "$picture" "$rendered") \
    >"$OUT/$name.log" 2>&1
  status=$?
  "$ROOT/build/native/tvtool" render "$filter" --settings "$settings" "$picture" "$OUT/${name}_native.png" >/dev/null
  "$ROOT/build/native/tvtool" defaults "$filter" "$OUT/${name}_defaults.bin"
  "$ROOT/build/native/tvtool" render "$filter" --settings "$OUT/${name}_defaults.bin" "$picture" \
    "$OUT/${name}_defaults.png" >/dev/null
  if [ "$status" -ne 0 ]; then fail "$name" "render answered status $status ($(tr '\n' ' ' <"$OUT/$name.log"))"
  elif ! cmp -s "$rendered" "$OUT/${name}_native.png"; then fail "$name" "the host renders the block differently"
  elif cmp -s "$rendered" "$OUT/${name}_defaults.png"; then fail "$name" "the block renders as the defaults"
  else pass "$name"; fi
}
