// Settings record (interim: the filter's own issue replaces this file).
#pragma once
#include <cstdint>

void SetDropoutDefaults(uint8_t* settings);
