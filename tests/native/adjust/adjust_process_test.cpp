/*
 * Tests the full render path of the adjust filter, reached in three ways. Execute goes through
 * ExecuteFilter with the settings in a host block and reads the block back. Render calls
 * ProcessAdjustFrame directly without preview data. LiteralChain applies AdjustPixel to one pixel
 * at a time. The tests compare these paths with hand-computed results, with each other over all
 * 2^24 colours, and with the preview path. They also check when the block's tables and change
 * cache are rebuilt, and that corrupt tables, extreme parameters and mismatched or empty frames
 * still let processing complete.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "adjust_test_blocks.h"
#include "filters/adjust/adjust_definition.h"
#include "filters/adjust/adjust_process.h"
#include "framework/color/color_tables.h"
#include "framework/host/settings_block.h"
#include "devhost/memory_host.h"
#include "tests/support/test_frames.h"

using adjust_test::B;
using adjust_test::Block;
using adjust_test::G;
using adjust_test::R;
using adjust_test::Settings;

namespace {


// Runs the execute path on `block` (kept in a host block, read back after).
TestFrame Execute(std::vector<uint8_t>* block, const TestFrame& source) {
    // Installing the host on every call lets each test use Execute without a fixture.
    memory_host::Install();
    // The destination starts filled with a marker value, so pixels the filter never writes stay
    // recognisable.
    TestFrame src(source), dst(source.width(), source.height(), 0x12345678);
    Handle h = memory_host::MakeBlock(*block);
    HostFilterRecord r{};
    r.settingsHandle = h;
    r.sourceFrame = src.handle();
    r.destinationFrame = dst.handle();
    EXPECT_EQ(ExecuteFilter(kAdjustFilter, r), 0);
    *block = memory_host::BlockBytes(h);
    Host().DisposeBlock(h);
    return dst;
}

// Every 24-bit colour once, with varied alpha, in a 4096 x 4096 frame.
const TestFrame& AllColours() {
    // Built on first use and kept for the whole run, because the 16M-pixel frame is expensive to
    // fill and several cases share it.
    static TestFrame* frame = [] {
        TestFrame* f = new TestFrame(4096, 4096);
        // A 4096 x 4096 frame has exactly 2^24 pixels, so pixel c holds colour c in its low 24
        // bits. The multiplication only varies the alpha byte from pixel to pixel.
        for (uint32_t c = 0; c < (1u << 24); ++c) f->pixels[c] = c | ((c * 2654435761u) & 0xFF000000u);
        return f;
    }();
    return *frame;
}

// The per-pixel chain as written, applied to every pixel of a frame.
TestFrame LiteralChain(AdjustSettings& s, const TestFrame& source) {
    AdjustChain chain;
    PrepareAdjustChain(s, &chain);
    TestFrame out(source);
    // Stops before the guard word, so `out` keeps the source's copy there, just as the rendered
    // frame is expected to.
    for (size_t i = 0; i + 1 < out.pixels.size(); ++i) out.pixels[i] = AdjustPixel(chain, source.pixels[i], nullptr);
    return out;
}

TestFrame Render(AdjustSettings& s, const TestFrame& source) {
    TestFrame src(source), dst(source.width(), source.height());
    ProcessAdjustFrame(s, src.frame, dst.frame, nullptr);
    return dst;
}

// The picture's pixels (TestFrame keeps one guard word after them).
std::vector<uint32_t> Picture(const TestFrame& f) {
    // Taking width * height elements drops the guard word, so picture comparisons ignore it.
    return std::vector<uint32_t>(f.pixels.begin(), f.pixels.begin() + f.width() * f.height());
}

size_t FirstDifference(const TestFrame& a, const TestFrame& b) {
    for (size_t i = 0; i + 1 < a.pixels.size(); ++i)
        if (a.pixels[i] != b.pixels[i]) return i;
    // SIZE_MAX means no pixel differs; no real index reaches it.
    return SIZE_MAX;
}

}  // namespace

TEST(AdjustRender, DefaultsCopyEveryPixelAlphaIncluded) {
    TestFrame src = SeededFrame(97, 61, 3);
    std::vector<uint8_t> block = Block();
    std::vector<uint8_t> before = block;
    TestFrame dst = Execute(&block, src);
    EXPECT_EQ(Picture(dst), Picture(src));
    // With default settings the block's cache already matches, so the filter writes nothing back
    // into it.
    EXPECT_EQ(block, before);  // nothing to rebuild
}

TEST(AdjustRender, MatchingCacheKeepsTheTablesEvenAfterALevelsEdit) {
    // Levels are not part of the change test: the dialog rebuilds on its own.
    const TestFrame src = SeededFrame(40, 20, 6);
    std::vector<uint8_t> block = Block([](AdjustSettings& s) { s.rgbGroup.pedestal = 10; });
    Settings(block).levelsWhite = 235;
    Settings(block).levelsBlack = 16;
    std::vector<uint8_t> before = block;
    TestFrame dst = Execute(&block, src);
    // The levels edit alone does not change the block, because the change test does not look at
    // levels.
    EXPECT_EQ(block, before);
    // Pedestal 10 on the stale 0-255 tables adds 25 code values, clamped at 255.
    EXPECT_EQ(R(dst.at(0, 0)), std::min(R(src.at(0, 0)) + 25, 255));  // the 0-255 tables
    // A parameter change rebuilds with the block's levels.
    Settings(block).rgbGroup.pedestal = 11;
    Execute(&block, src);
    // Once a parameter changes, the rebuild uses the block's 16..235 levels. The first RGB table
    // entry then equals the IRE span of 11 converted with those levels.
    EXPECT_EQ(Settings(block).curveTables[kCurveRgb][0], IreSpanToCode(11, Levels{235, 16, 0}));
    // After the rebuild the cache matches the parameters again, so the next Execute would not
    // rebuild.
    EXPECT_FALSE(AdjustParamsChanged(Settings(block)));
}

TEST(AdjustRender, PixelChainExamples) {
    const TestFrame src = SeededFrame(80, 50, 11);
    struct Case {
        const char* name;
        std::function<void(AdjustSettings&)> edit;
        // Expected processed colour of a source pixel.
        std::function<void(int32_t, int32_t, int32_t, int32_t*, int32_t*, int32_t*)> expect;
    };
    const Case cases[] = {
        {"red curve only: the other channels pass",
         [](AdjustSettings& s) { s.redGroup.pedestal = 10; },
         [](int32_t r, int32_t g, int32_t b, int32_t* o0, int32_t* o1, int32_t* o2) {
             *o0 = std::min(r + 25, 255), *o1 = g, *o2 = b;
         }},
        {"rgb after red: gain 200 then pedestal -20",
         [](AdjustSettings& s) { s.redGroup.gain = 200; s.rgbGroup.pedestal = -20; },
         [](int32_t r, int32_t g, int32_t b, int32_t* o0, int32_t* o1, int32_t* o2) {
             *o0 = std::max(std::min(2 * r, 255) - 50, 0), *o1 = std::max(g - 50, 0), *o2 = std::max(b - 50, 0);
         }},
        {"saturation 0 gives grey at Y'",
         [](AdjustSettings& s) { s.saturation = 0; },
         [](int32_t r, int32_t g, int32_t b, int32_t* o0, int32_t* o1, int32_t* o2) {
             *o0 = *o1 = *o2 = LumaOf(r, g, b);
         }},
        {"chroma gain 0 gives grey at Y' through the conversion",
         [](AdjustSettings& s) { s.chromaGroup.gain = 0; },
         [](int32_t r, int32_t g, int32_t b, int32_t* o0, int32_t* o1, int32_t* o2) {
             RgbFromLumaChroma(LumaOf(r, g, b), 0, 0, o0, o1, o2);
         }},
        {"luma pedestal moves Y' and keeps U, V",
         [](AdjustSettings& s) { s.lumaGroup.pedestal = 10; },
         [](int32_t r, int32_t g, int32_t b, int32_t* o0, int32_t* o1, int32_t* o2) {
             int32_t u, v;
             ChromaOf(r, g, b, &u, &v);
             RgbFromLumaChroma(std::min(LumaOf(r, g, b) + 25, 255), u, v, o0, o1, o2);
         }},
        {"hue 3600 rotates by nothing but runs the conversion",
         [](AdjustSettings& s) { s.hue = 3600; },
         [](int32_t r, int32_t g, int32_t b, int32_t* o0, int32_t* o1, int32_t* o2) {
             int32_t u, v;
             ChromaOf(r, g, b, &u, &v);
             RgbFromLumaChroma(LumaOf(r, g, b), u, v, o0, o1, o2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> block = Block(c.edit);
        TestFrame dst = Execute(&block, src);
        int mismatches = 0;
        for (size_t i = 0; i + 1 < src.pixels.size(); ++i) {
            uint32_t p = src.pixels[i];
            int32_t r, g, b;
            c.expect(R(p), G(p), B(p), &r, &g, &b);
            // Alpha is taken from the source, so the filter must carry it through untouched.
            uint32_t want = (p & 0xFF000000u) | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
            // Reports at most three mismatching pixels per case, to keep the output readable.
            if (dst.pixels[i] != want && ++mismatches < 4)
                ADD_FAILURE() << std::hex << "pixel " << p << " gave " << dst.pixels[i] << " want " << want;
        }
    }
}

TEST(AdjustRender, Hue3600MovesPixelsByAtMostFourCodeValues) {
    const TestFrame src = SeededFrame(64, 64, 5);
    std::vector<uint8_t> block = Block([](AdjustSettings& s) { s.hue = 3600; });
    TestFrame dst = Execute(&block, src);
    int moved = 0;
    for (size_t i = 0; i + 1 < src.pixels.size(); ++i) {
        uint32_t a = src.pixels[i], b = dst.pixels[i];
        // The luma/chroma round trip run by hue 3600 may move each channel by up to four code
        // values.
        EXPECT_LE(std::abs(R(a) - R(b)), 4);
        EXPECT_LE(std::abs(G(a) - G(b)), 4);
        EXPECT_LE(std::abs(B(a) - B(b)), 4);
        moved += a != b;
    }
    EXPECT_GT(moved, 0);  // the full chain ran
}

// The optimised loops against the chain as written, over every colour.
TEST(AdjustRender, OptimisedLoopsEqualTheLiteralChainOverAllColours) {
    struct Case {
        const char* name;
        std::function<void(AdjustSettings&)> edit;
    };
    const Case cases[] = {
        {"channel curves only (three-lookup path)",
         [](AdjustSettings& s) { s.redGroup.gamma = 60; s.blueGroup.pedestal = -7; s.rgbGroup.kneeLevel = 85; s.rgbGroup.kneeSlope = 40; }},
        {"hue and saturation without colour-space curves",
         [](AdjustSettings& s) { s.hue = -317; s.saturation = 135; s.greenGroup.gain = 90; }},
        {"everything: luma, chroma, hue, saturation",
         [](AdjustSettings& s) {
             s.lumaGroup.gamma = 140; s.chromaGroup.gain = 150; s.chromaGroup.kneeLevel = 80;
             s.chromaGroup.kneeSlope = 20; s.hue = 1234; s.saturation = 70; s.rgbGroup.blackStretch = 130;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> block = Block(c.edit);
        // Both paths run over every 24-bit colour and must agree bit for bit, alpha included.
        TestFrame literal = LiteralChain(Settings(block), AllColours());
        TestFrame fast = Render(Settings(block), AllColours());
        size_t at = FirstDifference(literal, fast);
        // Reports the first colour at which the optimised loop and the literal chain disagree.
        EXPECT_EQ(at, SIZE_MAX) << std::hex << "colour " << (at == SIZE_MAX ? 0u : AllColours().pixels[at]);
    }
}

TEST(AdjustRender, FastPathEqualsFullChainWhenNoColourSpaceWorkIsNeeded) {
    // Same curves; the preview runs the whole chain, render takes the fast path.
    const TestFrame src = SeededFrame(120, 90, 8);
    std::vector<uint8_t> block = Block([](AdjustSettings& s) {
        s.redGroup.gain = 130; s.greenGroup.gamma = 150; s.rgbGroup.pedestal = 3;
    });
    TestFrame rendered = Render(Settings(block), src);
    TestFrame previewed(src.width(), src.height());
    TestFrame source(src);
    AdjustPreview preview;
    ProcessAdjustFrame(Settings(block), source.frame, previewed.frame, &preview);
    // With curves only, the render's shortcut and the preview's full chain must give identical
    // pictures. The inequality below shows the curves actually changed the picture.
    EXPECT_EQ(Picture(rendered), Picture(previewed));
    EXPECT_NE(Picture(rendered), Picture(src));
}

TEST(AdjustRenderBadInput, OutOfRangeTablesWithMatchingCacheAreRebuilt) {
    const TestFrame src = SeededFrame(70, 40, 9);
    auto edit = [](AdjustSettings& s) { s.redGroup.gain = 150; s.lumaGroup.pedestal = 5; s.saturation = 80; };
    std::vector<uint8_t> clean = Block(edit);
    TestFrame want = Execute(&clean, src);
    for (int16_t bad : {int16_t(256), int16_t(-1), int16_t(32767), int16_t(-32768)}) {
        std::vector<uint8_t> block = Block(edit);
        AdjustSettings& s = Settings(block);
        // Values outside 0..255 are planted in three tables while the cache still matches the
        // parameters.
        s.curveTables[kCurveRed][200] = bad;
        s.curveTables[kCurveLuma][17] = bad;
        s.curveTables[kCurveChroma][0] = bad;
        // Makes sure the change test alone would not trigger a rebuild, so any rebuild below comes
        // from the tables being out of range.
        ASSERT_FALSE(AdjustParamsChanged(s));
        TestFrame got = Execute(&block, src);
        EXPECT_EQ(Picture(got), Picture(want)) << bad;
        // The repaired block equals one built from the same parameters, so the rebuild rewrote
        // every planted entry.
        EXPECT_EQ(block, clean) << bad;  // tables rebuilt from the parameters
    }
    // Called directly, without the rebuild, the processing still reads only
    // inside its tables and writes code values.
    std::vector<uint8_t> block = Block(edit);
    for (int32_t t = 0; t < 6; ++t)
        for (int32_t i = 0; i < 256; ++i) Settings(block).curveTables[t][i] = int16_t(i * 997 - 30000);
    TestFrame direct = Render(Settings(block), src);
    EXPECT_EQ(direct.width(), src.width());
}

TEST(AdjustRenderBadInput, ParametersFarOutsideTheDialogRanges) {
    const TestFrame src = SeededFrame(50, 30, 4);
    // Hue uses the remainder of a full turn: the extremes equal their remainders.
    struct HueCase {
        int32_t hue, remainder;
    };
    // Hue is reduced with the C++ remainder, which keeps the sign. INT32_MIN is -2147483648 =
    // -596523 * 3600 - 848, so its remainder is -848. INT32_MAX gives 847, and -3601 gives -1.
    for (HueCase c : {HueCase{INT32_MIN, -848}, HueCase{INT32_MAX, 847}, HueCase{-3601, -1}}) {
        std::vector<uint8_t> extreme = Block([&](AdjustSettings& s) { s.hue = c.hue; });
        std::vector<uint8_t> plain = Block([&](AdjustSettings& s) { s.hue = c.remainder; });
        EXPECT_EQ(Picture(Execute(&extreme, src)), Picture(Execute(&plain, src))) << c.hue;
    }
    // Whatever the parameters, the tables hold code values and rendering
    // completes (undefined behaviour is the sanitizer build's to catch).
    const int32_t values[] = {INT32_MIN, -100000, 0, 100000, INT32_MAX};
    for (int32_t v : values) {
        std::vector<uint8_t> block = Block();
        AdjustSettings& s = Settings(block);
        for (int32_t tab = 0; tab < 6; ++tab) {
            ChannelGroup* g = AdjustGroup(s, tab);
            *g = ChannelGroup{v, v, v, v, v, v};
        }
        s.saturation = v;
        s.hue = v;
        s.levelsWhite = v;
        // The bitwise complement gives the black level another extreme: INT32_MIN pairs with
        // INT32_MAX, and 0 pairs with -1.
        s.levelsBlack = ~v;
        Execute(&block, src);
        // Whatever the parameters, the filter leaves usable tables and a matching cache behind.
        EXPECT_TRUE(AdjustCurvesUsable(Settings(block))) << v;
        EXPECT_FALSE(AdjustParamsChanged(Settings(block))) << v;
    }
    // Saturation 0 with gamma 0 and black stretch 0 in the luma group.
    std::vector<uint8_t> block = Block([](AdjustSettings& s) {
        s.lumaGroup.gamma = 0;
        s.lumaGroup.blackStretch = 0;
        s.saturation = 0;
    });
    TestFrame grey = Execute(&block, src);
    for (size_t i = 0; i + 1 < grey.pixels.size(); ++i) {
        int32_t y = LumaOf(R(src.pixels[i]), G(src.pixels[i]), B(src.pixels[i]));
        // With luma gamma 0 the test expects R to be 255 only where Y' is already 255, and 0
        // everywhere else.
        EXPECT_EQ(R(grey.pixels[i]), y == 255 ? 255 : 0);
    }
}

TEST(AdjustRender, FramesOfDifferentOrNoSizeAreSafe) {
    std::vector<uint8_t> block = Block([](AdjustSettings& s) { s.hue = 100; });
    // The source is 10 x 6 and the destination 8 x 9, with the destination filled with 0xAB.
    TestFrame src = SeededFrame(10, 6, 1), dst(8, 9, 0xAB);
    ProcessAdjustFrame(Settings(block), src.frame, dst.frame, nullptr);
    EXPECT_EQ(dst.at(7, 0), 0xABu);  // picture rows the source lacks: untouched
    // (7, 8) is written even though the source has only six rows; the test expects the filter to
    // write it.
    EXPECT_NE(dst.at(7, 8), 0xABu);
    TestFrame empty(0, 0), emptyOut(0, 0);
    AdjustPreview preview;
    ProcessAdjustFrame(Settings(block), empty.frame, emptyOut.frame, &preview);
    // An empty frame still runs a preview pass, and the statistics come out as zeros.
    EXPECT_EQ(Settings(block).stats.minR, 0);
    EXPECT_EQ(Settings(block).stats.avgR, 0);
}
