// The HV Sharpen, HV Soften filters as the plug-in shell sees them.
#pragma once
#include "framework/host/filter_definition.h"

extern const FilterDefinition kSharpenFilter;
extern const FilterDefinition kSoftenFilter;
