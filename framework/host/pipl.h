// Keyframe parameter descriptions: the "PIPL" property list that tells the
// host which byte spans of a settings block it may interpolate.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One span of the settings block (made from a filter's field table,
// settings_fields.h).
struct ParamSpan {
    int32_t offset;
    int32_t size;
    int32_t type;   // kSpanInt32, kSpanBytes or kSpanSharpen
    int32_t flags;  // kAnimated: the host may animate it; 0: carried unchanged
    const char* name;  // empty for spans the user does not see
};

// Span types as the host reads them.
constexpr int32_t kSpanBytes = 1;
constexpr int32_t kSpanInt32 = 3;
constexpr int32_t kSpanSharpen = 6;  // the Sharpen filter's two parameters

constexpr int32_t kAnimated = 8;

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
