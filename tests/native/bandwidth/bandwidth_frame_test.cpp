/*
 * Checks the bandwidth frame filter against a literal per-row model built here. Each row is
 * widened by edge-extended margins, turned into Y, Cb and Cr bytes through the colour tables,
 * low-pass filtered with FilterLine, then turned back and clamped. Filter runs the production
 * BandwidthFilterFrame into a fresh frame. Designed and RandomKernel supply designed and arbitrary
 * kernels. Other tests pin the table contents, table lookup, the settings defaults and the
 * one-multiply division over its whole domain, and check uniform, edged, wide, empty and
 * mismatched frames, mostly by comparing HashFrame values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "filters/bandwidth/bandwidth_design.h"
#include "filters/bandwidth/bandwidth_fast.h"
#include "filters/bandwidth/bandwidth_process.h"
#include "filters/bandwidth/bandwidth_settings.h"
#include "framework/color/color_tables.h"
#include "devhost/memory_host.h"
#include "tests/support/test_frames.h"

namespace {

// The frame processing as literally described: byte lines of width plus a
// margin either side, edge extension, FilterLine, integer round trip.
TestFrame LiteralFrame(const TestFrame& src, const LowpassKernel& lk, const LowpassKernel& ck,
                       bool lumaOn, bool chromaOn) {
    const LumaTables& l = GetLumaTables();
    const CbCrTables& t = GetCbCrTables();
    const CbCrInverseTables& inv = GetCbCrInverseTables();
    // Each margin is half the taps plus one, so a 37-tap kernel gives 19 extra samples on each
    // side and a line of w + 38 bytes. Luma and chroma get separate margins because their kernels
    // can differ in length.
    const int w = src.width(), my = lk.tapCount / 2 + 1, mc = ck.tapCount / 2 + 1;
    TestFrame out(w, src.height());
    for (int y = 0; y < src.height(); ++y) {
        std::vector<uint8_t> ly(w + 2 * my), lcb(w + 2 * mc), lcr(w + 2 * mc);
        std::vector<uint8_t> fy(ly.size()), fcb(lcb.size()), fcr(lcr.size());
        for (int x = -my; x < w + my; ++x) {
            // Positions outside the row are clamped to column 0 or w - 1, so the margins repeat
            // the edge pixel instead of reading past the row.
            const uint32_t p = src.at(x < 0 ? 0 : (x >= w ? w - 1 : x), y);
            const uint32_t r = p >> 16 & 255, g = p >> 8 & 255, b = p & 255;
            // Red comes from bits 16 to 23, green from 8 to 15 and blue from 0 to 7. Luma is the
            // sum of three table lookups, kept as one byte.
            ly[x + my] = uint8_t(l[0][r] + l[1][g] + l[2][b]);
        }
        for (int x = -mc; x < w + mc; ++x) {
            const uint32_t p = src.at(x < 0 ? 0 : (x >= w ? w - 1 : x), y);
            const uint32_t r = p >> 16 & 255, g = p >> 8 & 255, b = p & 255;
            // Chroma is the table difference offset by 128, so a grey (r = g = b) gives 128 in
            // both Cb and Cr.
            lcb[x + mc] = uint8_t(t.cbB[b] - t.cbR[r] - t.cbG[g] + 128);
            lcr[x + mc] = uint8_t(t.crR[r] - t.crG[g] - t.crB[b] + 128);
        }
        // With a stage off, the unfiltered line is copied through, so the table round trip still
        // runs; that is why even both flags off can change pixels slightly.
        if (lumaOn) FilterLine(ly.data(), fy.data(), int(ly.size()), lk); else fy = ly;
        if (chromaOn) {
            FilterLine(lcb.data(), fcb.data(), int(lcb.size()), ck);
            FilterLine(lcr.data(), fcr.data(), int(lcr.size()), ck);
        } else {
            fcb = lcb;
            fcr = lcr;
        }
        for (int x = 0; x < w; ++x) {
            // Adding the margins skips the extended samples and reads back only the w real
            // columns.
            const int yy = fy[x + my], cb = fcb[x + mc], cr = fcr[x + mc];
            auto clamp = [](int v) { return uint32_t(v < 0 ? 0 : (v > 255 ? 255 : v)); };
            // Alpha comes straight from the source. R = Y + invR[Cr], G = Y - invGb[Cb] -
            // invGr[Cr], B = Y + invB[Cb], each clamped to 0..255 before packing.
            out.at(x, y) = (src.at(x, y) & 0xFF000000u) | clamp(yy + inv.invR[cr]) << 16 |
                           clamp(yy - inv.invGb[cb] - inv.invGr[cr]) << 8 |
                           clamp(yy + inv.invB[cb]);
        }
    }
    return out;
}

// Runs the production frame filter into a destination of the same size as the source.
TestFrame Filter(const TestFrame& src, const LowpassKernel& lk, const LowpassKernel& ck,
                 bool lumaOn, bool chromaOn) {
    TestFrame dst(src.width(), src.height());
    BandwidthFilterFrame(src.frame, dst.frame, lk, ck, lumaOn, chromaOn);
    return dst;
}

// Installs the memory host, then designs both kernels for the given bandwidths and sample rate and
// returns the chroma or luma one. The default arguments equal the settings defaults checked below.
LowpassKernel Designed(bool chroma, int32_t lumaKHz = 4000, int32_t chromaKHz = 1000,
                       int32_t rate = 13500000) {
    memory_host::Install();
    LowpassKernel l{}, c{};
    DesignBandwidthKernels(lumaKHz, chromaKHz, rate, &l, &c);
    return chroma ? c : l;
}

// Any usable kernel: odd length, random taps (negative ones, asymmetric), its sum.
LowpassKernel RandomKernel(std::mt19937& rng, int taps, bool symmetric) {
    LowpassKernel k{};
    do {
        k.tapCount = taps;
        k.coefficientSum = 0;
        for (int i = 0; i < taps; ++i) {
            // The modulo gives values from -32768 to 32767, the full int16_t range.
            int v = int(rng() % 65536) - 32768;
            // For a symmetric kernel, the upper half mirrors the lower: with 5 taps, (5 + 1) / 2 =
            // 3, so tap 3 copies tap 1 and tap 4 copies tap 0, while centre tap 2 stays random.
            if (symmetric && i >= (taps + 1) / 2) v = k.coefficients[taps - 1 - i];
            k.coefficients[i] = int16_t(v);
            k.coefficientSum += v;
        }
    } while (k.coefficientSum <= 0);
    return k;
}

TEST(BandwidthTables, GeneratedByTheirRules) {
    const CbCrTables& t = GetCbCrTables();
    const CbCrInverseTables& inv = GetCbCrInverseTables();
    // Halves away from zero, the 0.5 i tables capped at 127.
    EXPECT_EQ(t.cbB[255], 127);
    EXPECT_EQ(t.cbB[253], 127);
    EXPECT_EQ(t.cbB[3], 2);
    EXPECT_EQ(t.cbR[255], 43);
    EXPECT_EQ(t.crG[255], 107);
    // round(1.402 × (0 - 128)) = round(-179.456) = -179.
    EXPECT_EQ(inv.invR[0], -179);
    EXPECT_EQ(inv.invB[255], 225);
    EXPECT_EQ(inv.invGb[0], -44);
    EXPECT_EQ(inv.invGr[255], 91);
    // Forward factors in the order of fwd: cbR, cbG, cbB, crR, crG, crB.
    const double k[6] = {0.168736, 0.331264, 0.5, 0.5, 0.418688, 0.081312};
    const uint8_t* fwd[6] = {t.cbR, t.cbG, t.cbB, t.crR, t.crG, t.crB};
    const double ki[4] = {1.402, 0.344136, 0.714136, 1.772};
    const int16_t* back[4] = {inv.invR, inv.invGb, inv.invGr, inv.invB};
    for (int i = 0; i < 256; ++i) {
        // For the 0.5 tables, 0.5 × 255 = 127.5 rounds to 128 and is capped at 127. At 253, 126.5
        // rounds to 127 without needing the cap.
        for (int j = 0; j < 6; ++j) EXPECT_EQ(fwd[j][i], std::min(127.0, std::round(k[j] * i))) << j;
        // Inverse tables are centred on 128, so index 128 maps to 0.
        for (int j = 0; j < 4; ++j) EXPECT_EQ(back[j][i], std::round(ki[j] * (i - 128))) << j;
    }
}

TEST(BandwidthTables, LookupAndFind) {
    struct Lookup {
        int32_t code;
        int id, index;
        bool found;
        int32_t value;
    };
    // Each row gives table code, id, index, whether the lookup succeeds, and the value v must hold
    // afterwards. On failure the sentinel -7 must survive, so an unknown id, index 11 past the end
    // and index -1 leave v untouched.
    const Lookup lookups[] = {
        {kSampleRateTable, 128, 1, true, 13500000}, {kSampleRateTable, 128, 3, true, 18000000},
        {kTapeBandwidthTable, 128, 0, true, 5500},  {kTapeBandwidthTable, 129, 9, true, 600},
        {kTapeBandwidthTable, 128, 10, true, 0},    {kTapeBandwidthTable, 130, 0, false, -7},
        {kSampleRateTable, 129, 0, false, -7},      {kTapeBandwidthTable, 128, 11, false, -7},
        {kSampleRateTable, 128, -1, false, -7},
    };
    EXPECT_EQ(kSampleRateTable, 0x534D5052);
    for (const Lookup& l : lookups) {
        SCOPED_TRACE(l.index);
        int32_t v = -7;
        EXPECT_EQ(LookupTableValue(l.code, l.id, l.index, &v), l.found);
        EXPECT_EQ(v, l.value);
    }
    int32_t at = -7;
    EXPECT_TRUE(FindTableIndex(kTapeBandwidthTable, 128, &at, 0));
    EXPECT_EQ(at, 10);  // "Other"
    // Id 129 also holds 600 at index 9, so getting 4 shows the search returns the first match.
    EXPECT_TRUE(FindTableIndex(kTapeBandwidthTable, 129, &at, 600));
    EXPECT_EQ(at, 4);  // the first of the 600 kHz formats
    EXPECT_TRUE(FindTableIndex(kSampleRateTable, 128, &at, 12272700));
    EXPECT_EQ(at, 0);
    at = -7;
    EXPECT_FALSE(FindTableIndex(kSampleRateTable, 128, &at, 27000000));
    EXPECT_FALSE(FindTableIndex(kTapeBandwidthTable, 127, &at, 0));
    // A failed search leaves the output index as it was.
    EXPECT_EQ(at, -7);
}

TEST(BandwidthTables, DefaultsLeaveTheKernelsAlone) {
    // Filling the block with 0xA5 makes any byte that SetBandwidthDefaults skips visible
    // afterwards.
    std::vector<uint8_t> block(kBandwidthSettingsSize, 0xA5);
    SetBandwidthDefaults(block.data());
    const BandwidthSettings& s = AsBandwidthSettings(block.data());
    EXPECT_EQ(s.version, 256);
    EXPECT_EQ(s.lumaBandwidth, 4000);
    EXPECT_EQ(s.chromaBandwidth, 1000);
    EXPECT_EQ(s.sampleRate, 13500000);
    EXPECT_EQ(s.preset, 4);
    EXPECT_EQ(s.splitPosition, 0);
    EXPECT_EQ(s.lumaEnabled, 1);
    EXPECT_EQ(s.chromaEnabled, 1);
    // Bytes 32 to 247 must keep the fill, so setting defaults writes only the fields outside that
    // range.
    for (int i = 32; i < 248; ++i) EXPECT_EQ(block[size_t(i)], 0xA5) << i;
}

// The one-multiply division equals truncating division and the clamp for
// every divisor a usable kernel can have and every sum of products. Both
// sides are non-decreasing step functions of acc, so they agree everywhere
// once they agree on both sides of every step q x S (q = 0..256); above
// 256 S both give 255, below 0 both give 0.
TEST(BandwidthFastPath, ByteDivisionOverTheWholeDomain) {
    // 49 taps, each at most 32768 in magnitude, times the largest sample 255.
    const int32_t kLargestSum = 49 * 32768 * 255;  // |sum of products| of any usable kernel
    int64_t mismatches = 0;
    for (int32_t s = 1; s <= kMaxUsableKernelSum; ++s) {
        const ByteDivider divide(s);
        int32_t wrong = 0;
        for (int32_t q = 1; q <= 255; ++q) {
            // Checks both sides of step q: exactly q × s must give q, and one less must give q -
            // 1.
            wrong += divide(q * s) != q;
            wrong += divide(q * s - 1) != q - 1;
        }
        wrong += divide(256 * s) != 255;
        wrong += divide(256 * s - 1) != 255;
        wrong += divide(0) != 0;
        // The extreme sums must clamp to 255 and 0 like the literal division.
        wrong += divide(kLargestSum) != 255;
        wrong += divide(-kLargestSum) != 0;
        wrong += divide(-1) != 0;
        mismatches += wrong;
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(BandwidthFastPath, FrameEqualsTheLiteralProcessing) {
    std::mt19937 rng(11);
    struct Case {
        const char* what;
        LowpassKernel luma, chroma;
    };
    const Case cases[] = {
        {"designed defaults", Designed(false), Designed(true)},
        {"designed 600 kHz chroma, negative end taps", Designed(false, 3000, 600),
         Designed(true, 3000, 600)},
        {"random symmetric", RandomKernel(rng, 17, true), RandomKernel(rng, 49, true)},
        {"random asymmetric", RandomKernel(rng, 49, false), RandomKernel(rng, 3, false)},
        {"single taps", RandomKernel(rng, 1, false), RandomKernel(rng, 1, true)},
    };
    // Narrow frames, and widths around the wide paths' groups of 16 and 32.
    const int widths[] = {1, 2, 7, 31, 33, 47, 63, 97, 160, 721};
    for (const Case& c : cases)
        for (int w : widths) {
            SCOPED_TRACE(std::string(c.what) + " width " + std::to_string(w));
            // Three rows, seeded by the width, so each width gets different content.
            const TestFrame src = SeededFrame(w, 3, uint32_t(w));
            // Bits 0 and 1 of flags cover all four luma and chroma on/off combinations.
            for (int flags = 0; flags < 4; ++flags) {
                const bool lumaOn = flags & 1, chromaOn = flags & 2;
                EXPECT_EQ(HashFrame(Filter(src, c.luma, c.chroma, lumaOn, chromaOn)),
                          HashFrame(LiteralFrame(src, c.luma, c.chroma, lumaOn, chromaOn)))
                    << flags;
            }
        }
}

// The packed conversion and the way back give the literal bytes for every
// one of the 2^24 colours (alpha varied along too).
TEST(BandwidthFastPath, RoundTripOfEveryColour) {
    // Both stages are off below, so the all-zero kernels are never applied.
    const LowpassKernel none{};
    TestFrame src(4096, 16);
    int mismatchedRows = 0;
    for (uint32_t slab = 0; slab < 256; ++slab) {
        // Slab supplies red and i supplies green and blue, so 256 slabs of 4096 × 16 pixels cover
        // all 2^24 colours. Alpha is the low byte of i × 7.
        for (uint32_t i = 0; i < 65536; ++i) src.pixels[i] = (slab << 16 | i) | (i * 7u) << 24;
        mismatchedRows += HashFrame(Filter(src, none, none, false, false)) !=
                          HashFrame(LiteralFrame(src, none, none, false, false));
    }
    EXPECT_EQ(mismatchedRows, 0);
}

TEST(BandwidthFrame, WideFramesRenderFully) {
    // 3840 + 2 x 25 samples would overflow lines of 1000.
    const TestFrame src = SeededFrame(3840, 2, 5);
    const LowpassKernel l = Designed(false, 4000, 300), c = Designed(true, 4000, 300);
    // The overflow case depends on this 300 kHz design producing 37 taps.
    ASSERT_EQ(l.tapCount, 37);
    EXPECT_EQ(HashFrame(Filter(src, l, c, true, true)),
              HashFrame(LiteralFrame(src, l, c, true, true)));
}

TEST(BandwidthFrame, UniformFramesOnlyMakeTheRoundTrip) {
    const LowpassKernel l = Designed(false), c = Designed(true);
    for (uint32_t colour : {Pixel(255, 0, 0, 0), Pixel(255, 255, 255, 255), Pixel(9, 255, 0, 0),
                            Pixel(200, 30, 200, 90), Pixel(0, 16, 235, 128)}) {
        SCOPED_TRACE(colour);
        // A uniform 37 × 4 frame: every filter window sees one value, so a positive-sum kernel
        // gives back v × sum / sum = v.
        const TestFrame src(37, 4, colour);
        const TestFrame roundTrip = Filter(src, l, c, false, false);
        // Filtering both signals must therefore equal the plain round trip.
        EXPECT_EQ(HashFrame(Filter(src, l, c, true, true)), HashFrame(roundTrip));
        // The round trip is near the colour (the tables are not exact inverses).
        const uint32_t p = roundTrip.at(5, 1);
        for (int shift : {16, 8, 0})
            EXPECT_NEAR(int(p >> shift & 255), int(colour >> shift & 255), 4);
        // Alpha must come through exactly.
        EXPECT_EQ(p >> 24, colour >> 24);
    }
}

// Left half grey 50, right half grey 200: greys go through Y/Cb/Cr exactly
// (Cb = Cr = 128), so the output is the filtered luma in all three components.
TEST(BandwidthFrame, VerticalEdgeSoftenedSymmetricallyHorizontalEdgeKept) {
    const LowpassKernel l = Designed(false), c = Designed(true);
    const int w = 40, edge = 20;
    TestFrame vertical(w, 3, Pixel(255, 50, 50, 50)), horizontal(w, 6, Pixel(255, 50, 50, 50));
    for (int y = 0; y < 3; ++y)
        for (int x = edge; x < w; ++x) vertical.at(x, y) = Pixel(255, 200, 200, 200);
    for (int y = 3; y < 6; ++y)
        for (int x = 0; x < w; ++x) horizontal.at(x, y) = Pixel(255, 200, 200, 200);

    const TestFrame out = Filter(vertical, l, c, true, true);
    int softened = 0;
    for (int k = 0; k < edge; ++k) {
        // Row 1 is compared at matching distances k on each side of the edge.
        const int left = int(out.at(edge - 1 - k, 1) & 255), right = int(out.at(edge + k, 1) & 255);
        // Mirror images about the edge, up to the truncating division.
        EXPECT_NEAR(left - 50, 200 - right, 1) << k;
        softened += left != 50;
        // All three rows are identical, so the outer rows must match each other.
        EXPECT_EQ(out.at(edge + k, 0), out.at(edge + k, 2));
    }
    EXPECT_GE(softened, 3);
    // Columns far from the edge keep the exact grey.
    EXPECT_EQ(out.at(0, 1), Pixel(255, 50, 50, 50));
    EXPECT_EQ(out.at(w - 1, 1), Pixel(255, 200, 200, 200));

    // Each row of the horizontal-edge frame is uniform grey, so along-row filtering leaves every
    // pixel unchanged and greys convert exactly.
    EXPECT_EQ(HashFrame(Filter(horizontal, l, c, true, true)), HashFrame(horizontal));
}

TEST(BandwidthFrame, EnableFlagsChooseTheSignals) {
    const LowpassKernel l = Designed(false), c = Designed(true);
    // A grey step (luma only) next to a red/blue step of the same luma area.
    TestFrame src(60, 2, Pixel(255, 50, 50, 50));
    for (int x = 10; x < 20; ++x) src.at(x, 0) = Pixel(255, 200, 200, 200);
    // The colour step at column 40 changes only chroma.
    for (int x = 0; x < 60; ++x) src.at(x, 1) = x < 40 ? Pixel(255, 200, 0, 0) : Pixel(255, 0, 0, 200);
    const TestFrame chromaOnly = Filter(src, l, c, false, true);
    const TestFrame lumaOnly = Filter(src, l, c, true, false);
    const TestFrame neither = Filter(src, l, c, false, false);
    // Luma detail stays with luma off; chroma edges smear with chroma on.
    for (int x = 0; x < 40; ++x) EXPECT_EQ(chromaOnly.at(x, 0), neither.at(x, 0)) << x;
    // The pixels on both sides of the red/blue boundary must change once chroma is filtered.
    EXPECT_NE(chromaOnly.at(39, 1), neither.at(39, 1));
    EXPECT_NE(chromaOnly.at(40, 1), neither.at(40, 1));
    // Column 10 starts the bright grey run, so luma filtering must soften it.
    EXPECT_NE(lumaOnly.at(10, 0), neither.at(10, 0));
}

TEST(BandwidthFrame, AlphaCopiedAndUnusableKernelsPassTheSignal) {
    const TestFrame src = SeededFrame(50, 7, 3);
    const LowpassKernel l = Designed(false), c = Designed(true);
    const TestFrame out = Filter(src, l, c, true, true);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 50; ++x) ASSERT_EQ(out.at(x, y) >> 24, src.at(x, y) >> 24);
    LowpassKernel broken = l;
    // A zero sum must make the luma stage act as if it were off.
    broken.coefficientSum = 0;
    EXPECT_EQ(HashFrame(Filter(src, broken, c, true, true)),
              HashFrame(Filter(src, l, c, false, true)));
    broken = c;
    // A 51-tap chroma kernel must make the chroma stage act as if it were off.
    broken.tapCount = 51;
    EXPECT_EQ(HashFrame(Filter(src, l, broken, true, true)),
              HashFrame(Filter(src, l, c, true, false)));
}

TEST(BandwidthFrame, EmptyAndMismatchedFrames) {
    const LowpassKernel l = Designed(false), c = Designed(true);
    TestFrame empty(0, 5), dst(0, 5);
    // A zero width must return without writing anything.
    BandwidthFilterFrame(empty.frame, dst.frame, l, c, true, true);  // nothing to do
    // A smaller destination gets the shared area and nothing beyond it.
    const TestFrame src = SeededFrame(30, 10, 8);
    // The 20 × 6 destination is pre-filled so untouched pixels can be detected.
    TestFrame small(20, 6, 0x12345678u);
    BandwidthFilterFrame(src.frame, small.frame, l, c, true, true);
    // Both frames are bottom row first: picture row y of the small frame is
    // memory row 5 - y, the source's picture row y + 4.
    int changed = 0;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 20; ++x) {
            changed += small.at(x, y) != 0x12345678u;
            EXPECT_EQ(small.at(x, y) >> 24, src.at(x, y + 4) >> 24);
        }
    // 120 = 20 × 6, so every pixel of the smaller destination was written.
    EXPECT_EQ(changed, 120);
}

}  // namespace
