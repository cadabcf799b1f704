// An in-memory host for native tests: relocatable blocks with double
// indirection (a resize moves the block, as a real host may), offscreens,
// and frames. Install() makes it the module's HostServices.
#pragma once
#include <cstdint>
#include <vector>

#include "framework/host/host_services.h"

namespace memory_host {

// Installs the in-memory services as the module's host table.
void Install();
const HostServices& Services();

// Number of blocks and pointer blocks currently alive (for leak checks).
int LiveBlocks();
int LivePointerBlocks();
// Makes the next n allocations fail (0 = none fail).
void FailNextAllocations(int n);

Handle MakeBlock(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> BlockBytes(Handle h);

}  // namespace memory_host
