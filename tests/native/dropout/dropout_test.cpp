/*
 * Tests the dropout repair filter from its settings record to its pass: the default words, the
 * central-pixel choice on small windows, RepairDropouts on short columns of rows at and around the
 * luma thresholds, window lengths, a padded destination, the table-luma bound the pass relies on,
 * agreement with a pixel-by-pixel pass, and the host execute path with good, missing, short and
 * random blocks. Lines and Repaired build two identical columns from picture rows and run the pass
 * into a destination prefilled with 0xDEADBEEF. Sensitivities become luma codes as sensitivity *
 * 255 / 100 in 64 bits, so 95 gives 242 and 8 gives 20.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "filters/dropout/dropout_definition.h"
#include "filters/dropout/dropout_presets.h"
#include "filters/dropout/dropout_process.h"
#include "filters/dropout/dropout_settings.h"
#include "framework/color/color_tables.h"
#include "framework/host/numeric.h"
#include "tests/support/execute_helpers.h"

namespace {

// Opaque grey, white and black: at sensitivities 95 and 8 (codes 242 and 20) W's luma 255 is above
// the white code and K's 0 below the black code, so both are suspect on an inner line.
const uint32_t G = Pixel(255, 128, 128, 128);
const uint32_t W = Pixel(255, 255, 255, 255);
const uint32_t K = Pixel(255, 0, 0, 0);

// A pixel of exactly the given luma (grey with a blue nudge).
uint32_t PixelOfLuma(int32_t luma) {
    // Grey levels are tried from 0 upwards and blue within each, so the first match has the lowest
    // grey; a luma no colour gives reports a failure and returns 0.
    for (int32_t v = 0; v < 256; ++v)
        for (int32_t b = 0; b < 256; ++b)
            if (LumaOf(v, v, b) == luma) return Pixel(255, uint32_t(v), uint32_t(v), uint32_t(b));
    ADD_FAILURE() << "no pixel of luma " << luma;
    return 0;
}

// Two columns; rows[i] is picture row i (top first).
TestFrame Lines(const std::vector<uint32_t>& rows) {
    // Both columns carry the same rows, so Repaired can check that the pass treats each column
    // alike.
    TestFrame f(2, int32_t(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y) f.at(0, int32_t(y)) = f.at(1, int32_t(y)) = rows[y];
    return f;
}

// The destination starts as 0xDEADBEEF so any pixel the pass fails to write shows in the result;
// the returned vector holds column 0 after each row is checked against column 1.
std::vector<uint32_t> Repaired(const std::vector<uint32_t>& rows, int32_t white, int32_t black,
                               int32_t window = kDropoutWindowLength) {
    memory_host::Install();
    TestFrame in = Lines(rows), out(2, int32_t(rows.size()), 0xDEADBEEF);
    RepairDropouts(in.frame, out.frame, window, white, black);
    std::vector<uint32_t> got;
    for (size_t y = 0; y < rows.size(); ++y) {
        EXPECT_EQ(out.at(0, int32_t(y)), out.at(1, int32_t(y)));
        got.push_back(out.at(0, int32_t(y)));
    }
    return got;
}

// The block is first filled with 0xAB so that a word SetDropoutDefaults leaves unwritten cannot
// pass by chance; word 0 is the version word the execute test later overwrites, and 95 and 8 are
// the sensitivities the streak cases use.
TEST(DropoutSettings, DefaultsAndThresholds) {
    uint8_t block[kDropoutSettingsSize];
    std::memset(block, 0xAB, sizeof block);
    SetDropoutDefaults(block);
    const int32_t want[7] = {256, 0, 95, 0, 8, 0, 0};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(ReadInt32(block + 4 * i), want[i]) << i;
}

// Only R, G and B are compared (the alpha case), ties go to the later index, and with three
// distinct values the middle one wins: in {Y, Z, X} Z's red 12 lies between 10 and 200; a null
// window of length 0 gives index 0.
TEST(PickDropoutCentralPixel, Windows) {
    const uint32_t X = Pixel(0, 10, 20, 30), Y = Pixel(0, 200, 20, 30), Z = Pixel(0, 12, 20, 30);
    struct Case {
        const char* what;
        std::vector<uint32_t> window;
        int32_t expected;
    };
    const Case cases[] = {
        {"all equal: the last", {X, X, X}, 2},
        {"odd centre, equal ends: the later end", {X, Y, X}, 2},
        {"centre agrees with below", {X, X, Y}, 1},
        {"centre agrees with above", {Y, X, X}, 2},
        {"nearest of three", {Y, Z, X}, 1},
        {"alpha is not compared", {Pixel(1, 9, 9, 9), Pixel(200, 9, 9, 9), Y}, 1},
        {"one pixel", {Y}, 0},
        {"five: Z sits between the others", {X, Y, Y, Z, X}, 3},
        {"five with ties: the last of the equals", {X, Y, X, Y, X}, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PickDropoutCentralPixel(c.window.data(), int32_t(c.window.size())), c.expected) << c.what;
    EXPECT_EQ(PickDropoutCentralPixel(nullptr, 0), 0);
}

// The thresholds are strict: at white 95 the code is 242, so luma 242 stays and 243 is repaired;
// at black 8 the code is 20, so 20 stays and 19 goes. White -1 gives code -2 (truncating
// division), below every luma, so every inner pixel is tested; INT32_MAX and INT32_MIN give codes
// far outside 0..255, so nothing is.
TEST(RepairDropouts, Streaks) {
    const uint32_t above = Pixel(1, 128, 128, 128), below = Pixel(2, 128, 128, 128);
    const uint32_t grey90 = Pixel(5, 90, 90, 90), grey100 = Pixel(6, 100, 100, 100);
    const uint32_t w1 = Pixel(1, 255, 255, 255), w2 = Pixel(2, 255, 255, 255),
                   w3 = Pixel(3, 255, 255, 255), w4 = Pixel(4, 255, 255, 255),
                   w5 = Pixel(5, 255, 255, 255);
    // Pixels of exactly the boundary lumas, so the cases below land on each side of the codes 242
    // and 20.
    const uint32_t at242 = PixelOfLuma(242), at243 = PixelOfLuma(243);
    const uint32_t at20 = PixelOfLuma(20), at19 = PixelOfLuma(19);
    struct Case {
        const char* what;
        std::vector<uint32_t> rows;  // picture rows, top first
        int32_t white, black;
        std::vector<uint32_t> expected;
    };
    const Case cases[] = {
        {"one-line white streak goes", {G, G, W, G, G}, 95, 8, {G, G, G, G, G}},
        {"one-line black streak goes", {G, G, K, G, G}, 95, 8, {G, G, G, G, G}},
        {"two-line streak survives", {G, W, W, G, G}, 95, 8, {G, W, W, G, G}},
        {"equal neighbours: the line above, alpha and all", {G, above, W, below, G}, 95, 8,
         {G, above, above, below, G}},
        // Picture line below is memory row - 1: it is the nearest here.
        {"memory order", {G, grey90, W, grey100, G}, 95, 8, {G, grey90, grey100, grey100, G}},
        {"white area takes the line above", {w1, w2, w3, w4, w5}, 95, 8, {w1, w1, w2, w3, w5}},
        {"top and bottom lines never change", {W, G, G, G, K}, 95, 8, {W, G, G, G, K}},
        {"luma 242 is not suspect", {G, G, at242, G, G}, 95, 8, {G, G, at242, G, G}},
        {"luma 243 is", {G, G, at243, G, G}, 95, 8, {G, G, G, G, G}},
        {"luma 20 is not suspect", {G, G, at20, G, G}, 95, 8, {G, G, at20, G, G}},
        {"luma 19 is", {G, G, at19, G, G}, 95, 8, {G, G, G, G, G}},
        {"white sensitivity 100 spares white", {G, G, W, G, G}, 100, 8, {G, G, W, G, G}},
        {"black sensitivity 0 spares black", {G, G, K, G, G}, 95, 0, {G, G, K, G, G}},
        {"huge sensitivities", {G, K, W, G, G}, INT32_MAX, INT32_MIN, {G, K, W, G, G}},
        {"negative white sensitivity: all suspect", {G, K, G, G, G}, -1, 8, {G, G, G, G, G}},
    };
    // Each case runs at the default window length; top and bottom rows lie outside any window and
    // are copied.
    for (const Case& c : cases) EXPECT_EQ(Repaired(c.rows, c.white, c.black), c.expected) << c.what;
}

// Eight rows with a streak two lines high: a window of five holds three greys against two whites,
// so the whites go; a window of three holds two whites and keeps them. The lengths 0, -3, 4, 17
// and INT32_MIN leave the frame as it was, and a window of one holds only the pixel itself.
TEST(RepairDropouts, WindowLength) {
    const std::vector<uint32_t> twoLines = {G, G, G, W, W, G, G, G};
    // Five lines out-vote a streak two lines high; three do not.
    EXPECT_EQ(Repaired(twoLines, 95, 8, 5), std::vector<uint32_t>(8, G));
    EXPECT_EQ(Repaired(twoLines, 95, 8, 3), twoLines);
    for (int32_t bad : {0, -3, 4, 17, INT32_MIN}) EXPECT_EQ(Repaired(twoLines, 95, 8, bad), twoLines);
    EXPECT_EQ(Repaired({G, W, G}, 95, 8, 1), std::vector<uint32_t>({G, W, G}));
}

// The destination keeps width 9 but gets a row stride of 12 pixels (48 bytes): the picture must
// match the unpadded result and the three padding words of each row must keep 0xDEADBEEF.
TEST(RepairDropouts, FramesOfOtherGeometry) {
    memory_host::Install();
    TestFrame in = SeededFrame(9, 7, 3), want(9, 7);
    RepairDropouts(in.frame, want.frame, 3, 60, 30);
    std::vector<uint32_t> wide(size_t(12 * 7), 0xDEADBEEF);
    FrameBuffer padded = in.frame;
    padded.rowBytes = 12 * 4;
    padded.pixels = wide.data();
    RepairDropouts(in.frame, padded, 3, 60, 30);
    for (int32_t y = 0; y < 7; ++y)
        for (int32_t x = 0; x < 12; ++x)
            ASSERT_EQ(FrameRow(padded, y)[x], x < 9 ? FrameRow(want.frame, y)[x] : 0xDEADBEEF);
}

// The pass skips the luma of pixels whose channels all lie strictly between
// the thresholds; that rests on the table luma never leaving min - 1 .. max + 1
// of the channels. Every colour.
TEST(RepairDropouts, TableLumaStaysWithinOneOfTheChannels) {
    // Every one of the 16,777,216 colours; FAIL ends the test at the first colour out of range.
    for (int32_t r = 0; r < 256; ++r)
        for (int32_t g = 0; g < 256; ++g)
            for (int32_t b = 0; b < 256; ++b) {
                const int32_t y = LumaOf(r, g, b);
                const int32_t most = std::max(r, std::max(g, b)), least = std::min(r, std::min(g, b));
                if (y > most + 1 || y < least - 1) FAIL() << r << " " << g << " " << b;
            }
}

// The pass as defined: every pixel of every inner row tested, one at a time.
void LiteralRepair(const TestFrame& in, TestFrame& out, int64_t white, int64_t black) {
    // The window here is fixed at three lines and only rows 1 to h - 2 are tested; every pixel is
    // read from in, so earlier repairs never feed later ones.
    const int32_t w = in.width(), h = in.height();
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t* row = FrameRow(in.frame, y);
            uint32_t p = row[x];
            if (y >= 1 && y < h - 1) {
                const int32_t luma = LumaOf((p >> 16) & 255, (p >> 8) & 255, p & 255);
                if (luma > white || luma < black) {
                    const uint32_t window[3] = {FrameRow(in.frame, y - 1)[x], p,
                                                FrameRow(in.frame, y + 1)[x]};
                    p = window[PickDropoutCentralPixel(window, 3)];
                }
            }
            FrameRow(out.frame, y)[x] = p;
        }
}

// Memory host first, since the pass under test runs on it.
TEST(RepairDropouts, EqualsThePixelByPixelPass) {
    memory_host::Install();
    // Seeded pictures with streaks, and near-threshold noise so that many
    // groups of four mix quiet and suspect pixels.
    std::vector<TestFrame> frames;
    frames.push_back(SeededFrame(37, 23, 5));
    frames.push_back(SeededFrame(6, 9, 6));
    TestFrame edgy(41, 13);
    uint32_t state = 99;
    for (uint32_t& p : edgy.pixels) {
        state = state * 1664525u + 1013904223u;
        // Channels land in 236..251 or 14..29, straddling the default codes 242 and 20, so
        // neighbouring pixels of a group of four fall on both sides.
        const uint32_t base = (state >> 31) ? 236 : 14;
        p = Pixel(state & 255, base + ((state >> 8) & 15), base + ((state >> 12) & 15),
                  base + ((state >> 16) & 15));
    }
    frames.push_back(edgy);
    // Few colours, many suspect: equal sums and ties between window pixels
    // at every turn. Alphas differ so that the chosen pixel shows.
    const uint32_t palette[5] = {W, K, G, Pixel(0, 250, 250, 240), Pixel(0, 128, 128, 120)};
    TestFrame ties(29, 31);
    for (uint32_t& p : ties.pixels) {
        state = state * 1664525u + 1013904223u;
        // The palette's RGB is kept and alpha comes from the generator, which carries on from the
        // edgy frame's state.
        p = (palette[(state >> 24) % 5] & 0x00FFFFFFu) | (state & 0xFF000000u);
    }
    frames.push_back(ties);
    // Streak rows every fifth line from row 2, white on odd rows and black on even, starting at
    // column y % 3 so that streaks begin at varied offsets within groups of four.
    for (TestFrame& in : frames)
        for (int32_t y = 2; y + 1 < in.height(); y += 5)
            for (int32_t x = y % 3; x < in.width(); ++x) in.at(x, y) = (y % 2) ? W : K;
    for (const TestFrame& in : frames)
        for (int32_t white = -5; white <= 105; white += 5)
            for (int32_t black : {-1, 0, 3, 8, 50, 92, 100, 101}) {
                TestFrame got(in.width(), in.height()), want(in.width(), in.height());
                RepairDropouts(in.frame, got.frame, 3, white, black);
                // Sensitivities to codes as the pass derives them, e.g. -5 gives -12, 105 gives
                // 267, 101 gives 257.
                LiteralRepair(in, want, int64_t(white) * 255 / 100, int64_t(black) * 255 / 100);
                ASSERT_EQ(got.pixels, want.pixels) << white << " " << black;
            }
}

// Preset 0 must repair both one-line streaks of this six-row frame to grey and leave the block
// bytes as they were.
TEST(Dropout, ExecutePath) {
    TestFrame in = Lines({G, G, W, G, K, G});
    std::vector<uint8_t> block;
    std::string label;
    ASSERT_TRUE(MakeDropoutDemoSettings(0, &block, &label));
    TestFrame out(2, 6, 0xDEADBEEF);
    std::vector<uint8_t> after;
    EXPECT_EQ(ExecuteWithBlock(kDropoutFilter, &block, in, out, &after), 0);
    EXPECT_EQ(after, block);
    for (int32_t y = 0; y < 6; ++y) EXPECT_EQ(out.at(1, y), G) << y;
    // The version word is not examined.
    WriteInt32(block.data(), 999);
    // With version word 999 the picture must equal the first render, which shows the word has no
    // effect on the result.
    TestFrame other(2, 6, 0xDEADBEEF);
    EXPECT_EQ(ExecuteWithBlock(kDropoutFilter, &block, in, other), 0);
    EXPECT_EQ(other.pixels, out.pixels);
    // No block, or a short one: result 1, destination untouched.
    TestFrame untouched(2, 6, 0xDEADBEEF);
    EXPECT_EQ(ExecuteWithBlock(kDropoutFilter, nullptr, in, untouched), 1);
    std::vector<uint8_t> shortBlock(block.begin(), block.begin() + 20);
    EXPECT_EQ(ExecuteWithBlock(kDropoutFilter, &shortBlock, in, untouched), 1);
    for (uint32_t p : untouched.pixels) ASSERT_EQ(p, 0xDEADBEEFu);
}

// The loop stops at the first index that yields no preset; each is seven 32-bit words with version
// 256 and a label, and there are one to three.
TEST(Dropout, PresetsEndAndFitTheRecord) {
    std::vector<uint8_t> block;
    std::string label;
    int count = 0;
    while (MakeDropoutDemoSettings(count, &block, &label)) {
        EXPECT_EQ(block.size(), 28u);
        EXPECT_EQ(ReadInt32(block.data()), 256);
        EXPECT_FALSE(label.empty());
        ++count;
    }
    EXPECT_GE(count, 1);
    EXPECT_LE(count, 3);
    EXPECT_FALSE(MakeDropoutDemoSettings(-1, &block, &label));
}

// Random 28-byte blocks still run with result 0 and write every picture pixel; the last vector
// word is the frame's guard word and must stay 0xDEADBEEF.
TEST(Dropout, BadInput) {
    for (uint32_t seed = 0; seed < 40; ++seed) {
        const std::vector<uint8_t> block = NoiseBlock(28, seed);
        TestFrame in = SeededFrame(6, 5, seed), out(6, 5, 0xDEADBEEF);
        ASSERT_EQ(ExecuteWithBlock(kDropoutFilter, &block, in, out), 0);
        for (size_t i = 0; i + 1 < out.pixels.size(); ++i) ASSERT_NE(out.pixels[i], 0xDEADBEEFu);
        ASSERT_EQ(out.pixels.back(), 0xDEADBEEFu);
    }
    std::vector<uint8_t> block;
    std::string label;
    ASSERT_TRUE(MakeDropoutDemoSettings(1, &block, &label));
    // Frames of zero, one and two columns and up to three rows, including empty ones and those
    // with no inner row, must also leave the guard word alone.
    for (int32_t w : {0, 1, 2})
        for (int32_t h : {0, 1, 2, 3}) {
            TestFrame in = SeededFrame(w, h, 5), out(w, h, 0xDEADBEEF);
            ASSERT_EQ(ExecuteWithBlock(kDropoutFilter, &block, in, out), 0);
            for (size_t i = 0; i + 1 < out.pixels.size(); ++i)
                ASSERT_NE(out.pixels[i], 0xDEADBEEFu) << w << "x" << h;
            ASSERT_EQ(out.pixels.back(), 0xDEADBEEFu);
        }
}

}  // namespace
