/*
 * Fills a settings block for a demo preset: the block is zeroed and given the defaults, then the
 * preset's tape format and sample rate are set, and both bandwidths are read from the tape table
 * for that format.
 */
#include "bandwidth_presets.h"

#include "bandwidth_settings.h"

namespace {

struct Preset {
    const char* label;
    int32_t preset;  // position in the tape-format list, from 1
    int32_t sampleRate;
};

const Preset kPresets[] = {
    {"Bandwidth: BetaSP (UVW) at 13.5 MHz (luma 4.0, chroma 1.0 MHz)", 4, 13500000},
    {"Bandwidth: VHS at 13.5 MHz (luma 3.0, chroma 0.6 MHz)", 10, 13500000},
    {"Bandwidth: DVCPRO 50 at 14.75 MHz (luma 5.5, chroma 2.5 MHz)", 2, 14750000},
};

}  // namespace

bool MakeBandwidthDemoSettings(int index, std::vector<uint8_t>* block, std::string* label) {
    // An index outside the three presets returns false and leaves block and label untouched.
    if (index < 0 || index >= int(sizeof kPresets / sizeof kPresets[0])) return false;
    const Preset& p = kPresets[index];
    block->assign(size_t(kBandwidthSettingsSize), 0);
    SetBandwidthDefaults(block->data());
    BandwidthSettings& s = AsBandwidthSettings(block->data());
    s.preset = p.preset;
    s.sampleRate = p.sampleRate;
    // Positions count from 1, so VHS at 10 reads table entry 9.
    LookupTableValue(kTapeBandwidthTable, 128, p.preset - 1, &s.lumaBandwidth);
    LookupTableValue(kTapeBandwidthTable, 129, p.preset - 1, &s.chromaBandwidth);
    *label = p.label;
    return true;
}
