// Output hashes of every filter's execute path, recorded from the native
// build; the Windows build must reproduce them byte for byte. One table for
// all filters: each case names the filter, the settings it renders with and
// the picture, so a new case is a new row.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "filters/adjust/adjust_definition.h"
#include "filters/adjust/adjust_presets.h"
#include "filters/adjust/adjust_settings.h"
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
#include "tests/support/execute_helpers.h"

namespace {

// The shape every filter's demo-settings maker and MakeAdjustHueSaturation share: fill the block
// for the given index, set its label, and return false when the index has no preset. This is what
// lets kCases hold makers of different filters in one column.
typedef bool (*SettingsMaker)(int index, std::vector<uint8_t>* block, std::string* label);

// Adjust at its defaults with only hue and saturation changed; the derived
// tables are left stale on purpose, since the execute path rebuilds them.
bool MakeAdjustHueSaturation(int which, std::vector<uint8_t>* block, std::string* label) {
    // Resizes and zeroes the block first, so SetAdjustDefaults always writes into exactly
    // kAdjustSettingsSize bytes, whatever the vector held before.
    block->assign(size_t(kAdjustSettingsSize), 0);
    SetAdjustDefaults(block->data());
    // A view over the block's own bytes, so the edits below land in the block the filter is
    // executed with.
    AdjustSettings& s = AsAdjustSettings(block->data());
    // Tenths of a degree: a negative value is the positive turn the label names.
    if (which == 0) s.hue = -450;         // +45 degrees
    if (which == 1) s.saturation = 140;  // 140 %
    *label = which == 0 ? "hue +45 deg" : "saturation 140%";
    // Any other index still leaves a defaults block labelled as the saturation case but returns
    // false, which the assertion in ExpectCase reports as a failure.
    return which == 0 || which == 1;
}

// The pictures the cases render.
enum class Picture {
    // Built from the row's seeded size. The fixture pictures ignore that size, so their rows carry
    // kNone.
    Seeded,              // SeededFrame(width, height, seed)
    SeededWithStreaks,   // the same with dropout streaks drawn over it
    Astronaut,           // the fixture photograph
    // The fixture with AddDropouts drawn over a fresh copy of it.
    AstronautWithStreaks,
};

// Passed unchanged to SeededFrame as its width, height and seed.
struct PictureSize {
    int32_t width, height;
    uint32_t seed;
};

// One row of the table: which filter, which preset of which maker, which picture, and the expected
// hashes.
struct ExecuteGolden {
    // Used only in failure messages.
    const char* filterName;
    const FilterDefinition& filter;
    SettingsMaker makeSettings;
    // The preset index handed to makeSettings.
    int index;
    Picture picture;
    // Read only for Seeded and SeededWithStreaks.
    PictureSize seeded;  // for the seeded pictures
    // The expected HashFrame of the destination, as 16 lowercase hex digits.
    const char* hash;
    // For filters that design into the block: the hash of the block the host
    // keeps afterwards; null when not checked.
    const char* keptBlockHash;
};

// The gamut rows use seed 41 and the others 31. The dropout rows use this size and seed so that
// their hashes agree with dropout_golden_test.
constexpr PictureSize kSeeded173 = {173, 97, 31};
constexpr PictureSize kSeeded173Gamut = {173, 97, 41};
constexpr PictureSize kSeeded211 = {211, 127, 5};
// The placeholder size for fixture rows, which PictureOf never reads.
constexpr PictureSize kNone = {0, 0, 0};

// Several rows repeat hashes held in the per-filter golden tests (sharpen, soften, dropout), so
// re-recording one of them means changing both places. Only the seeded bandwidth rows check the
// kept block.
const ExecuteGolden kCases[] = {
    {"adjust", kAdjustFilter, MakeAdjustHueSaturation, 0, Picture::Seeded, kSeeded211, "29ddd41a935b3ae8", nullptr},
    {"adjust", kAdjustFilter, MakeAdjustHueSaturation, 1, Picture::Seeded, kSeeded211, "64391000dc5afe4f", nullptr},
    {"adjust", kAdjustFilter, MakeAdjustDemoSettings, 0, Picture::Seeded, kSeeded211, "bce6a86df4470966", nullptr},
    {"adjust", kAdjustFilter, MakeAdjustDemoSettings, 1, Picture::Seeded, kSeeded211, "0b578c23dd579f1f", nullptr},
    {"adjust", kAdjustFilter, MakeAdjustDemoSettings, 2, Picture::Seeded, kSeeded211, "d84866285dcccba5", nullptr},
    {"adjust", kAdjustFilter, MakeAdjustDemoSettings, 3, Picture::Seeded, kSeeded211, "56101f52e43acdd9", nullptr},
    {"adjust", kAdjustFilter, MakeAdjustDemoSettings, 4, Picture::Seeded, kSeeded211, "b62a3dad658b52a8", nullptr},
    {"adjust", kAdjustFilter, MakeAdjustHueSaturation, 0, Picture::Astronaut, kNone, "0b0ce2cc2d787413", nullptr},
    {"adjust", kAdjustFilter, MakeAdjustHueSaturation, 1, Picture::Astronaut, kNone, "3aa30ea1be4a2ec3", nullptr},
    {"adjust", kAdjustFilter, MakeAdjustDemoSettings, 0, Picture::Astronaut, kNone, "5effed02180751a5", nullptr},
    {"adjust", kAdjustFilter, MakeAdjustDemoSettings, 1, Picture::Astronaut, kNone, "47181f039a390c42", nullptr},
    {"adjust", kAdjustFilter, MakeAdjustDemoSettings, 2, Picture::Astronaut, kNone, "9b215f8d5d93fa98", nullptr},
    {"adjust", kAdjustFilter, MakeAdjustDemoSettings, 3, Picture::Astronaut, kNone, "883c3114468fc37d", nullptr},
    {"adjust", kAdjustFilter, MakeAdjustDemoSettings, 4, Picture::Astronaut, kNone, "1b7f564bc246fddc", nullptr},

    {"skin detail", kSkinDetailFilter, MakeSkinDetailDemoSettings, 0, Picture::Seeded, kSeeded173, "2502279311dc7313", nullptr},
    {"skin detail", kSkinDetailFilter, MakeSkinDetailDemoSettings, 1, Picture::Seeded, kSeeded173, "ddf3917a034de3e9", nullptr},
    {"skin detail", kSkinDetailFilter, MakeSkinDetailDemoSettings, 0, Picture::Astronaut, kNone, "ea0ecfe0afd8bc3d", nullptr},
    {"skin detail", kSkinDetailFilter, MakeSkinDetailDemoSettings, 1, Picture::Astronaut, kNone, "82c6db4703cc07aa", nullptr},

    {"gamut", kGamutFilter, MakeGamutDemoSettings, 0, Picture::Seeded, kSeeded173Gamut, "639345b5393b6522", nullptr},
    {"gamut", kGamutFilter, MakeGamutDemoSettings, 1, Picture::Seeded, kSeeded173Gamut, "0c85faca91da5b86", nullptr},
    {"gamut", kGamutFilter, MakeGamutDemoSettings, 2, Picture::Seeded, kSeeded173Gamut, "1fcca39348ad3b6b", nullptr},
    // The photograph is legal at 110 IRE with full-range levels: preset 0
    // gives it back untouched (its own hash).
    {"gamut", kGamutFilter, MakeGamutDemoSettings, 0, Picture::Astronaut, kNone, "d0d3974f314aaa03", nullptr},
    {"gamut", kGamutFilter, MakeGamutDemoSettings, 1, Picture::Astronaut, kNone, "0fc54cda36f0aecc", nullptr},
    {"gamut", kGamutFilter, MakeGamutDemoSettings, 2, Picture::Astronaut, kNone, "06f2cb7cb2d8f1dd", nullptr},

    {"bandwidth", kBandwidthFilter, MakeBandwidthDemoSettings, 0, Picture::Seeded, kSeeded173, "60c46fe5f7aeacdd", "a1d16d7559f208a1"},
    {"bandwidth", kBandwidthFilter, MakeBandwidthDemoSettings, 1, Picture::Seeded, kSeeded173, "c9685ab9f193fb28", "cbc11527327d8259"},
    {"bandwidth", kBandwidthFilter, MakeBandwidthDemoSettings, 2, Picture::Seeded, kSeeded173, "f4819b1b12d12595", "0c9ea176d196c257"},
    {"bandwidth", kBandwidthFilter, MakeBandwidthDemoSettings, 0, Picture::Astronaut, kNone, "613a7343995eb2f8", nullptr},
    {"bandwidth", kBandwidthFilter, MakeBandwidthDemoSettings, 1, Picture::Astronaut, kNone, "75f2e5394e957436", nullptr},

    {"sharpen", kSharpenFilter, MakeSharpenDemoSettings, 0, Picture::Seeded, kSeeded173, "68ffc0c7aa987cf4", nullptr},
    {"sharpen", kSharpenFilter, MakeSharpenDemoSettings, 1, Picture::Seeded, kSeeded173, "a385f2df35d333ec", nullptr},
    {"sharpen", kSharpenFilter, MakeSharpenDemoSettings, 0, Picture::Astronaut, kNone, "378a577fb6508c03", nullptr},
    {"sharpen", kSharpenFilter, MakeSharpenDemoSettings, 1, Picture::Astronaut, kNone, "811a6c85ed7cc0ed", nullptr},

    {"soften", kSoftenFilter, MakeSoftenDemoSettings, 0, Picture::Seeded, kSeeded173, "6796f265bf29136c", nullptr},
    {"soften", kSoftenFilter, MakeSoftenDemoSettings, 1, Picture::Seeded, kSeeded173, "5e1850e330a0f18c", nullptr},
    {"soften", kSoftenFilter, MakeSoftenDemoSettings, 2, Picture::Seeded, kSeeded173, "d3384eb1040aabe4", nullptr},
    {"soften", kSoftenFilter, MakeSoftenDemoSettings, 0, Picture::Astronaut, kNone, "0082c13e08069c5c", nullptr},
    {"soften", kSoftenFilter, MakeSoftenDemoSettings, 1, Picture::Astronaut, kNone, "c397ca1171e1d1f4", nullptr},
    {"soften", kSoftenFilter, MakeSoftenDemoSettings, 2, Picture::Astronaut, kNone, "451b1ed065cfc4e3", nullptr},

    {"dropout", kDropoutFilter, MakeDropoutDemoSettings, 0, Picture::SeededWithStreaks, kSeeded173, "9cc1ab3a08da839c", nullptr},
    {"dropout", kDropoutFilter, MakeDropoutDemoSettings, 1, Picture::SeededWithStreaks, kSeeded173, "22e39421cf2db9b4", nullptr},
    {"dropout", kDropoutFilter, MakeDropoutDemoSettings, 0, Picture::Astronaut, kNone, "491cb1c36809632f", nullptr},
    {"dropout", kDropoutFilter, MakeDropoutDemoSettings, 0, Picture::AstronautWithStreaks, kNone, "5473c12b3c44d372", nullptr},
    {"dropout", kDropoutFilter, MakeDropoutDemoSettings, 1, Picture::AstronautWithStreaks, kNone, "beb791f5ec1c790a", nullptr},
};

// Streaks one and two lines high, bright and dark, over part of each line:
// what the dropout filter is there to repair.
void AddDropouts(TestFrame& f) {
    // Streaks start on row 3 and repeat every 23 rows. The condition y + 1 < height keeps the
    // second line of a two-line streak inside the frame: at height 97, y runs 3, 26, 49, 72, 95.
    for (int32_t y = 3; y + 1 < f.height(); y += 23) {
        // Every third streak is two lines high. For y = 49, y / 23 = 2, so rows 49 and 50 are both
        // drawn.
        const bool twoLines = (y / 23) % 3 == 2;
        // Odd streak numbers are dark and even ones bright, so y = 26 is dark and y = 3 is bright.
        const uint32_t colour = (y / 23) % 2 ? 0xFF080604u : 0xFFFCFAFFu;
        // Each streak starts somewhere in the left half and runs to the right edge. At width 173
        // the modulus is 87, so y = 26 starts at 182 % 87 = 8. This must stay identical to the
        // copy in dropout_golden_test, or the shared hashes part.
        for (int32_t x = (y * 7) % (f.width() / 2 + 1); x < f.width(); ++x) {
            f.at(x, y) = colour;
            if (twoLines) f.at(x, y + 1) = colour;
        }
    }
}

// Used to split the rows between the two tests below.
bool IsAstronaut(Picture p) { return p == Picture::Astronaut || p == Picture::AstronautWithStreaks; }

// The case's picture, or null when it is the fixture and fixtures are absent.
std::unique_ptr<TestFrame> PictureOf(const ExecuteGolden& c) {
    // Each call builds its own frame, so the streaks drawn for one row never reach another row.
    std::unique_ptr<TestFrame> frame;
    if (IsAstronaut(c.picture)) {
        TestFrame* loaded = nullptr;
        // A null return here is the only null PictureOf gives.
        if (!LoadFixtureFrame("astronaut", &loaded)) return nullptr;
        frame.reset(loaded);
    } else {
        // Copies the seeded frame onto the heap so both picture kinds come back in the same owner.
        frame.reset(new TestFrame(SeededFrame(c.seeded.width, c.seeded.height, c.seeded.seed)));
    }
    // Streaks are drawn after the picture is loaded or seeded, on this call's frame only.
    if (c.picture == Picture::SeededWithStreaks || c.picture == Picture::AstronautWithStreaks)
        AddDropouts(*frame);
    return frame;
}

// Hashes the kept settings block the same way HashFrame hashes pixels, so it can be compared with
// a recorded hex string.
std::string HashBytes(const std::vector<uint8_t>& bytes) {
    uint64_t h = 14695981039346656037ull;  // FNV-1a 64, as HashFrame
    for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
    char text[17];
    // 16 hex digits plus the terminator fill text exactly, with zero padding keeping leading
    // zeros.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

// Re-runs the maker into a throwaway block just to recover the label. gtest evaluates a streamed
// message only when its check fails, so passing rows never pay for this.
std::string Describe(const ExecuteGolden& c) {
    std::string label;
    std::vector<uint8_t> unused;
    c.makeSettings(c.index, &unused, &label);
    return std::string(c.filterName) + " \"" + label + "\" on " +
           (IsAstronaut(c.picture) ? "the astronaut" : "a seeded frame") +
           (c.picture == Picture::SeededWithStreaks || c.picture == Picture::AstronautWithStreaks
                ? " with streaks" : "");
}

void ExpectCase(const ExecuteGolden& c, TestFrame& source) {
    std::vector<uint8_t> block, kept;
    std::string label;
    // A maker that refuses the index ends only this row, because the assertion returns from
    // ExpectCase and the loop goes on.
    ASSERT_TRUE(c.makeSettings(c.index, &block, &label)) << Describe(c);
    TestFrame destination(source.width(), source.height());
    // The result must be 0. The block the host keeps after the run is copied into kept.
    EXPECT_EQ(ExecuteWithBlock(c.filter, &block, source, destination, &kept), 0) << Describe(c);
    EXPECT_EQ(HashFrame(destination), c.hash) << Describe(c);
    // Null for every row except the seeded bandwidth ones.
    if (c.keptBlockHash) {
        EXPECT_EQ(HashBytes(kept), c.keptBlockHash) << Describe(c);
    }
}

TEST(ExecuteGolden, SeededFrames) {
    for (const ExecuteGolden& c : kCases) {
        if (IsAstronaut(c.picture)) continue;
        // Seeded pictures never come back null, so the frame is dereferenced directly and lives
        // until the end of the statement.
        ExpectCase(c, *PictureOf(c));
    }
}

TEST(ExecuteGolden, Astronaut) {
    TestFrame* probe = nullptr;
    // Probes once so that the whole test is skipped when the fixture is absent. The probe frame is
    // freed at once, and each row loads its own copy through PictureOf.
    if (!LoadFixtureFrame("astronaut", &probe)) GTEST_SKIP() << "fixtures not present";
    delete probe;
    for (const ExecuteGolden& c : kCases) {
        if (!IsAstronaut(c.picture)) continue;
        std::unique_ptr<TestFrame> source = PictureOf(c);
        // If a later load fails after the probe succeeded, this stops the whole test.
        ASSERT_TRUE(source) << Describe(c);
        ExpectCase(c, *source);
    }
}

}  // namespace
