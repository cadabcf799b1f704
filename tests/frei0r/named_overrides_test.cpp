// The settings parameter's overrides by name, in the controls' own units:
// each gives the picture of the same values set through the positional
// parameters, and a name or value that cannot be used leaves the frames as
// they came.
#include <dlfcn.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

extern "C" {
#include <frei0r.h>
}

#include "filters/gamut/gamut_settings.h"

namespace {

// A value for one parameter: text for strings, a number otherwise.
struct Value {
    int index;
    std::string text;
    double number;
};

class Frei0rModule {
public:
    explicit Frei0rModule(const char* name)
        : module_(dlopen((std::string(TARVELLA_FREI0R_DIR) + "/" + name + ".so").c_str(), RTLD_NOW | RTLD_LOCAL)) {}
    ~Frei0rModule() {
        if (module_) dlclose(module_);
    }
    bool loaded() const { return module_ != nullptr; }

    // Renders the frame with the settings parameter and the values given.
    std::vector<uint32_t> Render(const std::string& settings, const std::vector<Value>& values,
                                 const std::vector<uint32_t>& frame, unsigned w, unsigned h) {
        auto construct = Get<f0r_instance_t (*)(unsigned, unsigned)>("f0r_construct");
        auto destruct = Get<void (*)(f0r_instance_t)>("f0r_destruct");
        auto set = Get<void (*)(f0r_instance_t, f0r_param_t, int)>("f0r_set_param_value");
        auto paramInfo = Get<void (*)(f0r_param_info_t*, int)>("f0r_get_param_info");
        auto update = Get<void (*)(f0r_instance_t, double, const uint32_t*, uint32_t*)>("f0r_update");
        f0r_instance_t instance = construct(w, h);
        const char* text = settings.c_str();
        set(instance, &text, 0);
        for (const Value& v : values) {
            f0r_param_info_t info{};
            paramInfo(&info, v.index);
            if (info.type == F0R_PARAM_STRING) {
                const char* t = v.text.c_str();
                set(instance, &t, v.index);
            } else {
                double n = v.number;
                set(instance, &n, v.index);
            }
        }
        std::vector<uint32_t> out(frame.size(), 0);
        update(instance, 0.0, frame.data(), out.data());
        destruct(instance);
        return out;
    }

private:
    template <typename T>
    T Get(const char* name) {
        return reinterpret_cast<T>(dlsym(module_, name));
    }
    void* module_;
};

const unsigned kW = 12, kH = 4;

// Full primaries and secondaries, then greys: what gamut and colour settings change.
std::vector<uint32_t> Frame() {
    const uint32_t colours[] = {0xFFFFFF00u, 0xFF00FFFFu, 0xFFFF00FFu, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu,
                                0xFF202020u, 0xFF808080u, 0xFFF0F0F0u, 0xFFC08040u, 0xFF4080C0u, 0xFF10E010u};
    std::vector<uint32_t> frame(kW * kH);
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = colours[i % 12];
    return frame;
}

TEST(Frei0rNamedOverrides, GiveThePictureOfTheSameValuesSetByPosition) {
    struct Case {
        const char* plugin;
        const char* overrides;
        std::vector<Value> positional;
    };
    const Case cases[] = {
        // 100 IRE is 0.25 of 90..130.
        {"tarvella_gamut", "max level=100;system=PAL;method=Reduce Saturation;levels=Rec. 601 PAL",
         {{1, "", 0.25}, {2, "PAL", 0}, {3, "Reduce Saturation", 0}, {5, "Rec. 601 PAL", 0}}},
        // Names and choices without regard to case, "_" for spaces.
        {"tarvella_gamut", "Max_Level=100; system=pal", {{1, "", 0.25}, {2, "PAL", 0}}},
        // Beyond what the parameter reaches: its end.
        {"tarvella_gamut", "max-level=200", {{1, "", 1.0}}},
        // Saturation in percent, hue in degrees (stored as negated tenths).
        {"tarvella_adjust", "saturation=150;hue=10", {{10, "", 0.5}, {11, "", 1700.0 / 3600.0}}},
        {"tarvella_adjust", "black stretch=2.5;gain=120", {{2, "", 0.5}, {4, "", 0.6}}},
        {"tarvella_bandwidth", "luma bandwidth=3;chroma bandwidth=0.6;filter chroma=off",
         {{1, "", 0.5}, {2, "", 0.2}, {5, "", 0.0}}},
        {"tarvella_sharpen", "sharpness=2.5", {{1, "", 0.75}}},
    };
    const std::vector<uint32_t> frame = Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.plugin) + " " + c.overrides);
        Frei0rModule m(c.plugin);
        ASSERT_TRUE(m.loaded()) << dlerror();
        std::vector<uint32_t> byName = m.Render(c.overrides, {}, frame, kW, kH);
        EXPECT_EQ(byName, m.Render("", c.positional, frame, kW, kH));
        EXPECT_NE(byName, m.Render("", {}, frame, kW, kH)) << "the values must make a difference";
    }
}

TEST(Frei0rNamedOverrides, ComeAfterTheSettingsFileAndThePositionalValues) {
    // The defaults as a settings file, then 120 IRE by name over 100 IRE by position.
    Frei0rModule m("tarvella_gamut");
    ASSERT_TRUE(m.loaded());
    char path[] = "/tmp/tv_gamut_defaultsXXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    GamutSettings s{};
    s.version = kGamutVersion;
    s.stats.sampleX = s.stats.sampleY = -1;
    s.maxChromaLevel = 110;
    s.levelsWhite = 255;
    std::vector<uint8_t> block(sizeof s);
    std::memcpy(block.data(), &s, sizeof s);
    ASSERT_EQ(write(fd, block.data(), block.size()), ssize_t(block.size()));
    close(fd);
    const std::vector<uint32_t> frame = Frame();
    EXPECT_EQ(m.Render(std::string(path) + ";max level=120;system=PAL", {{1, "", 0.25}}, frame, kW, kH),
              m.Render("", {{1, "", 0.75}, {2, "PAL", 0}}, frame, kW, kH));
    std::remove(path);
}

TEST(Frei0rNamedOverrides, UnusableOnesPassTheFramesThrough) {
    Frei0rModule m("tarvella_gamut");
    ASSERT_TRUE(m.loaded());
    const std::vector<uint32_t> frame = Frame();
    for (const char* bad : {"colour=red", "max level=high", "system=SECAM", "pedestal=maybe"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(m.Render(bad, {}, frame, kW, kH), frame);
    }
}

}  // namespace
