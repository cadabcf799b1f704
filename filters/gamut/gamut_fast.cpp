/*
 * Builds the packed inverse tables for both systems at load, and provides the row paths that feed
 * pixel words to the limiters. LimitGamutPixels sends each word through the NTSC or PAL scalar
 * limiter. LimitGamutRowWide splits a row over the sixteen- and eight-lane kernels, then one
 * four-word group, then that scalar loop.
 */
#include "gamut_fast.h"

#include "gamut_process.h"
#include "gamut_tables.h"
#include "framework/color/color_tables.h"

namespace {

// Each contribution lies within ±255, so adding 256 makes it a positive 9-bit field: R lands at
// bit 20, G at bit 10 and B at bit 0. For example, (-3, 0, 5) packs 253, 256 and 261.
uint32_t PackContributions(int32_t r, int32_t g, int32_t b) {
    return uint32_t(r + 256) << 20 | uint32_t(g + 256) << 10 | uint32_t(b + 256);
}

GamutPackedInverse MakePackedInverse(bool pal) {
    GamutPackedInverse t{};
    const YiqInverseTables& yiq = GetYiqInverseTables();
    const YuvInverseTables& yuv = GetYuvInverseTables();
    // Components -160..159 fill slots 0..319, and i adds the 256 bias that the inverse tables are
    // indexed with.
    for (int32_t c = -160; c < 160; ++c) {
        const int32_t i = c + 256;
        // U adds nothing to R and V adds nothing to B, so those fields hold only the bias.
        if (pal) {  // c1 = U, c2 = V
            t.c1[c + 160] = PackContributions(0, yuv[1][i], yuv[3][i]);
            t.c2[c + 160] = PackContributions(yuv[0][i], yuv[2][i], 0);
        } else {  // c1 = I, c2 = Q
            t.c1[c + 160] = PackContributions(yiq[kIToR][i], yiq[kIToG][i], yiq[kIToB][i]);
            t.c2[c + 160] = PackContributions(yiq[kQToR][i], yiq[kQToG][i], yiq[kQToB][i]);
        }
    }
    return t;
}

// Built at load from the constant inverse tables.
const GamutPackedInverse kNtscInverse = MakePackedInverse(false);
const GamutPackedInverse kPalInverse = MakePackedInverse(true);

}  // namespace

const GamutPackedInverse& PackedInverseOf(bool pal) { return pal ? kPalInverse : kNtscInverse; }

bool GamutQuadApplies(int32_t upper, int32_t lower) {
    return upper >= 0 && upper < 32768 && lower <= 0 && lower > -32768;
}

void LimitGamutPixels(const GamutQuadSetup& s, const uint32_t* in, uint32_t* out, int32_t count) {
    const GamutMethod method = s.reduceSaturation ? GamutMethod::ReduceSaturation : GamutMethod::ReduceLuma;
    for (int32_t k = 0; k < count; ++k) {
        const uint32_t w = in[k];
        int32_t r = (w >> 16) & 255, g = (w >> 8) & 255, b = w & 255;
        const int32_t y = LumaOf(r, g, b);
        if (s.pal)
            limitPixelPal(&r, &g, &b, y, s.upper, s.lower, method, s.pedestal);
        else
            limitPixelNtsc(&r, &g, &b, y, s.upper, s.lower, method, s.pedestal);
        out[k] = (w & 0xFF000000u) | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
    }
}

void LimitGamutRowWide(const GamutQuadSetup& s, const uint32_t* in, uint32_t* out, int32_t count) {
    // For a count of 45 with AVX-512, the first 32 words go to that kernel, 8 to the AVX2 kernel,
    // 4 to the quad and the last word to the scalar loop.
    int32_t x = GamutAvx512Available() ? LimitGamutRowAvx512(s, in, out, count) : 0;
    x += LimitGamutRowAvx2(s, in + x, out + x, count - x);
    if (x + 4 <= count) {
        LimitGamutQuad(s, in + x, out + x);
        x += 4;
    }
    LimitGamutPixels(s, in + x, out + x, count - x);
}
