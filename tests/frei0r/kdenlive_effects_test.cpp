// Kdenlive's effect description of each plug-in: one parameter per frei0r
// parameter, in order, whose default is what the plug-in itself reports and
// whose displayed range maps back onto the plug-in's 0..1.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

extern "C" {
#include <frei0r.h>
}

#include "frei0r_plugin_list.h"

namespace {

// One test covers all plug-ins in turn, loading and closing each module inside the loop.
const char* const kPlugins[] = {TARVELLA_FREI0R_PLUGINS};

// Matches name="..." preceded by a space, so "min" cannot match the tail of a longer attribute
// name. A value ends at the first quote. A missing attribute yields "<absent>", which fails
// comparisons in a readable way.
std::string Attribute(const std::string& tag, const char* name) {
    std::smatch m;
    std::regex r(std::string(" ") + name + "=\"([^\"]*)\"");
    return std::regex_search(tag, m, r) ? m[1].str() : std::string("<absent>");
}

template <typename T>
T Symbol(void* module, const char* name) {
    return reinterpret_cast<T>(dlsym(module, name));
}

TEST(KdenliveEffects, EveryParameterDescribedWithThePluginsOwnDefault) {
    for (const char* plugin : kPlugins) {
        SCOPED_TRACE(plugin);
        void* module = dlopen((std::string(TARVELLA_FREI0R_DIR) + "/" + plugin + ".so").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(module, nullptr) << dlerror();
        // An extra export beyond the frei0r API, returning the effect's XML.
        auto describe = Symbol<const char* (*)()>(module, "tarvella_kdenlive_effect");
        auto info = Symbol<void (*)(f0r_plugin_info_t*)>(module, "f0r_get_plugin_info");
        auto paramInfo = Symbol<void (*)(f0r_param_info_t*, int)>(module, "f0r_get_param_info");
        auto construct = Symbol<f0r_instance_t (*)(unsigned, unsigned)>(module, "f0r_construct");
        auto destruct = Symbol<void (*)(f0r_instance_t)>(module, "f0r_destruct");
        auto get = Symbol<void (*)(f0r_instance_t, f0r_param_t, int)>(module, "f0r_get_param_value");
        ASSERT_TRUE(describe && info && paramInfo && construct && destruct && get);
        const std::string xml = describe();
        EXPECT_NE(xml.find(std::string("<effect tag=\"frei0r.") + plugin + "\""), std::string::npos);
        f0r_plugin_info_t pi{};
        info(&pi);
        f0r_instance_t instance = construct(8, 8);

        // Opening parameter tags are counted in document order, and the count must equal the
        // frei0r parameter index.
        std::regex parameterTag("<parameter [^>]*>");
        int index = 0;
        for (auto it = std::sregex_iterator(xml.begin(), xml.end(), parameterTag); it != std::sregex_iterator();
             ++it, ++index) {
            const std::string tag = it->str();
            SCOPED_TRACE(tag);
            // More tags than parameters fails here, before paramInfo is asked for an index out of
            // range.
            ASSERT_LT(index, pi.num_params);
            EXPECT_EQ(Attribute(tag, "name"), std::to_string(index));
            f0r_param_info_t p{};
            paramInfo(&p, index);
            const std::string type = Attribute(tag, "type");
            // Index 0 must be a url, whatever its frei0r type.
            if (index == 0) {
                EXPECT_EQ(type, "url");
            } else if (p.type == F0R_PARAM_DOUBLE) {
                ASSERT_EQ(type, "constant");
                double v = -1;
                get(instance, &v, index);
                // The shown value is v*factor + offset. For example, with factor 40 and offset 90,
                // a shown default of 100 maps back to (100-90)/40 = 0.25. atof of "<absent>" gives
                // 0, so a missing factor fails the assertion below.
                double shown = std::atof(Attribute(tag, "default").c_str());
                double factor = std::atof(Attribute(tag, "factor").c_str());
                double offset = std::atof(Attribute(tag, "offset").c_str());
                ASSERT_NE(factor, 0.0);
                EXPECT_NEAR((shown - offset) / factor, v, 1e-9);
                // The slider's ends are the plug-in's 0 and 1.
                double low = (std::atof(Attribute(tag, "min").c_str()) - offset) / factor;
                double high = (std::atof(Attribute(tag, "max").c_str()) - offset) / factor;
                // min and max may come in either order, as with a negative factor.
                EXPECT_NEAR(std::min(low, high), 0.0, 1e-9);
                EXPECT_NEAR(std::max(low, high), 1.0, 1e-9);
            } else if (p.type == F0R_PARAM_BOOL) {
                ASSERT_EQ(type, "bool");
                double v = -1;
                get(instance, &v, index);
                // The bool default is written as "1" or "0", split at 0.5.
                EXPECT_EQ(Attribute(tag, "default"), v >= 0.5 ? "1" : "0");
            } else {
                ASSERT_EQ(type, "list");
                f0r_param_string v = nullptr;
                get(instance, &v, index);
                ASSERT_NE(v, nullptr);
                EXPECT_EQ(Attribute(tag, "default"), v);
                // paramlist is separated by semicolons. Wrapping both sides in ';' makes the
                // search match whole entries only, so ";Medium;" is found in ";Low;Medium;High;".
                EXPECT_NE((";" + Attribute(tag, "paramlist") + ";").find(std::string(";") + v + ";"),
                          std::string::npos);
            }
        }
        // The counts of opening tags and closing tags must both equal the parameter count.
        EXPECT_EQ(index, pi.num_params);
        std::regex closing("</parameter>");
        EXPECT_EQ(std::distance(std::sregex_iterator(xml.begin(), xml.end(), closing), std::sregex_iterator()),
                  pi.num_params);
        destruct(instance);
        dlclose(module);
    }
}

}  // namespace
