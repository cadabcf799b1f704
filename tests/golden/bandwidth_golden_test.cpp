// Bandwidth limit kernels and output hashes, recorded from the native build;
// the Windows build must reproduce them byte for byte (the kernels are
// designed in double precision with the filter's own cosine).
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "filters/bandwidth/bandwidth_definition.h"
#include "filters/bandwidth/bandwidth_design.h"
#include "filters/bandwidth/bandwidth_presets.h"
#include "filters/bandwidth/bandwidth_process.h"
#include "filters/bandwidth/bandwidth_settings.h"
#include "framework/host/settings_block.h"
#include "tests/support/execute_helpers.h"
#include "devhost/memory_host.h"
#include "tests/support/test_frames.h"

namespace {

// FNV-1a 64 over bytes, as hex text.
std::string HashBytes(const void* data, size_t size, uint64_t h = 14695981039346656037ull) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

TEST(BandwidthGolden, KernelsOfEveryPresetAtEveryRate) {
    memory_host::Install();
    const int32_t rates[] = {12272700, 13500000, 14750000, 18000000};
    const char* const want[] = {"5b589c21c88b1e56", "c81e4737d9d55e9f", "cfef880fbd0bbc92", "263d4ed6bd4c1555"};
    for (int r = 0; r < 4; ++r) {
        std::string all;
        for (int preset = 0; preset < kPresetCount - 1; ++preset) {
            int32_t luma = 0, chroma = 0;
            LookupTableValue(kTapeBandwidthTable, 128, preset, &luma);
            LookupTableValue(kTapeBandwidthTable, 129, preset, &chroma);
            LowpassKernel k[2] = {};
            DesignBandwidthKernels(luma, chroma, rates[r], &k[0], &k[1]);
            all += HashBytes(k, sizeof k);
        }
        EXPECT_EQ(HashBytes(all.data(), all.size()), want[r]) << rates[r];
    }
}

}  // namespace
