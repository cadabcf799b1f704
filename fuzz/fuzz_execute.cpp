// The execute path of every filter, as the host drives it, over settings
// blocks of any length and content and frames of any shape. Every
// destination pixel must be written (or none, when the filter answers 1).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "framework/registry/filter_registry.h"
#include "framework/host/settings_block.h"
#include "devhost/memory_host.h"

namespace {

struct Reader {
    const uint8_t* data;
    size_t size;
    uint32_t Byte() {
        if (!size) return 0;
        --size;
        return *data++;
    }
};

// Runs one execute over a fresh copy of the block; returns the answer.
int16_t Execute(const FilterDefinition& filter, const std::vector<uint8_t>* block,
                std::vector<uint32_t>& source, std::vector<uint32_t>& destination, int32_t w,
                int32_t h, int32_t stride) {
    FrameBuffer s{}, d{};
    s.right = d.right = w;
    s.bottom = d.bottom = h;
    s.rowBytes = d.rowBytes = 4 * stride;
    s.pixels = source.data();
    d.pixels = destination.data();
    FrameBuffer *sp = &s, *dp = &d;
    HostFilterRecord record{};
    record.settingsHandle = block ? memory_host::MakeBlock(*block) : nullptr;
    record.sourceFrame = &sp;
    record.destinationFrame = &dp;
    record.recordVersion = 5;
    int16_t answer = ExecuteFilter(filter, record);
    if (record.settingsHandle) Host().DisposeBlock(record.settingsHandle);
    return answer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    memory_host::Install();
    Reader in{data, size};
    const auto& filters = RegisteredFilters();
    const RegisteredFilter& f = filters[in.Byte() % filters.size()];
    // Frame shapes from 0x0 to wide and thin ones, with row padding.
    int32_t w = int32_t(in.Byte() | (in.Byte() & 7) << 8) % 1100;
    int32_t h = int32_t(in.Byte()) % 70;
    if (int64_t(w) * h > 40000) h = 40000 / (w ? w : 1);
    int32_t stride = w + int32_t(in.Byte() % 3);
    bool hasBlock = in.Byte() != 0;
    uint32_t length = in.Byte() | in.Byte() << 8;
    int32_t nominal = f.definition->settingsSize;
    // Mostly blocks near the filter's own size, sometimes anything.
    size_t blockSize = (length & 0x8000) ? (length & 0x1FFF) : size_t(nominal + int32_t(length % 9) - 4);
    std::vector<uint8_t> defaults(static_cast<size_t>(nominal));
    std::vector<uint8_t> block(blockSize, 0);
    f.definition->setDefaults(defaults.data());
    size_t keep = blockSize < defaults.size() ? blockSize : defaults.size();
    if (keep) std::memcpy(block.data(), defaults.data(), keep);
    for (size_t i = 0; i < block.size() && in.size; ++i) {
        uint32_t op = in.Byte();
        if (op & 1) block[i] = uint8_t(in.Byte());  // sparse edits keep most fields sane
    }
    std::vector<uint32_t> source(size_t(stride) * size_t(h) + 1);
    for (size_t i = 0; i < source.size(); ++i) source[i] = uint32_t(i * 2654435761u) ^ (uint32_t(in.Byte()) << 8);

    std::vector<uint32_t> first(source.size(), 0x5A5A5A5Au), second(source.size(), 0xA5A5A5A5u);
    int16_t a1 = Execute(*f.definition, hasBlock ? &block : nullptr, source, first, w, h, stride);
    int16_t a2 = Execute(*f.definition, hasBlock ? &block : nullptr, source, second, w, h, stride);
    if (a1 != a2) std::abort();
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            size_t i = size_t(y) * size_t(stride) + size_t(x);
            bool untouched = first[i] == 0x5A5A5A5Au && second[i] == 0xA5A5A5A5u;
            if (a1 == 0 && (untouched || first[i] != second[i])) {  // unwritten or unstable
                std::fprintf(stderr, "%s %dx%d: pixel %d,%d %08x %08x\n", f.commandName, w, h, x, y,
                             first[i], second[i]);
                std::abort();
            }
            if (a1 != 0 && !untouched) std::abort();  // answered 1 but drew
        }
    // Nothing outside the frame's rows is written.
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = w; x < stride; ++x) {
            size_t i = size_t(y) * size_t(stride) + size_t(x);
            if (first[i] != 0x5A5A5A5Au || second[i] != 0xA5A5A5A5u) {
                std::fprintf(stderr, "%s %dx%d (stride %d) wrote past its row at %d,%d\n", f.commandName,
                             w, h, stride, x, y);
                std::abort();
            }
        }
    // Every handle taken from the host is given back (line buffers kept
    // between calls may stay, so pointer blocks are not counted).
    if (memory_host::LiveBlocks() != 0) std::abort();
    return 0;
}
