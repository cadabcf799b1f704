/*
 * Keeps 1-bit masks in a host pointer block shaped as a device-independent bitmap, a header that
 * the accessors read width, height and bit depth back from, followed by rows padded to 16 bits. A
 * preview pass calls BeginMarking first, tests pixels with IsOverZebraLevel and records hits with
 * MarkZebra or MarkGamut, which turn bottom-up memory rows into top-down mask rows and raise the
 * present flags that later drawing checks.
 */
#include "mask_bitmap.h"

#include <cstring>

#include "framework/color/color_tables.h"
#include "framework/host/host_services.h"
#include "framework/host/numeric.h"

namespace {
const uint8_t* Bytes(const MaskBitmap* m) { return reinterpret_cast<const uint8_t*>(m); }
uint8_t* Bytes(MaskBitmap* m) { return reinterpret_cast<uint8_t*>(m); }

void SetBit(MaskBitmap* mask, int32_t x, int32_t maskRow) {
    if (!mask || x < 0 || maskRow < 0 || x >= MaskWidth(mask) || maskRow >= MaskHeight(mask)) return;
    // Bit 7 of each byte is the leftmost pixel: x = 10 sets 0x20 in byte 1 of the row.
    MaskBits(mask)[maskRow * MaskRowBytes(mask) + x / 8] |= uint8_t(0x80 >> (x % 8));
}

void ClearMask(MaskBitmap* mask) {
    if (mask) std::memset(MaskBits(mask), 0, size_t(MaskHeight(mask)) * size_t(MaskRowBytes(mask)));
}
}  // namespace

MaskBitmap* NewMaskBitmap(int32_t bitsPerPixel, const HostRect& rect) {
    int32_t width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width < 0 || height < 0 || bitsPerPixel <= 0 || width > 65536 || height > 65536) return nullptr;
    // Rows round up to whole 16-bit words: width 160 at 1 bit gives (160 + 15) / 16 * 2 = 20
    // bytes, width 161 gives 22.
    int32_t rowBytes = ((width * bitsPerPixel + 15) / 16) * 2;
    uint8_t* block = static_cast<uint8_t*>(Host().NewPointerBlock(kMaskHeaderBytes + height * rowBytes));
    if (!block) return nullptr;
    // Only the header is cleared here; the bits are cleared by BeginMarking for masks that are
    // switched on.
    std::memset(block, 0, kMaskHeaderBytes);
    // The first header field holds the header size; offsets 4 and 8 hold width and height, 12 the
    // plane count and 14 the bit depth that MaskRowBytes reads back.
    WriteInt32(block, 40);
    WriteInt32(block + 4, width);
    WriteInt32(block + 8, height);
    block[12] = 1;
    block[14] = uint8_t(bitsPerPixel);
    return reinterpret_cast<MaskBitmap*>(block);
}

void DisposeMaskBitmap(MaskBitmap* mask) {
    if (mask) Host().DisposePointerBlock(mask);
}
int32_t MaskWidth(const MaskBitmap* m) { return ReadInt32(Bytes(m) + 4); }
int32_t MaskHeight(const MaskBitmap* m) { return ReadInt32(Bytes(m) + 8); }
int32_t MaskRowBytes(const MaskBitmap* m) {
    return ((MaskWidth(m) * (Bytes(m)[14] | Bytes(m)[15] << 8) + 15) / 16) * 2;
}
uint8_t* MaskBits(MaskBitmap* m) { return Bytes(m) + kMaskHeaderBytes; }
const uint8_t* MaskBits(const MaskBitmap* m) { return Bytes(m) + kMaskHeaderBytes; }

bool MaskBit(const MaskBitmap* mask, int32_t x, int32_t maskRow) {
    return (MaskBits(mask)[maskRow * MaskRowBytes(mask) + x / 8] & (0x80 >> (x % 8))) != 0;
}

void BeginMarking(PreviewMarks& marks) {
    // A mask whose switch is off keeps its old bits, but both present flags are cleared, so
    // nothing counts as marked until a new mark.
    if (marks.zebraOn) ClearMask(marks.zebraMask);
    if (marks.gamutWarningOn) ClearMask(marks.gamutMask);
    marks.zebraPresent = false;
    marks.gamutPresent = false;
}

int32_t ZebraThreshold(int32_t zebraLevel) {
    // A level outside 0..100 counts as its nearest end rather than marking
    // nothing (or everything) and overflowing the product.
    const int32_t level = zebraLevel < 0 ? 0 : (zebraLevel > 100 ? 100 : zebraLevel);
    return level * 255 / 100;
}

bool IsOverZebraLevel(const PreviewMarks& marks, int32_t luma, int32_t r, int32_t g, int32_t b) {
    const int32_t code = ZebraThreshold(marks.zebraLevel);
    if (marks.zebraType == 1) return luma >= code;
    return r >= code || g >= code || b >= code;
}

bool IsOverZebraLevel(const PreviewMarks& marks, int32_t r, int32_t g, int32_t b) {
    return IsOverZebraLevel(marks, LumaOf(r, g, b), r, g, b);
}

void MarkZebra(PreviewMarks& marks, int32_t x, int32_t memoryRow, int32_t height) {
    // Mask rows run top-down and memory rows bottom-up, so memory row 0 of a 120-row frame sets
    // mask row 119.
    SetBit(marks.zebraMask, x, height - 1 - memoryRow);
    marks.zebraPresent = true;
}

void MarkGamut(PreviewMarks& marks, int32_t x, int32_t memoryRow, int32_t height) {
    SetBit(marks.gamutMask, x, height - 1 - memoryRow);
    marks.gamutPresent = true;
}
