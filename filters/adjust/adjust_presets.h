// Ready-made adjust settings blocks for the demo and the golden tests.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Fills `block` with a complete 4568-byte settings block (tables built, cache
// refreshed) and `label` with a description. False past the last preset.
bool MakeAdjustDemoSettings(int index, std::vector<uint8_t>* block, std::string* label);
