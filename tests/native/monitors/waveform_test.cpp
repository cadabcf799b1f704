// Waveform monitor: scale, graticule geometry, trace rows, row steps,
// chroma bars, the sample cross and the 2 x 2 reduction.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "framework/color/color_tables.h"
#include "framework/monitors/waveform.h"
#include "tests/support/test_frames.h"

namespace {

// W and H are the work image's size; the reduction test reads rows up to 239 and columns up to 319
// of it for a 160 x 120 output, so the work image is at least 320 x 240.
constexpr int32_t W = kWaveformWorkWidth, H = kWaveformWorkHeight;

// One levels choice and the scale ComputeWaveformScale is expected to give it for a 160-column
// source.
struct ScaleCase {
    Levels levels;
    int32_t lowIre, highIre, plotH, marginY, codeOffset;
};

// Full range gives 0..100 IRE with no code offset; 235/16 with a black IRE of 200 gives 0..110 and
// offset 1; 235/16 without it reaches down to -10, so the plot shrinks to 216 rows with a 12-row
// margin.
const ScaleCase kScales[] = {
    {{255, 0, 0}, 0, 100, 220, 10, 0},
    {{235, 16, 200}, 0, 110, 220, 10, 1},
    {{235, 16, 0}, -10, 110, 216, 12, 6},
};

// marginX and lastCol are the same for every levels choice here, so the horizontal layout follows
// the source width alone.
TEST(WaveformScaleTest, LevelsChoices) {
    for (const ScaleCase& c : kScales) {
        // The trace key is white * 1000 + black, e.g. 235016 for 235/16.
        SCOPED_TRACE(c.levels.white * 1000 + c.levels.black);
        WaveformScale s = ComputeWaveformScale(160, c.levels);
        EXPECT_EQ(s.lowIre, c.lowIre);
        EXPECT_EQ(s.highIre, c.highIre);
        EXPECT_EQ(s.span, c.highIre - c.lowIre);
        EXPECT_EQ(s.plotH, c.plotH);
        EXPECT_EQ(s.marginY, c.marginY);
        EXPECT_EQ(s.codeOffset, c.codeOffset);
        EXPECT_EQ(s.marginX, 29);
        EXPECT_EQ(s.lastCol, 310);
    }
}

// Top-down row of the work image where a luma code is plotted.
int32_t TraceY(const WaveformScale& s, int32_t luma) { return H - 1 - WaveformLevelRow(s, luma + s.codeOffset); }

// Labelled lines fall every 20 IRE, unlabelled ones halfway between, plus -10 and 110 when the
// scale reaches them; the setup (7.5 IRE) line is kept out of both lists and checked on its own.
TEST(WaveformGraticuleTest, LabelsAndUnlabelledLines) {
    struct { Levels levels; std::vector<int32_t> labelled, unlabelled; } cases[] = {
        {{255, 0, 0}, {0, 20, 40, 60, 80, 100}, {10, 30, 50, 70, 90}},
        {{235, 16, 0}, {0, 20, 40, 60, 80, 100}, {-10, 10, 30, 50, 70, 90, 110}},
    };
    for (const auto& c : cases) {
        WaveformScale s = ComputeWaveformScale(160, c.levels);
        // The array is sized to the maximum; WaveformGraticule returns how many entries it filled.
        WaveformGraticuleLine lines[kMaxWaveformGraticuleLines];
        int n = WaveformGraticule(s, lines);
        std::vector<int32_t> labelled, unlabelled;
        const WaveformGraticuleLine* setup = nullptr;
        std::set<int32_t> ys;
        for (int i = 0; i < n; ++i) {
            if (lines[i].setup) {
                setup = &lines[i];
                continue;
            }
            (lines[i].labelled ? labelled : unlabelled).push_back(lines[i].ire);
            EXPECT_EQ(lines[i].y % 2, 1);  // fills exactly one reduced row
            // Labelled lines start at marginX to leave room for their labels, unlabelled ones at W
            // - lastCol, as far from the left edge as lastCol is from the right.
            EXPECT_EQ(lines[i].x0, lines[i].labelled ? s.marginX : W - s.lastCol);
            EXPECT_EQ(lines[i].x1, s.lastCol);
            ys.insert(lines[i].y);
        }
        EXPECT_EQ(labelled, c.labelled);
        EXPECT_EQ(unlabelled, c.unlabelled);
        // No two non-setup lines share a row: the set of rows is as large as the two lists
        // together.
        EXPECT_EQ(ys.size(), labelled.size() + unlabelled.size());
        // ASSERT rather than EXPECT because setup is dereferenced below; the setup line is present
        // even when blackIre is 0.
        ASSERT_NE(setup, nullptr);
        // The 7.5 IRE line lies between the 0 and 10 lines (y grows downwards).
        int32_t y0 = 0, y10 = 0;
        for (int i = 0; i < n; ++i) {
            if (!lines[i].setup && lines[i].ire == 0) y0 = lines[i].y;
            if (!lines[i].setup && lines[i].ire == 10) y10 = lines[i].y;
        }
        EXPECT_LT(setup->y, y0);
        EXPECT_GT(setup->y, y10);
    }
}

// White lands on the 100 IRE line and, without setup, black on the 0 line:
// in the same row of the reduced image (exactly the same work row for
// 255/0/0; the codes of a line are truncated, so elsewhere the trace may sit
// on the line's other half).
TEST(WaveformGraticuleTest, WhiteAndBlackLandOnThe100And0Lines) {
    // For full range the rows of 255 and 0 are 220 apart, the plotH of that scale, so the whole
    // code range spans the plot.
    WaveformScale full = ComputeWaveformScale(160, Levels{255, 0, 0});
    EXPECT_EQ(TraceY(full, 255), 9);
    EXPECT_EQ(TraceY(full, 0), 229);
    for (const ScaleCase& c : kScales) {
        SCOPED_TRACE(c.levels.white * 1000 + c.levels.black);
        WaveformScale s = ComputeWaveformScale(160, c.levels);
        WaveformGraticuleLine lines[kMaxWaveformGraticuleLines];
        int n = WaveformGraticule(s, lines);
        for (int i = 0; i < n; ++i) {
            if (lines[i].setup) continue;
            if (lines[i].ire == 100) {
                EXPECT_EQ(TraceY(s, c.levels.white) / 2, lines[i].y / 2);
            }
            // With setup, black sits on the 7.5 IRE line instead, so the 0 line is only checked
            // when blackIre is 0.
            if (lines[i].ire == 0 && c.levels.blackIre == 0) {
                EXPECT_EQ(TraceY(s, c.levels.black) / 2, lines[i].y / 2);
            }
        }
    }
}

// The word a trace pixel holds at intensity 65536, the largest intensity these tests use.
uint32_t Luma() { return ScaledPixel(kWaveformLumaColor, 65536); }

// Work image with the portable graticule, the trace of `source` on it.
TestFrame Trace(TestFrame& source, const WaveformOptions& o) {
    // The graticule is painted first and the trace drawn over it, the same order the fast-path
    // test uses.
    TestFrame work(W, H);
    // The scale comes from the source width, so trace columns follow the source columns.
    WaveformScale s = ComputeWaveformScale(source.width(), o.levels);
    PaintWaveformGraticuleLines(work.frame, s);
    DrawWaveformTrace(source.frame, work.frame, s, o);
    return work;
}

// Counts exact word matches; a trace row lit across the whole plot gives 282.
int CountInRow(const TestFrame& work, int32_t y, uint32_t word) {
    int n = 0;
    for (int32_t x = 0; x < W; ++x) n += work.at(x, y) == word;
    return n;
}

// The expected steps match 120 / lineCount rounded to nearest (3.43 to 3, 1.5 to 2, 24 to 24); 0
// and counts above the height give 1.
TEST(WaveformTraceTest, RowStepsForLineCounts) {
    EXPECT_EQ(ScopeRowStep(35, 120), 3);
    EXPECT_EQ(ScopeRowStep(0, 120), 1);
    EXPECT_EQ(ScopeRowStep(5, 120), 24);
    EXPECT_EQ(ScopeRowStep(80, 120), 2);
    EXPECT_EQ(ScopeRowStep(500, 120), 1);

    // Memory rows 0, 3, 6, ... white, the rest black: 35 lines see only
    // white, every line sees both, a single line sees its own row only.
    TestFrame source(160, 120);
    for (int32_t y = 0; y < 120; ++y)
        for (int32_t x = 0; x < 160; ++x) source.at(x, 119 - y) = y % 3 == 0 ? 0xFFFFFFFF : 0xFF000000;
    WaveformScale s = ComputeWaveformScale(160, Levels{255, 0, 0});
    struct { int32_t lineCount, firstLine; bool white, black; } cases[] = {
        {35, 0, true, false}, {0, 0, true, true}, {-1, 1, false, true}, {-1, 3, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lineCount);
        WaveformOptions o;
        o.lineCount = c.lineCount;
        o.firstLine = c.firstLine;
        TestFrame work = Trace(source, o);
        // 282 columns is marginX 29 through lastCol 310 inclusive, i.e. every source column
        // reached that level.
        EXPECT_EQ(CountInRow(work, TraceY(s, 255), Luma()) == 282, c.white);
        EXPECT_EQ(CountInRow(work, TraceY(s, 0), Luma()) == 282, c.black);
    }
}

// With shown false the trace call leaves the work image untouched, so it hashes like the graticule
// alone.
TEST(WaveformTraceTest, NotShownLeavesTheGraticule) {
    TestFrame source = SeededFrame(160, 120, 3);
    WaveformOptions o;
    o.shown = false;
    TestFrame work = Trace(source, o);
    TestFrame graticule(W, H);
    PaintWaveformGraticuleLines(graticule.frame, ComputeWaveformScale(160, o.levels));
    EXPECT_EQ(HashFrame(work), HashFrame(graticule));
}

// Grey has zero chroma amplitude, so no pixel anywhere takes the bar colour.
TEST(WaveformTraceTest, ChromaBarsSpanTheAmplitudeAndSpareTheTrace) {
    WaveformScale s = ComputeWaveformScale(160, Levels{255, 0, 0});
    uint32_t chroma = ScaledPixel(kWaveformChromaColor, 65536);
    WaveformOptions o;
    o.chroma = true;
    o.lineCount = -1;
    TestFrame grey(160, 1, 0xFF808080);
    TestFrame work = Trace(grey, o);
    for (int32_t y = 0; y < H; ++y) ASSERT_EQ(CountInRow(work, y, chroma), 0);

    // Saturated red: luma 76, amplitude 161; bar from level 0 up to, not
    // including, min(76 + 161, maxLevel).
    TestFrame red(160, 1, 0xFFFF0000);
    TestFrame redWork = Trace(red, o);
    int32_t c = 200;  // a column clear of every graticule line's gaps
    // FrameRow indexes memory rows, which run bottom-up, so WaveformLevelRow gives them directly
    // (TraceY needs H - 1 - for top-down at()); the bar covers bottom up to, but not including,
    // top.
    int32_t top = WaveformLevelRow(s, std::min(76 + 161, s.maxLevel));
    int32_t bottom = WaveformLevelRow(s, 0);
    for (int32_t row = 0; row < H; ++row) {
        uint32_t p = FrameRow(redWork.frame, row)[c];
        bool inBar = row >= bottom && row < top;
        // The trace pixel at luma 76 is drawn over the bar.
        if (row == WaveformLevelRow(s, 76)) {
            EXPECT_EQ(p, Luma());
        } else if (inBar) {
            // Inside the bar a pixel may also hold a graticule or setup line colour where such a
            // line crosses this column.
            EXPECT_TRUE(p == chroma || p == ScaledPixel(kGraticuleColor, 65536) ||
                        p == ScaledPixel(kSetupLineColor, 65536))
                << row;
        } else {
            EXPECT_NE(p, chroma) << row;
        }
    }
}

// A white sample at source column 0 puts the cross at the 255 level row and at column marginX.
TEST(WaveformTraceTest, SampleCrossAndItsClipping) {
    WaveformScale s = ComputeWaveformScale(160, Levels{255, 0, 0});
    uint32_t marker = ScaledPixel(kScopeMarkerColor, 65536);
    SampleStats stats{};
    stats.sampleR = stats.sampleG = stats.sampleB = 255;
    stats.sampleX = 0;
    stats.sampleY = 0;
    WaveformOptions o;
    o.stats = &stats;
    o.markSample = true;
    TestFrame source(160, 120, 0xFF000000);
    TestFrame work = Trace(source, o);
    int32_t r = WaveformLevelRow(s, 255);
    int32_t x = s.marginX;  // left end of the 100 IRE line
    // The cross has two-pixel-thick arms over -4..4 in each direction: 18 horizontal and 18
    // vertical points sharing 4, so the set holds 32.
    std::set<std::pair<int32_t, int32_t>> expected;
    for (int32_t d = -4; d <= 4; ++d) {
        expected.insert({x + d, r});
        expected.insert({x + d, r + 1});
        expected.insert({x, r + d});
        expected.insert({x + 1, r + d});
    }
    int painted = 0;
    for (int32_t row = 0; row < H; ++row)
        for (int32_t col = 0; col < W; ++col)
            if (FrameRow(work.frame, row)[col] == marker) {
                ++painted;
                EXPECT_TRUE(expected.count({col, row})) << col << "," << row;
            }
    // Exactly those 32 pixels carry the marker colour, and no others.
    EXPECT_EQ(painted, int(expected.size()));

    // A sample whose cross hangs over the right edge paints what is inside.
    stats.sampleX = 167;  // x = 293 + 29 = 322: the cross hangs over the edge
    stats.sampleR = stats.sampleG = stats.sampleB = 0;
    TestFrame edge = Trace(source, o);
    int inside = 0;
    for (int32_t row = 0; row < H; ++row)
        for (int32_t col = 0; col < W; ++col) inside += FrameRow(edge.frame, row)[col] == marker;
    // A clipped cross paints some pixels but fewer than the 32 of a whole one.
    EXPECT_GT(inside, 0);
    EXPECT_LT(inside, int(expected.size()));
}

// Each output pixel is the truncated per-channel mean of its 2 x 2 work block; the output starts
// filled with a marker so an unwritten pixel fails, and corners and middles are sampled.
TEST(WaveformReductionTest, AveragesTwoByTwoBlocks) {
    TestFrame work = SeededFrame(W, H, 11);
    TestFrame out(160, 120, 0xDEADBEEF);
    ReduceWaveform(work.frame, out.frame);
    for (int32_t j : {0, 57, 119})
        for (int32_t i : {0, 80, 159}) {
            uint32_t sum[3] = {0, 0, 0};
            for (int32_t dy = 0; dy < 2; ++dy)
                for (int32_t dx = 0; dx < 2; ++dx) {
                    uint32_t p = FrameRow(work.frame, 2 * j + dy)[2 * i + dx];
                    sum[0] += (p >> 16) & 255;
                    sum[1] += (p >> 8) & 255;
                    sum[2] += p & 255;
                }
            // The expected word has no alpha bits, so reduced pixels carry a zero top byte.
            EXPECT_EQ(FrameRow(out.frame, j)[i], (sum[0] / 4) << 16 | (sum[1] / 4) << 8 | (sum[2] / 4));
        }
}

// Degenerate levels (near-equal, inverted, huge, zero, out-of-range black IRE) with widths from 0
// to wider than the work image: the scale factors must stay at least 1 and lastCol inside the
// image, and drawing, with chroma and a far-off sample, only has to complete.
TEST(WaveformBadInputTest, DegenerateLevelsAndSourcesDrawWithinTheImage) {
    const Levels levels[] = {{255, 254, 0}, {255, 0, 99}, {1000000, -1000000, 0}, {16, 235, 0}, {0, 0, 0},
                             {255, 0, -99999}};
    for (const Levels& l : levels) {
        for (int32_t width : {0, 1, 7, 160, 4000}) {
            WaveformScale s = ComputeWaveformScale(width, l);
            EXPECT_GE(s.yScale, 1);
            EXPECT_GE(s.xScale, 1);
            EXPECT_LT(s.lastCol, W);
            // A zero width also gives a zero-height source.
            TestFrame source = SeededFrame(width, width ? 3 : 0, 5);
            WaveformOptions o;
            o.levels = l;
            o.chroma = true;
            SampleStats stats{};
            // The sample column lies far beyond any image column.
            stats.sampleX = 1 << 30;
            o.stats = &stats;
            o.markSample = true;
            TestFrame work(W, H);
            DrawWaveformTrace(source.frame, work.frame, s, o);
        }
    }
}

}  // namespace

namespace {

// One colour for every distinct (luma, chroma amplitude) pair of the 2^24
// colours: what the trace and its bar depend on. Laid out 160 to a row in a
// scrambled order so that bars of different rows overlap in every way.
TestFrame EveryLumaAmplitudePair() {
    // Keeps the first colour of each (luma, amplitude) key; the 256 * 256 table indexes luma and
    // amplitude each below 256.
    std::vector<uint32_t> colours;
    std::vector<bool> seen(256 * 256, false);
    for (uint32_t rgb = 0; rgb < (1u << 24); ++rgb) {
        int32_t r = rgb >> 16, g = (rgb >> 8) & 255, b = rgb & 255, u, v;
        ChromaOf(r, g, b, &u, &v);
        size_t key = size_t(LumaOf(r, g, b)) * 256 + size_t(ChromaAmplitude(u, v));
        if (seen[key]) continue;
        seen[key] = true;
        colours.push_back(0xFF000000u | rgb);
    }
    // Fisher-Yates shuffle driven by a linear congruential generator with a fixed seed, so every
    // run gets the same order.
    uint32_t state = 12345;
    for (size_t i = colours.size(); i > 1; --i) {
        state = state * 1664525u + 1013904223u;
        std::swap(colours[i - 1], colours[state % i]);
    }
    // Rounded up; the unused end of the last row stays black.
    int32_t rows = int32_t((colours.size() + 159) / 160);
    TestFrame f(160, rows, 0xFF000000);
    for (size_t i = 0; i < colours.size(); ++i) FrameRow(f.frame, int32_t(i / 160))[i % 160] = colours[i];
    return f;
}

// DrawWaveformTrace must match DrawWaveformTraceLiteral byte for byte over 3 scales, 4 intensities
// and line counts 0 and 35, 24 runs in all.
TEST(WaveformFastPathTest, DeferredChromaEqualsTheLiteralOrder) {
    TestFrame source = EveryLumaAmplitudePair();
    // More than 100 rows of 160 means more than 16000 distinct pairs.
    ASSERT_GT(source.height(), 100);
    for (const ScaleCase& c : kScales)
        for (int32_t intensity : {65536, 8192, 300, 1})
            for (int32_t lines : {0, 35}) {
                // The key packs white, intensity and line count, e.g. 255000000 + 6553600 + 35.
                SCOPED_TRACE(c.levels.white * 1000000 + intensity * 100 + lines);
                WaveformOptions o;
                o.levels = c.levels;
                o.chroma = true;
                o.intensity = intensity;
                o.lineCount = lines;
                WaveformScale s = ComputeWaveformScale(source.width(), c.levels);
                TestFrame fast(W, H), literal(W, H);
                PaintWaveformGraticuleLines(fast.frame, s);
                PaintWaveformGraticuleLines(literal.frame, s);
                DrawWaveformTrace(source.frame, fast.frame, s, o);
                DrawWaveformTraceLiteral(source.frame, literal.frame, s, o);
                ASSERT_EQ(HashFrame(fast), HashFrame(literal));
            }
}

}  // namespace
