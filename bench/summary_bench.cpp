// The performance table in one run: each filter setting the project tracks,
// through the execute path as a host calls it, at 720x486 and 1920x1080, on
// one thread (CPU time) and in row slices on every core (wall time), next to
// a plain copy of the same frame. bench/run_bench.sh turns the results into
// the table `./tarvella bench` prints.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "filters/adjust/adjust_definition.h"
#include "filters/adjust/adjust_settings.h"
#include "filters/adjust/adjust_tables.h"
#include "filters/bandwidth/bandwidth_definition.h"
#include "filters/bandwidth/bandwidth_settings.h"
#include "filters/dropout/dropout_definition.h"
#include "filters/dropout/dropout_settings.h"
#include "filters/gamut/gamut_definition.h"
#include "filters/gamut/gamut_settings.h"
#include "filters/sharpen_soften/sharpen_soften_definition.h"
#include "filters/sharpen_soften/sharpen_soften_settings.h"
#include "filters/skin_detail/skin_detail_definition.h"
#include "filters/skin_detail/skin_detail_settings.h"
#include "framework/host/settings_block.h"
#include "devhost/memory_host.h"
#include "tests/support/test_frames.h"

namespace {

std::vector<uint8_t> AdjustBlock(bool busy) {
    std::vector<uint8_t> block(static_cast<size_t>(kAdjustSettingsSize));
    SetAdjustDefaults(block.data());
    AdjustSettings& s = AsAdjustSettings(block.data());
    if (busy) {
        s.rgbGroup.kneeLevel = 90;
        s.rgbGroup.kneeSlope = 50;
        s.lumaGroup.kneeLevel = 95;
        s.lumaGroup.kneeSlope = 60;
        s.hue = -150;  // 15 degrees in the dialog
        s.saturation = 120;
    }
    BuildAdjustTablesOf(s, nullptr);
    RefreshAdjustCache(s);
    return block;
}

std::vector<uint8_t> GamutBlock() {
    std::vector<uint8_t> block(kGamutSettingsSize);
    SetGamutDefaults(block.data());
    AsGamutSettings(block.data()).limitMethod = kReduceSaturation;
    return block;
}

std::vector<uint8_t> BandwidthVhsBlock() {
    std::vector<uint8_t> block(kBandwidthSettingsSize);
    SetBandwidthDefaults(block.data());
    BandwidthSettings& s = AsBandwidthSettings(block.data());
    s.lumaBandwidth = 3000;
    s.chromaBandwidth = 600;
    s.sampleRate = 13500000;
    s.lumaEnabled = 1;
    s.chromaEnabled = 1;
    return block;
}

std::vector<uint8_t> Block(void (*defaults)(uint8_t*), size_t size) {
    std::vector<uint8_t> block(size);
    defaults(block.data());
    return block;
}

std::vector<uint8_t> SharpenBlock() {
    std::vector<uint8_t> block = Block(SetSharpenDefaults, kSharpenSettingsSize);
    reinterpret_cast<SharpenSettings*>(block.data())->sharpness = 200;
    return block;
}

std::vector<uint8_t> SoftenMediumBlock() {
    std::vector<uint8_t> block = Block(SetSoftenDefaults, kSoftenSettingsSize);
    SoftenSettings* s = reinterpret_cast<SoftenSettings*>(block.data());
    s->softness = 60;
    s->blurRange = kBlurMedium;
    return block;
}

// Every pixel a saturated colour, out of gamut with the defaults.
TestFrame LoudFrame(int32_t width, int32_t height) {
    TestFrame f(width, height);
    const uint32_t loud[] = {0xFF0000, 0xFFFF00, 0x0000FF, 0x00FFFF, 0x00FF00};
    for (size_t i = 0; i < f.pixels.size(); ++i) f.pixels[i] = 0xFF000000u | loud[i % 5];
    return f;
}

// The seeded picture (a third of it full-range noise) with one-line white
// and black streaks: many pixels need the dropout luma test, many the window.
TestFrame NoisyFrame(int32_t width, int32_t height) {
    TestFrame f = SeededFrame(width, height, 2);
    for (int32_t y = 5; y < height; y += 37)
        for (int32_t x = width / 4; x < width; ++x) f.at(x, y) = 0xFFFFFFFFu;
    for (int32_t y = 11; y < height; y += 53)
        for (int32_t x = 0; x < width / 2; ++x) f.at(x, y) = 0xFF000000u;
    return f;
}

TestFrame Seeded(int32_t width, int32_t height) { return SeededFrame(width, height, 3); }

struct Case {
    const char* name;
    const FilterDefinition* filter;
    std::vector<uint8_t> (*block)();
    TestFrame (*frame)(int32_t, int32_t);
};

const Case kCases[] = {
    {"adjust_busy", &kAdjustFilter, [] { return AdjustBlock(true); }, Seeded},
    {"gamut_all_out_of_gamut", &kGamutFilter, GamutBlock, LoudFrame},
    {"bandwidth_vhs", &kBandwidthFilter, BandwidthVhsBlock, Seeded},
    {"dropout_noisy", &kDropoutFilter, [] { return Block(SetDropoutDefaults, kDropoutSettingsSize); }, NoisyFrame},
    {"adjust_defaults", &kAdjustFilter, [] { return AdjustBlock(false); }, Seeded},
    {"sharpen", &kSharpenFilter, SharpenBlock, Seeded},
    {"soften_medium", &kSoftenFilter, SoftenMediumBlock, Seeded},
    {"skin_detail", &kSkinDetailFilter, [] { return Block(SetSkinDetailDefaults, kSkinDetailSettingsSize); }, Seeded},
};

// range(0), range(1): frame size; range(2): 1 for one thread, 0 for one
// slice per core.
void BM_Summary(benchmark::State& state, const Case& c) {
    memory_host::Install();
    const int32_t width = int32_t(state.range(0)), height = int32_t(state.range(1));
    TestFrame source = c.frame(width, height), destination(width, height);
    Handle h = memory_host::MakeBlock(c.block());
    HostFilterRecord r{};
    r.settingsHandle = h;
    r.sourceFrame = source.handle();
    r.destinationFrame = destination.handle();
    r.recordVersion = 5;
    RenderContext context;  // one instance: its derived data and threads last
    context.slices = int32_t(state.range(2));
    for (auto _ : state) {
        ExecuteFilter(*c.filter, r, &context);
        benchmark::ClobberMemory();
    }
    Host().DisposeBlock(h);
}

void BM_Summary_memcpy(benchmark::State& state) {
    const int32_t width = int32_t(state.range(0)), height = int32_t(state.range(1));
    TestFrame source = Seeded(width, height), destination(width, height);
    for (auto _ : state) {
        std::memcpy(destination.pixels.data(), source.pixels.data(), source.pixels.size() * 4);
        benchmark::ClobberMemory();
    }
}

int Register() {
    benchmark::RegisterBenchmark("BM_Summary_memcpy", BM_Summary_memcpy)
        ->Args({720, 486, 1})
        ->Args({1920, 1080, 1})
        ->Unit(benchmark::kMillisecond);
    for (const Case& c : kCases) {
        const std::string name = std::string("BM_Summary_") + c.name;
        benchmark::RegisterBenchmark(name.c_str(), BM_Summary, c)
            ->Args({720, 486, 1})
            ->Args({1920, 1080, 1})
            ->Unit(benchmark::kMillisecond);
        // Every core: wall time is what the slices gain.
        benchmark::RegisterBenchmark((name + "_cores").c_str(), BM_Summary, c)
            ->Args({720, 486, 0})
            ->Args({1920, 1080, 0})
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    return 0;
}
const int kRegistered = Register();

}  // namespace
