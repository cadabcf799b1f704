// Runs a filter's execute path on the in-memory host, as the host's render
// call does. Header-only so that the golden tests (built for Windows too)
// share it without another library.
#pragma once
#include <cstdint>
#include <vector>

#include "framework/host/settings_block.h"
#include "devhost/memory_host.h"
#include "tests/support/test_frames.h"

// Executes `filter` with `block` as the host's settings (none when null) and
// returns the result; the block's bytes afterwards go to *after when given.
// `context` is the calling instance's render context (none: nothing kept).
inline int16_t ExecuteWithBlock(const FilterDefinition& filter, const std::vector<uint8_t>* block,
                                TestFrame& source, TestFrame& destination,
                                std::vector<uint8_t>* after = nullptr, RenderContext* context = nullptr) {
    memory_host::Install();
    Handle h = block ? memory_host::MakeBlock(*block) : nullptr;
    HostFilterRecord r{};
    r.settingsHandle = h;
    r.sourceFrame = source.handle();
    r.destinationFrame = destination.handle();
    r.recordVersion = 5;
    const int16_t result = ExecuteFilter(filter, r, context);
    if (h) {
        if (after) *after = memory_host::BlockBytes(h);
        Host().DisposeBlock(h);
    }
    return result;
}

// A settings block of `size` bytes of reproducible noise.
inline std::vector<uint8_t> NoiseBlock(size_t size, uint32_t seed) {
    std::vector<uint8_t> b(size);
    uint32_t s = seed * 2654435761u + 7;
    for (uint8_t& v : b) {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        v = uint8_t(s >> 7);
    }
    return b;
}
