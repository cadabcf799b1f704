/*
 * Computes the skin detail filter the slow, literal way so tests can compare it with the
 * table-driven path. LiteralSkinFrame gets thresholds and the hue window from
 * DeriveSkinDetailValues and blurs the frame once. Each pixel is then turned into chroma,
 * classified by LiteralSkinClass (which uses the hue and saturation helpers) and blended.
 * RunSkinFrame runs the real SkinDetailFrame on copies for the other side of the comparison.
 */
#include "skin_detail_reference.h"

#include <cmath>

#include "framework/color/color_tables.h"
#include "framework/color/convolution.h"

int32_t LiteralSkinHue(int32_t u, int32_t v) {
    // The angle scaled by 65536 is truncated toward zero, and negative v adds one full turn so
    // hues fall in 0..411773. For example, (-10, 0) gives pi, which is 205887.
    int32_t hue = int32_t(std::atan2(double(v), double(u)) * 65536.0);
    if (v < 0) hue += 411774;
    return hue;
}

int32_t LiteralSkinSaturation(int32_t u, int32_t v) {
    double au = std::abs(u), av = std::abs(v);
    // Adding 0.5 before floor rounds halves up.
    return int32_t(std::floor(0.713 * std::sqrt(au * au + av * av) + 0.5));
}

SkinPixelClass LiteralSkinClass(const SkinDetailDerived& d, bool preview, int32_t u, int32_t v) {
    int32_t hue = LiteralSkinHue(u, v), lo = d.hueLo, hi = d.hueHi;
    bool byHue;
    // A window of 360 or more takes every hue. If lo > hi the window wraps past zero, so either
    // side matches. Preview uses closed bounds and render uses open bounds.
    if (d.allHues)
        byHue = true;
    else if (preview)
        byHue = lo <= hi ? (lo <= hue && hue <= hi) : (hue >= lo || hue <= hi);
    else
        byHue = lo <= hi ? (lo < hue && hue < hi) : (hue > lo || hue < hi);
    if (!byHue) return kSkinNone;
    int64_t sat = LiteralSkinSaturation(u, v);
    // The core band is closed in both modes and is tested before the soft band.
    if (d.lowerT <= sat && sat <= d.upperT) return kSkinCore;
    if (preview ? (d.lowSoft <= sat && sat <= d.highSoft) : (d.lowSoft < sat && sat < d.highSoft))
        return kSkinSoft;
    return kSkinNone;
}

TestFrame LiteralSkinFrame(const TestFrame& source, const SkinParams& p, bool preview,
                           bool previewSelection) {
    SkinDetailDerived d = DeriveSkinDetailValues(p.hueWidth, p.centreAngle, p.lowerSaturation,
                                                 p.upperSaturation, p.detail);
    TestFrame src(source), blurred(source.width(), source.height());
    // With detail at 100 or more every pixel keeps its source value, so blurred is never read.
    if (p.detail < 100 && src.width() > 0 && src.height() > 0) {
        const int16_t box[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
        ConvolveFrame(src.handle(), blurred.handle(), 3, 3, box, box, box, box, 9, 0,
                      BorderColor{128, 128, 128});
    }
    TestFrame out(source.width(), source.height());
    for (int32_t y = 0; y < src.height(); ++y)
        for (int32_t x = 0; x < src.width(); ++x) {
            uint32_t s = src.at(x, y), q = blurred.at(x, y);
            int32_t ch[3] = {int32_t(s >> 16 & 255), int32_t(s >> 8 & 255), int32_t(s & 255)};
            int32_t bl[3] = {int32_t(q >> 16 & 255), int32_t(q >> 8 & 255), int32_t(q & 255)};
            int32_t u, v;
            ChromaOf(ch[0], ch[1], ch[2], &u, &v);
            SkinPixelClass c = LiteralSkinClass(d, preview, u, v);
            int32_t o[3];
            for (int i = 0; i < 3; ++i) {
                // Unselected pixels show as luma grey only in preview with previewSelection.
                if (c == kSkinNone)
                    o[i] = preview && previewSelection ? LumaOf(ch[0], ch[1], ch[2]) : ch[i];
                else if (p.detail >= 100)
                    o[i] = ch[i];
                else if (c == kSkinCore)
                    o[i] = SkinCoreBlend(bl[i], ch[i], p.detail);
                else
                    o[i] = SkinSoftBlend(bl[i], ch[i], p.detail);
            }
            // Alpha passes through unchanged.
            out.at(x, y) = Pixel(s >> 24, uint32_t(o[0]), uint32_t(o[1]), uint32_t(o[2]));
        }
    return out;
}

TestFrame RunSkinFrame(const TestFrame& source, const SkinParams& p, SampleStats* stats,
                       bool previewSelection, uint32_t fill) {
    // Source stays untouched, and any pixel the filter doesn't write keeps fill.
    TestFrame src(source), dst(source.width(), source.height(), fill);
    SkinDetailFrame(src.frame, dst.frame, p.hueWidth, p.centreAngle, p.lowerSaturation,
                    p.upperSaturation, 0, p.detail, previewSelection ? 1 : 0, stats, 255, 0, 0);
    return dst;
}
