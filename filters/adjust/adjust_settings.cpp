#include "adjust_settings.h"

#include <cstring>

#include "framework/host/numeric.h"

void SetAdjustDefaults(uint8_t* settings) {
    std::memset(settings, 0, 4568);
    WriteInt32(settings, 261);
}
