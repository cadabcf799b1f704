#!/usr/bin/env bash
# The performance table from one run: the tracked filter settings through the
# execute path (tv_bench's BM_Summary_* cases) at 720x486 and 1080p, one thread
# (CPU time) and every core (wall time), each as a multiple of a plain copy of
# the same frame timed in the same run; then ffmpeg's nearest filters and the
# gamut frei0r plug-in in ffmpeg on testsrc2 at 1080p, single-threaded, CPU
# time per frame with the pass-through of the same pixel format subtracted.
#   bash bench/run_bench.sh ROOT [FRAMES]
set -euo pipefail
ROOT="$1"
FRAMES="${2:-${TARVELLA_BENCH_FRAMES:-300}}"
NATIVE="$ROOT/build/native"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

cmake --build "$NATIVE" -j "${TARVELLA_JOBS:-2}" --target tv_bench >/dev/null
# The frei0r plug-in exists where the frei0r header was found; without it
# that row is left out.
cmake --build "$NATIVE" -j "${TARVELLA_JOBS:-2}" --target tarvella_gamut >/dev/null 2>&1 || true
# Five short repetitions of each case; the table takes the fastest, the one
# other processes disturbed least (on a shared machine the others vary more
# than the code does).
"$NATIVE/tv_bench" --benchmark_filter='^BM_Summary_' --benchmark_min_time=0.2 --benchmark_repetitions=5 \
  --benchmark_format=json --benchmark_out="$WORK/filters.json" --benchmark_out_format=json >/dev/null

# The CPU seconds (user and system) of one ffmpeg run over the frames.
export FREI0R_PATH="$NATIVE/frei0r"
cpu_seconds() {  # graph
  ffmpeg -hide_banner -nostats -threads 1 -filter_threads 1 -benchmark \
    -f lavfi -i "testsrc2=size=1920x1080:rate=25" -frames:v "$FRAMES" -vf "$1" -f null - 2>&1 |
    sed -n 's/^bench: utime=\([0-9.]*\)s stime=\([0-9.]*\)s.*/\1 \2/p' | awk '{print $1 + $2}'
}
PEERS=(
  "pass-through|bgra|format=bgra,null"
  "pass-through|yuv420p|format=yuv420p,null"
  "gamut (frei0r plug-in, defaults)|bgra|format=bgra,frei0r=tarvella_gamut"
  "colorlevels|bgra|format=bgra,colorlevels=rimax=0.9:gimax=0.9:bimax=0.9"
  "eq|yuv420p|format=yuv420p,eq=saturation=1.2"
  "hue|yuv420p|format=yuv420p,hue=h=15"
  "colorlevels, eq, hue (bgra to yuv420p between)|bgra|format=bgra,colorlevels=rimax=0.9:gimax=0.9:bimax=0.9,format=yuv420p,eq=saturation=1.2,hue=h=15"
  "limiter|yuv420p|format=yuv420p,limiter=min=16:max=235"
  "unsharp|yuv420p|format=yuv420p,unsharp"
  "lutrgb|bgra|format=bgra,lutrgb=r=val:g=val:b=val"
  "gblur|yuv420p|format=yuv420p,gblur"
)
: > "$WORK/peers.txt"
if command -v ffmpeg >/dev/null; then
  for peer in "${PEERS[@]}"; do
    IFS='|' read -r label format graph <<<"$peer"
    # A graph ffmpeg cannot run (a filter missing) gives no time and no row.
    printf '%s\t%s\t%s\n' "$label" "$format" "$(cpu_seconds "$graph" || true)" >> "$WORK/peers.txt"
  done
fi

python3 - "$WORK/filters.json" "$WORK/peers.txt" "$FRAMES" <<'PY'
import json, os, platform, subprocess, sys

results, peers_path, frames = sys.argv[1], sys.argv[2], int(sys.argv[3])
data = json.load(open(results))
times = {}
for b in data["benchmarks"]:
    if b.get("run_type") == "aggregate":
        continue
    name = b["name"]
    value = b["real_time"] if name.endswith("/real_time") else b["cpu_time"]
    key = name.replace("/real_time", "")
    times[key] = min(value, times.get(key, value))  # milliseconds (the cases' unit)

def ms(case, w, h, threads):
    key = "BM_Summary_%s%s/%d/%d/%d" % (case, "_cores" if threads == 0 else "", w, h, threads)
    return times.get(key)

copy = {(w, h): ms("memcpy", w, h, 1) for (w, h) in ((720, 486), (1920, 1080))}
rows = [
    ("adjust, busy (RGB knee 90 IRE/50 %, luma knee 95/60 %, hue 15°, saturation 120 %)", "adjust_busy", "16x"),
    ("gamut, every pixel out of gamut (NTSC, Reduce Saturation)", "gamut_all_out_of_gamut", "12x"),
    ("bandwidth, VHS at 13.5 MHz, Y and C (23/23 taps)", "bandwidth_vhs", "14x"),
    ("dropout, noisy frame", "dropout_noisy", "4x"),
    ("adjust defaults", "adjust_defaults", "2.6x"),
    ("sharpen (200 %)", "sharpen", "8.9x"),
    ("soften Medium (60 %)", "soften_medium", "9.3x"),
    ("skin detail (defaults)", "skin_detail", "11x"),
]

def cell(value, w, h):
    if value is None:
        return "n/a"
    return "%.2f ms (%.1fx)" % (value, value / copy[(w, h)])

print("Filters through the execute path; one thread: CPU time; all cores: wall time; "
      "each the fastest of five repetitions.")
print("x = multiple of a plain copy (memcpy) of the same frame in the same run: "
      "%.3f ms at 720x486, %.3f ms at 1080p." % (copy[(720, 486)], copy[(1920, 1080)]))
print()
print("| Filter, setting | 720x486, 1 thread | 720x486, all cores | 1080p, 1 thread | 1080p, all cores | goal (1 thread) |")
print("|---|---|---|---|---|---|")
for label, case, goal in rows:
    cells = [cell(ms(case, w, h, t), w, h) for (w, h) in ((720, 486), (1920, 1080)) for t in (1, 0)]
    print("| %s | %s | %s | %s | %s | <= %s |" % ((label,) + tuple(cells) + (goal,)))

lines = [l.rstrip("\n").split("\t") for l in open(peers_path) if l.strip()]
if lines:
    cpu = {(l[0], l[1]): float(l[2]) for l in lines if l[2]}
    print()
    print("ffmpeg, -threads 1 -filter_threads 1, %d frames of testsrc2 at 1080p, CPU ms a frame "
          "with the pass-through of the same format (testsrc2 converted to it) subtracted:" % frames)
    print()
    print("| ffmpeg filter graph | pixel format (conversion from testsrc2 in the pass-through) | ms a frame |")
    print("|---|---|---|")
    for label, fmt, _ in lines:
        if label == "pass-through" or (label, fmt) not in cpu:
            continue
        net = (cpu[(label, fmt)] - cpu[("pass-through", fmt)]) * 1000.0 / frames
        print("| %s | %s | %.1f |" % (label, fmt, net))
    for fmt in ("bgra", "yuv420p"):
        if ("pass-through", fmt) in cpu:
            print("| (pass-through itself) | %s | %.1f |" % (fmt, cpu[("pass-through", fmt)] * 1000.0 / frames))

model = ""
try:
    for line in open("/proc/cpuinfo"):
        if line.startswith("model name"):
            model = line.split(":", 1)[1].strip()
            break
except OSError:
    pass
print()
print("Machine: %s, %d cores, %s; load average %s when it ended." % (
    model or platform.processor(), os.cpu_count() or 0, platform.system(),
    ", ".join("%.2f" % v for v in os.getloadavg())))
PY
