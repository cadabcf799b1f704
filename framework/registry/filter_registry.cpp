/*
 * Builds, on first use, one RegisteredFilter for each entry of the plug-in list macro, and looks
 * filters up in it by command name.
 */
#include "filter_registry.h"

#include "plugin_list.h"

const std::vector<RegisteredFilter>& RegisteredFilters() {
#define TV_REGISTERED(command, plugin, hostName, definition, demoSettings, spans, spanCount) \
    {command, plugin, hostName, &definition, demoSettings, spans, spanCount},
    static const std::vector<RegisteredFilter> filters = {TARVELLA_PLUGIN_LIST(TV_REGISTERED)};
#undef TV_REGISTERED
    return filters;
}

// Linear search where the first match wins. Returns nullptr when no command name matches.
const RegisteredFilter* FindFilter(const std::string& commandName) {
    for (const RegisteredFilter& f : RegisteredFilters())
        if (commandName == f.commandName) return &f;
    return nullptr;
}
