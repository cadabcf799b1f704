# Byte-packed settings records for the dialog cases: write one field by
# field, read fields back at their byte offsets. Sourced by the cases files.

# packed FILE SIZE:VALUE ...: little-endian fields of 1 or 4 bytes.
packed() {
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

# fields FILE OFFSET:SIZE ...: the fields as numbers (int32 signed, bytes
# unsigned), space separated, then the file's size.
fields() {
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

# expect_fields NAME STATUS "WANT" OFFSET:SIZE ...: exit status and the
# saved block's fields (WANT ends with "size N").
expect_fields() {
  local name="$1" want_status="$2" want="$3" got
  shift 3
  if [ "$status" -ne "$want_status" ]; then
    fail "$name" "exit status $status, expected $want_status ($(tr '\n' ' ' <"$OUT/$name.log"))"
    return
  fi
  got="$(fields "$OUT/$name.bin" "$@" 2>/dev/null)"
  if [ "$got" = "$want" ]; then pass "$name"; else fail "$name" "fields [$got], expected [$want]"; fi
}
