// 1-bit mask images laid out as a device-independent bitmap (header, then
// rows padded to 16 bits), and the marking of zebra and gamut overlays.
#pragma once
#include <cstdint>

#include "framework/host/host_records.h"

struct MaskBitmap;  // a NewPointerBlock block: 44-byte header, then the bits

constexpr int32_t kMaskHeaderBytes = 44;

// New mask for a rectangle (from NewPointerBlock); null when no memory.
MaskBitmap* NewMaskBitmap(int32_t bitsPerPixel, const HostRect& rect);
void DisposeMaskBitmap(MaskBitmap* mask);
int32_t MaskWidth(const MaskBitmap* mask);
int32_t MaskHeight(const MaskBitmap* mask);
int32_t MaskRowBytes(const MaskBitmap* mask);
uint8_t* MaskBits(MaskBitmap* mask);
const uint8_t* MaskBits(const MaskBitmap* mask);

// Overlay marks collected by a preview pass (adjust and gamut limit).
struct PreviewMarks {
    MaskBitmap* zebraMask = nullptr;
    MaskBitmap* gamutMask = nullptr;
    bool zebraOn = false;
    bool gamutWarningOn = false;
    bool zebraPresent = false;
    bool gamutPresent = false;
    int32_t zebraType = 1;    // 0 RGB, 1 luma
    int32_t zebraLevel = 95;  // IRE-like percentage 0..100
};

// Before a pass: clears the masks that are on and both present flags.
void BeginMarking(PreviewMarks& marks);
// The zebra rule, the one both previews mark by. The threshold is
// zebraLevel * 255 / 100 with the level taken within 0..100 (a hand-edited
// registry may hold more); type luma compares `luma`, the luma the filter
// measures its processed pixel by, type RGB each of r, g, b.
int32_t ZebraThreshold(int32_t zebraLevel);
bool IsOverZebraLevel(const PreviewMarks& marks, int32_t luma, int32_t r, int32_t g, int32_t b);
// The same with the luma of the pixel's own r, g, b.
bool IsOverZebraLevel(const PreviewMarks& marks, int32_t r, int32_t g, int32_t b);
// Marks the pixel at column x of memory row y of a frame of the given height.
void MarkZebra(PreviewMarks& marks, int32_t x, int32_t memoryRow, int32_t height);
void MarkGamut(PreviewMarks& marks, int32_t x, int32_t memoryRow, int32_t height);
bool MaskBit(const MaskBitmap* mask, int32_t x, int32_t maskRow);
