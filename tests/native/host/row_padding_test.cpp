// A frame may be a view of part of a larger picture: its rows are then
// longer than its width, and what lies past the width is not the filter's.
// Every filter, with its defaults and demo settings, writes every pixel of
// the frame and nothing in the row padding.
#include <gtest/gtest.h>

#include <vector>

#include "framework/registry/filter_registry.h"
#include "framework/host/settings_block.h"
#include "devhost/memory_host.h"

namespace {

constexpr uint32_t kPadding = 0xC0FFEE11u;

TEST(RowPadding, NoFilterWritesPastTheFrameWidth) {
    memory_host::Install();
    const int32_t w = 37, h = 9, stride = 41;
    for (const RegisteredFilter& f : RegisteredFilters()) {
        std::vector<std::vector<uint8_t>> blocks(1, std::vector<uint8_t>(size_t(f.definition->settingsSize)));
        f.definition->setDefaults(blocks[0].data());
        std::vector<uint8_t> preset;
        std::string label;
        for (int i = 0; f.demoSettings(i, &preset, &label); ++i) blocks.push_back(preset);
        for (size_t b = 0; b < blocks.size(); ++b) {
            SCOPED_TRACE(std::string(f.commandName) + " settings " + std::to_string(b));
            std::vector<uint32_t> src(size_t(stride) * h), dst(size_t(stride) * h, kPadding);
            for (size_t i = 0; i < src.size(); ++i) src[i] = uint32_t(i * 2654435761u);
            FrameBuffer s{}, d{};
            s.right = d.right = w;
            s.bottom = d.bottom = h;
            s.rowBytes = d.rowBytes = 4 * stride;
            s.pixels = src.data();
            d.pixels = dst.data();
            FrameBuffer *sp = &s, *dp = &d;
            HostFilterRecord record{};
            record.settingsHandle = memory_host::MakeBlock(blocks[b]);
            record.sourceFrame = &sp;
            record.destinationFrame = &dp;
            ASSERT_EQ(ExecuteFilter(*f.definition, record), 0);
            Host().DisposeBlock(record.settingsHandle);
            int written = 0;
            for (int32_t y = 0; y < h; ++y)
                for (int32_t x = 0; x < stride; ++x) {
                    uint32_t p = dst[size_t(y) * stride + x];
                    if (x >= w) EXPECT_EQ(p, kPadding) << "padding at " << x << "," << y;
                    else written += p != kPadding;
                }
            EXPECT_EQ(written, w * h);
        }
    }
}

}  // namespace
