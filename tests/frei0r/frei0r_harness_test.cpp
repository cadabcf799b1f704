// Every frei0r plug-in of the suite, loaded as a host loads it: it reports its
// info and parameters, survives every parameter at 0, 1 and out of range, and
// renders frames of any size, writing every pixel.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

extern "C" {
#include <frei0r.h>
}

#include "frei0r_plugin_list.h"

namespace {

// Holds the entry points of one plug-in, looked up by their frei0r names. Only handle has an
// initializer, so Load must run before any pointer is read.
struct Plugin {
    void* handle = nullptr;
    int (*init)();
    void (*deinit)();
    void (*info)(f0r_plugin_info_t*);
    void (*paramInfo)(f0r_param_info_t*, int);
    f0r_instance_t (*construct)(unsigned, unsigned);
    void (*destruct)(f0r_instance_t);
    void (*set)(f0r_instance_t, f0r_param_t, int);
    void (*get)(f0r_instance_t, f0r_param_t, int);
    void (*update)(f0r_instance_t, double, const uint32_t*, uint32_t*);

    // A missing symbol makes dlsym return null, so the field is left null and the final check in
    // Load catches it.
    template <typename T>
    void Bind(T* fn, const char* name) {
        *fn = reinterpret_cast<T>(dlsym(handle, name));
    }
    // RTLD_NOW resolves every undefined symbol at open time, so a plug-in with unresolved
    // references fails here rather than part-way through a test. RTLD_LOCAL keeps each plug-in's
    // symbols out of the global namespace. When dlopen fails, Load returns before any dlsym is
    // made on a null handle.
    bool Load(const std::string& path) {
        handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) return false;
        Bind(&init, "f0r_init");
        Bind(&deinit, "f0r_deinit");
        Bind(&info, "f0r_get_plugin_info");
        Bind(&paramInfo, "f0r_get_param_info");
        Bind(&construct, "f0r_construct");
        Bind(&destruct, "f0r_destruct");
        Bind(&set, "f0r_set_param_value");
        Bind(&get, "f0r_get_param_value");
        Bind(&update, "f0r_update");
        // True only when all nine entry points resolved.
        return init && deinit && info && paramInfo && construct && destruct && set && get && update;
    }
};

// The plug-in base names given by the build. Each one becomes an instance of both parameterized
// tests.
const char* const kPlugins[] = {TARVELLA_FREI0R_PLUGINS};

// Builds deterministic source pixels. The index times the odd constant wraps in 32 bits, and the
// high bit is then forced, so every pixel has an alpha of at least 0x80 (index 0 gives
// 0x80000000).
std::vector<uint32_t> Picture(unsigned w, unsigned h) {
    // The cast to size_t before the multiply keeps w*h from overflowing in unsigned arithmetic.
    std::vector<uint32_t> p(size_t(w) * h);
    for (size_t i = 0; i < p.size(); ++i) p[i] = uint32_t(i * 2654435761u) | 0x80000000u;
    return p;
}

// Renders into two differently pre-filled outputs: every pixel must be
// written, and written the same.
void ExpectEveryPixelWritten(Plugin& p, f0r_instance_t in, unsigned w, unsigned h) {
    // The two outputs are pre-filled with complementary bytes, 0x11 and 0xEE. Any pixel the
    // plug-in skips keeps a different fill in each, so a != b. The two renders use times 0.0 and
    // 0.04, so the outputs also match only if the result does not depend on the time or on the
    // previous update.
    std::vector<uint32_t> src = Picture(w, h), a(src.size(), 0x11111111u), b(src.size(), 0xEEEEEEEEu);
    p.update(in, 0.0, src.data(), a.data());
    p.update(in, 0.04, src.data(), b.data());
    EXPECT_EQ(a, b) << w << "x" << h;
}

class Frei0rHarness : public ::testing::TestWithParam<const char*> {};

TEST_P(Frei0rHarness, LoadsReportsAndSurvivesEveryParameter) {
    Plugin p;
    ASSERT_TRUE(p.Load(std::string(TARVELLA_FREI0R_DIR) + "/" + GetParam() + ".so")) << dlerror();
    // frei0r's init reports success as 1.
    ASSERT_EQ(p.init(), 1);
    f0r_plugin_info_t info;
    p.info(&info);
    // The reported name must equal the file's base name.
    EXPECT_STREQ(info.name, GetParam());
    EXPECT_EQ(info.plugin_type, F0R_PLUGIN_TYPE_FILTER);
    EXPECT_EQ(info.color_model, F0R_COLOR_MODEL_BGRA8888);
    EXPECT_EQ(info.frei0r_version, FREI0R_MAJOR_VERSION);
    // At least two parameters: index 0 must be the settings string, and at least one more must
    // follow it.
    ASSERT_GE(info.num_params, 2);
    f0r_param_info_t first;
    p.paramInfo(&first, 0);
    EXPECT_STREQ(first.name, "settings");
    EXPECT_EQ(first.type, F0R_PARAM_STRING);

    // One 16x8 instance is reused for every parameter, so values set for earlier parameters stay
    // in place while later ones are exercised.
    f0r_instance_t in = p.construct(16, 8);
    ASSERT_NE(in, nullptr);
    for (int i = 0; i < info.num_params; ++i) {
        f0r_param_info_t pi;
        p.paramInfo(&pi, i);
        ASSERT_NE(pi.name, nullptr);
        ASSERT_NE(pi.explanation, nullptr);
        EXPECT_GT(std::strlen(pi.explanation), 5u) << pi.name;
        // Doubles and bools both travel as a double. got starts at -1, so a get that writes
        // nothing fails the 0..1 check on the default.
        if (pi.type == F0R_PARAM_DOUBLE || pi.type == F0R_PARAM_BOOL) {
            double got = -1;
            p.get(in, &got, i);
            EXPECT_TRUE(got >= 0.0 && got <= 1.0) << pi.name << " default " << got;
            // The values cover both ends, out of range on both sides, and NaN. The list ends at
            // 0.5, so each parameter is left at a mid value while the next ones are tested.
            const double values[] = {0.0, 1.0, -3.0, 7.5, std::nan(""), 0.5};
            for (double v : values) {
                p.set(in, &v, i);
                ExpectEveryPixelWritten(p, in, 16, 8);
            }
        } else {
            // Any parameter type other than double, bool or string fails here.
            ASSERT_EQ(pi.type, F0R_PARAM_STRING) << pi.name;
            const char* texts[] = {"", "nonsense", "/nonexistent/settings.bin"};
            for (const char* t : texts) {
                // String parameters are passed as the address of a char* pointer. The const_cast
                // is needed only because f0r_param_string is a non-const char*.
                f0r_param_string s = const_cast<char*>(t);
                p.set(in, &s, i);
                ExpectEveryPixelWritten(p, in, 16, 8);
                f0r_param_string back = nullptr;
                p.get(in, &back, i);
                // The text read back must match what was set, byte for byte, including the empty
                // string.
                EXPECT_STREQ(back, t);
            }
        }
    }
    p.destruct(in);
    p.deinit();
}

// Sizes include 1x1, a single row, a single column, odd sizes and a wide two-line frame. Each size
// gets a fresh instance built at that size. Unlike the other test, this one does not check init's
// result.
TEST_P(Frei0rHarness, AnyFrameSize) {
    Plugin p;
    ASSERT_TRUE(p.Load(std::string(TARVELLA_FREI0R_DIR) + "/" + GetParam() + ".so"));
    p.init();
    const unsigned sizes[][2] = {{1, 1}, {2, 1}, {1, 2}, {3, 5}, {17, 9}, {8, 8}, {1920, 2}};
    for (const auto& s : sizes) {
        f0r_instance_t in = p.construct(s[0], s[1]);
        ExpectEveryPixelWritten(p, in, s[0], s[1]);
        p.destruct(in);
    }
    p.deinit();
}

// ValuesIn turns every entry of kPlugins into one test parameter.
INSTANTIATE_TEST_SUITE_P(AllFilters, Frei0rHarness, ::testing::ValuesIn(kPlugins));

}  // namespace
