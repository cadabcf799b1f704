// Settings record (interim: the filter's own issue replaces this file).
#pragma once
#include <cstdint>

void SetBandwidthDefaults(uint8_t* settings);
