// Skin detail over broadcast and HD frames, next to a plain copy of the same
// frame for scale. Single-threaded.
#include <benchmark/benchmark.h>

#include <cstring>

#include "filters/skin_detail/skin_detail_process.h"
#include "framework/color/convolution.h"
#include "tests/support/test_frames.h"

namespace {

// A picture that is mostly skin: the worst case, every pixel blended.
TestFrame SkinFrame(int32_t width, int32_t height) {
    // Keeps each seeded pixel's alpha and hashes its value to vary the colour.
    TestFrame f = SeededFrame(width, height, 7);
    for (uint32_t& p : f.pixels) {
        // n >> 27 is 0..31 and each masked field is 0..31, so red lands in 170..201, green in
        // 120..151 and blue in 90..121, red always above green and green above blue.
        uint32_t n = p * 2654435761u;
        p = (p & 0xFF000000u) | (170 + (n >> 27)) << 16 | (120 + (n >> 22 & 31)) << 8 |
            (90 + (n >> 17 & 31));
    }
    return f;
}

// Same seed, sizes and byte count as the skin detail cases, so their throughput reads against this
// copy.
void BM_SkinDetailMemcpy(benchmark::State& state) {
    TestFrame src = SeededFrame(int32_t(state.range(0)), int32_t(state.range(1)), 1);
    TestFrame dst(src.width(), src.height());
    for (auto _ : state) {
        std::memcpy(dst.pixels.data(), src.pixels.data(), src.pixels.size() * 4);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(src.pixels.size()) * 4);
}

// dst and stats are allocated once, outside the timed loop.
void RunSkinDetail(benchmark::State& state, const TestFrame& src, bool preview) {
    TestFrame dst(src.width(), src.height());
    SampleStats stats{};
    for (auto _ : state) {
        // Fixed parameter values shared by every skin case; the preview run differs only by
        // passing &stats instead of nullptr.
        SkinDetailFrame(src.frame, dst.frame, 40, -1230, 10, 70, 0, 50, 1,
                        preview ? &stats : nullptr, 255, 0, 0);
        benchmark::ClobberMemory();
    }
    // Four bytes per pixel per iteration.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(src.pixels.size()) * 4);
}

// The 3 x 3 box blur the filter starts from, alone: the rest of the time is
// the per-pixel selection and blend.
void BM_SkinDetailBlurOnly(benchmark::State& state) {
    TestFrame src = SeededFrame(int32_t(state.range(0)), int32_t(state.range(1)), 1);
    TestFrame dst(src.width(), src.height());
    // Nine equal weights with divisor 9: a plain average of the 3 x 3 neighbourhood.
    const int16_t box[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    for (auto _ : state) {
        // Border pixels take a mid-grey 128 in each channel.
        ConvolveFrame(src.handle(), dst.handle(), 3, 3, box, box, box, box, 9, 0,
                      BorderColor{128, 128, 128});
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(src.pixels.size()) * 4);
}

void BM_SkinDetailSeeded(benchmark::State& state) {
    // The seeded picture mixes skin and non-skin pixels, unlike the all-skin frame below.
    RunSkinDetail(state, SeededFrame(int32_t(state.range(0)), int32_t(state.range(1)), 1), false);
}
void BM_SkinDetailAllSkin(benchmark::State& state) {
    RunSkinDetail(state, SkinFrame(int32_t(state.range(0)), int32_t(state.range(1))), false);
}
// All-skin frame with statistics collection on: the heaviest case of this file.
void BM_SkinDetailAllSkinPreview(benchmark::State& state) {
    RunSkinDetail(state, SkinFrame(int32_t(state.range(0)), int32_t(state.range(1))), true);
}

// Appends both frame sizes and microsecond units to each registration that follows.
#define SKIN_SIZES ->Args({720, 486})->Args({1920, 1080})->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_SkinDetailMemcpy) SKIN_SIZES;
BENCHMARK(BM_SkinDetailBlurOnly) SKIN_SIZES;
BENCHMARK(BM_SkinDetailSeeded) SKIN_SIZES;
BENCHMARK(BM_SkinDetailAllSkin) SKIN_SIZES;
BENCHMARK(BM_SkinDetailAllSkinPreview) SKIN_SIZES;

}  // namespace
