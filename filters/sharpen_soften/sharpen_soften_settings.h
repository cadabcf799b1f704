// Settings record (interim: the filter's own issue replaces this file).
#pragma once
#include <cstdint>

void SetSharpenDefaults(uint8_t* settings);
void SetSoftenDefaults(uint8_t* settings);
