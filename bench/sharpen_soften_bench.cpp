// Sharpen and Soften over broadcast and HD frames, timed in the same run as
// BM_FrameCopy (convolution_bench.cpp), the plain copy of a frame they are
// measured against. Single-threaded.
#include <benchmark/benchmark.h>

#include "filters/sharpen_soften/sharpen_soften_process.h"
#include "devhost/memory_host.h"
#include "tests/support/test_frames.h"

namespace {

void BM_Sharpen(benchmark::State& state) {
    memory_host::Install();
    TestFrame src = SeededFrame(int32_t(state.range(0)), int32_t(state.range(1)), 1);
    TestFrame dst(src.width(), src.height());
    const SharpenSettings s{kSharpenVersion, 0, 0, 200, 0, 0, 0};
    for (auto _ : state) {
        ProcessSharpenFrame(s, src.frame, dst.frame, false);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(src.pixels.size()) * 4);
}

// range(2): blurRange 1 "Low", 2 "Medium", 3 "High".
void BM_Soften(benchmark::State& state) {
    memory_host::Install();
    TestFrame src = SeededFrame(int32_t(state.range(0)), int32_t(state.range(1)), 1);
    TestFrame dst(src.width(), src.height());
    const SoftenSettings s{kSoftenVersion, 0, 0, 60, 0, int32_t(state.range(2)), 0};
    for (auto _ : state) {
        ProcessSoftenFrame(s, src.frame, dst.frame, false);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(src.pixels.size()) * 4);
}

BENCHMARK(BM_Sharpen)->Args({720, 486})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Soften)
    ->ArgsProduct({{720}, {486}, {1, 2, 3}})
    ->ArgsProduct({{1920}, {1080}, {1, 2, 3}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
