// Transfer-curve tables: each channel group becomes a 256-entry lookup table,
// and saturation two blend tables, whenever the parameters change.
#pragma once
#include <cstdint>

#include "adjust_settings.h"

typedef int16_t AdjustCurve[kAdjustCurveEntries];

// What the dialog's curve display needs to draw the selected group's table.
struct AdjustCurveView {
    void* dialogWindow;     // owner of the curve control
    int32_t selectedTab;    // 0 RGB, 1 Red, 2 Green, 3 Blue, 4 Luma, 5 Chroma
    bool curveShown;
};

// Draws the curve view from freshly built tables. Set by the dialog's curve
// display; null in builds without one (the tables are then only built).
typedef void (*AdjustCurveDrawHook)(const AdjustCurveView& view, const AdjustCurve* curveTables);
extern AdjustCurveDrawHook g_adjustCurveDrawHook;

// One group's curve into `table` (starting from the identity).
void BuildCurve(const ChannelGroup& group, AdjustCurve table, const Levels& levels);

// All six curve tables and the saturation tables. `groups` are in stored
// order (rgb, red, green, blue, luma, chroma). `hue` does not enter the
// tables. `view` is null on the render path.
void BuildAdjustTables(AdjustCurve curveTables[6], AdjustCurve saturationTables[2],
                       const ChannelGroup* const groups[6], int32_t saturation, int32_t hue,
                       const AdjustCurveView* view, const Levels& levels);

// The same on a settings record, from its own groups, saturation and levels.
void BuildAdjustTablesOf(AdjustSettings& s, const AdjustCurveView* view);

// True when every curve entry is a code value 0..255.
bool AdjustCurvesUsable(const AdjustSettings& s);
