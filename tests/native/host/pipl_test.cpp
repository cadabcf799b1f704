/*
 * Builds each keyframed filter's description resource with BuildPipl from its registered span
 * table and reads it back with ParsePipl. The tests then check that the atoms match the spans and
 * tile the settings record, that the bytes stay fixed, and that the header is laid out as
 * expected. The last test feeds the parsed atoms to InterpolateKeyframes to show that only
 * animated spans move between frames. Atoms joins lookup, building and parsing; Named picks one
 * atom out by name.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "filters/adjust/adjust_settings.h"
#include "filters/bandwidth/bandwidth_settings.h"
#include "filters/dropout/dropout_settings.h"
#include "filters/sharpen_soften/sharpen_soften_settings.h"
#include "framework/host/numeric.h"
#include "framework/host/pipl.h"
#include "framework/host/settings_fields.h"
#include "framework/registry/filter_registry.h"

namespace {

// Callers must pass a registered command name, since the FindFilter result is used unchecked. A
// parse failure is recorded as a test failure, but the atoms read so far are still returned.
std::vector<PiplAtom> Atoms(const char* filter) {
    const RegisteredFilter* f = FindFilter(filter);
    std::vector<uint8_t> bytes = BuildPipl(f->definition->name, f->keyframeSpans, f->keyframeSpanCount);
    std::vector<PiplAtom> atoms;
    EXPECT_TRUE(ParsePipl(bytes, &atoms));
    return atoms;
}

// Linear search returning the first atom with a matching name, or null so the caller can assert on
// it.
const PiplAtom* Named(const std::vector<PiplAtom>& atoms, const char* name) {
    for (const PiplAtom& a : atoms)
        if (a.name == name) return &a;
    return nullptr;
}

// The resource reads back as the spans it was made from, one atom each in
// block order, and the spans cover the whole settings block.
TEST(KeyframeDescriptions, AtomsReadBackAsTheSpansAndTileTheBlock) {
    // Counts filters that have a span table, so a filter gaining or losing keyframe support breaks
    // the expected total of five.
    size_t keyframed = 0;
    for (const RegisteredFilter& f : RegisteredFilters()) {
        if (!f.keyframeSpans) continue;
        SCOPED_TRACE(f.commandName);
        ++keyframed;
        std::vector<PiplAtom> atoms = Atoms(f.commandName);
        ASSERT_EQ(atoms.size(), f.keyframeSpanCount);
        // next is where the previous span ended: each atom must start exactly there, and the last
        // must end at settingsSize, so the spans have no gap or overlap.
        int32_t next = 0;
        for (size_t k = 0; k < atoms.size(); ++k) {
            const ParamSpan& span = f.keyframeSpans[k];
            // Atoms keep span-table order, with ids counting from 0 and match numbers from 1.
            EXPECT_EQ(atoms[k].id, int32_t(k));
            EXPECT_EQ(atoms[k].matchNumber, int32_t(k) + 1);
            EXPECT_EQ(atoms[k].offset, next);
            EXPECT_EQ(atoms[k].offset, span.offset);
            EXPECT_EQ(atoms[k].size, span.size);
            EXPECT_EQ(atoms[k].type, span.type);
            EXPECT_EQ(atoms[k].flags, span.flags);
            EXPECT_EQ(atoms[k].name, span.name);
            next += atoms[k].size;
        }
        EXPECT_EQ(next, f.definition->settingsSize);
    }
    // Skin-detail and gamut have no span table and so take no part in the count.
    EXPECT_EQ(keyframed, 5u);
    EXPECT_EQ(FindFilter("skin-detail")->keyframeSpans, nullptr);
    EXPECT_EQ(FindFilter("gamut")->keyframeSpans, nullptr);
}

// Each name the host shows sits on the record's field of that meaning.
TEST(KeyframeDescriptions, NamedParametersSitOnTheirFields) {
    // Each case pins a span's offset to its field's offsetof, plus its type and flags. Toggles
    // such as WFM Enable are byte spans with no flags, which the interpolation test below shows
    // are carried, not animated.
    struct Case { const char* filter; const char* name; size_t offset; int32_t type, flags; };
    const Case cases[] = {
        {"adjust", "RGB ped", offsetof(AdjustSettings, rgbGroup.pedestal), kSpanInt32, kAnimated},
        {"adjust", "R ped", offsetof(AdjustSettings, redGroup.pedestal), kSpanInt32, kAnimated},
        {"adjust", "G ped", offsetof(AdjustSettings, greenGroup.pedestal), kSpanInt32, kAnimated},
        {"adjust", "Y gain", offsetof(AdjustSettings, lumaGroup.gain), kSpanInt32, kAnimated},
        {"adjust", "C knee slope", offsetof(AdjustSettings, chromaGroup.kneeSlope), kSpanInt32, kAnimated},
        {"adjust", "B-Y knee slope", offsetof(AdjustSettings, byGroup.kneeSlope), kSpanInt32, kAnimated},
        {"adjust", "Hue", offsetof(AdjustSettings, hue), kSpanInt32, kAnimated},
        {"adjust", "Saturation", offsetof(AdjustSettings, saturation), kSpanInt32, kAnimated},
        {"adjust", "WFM Enable", offsetof(AdjustSettings, waveformShown), kSpanBytes, 0},
        {"adjust", "Sample Enable", offsetof(AdjustSettings, markSample), kSpanBytes, 0},
        {"bandwidth", "Luma BW", offsetof(BandwidthSettings, lumaBandwidth), kSpanInt32, kAnimated},
        {"bandwidth", "Chroma BW", offsetof(BandwidthSettings, chromaBandwidth), kSpanInt32, kAnimated},
        {"sharpen", "Sharpness", offsetof(SharpenSettings, sharpness), kSpanSharpen, kAnimated},
        {"sharpen", "Threshold", offsetof(SharpenSettings, levelDependence), kSpanSharpen, kAnimated},
        {"soften", "softness", offsetof(SoftenSettings, softness), kSpanInt32, kAnimated},
        {"dropout", "W Sens", offsetof(DropoutSettings, whiteSensitivity), kSpanInt32, kAnimated},
        {"dropout", "B Sens", offsetof(DropoutSettings, blackSensitivity), kSpanInt32, kAnimated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.filter) + " " + c.name);
        std::vector<PiplAtom> atoms = Atoms(c.filter);
        const PiplAtom* a = Named(atoms, c.name);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->offset, int32_t(c.offset));
        EXPECT_EQ(a->type, c.type);
        EXPECT_EQ(a->flags, c.flags);
    }
}

// The editor keeps keyframed projects by these descriptions: a change of a
// field table that moves, renames, joins or splits a span changes the bytes.
TEST(KeyframeDescriptions, ResourcesKeepTheirBytes) {
    // Each expected value is the 64-bit FNV-1a hash of the whole resource, so any change to a span
    // table, a filter name or the builder's layout changes it.
    struct Case { const char* filter; uint64_t fnv1a; };
    const Case cases[] = {{"adjust", 0x475b167e9f7072a9ull},  {"bandwidth", 0xb0a330b5163a662full},
                          {"sharpen", 0x614b7cb0087e2997ull}, {"soften", 0x9618a91ad9e5a944ull},
                          {"dropout", 0x2c3dcc33216ae912ull}};
    for (const Case& c : cases) {
        const RegisteredFilter* f = FindFilter(c.filter);
        // FNV-1a starts from the 64-bit offset basis, then for each byte xors it in and multiplies
        // by the 64-bit prime, wrapping modulo 2^64.
        uint64_t h = 14695981039346656037ull;
        for (uint8_t b : BuildPipl(f->definition->name, f->keyframeSpans, f->keyframeSpanCount))
            h = (h ^ b) * 1099511628211ull;
        EXPECT_EQ(h, c.fnv1a) << c.filter;
    }
}

// Offsets trace the layout: a 32-bit zero at 2, the property count at 6, then properties from byte
// 10. Each property has an 8-byte code, a 32-bit id and a 32-bit length before its data, so 'kind'
// runs from 10 to 29 and 'name' starts at 30 with its length at 42 and data at 46.
TEST(KeyframeDescriptions, ResourceHeaderAndLeadingProperties) {
    const RegisteredFilter* f = FindFilter("sharpen");
    std::vector<uint8_t> b = BuildPipl(f->definition->name, f->keyframeSpans, f->keyframeSpanCount);
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(b[1], 0);
    EXPECT_EQ(ReadInt32(b.data() + 2), 0);
    // Seven fixed properties come first, then one per keyframe span.
    EXPECT_EQ(ReadInt32(b.data() + 6), 7 + int32_t(f->keyframeSpanCount));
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
    // Dropping the tail leaves the count at byte 6 promising more properties than the bytes hold.
    b.resize(b.size() - 50);
    EXPECT_FALSE(ParsePipl(b, &atoms));
}

}  // namespace

TEST(KeyframeDescriptions, InterpolationAnimatesOnlyFlaggedSpans) {
    std::vector<PiplAtom> atoms = Atoms("sharpen");
    // words is the record length in 32-bit words. sharpness and threshold are byte offsets, so
    // word k matches one of them when 4 * k equals it.
    const size_t words = sizeof(SharpenSettings) / 4, sharpness = offsetof(SharpenSettings, sharpness),
                 threshold = offsetof(SharpenSettings, levelDependence);
    std::vector<uint8_t> start(sizeof(SharpenSettings), 0), end(sizeof(SharpenSettings), 0);
    for (size_t k = 0; k < words; ++k) {
        WriteInt32(start.data() + 4 * k, 10 * int32_t(k));
        WriteInt32(end.data() + 4 * k, 1000 + int32_t(k));
    }
    // Threshold gets a negative start so that rounding of negative values to nearest, not toward
    // zero, shows: -4.67 must give -5, not -4.
    WriteInt32(start.data() + threshold, -7);  // Threshold from -7 to 0
    WriteInt32(end.data() + threshold, 0);
    // Frame i of n sits at start + (end - start) * i / (n - 1), rounded to nearest. With n = 1, i
    // = 0 must give the start value rather than dividing by zero.
    struct Case { int32_t i, n, sharpness, threshold; };
    // Sharpness (word 3) 30 -> 1003 over 4 frames: 30, 354.33, 678.67, 1003.
    // Threshold -7 -> 0 over 4 frames: -7, -4.67 -> -5, -2.33 -> -2, 0.
    const Case cases[] = {{0, 4, 30, -7}, {1, 4, 354, -5}, {2, 4, 679, -2}, {3, 4, 1003, 0}, {0, 1, 30, -7}};
    for (const Case& c : cases) {
        std::vector<uint8_t> b = InterpolateKeyframes(start, end, atoms, c.i, c.n);
        EXPECT_EQ(ReadInt32(b.data() + sharpness), c.sharpness) << c.i;
        EXPECT_EQ(ReadInt32(b.data() + threshold), c.threshold) << c.i;
        for (size_t k = 0; k < words; ++k) {  // every other word carried
            if (4 * k != sharpness && 4 * k != threshold) {
                EXPECT_EQ(ReadInt32(b.data() + 4 * k), 10 * int32_t(k));
            }
        }
    }
    // Extremes do not overflow.
    WriteInt32(start.data() + sharpness, INT32_MIN);
    WriteInt32(end.data() + sharpness, INT32_MAX);
    // end - start here is 2^32 - 1, beyond int32, and frame 1 of 2 must still come out as exactly
    // INT32_MAX.
    EXPECT_EQ(ReadInt32(InterpolateKeyframes(start, end, atoms, 1, 2).data() + sharpness), INT32_MAX);
}
