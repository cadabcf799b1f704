/*
 * Writes each filter's default block: all 28 stored bytes are zeroed first, so reserved fields and
 * the split position read 0, then the version and filter values are set.
 */
#include "sharpen_soften_settings.h"

#include <cstring>

void SetSharpenDefaults(uint8_t* settings) {
    std::memset(settings, 0, kSharpenSettingsSize);
    SharpenSettings& s = AsSharpenSettings(settings);
    s.version = kSharpenVersion;
    s.sharpness = 100;
    s.levelDependence = 0;
    s.splitPosition = 0;
}

void SetSoftenDefaults(uint8_t* settings) {
    std::memset(settings, 0, kSoftenSettingsSize);
    SoftenSettings& s = AsSoftenSettings(settings);
    s.version = kSoftenVersion;
    s.softness = 0;
    s.blurRange = kBlurLow;
    s.splitPosition = 0;
}
