// The plug-ins of the list (filters/filters.cmake) by their command-line
// names, for the native tools, tests and fuzzers.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/host/filter_definition.h"
#include "framework/host/pipl.h"

typedef bool (*DemoSettingsMaker)(int index, std::vector<uint8_t>* block, std::string* label);

struct RegisteredFilter {
    const char* commandName;  // adjust, skin-detail, gamut, ...
    const char* pluginName;   // Fl-HVAdjust, ...
    const char* hostName;     // the name the editor lists, as the list gives it
    const FilterDefinition* definition;
    DemoSettingsMaker demoSettings;  // representative settings for the demo
    const ParamSpan* keyframeSpans;  // null for the filters the host cannot keyframe
    size_t keyframeSpanCount;
};

const std::vector<RegisteredFilter>& RegisteredFilters();
const RegisteredFilter* FindFilter(const std::string& commandName);
