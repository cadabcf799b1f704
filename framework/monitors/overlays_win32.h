// Zebra and gamut overlays of the picture monitor: the 1-bit masks filled by
// the preview pass, their copies scaled to the monitor's interior, the
// painting with the pattern raster operation and the crawling animation.
#pragma once
#include <windows.h>

#include <cstdint>

#include "framework/monitors/mask_bitmap.h"
#include "framework/monitors/overlays.h"

// Destination = pattern where the mask bit is set, unchanged elsewhere.
constexpr DWORD kOverlayRop = 0xE20746;

struct MonitorOverlays {
    PreviewMarks marks;  // masks, switches and present flags for the preview pass
    HDC zebraMaskDC = nullptr, gamutMaskDC = nullptr;
    HBITMAP zebraMaskBitmap = nullptr, gamutMaskBitmap = nullptr;
    HGDIOBJ zebraOldBitmap = nullptr, gamutOldBitmap = nullptr;
    int32_t interiorWidth = 0, interiorHeight = 0;
    int32_t zebraPhase = 0;
    bool overlayHold = true;  // no animation before the first overlay paint
};

// Dialog start: masks for imageRect (160 x 120) and monochrome copies of the
// monitor's interior size (its window rectangle inset by 1). False when
// memory ran out (whatever was made is disposed).
bool CreateMonitorOverlays(MonitorOverlays* o, const HostRect& imageRect, int32_t interiorWidth,
                           int32_t interiorHeight);
void DisposeMonitorOverlays(MonitorOverlays* o);

// During the monitor's repaint, after the picture is drawn: scales the masks'
// part `source` (image coordinates, after zoom and pan) onto the interior and
// paints stripes and the warn colour at (1, 1) of monitorDC. The caller sets
// overlayHold before drawing the picture; this clears it.
void PaintMonitorOverlays(MonitorOverlays* o, HDC monitorDC, const RECT& source, const uint16_t warnColor[3]);

// Timer tick: advances the stripes and repaints both overlays from the
// scaled copies. Does nothing while overlayHold is set or nothing is marked.
void TickMonitorOverlays(MonitorOverlays* o, HWND monitor, const uint16_t warnColor[3]);

// Whether a tick or paint has anything to draw.
bool ZebraShown(const MonitorOverlays& o);
bool GamutShown(const MonitorOverlays& o);
