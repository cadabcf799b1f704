/*
 * Builds demonstration settings blocks from small preset tables. Each builder checks the index,
 * sizes the block to the filter's settings size, writes the defaults, then overwrites the preset's
 * two fields and hands back its label.
 */
#include "sharpen_soften_presets.h"

#include "sharpen_soften_settings.h"

namespace {

struct SharpenPreset {
    const char* label;
    int32_t sharpness, levelDependence;
};
const SharpenPreset kSharpenPresets[] = {
    {"sharpness 2.00, level dependence 0", 200, 0},
    {"sharpness 3.00, level dependence 30 (dark areas left alone)", 300, 30},
};

struct SoftenPreset {
    const char* label;
    int32_t softness, blurRange;
};
const SoftenPreset kSoftenPresets[] = {
    {"softness 0.50, range Low", 50, kBlurLow},
    {"softness 0.75, range Medium", 75, kBlurMedium},
    {"softness 1.00, range High", 100, kBlurHigh},
};

// A negative or out-of-range index gives null, so the builders return false and leave block and
// label untouched.
template <typename T, size_t N>
const T* PresetAt(const T (&table)[N], int index) {
    return index >= 0 && size_t(index) < N ? &table[index] : nullptr;
}

}  // namespace

bool MakeSharpenDemoSettings(int index, std::vector<uint8_t>* block, std::string* label) {
    const SharpenPreset* p = PresetAt(kSharpenPresets, index);
    if (!p) return false;
    // assign also resizes the vector, so the defaults write into a block of the stored size.
    block->assign(size_t(kSharpenSettingsSize), 0);
    SetSharpenDefaults(block->data());
    AsSharpenSettings(block->data()).sharpness = p->sharpness;
    AsSharpenSettings(block->data()).levelDependence = p->levelDependence;
    *label = p->label;
    return true;
}

bool MakeSoftenDemoSettings(int index, std::vector<uint8_t>* block, std::string* label) {
    const SoftenPreset* p = PresetAt(kSoftenPresets, index);
    if (!p) return false;
    block->assign(size_t(kSoftenSettingsSize), 0);
    SetSoftenDefaults(block->data());
    AsSoftenSettings(block->data()).softness = p->softness;
    AsSoftenSettings(block->data()).blurRange = p->blurRange;
    *label = p->label;
    return true;
}
