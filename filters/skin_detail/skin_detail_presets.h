// Representative settings for the demo: skin detail blocks as the dialog
// would store them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Fills block with the settings of demo preset index and label with a short
// description. False past the last preset.
bool MakeSkinDetailDemoSettings(int index, std::vector<uint8_t>* block, std::string* label);
