/*
 * Fills a new dropout settings block: all 28 bytes are zeroed first, then the version and both
 * sensitivities are set.
 */
#include "dropout_settings.h"

#include <cstring>

void SetDropoutDefaults(uint8_t* settings) {
    std::memset(settings, 0, kDropoutSettingsSize);
    DropoutSettings& s = AsDropoutSettings(settings);
    s.version = kDropoutVersion;
    s.whiteSensitivity = 95;
    s.blackSensitivity = 8;
}
