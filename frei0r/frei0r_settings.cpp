/*
 * Turns frei0r parameter values into a filter's settings block and reads stored values back as
 * frei0r values. Frei0rSettingsBlock starts from the defaults, takes a settings file's bytes
 * instead when the settings parameter names one that could be this filter's block, writes each
 * explicitly set parameter through Apply, then applies the name=value overrides, and finally
 * refreshes derived data when the version word matches. MapRange and UnmapRange convert between
 * frei0r's 0..1 and stored integers over low..high. Any failure yields an empty block and a
 * message in *problem.
 */
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cstdio>

#include "frei0r_filter.h"
#include "framework/host/numeric.h"
#include "framework/host/settings_block.h"

const std::vector<Frei0rChoice>& LevelsChoiceNames() {
    static const std::vector<Frei0rChoice> names = {
        {"0-255 No Setup", 0}, {"0-255 With Setup", 1}, {"Rec. 601 NTSC", 2}, {"Rec. 601 PAL", 3}};
    return names;
}

bool LevelsForChoice(const std::string& name, int32_t* white, int32_t* black, int32_t* blackIre) {
    // Rows are indexed by the choice's value (0 to 3); the columns are written as white, black and
    // blackIre.
    static const int32_t table[4][3] = {{255, 0, 0}, {255, 0, 200}, {235, 16, 200}, {235, 16, 0}};
    // Names match exactly, case included; ApplyOverride matches loosely through NameKey first and
    // passes the exact name on.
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
    // Written as !(x >= 0) so NaN, which compares false, also becomes 0.
    if (!(x >= 0.0)) x = 0.0;
    if (x > 1.0) x = 1.0;
    double v = p.low + x * (p.high - p.low);
    // Rounds half away from zero: with low 0 and high 200, x 0.333 gives 66.6, stored as 67; a v
    // of -2.5 becomes -3.
    return TruncToInt32(v < 0 ? v - 0.5 : v + 0.5);
}

double UnmapRange(const Frei0rParam& p, int32_t v) {
    // No clamping, so a stored value outside low..high maps outside 0..1; with low 0 and high 200,
    // 67 gives 0.335. A zero-width range reports 0.
    return p.high == p.low ? 0.0 : (double(v) - p.low) / (p.high - p.low);
}

std::vector<Frei0rParam> Frei0rParamsOf(const SettingsField* fields, size_t count) {
    std::vector<Frei0rParam> params;
    // Looks for positions 0, 1, 2 and so on; the first position no field claims ends the list, so
    // a gap drops every later position, and on a duplicate position the first field in the table
    // wins.
    for (int32_t position = 0;; ++position) {
        const SettingsField* f = fields;
        while (f != fields + count && f->frei0r.position != position) ++f;
        if (f == fields + count) return params;
        const Frei0rMapping& m = f->frei0r;
        params.push_back({m.name, m.explanation, m.kind, f->offset, m.low, m.high, f->size,
                          std::vector<Frei0rChoice>(m.choices, m.choices + m.choiceCount), m.unitScale, m.unit});
    }
}

namespace {

bool Holds(const Frei0rParam& p, const std::vector<uint8_t>& block) {
    // The whole field must lie inside the block: a 12-byte Levels field at offset 40 needs at
    // least 52 bytes.
    return p.offset >= 0 && size_t(p.offset) + size_t(p.width) <= block.size();
}

// The whole file; false when it cannot be opened or read (a folder, for one:
// the stream library would throw there, and nothing may leave the plug-in).
bool ReadBlock(const std::string& path, std::vector<uint8_t>* bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    bytes->clear();
    uint8_t chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes->insert(bytes->end(), chunk, chunk + got);
    // A short final read is normal; only a stream error fails, so an empty file succeeds with no
    // bytes.
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

void Apply(const Frei0rParam& p, double number, const std::string& text, std::vector<uint8_t>& block) {
    if (!Holds(p, block)) return;
    uint8_t* at = block.data() + p.offset;
    switch (p.kind) {
        case Frei0rParamKind::Range:
            WriteInt32(at, MapRange(p, number));
            break;
        case Frei0rParamKind::Toggle:
            // A toggle is on from 0.5 up; a one-byte toggle writes only its own byte, leaving the
            // neighbouring bytes.
            if (p.width == 1) *at = number >= 0.5 ? 1 : 0;
            else WriteInt32(at, number >= 0.5 ? 1 : 0);
            break;
        case Frei0rParamKind::Choice:
            // A name matching no choice leaves the stored value alone; Frei0rSettingsBlock refuses
            // such names with ChoiceProblem before it calls Apply.
            for (const Frei0rChoice& c : p.choices)
                if (text == c.name) WriteInt32(at, c.value);
            break;
        case Frei0rParamKind::Levels: {
            int32_t w, b, ire;
            if (LevelsForChoice(text, &w, &b, &ire)) {
                // Three consecutive 32-bit words, which is why a Levels field is 12 bytes wide.
                WriteInt32(at, w);
                WriteInt32(at + 4, b);
                WriteInt32(at + 8, ire);
            }
            break;
        }
    }
}

// The names a Choice or Levels parameter takes; empty for the other kinds.
std::vector<Frei0rChoice> ChoicesOf(const Frei0rParam& p) {
    if (p.kind == Frei0rParamKind::Choice) return p.choices;
    if (p.kind == Frei0rParamKind::Levels) return LevelsChoiceNames();
    return {};
}

// Why a named choice cannot be used, or empty when it names one.
std::string ChoiceProblem(const Frei0rParam& p, const std::string& text) {
    const std::vector<Frei0rChoice> choices = ChoicesOf(p);
    if (choices.empty()) return std::string();
    std::string valid;
    for (const Frei0rChoice& c : choices) {
        if (text == c.name) return std::string();
        // The list of valid names is built while scanning, e.g. "A", "B", and used only when none
        // matched.
        valid += (valid.empty() ? "\"" : ", \"") + std::string(c.name) + "\"";
    }
    return "parameter \"" + std::string(p.name) + "\": \"" + text + "\" is not a valid choice; valid: " +
           valid;
}

// Why the bytes of a settings file cannot be this filter's block.
std::string ForeignBlockProblem(const Frei0rFilter& filter, const std::string& path,
                                const std::vector<uint8_t>& bytes) {
    static const uint8_t kPng[4] = {0x89, 'P', 'N', 'G'};
    std::string what;
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), kPng, 4) == 0) {
        what = "a PNG picture";
    } else {
        what = std::to_string(bytes.size()) + " bytes";
        // The first word is shown as the version word, the same word Frei0rSettingsBlock compares
        // with the filter's version.
        if (bytes.size() >= 4) what += ", version word " + std::to_string(ReadInt32(bytes.data()));
    }
    const FilterDefinition& d = *filter.definition;
    return "parameter \"settings\": \"" + path + "\" is not a \"" + d.name + "\" settings block (" + what +
           "; this filter's blocks are " + std::to_string(d.settingsSize) + " bytes, version " +
           std::to_string(d.version) + ")";
}

// Names compare without regard to case, and "_", "-" and " " alike, so
// "max_level" and "Max-Level" name "max level".
std::string NameKey(const std::string& name) {
    std::string key;
    for (char c : name) {
        // Passed through unsigned char, since tolower on a negative char value is undefined.
        if (c == '_' || c == '-' || c == ' ') key += ' ';
        else key += char(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

std::string Trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t"), last = text.find_last_not_of(" \t");
    // When first is found, last is too, so the substring runs from the first to the last character
    // that is not a space or tab.
    return first == std::string::npos ? std::string() : text.substr(first, last + 1 - first);
}

bool ParseNumber(const std::string& text, double* value) {
    if (text.empty()) return false;
    char* end = nullptr;
    *value = std::strtod(text.c_str(), &end);
    // Rejects trailing text ("12px"), infinities and NaN; callers pass trimmed text.
    return end && *end == 0 && std::isfinite(*value);
}

bool ParseToggle(const std::string& text, double* value) {
    // Through NameKey the words are case-insensitive, so "ON" and "Yes" are accepted.
    const std::string t = NameKey(text);
    if (t == "1" || t == "on" || t == "yes" || t == "true") *value = 1;
    else if (t == "0" || t == "off" || t == "no" || t == "false") *value = 0;
    else return false;
    return true;
}

std::string ParameterNames(const Frei0rFilter& filter) {
    std::string names;
    for (const Frei0rParam& p : filter.params) names += (names.empty() ? "" : ", ") + std::string(p.name);
    return names;
}

// One "name=value" of the settings parameter, in the control's own units,
// written into the block; the reason when it cannot be.
std::string ApplyOverride(const Frei0rFilter& filter, const std::string& item, std::vector<uint8_t>& block) {
    // Items reach here only when they hold '='; the name is what precedes the first '=' and the
    // value all after it, so "a=b=c" has the value "b=c".
    const size_t equals = item.find('=');
    const std::string name = Trimmed(item.substr(0, equals)), text = Trimmed(item.substr(equals + 1));
    const Frei0rParam* p = nullptr;
    for (const Frei0rParam& candidate : filter.params)
        if (NameKey(candidate.name) == NameKey(name)) p = &candidate;
    if (!p)
        return "parameter \"settings\": no parameter \"" + name + "\"; the names are: " + ParameterNames(filter);
    const std::string bad = "parameter \"settings\": \"" + name + "=" + text + "\" ";
    double v = 0;
    switch (p->kind) {
        case Frei0rParamKind::Range: {
            if (!ParseNumber(text, &v)) return bad + "is not a number";
            // Within what the parameter's 0..1 reaches, like its frei0r value.
            const double stored = v * p->unitScale, lowest = std::fmin(p->low, p->high),
                         highest = std::fmax(p->low, p->high);
            // Written directly rather than through MapRange: with unitScale 10 and range 0..1000,
            // "x=120" gives 1200, clamped to 1000 and stored as is.
            const double clamped = stored < lowest ? lowest : (stored > highest ? highest : stored);
            if (Holds(*p, block)) WriteInt32(block.data() + p->offset, TruncToInt32(clamped < 0 ? clamped - 0.5 : clamped + 0.5));
            return std::string();
        }
        case Frei0rParamKind::Toggle:
            if (!ParseToggle(text, &v)) return bad + "is not on or off";
            Apply(*p, v, std::string(), block);
            return std::string();
        default:
            // Choice and Levels names match through NameKey; Apply then receives the exact choice
            // name it compares with.
            for (const Frei0rChoice& c : ChoicesOf(*p))
                if (NameKey(c.name) == NameKey(text)) {
                    Apply(*p, 0, c.name, block);
                    return std::string();
                }
            return ChoiceProblem(*p, text);
    }
}

// The settings parameter split into the file's path and the overrides.
void SplitSettingsText(const std::string& text, std::string* path, std::vector<std::string>* overrides) {
    size_t start = 0;
    // The <= reads the item after the last ';' too; "look.bin;saturation=120" gives the path
    // look.bin and one override. Only the first item without '=' becomes the path; later ones are
    // dropped.
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        const std::string item = Trimmed(text.substr(start, end - start));
        if (item.find('=') != std::string::npos) overrides->push_back(item);
        else if (!item.empty() && path->empty()) *path = item;
        start = end + 1;
    }
}

}  // namespace

bool StoredValue(const Frei0rParam& p, const std::vector<uint8_t>& block, int32_t* value) {
    if (!Holds(p, block)) return false;
    *value = p.width == 1 ? int32_t(block[size_t(p.offset)]) : ReadInt32(block.data() + p.offset);
    return true;
}

std::vector<uint8_t> Frei0rSettingsBlock(const Frei0rFilter& filter, const Frei0rValues& values,
                                         std::string* problem) {
    problem->clear();
    const int32_t size = filter.definition->settingsSize;
    std::vector<uint8_t> block(size_t(size), 0);
    // The defaults fill a block of exactly settingsSize bytes, which a settings file may replace.
    filter.definition->setDefaults(block.data());
    // A settings file holds a block as the host keeps it, older versions
    // included: the execute path brings it up to date like the editor would.
    // Anything else is refused rather than taken as the defaults or as
    // garbage.
    std::string path;
    std::vector<std::string> overrides;
    SplitSettingsText(values.settingsFile, &path, &overrides);
    if (!path.empty()) {
        std::vector<uint8_t> stored;
        if (!ReadBlock(path, &stored)) {
            *problem = "parameter \"settings\": cannot read \"" + path + "\"";
            return {};
        }
        // A file that passes replaces the whole block, so its size may differ from settingsSize.
        if (!CouldBeFilterBlock(*filter.definition, stored.data(), stored.size())) {
            *problem = ForeignBlockProblem(filter, path, stored);
            return {};
        }
        block = stored;
    }
    for (size_t i = 0; i < filter.params.size(); ++i) {
        // Parameters not in set, or not set, keep the file's or the default values.
        if (i >= values.set.size() || !values.set[i]) continue;
        *problem = ChoiceProblem(filter.params[i], values.strings[i]);
        if (!problem->empty()) return {};
        Apply(filter.params[i], values.numbers[i], values.strings[i], block);
    }
    for (const std::string& item : overrides) {
        *problem = ApplyOverride(filter, item, block);
        if (!problem->empty()) return {};
    }
    // Refreshed only when the block is at least full size and already at the current version; an
    // older block is left for the execute path to bring up to date.
    if (filter.refreshDerived && block.size() >= size_t(size) &&
        ReadInt32(block.data()) == filter.definition->version)
        filter.refreshDerived(block.data());
    return block;
}
