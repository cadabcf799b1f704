// The dropout repair pass over broadcast and HD frames, timed in the same run as
// BM_FrameCopy (convolution_bench.cpp), the plain copy of a frame it is measured
// against. Single-threaded.
#include <benchmark/benchmark.h>

#include "filters/dropout/dropout_process.h"
#include "devhost/memory_host.h"
#include "tests/support/test_frames.h"

namespace {

void AddStreaks(TestFrame& f) {
    for (int32_t y = 5; y < f.height(); y += 37)
        for (int32_t x = f.width() / 4; x < f.width(); ++x) f.at(x, y) = 0xFFFFFFFFu;
    for (int32_t y = 11; y < f.height(); y += 53)
        for (int32_t x = 0; x < f.width() / 2; ++x) f.at(x, y) = 0xFF000000u;
}

// A picture as tape gives it: smooth shading with a little noise, a one-line
// white dropout every 37 lines and a dark one every 53.
TestFrame TapeFrame(int32_t width, int32_t height) {
    TestFrame f(width, height);
    uint32_t state = 12345;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            f.at(x, y) = Pixel(255, uint32_t(40 + 150 * x / width + (state >> 29)),
                               uint32_t(60 + 120 * y / height + (state >> 28 & 7)),
                               uint32_t(90 + (state >> 24 & 31)));
        }
    AddStreaks(f);
    return f;
}

// The seeded test picture: a third of it full-range noise, so that a large
// share of pixels needs the luma test and many the central-pixel rule.
TestFrame NoisyFrame(int32_t width, int32_t height) {
    TestFrame f = SeededFrame(width, height, 2);
    AddStreaks(f);
    return f;
}

template <TestFrame (*kMake)(int32_t, int32_t)>
void BM_Dropout(benchmark::State& state) {
    memory_host::Install();
    TestFrame src = kMake(int32_t(state.range(0)), int32_t(state.range(1)));
    TestFrame dst(src.width(), src.height());
    for (auto _ : state) {
        RepairDropouts(src.frame, dst.frame, kDropoutWindowLength, 95, 8);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(src.pixels.size()) * 4);
}

BENCHMARK_TEMPLATE(BM_Dropout, TapeFrame)
    ->Args({720, 486})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Dropout, NoisyFrame)
    ->Args({720, 486})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
