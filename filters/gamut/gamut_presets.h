// Ready-made gamut limit settings blocks for the demo and the golden tests.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Fills `block` with a complete 85-byte settings block and `label` with a
// description. False past the last preset.
bool MakeGamutDemoSettings(int index, std::vector<uint8_t>* block, std::string* label);
