#include "skin_detail_presets.h"

#include "skin_detail_settings.h"

namespace {

struct Preset {
    const char* label;
    int32_t hueWidth, centreAngle, lowerSaturation, upperSaturation, detail;
};

const Preset kPresets[] = {
    {"Skin detail: defaults (hue 123 +-20, saturation 10-70, detail 50)", 40, -1230, 10, 70, 50},
    {"Skin detail: strong smoothing (hue 120 +-30, saturation 8-80, detail 0)", 60, -1200, 8, 80,
     0},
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
