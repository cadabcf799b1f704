#!/usr/bin/env bash
# Side by side in one run: the frei0r plug-ins in ffmpeg against ffmpeg's own
# filters for the same kind of work, single-threaded, on one 1080p clip.
#   bash bench/frei0r_vs_ffmpeg.sh [FRAMES]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
FRAMES="${1:-120}"
export FREI0R_PATH="$ROOT/build/native/frei0r"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

ffmpeg -hide_banner -loglevel error -f lavfi -i "testsrc2=size=1920x1080:rate=25" -frames:v "$FRAMES" \
  -pix_fmt bgra -f rawvideo "$WORK/clip.bgra"

fps() {  # filter graph -> frames per second
  local start end
  start=$(date +%s.%N)
  ffmpeg -hide_banner -loglevel error -threads 1 -filter_threads 1 \
    -f rawvideo -pix_fmt bgra -s 1920x1080 -r 25 -i "$WORK/clip.bgra" -vf "$1" -f null -
  end=$(date +%s.%N)
  echo "$FRAMES / ($end - $start)" | bc -l
}

base=$(fps "null")
printf '%-58s %8.1f fps\n' "decode and pass (no filter)" "$base"
K7="0 1 1 2 1 1 0 1 1 2 4 2 1 1 1 2 4 8 4 2 1 2 4 8 16 8 4 2 1 2 4 8 4 2 1 1 1 2 4 2 1 1 0 1 1 2 1 1 0"
LABELS=("adjust (curves only)" "sharpen 3x3" "soften low 3x3" "soften high 7x7")
OURS=("frei0r=tarvella_adjust:|0.5|0|0.1984|0.75" "frei0r=tarvella_sharpen:|0.5" \
      "frei0r=tarvella_soften:|0.6|Low" "frei0r=tarvella_soften:|0.6|High")
THEIRS=("lutrgb=r=min(val*1.5\\,255):g=min(val*1.5\\,255):b=min(val*1.5\\,255)" "unsharp=3:3:1.0" \
        "avgblur=1" "convolution=$K7:$K7:$K7:$K7:1/126:1/126:1/126:1/126")
for i in "${!LABELS[@]}"; do
  a=$(fps "${OURS[$i]}")
  b=$(fps "${THEIRS[$i]}")
  printf '%-22s tarvella %7.1f fps   ffmpeg %7.1f fps   ratio %.2f\n' "${LABELS[$i]}" "$a" "$b" \
    "$(echo "$a / $b" | bc -l)"
done
