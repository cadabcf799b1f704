// Full redraws of the scopes from a 160 x 120 preview, as the dialog does
// after every preview update. Goal: waveform and vectorscope together well
// under 2 ms. (The Win32 waveform draws its graticule with GDI; here the
// portable graticule lines stand in for it.)
#include <benchmark/benchmark.h>

#include "framework/monitors/vectorscope.h"
#include "framework/monitors/waveform.h"
#include "tests/support/test_frames.h"

namespace {

void RedrawWaveform(TestFrame& source, TestFrame& work, TestFrame& out, int32_t lines, bool chroma) {
    WaveformOptions o;
    o.lineCount = lines;
    o.chroma = chroma;
    WaveformScale s = ComputeWaveformScale(source.width(), o.levels);
    PaintWaveformGraticuleLines(work.frame, s);
    DrawWaveformTrace(source.frame, work.frame, s, o);
    ReduceWaveform(work.frame, out.frame);
}

void RedrawVectorscope(TestFrame& source, TestFrame& work, int32_t lines) {
    VectorscopeOptions o;
    o.lineCount = lines;
    DrawVectorscopeImage(source.frame, work.handle(), ComputeVectorscopeGain(1, {255, 0, 0}, 160, 120), o);
}

void BM_Waveform(benchmark::State& state) {
    TestFrame source = SeededFrame(160, 120, 1), work(320, 240), out(160, 120);
    for (auto _ : state) {
        RedrawWaveform(source, work, out, int32_t(state.range(0)), state.range(1) != 0);
        benchmark::DoNotOptimize(out.pixels.data());
    }
}
BENCHMARK(BM_Waveform)->Args({35, 0})->Args({0, 0})->Args({0, 1})->Unit(benchmark::kMicrosecond);

void BM_Vectorscope(benchmark::State& state) {
    TestFrame source = SeededFrame(160, 120, 1), work(160, 120);
    for (auto _ : state) {
        RedrawVectorscope(source, work, int32_t(state.range(0)));
        benchmark::DoNotOptimize(work.pixels.data());
    }
}
BENCHMARK(BM_Vectorscope)->Arg(35)->Arg(0)->Unit(benchmark::kMicrosecond);

// Both scopes at "All lines" with chroma: the heaviest setting of a redraw.
void BM_BothScopes(benchmark::State& state) {
    TestFrame source = SeededFrame(160, 120, 1), work(320, 240), out(160, 120), scope(160, 120);
    for (auto _ : state) {
        RedrawWaveform(source, work, out, 0, true);
        RedrawVectorscope(source, scope, 0);
        benchmark::DoNotOptimize(out.pixels.data());
        benchmark::DoNotOptimize(scope.pixels.data());
    }
}
BENCHMARK(BM_BothScopes)->Unit(benchmark::kMicrosecond);

}  // namespace
