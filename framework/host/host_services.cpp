/*
 * Holds the installed service table; Host() dereferences it, so SetHostServices must be called
 * first.
 */
#include "host_services.h"

namespace {
const HostServices* g_services = nullptr;
}

const HostServices& Host() { return *g_services; }
void SetHostServices(const HostServices* services) { g_services = services; }
