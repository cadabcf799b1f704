// Settings blocks for the adjust tests: defaults, edited, tables rebuilt.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "filters/adjust/adjust_settings.h"
#include "filters/adjust/adjust_tables.h"

namespace adjust_test {

// A default block with `edit` applied, its tables built and cache refreshed.
inline std::vector<uint8_t> Block(const std::function<void(AdjustSettings&)>& edit = {}) {
    std::vector<uint8_t> block(static_cast<size_t>(kAdjustSettingsSize));
    SetAdjustDefaults(block.data());
    AdjustSettings& s = AsAdjustSettings(block.data());
    if (edit) edit(s);
    BuildAdjustTablesOf(s, nullptr);
    RefreshAdjustCache(s);
    return block;
}

inline AdjustSettings& Settings(std::vector<uint8_t>& block) { return AsAdjustSettings(block.data()); }

// One curve table as built for `group` under `levels`.
inline std::vector<int32_t> Curve(const ChannelGroup& group, const Levels& levels) {
    AdjustCurve t;
    for (int32_t i = 0; i < 256; ++i) t[i] = int16_t(i);
    BuildCurve(group, t, levels);
    return std::vector<int32_t>(t, t + 256);
}

inline int32_t R(uint32_t p) { return (p >> 16) & 255; }
inline int32_t G(uint32_t p) { return (p >> 8) & 255; }
inline int32_t B(uint32_t p) { return p & 255; }

constexpr ChannelGroup kNeutral = {0, 100, 100, 100, 100, 100};

}  // namespace adjust_test
