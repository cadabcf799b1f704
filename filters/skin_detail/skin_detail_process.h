// Skin detail processing: blur the frame with a 3 x 3 box, then blend the
// blurred pixel into the pixels whose hue and saturation fall in the skin
// window (full strength in the core, half strength in a soft band around it).
#pragma once
#include <cstdint>

#include "framework/color/sample_stats.h"
#include "framework/host/host_records.h"
#include "framework/host/render_context.h"

// Hue unit: 1/65536 radian. A full turn (2 pi x 65536, truncated) and one
// degree of the user's angle.
constexpr int32_t kHueTurn = 411774;
constexpr int32_t kHuePerDegree = 1144;

// Colour-difference ranges of ChromaOf over all 8-bit pixels.
constexpr int32_t kMaxAbsU = 111;
constexpr int32_t kMaxAbsV = 157;

// floor(0.713 x sqrt(row^2 + column^2) + 0.5); row |U|, column |V|.
typedef uint8_t SaturationTable[180][256];
const SaturationTable& GetSaturationTable();

// Hue of a colour difference: trunc(atan2(V, U) x 65536), plus a full turn
// when V < 0, so 0..411773 counted from +U toward +V. U and V within the
// ChromaOf ranges above.
int32_t SkinHueOf(int32_t u, int32_t v);

// Everything the per-pixel pass needs, derived from the parameters. Values
// far outside the dialog ranges are worked in 64 bits: nothing overflows.
struct SkinDetailDerived {
    int32_t detail;  // in force: above 100 acts as 100 (nothing to blend in)
    bool blur;       // detail < 100
    int64_t lowerT, upperT;     // core saturation window, table units
    int64_t lowSoft, highSoft;  // soft band around it
    int32_t hueLo, hueHi;       // hue window bounds, 0..411773
    bool allHues;               // the window spans a whole turn: every hue is in it
};

// Whether a hue window of this width (degrees) takes in every hue. 360
// degrees of 1144 units fall 66 units short of a turn, so the bounds alone
// would make the widest window nearly empty.
bool SkinHueWindowCoversAllHues(int32_t hueWidth);
SkinDetailDerived DeriveSkinDetailValues(int32_t hueWidth, int32_t centreAngle,
                                         int32_t lowerSaturation, int32_t upperSaturation,
                                         int32_t detail);

enum SkinPixelClass : uint8_t { kSkinNone = 0, kSkinCore = 1, kSkinSoft = 2 };

// Which part of the window a colour difference falls in. Render mode uses
// open intervals at the hue bounds and the soft band, preview mode closed
// ones (the core is closed in both).
SkinPixelClass ClassifySkin(const SkinDetailDerived& d, bool preview, int32_t u, int32_t v);

// The blends at their exact value for the decimal weights, truncated toward
// zero and clamped to 0..255. Core: blurred x (100 - detail)/100 + source x
// detail/100; soft band: half that weight of the blurred pixel.
int32_t SkinCoreBlend(int32_t blurred, int32_t source, int32_t detail);
int32_t SkinSoftBlend(int32_t blurred, int32_t source, int32_t detail);

// Blends a run of pixels whose classes are known (detail 0..100): each
// selected pixel's R, G, B become the blend of source and blurred, the rest
// and every alpha stay the source's. out may be blurred itself.
void SkinBlendRow(const uint32_t* source, const uint32_t* blurred, const uint8_t* classes,
                  int32_t count, int32_t detail, uint32_t* out);

// Processes source into destination. stats null: render mode (previewSelection
// ignored). stats given: preview mode; unselected pixels turn grey when
// previewSelection is set, and the statistics and the processed sample are
// stored in stats with the given levels. The frames should describe the same
// picture; where they differ only their common area is written.
void SkinDetailFrame(const FrameBuffer& source, const FrameBuffer& destination, int32_t hueWidth,
                     int32_t centreAngle, int32_t lowerSaturation, int32_t upperSaturation,
                     int32_t spare, int32_t detail, uint8_t previewSelection, SampleStats* stats,
                     int32_t levelsWhite, int32_t levelsBlack, int32_t levelsBlackIre);
// The same with a context's buffers, caches and threads: render mode on
// frames of one geometry that share no memory runs in row slices (the same
// bytes whatever their count).
void SkinDetailFrame(const FrameBuffer& source, const FrameBuffer& destination, int32_t hueWidth,
                     int32_t centreAngle, int32_t lowerSaturation, int32_t upperSaturation,
                     int32_t spare, int32_t detail, uint8_t previewSelection, SampleStats* stats,
                     int32_t levelsWhite, int32_t levelsBlack, int32_t levelsBlackIre,
                     RenderContext& context);

// The filter's hooks, on a settings block of at least 94 bytes.
// Execute path: render mode with the block's parameters.
void RenderSkinDetail(uint8_t* settings, const FrameBuffer& source,
                      const FrameBuffer& destination, RenderContext& context);
// Picture monitor: preview mode with the working copy's parameters, view
// option, statistics and levels.
// With the dialog's render context when given (the selection and buffers
// are kept between previews), otherwise with one of its own.
void PreviewSkinDetail(uint8_t* settings, const FrameBuffer& sourcePreview,
                       const FrameBuffer& processedPreview, RenderContext* context = nullptr);
// Sample hook: the filter works on neighbourhoods, so the processed sample is
// the source colour; its luma reads in IRE with the block's levels.
void SkinDetailSample(uint8_t* settings);
