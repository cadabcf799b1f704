// The gamut limit filter as a whole: settings record, frame pass geometry and
// alpha, the execute path with older and damaged blocks, the preview pass's
// statistics and marks, the marked sample and the demo presets.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "filters/gamut/gamut_definition.h"
#include "filters/gamut/gamut_presets.h"
#include "filters/gamut/gamut_process.h"
#include "filters/gamut/gamut_settings.h"
#include "framework/color/color_tables.h"
#include "framework/host/numeric.h"
#include "framework/host/settings_block.h"
#include "devhost/memory_host.h"
#include "tests/support/test_frames.h"

namespace {

// Pixels of the picture (a TestFrame keeps one guard word after them).
size_t Count(const TestFrame& f) { return size_t(f.width()) * size_t(f.height()); }

// A block of the current record size holding the defaults.
std::vector<uint8_t> DefaultBlock() {
    std::vector<uint8_t> block(kGamutSettingsSize);
    SetGamutDefaults(block.data());
    return block;
}

// A frame of saturated colours (every one out of gamut with the defaults)
// mixed with a seeded picture, with varied alpha.
TestFrame MixedFrame(int32_t width, int32_t height, uint32_t seed) {
    // i advances by 3, and since 3 and 5 share no factor, i % 5 visits all five saturated colours;
    // each such pixel keeps its alpha.
    TestFrame f = SeededFrame(width, height, seed);
    const uint32_t loud[] = {0xFF0000, 0xFFFF00, 0x0000FF, 0x00FFFF, 0x00FF00};
    for (size_t i = 0; i < f.pixels.size(); i += 3)
        f.pixels[i] = (f.pixels[i] & 0xFF000000u) | loud[i % 5];
    return f;
}

// The host's result code and the settings block's bytes after the call, which may differ in size
// from those passed in.
struct ExecuteResult {
    int16_t result;
    std::vector<uint8_t> blockAfter;
};

// The host's execute call with a block of these bytes.
ExecuteResult Execute(const std::vector<uint8_t>& bytes, TestFrame& src, TestFrame& dst) {
    // The block is read back before it is disposed; the host is installed first because the handle
    // comes from it.
    memory_host::Install();
    Handle h = memory_host::MakeBlock(bytes);
    HostFilterRecord r{};
    r.settingsHandle = h;
    r.sourceFrame = src.handle();
    r.destinationFrame = dst.handle();
    ExecuteResult out;
    out.result = ExecuteFilter(kGamutFilter, r);
    out.blockAfter = memory_host::BlockBytes(h);
    Host().DisposeBlock(h);
    return out;
}

// Calls the frame pass directly on a copy of the settings, bypassing the execute path's block
// checks; const_cast is needed only because AsGamutSettings takes a mutable pointer.
TestFrame Rendered(const std::vector<uint8_t>& block, const TestFrame& source) {
    TestFrame dst(source.width(), source.height());
    ProcessGamutFrame(AsGamutSettings(const_cast<uint8_t*>(block.data())), source.frame, dst.frame);
    return dst;
}

// The block starts as 0xEE, so every byte checked below must have been written by
// SetGamutDefaults; the record runs to at least byte 84, with thirteen reserved zero bytes before
// the three level words at 73, 77 and 81.
TEST(GamutSettingsRecord, Defaults) {
    std::vector<uint8_t> block(kGamutSettingsSize, 0xEE);
    SetGamutDefaults(block.data());
    const GamutSettings& s = AsGamutSettings(block.data());
    EXPECT_EQ(int32_t(s.version), 258);
    EXPECT_EQ(int32_t(s.maxChromaLevel), 110);
    EXPECT_EQ(int32_t(s.colorSystem), kGamutNtsc);
    EXPECT_EQ(int32_t(s.limitMethod), kReduceLuma);
    const int flags[] = {s.allowPedestal, s.waveformShown, s.vectorscopeShown,
                         s.zebraOn,       s.gamutWarningOn, s.markSample};
    const int wantFlags[] = {0, 1, 1, 0, 0, 0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(flags[i], wantFlags[i]) << i;
    EXPECT_EQ(int32_t(s.splitPosition), 0);
    EXPECT_EQ(int32_t(s.stats.sampleX), -1);
    EXPECT_EQ(int32_t(s.stats.sampleY), -1);
    EXPECT_EQ(s.stats.sampleSourceR + s.stats.sampleSourceG + s.stats.sampleSourceB, 0);
    for (int i = 60; i < 73; ++i) EXPECT_EQ(block[size_t(i)], 0) << "reserved byte " << i;
    // Levels at the end of the record, little-endian.
    EXPECT_EQ(ReadInt32(&block[73]), 255);
    EXPECT_EQ(ReadInt32(&block[77]), 0);
    EXPECT_EQ(ReadInt32(&block[81]), 0);
}

// Max chroma, system, method and pedestal are changed and must return to their defaults; zebraOn
// and levelsWhite are changed too and must survive, which the byte-for-byte comparison with a
// defaults block carrying those two values checks.
TEST(GamutSettingsRecord, ResetTouchesOnlyTheLimitParameters) {
    std::vector<uint8_t> block = DefaultBlock();
    GamutSettings& s = AsGamutSettings(block.data());
    s.maxChromaLevel = 95;
    s.colorSystem = kGamutPal;
    s.limitMethod = kReduceSaturation;
    s.allowPedestal = 1;
    s.zebraOn = 1;
    s.levelsWhite = 235;
    std::vector<uint8_t> expected = DefaultBlock();
    AsGamutSettings(expected.data()).zebraOn = 1;
    AsGamutSettings(expected.data()).levelsWhite = 235;
    ResetGamutParameters(s);
    EXPECT_EQ(block, expected);
}

// Both methods on both systems: alpha must match on every pixel, at least a third of the pixels
// must change and at least one must be kept.
TEST(GamutFramePass, AlphaKeptChangedOrNot) {
    const TestFrame src = MixedFrame(61, 37, 5);
    std::vector<uint8_t> block = DefaultBlock();
    for (int32_t method : {kReduceLuma, kReduceSaturation})
        for (int32_t system : {kGamutNtsc, kGamutPal}) {
            AsGamutSettings(block.data()).limitMethod = method;
            AsGamutSettings(block.data()).colorSystem = system;
            const TestFrame dst = Rendered(block, src);
            size_t changed = 0, kept = 0;
            for (size_t i = 0; i < Count(src); ++i) {
                ASSERT_EQ(src.pixels[i] >> 24, dst.pixels[i] >> 24) << "alpha at " << i;
                (src.pixels[i] != dst.pixels[i] ? changed : kept) += 1;
            }
            // Every third pixel is a saturated primary or secondary.
            EXPECT_GE(changed, Count(src) / 3) << method << " " << system;
            EXPECT_GT(kept, 0u) << method << " " << system;
        }
}

// Frames with their own strides: the pass uses each frame's own and writes
// only the area both frames cover.
TEST(GamutFramePass, OwnStridesAndCommonArea) {
    // FrameBuffer is built field by field here: bounds 0, 0 to 5, 3 and 0, 0 to 7, 4, then row
    // bytes, then the pixel pointer. Opaque red with the defaults limits to (150, 0, 0).
    const uint32_t kRed = Pixel(9, 255, 0, 0), kUntouched = 0x12345678u;
    std::vector<uint32_t> srcPixels(3 * 16, kRed);  // 5 wide, 3 high, 16 words a row
    std::vector<uint32_t> dstPixels(4 * 7, kUntouched);  // 7 wide, 4 high, 7 words a row
    FrameBuffer src{0, 0, 5, 3, 16 * 4, {0, 0}, srcPixels.data()};
    FrameBuffer dst{0, 0, 7, 4, 7 * 4, {0, 0}, dstPixels.data()};
    std::vector<uint8_t> block = DefaultBlock();
    ProcessGamutFrame(AsGamutSettings(block.data()), src, dst);
    for (int32_t row = 0; row < 4; ++row)
        for (int32_t x = 0; x < 7; ++x) {
            const uint32_t got = dstPixels[size_t(row * 7 + x)];
            if (row < 3 && x < 5)
                EXPECT_EQ(got, Pixel(9, 150, 0, 0)) << x << "," << row;
            else
                EXPECT_EQ(got, kUntouched) << x << "," << row;
        }
    // Source padding is never read as picture: a copy without padding agrees.
    for (int32_t row = 0; row < 3; ++row)
        for (int32_t x = 5; x < 16; ++x) srcPixels[size_t(row * 16 + x)] = Pixel(1, 0, 0, 255);
    // The source padding was just set to blue; a second run into a fresh destination equal to the
    // first shows it was never read.
    std::vector<uint32_t> again(4 * 7, kUntouched);
    dst.pixels = again.data();
    ProcessGamutFrame(AsGamutSettings(block.data()), src, dst);
    EXPECT_EQ(again, dstPixels);
}

// Source rectangles of zero width, of zero height and with right and bottom before left and top,
// each of which must leave the 0xABABABAB destination as it was.
TEST(GamutFramePass, EmptyFramesWriteNothing) {
    std::vector<uint8_t> block = DefaultBlock();
    TestFrame src = MixedFrame(8, 8, 1), dst(8, 8, 0xABABABABu);
    for (const HostRect& r : {HostRect{0, 0, 0, 8}, HostRect{0, 0, 8, 0}, HostRect{4, 4, 2, 2}}) {
        FrameBuffer empty = src.frame;
        empty.left = r.left, empty.top = r.top, empty.right = r.right, empty.bottom = r.bottom;
        ProcessGamutFrame(AsGamutSettings(block.data()), empty, dst.frame);
        for (uint32_t p : dst.pixels) ASSERT_EQ(p, 0xABABABABu);
    }
}

// A zero-initialised record has no settings handle: result 1 and no pixel written.
TEST(GamutExecute, NullSettingsAnswersOneAndDrawsNothing) {
    memory_host::Install();
    TestFrame src = MixedFrame(9, 9, 2), dst(9, 9, 0x01020304u);
    HostFilterRecord r{};
    r.sourceFrame = src.handle();
    r.destinationFrame = dst.handle();
    EXPECT_EQ(ExecuteFilter(kGamutFilter, r), 1);
    for (uint32_t p : dst.pixels) ASSERT_EQ(p, 0x01020304u);
}

// A block of the previous version ends before the levels: it is resized, gets
// 255/0/0 and keeps its version word; it renders as that current block does.
TEST(GamutExecute, PreviousVersionRendersWithFullRangeLevels) {
    // The older block is the current one cut to kGamutPreviousSize with version 257, carrying
    // studio levels in memory that it cannot hold once cut.
    std::vector<uint8_t> current = DefaultBlock();
    GamutSettings& s = AsGamutSettings(current.data());
    s.maxChromaLevel = 95;
    s.limitMethod = kReduceSaturation;
    s.levelsWhite = 235;  // what the older block must NOT render with
    s.levelsBlack = 16;
    s.levelsBlackIre = kSetupMarker;
    std::vector<uint8_t> older(current.begin(), current.begin() + kGamutPreviousSize);
    WriteInt32(older.data(), 257);

    TestFrame src = MixedFrame(40, 30, 3), dst(40, 30);
    const ExecuteResult done = Execute(older, src, dst);
    // Execute must grow the block to the current size, keep version 257 and fill the levels
    // 255/0/0.
    ASSERT_EQ(done.result, 0);
    ASSERT_EQ(done.blockAfter.size(), size_t(kGamutSettingsSize));
    EXPECT_EQ(ReadInt32(done.blockAfter.data()), 257);
    EXPECT_EQ(ReadInt32(&done.blockAfter[73]), 255);
    EXPECT_EQ(ReadInt32(&done.blockAfter[77]), 0);
    EXPECT_EQ(ReadInt32(&done.blockAfter[81]), 0);

    // s refers into current, so changing it after the first render gives the full-range reference
    // the executed picture must match, while the studio-level render must differ.
    const TestFrame withStudioLevels = Rendered(current, src);
    s.levelsWhite = 255;
    s.levelsBlack = 0;
    s.levelsBlackIre = 0;
    const TestFrame withFullRange = Rendered(current, src);
    EXPECT_EQ(dst.pixels, withFullRange.pixels);
    EXPECT_NE(dst.pixels, withStudioLevels.pixels);
}

// White below black, white equal to black, a black IRE of 100 or 150, and white and black at the
// extremes must each render as the default full-range block does, under both methods.
TEST(GamutExecute, UnusableLevelsRenderAsFullRange) {
    TestFrame src = MixedFrame(32, 24, 4);
    for (int32_t method : {kReduceLuma, kReduceSaturation}) {
        std::vector<uint8_t> block = DefaultBlock();
        AsGamutSettings(block.data()).limitMethod = method;
        const TestFrame reference = Rendered(block, src);
        const Levels bad[] = {{16, 235, 0}, {100, 100, 0}, {255, 0, 100}, {255, 0, 150},
                              {INT32_MIN, INT32_MAX, 0}};
        for (const Levels& l : bad) {
            GamutSettings& s = AsGamutSettings(block.data());
            s.levelsWhite = l.white, s.levelsBlack = l.black, s.levelsBlackIre = l.blackIre;
            EXPECT_EQ(Rendered(block, src).pixels, reference.pixels)
                << l.white << "/" << l.black << "/" << l.blackIre;
        }
    }
}

// Damaged blocks: random bytes of the right size and of wrong sizes, and
// parameters at the ends of their range, never crash or touch memory outside
// the block, and whatever renders keeps every alpha.
TEST(GamutExecute, DamagedBlocks) {
    // Rounds 0 to 199 use the current size, the rest sizes 0 to 119; every third round stamps the
    // current version word so those blocks get past the version check.
    std::mt19937 rng(77);
    TestFrame src = MixedFrame(23, 11, 6);
    for (int round = 0; round < 300; ++round) {
        const size_t size = round < 200 ? size_t(kGamutSettingsSize) : size_t(rng() % 120);
        std::vector<uint8_t> bytes(size);
        for (uint8_t& b : bytes) b = uint8_t(rng());
        if (round % 3 == 0 && size >= 4) WriteInt32(bytes.data(), kGamutVersion);
        TestFrame dst(23, 11, 0x5A5A5A5Au);
        const ExecuteResult done = Execute(bytes, src, dst);
        // Result 1 must leave the destination untouched; any other result must be 0, with a block
        // at least of current size and every alpha kept.
        if (done.result == 1) {
            for (uint32_t p : dst.pixels) ASSERT_EQ(p, 0x5A5A5A5Au) << "round " << round;
        } else {
            ASSERT_EQ(done.result, 0);
            ASSERT_GE(done.blockAfter.size(), size_t(kGamutSettingsSize));
            for (size_t i = 0; i < Count(dst); ++i)
                ASSERT_EQ(dst.pixels[i] >> 24, src.pixels[i] >> 24) << "round " << round;
        }
        // A current version word on a short block: no settings, block as it was.
        if (size >= 4 && size < size_t(kGamutSettingsSize) && ReadInt32(bytes.data()) == kGamutVersion) {
            EXPECT_EQ(done.result, 1);
            EXPECT_EQ(done.blockAfter, bytes);
        }
    }
    // 10 × 10 × 10 × 6 = 6000 renders with max chroma and levels at range ends; system, method and
    // pedestal follow the parity of these values so that both settings of each occur across the
    // sweep.
    const int32_t extremes[] = {INT32_MIN, -1000000, -1, 0, 1, 99, 100, 200, 1000000, INT32_MAX};
    std::vector<uint8_t> block = DefaultBlock();
    GamutSettings& s = AsGamutSettings(block.data());
    for (int32_t level : extremes)
        for (int32_t white : extremes)
            for (int32_t black : extremes)
                for (int32_t blackIre : {INT32_MIN, -99999, 0, 99, 200, INT32_MAX}) {
                    s.maxChromaLevel = level;
                    s.levelsWhite = white, s.levelsBlack = black, s.levelsBlackIre = blackIre;
                    s.colorSystem = (level ^ white) & 1;
                    s.limitMethod = (black ^ blackIre) & 1;
                    s.allowPedestal = uint8_t(white & 1);
                    const TestFrame dst = Rendered(block, src);
                    for (size_t i = 0; i < Count(dst); ++i)
                        ASSERT_EQ(dst.pixels[i] >> 24, src.pixels[i] >> 24);
                }
}

// The preview pass with both masks for the dialog's 160 x 120 preview.
class GamutPreviewPass : public ::testing::Test {
protected:
    // One-bit masks the size of the 160 x 120 preview for zebra and gamut marks, freed in
    // TearDown.
    void SetUp() override {
        memory_host::Install();
        HostRect preview{0, 0, 160, 120};
        marks.zebraMask = NewMaskBitmap(1, preview);
        marks.gamutMask = NewMaskBitmap(1, preview);
    }
    void TearDown() override {
        DisposeMaskBitmap(marks.zebraMask);
        DisposeMaskBitmap(marks.gamutMask);
    }
    // Runs the preview pass with this fixture's block, which receives the statistics, and its
    // marks.
    TestFrame Run(const TestFrame& source) {
        TestFrame dst(source.width(), source.height());
        PreviewGamut(AsGamutSettings(block.data()), source.frame, dst.frame, &marks);
        return dst;
    }
    GamutSettings& Settings() { return AsGamutSettings(block.data()); }
    std::vector<uint8_t> block = DefaultBlock();
    PreviewMarks marks;
};

TEST_F(GamutPreviewPass, SameLimitedPictureAsTheFramePass) {
    const TestFrame src = MixedFrame(160, 120, 8);
    Settings().limitMethod = kReduceSaturation;
    Settings().colorSystem = kGamutPal;
    EXPECT_EQ(Run(src).pixels, Rendered(block, src).pixels);
}

// Each gamut mask bit must equal whether the NTSC limiter, at the defaults (max 110, full range,
// Reduce Luma) with pedestal allowed, reports a change for that source pixel; the zebra is off, so
// no zebra marks.
TEST_F(GamutPreviewPass, GamutMaskMarksExactlyTheChangedPixels) {
    const TestFrame src = MixedFrame(160, 120, 9);
    Settings().gamutWarningOn = 1;
    Settings().allowPedestal = 1;
    Run(src);
    const GamutLimits lim = gamutLimits(110, kGamutNtsc, Levels{255, 0, 0});
    int32_t marked = 0;
    for (int32_t y = 0; y < 120; ++y)
        for (int32_t x = 0; x < 160; ++x) {
            const uint32_t p = src.at(x, y);
            int32_t r = p >> 16 & 255, g = p >> 8 & 255, b = p & 255;
            const bool changed = limitPixelNtsc(&r, &g, &b, LumaOf(r, g, b), lim.upper, lim.lower,
                                                GamutMethod::ReduceLuma, true);
            ASSERT_EQ(MaskBit(marks.gamutMask, x, y), changed) << x << "," << y;  // row 0 = top
            marked += changed;
        }
    EXPECT_GT(marked, 0);
    EXPECT_TRUE(marks.gamutPresent);
    EXPECT_FALSE(marks.zebraPresent);
}

// A pixel corrected only by removing its chroma keeps its values but is
// marked as changed.
TEST_F(GamutPreviewPass, ChromaRemovedCountsAsChanged) {
    // Studio levels with setup, max chroma 90 and Reduce Saturation: the picture comes out equal
    // to the source, yet the one light pixel at (5, 7) is marked and its neighbour is not.
    TestFrame src(160, 120, Pixel(255, 10, 10, 10));
    src.at(5, 7) = Pixel(255, 230, 230, 230);  // luma 230 above an upper limit of 210
    Settings().gamutWarningOn = 1;
    Settings().limitMethod = kReduceSaturation;
    Settings().maxChromaLevel = 90;
    Settings().levelsWhite = 235, Settings().levelsBlack = 16, Settings().levelsBlackIre = kSetupMarker;
    const TestFrame dst = Run(src);
    for (int32_t y = 0; y < 120; ++y)
        for (int32_t x = 0; x < 160; ++x) ASSERT_EQ(dst.at(x, y), src.at(x, y)) << x << "," << y;
    EXPECT_TRUE(MaskBit(marks.gamutMask, 5, 7));
    EXPECT_FALSE(MaskBit(marks.gamutMask, 6, 7));
    EXPECT_TRUE(marks.gamutPresent);
}

// Saturated yellow (luma 226) becomes (210, 210, 0), luma 186: at zebra level
// 80 (code 204) the limited picture is under level by luma, over by RGB.
TEST_F(GamutPreviewPass, ZebraLooksAtTheLimitedPicture) {
    // Level 80 gives code 80 * 255 / 100 = 204: with type 1 only the white pixel is marked, since
    // limited yellow's luma 186 is under 204; with type 0 its channels of 210 are over 204, so
    // yellow is marked too.
    TestFrame src(160, 120, Pixel(255, 255, 255, 0));
    src.at(159, 119) = Pixel(255, 255, 255, 255);  // white, luma 255, bottom right
    Settings().zebraOn = 1;
    marks.zebraLevel = 80;
    marks.zebraType = 1;
    Run(src);
    EXPECT_TRUE(marks.zebraPresent);
    EXPECT_TRUE(MaskBit(marks.zebraMask, 159, 119));
    EXPECT_FALSE(MaskBit(marks.zebraMask, 0, 0));
    EXPECT_FALSE(MaskBit(marks.zebraMask, 158, 119));
    marks.zebraType = 0;
    Run(src);
    EXPECT_TRUE(MaskBit(marks.zebraMask, 0, 0));
    EXPECT_TRUE(MaskBit(marks.zebraMask, 80, 60));
    EXPECT_FALSE(marks.gamutPresent);  // the gamut warning is off
}

// The same zebra rule as the adjust preview: a level outside 0..100 counts
// as its nearest end.
TEST_F(GamutPreviewPass, ZebraLevelOutsideItsRangeCountsAsItsNearestEnd) {
    TestFrame src(160, 120, Pixel(255, 20, 20, 20));
    src.at(159, 119) = Pixel(255, 255, 255, 255);
    Settings().zebraOn = 1;
    struct Case {
        int32_t type, level;
        bool white, dark;
    };
    // 200, 250 and INT32_MAX act as 100 and mark only white; -1 and -300 act as 0 and mark the
    // dark grey as well.
    const Case cases[] = {{1, 200, true, false}, {0, 250, true, false}, {1, INT32_MAX, true, false},
                          {1, -1, true, true},   {0, -300, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " at " + std::to_string(c.level));
        marks.zebraType = c.type;
        marks.zebraLevel = c.level;
        Run(src);
        EXPECT_TRUE(marks.zebraPresent);
        EXPECT_EQ(MaskBit(marks.zebraMask, 159, 119), c.white);
        EXPECT_EQ(MaskBit(marks.zebraMask, 0, 0), c.dark);
    }
}

TEST_F(GamutPreviewPass, MasksClearedOnlyWhenSwitchedOn) {
    TestFrame src(160, 120, Pixel(255, 20, 20, 20));  // nothing to mark
    // Each mask is 120 rows of 20 bytes (160 bits); both are filled with ones to see which pass
    // clears.
    std::fill(MaskBits(marks.zebraMask), MaskBits(marks.zebraMask) + 120 * 20, 0xFF);
    std::fill(MaskBits(marks.gamutMask), MaskBits(marks.gamutMask) + 120 * 20, 0xFF);
    Settings().zebraOn = 1;
    marks.zebraPresent = marks.gamutPresent = true;
    Run(src);
    EXPECT_FALSE(marks.zebraPresent);
    EXPECT_FALSE(marks.gamutPresent);
    EXPECT_FALSE(MaskBit(marks.zebraMask, 10, 10));
    EXPECT_TRUE(MaskBit(marks.gamutMask, 10, 10));  // warning off: left as it was
}

// Left half red, right half blue: the statistics are those of the source
// (red would read 150 after Reduce Luma).
TEST_F(GamutPreviewPass, StatisticsDescribeTheSource) {
    // Red and blue halves; the statistics must be those of the source, not of the limited picture.
    TestFrame src(160, 120);
    for (int32_t y = 0; y < 120; ++y)
        for (int32_t x = 0; x < 160; ++x)
            src.at(x, y) = x < 80 ? Pixel(255, 255, 0, 0) : Pixel(255, 0, 0, 255);
    Run(src);
    const SampleStats& st = Settings().stats;
    // avgR and avgB are (255 + 0) / 2 truncated to 127, and the luma figures are IRE readouts.
    const int got[] = {st.minR, st.minG, st.minB, st.maxR, st.maxG, st.maxB, st.avgR, st.avgG,
                       st.avgB, st.minLuma, st.maxLuma, st.avgLuma};
    // Lumas 29 and 76, average 52 (truncated): 11, 29 and 20 IRE.
    const int want[] = {0, 0, 0, 255, 0, 255, 127, 0, 127, 11, 29, 20};
    for (size_t i = 0; i < sizeof want / sizeof want[0]; ++i) EXPECT_EQ(got[i], want[i]) << i;
}

// An empty frame with no marks: 24 bytes after the version word are stamped 0x77 first, and every
// statistic checked must read 0 afterwards.
TEST_F(GamutPreviewPass, EmptyPreviewReadsBlack) {
    TestFrame src(0, 0), dst(0, 0);
    std::fill(block.begin() + 4, block.begin() + 4 + 24, 0x77);
    PreviewGamut(Settings(), src.frame, dst.frame, nullptr);
    const SampleStats& st = Settings().stats;
    const int got[] = {st.minR, st.maxG, st.avgB, st.minLuma, st.maxLuma, st.avgLuma};
    for (int v : got) EXPECT_EQ(v, 0);
}

// The sample is evaluated from the source colour stored in the statistics; its starting colour is
// black, which is legal and reads 0.
TEST_F(GamutPreviewPass, MarkedSampleFollowsTheParameters) {
    TestFrame src(160, 120, Pixel(255, 40, 40, 40));
    Run(src);  // the default sample, black
    SampleStats& st = Settings().stats;
    EXPECT_EQ(st.sampleR + st.sampleG + st.sampleB, 0);
    EXPECT_EQ(st.sampleOutOfGamut, 0);
    EXPECT_EQ(st.sampleLuma, 0);

    // Red under Reduce Saturation becomes (215, 17, 17), flagged out of gamut, with luma 76 read
    // as 29.
    st.sampleSourceR = 255, st.sampleSourceG = 0, st.sampleSourceB = 0;
    Settings().limitMethod = kReduceSaturation;
    Run(src);
    EXPECT_EQ(st.sampleR, 215);
    EXPECT_EQ(st.sampleG, 17);
    EXPECT_EQ(st.sampleB, 17);
    EXPECT_EQ(st.sampleOutOfGamut, 1);
    EXPECT_EQ(st.sampleLuma, 29);  // luma 76 of 255
    EXPECT_EQ(st.sampleSourceR, 255);  // the source colour stays

    // Evaluated alone, with the readouts' levels: 7.5 IRE setup reads 32.
    Settings().levelsWhite = 235, Settings().levelsBlack = 16, Settings().levelsBlackIre = kSetupMarker;
    // GamutSample alone recomputes the sample with the block's current levels: the same RGB, but
    // with 7.5 IRE setup the luma reads 32.
    GamutSample(Settings());
    EXPECT_EQ(st.sampleR, 215);
    EXPECT_EQ(st.sampleLuma, 32);

    st.sampleSourceR = 100, st.sampleSourceG = 90, st.sampleSourceB = 80;  // legal
    GamutSample(Settings());
    EXPECT_EQ(st.sampleR, 100);
    EXPECT_EQ(st.sampleG, 90);
    EXPECT_EQ(st.sampleB, 80);
    EXPECT_EQ(st.sampleOutOfGamut, 0);
}

// Each preset is a full current-version block with a label, none equal to an earlier one; there
// are two to four, and index -1 gives none.
TEST(GamutPresets, CompleteDistinctBlocks) {
    std::vector<std::vector<uint8_t>> blocks;
    std::vector<uint8_t> block;
    std::string label;
    for (int i = 0; MakeGamutDemoSettings(i, &block, &label); ++i) {
        ASSERT_EQ(block.size(), size_t(kGamutSettingsSize));
        EXPECT_EQ(ReadInt32(block.data()), kGamutVersion);
        EXPECT_FALSE(label.empty());
        for (const auto& other : blocks) EXPECT_NE(block, other);
        blocks.push_back(block);
    }
    EXPECT_GE(blocks.size(), 2u);
    EXPECT_LE(blocks.size(), 4u);
    EXPECT_FALSE(MakeGamutDemoSettings(-1, &block, &label));
}

}  // namespace
