// Parameters of the frei0r plug-ins as a host sets them: each one takes
// effect over a settings file, with the values and defaults it describes.
#include <dlfcn.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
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

// Opens TARVELLA_FREI0R_DIR/<name>.so on construction and closes it on destruction. Every pointer
// defaults to null, so Loaded can report any symbol that is missing. f0r_init and f0r_deinit are
// neither bound nor called.
struct Plugin {
    void* module = nullptr;
    void (*info)(f0r_plugin_info_t*) = nullptr;
    void (*paramInfo)(f0r_param_info_t*, int) = nullptr;
    f0r_instance_t (*construct)(unsigned, unsigned) = nullptr;
    void (*destruct)(f0r_instance_t) = nullptr;
    void (*set)(f0r_instance_t, f0r_param_t, int) = nullptr;
    void (*get)(f0r_instance_t, f0r_param_t, int) = nullptr;
    void (*update)(f0r_instance_t, double, const uint32_t*, uint32_t*) = nullptr;

    // When the open fails, every field stays null, Loaded is false, and dlerror holds the loader's
    // reason.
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
    // paramInfo is not part of this check, even though Index calls it.
    bool Loaded() const { return module && info && construct && set && get && update && destruct; }
    // Asks the plug-in for its parameter count, then compares each parameter's name exactly and
    // case-sensitively. It returns -1 when no name matches, and SetText, SetNumber and Number pass
    // that -1 on to set or get as it is.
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
    // value points into text, which stays alive for the whole call, and the plug-in receives the
    // address of that pointer.
    void SetText(f0r_instance_t in, const char* name, const std::string& text) const {
        const char* value = text.c_str();
        set(in, &value, Index(name));
    }
    void SetNumber(f0r_instance_t in, const char* name, double value) const {
        set(in, &value, Index(name));
    }
    // value starts at -1, so a get that writes nothing reads back as -1.
    double Number(f0r_instance_t in, const char* name) const {
        double value = -1;
        get(in, &value, Index(name));
        return value;
    }
};

// A temporary file holding the bytes, removed with the object.
struct TempFile {
    // The path is cleared when a non-empty write falls short. An empty byte vector still creates
    // the file, but with nothing in it.
    std::string path;
    explicit TempFile(const std::vector<uint8_t>& bytes) {
        char name[] = "/tmp/tv_frei0r_paramsXXXXXX";
        // mkstemp replaces the XXXXXX suffix in name with unique characters and creates the file.
        int fd = mkstemp(name);
        path = name;
        if (fd >= 0) {
            if (!bytes.empty() && write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size())) path.clear();
            close(fd);
        }
    }
    ~TempFile() { std::remove(path.c_str()); }
};

// The output is pre-filled with 0x12345678 so pixels the plug-in never writes stand out. Rendering
// is always at time 0.
std::vector<uint32_t> Render(const Plugin& p, f0r_instance_t in, const std::vector<uint32_t>& source,
                             unsigned width, unsigned height) {
    std::vector<uint32_t> out(size_t(width) * height, 0x12345678u);
    p.update(in, 0.0, source.data(), out.data());
    return out;
}

// An adjust block with the tables built for its parameters and levels, as
// the dialog stores it.
std::vector<uint8_t> BuiltAdjustBlock(int32_t pedestal, int32_t white, int32_t black, int32_t blackIre) {
    // Starts from the defaults, sets the pedestal and the three levels, and only then builds the
    // tables and refreshes the cache from those values. The order matters: building first would
    // leave the tables matching the defaults.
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

// For each levels choice, the test renders the file holding levels 255/0/0 with the choice set by
// name. It then renders a file that stores the choice's levels directly, and the two pictures must
// match.
TEST(Frei0rParams, LevelsChoiceTakesEffectOverAFileWithBuiltTables) {
    Plugin p("tarvella_adjust");
    ASSERT_TRUE(p.Loaded()) << dlerror();
    // Four opaque black pixels for a 2x2 frame.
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
    // Checks only the lowest byte of the first pixel.
    EXPECT_EQ(Render(p, in, black, 2, 2)[0] & 0xFFu, 23u);
    p.destruct(in);
}

// Vertical stripes of colour: luma and colour-difference edges on every line.
std::vector<uint32_t> Stripes(unsigned width, unsigned height) {
    // Each colour is 3 columns wide, and the pattern repeats every 15 columns, starting again on
    // each row. For example, column 14 gives 14/3 = 4, which is colour 4; column 15 gives 5 % 5 =
    // 0, which is colour 0.
    const uint32_t colours[] = {0xFFFF2020u, 0xFF10E0F0u, 0xFF202020u, 0xFFF0F0F0u, 0xFF20F020u};
    std::vector<uint32_t> p(size_t(width) * height);
    for (size_t i = 0; i < p.size(); ++i) p[i] = colours[(i % width) / 3 % 5];
    return p;
}

// Both switches must report 1 by default. Turning either one off must read back as 0, must change
// the picture, and must give the same picture as a settings block with that switch cleared.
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
        size_t offset;  // of the switch in the block
    };
    // offsetof gives each switch's byte position in the block, so the stored case clears exactly
    // the switch that the by-name case turned off.
    for (const Case& c : {Case{"filter luma", offsetof(BandwidthSettings, lumaEnabled)},
                          Case{"filter chroma", offsetof(BandwidthSettings, chromaEnabled)}}) {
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
        block[c.offset] = 0;
        TempFile file(block);
        f0r_instance_t stored = p.construct(w, h);
        p.SetText(stored, "settings", file.path);
        EXPECT_EQ(got, Render(p, stored, source, w, h));
        p.destruct(stored);
    }
}

// Standard error while the object lives, redirected to a file.
struct StderrCapture {
    // Flushes stderr before moving file descriptor 2, so text already buffered goes to the old
    // target. dup keeps the original descriptor so it can be restored. fd is closed once 2 refers
    // to the file.
    std::string path;
    int saved = -1;
    StderrCapture() {
        char name[] = "/tmp/tv_frei0r_stderrXXXXXX";
        int fd = mkstemp(name);
        path = name;
        std::fflush(stderr);
        saved = dup(2);
        dup2(fd, 2);
        close(fd);
    }
    // Flushes and then rereads the whole file, so each call returns everything captured so far,
    // not only new text.
    std::string Text() {
        std::fflush(stderr);
        std::string text;
        if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
            int c;
            while ((c = std::fgetc(f)) != EOF) text += char(c);
            std::fclose(f);
        }
        return text;
    }
    // Flushes, restores the saved descriptor to 2, then deletes the file.
    ~StderrCapture() {
        std::fflush(stderr);
        dup2(saved, 2);
        close(saved);
        std::remove(path.c_str());
    }
};

// Each unusable value must produce exactly one line on stderr across two renders, naming every
// expected part. Frames must pass through unchanged. A usable value afterwards must render again
// without printing anything more.
TEST(Frei0rParams, UnusableSettingsAreToldOnceAndFramesPassUnchanged) {
    std::vector<uint8_t> sharpenBlock(28, 0);
    // The first two bytes, read as a little-endian word: 1 + 1*256 = 257.
    sharpenBlock[0] = 1, sharpenBlock[1] = 1;  // version 257
    std::vector<uint8_t> otherVersion(kBandwidthSettingsSize, 0);
    SetBandwidthDefaults(otherVersion.data());
    // Read the same way: 255 + 0*256 = 255.
    otherVersion[0] = 255, otherVersion[1] = 0;  // version 255
    // The file starts with the PNG file signature, and the message must name PNG.
    const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13};
    TempFile sharpen(sharpenBlock), older(otherVersion), picture(png);
    struct Case {
        const char* plugin;
        const char* param;
        std::string value;
        std::vector<std::string> told;  // each must be in the message
        std::string fixed;              // a usable value for the same parameter
    };
    // told lists text that must appear in the message. fixed is the value set afterwards; for the
    // settings cases it is the empty string.
    const Case cases[] = {
        {"tarvella_bandwidth", "settings", "/nonexistent/look.bin", {"\"settings\"", "/nonexistent/look.bin"}, ""},
        {"tarvella_bandwidth", "settings", sharpen.path,
         {"\"settings\"", sharpen.path, "28 bytes", "version word 257", "254 bytes, version 256"}, ""},
        {"tarvella_bandwidth", "settings", older.path, {older.path, "version word 255"}, ""},
        {"tarvella_bandwidth", "settings", picture.path, {picture.path, "PNG"}, ""},
        {"tarvella_bandwidth", "settings", "/", {"\"/\""}, ""},
        {"tarvella_gamut", "system", "NTCS", {"\"system\"", "\"NTCS\"", "\"NTSC\", \"PAL\""}, "PAL"},
        {"tarvella_soften", "range", "medium", {"\"range\"", "\"medium\"", "\"Low\", \"Medium\", \"High\""},
         "Medium"},
        {"tarvella_bandwidth", "sample rate", "13.5MHz",
         {"\"sample rate\"", "\"13.5MHz\"", "\"12.27 MHz\", \"13.5 MHz\", \"14.75 MHz\", \"18 MHz\""},
         "18 MHz"},
        {"tarvella_adjust", "levels", "NTSC", {"\"levels\"", "\"NTSC\"", "\"Rec. 601 NTSC\""}, "Rec. 601 PAL"},
    };
    // 30 columns give exactly two full 15-column stripe cycles.
    const unsigned w = 30, h = 2;
    const std::vector<uint32_t> source = Stripes(w, h);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.plugin) + " " + c.param + " " + c.value);
        Plugin p(c.plugin);
        ASSERT_TRUE(p.Loaded()) << dlerror();
        f0r_instance_t in = p.construct(w, h);
        // Capture starts after construct, so only text printed by set and update is counted.
        StderrCapture err;
        p.SetText(in, c.param, c.value);
        EXPECT_EQ(Render(p, in, source, w, h), source);
        EXPECT_EQ(Render(p, in, source, w, h), source);
        const std::string told = err.Text();
        for (const std::string& part : c.told) EXPECT_NE(told.find(part), std::string::npos) << told;
        // One newline across both renders shows the message was not repeated for the second frame.
        EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
        // Usable again: rendered, and nothing more told.
        p.SetText(in, c.param, c.fixed);
        const std::vector<uint32_t> out = Render(p, in, source, w, h);
        // The text must be unchanged: the fixed value and the next render printed nothing.
        EXPECT_EQ(err.Text(), told);
        // The bandwidth filter changes these stripes at every rate.
        if (std::string(c.plugin) == "tarvella_bandwidth") EXPECT_NE(out, source);
        p.destruct(in);
    }
}

}  // namespace
