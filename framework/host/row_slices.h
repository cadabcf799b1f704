// Rendering a frame in row slices on the instance's threads. A filter splits
// only where every slice's bytes are those the whole-frame pass writes:
// point filters and filters that work a row at a time split freely;
// filters that read neighbouring rows read them from the source, which
// holds only when the source is not also the destination.
#pragma once
#include <cstdint>
#include <functional>

#include "host_records.h"
#include "render_context.h"

struct RowRange {
    int32_t first, end;  // memory rows first .. end - 1
};

// How many slices a frame of width x height is rendered in: the context's
// count when it asks for one, otherwise one per core for frames large enough
// that a thread pays off, and one for small frames. Never more than rows.
int32_t RowSliceCount(const RenderContext& context, int32_t width, int32_t height);

// Slice `slice` of `count` near-equal slices of rows 0 .. rows - 1.
RowRange RowSlice(int32_t rows, int32_t count, int32_t slice);

// Runs work(slice, rows) for each of `count` slices of rows 0 .. rows - 1 on
// the context's threads and returns when all are done. One slice runs on
// the calling thread alone.
void ForEachRowSlice(RenderContext& context, int32_t rows, int32_t count,
                     const std::function<void(int32_t slice, RowRange range)>& work);

// Memory rows first .. end - 1 of a frame as a frame of their own (its row 0
// is the frame's row `first`), with the frame's columns and row stride.
FrameBuffer FrameRows(const FrameBuffer& frame, int32_t first, int32_t end);

// Whether the rows of two frames (each within its own bounds) share any
// memory: in-place rendering, or frames that are views of one picture.
bool FramesShareMemory(const FrameBuffer& a, const FrameBuffer& b);

// The slices of the area two frames both cover, for filters whose every
// output row is made from the same source row alone: in place too, but one
// slice for frames that overlap without being the same rows.
int32_t FrameSliceCount(const RenderContext& context, const FrameBuffer& source,
                        const FrameBuffer& destination);

// Runs work(slice, sourceRows, destinationRows) for `count` slices of the
// rows both frames cover, each pair of views the slice's rows of the frames;
// a count of 1 hands over the frames themselves.
void ForEachFrameSlice(
    RenderContext& context, int32_t count, const FrameBuffer& source, const FrameBuffer& destination,
    const std::function<void(int32_t slice, const FrameBuffer& sourceRows,
                             const FrameBuffer& destinationRows)>& work);
