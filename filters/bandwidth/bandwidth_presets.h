// Representative settings for the demo: bandwidth limit blocks of tape
// formats at a sample rate, kernels left for the execute path to design.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Fills block with the settings of demo preset index and label with a short
// description. False past the last preset.
bool MakeBandwidthDemoSettings(int index, std::vector<uint8_t>* block, std::string* label);
