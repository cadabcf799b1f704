#include "bandwidth_settings.h"

namespace {

struct BuiltInTable {
    int32_t code;
    int id;
    int count;
    const int32_t* values;
};

// Sample rates of the dialog's list, in Hz.
const int32_t kSampleRates[] = {12272700, 13500000, 14750000, 18000000};
// Tape-format bandwidths in kHz, parallel to the preset list; the last entry
// ("Other") carries no value.
const int32_t kPresetLuma[kPresetCount] = {5500, 5500, 4500, 4000, 5000, 5000,
                                           4100, 3100, 4000, 3000, 0};
const int32_t kPresetChroma[kPresetCount] = {1000, 2500, 1500, 1000, 600, 600,
                                             600,  600,  600,  600,  0};

const BuiltInTable kTables[] = {
    {kSampleRateTable, 128, 4, kSampleRates},
    {kTapeBandwidthTable, 128, kPresetCount, kPresetLuma},
    {kTapeBandwidthTable, 129, kPresetCount, kPresetChroma},
};

const BuiltInTable* FindTable(int32_t code, int id) {
    for (const BuiltInTable& t : kTables)
        if (t.code == code && t.id == id) return &t;
    return nullptr;
}

}  // namespace

bool LookupTableValue(int32_t code, int id, int index, int32_t* out) {
    const BuiltInTable* t = FindTable(code, id);
    // An index past the table would read other data: refused like an unknown table.
    if (!t || index < 0 || index >= t->count) return false;
    *out = t->values[index];
    return true;
}

bool FindTableIndex(int32_t code, int id, int32_t* out, int32_t key) {
    const BuiltInTable* t = FindTable(code, id);
    if (!t) return false;
    for (int i = 0; i < t->count; ++i)
        if (t->values[i] == key) {
            *out = i;
            return true;
        }
    return false;
}

void SetBandwidthDefaults(uint8_t* settings) {
    BandwidthSettings& s = AsBandwidthSettings(settings);
    s.version = kBandwidthVersion;
    s.splitPosition = 0;
    s.sampleRate = 13500000;
    s.lumaBandwidth = 5000;
    s.chromaBandwidth = 1500;
    s.preset = 4;
    int32_t v = 0;
    if (LookupTableValue(kTapeBandwidthTable, 128, 3, &v) && v != 0) s.lumaBandwidth = v;
    if (LookupTableValue(kTapeBandwidthTable, 129, s.preset - 1, &v) && v != 0)
        s.chromaBandwidth = v;
    s.lumaEnabled = 1;
    s.chromaEnabled = 1;
}
