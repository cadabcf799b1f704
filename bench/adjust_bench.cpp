// Adjust render path at SD and HD frame sizes: the three-lookup fast path and
// the full chain, next to a plain copy of the same frame. Single-threaded.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "filters/adjust/adjust_process.h"
#include "filters/adjust/adjust_settings.h"
#include "filters/adjust/adjust_tables.h"
#include "tests/support/test_frames.h"

namespace {

// Copy never runs the filter: it times a memcpy of the frame as the scale the other cases are read
// against.
enum class Work { Copy, FastPath, FullChain, HueOnly, SaturationOnly, LumaOnly };

// Starts from the defaults and changes only the fields that Work names, then builds the tables and
// refreshes the cache last, so what they derive sees the final field values. Copy returns an
// unchanged default block.
std::vector<uint8_t> SettingsFor(Work work) {
    std::vector<uint8_t> block(static_cast<size_t>(kAdjustSettingsSize));
    SetAdjustDefaults(block.data());
    AdjustSettings& s = AsAdjustSettings(block.data());
    // FastPath changes two fields; FullChain adds luma gamma, chroma gain, hue and saturation to
    // the same red gain.
    if (work == Work::FastPath) {
        s.redGroup.gain = 120;
        s.rgbGroup.gamma = 110;
    } else if (work == Work::FullChain) {
        s.redGroup.gain = 120;
        s.lumaGroup.gamma = 110;
        s.chromaGroup.gain = 130;
        s.hue = -300;
        s.saturation = 115;
    }
    // Each single-stage case changes exactly one field from the defaults, matching one part of the
    // FullChain setting.
    if (work == Work::HueOnly) s.hue = -300;
    if (work == Work::SaturationOnly) s.saturation = 115;
    if (work == Work::LumaOnly) s.lumaGroup.gamma = 110;
    BuildAdjustTablesOf(s, nullptr);
    RefreshAdjustCache(s);
    return block;
}

void BM_AdjustRender(benchmark::State& state, Work work) {
    // range(0) is the width and range(1) the height; the source is seeded with 17 and dst is
    // allocated once, outside the timed loop.
    const int32_t width = int32_t(state.range(0)), height = int32_t(state.range(1));
    TestFrame src = SeededFrame(width, height, 17), dst(width, height);
    std::vector<uint8_t> block = SettingsFor(work);
    AdjustSettings& s = AsAdjustSettings(block.data());
    // Four bytes per pixel; e.g. 1920 x 1080 gives 8,294,400 bytes per copy.
    const size_t bytes = size_t(width) * size_t(height) * 4;
    for (auto _ : state) {
        if (work == Work::Copy)
            std::memcpy(dst.frame.pixels, src.frame.pixels, bytes);
        else
            ProcessAdjustFrame(s, src.frame, dst.frame, nullptr);
        // Marking the destination as used and clobbering memory keeps the compiler from dropping
        // the writes of either path.
        benchmark::DoNotOptimize(dst.pixels.data());
        benchmark::ClobberMemory();
    }
    // As a rate, pixels times iterations over one million is divided by elapsed time; e.g. 720 x
    // 486 is 349,920 pixels per iteration.
    state.counters["Mpixel/s"] = benchmark::Counter(
        double(width) * height * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

}  // namespace

// The three main cases run at both sizes; the single-stage cases below only at 1920 x 1080.
BENCHMARK_CAPTURE(BM_AdjustRender, memcpy, Work::Copy)->Args({720, 486})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AdjustRender, fast_path, Work::FastPath)->Args({720, 486})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AdjustRender, full_chain, Work::FullChain)->Args({720, 486})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
// One stage of the chain at a time, to show where the full chain spends.
BENCHMARK_CAPTURE(BM_AdjustRender, hue_only, Work::HueOnly)->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AdjustRender, saturation_only, Work::SaturationOnly)->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AdjustRender, luma_only, Work::LumaOnly)->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
