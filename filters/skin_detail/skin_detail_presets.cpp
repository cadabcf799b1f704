/*
 * Builds demo settings blocks from a fixed table of presets. Each block starts as the full
 * defaults, then takes the preset's five skin-window and detail values, and the preset's label is
 * returned alongside it; an index outside the table leaves block and label untouched.
 */
#include "skin_detail_presets.h"

#include "skin_detail_settings.h"

namespace {

struct Preset {
    const char* label;
    // centreAngle is in negated tenths of a degree, so -1230 is the 123-degree centre that the
    // first label names.
    int32_t hueWidth, centreAngle, lowerSaturation, upperSaturation, detail;
};

const Preset kPresets[] = {
    {"Skin detail: defaults (hue 123 +-20, saturation 10-70, detail 50)", 40, -1230, 10, 70, 50},
    // Faces: a narrower window that leaves strongly coloured clothing (orange,
    // saturation 50 and more) alone, and the full blur.
    {"Skin detail: faces, strong (hue 125 +-15, saturation 8-40, detail 0)", 30, -1250, 8, 40, 0},
};

}  // namespace

bool MakeSkinDetailDemoSettings(int index, std::vector<uint8_t>* block, std::string* label) {
    if (index < 0 || index >= int(sizeof kPresets / sizeof kPresets[0])) return false;
    const Preset& p = kPresets[index];
    block->assign(size_t(kSkinDetailSettingsSize), 0);
    SetSkinDetailDefaults(block->data());
    SkinDetailSettings& s = AsSkinDetailSettings(block->data());
    s.hueWidth = p.hueWidth;
    s.centreAngle = p.centreAngle;
    s.lowerSaturation = p.lowerSaturation;
    s.upperSaturation = p.upperSaturation;
    s.detail = p.detail;
    *label = p.label;
    return true;
}
