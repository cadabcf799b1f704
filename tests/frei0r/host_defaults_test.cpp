// Hosts such as MLT, Kdenlive and GStreamer set every parameter of a frei0r
// plug-in, most of them to the default the plug-in reported. A settings file
// made in a dialog must still decide the picture then.
#include <dlfcn.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern "C" {
#include <frei0r.h>
}

#include "filters/gamut/gamut_settings.h"

namespace {

struct Gamut {
    void* module = dlopen((std::string(TARVELLA_FREI0R_DIR) + "/tarvella_gamut.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    template <typename T>
    T Get(const char* name) {
        return reinterpret_cast<T>(dlsym(module, name));
    }
    ~Gamut() {
        if (module) dlclose(module);
    }
};

// A gamut block far from the defaults: 100 IRE, PAL, reduce saturation.
std::string WriteGamutBlock() {
    GamutSettings s{};
    s.version = kGamutVersion;
    s.stats.sampleX = s.stats.sampleY = -1;  // no sample point
    s.maxChromaLevel = 100;
    s.colorSystem = kGamutPal;
    s.limitMethod = kReduceSaturation;
    s.levelsWhite = 255;
    std::vector<uint8_t> block(sizeof s);
    std::memcpy(block.data(), &s, sizeof s);
    char path[] = "/tmp/tv_gamut_blockXXXXXX";
    int fd = mkstemp(path);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, block.data(), block.size()), ssize_t(block.size()));
    close(fd);
    return path;
}

TEST(Frei0rHostDefaults, ParametersSetToTheirDefaultsLeaveTheSettingsFileInCharge) {
    Gamut g;
    ASSERT_NE(g.module, nullptr) << dlerror();
    auto info = g.Get<void (*)(f0r_plugin_info_t*)>("f0r_get_plugin_info");
    auto paramInfo = g.Get<void (*)(f0r_param_info_t*, int)>("f0r_get_param_info");
    auto construct = g.Get<f0r_instance_t (*)(unsigned, unsigned)>("f0r_construct");
    auto destruct = g.Get<void (*)(f0r_instance_t)>("f0r_destruct");
    auto set = g.Get<void (*)(f0r_instance_t, f0r_param_t, int)>("f0r_set_param_value");
    auto get = g.Get<void (*)(f0r_instance_t, f0r_param_t, int)>("f0r_get_param_value");
    auto update = g.Get<void (*)(f0r_instance_t, double, const uint32_t*, uint32_t*)>("f0r_update");
    ASSERT_TRUE(info && paramInfo && construct && destruct && set && get && update);
    const std::string path = WriteGamutBlock();
    const unsigned w = 16, h = 4;
    // Full yellow, cyan, magenta, red, green and blue, which the two
    // settings limit differently.
    const uint32_t colours[] = {0xFFFFFF00u, 0xFF00FFFFu, 0xFFFF00FFu, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
    std::vector<uint32_t> source(w * h);
    for (size_t i = 0; i < source.size(); ++i) source[i] = colours[i % 6];

    auto render = [&](bool withBlock, bool everyDefault) {
        f0r_instance_t instance = construct(w, h);
        f0r_plugin_info_t pi{};
        info(&pi);
        if (withBlock) {
            const char* text = path.c_str();
            set(instance, &text, 0);
        }
        // What a host that sets everything does: each parameter to the value
        // the plug-in reported.
        for (int i = 1; everyDefault && i < pi.num_params; ++i) {
            f0r_param_info_t p{};
            paramInfo(&p, i);
            if (p.type == F0R_PARAM_STRING) {
                f0r_param_string v = nullptr;
                get(instance, &v, i);
                std::string copy = v ? v : "";
                const char* text = copy.c_str();
                set(instance, &text, i);
            } else {
                double v = 0;
                get(instance, &v, i);
                set(instance, &v, i);
            }
        }
        std::vector<uint32_t> out(source.size(), 0);
        update(instance, 0.0, source.data(), out.data());
        destruct(instance);
        return out;
    };
    std::vector<uint32_t> blockOnly = render(true, false);
    EXPECT_EQ(render(true, true), blockOnly);
    EXPECT_NE(render(false, true), blockOnly) << "the test block must make a difference";
    std::remove(path.c_str());
}

}  // namespace
