#include "skin_detail_settings.h"

#include <cstring>

#include "framework/host/numeric.h"

void SetSkinDetailDefaults(uint8_t* settings) {
    std::memset(settings, 0, 94);
    WriteInt32(settings, 258);
}
