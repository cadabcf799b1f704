// What one plug-in instance keeps for rendering, owned by the instance and
// handed to every render call: the data derived from part of the settings
// for the next frame (the bandwidth filter's designed kernels), the filter's
// own buffers and caches, and the threads that render row slices. A loaded
// plug-in module keeps one, each frei0r instance its own, an open dialog one
// for its preview: two instances never share anything they write, so they
// can render side by side on different threads.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "slice_workers.h"

struct RenderContext {
    std::vector<uint8_t> key;   // the whole input the data was derived from
    std::vector<uint8_t> data;  // what was derived from it
    int32_t derivations = 0;    // how often the data had to be derived

    // Row slices a frame is split into: 0 lets the frame's size and the
    // cores decide; n > 0 asks for n (at most one per row), whatever the
    // frame's size, so that tests can hold every count against one.
    int32_t slices = 0;

    // The filter's buffers and caches (its type is the filter's own; see
    // FilterRenderState) and the threads, both made on first use.
    std::shared_ptr<void> filterState;
    const void* filterStateType = nullptr;
    std::unique_ptr<SliceWorkers> workers;
};

// The filter's state of type T in the context, made (value-initialised) on
// first use; a context last used by another filter gets a fresh one.
template <class T>
T& FilterRenderState(RenderContext& context) {
    static const char type = 0;
    if (context.filterStateType != &type || !context.filterState) {
        context.filterState = std::make_shared<T>();
        context.filterStateType = &type;
    }
    return *static_cast<T*>(context.filterState.get());
}
