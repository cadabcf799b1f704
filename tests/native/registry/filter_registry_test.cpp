#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framework/registry/filter_registry.h"

namespace {

// The list names each plug-in once, and the name it gives the editor is the
// one the filter's definition carries (the TEXT resource and the keyframe
// description are made from the list, the dialogs from the definition).
TEST(FilterRegistry, EveryPluginOnceWithItsDefinitionsName) {
    std::set<std::string> commands, plugins, definitions;
    for (const RegisteredFilter& f : RegisteredFilters()) {
        SCOPED_TRACE(f.commandName);
        EXPECT_TRUE(commands.insert(f.commandName).second);
        EXPECT_TRUE(plugins.insert(f.pluginName).second);
        ASSERT_NE(f.definition, nullptr);
        EXPECT_TRUE(definitions.insert(f.definition->name).second);
        EXPECT_STREQ(f.hostName, f.definition->name);
        EXPECT_EQ(FindFilter(f.commandName), &f);
        EXPECT_EQ(f.keyframeSpans == nullptr, f.keyframeSpanCount == 0);
    }
    EXPECT_EQ(FindFilter("no-such-filter"), nullptr);
    EXPECT_EQ(FindFilter(""), nullptr);
}

}  // namespace
