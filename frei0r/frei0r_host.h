// The host services a frei0r plug-in offers the filters: plain heap blocks
// with double indirection. No shared tables, so instances in different
// threads never touch common host state.
#pragma once
#include "framework/host/host_services.h"

const HostServices& Frei0rHostServices();
