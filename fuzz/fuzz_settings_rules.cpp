// The dialog-start and OK rules of the settings block over host blocks of
// any length and content: upgrades, resizes and defaults never read or write
// outside a block, and OK always leaves a block of the filter's size holding
// exactly the working copy.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "framework/registry/filter_registry.h"
#include "framework/host/settings_block.h"
#include "devhost/memory_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    memory_host::Install();
    const auto& filters = RegisteredFilters();
    const FilterDefinition& f = *filters[data[0] % filters.size()].definition;
    bool hasBlock = data[1] & 1;
    std::vector<uint8_t> bytes(data + 2, data + size);
    HostFilterRecord record{};
    record.settingsHandle = hasBlock ? memory_host::MakeBlock(bytes) : nullptr;
    memory_host::FailNextAllocations((data[1] >> 1) & 3);  // the host may run out of memory
    Handle work = LoadWorkingSettings(f, record);
    memory_host::FailNextAllocations(0);
    if (work) {
        if (Host().GetBlockSize(work) != f.workBlockSize) std::abort();
        std::vector<uint8_t> working(reinterpret_cast<uint8_t*>(*work),
                                     reinterpret_cast<uint8_t*>(*work) + f.settingsSize);
        if (CommitWorkingSettings(f, record, working.data())) {
            if (memory_host::BlockBytes(record.settingsHandle) != working) std::abort();
        }
        Host().DisposeBlock(work);
    }
    if (record.settingsHandle) Host().DisposeBlock(record.settingsHandle);
    if (memory_host::LiveBlocks() != 0) std::abort();
    return 0;
}
