// The dropout repair pass: a pixel far too bright or too dark is replaced by
// the most central of itself and its vertical neighbours, so streaks one line
// high vanish while bright or dark areas two lines high or more survive. The
// picture monitor runs the same pass on its preview (RepairDropouts).
#pragma once
#include <cstdint>

#include "framework/host/host_records.h"
#include "framework/host/render_context.h"

// The window the filter uses: the pixel with the lines below and above it.
constexpr int32_t kDropoutWindowLength = 3;
// Longest window the pass accepts.
constexpr int32_t kMaxDropoutWindowLength = 15;

// The index of the window pixel whose summed R, G, B distance to all window
// pixels is smallest; on equal sums the later pixel wins. 0 when count < 1.
int32_t PickDropoutCentralPixel(const uint32_t* window, int32_t count);

// Repairs source into destination. The window spans windowLength memory rows
// (odd, 1..15; any other value means 3), in memory order: the picture line
// below first. Sensitivities are percent of full scale; a centre whose luma is
// above the white threshold or below the black one is replaced. The first and
// last windowLength/2 rows are copied unchanged. Both frames are worked on
// within the smaller of their two sizes, each with its own row bytes.
void RepairDropouts(const FrameBuffer& source, const FrameBuffer& destination,
                    int32_t windowLength, int32_t whiteSensitivity, int32_t blackSensitivity);

// The memory rows firstRow .. endRow - 1 of that pass (limited to the
// frames): for frames that share no memory, any split of the rows gives the
// whole pass's bytes.
void RepairDropoutRows(const FrameBuffer& source, const FrameBuffer& destination,
                       int32_t windowLength, int32_t whiteSensitivity, int32_t blackSensitivity,
                       int32_t firstRow, int32_t endRow);

// The filter's render slot (settings: the host's block, at least 28 bytes):
// row slices on the context's threads unless the frames share memory.
void RenderDropout(uint8_t* settings, const FrameBuffer& source, const FrameBuffer& destination,
                   RenderContext& context);
