// Bandwidth limit over broadcast and HD frames next to a plain copy of the
// same frame for scale, and the design of one kernel pair (the dialog
// redesigns on every slider step). Single-threaded.
#include <benchmark/benchmark.h>

#include <cstring>

#include "filters/bandwidth/bandwidth_design.h"
#include "filters/bandwidth/bandwidth_process.h"
#include "devhost/memory_host.h"
#include "tests/support/test_frames.h"

namespace {

void BM_BandwidthMemcpy(benchmark::State& state) {
    TestFrame src = SeededFrame(int32_t(state.range(0)), int32_t(state.range(1)), 1);
    TestFrame dst(src.width(), src.height());
    for (auto _ : state) {
        std::memcpy(dst.pixels.data(), src.pixels.data(), src.pixels.size() * 4);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(src.pixels.size()) * 4);
}

// The frame with the kernels of (luma, chroma) kHz at 13.5 MHz.
void RunFrame(benchmark::State& state, int32_t lumaKHz, int32_t chromaKHz) {
    memory_host::Install();
    LowpassKernel luma{}, chroma{};
    DesignBandwidthKernels(lumaKHz, chromaKHz, 13500000, &luma, &chroma);
    TestFrame src = SeededFrame(int32_t(state.range(0)), int32_t(state.range(1)), 1);
    TestFrame dst(src.width(), src.height());
    for (auto _ : state) {
        BandwidthFilterFrame(src.frame, dst.frame, luma, chroma, true, true);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(src.pixels.size()) * 4);
    state.SetLabel(std::to_string(luma.tapCount) + "/" + std::to_string(chroma.tapCount) + " taps");
}

// The defaults (BetaSP (UVW)): 17 luma, 15 chroma taps.
void BM_BandwidthDefaults(benchmark::State& state) { RunFrame(state, 4000, 1000); }
// VHS: 23 and 23 taps.
void BM_BandwidthVhs(benchmark::State& state) { RunFrame(state, 3000, 600); }
// The narrowest chroma the dialog allows: 37 and 37 taps.
void BM_BandwidthNarrowest(benchmark::State& state) { RunFrame(state, 2000, 300); }

void BM_BandwidthDesignPair(benchmark::State& state) {
    memory_host::Install();
    const int32_t luma = int32_t(state.range(0)), chroma = int32_t(state.range(1));
    LowpassKernel l{}, c{};
    for (auto _ : state) {
        DesignBandwidthKernels(luma, chroma, 13500000, &l, &c);
        benchmark::DoNotOptimize(&l);
        benchmark::DoNotOptimize(&c);
    }
    state.SetLabel(std::to_string(l.tapCount) + "/" + std::to_string(c.tapCount) + " taps");
}

#define BANDWIDTH_SIZES ->Args({720, 486})->Args({1920, 1080})->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_BandwidthMemcpy) BANDWIDTH_SIZES;
BENCHMARK(BM_BandwidthDefaults) BANDWIDTH_SIZES;
BENCHMARK(BM_BandwidthVhs) BANDWIDTH_SIZES;
BENCHMARK(BM_BandwidthNarrowest) BANDWIDTH_SIZES;
BENCHMARK(BM_BandwidthDesignPair)
    ->Args({4000, 1000})
    ->Args({3000, 600})
    ->Args({2000, 300})
    ->Args({5750, 3000})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
