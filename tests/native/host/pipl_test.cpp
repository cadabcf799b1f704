#include <gtest/gtest.h>

#include <cstring>

#include "framework/registry/filter_registry.h"
#include "framework/host/numeric.h"
#include "framework/host/pipl.h"

namespace {

std::vector<PiplAtom> Atoms(const char* filter) {
    const RegisteredFilter* f = FindFilter(filter);
    std::vector<uint8_t> bytes = BuildPipl(f->definition->name, f->keyframeSpans, f->keyframeSpanCount);
    std::vector<PiplAtom> atoms;
    EXPECT_TRUE(ParsePipl(bytes, &atoms));
    return atoms;
}

const PiplAtom* Named(const std::vector<PiplAtom>& atoms, const char* name) {
    for (const PiplAtom& a : atoms)
        if (a.name == name) return &a;
    return nullptr;
}

TEST(KeyframeDescriptions, SpansTileEachRecord) {
    struct Case { const char* filter; size_t atoms; int32_t bytes; };
    const Case cases[] = {{"adjust", 76, 4568}, {"bandwidth", 13, 254}, {"sharpen", 7, 28},
                          {"soften", 3, 28}, {"dropout", 7, 28}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        std::vector<PiplAtom> atoms = Atoms(c.filter);
        ASSERT_EQ(atoms.size(), c.atoms);
        int32_t sum = 0;
        for (size_t k = 0; k < atoms.size(); ++k) {
            EXPECT_EQ(atoms[k].id, int32_t(k));
            EXPECT_EQ(atoms[k].matchNumber, int32_t(k) + 1);
            sum += atoms[k].size;
        }
        EXPECT_EQ(sum, c.bytes);
        EXPECT_EQ(sum, FindFilter(c.filter)->definition->settingsSize);
    }
    EXPECT_EQ(FindFilter("skin-detail")->keyframeSpans, nullptr);
    EXPECT_EQ(FindFilter("gamut")->keyframeSpans, nullptr);
}

TEST(KeyframeDescriptions, NamedParametersSitWhereTheyAnimate) {
    struct Case { const char* filter; const char* name; int32_t offset, type, flags; };
    const Case cases[] = {
        {"adjust", "RGB ped", 4, 3, 8},         {"adjust", "R ped", 28, 3, 8},
        {"adjust", "G ped", 56, 3, 8},           {"adjust", "Y gain", 116, 3, 8},
        {"adjust", "C knee slope", 148, 3, 8},   {"adjust", "B-Y knee slope", 196, 3, 8},
        {"adjust", "Hue", 204, 3, 8},            {"adjust", "Saturation", 200, 3, 8},
        {"adjust", "WFM Enable", 4304, 1, 0},    {"adjust", "Sample Enable", 4313, 1, 0},
        {"bandwidth", "Luma BW", 8, 3, 8},       {"bandwidth", "Chroma BW", 16, 3, 8},
        {"sharpen", "Sharpness", 12, 6, 8},      {"sharpen", "Threshold", 20, 6, 8},
        {"soften", "softness", 12, 3, 8},        {"dropout", "W Sens", 8, 3, 8},
        {"dropout", "B Sens", 16, 3, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.filter) + " " + c.name);
        std::vector<PiplAtom> atoms = Atoms(c.filter);
        const PiplAtom* a = Named(atoms, c.name);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->offset, c.offset);
        EXPECT_EQ(a->type, c.type);
        EXPECT_EQ(a->flags, c.flags);
    }
}

TEST(KeyframeDescriptions, ResourceHeaderAndLeadingProperties) {
    const RegisteredFilter* f = FindFilter("sharpen");
    std::vector<uint8_t> b = BuildPipl(f->definition->name, f->keyframeSpans, f->keyframeSpanCount);
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(b[1], 0);
    EXPECT_EQ(ReadInt32(b.data() + 2), 0);
    EXPECT_EQ(ReadInt32(b.data() + 6), 7 + 7);
    // 'kind' property: vendor "MIB8", key "dnik", id 0, length 4, 'VFlt'.
    EXPECT_EQ(0, std::memcmp(b.data() + 10, "MIB8dnik", 8));
    EXPECT_EQ(ReadInt32(b.data() + 18), 0);
    EXPECT_EQ(ReadInt32(b.data() + 22), 4);
    EXPECT_EQ(0, std::memcmp(b.data() + 26, "\x74\x6C\x46\x56", 4));
    // 'name': "HV Sharpen" is 10 characters: length byte + 10 + zero = 12.
    EXPECT_EQ(0, std::memcmp(b.data() + 30, "MIB8eman", 8));
    EXPECT_EQ(ReadInt32(b.data() + 42), 12);
    EXPECT_EQ(b[46], 10);
    EXPECT_EQ(0, std::memcmp(b.data() + 47, "HV Sharpen\0", 11));
    // A truncated list is refused rather than read past its end.
    std::vector<PiplAtom> atoms;
    b.resize(b.size() - 50);
    EXPECT_FALSE(ParsePipl(b, &atoms));
}

}  // namespace

TEST(KeyframeDescriptions, InterpolationAnimatesOnlyFlaggedSpans) {
    std::vector<PiplAtom> atoms = Atoms("sharpen");
    std::vector<uint8_t> start(28, 0), end(28, 0);
    for (int k = 0; k < 7; ++k) {
        WriteInt32(start.data() + 4 * k, 10 * k);
        WriteInt32(end.data() + 4 * k, 1000 + k);
    }
    WriteInt32(start.data() + 20, -7);  // Threshold from -7 to 0
    WriteInt32(end.data() + 20, 0);
    struct Case { int32_t i, n, sharpness, threshold; };
    // Sharpness 30 -> 1003 over 4 frames: 30, 354.33, 678.67, 1003.
    // Threshold -7 -> 0 over 4 frames: -7, -4.67 -> -5, -2.33 -> -2, 0.
    const Case cases[] = {{0, 4, 30, -7}, {1, 4, 354, -5}, {2, 4, 679, -2}, {3, 4, 1003, 0}, {0, 1, 30, -7}};
    for (const Case& c : cases) {
        std::vector<uint8_t> b = InterpolateKeyframes(start, end, atoms, c.i, c.n);
        EXPECT_EQ(ReadInt32(b.data() + 12), c.sharpness) << c.i;
        EXPECT_EQ(ReadInt32(b.data() + 20), c.threshold) << c.i;
        for (int k : {0, 1, 2, 4, 6}) EXPECT_EQ(ReadInt32(b.data() + 4 * k), 10 * k);  // carried
    }
    // Extremes do not overflow.
    WriteInt32(start.data() + 12, INT32_MIN);
    WriteInt32(end.data() + 12, INT32_MAX);
    EXPECT_EQ(ReadInt32(InterpolateKeyframes(start, end, atoms, 1, 2).data() + 12), INT32_MAX);
}
