// The kernel filter over broadcast and HD frames for each kernel the filters
// use, the row-buffered form next to the literal loop, and a plain copy of the
// same frame for scale. Single-threaded.
#include <benchmark/benchmark.h>

#include <cstring>

#include "filters/sharpen_soften/sharpen_soften_process.h"
#include "framework/color/convolution_paths.h"
#include "tests/support/test_frames.h"

namespace {

// memcpy of a whole frame: the yardstick of the sharpen, soften and dropout
// figures as well.
void BM_FrameCopy(benchmark::State& state) {
    TestFrame src = SeededFrame(int32_t(state.range(0)), int32_t(state.range(1)), 1);
    TestFrame dst(src.width(), src.height());
    for (auto _ : state) {
        std::memcpy(dst.pixels.data(), src.pixels.data(), src.pixels.size() * 4);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(src.pixels.size()) * 4);
}

// range(2): 0 = 3x3 box, 1..3 = Soften's Low, Medium, High.
SoftenKernel KernelOf(int64_t which) {
    static const int16_t box[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    return which == 0 ? SoftenKernel{3, box, 9} : SoftenKernelFor(int32_t(which));
}

template <bool kLiteral>
void BM_Convolve(benchmark::State& state) {
    TestFrame src = SeededFrame(int32_t(state.range(0)), int32_t(state.range(1)), 1);
    TestFrame dst(src.width(), src.height());
    const SoftenKernel k = KernelOf(state.range(2));
    for (auto _ : state) {
        if (kLiteral)
            ConvolveFrameLiteral(src.handle(), dst.handle(), k.side, k.side, k.weights, k.weights,
                                 k.weights, k.weights, k.divisor, 0, BorderColor{0, 0, 0});
        else
            ConvolveFrame(src.handle(), dst.handle(), k.side, k.side, k.weights, k.weights,
                          k.weights, k.weights, k.divisor, 0, BorderColor{0, 0, 0});
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(src.pixels.size()) * 4);
}

BENCHMARK(BM_FrameCopy)->Args({720, 486})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Convolve, false)
    ->ArgsProduct({{720}, {486}, {0, 1, 2, 3}})
    ->ArgsProduct({{1920}, {1080}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Convolve, true)
    ->Args({720, 486, 0})
    ->Args({720, 486, 3})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
