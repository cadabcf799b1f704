/*
 * Tests the shell around a filter's render step: the version rule that upgrades older stored
 * blocks, ExecuteFilter refusing to render without a usable block, CouldBeFilterBlock, selector
 * dispatch, and the dialog's load and commit of working settings. All tests run on memory_host,
 * which counts live blocks and can be told to fail allocations. The fixture disposes every block
 * passed to Own and then requires the live count to return to its baseline, so blocks the code
 * under test allocates and keeps fail the test. Render steps are swapped for CountingRender, so
 * whether a call rendered shows in g_renders and in the copied pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "filters/adjust/adjust_definition.h"
#include "filters/bandwidth/bandwidth_definition.h"
#include "filters/dropout/dropout_definition.h"
#include "filters/gamut/gamut_definition.h"
#include "filters/sharpen_soften/sharpen_soften_definition.h"
#include "filters/skin_detail/skin_detail_definition.h"
#include "framework/host/numeric.h"
#include "framework/host/settings_block.h"
#include "devhost/memory_host.h"
#include "tests/support/test_frames.h"

namespace {

using memory_host::BlockBytes;
using memory_host::MakeBlock;

// Makes size bytes of fill with the version written into the first four. size must be at least 4,
// which is why callers pad shorter sizes up before cutting.
std::vector<uint8_t> VersionedBlock(int32_t size, int32_t version, uint8_t fill = 0x11) {
    std::vector<uint8_t> b(size_t(size), fill);
    WriteInt32(b.data(), version);
    return b;
}

// Each test resets this to 0 itself and checks it at the end, so it counts renders across all of
// that test's cases.
int g_renders = 0;
// Copies source to destination over the source's width and height, so any render that runs leaves
// dst equal to src.
void CountingRender(uint8_t*, const FrameBuffer& s, const FrameBuffer& d, RenderContext&) {
    ++g_renders;
    for (int32_t y = 0; y < FrameHeight(s); ++y)
        for (int32_t x = 0; x < FrameWidth(s); ++x) FrameRow(d, y)[x] = FrameRow(s, y)[x];
}

// A filter definition whose render step copies, to test the shell alone.
FilterDefinition CopyingFilter(const FilterDefinition& base) {
    FilterDefinition f = base;
    f.render = CountingRender;
    return f;
}

class SettingsBlock : public ::testing::Test {
protected:
    // The memory host is installed before anything allocates, and the live count taken here is the
    // baseline TearDown compares with.
    void SetUp() override {
        memory_host::Install();
        blocksBefore = memory_host::LiveBlocks();
    }
    // Owned blocks are freed first, so any count left over is what the code under test allocated
    // and kept. Working blocks the test body disposes itself are never passed to Own.
    void TearDown() override {
        for (Handle h : owned) Host().DisposeBlock(h);
        EXPECT_EQ(memory_host::LiveBlocks(), blocksBefore);
    }
    Handle Own(Handle h) {
        owned.push_back(h);
        return h;
    }
    // Wraps a settings handle, which may be null, and the two test frames. recordVersion is 5 for
    // every call.
    HostFilterRecord Record(Handle settings, TestFrame& src, TestFrame& dst) {
        HostFilterRecord r{};
        r.settingsHandle = settings;
        r.sourceFrame = src.handle();
        r.destinationFrame = dst.handle();
        r.recordVersion = 5;
        return r;
    }
    int blocksBefore = 0;
    std::vector<Handle> owned;
};

// Adjust at 260 with 4556 bytes is grown to 4568, its word becomes 261, and the 12 bytes at
// levelsOffset get 255, 0, 0. At 259 only the word is raised. Skin Detail and Gamut have their
// levels filled, but their stored version word is kept.
TEST_F(SettingsBlock, ExecuteVersionRules) {
    struct Case {
        const FilterDefinition* filter;
        int32_t oldSize, oldVersion;
        int32_t wantVersion;
        bool wantLevels;
    };
    const Case cases[] = {
        {&kAdjustFilter, 4556, 260, 261, true},
        {&kAdjustFilter, 4568, 259, 261, false},
        {&kAdjustFilter, 5000, 259, 261, false},  // larger than the record: kept whole
        {&kSkinDetailFilter, 82, 257, 257, true},
        {&kSkinDetailFilter, 94, 256, 256, false},
        {&kGamutFilter, 73, 257, 257, true},
        {&kGamutFilter, 90, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.filter->name) + " v" + std::to_string(c.oldVersion));
        Handle h = Own(MakeBlock(VersionedBlock(c.oldSize, c.oldVersion)));
        ASSERT_TRUE(ApplyExecuteVersionRule(*c.filter, h));
        std::vector<uint8_t> b = BlockBytes(h);
        // The rule never shrinks a block: a 5000-byte Adjust block stays 5000, and a shorter one
        // grows to settingsSize.
        ASSERT_EQ(int32_t(b.size()), std::max(c.oldSize, c.filter->settingsSize));
        EXPECT_EQ(ReadInt32(b.data()), c.wantVersion);
        const uint8_t* lv = b.data() + c.filter->levelsOffset;
        if (c.wantLevels) {
            EXPECT_EQ(ReadInt32(lv), 255);
            EXPECT_EQ(ReadInt32(lv + 4), 0);
            EXPECT_EQ(ReadInt32(lv + 8), 0);
        } else if (c.oldSize >= c.filter->levelsOffset + 12) {
            EXPECT_EQ(ReadInt32(lv), 0x11111111);  // untouched
        }
    }
}

TEST_F(SettingsBlock, CurrentAndUnexaminedBlocksStayByteForByte) {
    const FilterDefinition* filters[] = {&kAdjustFilter, &kSkinDetailFilter, &kGamutFilter,
                                         &kBandwidthFilter, &kSharpenFilter, &kSoftenFilter,
                                         &kDropoutFilter};
    for (const FilterDefinition* f : filters) {
        SCOPED_TRACE(f->name);
        // A block at the filter's current version and exact size must come back byte for byte,
        // fill included.
        std::vector<uint8_t> bytes = VersionedBlock(f->settingsSize, f->version, 0x5A);
        Handle h = Own(MakeBlock(bytes));
        EXPECT_TRUE(ApplyExecuteVersionRule(*f, h));
        EXPECT_EQ(BlockBytes(h), bytes);
    }
    // Version words are not examined for the simple filters.
    std::vector<uint8_t> other = VersionedBlock(28, 7);
    Handle h = Own(MakeBlock(other));
    EXPECT_TRUE(ApplyExecuteVersionRule(kSharpenFilter, h));
    EXPECT_EQ(BlockBytes(h), other);
}

TEST_F(SettingsBlock, ExecuteWithoutUsableSettingsAnswersOneAndTouchesNothing) {
    TestFrame src = SeededFrame(5, 4, 1), dst(5, 4, 0xDEADBEEF);
    const TestFrame untouched(dst);
    FilterDefinition sharpen = CopyingFilter(kSharpenFilter);
    g_renders = 0;

    HostFilterRecord none = Record(nullptr, src, dst);
    EXPECT_EQ(ExecuteFilter(sharpen, none), 1);

    for (int32_t size : {0, 3, 4, 27}) {
        // Sizes under 4 are cut from a 4-byte block so the short length is real; 27 is one byte
        // short of the 28-byte sharpen record.
        std::vector<uint8_t> bytes = VersionedBlock(size < 4 ? 4 : size, 257);
        bytes.resize(size_t(size));
        Handle h = Own(MakeBlock(bytes));
        HostFilterRecord r = Record(h, src, dst);
        EXPECT_EQ(ExecuteFilter(sharpen, r), 1) << size;
        EXPECT_EQ(BlockBytes(h), bytes);
    }
    // An Adjust block of 2 bytes has no version word to upgrade.
    Handle tiny = Own(MakeBlock({1, 2}));
    HostFilterRecord r = Record(tiny, src, dst);
    EXPECT_EQ(ExecuteFilter(CopyingFilter(kAdjustFilter), r), 1);
    EXPECT_EQ(Host().GetBlockSize(tiny), 2);

    // A failed resize of an older block leaves the call without settings.
    Handle old = Own(MakeBlock(VersionedBlock(82, 257)));
    // One failing allocation makes the resize the upgrade needs fail. The count is reset to 0
    // straight after, so later allocations and teardown succeed.
    memory_host::FailNextAllocations(1);
    HostFilterRecord r2 = Record(old, src, dst);
    EXPECT_EQ(ExecuteFilter(CopyingFilter(kSkinDetailFilter), r2), 1);
    memory_host::FailNextAllocations(0);

    // No call reached the render step, and dst still equals the copy taken before the first call.
    EXPECT_EQ(g_renders, 0);
    EXPECT_EQ(dst.pixels, untouched.pixels);
}

TEST_F(SettingsBlock, OlderBlockShorterThanItsVersionsRecordIsRefused) {
    // A block that names an older version but cannot hold that version's
    // record is damaged or another filter's (a 28-byte sharpen block says
    // 257): padding it would render made-up values.
    struct Case {
        const FilterDefinition* filter;
        int32_t size, version;
    };
    const Case cases[] = {
        {&kGamutFilter, 28, 257},       {&kGamutFilter, 72, 257},
        {&kAdjustFilter, 28, 257},      {&kAdjustFilter, 4555, 260},
        {&kAdjustFilter, 4567, 259},    {&kSkinDetailFilter, 81, 257},
        {&kSkinDetailFilter, 28, 256},  {&kGamutFilter, 84, 1},
    };
    TestFrame src = SeededFrame(4, 3, 5), dst(4, 3, 0xDEADBEEF);
    const TestFrame untouched(dst);
    g_renders = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.filter->name) + " " + std::to_string(c.size) + " bytes v" +
                     std::to_string(c.version));
        const std::vector<uint8_t> bytes = VersionedBlock(c.size, c.version, 0x6B);
        Handle h = Own(MakeBlock(bytes));
        HostFilterRecord r = Record(h, src, dst);
        EXPECT_EQ(ExecuteFilter(CopyingFilter(*c.filter), r), 1);
        EXPECT_EQ(BlockBytes(h), bytes);
        // One byte more than the record of its version is an older block.
        Handle whole = Own(MakeBlock(VersionedBlock(c.size + 1, c.version, 0x6B)));
        // holds asks whether one extra byte reaches what that version needs: levelsOffset for the
        // version just before the current one, settingsSize otherwise. Adjust at 260 goes from a
        // refused 4555 bytes to 4556, the size upgraded above; a 28-byte Gamut block at 257 still
        // falls short and skips this check.
        const bool holds = c.size + 1 >= (c.version == c.filter->version - 1
                                              ? c.filter->levelsOffset
                                              : c.filter->settingsSize);
        if (holds) EXPECT_TRUE(ApplyExecuteVersionRule(*c.filter, whole));
    }
    EXPECT_EQ(g_renders, 0);
    EXPECT_EQ(dst.pixels, untouched.pixels);
}

TEST_F(SettingsBlock, NewerBlocksAreNeitherShrunkNorLowered) {
    // A block saved by a newer version of the plug-in: rendering must not
    // cut its tail or lower its version word, and cannot read it.
    struct Case {
        const FilterDefinition* filter;
        int32_t size, version;
    };
    const Case cases[] = {{&kAdjustFilter, 5000, 262},     {&kAdjustFilter, 4568, 262},
                          {&kSkinDetailFilter, 120, 259},  {&kSkinDetailFilter, 94, 0x7FFFFFFF},
                          {&kGamutFilter, 85, 259},        {&kGamutFilter, 200, 300}};
    TestFrame src = SeededFrame(4, 3, 6), dst(4, 3, 0xDEADBEEF);
    const TestFrame untouched(dst);
    g_renders = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.filter->name) + " v" + std::to_string(c.version));
        const std::vector<uint8_t> bytes = VersionedBlock(c.size, c.version, 0x2C);
        Handle h = Own(MakeBlock(bytes));
        HostFilterRecord r = Record(h, src, dst);
        // A version above the filter's own answers 1 without rendering, even when the block is at
        // least the record's size.
        EXPECT_EQ(ExecuteFilter(CopyingFilter(*c.filter), r), 1);
        EXPECT_EQ(BlockBytes(h), bytes);
        // The dialog starts from the defaults and leaves the block alone too.
        Handle work = LoadWorkingSettings(*c.filter, r);
        ASSERT_NE(work, nullptr);
        std::vector<uint8_t> defaults(size_t(c.filter->settingsSize));
        c.filter->setDefaults(defaults.data());
        // The working block starts from the defaults because the newer block cannot be read.
        EXPECT_EQ(0, std::memcmp(*work, defaults.data(), defaults.size()));
        EXPECT_EQ(BlockBytes(h), bytes);
        Host().DisposeBlock(work);
    }
    EXPECT_EQ(g_renders, 0);
    EXPECT_EQ(dst.pixels, untouched.pixels);
}

// Sharpen takes only 28 bytes at 257, so 29 bytes or version 256 is refused. Bandwidth takes 254
// bytes at 256 where dropout does not, so size alone does not decide. Adjust also takes a newer
// version when the block is at least its record (5000 at 262), but not 4000 at 262.
TEST_F(SettingsBlock, WhichStoredBlocksCanBeTheFiltersOwn) {
    struct Case {
        const FilterDefinition* filter;
        int32_t size, version;
        bool could;
    };
    const Case cases[] = {
        {&kSharpenFilter, 28, 257, true},       {&kSharpenFilter, 28, 256, false},
        {&kSharpenFilter, 29, 257, false},      {&kBandwidthFilter, 254, 256, true},
        {&kBandwidthFilter, 28, 256, false},    {&kDropoutFilter, 254, 256, false},
        {&kAdjustFilter, 4568, 261, true},      {&kAdjustFilter, 4556, 260, true},
        {&kAdjustFilter, 4568, 260, true},      {&kAdjustFilter, 28, 257, false},
        {&kAdjustFilter, 4568, 259, true},      {&kAdjustFilter, 5000, 262, true},
        {&kAdjustFilter, 4000, 262, false},     {&kGamutFilter, 94, 258, false},
        {&kGamutFilter, 73, 257, true},         {&kSkinDetailFilter, 85, 258, false},
        {&kSkinDetailFilter, 94, 257, true},    {&kSkinDetailFilter, 3, 258, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.filter->name) + " " + std::to_string(c.size) + " bytes v" +
                     std::to_string(c.version));
        // The buffer is padded to 4 bytes so a version word exists, but the real size is passed,
        // so a 3-byte block is judged as 3 bytes.
        const std::vector<uint8_t> bytes = VersionedBlock(c.size < 4 ? 4 : c.size, c.version);
        EXPECT_EQ(CouldBeFilterBlock(*c.filter, bytes.data(), size_t(c.size)), c.could);
    }
}

TEST_F(SettingsBlock, ExecuteRendersAfterTheRule) {
    TestFrame src = SeededFrame(6, 3, 2), dst(6, 3);
    Handle h = Own(MakeBlock(VersionedBlock(4556, 260)));
    HostFilterRecord r = Record(h, src, dst);
    g_renders = 0;
    // The 4556-byte block at 260 is upgraded to 4568 bytes before the single render call.
    EXPECT_EQ(ExecuteFilter(CopyingFilter(kAdjustFilter), r), 0);
    EXPECT_EQ(g_renders, 1);
    EXPECT_EQ(dst.pixels, src.pixels);
    EXPECT_EQ(Host().GetBlockSize(h), 4568);

    // Filters whose processing is not linked answer 1 and write nothing.
    TestFrame dst2(6, 3, 7);
    HostFilterRecord r2 = Record(h, src, dst2);
    FilterDefinition noRender = kAdjustFilter;
    noRender.render = nullptr;
    // With render cleared, ExecuteFilter answers 1 and dst2 keeps its fill, compared against a
    // fresh frame of the same fill.
    EXPECT_EQ(ExecuteFilter(noRender, r2), 1);
    EXPECT_EQ(dst2.pixels, TestFrame(6, 3, 7).pixels);
}

TEST_F(SettingsBlock, DispatchBySelectorLowWord) {
    TestFrame src(2, 2), dst(2, 2);
    HostFilterRecord r = Record(nullptr, src, dst);
    HostFilterRecord* p = &r;
    FilterDefinition f = CopyingFilter(kDropoutFilter);
    // Only the low 16 bits pick the call: 0 and 0x10000 both execute, which answers 1 here because
    // the record has no settings handle.
    EXPECT_EQ(DispatchFilterCall(f, 0, &p), 1);
    EXPECT_EQ(DispatchFilterCall(f, 0x10000, &p), 1);  // high word ignored: execute
    EXPECT_EQ(DispatchFilterCall(f, 2, &p), 0);
    EXPECT_EQ(DispatchFilterCall(f, 0xFFFF, &p), 0);
    EXPECT_EQ(DispatchFilterCall(f, 1, &p), 1);  // no dialog linked: not confirmed
}

TEST_F(SettingsBlock, DialogStartLoadsUpgradesOrDefaults) {
    TestFrame src(1, 1), dst(1, 1);
    struct Case {
        const FilterDefinition* filter;
        int32_t size, version;
        bool wantCopy;
        int32_t wantHostVersion;
    };
    const Case cases[] = {
        {&kSharpenFilter, 28, 257, true, 257},
        {&kSharpenFilter, 28, 256, false, 256},     // other version: defaults
        {&kSharpenFilter, 20, 257, false, 257},     // too short: defaults
        {&kBandwidthFilter, 254, 256, true, 256},
        {&kSkinDetailFilter, 82, 257, true, 258},   // upgraded in place, word set
        {&kGamutFilter, 85, 258, true, 258},
        {&kAdjustFilter, 4556, 260, true, 261},
        {&kAdjustFilter, 5, 261, false, 261},       // current but cut short: defaults
        {&kGamutFilter, 40, 258, false, 258},
        {&kGamutFilter, 28, 257, false, 257},       // shorter than its version's record
        {&kAdjustFilter, 4555, 260, false, 260},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.filter->name) + " v" + std::to_string(c.version));
        Handle h = Own(MakeBlock(VersionedBlock(c.size, c.version, 0x33)));
        HostFilterRecord r = Record(h, src, dst);
        Handle work = LoadWorkingSettings(*c.filter, r);
        ASSERT_NE(work, nullptr);
        // The working block always has workBlockSize bytes, whatever size the stored block had.
        EXPECT_EQ(Host().GetBlockSize(work), c.filter->workBlockSize);
        std::vector<uint8_t> host = BlockBytes(h);
        // Upgrades happen in the host block itself: Skin Detail at 82 bytes and 257 comes back at
        // 258. Blocks that fall back to defaults keep their stored word.
        EXPECT_EQ(ReadInt32(host.data()), c.wantHostVersion);
        if (!c.wantCopy) {
            EXPECT_EQ(int32_t(host.size()), c.size);  // a damaged block is left alone
        }
        const uint8_t* w = reinterpret_cast<uint8_t*>(*work);
        std::vector<uint8_t> defaults(size_t(c.filter->settingsSize));
        c.filter->setDefaults(defaults.data());
        if (c.wantCopy) {
            // Only the first settingsSize bytes are compared, since the working block may be
            // longer.
            EXPECT_EQ(0, std::memcmp(w, host.data(), size_t(c.filter->settingsSize)));
        } else {
            EXPECT_EQ(0, std::memcmp(w, defaults.data(), defaults.size()));
        }
        Host().DisposeBlock(work);
    }
    // No host block: defaults.
    HostFilterRecord r = Record(nullptr, src, dst);
    Handle work = LoadWorkingSettings(kDropoutFilter, r);
    std::vector<uint8_t> defaults(28);
    kDropoutFilter.setDefaults(defaults.data());
    EXPECT_EQ(0, std::memcmp(*work, defaults.data(), 28));
    Host().DisposeBlock(work);
    // No memory: no working block.
    memory_host::FailNextAllocations(1);
    EXPECT_EQ(LoadWorkingSettings(kDropoutFilter, r), nullptr);
}

// Commit copies settingsSize bytes from the working buffer, 28 of the 1700 here. With no handle it
// creates one and stores it in the record.
TEST_F(SettingsBlock, CommitCreatesOrResizesTheHostBlock) {
    TestFrame src(1, 1), dst(1, 1);
    std::vector<uint8_t> working = VersionedBlock(1700, 257, 0x42);
    HostFilterRecord r = Record(nullptr, src, dst);
    ASSERT_TRUE(CommitWorkingSettings(kSoftenFilter, r, working.data()));
    ASSERT_NE(r.settingsHandle, nullptr);
    Own(r.settingsHandle);
    EXPECT_EQ(BlockBytes(r.settingsHandle), std::vector<uint8_t>(working.begin(), working.begin() + 28));

    Handle big = Own(MakeBlock(VersionedBlock(100, 1)));
    HostFilterRecord r2 = Record(big, src, dst);
    ASSERT_TRUE(CommitWorkingSettings(kSoftenFilter, r2, working.data()));
    EXPECT_EQ(r2.settingsHandle, big);
    // The same handle is resized to 28, shrinking a larger stored block, unlike the execute rule,
    // which never shrinks.
    EXPECT_EQ(Host().GetBlockSize(big), 28);

    HostFilterRecord r3 = Record(nullptr, src, dst);
    memory_host::FailNextAllocations(1);
    EXPECT_FALSE(CommitWorkingSettings(kSoftenFilter, r3, working.data()));
    // When allocation fails, commit returns false and the record is left with no handle.
    EXPECT_EQ(r3.settingsHandle, nullptr);
}

}  // namespace
