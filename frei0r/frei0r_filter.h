// A filter of the suite as a frei0r plug-in: its parameters in frei0r's model
// and how each one lands in the settings block the filter renders with.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/host/filter_definition.h"
#include "framework/host/settings_fields.h"

struct Frei0rParam {
    const char* name;
    const char* explanation;
    Frei0rParamKind kind;
    int32_t offset;  // in the settings block
    double low, high;  // Range: the values 0 and 1 stand for
    int32_t width;     // bytes of the field: a toggle 1 or 4, the levels 12, the others 4
    std::vector<Frei0rChoice> choices;
    // Range: the control's own units (as its dialog shows them), for
    // overrides by name and descriptions: stored value = value x unitScale.
    double unitScale = 1;
    const char* unit = "";
};

struct Frei0rFilter {
    const char* name;          // tarvella_adjust, ...
    const char* explanation;
    const FilterDefinition* definition;
    std::vector<Frei0rParam> params;  // after the `settings` string parameter the wrapper puts first
    // Brings what the block derives from its parameters (the adjust tables)
    // up to date once the parameters are in it: a settings file carries
    // what was derived from its own values. Null when nothing is derived.
    void (*refreshDerived)(uint8_t* block) = nullptr;
};

// The frei0r parameters of a field table, in their public order, each at
// its field's offset and width.
std::vector<Frei0rParam> Frei0rParamsOf(const SettingsField* fields, size_t count);
template <size_t N>
std::vector<Frei0rParam> Frei0rParamsOf(const SettingsField (&fields)[N]) {
    return Frei0rParamsOf(fields, N);
}

// The filter this shared object is built for (defined per plug-in).
const Frei0rFilter& ThisFrei0rFilter();

// The four levels choices by name ("0-255 No Setup", "0-255 With Setup",
// "Rec. 601 NTSC", "Rec. 601 PAL"), for the Levels kind.
const std::vector<Frei0rChoice>& LevelsChoiceNames();
bool LevelsForChoice(const std::string& name, int32_t* white, int32_t* black, int32_t* blackIre);

// The settings block for a set of parameter values (portable, tested):
// start from the settings file's block when one is named, else from the
// defaults, then apply every parameter that was set explicitly. When the
// settings cannot be used (a settings file that is missing, unreadable or
// not this filter's block, a choice that names none of the choices) the
// block is empty and *problem says why, naming the parameter and its value.
//
// The settings parameter holds a settings file's path, overrides by name in
// the controls' own units ("saturation=120;hue=10"), or both, the path first
// ("look.bin;saturation=120"). Overrides by name come last, over the file and
// the other parameters.
struct Frei0rValues {
    std::vector<double> numbers;       // per parameter (Range, Toggle)
    std::vector<std::string> strings;  // per parameter (Choice, Levels)
    std::vector<bool> set;             // explicitly set by the host
    std::string settingsFile;          // the settings parameter as given
};
std::vector<uint8_t> Frei0rSettingsBlock(const Frei0rFilter& filter, const Frei0rValues& values,
                                         std::string* problem);
int32_t MapRange(const Frei0rParam& p, double x);
// The parameter's first stored value (a one-byte toggle widened); false when
// the block does not hold the parameter.
bool StoredValue(const Frei0rParam& p, const std::vector<uint8_t>& block, int32_t* value);
double UnmapRange(const Frei0rParam& p, int32_t v);
