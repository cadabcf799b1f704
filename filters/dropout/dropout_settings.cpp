#include "dropout_settings.h"

#include <cstring>

#include "framework/host/numeric.h"

void SetDropoutDefaults(uint8_t* settings) {
    std::memset(settings, 0, 28);
    WriteInt32(settings, 256);
}
