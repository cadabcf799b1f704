// The skin detail algorithm written out literally, one pixel at a time (an
// arctangent and a square root per pixel, the window tests as stated), for
// comparison with the table-driven processing.
#pragma once
#include <cstdint>

#include "filters/skin_detail/skin_detail_process.h"
#include "tests/support/test_frames.h"

struct SkinParams {
    int32_t hueWidth = 40;
    int32_t centreAngle = -1230;
    int32_t lowerSaturation = 10;
    int32_t upperSaturation = 70;
    int32_t detail = 50;
};

int32_t LiteralSkinHue(int32_t u, int32_t v);
int32_t LiteralSkinSaturation(int32_t u, int32_t v);
SkinPixelClass LiteralSkinClass(const SkinDetailDerived& d, bool preview, int32_t u, int32_t v);

// Output of the literal algorithm (render mode when preview is false).
TestFrame LiteralSkinFrame(const TestFrame& source, const SkinParams& p, bool preview,
                           bool previewSelection);

// Runs SkinDetailFrame on copies; destination starts filled with fill.
TestFrame RunSkinFrame(const TestFrame& source, const SkinParams& p, SampleStats* stats = nullptr,
                       bool previewSelection = false, uint32_t fill = 0xDEADBEEF);
