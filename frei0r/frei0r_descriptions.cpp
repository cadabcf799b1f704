// The plug-in's effect description for Kdenlive, which lists a frei0r effect
// in its effects panel only when such a description names it. Built from the
// same parameter table the plug-in serves, with the defaults the plug-in
// itself reports, so the two cannot disagree.
extern "C" {
#include <frei0r.h>
}

#include <cmath>
#include <cstdio>
#include <string>

#include "frei0r_filter.h"

namespace {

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

std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", v);
    return text;
}

// Two decimals where the control's range is small enough to need them.
int Decimals(const Frei0rParam& p) { return std::fabs(p.high - p.low) <= 10 ? 2 : 0; }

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
    double factor = p.high - p.low;
    return "  <parameter type=\"constant\" name=\"" + std::to_string(index) + "\" default=\"" +
           Number(p.low + defaultValue * factor) + "\" min=\"" + Number(std::fmin(p.low, p.high)) +
           "\" max=\"" + Number(std::fmax(p.low, p.high)) + "\" factor=\"" + Number(factor) +
           "\" offset=\"" + Number(p.low) + "\" decimals=\"" + std::to_string(Decimals(p)) + "\">\n";
}

std::string Describe() {
    const Frei0rFilter& filter = ThisFrei0rFilter();
    f0r_plugin_info_t info{};
    f0r_get_plugin_info(&info);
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
        xml += "    <name>" + Escaped(label) + "</name>\n";
        xml += "    <comment>" + Escaped(p.explanation ? p.explanation : "") + "</comment>\n";
        xml += "  </parameter>\n";
    }
    xml += "</effect>\n";
    f0r_destruct(instance);
    return xml;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const char* tarvella_kdenlive_effect() {
    static const std::string description = Describe();
    return description.c_str();
}
