/*
 * Implements the HostServices table over process memory for native tests. Blocks are handles to
 * heap-allocated master pointers, tracked in g_blocks with their data and size; pointer blocks and
 * offscreens have their own maps. A shared countdown makes the next allocations fail for
 * error-path tests, and the Live counters report map sizes for leak checks.
 */
#include "memory_host.h"

#include <cstdlib>
#include <cstring>
#include <map>

namespace memory_host {
namespace {

struct Block {
    char* data;
    int32_t size;
};

std::map<Handle, Block> g_blocks;
std::map<void*, int32_t> g_pointers;
// Counts down once per call that reaches ShouldFail; negative sizes and unknown handles return
// earlier and do not use up a failure.
int g_failNext = 0;

struct Offscreen {
    FrameBuffer frame;
    FrameBuffer* master;
    std::vector<uint32_t> pixels;
};
std::map<int16_t, Offscreen*> g_offscreens;
int16_t g_nextOffscreen = 1;

bool ShouldFail() {
    if (g_failNext <= 0) return false;
    --g_failNext;
    return true;
}

Handle Allocate(int32_t size) {
    if (size < 0 || ShouldFail()) return nullptr;
    // The handle is itself a heap cell holding the data pointer, so a resize can swap the data
    // while the handle stays valid.
    Handle h = static_cast<Handle>(std::malloc(sizeof(char*)));
    // Pad the allocation so a zero-size block still has an address.
    *h = static_cast<char*>(std::calloc(size_t(size) + 1, 1));
    g_blocks[h] = Block{*h, size};
    return h;
}

void CopyBytes(const void* s, void* d, int32_t n) {
    if (n > 0) std::memmove(d, s, size_t(n));
}
int32_t GetBlockSize(Handle h) {
    auto it = g_blocks.find(h);
    return it == g_blocks.end() ? 0 : it->second.size;
}
void SetBlockSize(Handle h, int32_t size) {
    auto it = g_blocks.find(h);
    // A refused resize leaves the old data and size untouched.
    if (it == g_blocks.end() || size < 0 || ShouldFail()) return;
    // Always move the block, so code that keeps a stale pointer is caught.
    char* moved = static_cast<char*>(std::malloc(size_t(size) + 1));
    int32_t keep = size < it->second.size ? size : it->second.size;
    std::memcpy(moved, it->second.data, size_t(keep));
    // Bytes past the old end are whatever the host supplies: not zero here.
    if (size > keep) std::memset(moved + keep, 0xA5, size_t(size - keep));
    std::free(it->second.data);
    it->second = Block{moved, size};
    *h = moved;
}
Handle NewBlock(int32_t size) { return Allocate(size); }
Handle NewWorkBlock(int32_t size) { return Allocate(size); }
void LockBlock(Handle) {}
void DisposeBlock(Handle h) {
    auto it = g_blocks.find(h);
    if (it == g_blocks.end()) return;
    std::free(it->second.data);
    std::free(h);
    g_blocks.erase(it);
}
void* NewPointerBlock(int32_t size) {
    if (size < 0 || ShouldFail()) return nullptr;
    void* p = std::calloc(size_t(size) + 1, 1);
    g_pointers[p] = size;
    return p;
}
void DisposePointerBlock(void* p) {
    // erase returns 1 only for a pointer this host handed out, so foreign or repeated pointers are
    // not freed.
    if (g_pointers.erase(p)) std::free(p);
}
int16_t NewOffscreen(int16_t* id, HostRect* r) {
    auto* o = new Offscreen;
    int32_t w = r->right - r->left, h = r->bottom - r->top;
    if (w < 0) w = 0;
    if (h < 0) h = 0;
    // The one extra pixel keeps the vector non-empty, so a zero-area frame still has a pixel
    // address.
    o->pixels.assign(size_t(w) * size_t(h) + 1, 0);
    o->frame = FrameBuffer{};
    o->frame.left = r->left;
    o->frame.top = r->top;
    o->frame.right = r->left + w;
    o->frame.bottom = r->top + h;
    o->frame.rowBytes = 4 * w;
    o->frame.pixels = o->pixels.data();
    o->master = &o->frame;
    *id = g_nextOffscreen++;
    g_offscreens[*id] = o;
    return 0;
}
FrameHandle GetOffscreenFrame(int16_t id) {
    auto it = g_offscreens.find(id);
    // The master lives inside the heap-allocated Offscreen, so the returned handle stays valid
    // while the map changes, until DisposeOffscreen.
    return it == g_offscreens.end() ? nullptr : &it->second->master;
}
void DisposeOffscreen(int16_t id) {
    auto it = g_offscreens.find(id);
    if (it == g_offscreens.end()) return;
    delete it->second;
    g_offscreens.erase(it);
}
void DrawFrame(FrameHandle, void*, HostRect*, HostRect*) {}
void* GetHostWindow() { return nullptr; }
int32_t ConvertClipTime(int16_t, int16_t, int32_t) { return -1; }

// Aggregate initialisation fills HostServices in declaration order, so this list must keep that
// struct's field order.
const HostServices kServices = {
    CopyBytes,  GetBlockSize,      SetBlockSize,     NewBlock,       NewWorkBlock,
    LockBlock,  DisposeBlock,      NewPointerBlock,  DisposePointerBlock, NewOffscreen,
    GetOffscreenFrame, DisposeOffscreen, DrawFrame,  GetHostWindow,  ConvertClipTime,
};

}  // namespace

void Install() { SetHostServices(&kServices); }
const HostServices& Services() { return kServices; }
int LiveBlocks() { return int(g_blocks.size()); }
int LivePointerBlocks() { return int(g_pointers.size()); }
void FailNextAllocations(int n) { g_failNext = n; }

Handle MakeBlock(const std::vector<uint8_t>& bytes) {
    Handle h = Allocate(int32_t(bytes.size()));
    if (!bytes.empty()) std::memcpy(*h, bytes.data(), bytes.size());
    return h;
}

std::vector<uint8_t> BlockBytes(Handle h) {
    // Copies exactly the recorded size, not the padding byte: a block made from {1,2,3} gives back
    // three bytes.
    int32_t n = GetBlockSize(h);
    return std::vector<uint8_t>(reinterpret_cast<uint8_t*>(*h), reinterpret_cast<uint8_t*>(*h) + n);
}

}  // namespace memory_host
