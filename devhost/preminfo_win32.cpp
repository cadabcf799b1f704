// The development host's stand-in for the host support library. Blocks are
// relocatable: a handle points at a master pointer, and a resize may move the
// block. Offscreens are 32-bit bottom-up frames.
#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "framework/host/preminfo_api.h"

namespace {

// What is live, so the host can report what a plug-in leaves behind.
int32_t g_liveBlocks = 0, g_livePointerBlocks = 0, g_liveOffscreens = 0;
// A host out of memory for settings blocks (tvhost --refuse-settings-blocks).
bool g_refuseSettingsBlocks = false;

// Each block is preceded by its size; the handle points at the master pointer.
struct BlockHeader {
    int32_t size;
    int32_t locked;
};

BlockHeader* HeaderOf(Handle h) { return reinterpret_cast<BlockHeader*>(*h) - 1; }

Handle AllocateBlock(int32_t size) {
    if (size < 0) return nullptr;
    BlockHeader* header = static_cast<BlockHeader*>(std::calloc(1, sizeof(BlockHeader) + size_t(size)));
    if (!header) return nullptr;
    Handle h = static_cast<Handle>(std::malloc(sizeof(char*)));
    if (!h) {
        std::free(header);
        return nullptr;
    }
    header->size = size;
    *h = reinterpret_cast<char*>(header + 1);
    ++g_liveBlocks;
    return h;
}

struct Offscreen {
    FrameBuffer frame;
    FrameBuffer* master;
};
const int kMaxOffscreens = 256;
Offscreen* g_offscreens[kMaxOffscreens];
void* g_hostWindow = nullptr;


}  // namespace

extern "C" {

void HOST_CALL PI_CopyBytes(const void* source, void* destination, int32_t count) {
    if (count > 0) std::memmove(destination, source, size_t(count));
}

int32_t HOST_CALL PI_GetBlockSize(Handle h) { return h && *h ? HeaderOf(h)->size : 0; }

void HOST_CALL PI_SetBlockSize(Handle h, int32_t size) {
    if (!h || !*h || size < 0 || g_refuseSettingsBlocks) return;
    BlockHeader* old = HeaderOf(h);
    BlockHeader* moved = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + size_t(size)));
    if (!moved) return;  // the block keeps its old size
    int32_t keep = size < old->size ? size : old->size;
    std::memcpy(moved + 1, old + 1, size_t(keep));
    if (size > keep) std::memset(reinterpret_cast<char*>(moved + 1) + keep, 0, size_t(size - keep));
    moved->size = size;
    moved->locked = old->locked;
    std::free(old);
    *h = reinterpret_cast<char*>(moved + 1);
}

Handle HOST_CALL PI_NewBlock(int32_t size) {
    return g_refuseSettingsBlocks ? nullptr : AllocateBlock(size);
}
Handle HOST_CALL PI_NewWorkBlock(int32_t size) { return AllocateBlock(size); }

void HOST_CALL PI_LockBlock(Handle h) {
    if (h && *h) HeaderOf(h)->locked = 1;
}

void HOST_CALL PI_DisposeBlock(Handle h) {
    if (!h) return;
    if (*h) std::free(HeaderOf(h));
    std::free(h);
    --g_liveBlocks;
}

void* HOST_CALL PI_NewPointerBlock(int32_t size) {
    void* p = size < 0 ? nullptr : std::calloc(1, size_t(size) + 1);
    if (p) ++g_livePointerBlocks;
    return p;
}

void HOST_CALL PI_DisposePointerBlock(void* pointer) {
    if (!pointer) return;
    std::free(pointer);
    --g_livePointerBlocks;
}

int16_t HOST_CALL PI_NewOffscreen(int16_t* id, HostRect* rect) {
    *id = 0;
    int32_t w = rect->right - rect->left, h = rect->bottom - rect->top;
    if (w < 0 || h < 0 || w > 16384 || h > 16384) return -1;
    for (int i = 1; i < kMaxOffscreens; ++i) {
        if (g_offscreens[i]) continue;
        Offscreen* o = static_cast<Offscreen*>(std::calloc(1, sizeof(Offscreen)));
        uint32_t* pixels = static_cast<uint32_t*>(std::calloc(size_t(w) * size_t(h) + 1, 4));
        if (!o || !pixels) {
            std::free(o);
            std::free(pixels);
            return -1;
        }
        o->frame.left = rect->left;
        o->frame.top = rect->top;
        o->frame.right = rect->right;
        o->frame.bottom = rect->bottom;
        o->frame.rowBytes = 4 * w;
        o->frame.pixels = pixels;
        o->master = &o->frame;
        g_offscreens[i] = o;
        *id = int16_t(i);
        ++g_liveOffscreens;
        return 0;
    }
    return -1;
}

FrameHandle HOST_CALL PI_GetOffscreenFrame(int16_t id) {
    if (id <= 0 || id >= kMaxOffscreens || !g_offscreens[id]) return nullptr;
    return &g_offscreens[id]->master;
}

void HOST_CALL PI_DisposeOffscreen(int16_t id) {
    if (id <= 0 || id >= kMaxOffscreens || !g_offscreens[id]) return;
    std::free(g_offscreens[id]->frame.pixels);
    std::free(g_offscreens[id]);
    g_offscreens[id] = nullptr;
    --g_liveOffscreens;
}

void HOST_CALL PI_DrawFrame(FrameHandle frame, void* deviceContext, HostRect* source,
                            HostRect* destination) {
    if (!frame || !*frame || !deviceContext) return;
    const FrameBuffer& f = **frame;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = f.rowBytes / 4;
    info.bmiHeader.biHeight = f.bottom - f.top;  // positive: bottom row first, as the frame
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC dc = static_cast<HDC>(deviceContext);
    SetStretchBltMode(dc, COLORONCOLOR);
    int32_t frameHeight = f.bottom - f.top;
    // StretchDIBits takes the source origin from the bottom of the bitmap.
    StretchDIBits(dc, destination->left, destination->top, destination->right - destination->left,
                  destination->bottom - destination->top, source->left - f.left,
                  frameHeight - (source->bottom - f.top), source->right - source->left,
                  source->bottom - source->top, f.pixels, &info, DIB_RGB_COLORS, SRCCOPY);
}

void* HOST_CALL PI_GetHostWindow() { return g_hostWindow; }

// The development host keeps every clip at the start of its sequence, so it
// has no clip-in-sequence offset to report.
int32_t HOST_CALL PI_ConvertClipTime(int16_t, int16_t, int32_t) { return -1; }

void HOST_CALL PI_SetHostWindow(void* window) { g_hostWindow = window; }

void HOST_CALL PI_RefuseSettingsBlocks(int32_t on) { g_refuseSettingsBlocks = on != 0; }

void HOST_CALL PI_GetLiveCounts(int32_t* blocks, int32_t* pointerBlocks, int32_t* offscreens) {
    *blocks = g_liveBlocks;
    *pointerBlocks = g_livePointerBlocks;
    *offscreens = g_liveOffscreens;
}

}  // extern "C"
