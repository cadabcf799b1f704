/*
 * Builds the demo settings blocks: each preset pairs a label with a function that overwrites a few
 * fields. MakeGamutDemoSettings sizes and zeroes the block, writes the defaults, then applies the
 * chosen preset, so any field a preset leaves alone keeps its default.
 */
#include "gamut_presets.h"

#include "gamut_settings.h"

namespace {

struct Preset {
    const char* label;
    void (*apply)(GamutSettings& s);
};

void NtscReduceLuma(GamutSettings& s) {
    s.maxChromaLevel = 110;
    s.colorSystem = kGamutNtsc;
    s.limitMethod = kReduceLuma;
}

void PalReduceSaturation(GamutSettings& s) {
    s.maxChromaLevel = 100;
    s.colorSystem = kGamutPal;
    s.limitMethod = kReduceSaturation;
    s.levelsWhite = 235;
    s.levelsBlack = 16;
    s.levelsBlackIre = 0;
}

// Studio levels with setup and a tight limit: the case where shrinking the
// chroma alone cannot bring near-white pixels under the limit.
void Rec601NtscStrict(GamutSettings& s) {
    s.maxChromaLevel = 100;
    s.colorSystem = kGamutNtsc;
    s.limitMethod = kReduceSaturation;
    s.allowPedestal = 1;
    s.levelsWhite = 235;
    s.levelsBlack = 16;
    s.levelsBlackIre = kSetupMarker;
}

const Preset kPresets[] = {
    {"NTSC, Reduce Luma, Max Chroma Level 110 IRE", NtscReduceLuma},
    {"PAL, Reduce Saturation, Max Chroma Level 100 IRE, Rec. 601 PAL levels", PalReduceSaturation},
    {"NTSC, Reduce Saturation, 100 IRE, 7.5 IRE pedestal, Rec. 601 NTSC levels", Rec601NtscStrict},
};

}  // namespace

bool MakeGamutDemoSettings(int index, std::vector<uint8_t>* block, std::string* label) {
    // Out of range returns false before anything is written, leaving block and label untouched.
    if (index < 0 || index >= int(sizeof kPresets / sizeof kPresets[0])) return false;
    block->assign(size_t(kGamutSettingsSize), 0);
    SetGamutDefaults(block->data());
    kPresets[index].apply(AsGamutSettings(block->data()));
    // A null label skips the description.
    if (label) *label = kPresets[index].label;
    return true;
}
