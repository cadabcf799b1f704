// Every filter's execute path on a 1080p frame, on one thread and in row
// slices on every core, next to a plain copy of the same frame for scale.
// Wall time (UseRealTime) shows what the slices gain; the CPU time, of the
// whole process (every thread), shows the work they cost.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "filters/adjust/adjust_definition.h"
#include "filters/adjust/adjust_presets.h"
#include "filters/bandwidth/bandwidth_definition.h"
#include "filters/bandwidth/bandwidth_presets.h"
#include "filters/dropout/dropout_definition.h"
#include "filters/dropout/dropout_presets.h"
#include "filters/gamut/gamut_definition.h"
#include "filters/gamut/gamut_presets.h"
#include "filters/sharpen_soften/sharpen_soften_definition.h"
#include "filters/sharpen_soften/sharpen_soften_presets.h"
#include "filters/skin_detail/skin_detail_definition.h"
#include "filters/skin_detail/skin_detail_presets.h"
#include "framework/host/settings_block.h"
#include "devhost/memory_host.h"
#include "tests/support/test_frames.h"

namespace {

constexpr int32_t kWidth = 1920, kHeight = 1080;


typedef bool (*DemoSettings)(int index, std::vector<uint8_t>* block, std::string* label);

void RenderCase(benchmark::State& state, const FilterDefinition& filter, DemoSettings demo,
                int index, int32_t slices) {
    std::vector<uint8_t> block;
    std::string label;
    if (!demo(index, &block, &label)) {
        state.SkipWithError("no such setting");
        return;
    }
    state.SetLabel(label);
    memory_host::Install();
    TestFrame source = SeededFrame(kWidth, kHeight, 3), destination(kWidth, kHeight);
    Handle h = memory_host::MakeBlock(block);
    HostFilterRecord r{};
    r.settingsHandle = h;
    r.sourceFrame = source.handle();
    r.destinationFrame = destination.handle();
    r.recordVersion = 5;
    RenderContext context;  // one instance: its buffers and threads last
    context.slices = slices;
    for (auto _ : state) {
        ExecuteFilter(filter, r, &context);
        benchmark::DoNotOptimize(destination.pixels.data());
    }
    Host().DisposeBlock(h);
}

void BM_Memcpy(benchmark::State& state) {
    TestFrame source = SeededFrame(kWidth, kHeight, 3), destination(kWidth, kHeight);
    for (auto _ : state) {
        std::memcpy(destination.pixels.data(), source.pixels.data(), source.pixels.size() * 4);
        benchmark::DoNotOptimize(destination.pixels.data());
    }
}
BENCHMARK(BM_Memcpy)->UseRealTime()->MeasureProcessCPUTime();

// range(0): 1 for one thread, 0 for the automatic count (one slice per core).
#define SLICES_CASE(NAME, FILTER, DEMO, INDEX)                                  \
    void BM_Slices_##NAME(benchmark::State& state) {                          \
        RenderCase(state, FILTER, DEMO, INDEX, int32_t(state.range(0)));       \
    }                                                                          \
    BENCHMARK(BM_Slices_##NAME)->Arg(1)->Arg(0)->UseRealTime()->MeasureProcessCPUTime()

SLICES_CASE(Adjust, kAdjustFilter, MakeAdjustDemoSettings, 1);
SLICES_CASE(SkinDetail, kSkinDetailFilter, MakeSkinDetailDemoSettings, 0);
SLICES_CASE(Gamut, kGamutFilter, MakeGamutDemoSettings, 0);
SLICES_CASE(Bandwidth, kBandwidthFilter, MakeBandwidthDemoSettings, 0);
SLICES_CASE(Sharpen, kSharpenFilter, MakeSharpenDemoSettings, 0);
SLICES_CASE(Soften, kSoftenFilter, MakeSoftenDemoSettings, 1);
SLICES_CASE(Dropout, kDropoutFilter, MakeDropoutDemoSettings, 0);

}  // namespace
