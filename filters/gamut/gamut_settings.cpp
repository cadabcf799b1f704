#include "gamut_settings.h"

#include <cstring>

#include "framework/host/numeric.h"

void SetGamutDefaults(uint8_t* settings) {
    std::memset(settings, 0, 85);
    WriteInt32(settings, 258);
}
