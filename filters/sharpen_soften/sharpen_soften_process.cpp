#include "sharpen_soften_process.h"

#include <new>
#include <vector>

#include "framework/color/color_tables.h"
#include "framework/color/convolution.h"
#include "framework/host/host_services.h"
#include "framework/host/numeric.h"

namespace {

const int16_t kBox3[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
const int16_t kBinomial3[9] = {1, 2, 1, 2, 4, 2, 1, 2, 1};
const int16_t kBinomial5[25] = {1, 1, 2, 1, 1, 1, 2, 4, 2, 1, 2, 4, 8, 4, 2,
                                1, 2, 4, 2, 1, 1, 1, 2, 1, 1};
// The weights sum to 124 against a divisor of 126: "High" also darkens by 2/126.
const int16_t kBinomial7[49] = {0, 1, 1, 2,  1, 1, 0, 1, 1, 2, 4, 2, 1, 1, 1, 2, 4,
                                8, 4, 2, 1,  2, 4, 8, 16, 8, 4, 2, 1, 2, 4, 8, 4, 2,
                                1, 1, 1, 2,  4, 2, 1, 1, 0, 1, 1, 2, 1, 1, 0};

// Beyond this magnitude a weight saturates every result with from != to, and
// from == to gives from at any weight; limiting it keeps the products in int32
// without changing a single result.
constexpr int32_t kWeightLimit = 60000;

// Frames of the host are equal in size; anything else is worked on within the
// common area so that neither frame is read or written outside its bounds.
struct Area {
    int32_t width, height;
};
Area CommonArea(const FrameBuffer& a, const FrameBuffer& b) {
    Area r;
    r.width = FrameWidth(a) < FrameWidth(b) ? FrameWidth(a) : FrameWidth(b);
    r.height = FrameHeight(a) < FrameHeight(b) ? FrameHeight(a) : FrameHeight(b);
    if (r.width < 0) r.width = 0;
    if (r.height < 0) r.height = 0;
    return r;
}

void CopyFrame(const FrameBuffer& source, const FrameBuffer& destination, Area area) {
    if (area.width == 0 || area.height == 0) return;
    const int64_t whole = int64_t(area.height) * source.rowBytes;
    if (source.rowBytes == destination.rowBytes && source.rowBytes >= 4 * area.width &&
        whole <= INT32_MAX) {
        Host().CopyBytes(source.pixels, destination.pixels, int32_t(whole));
        return;
    }
    for (int32_t y = 0; y < area.height; ++y)
        Host().CopyBytes(FrameRow(source, y), FrameRow(destination, y), 4 * area.width);
}

// Where the blurred copy lives: the destination itself when it has the
// source's geometry (the blend then works in place), otherwise a buffer kept
// between calls. Returns false when no buffer could be had.
std::vector<uint32_t> g_blurStore;

bool Blur(const FrameBuffer& source, const FrameBuffer& destination, int32_t side,
          const int16_t* kernel, uint32_t divisor, FrameBuffer* blurred) {
    *blurred = destination;
    if (destination.rowBytes != source.rowBytes || FrameWidth(destination) < FrameWidth(source) ||
        FrameHeight(destination) < FrameHeight(source)) {
        const size_t count = size_t(FrameWidth(source)) * size_t(FrameHeight(source));
        try {
            if (g_blurStore.size() < count) g_blurStore.resize(count);
        } catch (const std::bad_alloc&) {
            return false;
        }
        *blurred = source;
        blurred->left = blurred->top = 0;
        blurred->right = FrameWidth(source);
        blurred->bottom = FrameHeight(source);
        blurred->rowBytes = 4 * FrameWidth(source);
        blurred->pixels = g_blurStore.data();
    }
    FrameBuffer in = source, out = *blurred;
    FrameBuffer *inMaster = &in, *outMaster = &out;
    ConvolveFrame(&inMaster, &outMaster, side, side, kernel, kernel, kernel, kernel, divisor, 0,
                  BorderColor{0, 0, 0});
    return true;
}

inline int32_t Channel(uint32_t p, int shift) { return int32_t((p >> shift) & 255); }

}  // namespace

SoftenKernel SoftenKernelFor(int32_t blurRange) {
    switch (blurRange) {
        case kBlurMedium: return SoftenKernel{5, kBinomial5, 52};
        case kBlurHigh: return SoftenKernel{7, kBinomial7, 126};
        default: return SoftenKernel{3, kBinomial3, 16};
    }
}

int32_t BlendPercent(int32_t from, int32_t to, int32_t weight) {
    if (weight > kWeightLimit) weight = kWeightLimit;
    if (weight < -kWeightLimit) weight = -kWeightLimit;
    return ClampByte((100 * from + weight * (to - from)) / 100);
}

void ProcessSharpenFrame(const SharpenSettings& settings, const FrameBuffer& source,
                         const FrameBuffer& destination, bool /*preview: same result*/) {
    const Area area = CommonArea(source, destination);
    if (area.width == 0 || area.height == 0) return;
    const int32_t sharpness = settings.sharpness;
    if (sharpness == 100) {
        CopyFrame(source, destination, area);
        return;
    }
    FrameBuffer blurred;
    if (!Blur(source, destination, 3, kBox3, 9, &blurred)) {
        // No memory for the blurred copy: the picture passes unsharpened
        // rather than leaving the destination unwritten.
        CopyFrame(source, destination, area);
        return;
    }
    // Only pixels brighter than the threshold are sharpened.
    const int64_t threshold = int64_t(settings.levelDependence) * 255 / 100;
    for (int32_t y = 0; y < area.height; ++y) {
        const uint32_t* s = FrameRow(source, y);
        const uint32_t* b = FrameRow(blurred, y);
        uint32_t* out = FrameRow(destination, y);
        for (int32_t x = 0; x < area.width; ++x) {
            const uint32_t p = s[x];
            const int32_t r = Channel(p, 16), g = Channel(p, 8), bl = Channel(p, 0);
            if (LumaOf(r, g, bl) > threshold) {
                const uint32_t q = b[x];
                out[x] = (p & 0xFF000000u) | uint32_t(BlendPercent(Channel(q, 16), r, sharpness)) << 16 |
                         uint32_t(BlendPercent(Channel(q, 8), g, sharpness)) << 8 |
                         uint32_t(BlendPercent(Channel(q, 0), bl, sharpness));
            } else {
                out[x] = p;
            }
        }
    }
}

void ProcessSoftenFrame(const SoftenSettings& settings, const FrameBuffer& source,
                        const FrameBuffer& destination, bool /*preview: same result*/) {
    const Area area = CommonArea(source, destination);
    if (area.width == 0 || area.height == 0) return;
    const int32_t softness = settings.softness;
    const SoftenKernel kernel = SoftenKernelFor(settings.blurRange);
    FrameBuffer blurred;
    if (softness < 1 ||
        !Blur(source, destination, kernel.side, kernel.weights, kernel.divisor, &blurred)) {
        CopyFrame(source, destination, area);
        return;
    }
    for (int32_t y = 0; y < area.height; ++y) {
        const uint32_t* s = FrameRow(source, y);
        const uint32_t* b = FrameRow(blurred, y);
        uint32_t* out = FrameRow(destination, y);
        for (int32_t x = 0; x < area.width; ++x) {
            const uint32_t p = s[x], q = b[x];
            out[x] = (p & 0xFF000000u) |
                     uint32_t(BlendPercent(Channel(p, 16), Channel(q, 16), softness)) << 16 |
                     uint32_t(BlendPercent(Channel(p, 8), Channel(q, 8), softness)) << 8 |
                     uint32_t(BlendPercent(Channel(p, 0), Channel(q, 0), softness));
        }
    }
}

void RenderSharpen(uint8_t* settings, const FrameBuffer& source, const FrameBuffer& destination) {
    ProcessSharpenFrame(AsSharpenSettings(settings), source, destination, false);
}

void RenderSoften(uint8_t* settings, const FrameBuffer& source, const FrameBuffer& destination) {
    ProcessSoftenFrame(AsSoftenSettings(settings), source, destination, false);
}
