// Ready-made dropout settings blocks for the demo and the golden tests.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Fills `block` with a complete 28-byte settings block and `label` with a
// description. False past the last preset.
bool MakeDropoutDemoSettings(int index, std::vector<uint8_t>* block, std::string* label);
