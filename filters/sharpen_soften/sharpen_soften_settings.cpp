#include "sharpen_soften_settings.h"

#include <cstring>

#include "framework/host/numeric.h"

void SetSharpenDefaults(uint8_t* settings) {
    std::memset(settings, 0, 28);
    WriteInt32(settings, 257);
}

void SetSoftenDefaults(uint8_t* settings) {
    std::memset(settings, 0, 28);
    WriteInt32(settings, 257);
}
