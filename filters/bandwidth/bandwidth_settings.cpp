#include "bandwidth_settings.h"

#include <cstring>

#include "framework/host/numeric.h"

void SetBandwidthDefaults(uint8_t* settings) {
    std::memset(settings, 0, 254);
    WriteInt32(settings, 256);
}
