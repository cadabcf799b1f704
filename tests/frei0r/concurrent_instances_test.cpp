// Two instances of one plug-in render side by side from two threads, as a
// host rendering two tracks does: each gets exactly the frames it gets when
// rendering alone, so nothing one instance keeps is written by the other.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

extern "C" {
#include <frei0r.h>
}

#include "frei0r_plugin_list.h"

namespace {

struct Plugin {
    void* handle = nullptr;
    f0r_instance_t (*construct)(unsigned, unsigned) = nullptr;
    void (*destruct)(f0r_instance_t) = nullptr;
    void (*paramInfo)(f0r_param_info_t*, int) = nullptr;
    void (*set)(f0r_instance_t, f0r_param_t, int) = nullptr;
    void (*update)(f0r_instance_t, double, const uint32_t*, uint32_t*) = nullptr;
    int (*init)() = nullptr;

    bool Load(const std::string& path) {
        handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) return false;
        construct = reinterpret_cast<decltype(construct)>(dlsym(handle, "f0r_construct"));
        destruct = reinterpret_cast<decltype(destruct)>(dlsym(handle, "f0r_destruct"));
        paramInfo = reinterpret_cast<decltype(paramInfo)>(dlsym(handle, "f0r_get_param_info"));
        set = reinterpret_cast<decltype(set)>(dlsym(handle, "f0r_set_param_value"));
        update = reinterpret_cast<decltype(update)>(dlsym(handle, "f0r_update"));
        init = reinterpret_cast<decltype(init)>(dlsym(handle, "f0r_init"));
        return construct && destruct && paramInfo && set && update && init;
    }
};

// Large enough that each instance also splits its frames into slices.
constexpr unsigned kWidth = 321, kHeight = 243;
constexpr int kFrames = 12;

std::vector<uint32_t> Picture(uint32_t seed) {
    std::vector<uint32_t> p(size_t(kWidth) * kHeight);
    uint32_t s = seed * 2654435761u + 1;
    for (size_t i = 0; i < p.size(); ++i) {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // Smooth gradients with noise and the odd streak, for every filter.
        const uint32_t x = uint32_t(i % kWidth), y = uint32_t(i / kWidth);
        const uint32_t r = (x + (s & 15)) & 255, g = (y * 2 + (s >> 8 & 7)) & 255;
        const uint32_t b = (y % 17 == 0) ? 250 : ((x + y) & 255);
        p[i] = (s & 0xFF000000u) | r << 16 | g << 8 | b;
    }
    return p;
}

// An instance with its own settings: the second one moves its first
// numeric parameter, so the two derive different tables and kernels.
f0r_instance_t MakeInstance(Plugin& p, bool moved) {
    f0r_instance_t in = p.construct(kWidth, kHeight);
    if (moved) {
        for (int i = 1; i < 16; ++i) {
            f0r_param_info_t info{};
            info.type = -1;
            p.paramInfo(&info, i);
            if (info.type == F0R_PARAM_DOUBLE) {
                double v = 0.3;
                p.set(in, &v, i);
                break;
            }
        }
    }
    return in;
}

// The frames an instance renders from its sequence of pictures.
std::vector<std::vector<uint32_t>> RenderAll(Plugin& p, f0r_instance_t in, uint32_t seed) {
    std::vector<std::vector<uint32_t>> out;
    for (int f = 0; f < kFrames; ++f) {
        const std::vector<uint32_t> src = Picture(seed + uint32_t(f));
        std::vector<uint32_t> dst(src.size(), 0xDEADBEEFu);
        p.update(in, f / 25.0, src.data(), dst.data());
        out.push_back(std::move(dst));
    }
    return out;
}

class ConcurrentInstances : public ::testing::TestWithParam<const char*> {};

TEST_P(ConcurrentInstances, RenderTheSameFramesAsAlone) {
    Plugin p;
    ASSERT_TRUE(p.Load(std::string(TARVELLA_FREI0R_DIR) + "/" + GetParam() + ".so")) << dlerror();
    ASSERT_EQ(p.init(), 1);
    // Alone, one after the other.
    f0r_instance_t a = MakeInstance(p, false), b = MakeInstance(p, true);
    const auto aloneA = RenderAll(p, a, 100), aloneB = RenderAll(p, b, 200);
    p.destruct(a);
    p.destruct(b);
    EXPECT_NE(aloneA[0], aloneB[0]);  // the two really differ

    // Side by side, from two threads, several times over.
    for (int round = 0; round < 3; ++round) {
        a = MakeInstance(p, false);
        b = MakeInstance(p, true);
        std::vector<std::vector<uint32_t>> sideA, sideB;
        std::thread ta([&] { sideA = RenderAll(p, a, 100); });
        std::thread tb([&] { sideB = RenderAll(p, b, 200); });
        ta.join();
        tb.join();
        p.destruct(a);
        p.destruct(b);
        ASSERT_EQ(sideA.size(), aloneA.size());
        for (int f = 0; f < kFrames; ++f) {
            EXPECT_EQ(sideA[size_t(f)], aloneA[size_t(f)]) << "first instance, frame " << f;
            EXPECT_EQ(sideB[size_t(f)], aloneB[size_t(f)]) << "second instance, frame " << f;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPlugin, ConcurrentInstances,
                         ::testing::Values(TARVELLA_FREI0R_PLUGINS));

}  // namespace
