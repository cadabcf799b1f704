// Row slices: every filter writes the same bytes whatever the number of
// slices its frame is split into, on its own frames and in place, and the
// slicing machinery covers every row once.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <string>
#include <vector>

#include "framework/registry/filter_registry.h"
#include "framework/host/row_slices.h"
#include "framework/host/settings_block.h"
#include "tests/support/execute_helpers.h"
#include "tests/support/test_frames.h"

namespace {

// The execute path with a given context, on a copy of the block (the
// execute path may write derived tables into it).
void Execute(const FilterDefinition& filter, const std::vector<uint8_t>& block, TestFrame& source,
             TestFrame& destination, RenderContext& context) {
    ASSERT_EQ(ExecuteWithBlock(filter, &block, source, destination, nullptr, &context), 0);
}

std::vector<std::vector<uint8_t>> DemoBlocks(const RegisteredFilter& f) {
    std::vector<std::vector<uint8_t>> blocks;
    std::vector<uint8_t> block;
    std::string label;
    for (int i = 0; f.demoSettings && f.demoSettings(i, &block, &label); ++i) blocks.push_back(block);
    return blocks;
}

struct Size {
    int32_t width, height;
};
// Odd sizes, one shorter than the largest slice count, one row alone.
const Size kSizes[] = {{37, 29}, {23, 5}, {19, 1}};
const int32_t kSliceCounts[] = {2, 3, 7};

TEST(RowSlices, EveryFilterWritesTheSameBytesWhateverTheSliceCount) {
    for (const RegisteredFilter& f : RegisteredFilters()) {
        const std::vector<std::vector<uint8_t>> blocks = DemoBlocks(f);
        ASSERT_FALSE(blocks.empty()) << f.commandName;
        for (size_t b = 0; b < blocks.size(); ++b) {
            for (const Size& size : kSizes) {
                SCOPED_TRACE(std::string(f.commandName) + " setting " + std::to_string(b) + " " +
                             std::to_string(size.width) + "x" + std::to_string(size.height));
                TestFrame source = SeededFrame(size.width, size.height, uint32_t(7 + b));
                TestFrame whole(size.width, size.height, 0x12345678u);
                RenderContext one;
                one.slices = 1;
                Execute(*f.definition, blocks[b], source, whole, one);
                // One context through every count, as an instance whose frames
                // change size would use it, and a fresh one for each count.
                RenderContext reused;
                for (int32_t count : kSliceCounts) {
                    TestFrame split(size.width, size.height, 0x12345678u);
                    reused.slices = count;
                    Execute(*f.definition, blocks[b], source, split, reused);
                    EXPECT_EQ(split.pixels, whole.pixels) << count << " slices, reused context";
                    TestFrame fresh(size.width, size.height, 0x12345678u);
                    RenderContext own;
                    own.slices = count;
                    Execute(*f.definition, blocks[b], source, fresh, own);
                    EXPECT_EQ(fresh.pixels, whole.pixels) << count << " slices, own context";
                }
            }
        }
    }
}

// In place the neighbourhood filters and dropout read rows another slice
// may already have written: they keep to one pass, so the bytes still agree.
TEST(RowSlices, InPlaceRenderingWritesTheSameBytesWhateverTheSliceCount) {
    for (const RegisteredFilter& f : RegisteredFilters()) {
        const std::vector<uint8_t> block = DemoBlocks(f).back();
        SCOPED_TRACE(f.commandName);
        TestFrame whole = SeededFrame(41, 33, 99);
        RenderContext one;
        one.slices = 1;
        Execute(*f.definition, block, whole, whole, one);
        for (int32_t count : kSliceCounts) {
            TestFrame split = SeededFrame(41, 33, 99);
            RenderContext context;
            context.slices = count;
            Execute(*f.definition, block, split, split, context);
            EXPECT_EQ(split.pixels, whole.pixels) << count << " slices";
        }
    }
}

// Views of one picture a row apart: each row the pass reads may be one it
// wrote, so only the whole pass's order gives its bytes: such frames are
// not split, while the same frame in place and separate frames are.
TEST(RowSlices, OverlappingViewsWriteTheSameBytesWhateverTheSliceCount) {
    RenderContext seven;
    seven.slices = 7;
    TestFrame one(43, 40), other(43, 40);
    EXPECT_EQ(FrameSliceCount(seven, one.frame, one.frame), 7);
    EXPECT_EQ(FrameSliceCount(seven, one.frame, other.frame), 7);
    EXPECT_EQ(FrameSliceCount(seven, FrameRows(one.frame, 1, 40), FrameRows(one.frame, 0, 39)), 1);
    EXPECT_EQ(FrameSliceCount(seven, FrameRows(one.frame, 0, 39), FrameRows(one.frame, 1, 40)), 1);

    for (const RegisteredFilter& f : RegisteredFilters()) {
        const std::vector<uint8_t> block = DemoBlocks(f).back();
        SCOPED_TRACE(f.commandName);
        auto render = [&](int32_t count) {
            TestFrame picture = SeededFrame(43, 40, 17);
            TestFrame upper(picture), lower(picture);  // frames whose pixels are replaced below
            upper.frame = FrameRows(picture.frame, 1, 40);
            lower.frame = FrameRows(picture.frame, 0, 39);
            RenderContext context;
            context.slices = count;
            Execute(*f.definition, block, upper, lower, context);
            return picture.pixels;
        };
        const std::vector<uint32_t> whole = render(1);
        for (int32_t count : kSliceCounts) EXPECT_EQ(render(count), whole) << count << " slices";
    }
}

// Frames of different sizes: only the area both cover is written, in slices too.
TEST(RowSlices, FramesOfDifferentSizesAgreeWhateverTheSliceCount) {
    for (const RegisteredFilter& f : RegisteredFilters()) {
        const std::vector<uint8_t> block = DemoBlocks(f).front();
        SCOPED_TRACE(f.commandName);
        TestFrame source = SeededFrame(31, 27, 5);
        TestFrame whole(29, 31, 0x55555555u);
        RenderContext one;
        one.slices = 1;
        Execute(*f.definition, block, source, whole, one);
        for (int32_t count : kSliceCounts) {
            TestFrame split(29, 31, 0x55555555u);
            RenderContext context;
            context.slices = count;
            Execute(*f.definition, block, source, split, context);
            EXPECT_EQ(split.pixels, whole.pixels) << count << " slices";
        }
    }
}

TEST(RowSlices, SlicesCoverEveryRowOnceInOrder) {
    for (int32_t rows : {1, 2, 7, 29, 1080}) {
        for (int32_t count = 1; count <= 9 && count <= rows; ++count) {
            int32_t expected = 0, smallest = rows, largest = 0;
            for (int32_t s = 0; s < count; ++s) {
                const RowRange r = RowSlice(rows, count, s);
                EXPECT_EQ(r.first, expected) << rows << " rows, slice " << s << " of " << count;
                const int32_t n = r.end - r.first;
                smallest = n < smallest ? n : smallest;
                largest = n > largest ? n : largest;
                expected = r.end;
            }
            EXPECT_EQ(expected, rows);
            EXPECT_LE(largest - smallest, 1) << rows << " rows in " << count;
        }
    }
}

TEST(RowSlices, SliceCountFollowsTheContextAndTheFrame) {
    RenderContext automatic;
    EXPECT_EQ(RowSliceCount(automatic, 64, 64), 1);  // a small frame stays whole
    EXPECT_LE(RowSliceCount(automatic, 1920, 1080), int32_t(std::thread::hardware_concurrency() ? std::thread::hardware_concurrency() : 1));
    RenderContext seven;
    seven.slices = 7;
    EXPECT_EQ(RowSliceCount(seven, 8, 8), 7);  // asked for: whatever the size
    EXPECT_EQ(RowSliceCount(seven, 8, 3), 3);  // never more than rows
    EXPECT_EQ(RowSliceCount(seven, 8, 0), 1);
}

TEST(RowSlices, FramesShareMemoryOnlyWhenTheirRowsOverlap) {
    TestFrame a(10, 6), b(10, 6);
    EXPECT_TRUE(FramesShareMemory(a.frame, a.frame));
    EXPECT_FALSE(FramesShareMemory(a.frame, b.frame));
    // Rows 3..5 of a against rows 0..2: neighbours, not overlapping.
    EXPECT_FALSE(FramesShareMemory(FrameRows(a.frame, 0, 3), FrameRows(a.frame, 3, 6)));
    EXPECT_TRUE(FramesShareMemory(FrameRows(a.frame, 0, 4), FrameRows(a.frame, 3, 6)));
    // A bottom-up view of the same memory (negative stride) overlaps too.
    FrameBuffer flipped = a.frame;
    flipped.pixels = FrameRow(a.frame, 5);
    flipped.rowBytes = -a.frame.rowBytes;
    EXPECT_TRUE(FramesShareMemory(flipped, FrameRows(a.frame, 5, 6)));
    EXPECT_FALSE(FramesShareMemory(flipped, b.frame));
}

TEST(SliceWorkers, EveryTaskRunsOnceInEveryRun) {
    for (bool keep : {true, false}) {
        SliceWorkers workers(3, keep);
        for (int32_t count : {1, 2, 3, 7, 64}) {
            for (int run = 0; run < 3; ++run) {
                std::vector<std::atomic<int>> calls(static_cast<size_t>(count));
                for (auto& c : calls) c = 0;
                workers.Run(count, [&](int32_t i) { ++calls[size_t(i)]; });
                for (int32_t i = 0; i < count; ++i)
                    EXPECT_EQ(calls[size_t(i)].load(), 1) << "task " << i << " of " << count;
            }
        }
    }
}

}  // namespace
