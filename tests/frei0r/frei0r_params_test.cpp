// Parameters of the frei0r plug-ins as a host sets them: each one takes
// effect over a settings file, with the values and defaults it describes.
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

#include "filters/adjust/adjust_settings.h"
#include "filters/adjust/adjust_tables.h"
#include "filters/bandwidth/bandwidth_settings.h"

namespace {

struct Plugin {
    void* module = nullptr;
    void (*info)(f0r_plugin_info_t*) = nullptr;
    void (*paramInfo)(f0r_param_info_t*, int) = nullptr;
    f0r_instance_t (*construct)(unsigned, unsigned) = nullptr;
    void (*destruct)(f0r_instance_t) = nullptr;
    void (*set)(f0r_instance_t, f0r_param_t, int) = nullptr;
    void (*get)(f0r_instance_t, f0r_param_t, int) = nullptr;
    void (*update)(f0r_instance_t, double, const uint32_t*, uint32_t*) = nullptr;

    explicit Plugin(const char* name) {
        module = dlopen((std::string(TARVELLA_FREI0R_DIR) + "/" + name + ".so").c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) return;
        Bind(&info, "f0r_get_plugin_info");
        Bind(&paramInfo, "f0r_get_param_info");
        Bind(&construct, "f0r_construct");
        Bind(&destruct, "f0r_destruct");
        Bind(&set, "f0r_set_param_value");
        Bind(&get, "f0r_get_param_value");
        Bind(&update, "f0r_update");
    }
    ~Plugin() {
        if (module) dlclose(module);
    }
    template <typename T>
    void Bind(T* fn, const char* name) {
        *fn = reinterpret_cast<T>(dlsym(module, name));
    }
    bool Loaded() const { return module && info && construct && set && get && update && destruct; }
    int Index(const char* name) const {
        f0r_plugin_info_t pi{};
        info(&pi);
        for (int i = 0; i < pi.num_params; ++i) {
            f0r_param_info_t p{};
            paramInfo(&p, i);
            if (std::string(p.name) == name) return i;
        }
        return -1;
    }
    void SetText(f0r_instance_t in, const char* name, const std::string& text) const {
        const char* value = text.c_str();
        set(in, &value, Index(name));
    }
    void SetNumber(f0r_instance_t in, const char* name, double value) const {
        set(in, &value, Index(name));
    }
    double Number(f0r_instance_t in, const char* name) const {
        double value = -1;
        get(in, &value, Index(name));
        return value;
    }
};

// A temporary file holding the bytes, removed with the object.
struct TempFile {
    std::string path;
    explicit TempFile(const std::vector<uint8_t>& bytes) {
        char name[] = "/tmp/tv_frei0r_paramsXXXXXX";
        int fd = mkstemp(name);
        path = name;
        if (fd >= 0) {
            if (!bytes.empty() && write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size())) path.clear();
            close(fd);
        }
    }
    ~TempFile() { std::remove(path.c_str()); }
};

std::vector<uint32_t> Render(const Plugin& p, f0r_instance_t in, const std::vector<uint32_t>& source,
                             unsigned width, unsigned height) {
    std::vector<uint32_t> out(size_t(width) * height, 0x12345678u);
    p.update(in, 0.0, source.data(), out.data());
    return out;
}

// An adjust block with the tables built for its parameters and levels, as
// the dialog stores it.
std::vector<uint8_t> BuiltAdjustBlock(int32_t pedestal, int32_t white, int32_t black, int32_t blackIre) {
    std::vector<uint8_t> block(kAdjustSettingsSize);
    SetAdjustDefaults(block.data());
    AdjustSettings& s = AsAdjustSettings(block.data());
    s.rgbGroup.pedestal = pedestal;
    s.levelsWhite = white;
    s.levelsBlack = black;
    s.levelsBlackIre = blackIre;
    BuildAdjustTablesOf(s, nullptr);
    RefreshAdjustCache(s);
    return block;
}

TEST(Frei0rParams, LevelsChoiceTakesEffectOverAFileWithBuiltTables) {
    Plugin p("tarvella_adjust");
    ASSERT_TRUE(p.Loaded()) << dlerror();
    const std::vector<uint32_t> black(4, 0xFF000000u);
    TempFile file(BuiltAdjustBlock(10, 255, 0, 0));
    TempFile ntsc(BuiltAdjustBlock(10, 235, 16, 200));
    for (const char* choice : {"Rec. 601 NTSC", "Rec. 601 PAL", "0-255 With Setup"}) {
        SCOPED_TRACE(choice);
        f0r_instance_t chosen = p.construct(2, 2);
        p.SetText(chosen, "settings", file.path);
        p.SetText(chosen, "levels", choice);
        const std::vector<uint32_t> got = Render(p, chosen, black, 2, 2);
        p.destruct(chosen);
        // The same levels written into the file by the dialog.
        int32_t levels[3] = {235, 16, 200};
        if (std::string(choice) == "Rec. 601 PAL") levels[2] = 0;
        if (std::string(choice) == "0-255 With Setup") levels[0] = 255, levels[1] = 0;
        TempFile stored(BuiltAdjustBlock(10, levels[0], levels[1], levels[2]));
        f0r_instance_t reference = p.construct(2, 2);
        p.SetText(reference, "settings", stored.path);
        EXPECT_EQ(got, Render(p, reference, black, 2, 2));
        p.destruct(reference);
    }
    // Black raised by 10 IRE over the NTSC black of 7.5 IRE: code 23.
    f0r_instance_t in = p.construct(2, 2);
    p.SetText(in, "settings", file.path);
    p.SetText(in, "levels", "Rec. 601 NTSC");
    EXPECT_EQ(Render(p, in, black, 2, 2)[0] & 0xFFu, 23u);
    p.destruct(in);
}

// Vertical stripes of colour: luma and colour-difference edges on every line.
std::vector<uint32_t> Stripes(unsigned width, unsigned height) {
    const uint32_t colours[] = {0xFFFF2020u, 0xFF10E0F0u, 0xFF202020u, 0xFFF0F0F0u, 0xFF20F020u};
    std::vector<uint32_t> p(size_t(width) * height);
    for (size_t i = 0; i < p.size(); ++i) p[i] = colours[(i % width) / 3 % 5];
    return p;
}

TEST(Frei0rParams, BandwidthSwitchesReportTheirDefaultsAndTakeEffect) {
    Plugin p("tarvella_bandwidth");
    ASSERT_TRUE(p.Loaded()) << dlerror();
    const unsigned w = 48, h = 2;
    const std::vector<uint32_t> source = Stripes(w, h);
    f0r_instance_t plain = p.construct(w, h);
    EXPECT_EQ(p.Number(plain, "filter luma"), 1.0);
    EXPECT_EQ(p.Number(plain, "filter chroma"), 1.0);
    const std::vector<uint32_t> both = Render(p, plain, source, w, h);
    p.destruct(plain);
    struct Case {
        const char* param;
        int32_t offset;  // of the switch in the block
    };
    for (const Case& c : {Case{"filter luma", 252}, Case{"filter chroma", 253}}) {
        SCOPED_TRACE(c.param);
        f0r_instance_t off = p.construct(w, h);
        p.SetNumber(off, c.param, 0.0);
        EXPECT_EQ(p.Number(off, c.param), 0.0);
        const std::vector<uint32_t> got = Render(p, off, source, w, h);
        p.destruct(off);
        EXPECT_NE(got, both);
        // The same switch off in a settings file.
        std::vector<uint8_t> block(kBandwidthSettingsSize, 0);
        SetBandwidthDefaults(block.data());
        block[size_t(c.offset)] = 0;
        TempFile file(block);
        f0r_instance_t stored = p.construct(w, h);
        p.SetText(stored, "settings", file.path);
        EXPECT_EQ(got, Render(p, stored, source, w, h));
        p.destruct(stored);
    }
}

}  // namespace
