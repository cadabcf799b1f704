/*
 * Writes a filter's property list as little-endian bytes, reads its parameter atoms back, and uses
 * them to interpolate settings blocks between keyframes. BuildPipl writes a header and then fixed
 * properties followed by one aPAR atom per span. ParsePipl walks the same layout, keeps only aPAR
 * atoms and gives each an offset equal to the sum of the earlier atoms' sizes.
 * InterpolateKeyframes uses those offsets to find the animated 32-bit spans.
 */
#include "pipl.h"

#include <cstring>

#include "numeric.h"

namespace {

// Four-character codes are stored as little-endian 32-bit values, so the
// first character is the most significant byte: '8BIM' is stored "MIB8".
int32_t Code(const char* c) {
    return int32_t(uint32_t(uint8_t(c[0])) << 24 | uint32_t(uint8_t(c[1])) << 16 |
                   uint32_t(uint8_t(c[2])) << 8 | uint32_t(uint8_t(c[3])));
}

void Put32(std::vector<uint8_t>& out, int32_t v) {
    size_t at = out.size();
    out.resize(at + 4);
    WriteInt32(out.data() + at, v);
}
void Put16(std::vector<uint8_t>& out, int16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(uint16_t(v) >> 8));
}

void Property(std::vector<uint8_t>& out, const char* key, int32_t id, const std::vector<uint8_t>& data) {
    Put32(out, Code("8BIM"));
    Put32(out, Code(key));
    Put32(out, id);
    Put32(out, int32_t(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    for (size_t pad = data.size(); pad % 4; ++pad) out.push_back(0);  // data padded to 4 bytes
}

std::vector<uint8_t> Int32Data(int32_t v) {
    std::vector<uint8_t> d;
    Put32(d, v);
    return d;
}

// Length byte, characters, zero byte; padded to a multiple of 4.
std::vector<uint8_t> PascalName(const std::string& name) {
    // A 5-character name gives 1 + 5 + 1 = 7 bytes, padded to 8.
    std::vector<uint8_t> d;
    d.push_back(uint8_t(name.size()));
    d.insert(d.end(), name.begin(), name.end());
    d.push_back(0);
    while (d.size() % 4) d.push_back(0);
    return d;
}

std::vector<uint8_t> FilterRecord(const std::string& name, int32_t atomCount) {
    std::vector<uint8_t> d;
    Put32(d, 1);
    Put32(d, 0);
    Put32(d, 0);
    Put32(d, 12);
    Put32(d, atomCount);
    std::vector<uint8_t> field(48, 0);
    // Names are cut to 47 characters, so the 48-byte field always ends in a zero.
    std::memcpy(field.data(), name.data(), name.size() < 47 ? name.size() : 47);
    d.insert(d.end(), field.begin(), field.end());
    return d;
}

std::vector<uint8_t> ParameterAtom(const ParamSpan& span, int32_t matchNumber) {
    // Atom layout: the name in bytes 0..31 (at most 31 characters, zero-terminated), the match
    // number at 32, the type at 36, the flags at 76 and the size at 80; every other byte stays
    // zero. ParsePipl reads the same offsets.
    std::vector<uint8_t> d(100, 0);
    size_t n = std::strlen(span.name);
    std::memcpy(d.data(), span.name, n < 31 ? n : 31);
    WriteInt32(d.data() + 32, matchNumber);
    WriteInt32(d.data() + 36, span.type);
    WriteInt32(d.data() + 76, span.flags);
    WriteInt32(d.data() + 80, span.size);
    return d;
}

}  // namespace

std::vector<uint8_t> BuildPipl(const std::string& filterName, const ParamSpan* spans, size_t count) {
    std::vector<uint8_t> out;
    Put16(out, 1);
    Put32(out, 0);
    // Seven fixed properties (kind, name, eMNA, ePVR, eSVR, eVER, aFLT) plus one aPAR per span.
    Put32(out, 7 + int32_t(count));
    Property(out, "kind", 0, Int32Data(Code("VFlt")));
    Property(out, "name", 0, PascalName(filterName));
    Property(out, "eMNA", 0, PascalName(filterName));
    std::vector<uint8_t> version;
    Put16(version, 2);
    Put16(version, 1);
    Property(out, "ePVR", 0, version);
    Property(out, "eSVR", 0, Int32Data(3));
    Property(out, "eVER", 0, Int32Data(0));
    Property(out, "aFLT", 0, FilterRecord(filterName, int32_t(count)));
    for (size_t k = 0; k < count; ++k)
        Property(out, "aPAR", int32_t(k), ParameterAtom(spans[k], int32_t(k) + 1));
    return out;
}

bool ParsePipl(const std::vector<uint8_t>& bytes, std::vector<PiplAtom>* atoms) {
    atoms->clear();
    // The 10-byte header is a 16-bit version, a 32-bit word and the property count at offset 6.
    if (bytes.size() < 10) return false;
    int32_t count = ReadInt32(bytes.data() + 6);
    size_t at = 10;
    int32_t offset = 0;
    for (int32_t i = 0; i < count; ++i) {
        // Each property has a 16-byte header: signature, key, id and length; the signature is not
        // compared.
        if (bytes.size() - at < 16) return false;
        int32_t key = ReadInt32(bytes.data() + at + 4);
        int32_t id = ReadInt32(bytes.data() + at + 8);
        int32_t length = ReadInt32(bytes.data() + at + 12);
        // A negative length, or one running past the end of the bytes, rejects the whole list.
        if (length < 0 || size_t(length) > bytes.size() - at - 16) return false;
        const uint8_t* data = bytes.data() + at + 16;
        if (key == Code("aPAR")) {
            if (length != 100) return false;
            PiplAtom a;
            a.id = id;
            a.name.assign(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), 32));
            a.matchNumber = ReadInt32(data + 32);
            a.type = ReadInt32(data + 36);
            a.flags = ReadInt32(data + 76);
            a.size = ReadInt32(data + 80);
            // The offsets assume the atoms cover the block contiguously from byte 0 in order; the
            // spans' own offsets are not stored.
            a.offset = offset;
            offset += a.size;
            atoms->push_back(a);
        }
        // The length is rounded up to 4 to match Property's padding: a length of 6 advances 16 + 8
        // = 24 bytes.
        at += 16 + ((size_t(length) + 3) & ~size_t(3));
    }
    return true;
}

std::vector<uint8_t> InterpolateKeyframes(const std::vector<uint8_t>& start,
                                          const std::vector<uint8_t>& end,
                                          const std::vector<PiplAtom>& atoms, int32_t i, int32_t n) {
    // Non-animated spans and any bytes outside the spans come from start.
    std::vector<uint8_t> out = start;
    // With n of 0 or 1 there is no span to interpolate across, and den would be zero.
    if (n <= 1) return out;
    for (const PiplAtom& a : atoms) {
        if (!(a.flags & kAnimated) || a.size != 4 || a.offset < 0) continue;
        size_t at = size_t(a.offset);
        if (at + 4 > start.size() || at + 4 > end.size()) continue;
        int64_t s = ReadInt32(start.data() + at), e = ReadInt32(end.data() + at);
        int64_t num = (e - s) * i, den = n - 1;
        // Rounds num / den to the nearest integer, halves away from zero: s = 0, e = 10, i = 1, n
        // = 5 give num = 10, den = 4, step = (20 + 4) / 8 = 3; with e = -10 the step is -3.
        int64_t step = num >= 0 ? (2 * num + den) / (2 * den) : -((-2 * num + den) / (2 * den));
        // For i in 0..n-1 the result lies between s and e, so it fits in 32 bits.
        WriteInt32(out.data() + at, int32_t(s + step));
    }
    return out;
}
