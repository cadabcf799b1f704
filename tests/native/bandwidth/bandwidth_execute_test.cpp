#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <random>
#include <vector>

#include "filters/bandwidth/bandwidth_definition.h"
#include "filters/bandwidth/bandwidth_design.h"
#include "filters/bandwidth/bandwidth_presets.h"
#include "filters/bandwidth/bandwidth_process.h"
#include "filters/bandwidth/bandwidth_settings.h"
#include "framework/host/settings_block.h"
#include "devhost/memory_host.h"
#include "tests/support/test_frames.h"

namespace {

class BandwidthExecute : public ::testing::Test {
protected:
    void SetUp() override { memory_host::Install(); }

    // Runs the execute path on a host block holding `bytes` as the plug-in
    // instance owning `cache` (the fixture's own when none is given);
    // returns the result and leaves the block's bytes afterwards in *after.
    int16_t Execute(const std::vector<uint8_t>& bytes, TestFrame& src, TestFrame& dst,
                    std::vector<uint8_t>* after = nullptr, RenderContext* instance = nullptr) {
        Handle h = memory_host::MakeBlock(bytes);
        HostFilterRecord r{};
        r.settingsHandle = h;
        r.sourceFrame = src.handle();
        r.destinationFrame = dst.handle();
        const int16_t result = ExecuteFilter(kBandwidthFilter, r, instance ? instance : &cache);
        if (after) *after = memory_host::BlockBytes(h);
        Host().DisposeBlock(h);
        return result;
    }

    // The picture a render of `bytes` gives in an instance that rendered
    // nothing before.
    std::string PlainRender(const std::vector<uint8_t>& bytes, TestFrame& src) {
        RenderContext fresh;
        TestFrame dst(src.width(), src.height());
        EXPECT_EQ(Execute(bytes, src, dst, nullptr, &fresh), 0);
        return HashFrame(dst);
    }

    RenderContext cache;
};

std::vector<uint8_t> Defaults() {
    std::vector<uint8_t> block(kBandwidthSettingsSize, 0);
    SetBandwidthDefaults(block.data());
    return block;
}

TEST_F(BandwidthExecute, FirstRenderDesignsIntoTheHostBlockSameInputDoesNotAgain) {
    TestFrame src = SeededFrame(64, 8, 2), dst(64, 8);
    std::vector<uint8_t> after;
    ASSERT_EQ(Execute(Defaults(), src, dst, &after), 0);
    EXPECT_EQ(cache.derivations, 1);
    // The host keeps the block as the plug-in left it: with the kernels.
    LowpassKernel l{}, c{};
    DesignBandwidthKernels(4000, 1000, 13500000, &l, &c);
    const BandwidthSettings& s = AsBandwidthSettings(after.data());
    EXPECT_EQ(std::memcmp(&s.lumaKernel, &l, sizeof l), 0);
    EXPECT_EQ(std::memcmp(&s.chromaKernel, &c, sizeof c), 0);
    const std::string first = HashFrame(dst);
    EXPECT_EQ(first, HashFrame([&] {
                  TestFrame d(64, 8);
                  BandwidthFilterFrame(src.frame, d.frame, l, c, true, true);
                  return d;
              }()));
    std::vector<uint8_t> again;
    ASSERT_EQ(Execute(Defaults(), src, dst, &again), 0);
    EXPECT_EQ(cache.derivations, 1);
    EXPECT_EQ(again, after);
    EXPECT_EQ(HashFrame(dst), first);

    // Same bandwidths, another sample rate: the rate is part of the design.
    std::vector<uint8_t> other = after;
    AsBandwidthSettings(other.data()).sampleRate = 18000000;
    ASSERT_EQ(Execute(other, src, dst, &again), 0);
    EXPECT_EQ(cache.derivations, 2);
    LowpassKernel l18{}, c18{};
    DesignBandwidthKernels(4000, 1000, 18000000, &l18, &c18);
    EXPECT_EQ(std::memcmp(&AsBandwidthSettings(again.data()).lumaKernel, &l18, sizeof l18), 0);
    EXPECT_EQ(std::memcmp(&AsBandwidthSettings(again.data()).chromaKernel, &c18, sizeof c18), 0);
    EXPECT_NE(HashFrame(dst), first);

    // A changed bandwidth designs again.
    AsBandwidthSettings(other.data()).chromaBandwidth = 600;
    ASSERT_EQ(Execute(other, src, dst, &again), 0);
    EXPECT_EQ(cache.derivations, 3);
    EXPECT_EQ(AsBandwidthSettings(again.data()).chromaKernel.tapCount, 23);
}

TEST_F(BandwidthExecute, KeyframedFramesEqualPlainRendersOfTheirBlocks) {
    // As the editor renders a keyframed chroma bandwidth: each frame's block
    // is the start block (kernels designed for the start, as stored) with
    // the interpolated bandwidth; one instance renders them in turn.
    TestFrame src = SeededFrame(160, 12, 9), dst(160, 12);
    std::vector<uint8_t> start = Defaults();
    AsBandwidthSettings(start.data()).chromaBandwidth = 1049;
    RenderContext designer;
    ASSERT_EQ(Execute(std::vector<uint8_t>(start), src, dst, &start, &designer), 0);
    ASSERT_EQ(AsBandwidthSettings(start.data()).chromaKernel.tapCount, 15);
    const int32_t chroma[] = {1049, 1049, 1050, 1050, 1051};
    for (int frame = 0; frame < 5; ++frame) {
        SCOPED_TRACE(frame);
        std::vector<uint8_t> block = start;
        AsBandwidthSettings(block.data()).chromaBandwidth = chroma[frame];
        ASSERT_EQ(Execute(block, src, dst), 0);
        EXPECT_EQ(HashFrame(dst), PlainRender(block, src));
    }
    // A long luma ramp: every step gets its own kernels, also when a
    // bandwidth comes back.
    const int32_t luma[] = {3000, 3000, 3500, 3000, 4200, 4200, 3500};
    for (int32_t value : luma) {
        SCOPED_TRACE(value);
        std::vector<uint8_t> block = start;
        AsBandwidthSettings(block.data()).lumaBandwidth = value;
        ASSERT_EQ(Execute(block, src, dst), 0);
        EXPECT_EQ(HashFrame(dst), PlainRender(block, src));
    }
}

TEST_F(BandwidthExecute, InstancesAtDifferentRatesKeepTheirOwnKernels) {
    // Two instances in one process with the same bandwidths and different
    // sample rates, rendering in turn.
    // Both blocks carry the kernels of the 13.5 MHz design, as a block saved
    // before its rate was changed elsewhere does.
    TestFrame src = SeededFrame(96, 6, 5), scratch(96, 6);
    std::vector<uint8_t> a = Defaults();
    RenderContext designer;
    ASSERT_EQ(Execute(Defaults(), src, scratch, &a, &designer), 0);
    std::vector<uint8_t> b = a;
    AsBandwidthSettings(b.data()).sampleRate = 12272700;
    const std::string wantA = PlainRender(a, src), wantB = PlainRender(b, src);
    EXPECT_NE(wantA, wantB);
    RenderContext first, second;
    for (int frame = 0; frame < 3; ++frame) {
        TestFrame dstA(96, 6), dstB(96, 6);
        ASSERT_EQ(Execute(a, src, dstA, nullptr, &first), 0);
        ASSERT_EQ(Execute(b, src, dstB, nullptr, &second), 0);
        EXPECT_EQ(HashFrame(dstA), wantA) << frame;
        EXPECT_EQ(HashFrame(dstB), wantB) << frame;
    }
    EXPECT_EQ(first.derivations, 1);
    EXPECT_EQ(second.derivations, 1);
}

TEST_F(BandwidthExecute, UnusableStoredKernelsAreRedesigned) {
    TestFrame src = SeededFrame(16, 4, 2), dst(16, 4);
    std::vector<uint8_t> designed;
    ASSERT_EQ(Execute(Defaults(), src, dst, &designed), 0);
    struct Case {
        const char* what;
        int offset;  // of the int32 spoiled
        int32_t value;
    };
    const Case cases[] = {{"even luma tap count", 32, 16},
                          {"luma tap count past 49", 32, 51},
                          {"chroma sum zero", 144, 0},
                          {"chroma sum not that of its taps", 144, 12345}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> spoiled = designed, after;
        std::memcpy(spoiled.data() + c.offset, &c.value, 4);
        ASSERT_EQ(Execute(spoiled, src, dst, &after), 0);
        EXPECT_EQ(after, designed);
        RenderContext fresh;
        ASSERT_EQ(Execute(spoiled, src, dst, &after, &fresh), 0);
        EXPECT_EQ(after, designed);
    }
}

TEST_F(BandwidthExecute, SignalWithoutAnyDesignPassesUnfiltered) {
    // 1 kHz leaves the pass band without a grid point at every length: the
    // luma kernel stays empty and luma is not filtered; chroma still is.
    std::vector<uint8_t> block = Defaults(), after;
    AsBandwidthSettings(block.data()).lumaBandwidth = 1;
    TestFrame src = SeededFrame(40, 6, 4), dst(40, 6), want(40, 6);
    ASSERT_EQ(Execute(block, src, dst, &after), 0);
    const BandwidthSettings& s = AsBandwidthSettings(after.data());
    EXPECT_EQ(s.lumaKernel.tapCount, 0);
    ASSERT_EQ(s.chromaKernel.tapCount, 15);
    BandwidthFilterFrame(src.frame, want.frame, s.lumaKernel, s.chromaKernel, false, true);
    EXPECT_EQ(HashFrame(dst), HashFrame(want));
}

TEST_F(BandwidthExecute, UndesignableSignalPassesUnfilteredWhateverTheBlockHeld) {
    // The same settings in a fresh block and in one that held the kernels of
    // an earlier design give the same picture: the signal without a design
    // is not filtered, the other one is.
    TestFrame src = SeededFrame(48, 6, 8), scratch(48, 6);
    std::vector<uint8_t> designed;
    ASSERT_EQ(Execute(Defaults(), src, scratch, &designed), 0);
    struct Case {
        const char* what;
        int32_t luma, chroma, rate;
        bool lumaFiltered, chromaFiltered;
    };
    const Case cases[] = {{"chroma 0 kHz", 4000, 0, 13500000, true, false},
                          {"the Other preset's stored values", 0, 0, 13500000, false, false},
                          {"luma 0 kHz", 0, 1000, 13500000, false, true},
                          {"negative luma bandwidth", -4000, 1000, 13500000, false, true},
                          {"no sample rate", 4000, 1000, 0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> fresh = Defaults(), held = designed;
        for (std::vector<uint8_t>* b : {&fresh, &held}) {
            BandwidthSettings& s = AsBandwidthSettings(b->data());
            s.lumaBandwidth = c.luma;
            s.chromaBandwidth = c.chroma;
            s.sampleRate = c.rate;
        }
        std::vector<uint8_t> after;
        TestFrame dst(48, 6), want(48, 6);
        RenderContext instance;
        ASSERT_EQ(Execute(held, src, dst, &after, &instance), 0);
        const BandwidthSettings& s = AsBandwidthSettings(after.data());
        EXPECT_EQ(IsUsableKernel(s.lumaKernel), c.lumaFiltered);
        EXPECT_EQ(IsUsableKernel(s.chromaKernel), c.chromaFiltered);
        BandwidthFilterFrame(src.frame, want.frame, s.lumaKernel, s.chromaKernel, c.lumaFiltered,
                             c.chromaFiltered);
        EXPECT_EQ(HashFrame(dst), HashFrame(want));
        EXPECT_EQ(HashFrame(dst), PlainRender(fresh, src));
        // The same instance, after rendering other settings in between.
        ASSERT_EQ(Execute(designed, src, scratch, nullptr, &instance), 0);
        ASSERT_EQ(Execute(held, src, dst, nullptr, &instance), 0);
        EXPECT_EQ(HashFrame(dst), HashFrame(want));
    }
}

TEST_F(BandwidthExecute, NoOrShortBlockRendersNothing) {
    TestFrame src = SeededFrame(8, 2, 1), dst(8, 2, 0xDEADBEEFu);
    HostFilterRecord r{};
    r.sourceFrame = src.handle();
    r.destinationFrame = dst.handle();
    EXPECT_EQ(ExecuteFilter(kBandwidthFilter, r), 1);
    for (size_t size : {0, 3, 4, 100, 253}) {
        SCOPED_TRACE(size);
        std::vector<uint8_t> block = Defaults(), after;
        block.resize(size);
        EXPECT_EQ(Execute(block, src, dst, &after), 1);
        EXPECT_EQ(after, block);
    }
    for (uint32_t p : dst.pixels) EXPECT_EQ(p, 0xDEADBEEFu);
}

TEST_F(BandwidthExecute, RandomBlocksNeverCrash) {
    std::mt19937 rng(77);
    TestFrame src = SeededFrame(24, 3, 6);
    for (int trial = 0; trial < 300; ++trial) {
        std::vector<uint8_t> block(kBandwidthSettingsSize + (trial % 3 == 0 ? trial % 17 : 0));
        for (uint8_t& b : block) b = uint8_t(rng());
        BandwidthSettings& s = AsBandwidthSettings(block.data());
        // Some plausible bandwidths and rates too, so that designs run.
        if (trial % 2) {
            s.lumaBandwidth = int32_t(rng() % 12000) - 1000;
            s.chromaBandwidth = int32_t(rng() % 4000) - 500;
            s.sampleRate = int32_t(rng() % 30000000) - 1000000;
        }
        TestFrame dst(24, 3);
        std::vector<uint8_t> after;
        ASSERT_EQ(Execute(block, src, dst, &after), 0) << trial;
        const BandwidthSettings& a = AsBandwidthSettings(after.data());
        // Only the kernels may change: into usable ones, or into the empty
        // kernel of a signal no length designs.
        EXPECT_EQ(std::memcmp(after.data(), block.data(), 32), 0);
        EXPECT_EQ(std::memcmp(after.data() + 248, block.data() + 248, block.size() - 248), 0);
        const LowpassKernel empty{};
        for (const LowpassKernel* k : {&a.lumaKernel, &a.chromaKernel}) {
            const size_t offset = size_t(reinterpret_cast<const uint8_t*>(k) - after.data());
            if (std::memcmp(k, block.data() + offset, sizeof *k) != 0) {
                EXPECT_TRUE(IsUsableKernel(*k) || std::memcmp(k, &empty, sizeof empty) == 0);
            }
        }
        for (size_t i = 0; i < src.pixels.size(); ++i)
            ASSERT_EQ(dst.pixels[i] >> 24, src.pixels[i] >> 24);
    }
    EXPECT_EQ(memory_host::LivePointerBlocks(), 0);
}

TEST_F(BandwidthExecute, DemoPresets) {
    std::vector<uint8_t> block;
    std::string label;
    int count = 0;
    while (MakeBandwidthDemoSettings(count, &block, &label)) {
        SCOPED_TRACE(label);
        ASSERT_EQ(block.size(), size_t(kBandwidthSettingsSize));
        const BandwidthSettings& s = AsBandwidthSettings(block.data());
        EXPECT_EQ(s.version, 256);
        int32_t luma = 0, chroma = 0;
        ASSERT_TRUE(LookupTableValue(kTapeBandwidthTable, 128, s.preset - 1, &luma));
        ASSERT_TRUE(LookupTableValue(kTapeBandwidthTable, 129, s.preset - 1, &chroma));
        EXPECT_EQ(s.lumaBandwidth, luma);
        EXPECT_EQ(s.chromaBandwidth, chroma);
        int32_t index = 0;
        EXPECT_TRUE(FindTableIndex(kSampleRateTable, 128, &index, s.sampleRate));
        ++count;
    }
    EXPECT_GE(count, 2);
    EXPECT_FALSE(MakeBandwidthDemoSettings(-1, &block, &label));
}

}  // namespace
