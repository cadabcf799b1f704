// The dropout repair pass over broadcast and HD frames, timed in the same run as
// BM_FrameCopy (convolution_bench.cpp), the plain copy of a frame it is measured
// against. Single-threaded.
#include <benchmark/benchmark.h>

#include "filters/dropout/dropout_process.h"
#include "tests/support/memory_host.h"
#include "tests/support/test_frames.h"

namespace {

// A seeded picture with a one-line white dropout every 37 lines and a dark one
// every 53: mostly ordinary pixels, as on tape.
TestFrame TapeFrame(int32_t width, int32_t height) {
    TestFrame f = SeededFrame(width, height, 2);
    for (int32_t y = 5; y < height; y += 37)
        for (int32_t x = width / 4; x < width; ++x) f.at(x, y) = 0xFFFFFFFFu;
    for (int32_t y = 11; y < height; y += 53)
        for (int32_t x = 0; x < width / 2; ++x) f.at(x, y) = 0xFF000000u;
    return f;
}

void BM_Dropout(benchmark::State& state) {
    memory_host::Install();
    TestFrame src = TapeFrame(int32_t(state.range(0)), int32_t(state.range(1)));
    TestFrame dst(src.width(), src.height());
    for (auto _ : state) {
        RepairDropouts(src.frame, dst.frame, kDropoutWindowLength, 95, 8);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(src.pixels.size()) * 4);
}

BENCHMARK(BM_Dropout)->Args({720, 486})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

}  // namespace
