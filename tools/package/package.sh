#!/usr/bin/env bash
# What a user installs, in out/package/:
#   tarvella-editor-plugins-win32.zip  the seven .prm plug-ins, stripped, with an install note
#   tarvella-frei0r-linux-ARCH.tar.gz  the seven frei0r plug-ins, stripped, with an install note
#                                      and the effect descriptions Kdenlive lists them by
# Each archive's contents are listed when it is written.
#
#   tools/package/package.sh ROOT
set -euo pipefail
ROOT="$1"
BIN="$ROOT/build/win32/bin"
FREI0R="$ROOT/build/native/frei0r"
OUT="$ROOT/out/package"
STAGE="$(mktemp -d)"
trap 'rm -rf "$STAGE"' EXIT

source "$ROOT/devhost/filter_list.sh"
load_filter_list "$ROOT/build/native/filters.txt" || exit 2
PLUGINS=() FREI0RS=()
for filter in "${FILTERS[@]}"; do
  PLUGINS+=("${PLUGIN_OF[$filter]}")
  FREI0RS+=("${FREI0R_OF[$filter]}")
done
REVISION="$(git -C "$ROOT" describe --always --dirty 2>/dev/null || echo unknown)"
ARCH="$(uname -m)"

rm -rf "$OUT"
mkdir -p "$OUT"

# --- the editor's plug-ins -------------------------------------------------
EDITOR="$STAGE/tarvella-editor-plugins"
mkdir -p "$EDITOR"
for p in "${PLUGINS[@]}"; do
  i686-w64-mingw32-strip --strip-debug --strip-unneeded -o "$EDITOR/$p.prm" "$BIN/$p.prm"
done
cat >"$EDITOR/INSTALL.txt" <<EOF
Tarvella video filters for the editor (32-bit Windows plug-ins), build $REVISION

Install
  1. Quit the editor.
  2. Copy the seven .prm files into the editor's plug-ins folder (the "Plug-ins"
     folder beside the editor's program file).
  3. Start the editor: the filters appear in its video filter list as HV Adjust,
     HV Skin Detail, HV Gamut Limit, HV Bandwidth Limit, HV Sharpen, HV Soften
     and HV Dropout.

Each plug-in needs only the system's own libraries and the editor's support
library (PREMINFO.dll). The viewer preferences the filters share are kept in the
current user's registry under Software\\Halvorn\\Tarvella\\Settings.

Files
$(cd "$EDITOR" && ls -1 *.prm | sed 's/^/  /')
EOF
(cd "$STAGE" && zip -q -X -r "$OUT/tarvella-editor-plugins-win32.zip" tarvella-editor-plugins)

# --- the frei0r plug-ins ---------------------------------------------------
LINUX="$STAGE/tarvella-frei0r"
mkdir -p "$LINUX/lib" "$LINUX/kdenlive"
for f in "${FREI0RS[@]}"; do
  strip --strip-unneeded -o "$LINUX/lib/$f.so" "$FREI0R/$f.so"
done
"$ROOT/build/native/tv_frei0r_describe" kdenlive "$FREI0R" "$LINUX/kdenlive"
cat >"$LINUX/INSTALL.txt" <<EOF
Tarvella video filters as frei0r plug-ins (Linux $ARCH), build $REVISION

The same filters as the editor plug-ins, for ffmpeg, MLT (melt, Kdenlive,
Shotcut) and GStreamer.

Install
  mkdir -p ~/.frei0r-1/lib && cp lib/*.so ~/.frei0r-1/lib/
  (or any folder named in FREI0R_PATH)

Kdenlive lists the filters in its effects panel with the descriptions in
kdenlive/: copy them to ~/.local/share/kdenlive/effects/ and restart Kdenlive.

Parameter 0 of every filter ("settings") takes the path of a settings block made
in a settings dialog (tarvella setup FILTER --save-settings look.bin), so a look
designed there renders unchanged.

Files
$(cd "$LINUX" && find lib kdenlive -type f | sort | sed 's/^/  /')
EOF
tar -C "$STAGE" --owner=0 --group=0 --sort=name -czf "$OUT/tarvella-frei0r-linux-$ARCH.tar.gz" tarvella-frei0r

for archive in "$OUT"/*; do
  echo "$archive"
  case "$archive" in
    *.zip) unzip -Z1 "$archive" | sed 's/^/  /' ;;
    *.tar.gz) tar -tzf "$archive" | sed 's/^/  /' ;;
  esac
done
