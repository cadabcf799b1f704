/*
 * Builds complete demo settings blocks from a fixed list of presets, each a label paired with a
 * function that sets only the fields it names on top of the defaults. MakeAdjustDemoSettings
 * zero-fills the block, applies SetAdjustDefaults and runs the preset. It then rebuilds the tables
 * and refreshes the cache, so the block renders as is.
 */
#include "adjust_presets.h"

#include "adjust_settings.h"
#include "adjust_tables.h"

namespace {

struct Preset {
    const char* label;
    void (*apply)(AdjustSettings& s);
};

void NtscLegalWithKnee(AdjustSettings& s) {
    s.levelsWhite = 235;
    s.levelsBlack = 16;
    s.levelsBlackIre = kSetupMarker;
    s.rgbGroup.kneeLevel = 90;
    s.rgbGroup.kneeSlope = 40;
    s.rgbGroup.gain = 110;
}

void WarmHueAndSaturation(AdjustSettings& s) {
    s.redGroup.gain = 104;
    s.blueGroup.gain = 94;
    s.hue = -100;  // stored with the opposite sign of the dialog's +10 degrees
    s.saturation = 120;
}

void LiftedShadows(AdjustSettings& s) {
    s.rgbGroup.pedestal = 5;
    s.rgbGroup.blackStretch = 150;
    s.lumaGroup.gamma = 120;
}

void ChromaCurve(AdjustSettings& s) {
    s.chromaGroup.gain = 140;
    s.chromaGroup.kneeLevel = 80;
    s.chromaGroup.kneeSlope = 30;
}

void Monochrome(AdjustSettings& s) { s.saturation = 0; }

const Preset kPresets[] = {
    {"Rec. 601 NTSC legal with knee: RGB gain 110%, knee 90 IRE, slope 40%", NtscLegalWithKnee},
    {"warm: red gain 104%, blue gain 94%, hue +10 deg, saturation 120%", WarmHueAndSaturation},
    {"lifted shadows: pedestal +5 IRE, black stretch 1.50, luma gamma 1.20", LiftedShadows},
    {"chroma curve: chroma gain 140%, knee 80 IRE, slope 30%", ChromaCurve},
    {"monochrome: saturation 0%", Monochrome},
};

}  // namespace

bool MakeAdjustDemoSettings(int index, std::vector<uint8_t>* block, std::string* label) {
    // Valid indices are 0 to 4. The count comes from the array, so a row added to kPresets extends
    // the range.
    if (index < 0 || index >= int(sizeof kPresets / sizeof kPresets[0])) return false;
    block->assign(size_t(kAdjustSettingsSize), 0);
    SetAdjustDefaults(block->data());
    AdjustSettings& s = AsAdjustSettings(block->data());
    kPresets[index].apply(s);
    // Runs after the preset, since the tables follow from the parameters it just changed.
    BuildAdjustTablesOf(s, nullptr);
    RefreshAdjustCache(s);
    *label = kPresets[index].label;
    return true;
}
