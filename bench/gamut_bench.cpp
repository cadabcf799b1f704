// Gamut limiting over broadcast and HD frames, next to a plain copy of the
// same frame for scale. Single-threaded.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "filters/gamut/gamut_process.h"
#include "filters/gamut/gamut_settings.h"
#include "tests/support/test_frames.h"

namespace {

// range(0) and range(1) give the size; seed 1 is shared by every case here except the photo.
TestFrame BenchFrame(benchmark::State& state) {
    return SeededFrame(int32_t(state.range(0)), int32_t(state.range(1)), 1);
}

// Every pixel a saturated colour: every pixel goes through the limiter.
TestFrame LoudFrame(benchmark::State& state) {
    // Pixel i takes loud[i % 5] with alpha forced to 0xFF, so pixel 7 gets loud[2]; the seeded
    // content is fully overwritten.
    TestFrame f = BenchFrame(state);
    const uint32_t loud[] = {0xFF0000, 0xFFFF00, 0x0000FF, 0x00FFFF, 0x00FF00};
    for (size_t i = 0; i < f.pixels.size(); ++i) f.pixels[i] = 0xFF000000u | loud[i % 5];
    return f;
}

// A public test photograph tiled over the frame: natural content, mostly legal
// (false when the fixtures are absent).
bool PhotoFrame(benchmark::State& state, const std::string& name, TestFrame* out) {
    TestFrame* loaded = nullptr;
    // On success the loaded frame is heap-allocated and owned by the unique_ptr below.
    if (!LoadFixtureFrame(name, &loaded)) return false;
    std::unique_ptr<TestFrame> photo(loaded);
    // out keeps its own size; the photo repeats by modulo, e.g. x = 1000 over a 512-wide photo
    // reads column 488.
    for (int32_t y = 0; y < out->height(); ++y)
        for (int32_t x = 0; x < out->width(); ++x)
            out->at(x, y) = photo->at(x % photo->width(), y % photo->height());
    (void)state;
    return true;
}

void BM_GamutMemcpy(benchmark::State& state) {
    // The memcpy baseline uses the same seeded frame and bytes-processed count as the gamut cases.
    TestFrame src = BenchFrame(state), dst(src.width(), src.height());
    for (auto _ : state) {
        std::memcpy(dst.pixels.data(), src.pixels.data(), src.pixels.size() * 4);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(src.pixels.size()) * 4);
}

// Settings live in a stack block set to defaults, then only colour system and limit method are
// overridden; dst is allocated once so allocation stays outside the timed loop.
void RunGamut(benchmark::State& state, const TestFrame& src, int32_t system, int32_t method) {
    TestFrame dst(src.width(), src.height());
    uint8_t block[kGamutSettingsSize];
    SetGamutDefaults(block);
    AsGamutSettings(block).colorSystem = system;
    AsGamutSettings(block).limitMethod = method;
    for (auto _ : state) {
        ProcessGamutFrame(AsGamutSettings(block), src.frame, dst.frame);
        benchmark::ClobberMemory();
    }
    // Four bytes per pixel per iteration, so throughput compares directly with the memcpy
    // baseline.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(src.pixels.size()) * 4);
}

void BM_GamutNtscLuma(benchmark::State& state) {
    RunGamut(state, BenchFrame(state), kGamutNtsc, kReduceLuma);
}
void BM_GamutPalSaturation(benchmark::State& state) {
    RunGamut(state, BenchFrame(state), kGamutPal, kReduceSaturation);
}
void BM_GamutPhotoPalSaturation(benchmark::State& state) {
    // src is sized first because PhotoFrame fills out at out's own size.
    TestFrame src(int32_t(state.range(0)), int32_t(state.range(1)));
    if (!PhotoFrame(state, "coffee", &src)) {
        // Without the fixture the case is reported as an error instead of timing an empty frame.
        state.SkipWithError("fixtures not present");
        return;
    }
    RunGamut(state, src, kGamutPal, kReduceSaturation);
}
void BM_GamutAllOutOfGamut(benchmark::State& state) {
    RunGamut(state, LoudFrame(state), kGamutNtsc, kReduceSaturation);
}

// Appends both frame sizes and microsecond units to each registration that follows.
#define GAMUT_SIZES ->Args({720, 486})->Args({1920, 1080})->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_GamutMemcpy) GAMUT_SIZES;
BENCHMARK(BM_GamutNtscLuma) GAMUT_SIZES;
BENCHMARK(BM_GamutPalSaturation) GAMUT_SIZES;
BENCHMARK(BM_GamutPhotoPalSaturation) GAMUT_SIZES;
BENCHMARK(BM_GamutAllOutOfGamut) GAMUT_SIZES;

}  // namespace
