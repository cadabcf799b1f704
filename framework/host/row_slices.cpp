#include "row_slices.h"

#include <new>
#include <thread>

#include "frame_area.h"

namespace {

// Below this many pixels a slice costs more in waking a thread than it saves.
constexpr int64_t kMinSlicePixels = 65536;

#if defined(_WIN32)
constexpr bool kKeepThreads = false;  // see SliceWorkers
#else
constexpr bool kKeepThreads = true;
#endif

int32_t Cores() {
    static const int32_t cores = [] {
        const unsigned n = std::thread::hardware_concurrency();
        return n == 0 ? 1 : (n > 64 ? 64 : int32_t(n));
    }();
    return cores;
}

// The lowest and one past the highest byte of a frame's rows.
void ByteSpan(const FrameBuffer& f, uintptr_t* low, uintptr_t* high) {
    const uintptr_t first = reinterpret_cast<uintptr_t>(FrameRow(f, 0));
    const uintptr_t last = reinterpret_cast<uintptr_t>(FrameRow(f, FrameHeight(f) - 1));
    *low = first < last ? first : last;
    *high = (first < last ? last : first) + uintptr_t(FrameWidth(f)) * 4;
}

}  // namespace

int32_t RowSliceCount(const RenderContext& context, int32_t width, int32_t height) {
    if (height <= 1 || width <= 0) return 1;
    int64_t count = context.slices;
    if (count <= 0) {
        count = int64_t(width) * height / kMinSlicePixels;
        if (count > Cores()) count = Cores();
    }
    if (count > height) count = height;
    return count < 1 ? 1 : int32_t(count);
}

RowRange RowSlice(int32_t rows, int32_t count, int32_t slice) {
    return RowRange{int32_t(int64_t(rows) * slice / count), int32_t(int64_t(rows) * (slice + 1) / count)};
}

void ForEachRowSlice(RenderContext& context, int32_t rows, int32_t count,
                     const std::function<void(int32_t slice, RowRange range)>& work) {
    if (count <= 1) {
        work(0, RowRange{0, rows});
        return;
    }
    if (!context.workers) {
        try {
            context.workers.reset(new SliceWorkers(Cores() - 1, kKeepThreads));
        } catch (const std::bad_alloc&) {
            // No workers: the caller renders the slices one after the other.
            for (int32_t slice = 0; slice < count; ++slice) work(slice, RowSlice(rows, count, slice));
            return;
        }
    }
    context.workers->Run(count, [&](int32_t slice) { work(slice, RowSlice(rows, count, slice)); });
}

FrameBuffer FrameRows(const FrameBuffer& frame, int32_t first, int32_t end) {
    FrameBuffer rows = frame;
    rows.top = 0;
    rows.bottom = end - first;
    rows.pixels = FrameRow(frame, first);
    return rows;
}

bool FramesShareMemory(const FrameBuffer& a, const FrameBuffer& b) {
    if (FrameWidth(a) <= 0 || FrameHeight(a) <= 0 || FrameWidth(b) <= 0 || FrameHeight(b) <= 0)
        return false;
    uintptr_t aLow, aHigh, bLow, bHigh;
    ByteSpan(a, &aLow, &aHigh);
    ByteSpan(b, &bLow, &bHigh);
    return aLow < bHigh && bLow < aHigh;
}

int32_t FrameSliceCount(const RenderContext& context, const FrameBuffer& source,
                        const FrameBuffer& destination) {
    // In place each row is read before it is written, in any order; frames
    // that overlap otherwise (one a shifted view of the other) read rows the
    // whole pass has or has not written yet, which only its order keeps.
    const bool samePixels = source.pixels == destination.pixels && source.rowBytes == destination.rowBytes;
    if (!samePixels && FramesShareMemory(source, destination)) return 1;
    const FrameArea area = CommonArea(source, destination);
    return RowSliceCount(context, area.width, area.height);
}

void ForEachFrameSlice(
    RenderContext& context, int32_t count, const FrameBuffer& source, const FrameBuffer& destination,
    const std::function<void(int32_t slice, const FrameBuffer& sourceRows,
                             const FrameBuffer& destinationRows)>& work) {
    if (count <= 1) {
        work(0, source, destination);
        return;
    }
    ForEachRowSlice(context, CommonArea(source, destination).height, count,
                    [&](int32_t slice, RowRange rows) {
                        work(slice, FrameRows(source, rows.first, rows.end),
                             FrameRows(destination, rows.first, rows.end));
                    });
}
