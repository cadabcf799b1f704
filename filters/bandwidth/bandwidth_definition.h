// The HV Bandwidth Limit filter as the plug-in shell sees it.
#pragma once
#include "framework/host/filter_definition.h"

extern const FilterDefinition kBandwidthFilter;
