// Keyframe parameter descriptions: the "PIPL" property list that tells the
// host which byte spans of a settings block it may interpolate.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One span of the settings block.
struct ParamSpan {
    int32_t offset;
    int32_t size;
    int32_t type;   // 3: 32-bit integer, 1: byte data, 6: the sharpen parameters
    int32_t flags;  // 8: the host may animate it; 0: carried unchanged
    const char* name;  // empty for spans the user does not see
};

constexpr int32_t kAnimated = 8;

// True when the spans follow one another from offset 0 without gaps and add
// up to the record size (checked at compile time for every table).
constexpr bool SpansTileRecord(const ParamSpan* spans, size_t count, int32_t recordSize) {
    int32_t next = 0;
    for (size_t i = 0; i < count; ++i) {
        if (spans[i].offset != next || spans[i].size <= 0) return false;
        next += spans[i].size;
    }
    return next == recordSize;
}

// Offset of the span with this name, or -1.
constexpr int32_t NamedSpanOffset(const ParamSpan* spans, size_t count, const char* name) {
    for (size_t i = 0; i < count; ++i) {
        const char* a = spans[i].name;
        const char* b = name;
        while (*a && *a == *b) ++a, ++b;
        if (*a == *b) return spans[i].offset;
    }
    return -1;
}

// The resource bytes for a filter name and its spans in block order.
std::vector<uint8_t> BuildPipl(const std::string& filterName, const ParamSpan* spans, size_t count);

struct PiplAtom {
    int32_t id, matchNumber, type, flags, size;
    std::string name;
    int32_t offset;  // running sum of the sizes before it
};

// Reads the parameter atoms back; false when the bytes are not a valid list.
bool ParsePipl(const std::vector<uint8_t>& bytes, std::vector<PiplAtom>* atoms);


// The block a host renders at frame i of n between two keyframes: animated
// 32-bit spans interpolated linearly at t = i / (n - 1) and rounded to the
// nearest integer (halves away from zero); every other span is carried from
// the start block. Blocks shorter than the spans leave those spans as they are.
std::vector<uint8_t> InterpolateKeyframes(const std::vector<uint8_t>& start,
                                          const std::vector<uint8_t>& end,
                                          const std::vector<PiplAtom>& atoms, int32_t i, int32_t n);
