// What the plug-in tells about itself beyond frei0r's own calls: its effect
// description for Kdenlive (which lists a frei0r effect in its effects panel
// only when such a description names it) and a parameter table for people
// (names, ranges in the controls' own units, defaults). Both are built from
// the parameter table the plug-in serves, with the defaults the plug-in
// itself reports, so they cannot disagree with it.
extern "C" {
#include <frei0r.h>
}

#include <cmath>
#include <cstdio>
#include <string>

#include "frei0r_filter.h"

namespace {

// Escapes &, <, > and the double quote. Apostrophes pass through, which is enough because every
// attribute written here is double-quoted.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// %.10g gives up to ten significant digits with no trailing zeros, so 0.5 prints as "0.5" and 100
// as "100".
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", v);
    return text;
}

// As many decimals as the control's unit has below the stored one.
int Decimals(const Frei0rParam& p) { return int(std::lround(std::log10(std::fabs(p.unitScale)))); }

// Joins the names with the separator placed only between them; an empty list gives "".
std::string ChoiceList(const std::vector<Frei0rChoice>& choices, char separator) {
    std::string out;
    for (const Frei0rChoice& c : choices) {
        if (!out.empty()) out += separator;
        out += c.name;
    }
    return out;
}

// Kdenlive shows value * factor + offset and hands MLT (shown - offset) / factor,
// so the slider reads in the control's own units while the plug-in gets 0..1.
std::string RangeParameter(int index, const Frei0rParam& p, double defaultValue) {
    // Converts the stored ends into control units. For example, low 0, high 1000 and unitScale 10
    // give 0..100 with factor 100, so a frei0r default of 0.25 is shown as 25. When low exceeds
    // high the factor is negative, and fmin/fmax still order the bounds.
    const double low = p.low / p.unitScale, high = p.high / p.unitScale, factor = high - low;
    // p.unit must not be null; the suffix attribute is written only when it is non-empty.
    std::string suffix = *p.unit ? std::string(" suffix=\"") + Escaped(p.unit) + "\"" : std::string();
    return "  <parameter type=\"constant\" name=\"" + std::to_string(index) + "\" default=\"" +
           Number(low + defaultValue * factor) + "\" min=\"" + Number(std::fmin(low, high)) + "\" max=\"" +
           Number(std::fmax(low, high)) + "\" factor=\"" + Number(factor) + "\" offset=\"" + Number(low) +
           "\" decimals=\"" + std::to_string(Decimals(p)) + "\"" + suffix + ">\n";
}

// Reads everything from the plug-in's own frei0r entry points. Plugin info gives the parameter
// count, a 16 x 16 instance supplies the current defaults, and the per-index parameter info gives
// each name and type. Index 0 is the settings parameter; index i > 0 describes filter.params[i -
// 1].
std::string Describe() {
    const Frei0rFilter& filter = ThisFrei0rFilter();
    f0r_plugin_info_t info{};
    f0r_get_plugin_info(&info);
    // The instance is only read for its default values and is destroyed before returning.
    f0r_instance_t instance = f0r_construct(16, 16);
    std::string name = filter.definition->name;  // "HV Gamut Limit", as the editor lists it
    std::string xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE kpartgui>\n<effect tag=\"frei0r." +
                      std::string(filter.name) + "\" id=\"frei0r." + filter.name + "\">\n";
    xml += "  <name>" + Escaped(name) + "</name>\n";
    xml += "  <description>" + Escaped(filter.explanation) + "</description>\n";
    xml += "  <author>Tarvella</author>\n";
    for (int index = 0; index < info.num_params; ++index) {
        f0r_param_info_t p{};
        f0r_get_param_info(&p, index);
        std::string label = p.name;
        // Written as an optional file chooser with an empty default; it has no entry in
        // filter.params.
        if (index == 0) {
            xml += "  <parameter type=\"url\" name=\"0\" default=\"\" optional=\"1\" filter=\"*.bin|Tarvella "
                   "settings (*.bin)\">\n";
        } else if (p.type == F0R_PARAM_DOUBLE) {
            double v = 0;
            f0r_get_param_value(instance, &v, index);
            xml += RangeParameter(index, filter.params[size_t(index - 1)], v);
        } else if (p.type == F0R_PARAM_BOOL) {
            double v = 0;
            f0r_get_param_value(instance, &v, index);
            xml += "  <parameter type=\"bool\" name=\"" + std::to_string(index) + "\" default=\"" +
                   (v >= 0.5 ? "1" : "0") + "\">\n";
        } else {
            const Frei0rParam& fp = filter.params[size_t(index - 1)];
            const std::vector<Frei0rChoice>& choices =
                fp.kind == Frei0rParamKind::Levels ? LevelsChoiceNames() : fp.choices;
            f0r_param_string v = nullptr;
            f0r_get_param_value(instance, &v, index);
            xml += "  <parameter type=\"list\" name=\"" + std::to_string(index) + "\" default=\"" +
                   Escaped(v ? v : "") + "\" paramlist=\"" + Escaped(ChoiceList(choices, ';')) + "\">\n";
            xml += "    <paramlistdisplay>" + Escaped(ChoiceList(choices, ',')) + "</paramlistdisplay>\n";
        }
        // Each branch above leaves its parameter element open; the name, comment and closing tag
        // are added here.
        xml += "    <name>" + Escaped(label) + "</name>\n";
        xml += "    <comment>" + Escaped(p.explanation ? p.explanation : "") + "</comment>\n";
        xml += "  </parameter>\n";
    }
    xml += "</effect>\n";
    f0r_destruct(instance);
    return xml;
}

// Maps the frei0r position x from 0..1 linearly over low..high, then divides by unitScale. With
// low 0, high 1000, unitScale 10, unit "%" and x 0.5, the result is "50.0 %" with one decimal.
std::string RangeText(const Frei0rParam& p, double x) {
    const int decimals = Decimals(p);
    char text[64];
    double v = (p.low + x * (p.high - p.low)) / p.unitScale;
    // -0.0 compares equal to 0, and assigning 0 stores +0.
    if (v == 0) v = 0;  // no "-0.0"
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return std::string(text) + (*p.unit ? std::string(" ") + p.unit : std::string());
}

// One row per filter.params entry at frei0r index i + 1, after a fixed row 0 for settings. Columns
// are padded by printf widths, and snprintf cuts each row at 511 characters.
std::string ParameterTable() {
    const Frei0rFilter& filter = ThisFrei0rFilter();
    f0r_instance_t instance = f0r_construct(16, 16);
    char line[512];
    std::string table = "frei0r parameters of " + std::string(filter.name) + " (frei0r values 0..1 map onto the range):\n";
    std::snprintf(line, sizeof line, "  %2s  %-18s  %-46s  %s\n", "#", "name", "range or choices", "default");
    table += line;
    std::snprintf(line, sizeof line, "  %2d  %-18s  %-46s  %s\n", 0, "settings",
                  "a settings file, and/or name=value;... overrides", "(none)");
    table += line;
    for (size_t i = 0; i < filter.params.size(); ++i) {
        const Frei0rParam& p = filter.params[i];
        const int index = int(i) + 1;
        std::string range, value;
        if (p.kind == Frei0rParamKind::Range) {
            double v = 0;
            f0r_get_param_value(instance, &v, index);
            range = RangeText(p, 0) + " .. " + RangeText(p, 1);
            value = RangeText(p, v);
        } else if (p.kind == Frei0rParamKind::Toggle) {
            double v = 0;
            f0r_get_param_value(instance, &v, index);
            range = "on, off";
            value = v >= 0.5 ? "on" : "off";
        } else {
            for (const Frei0rChoice& c : p.kind == Frei0rParamKind::Levels ? LevelsChoiceNames() : p.choices)
                range += (range.empty() ? "" : ", ") + std::string(c.name);
            f0r_param_string v = nullptr;
            f0r_get_param_value(instance, &v, index);
            value = v ? v : "";
        }
        std::snprintf(line, sizeof line, "  %2d  %-18s  %-46s  %s\n", index, p.name, range.c_str(), value.c_str());
        table += line;
    }
    // filter.params must have at least one entry, because its first and last names form the
    // example.
    table += "By name in the settings parameter, in these units and before or after a settings file, e.g. \"" +
             std::string(filter.params[0].name) + "=...;" + filter.params.back().name +
             "=...\" (names without regard to case, _ or - for spaces).\n";
    f0r_destruct(instance);
    return table;
}

}  // namespace

// Built once by the function-local static; the pointer stays valid because the string is never
// modified.
extern "C" __attribute__((visibility("default"))) const char* tarvella_parameter_table() {
    static const std::string table = ParameterTable();
    return table.c_str();
}

// The first call builds the description, which constructs and destroys a temporary instance; later
// calls return the same text.
extern "C" __attribute__((visibility("default"))) const char* tarvella_kdenlive_effect() {
    static const std::string description = Describe();
    return description.c_str();
}
