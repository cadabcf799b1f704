// What a filter derives on the render path from part of its settings and
// keeps for the next frame of the same plug-in instance (the bandwidth
// filter's designed kernels). The instance owns it: a loaded plug-in module
// keeps one, each frei0r instance its own, so two instances never see each
// other's results.
#pragma once
#include <cstdint>
#include <vector>

struct RenderCache {
    std::vector<uint8_t> key;   // the whole input the data was derived from
    std::vector<uint8_t> data;  // what was derived from it
    int32_t derivations = 0;    // how often the data had to be derived
};
