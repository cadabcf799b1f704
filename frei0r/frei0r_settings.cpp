#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "frei0r_filter.h"
#include "framework/host/numeric.h"

const std::vector<Frei0rChoice>& LevelsChoiceNames() {
    static const std::vector<Frei0rChoice> names = {
        {"0-255 No Setup", 0}, {"0-255 With Setup", 1}, {"Rec. 601 NTSC", 2}, {"Rec. 601 PAL", 3}};
    return names;
}

bool LevelsForChoice(const std::string& name, int32_t* white, int32_t* black, int32_t* blackIre) {
    static const int32_t table[4][3] = {{255, 0, 0}, {255, 0, 200}, {235, 16, 200}, {235, 16, 0}};
    for (const Frei0rChoice& c : LevelsChoiceNames())
        if (name == c.name) {
            *white = table[c.value][0];
            *black = table[c.value][1];
            *blackIre = table[c.value][2];
            return true;
        }
    return false;
}

// frei0r hands doubles in 0..1; anything else (out of range, NaN) is clamped
// so the stored value stays within the parameter's documented range.
int32_t MapRange(const Frei0rParam& p, double x) {
    if (!(x >= 0.0)) x = 0.0;
    if (x > 1.0) x = 1.0;
    double v = p.low + x * (p.high - p.low);
    return TruncToInt32(v < 0 ? v - 0.5 : v + 0.5);
}

double UnmapRange(const Frei0rParam& p, int32_t v) {
    return p.high == p.low ? 0.0 : (double(v) - p.low) / (p.high - p.low);
}

int32_t StoredBytes(const Frei0rParam& p) {
    switch (p.kind) {
        case Frei0rParamKind::Toggle: return p.width == 1 ? 1 : 4;
        case Frei0rParamKind::Levels: return 12;
        default: return 4;
    }
}

namespace {

bool Holds(const Frei0rParam& p, const std::vector<uint8_t>& block) {
    return p.offset >= 0 && size_t(p.offset) + size_t(StoredBytes(p)) <= block.size();
}

bool ReadBlock(const std::string& path, std::vector<uint8_t>* bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

void Apply(const Frei0rParam& p, double number, const std::string& text, std::vector<uint8_t>& block) {
    if (!Holds(p, block)) return;
    uint8_t* at = block.data() + p.offset;
    switch (p.kind) {
        case Frei0rParamKind::Range:
            WriteInt32(at, MapRange(p, number));
            break;
        case Frei0rParamKind::Toggle:
            if (p.width == 1) *at = number >= 0.5 ? 1 : 0;
            else WriteInt32(at, number >= 0.5 ? 1 : 0);
            break;
        case Frei0rParamKind::Choice:
            for (const Frei0rChoice& c : p.choices)
                if (text == c.name) WriteInt32(at, c.value);
            break;
        case Frei0rParamKind::Levels: {
            int32_t w, b, ire;
            if (LevelsForChoice(text, &w, &b, &ire)) {
                WriteInt32(at, w);
                WriteInt32(at + 4, b);
                WriteInt32(at + 8, ire);
            }
            break;
        }
    }
}

}  // namespace

bool StoredValue(const Frei0rParam& p, const std::vector<uint8_t>& block, int32_t* value) {
    if (!Holds(p, block)) return false;
    *value = StoredBytes(p) == 1 ? int32_t(block[size_t(p.offset)]) : ReadInt32(block.data() + p.offset);
    return true;
}

std::vector<uint8_t> Frei0rSettingsBlock(const Frei0rFilter& filter, const Frei0rValues& values) {
    const int32_t size = filter.definition->settingsSize;
    std::vector<uint8_t> block(size_t(size), 0);
    filter.definition->setDefaults(block.data());
    std::vector<uint8_t> stored;
    // A settings file holds a block as the host keeps it, older versions
    // included: the execute path brings it up to date like the editor would.
    if (!values.settingsFile.empty() && ReadBlock(values.settingsFile, &stored) && !stored.empty())
        block = stored;
    for (size_t i = 0; i < filter.params.size(); ++i)
        if (i < values.set.size() && values.set[i])
            Apply(filter.params[i], values.numbers[i], values.strings[i], block);
    if (filter.refreshDerived && block.size() >= size_t(size) &&
        ReadInt32(block.data()) == filter.definition->version)
        filter.refreshDerived(block.data());
    return block;
}
