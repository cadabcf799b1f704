// The real plug-ins and the real PREMINFO.dll stand-in, called as the host
// calls them.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/host/preminfo_api.h"
#include "framework/host/numeric.h"
#include "tests/support/test_frames.h"
#include "plugin_list.h"

namespace {

// The plug-ins' exported entry: a selector and a handle to the filter record, using the cdecl
// convention.
typedef int32_t(__cdecl* FilterEntryProc)(int32_t, FilterRecordHandle);

struct Plugin {
    std::string file;
    int32_t size, version;
};
// Every plug-in of the list, with its filter's block size and version.
const std::vector<Plugin>& Plugins() {
// An X-macro: each list entry becomes its plug-in file name with ".prm" added, plus its
// definition's settings size and version.
#define TV_PLUGIN(command, plugin, hostName, definition, demoSettings, spans, spanCount) \
    {std::string(plugin) + ".prm", definition.settingsSize, definition.version},
    static const std::vector<Plugin> plugins = {TARVELLA_PLUGIN_LIST(TV_PLUGIN)};
#undef TV_PLUGIN
    return plugins;
}

FilterEntryProc Load(const char* file) {
    // The module is never freed, and loading the same file again reuses it. The result is null
    // when the load or the xFilter lookup fails.
    HMODULE m = LoadLibraryA(file);
    if (!m) return nullptr;
    return reinterpret_cast<FilterEntryProc>(reinterpret_cast<void*>(GetProcAddress(m, "xFilter")));
}

Handle HostBlock(const std::vector<uint8_t>& bytes) {
    Handle h = PI_NewBlock(int32_t(bytes.size()));
    // An empty vector skips the copy, so a zero-size block is never written.
    if (!bytes.empty()) std::memcpy(*h, bytes.data(), bytes.size());
    return h;
}

std::vector<uint8_t> HostBytes(Handle h) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(*h);
    // Uses the block's current size, so any growing or shrinking by the filter shows up in the
    // returned bytes.
    return std::vector<uint8_t>(p, p + PI_GetBlockSize(h));
}

std::vector<uint8_t> Versioned(int32_t size, int32_t version, uint8_t fill) {
    std::vector<uint8_t> b(size_t(size), fill);
    // The version word goes at offset 0. The remaining bytes keep fill.
    WriteInt32(b.data(), version);
    return b;
}

struct Call {
    TestFrame source, destination;
    HostFilterRecord record{};
    // pointer gives the record a fixed address, and &pointer is the handle passed to the entry.
    HostFilterRecord* pointer = &record;
    Call(int32_t w, int32_t h, Handle settings)
        : source(SeededFrame(w, h, 7)), destination(w, h, 0xDEADBEEFu) {
        record.settingsHandle = settings;
        record.sourceFrame = source.handle();
        record.destinationFrame = destination.handle();
        record.recordVersion = 5;
    }
    int32_t Run(FilterEntryProc entry, int32_t selector) { return entry(selector, &pointer); }
    bool DestinationUntouched() const {
        // Every word except the extra one at the end of TestFrame's storage must still hold the
        // sentinel.
        for (size_t i = 0; i + 1 < destination.pixels.size(); ++i)
            if (destination.pixels[i] != 0xDEADBEEFu) return false;
        return true;
    }
};

TEST(PluginEntry, EveryPluginAnswersTheSelectorsAndWritesNothingWithoutSettings) {
    for (const Plugin& p : Plugins()) {
        SCOPED_TRACE(p.file);
        FilterEntryProc entry = Load(p.file.c_str());
        ASSERT_NE(entry, nullptr);
        Call call(8, 6, nullptr);
        // Selector 0 with no settings block answers 1 and leaves the destination alone. Selector 2
        // and the unknown 0x7FFF answer 0.
        EXPECT_EQ(call.Run(entry, 0), 1);
        EXPECT_TRUE(call.DestinationUntouched());
        EXPECT_EQ(call.Run(entry, 2), 0);
        EXPECT_EQ(call.Run(entry, 0x7FFF), 0);
        EXPECT_TRUE(call.DestinationUntouched());
    }
}

TEST(PluginEntry, ShortBlocksAnswerOneAndStayUntouched) {
    for (const Plugin& p : Plugins()) {
        SCOPED_TRACE(p.file);
        FilterEntryProc entry = Load(p.file.c_str());
        ASSERT_NE(entry, nullptr);
        // Zero or two bytes are too short to hold a version word. Such blocks must answer 1, keep
        // every byte and leave the destination alone.
        for (int32_t size : {0, 2}) {
            std::vector<uint8_t> bytes(size_t(size), 0x77);
            Handle h = HostBlock(bytes);
            Call call(5, 5, h);
            EXPECT_EQ(call.Run(entry, 0), 1) << size;
            EXPECT_EQ(HostBytes(h), bytes);
            EXPECT_TRUE(call.DestinationUntouched());
            PI_DisposeBlock(h);
        }
    }
}

TEST(PluginEntry, BlocksShorterThanTheirVersionsRecordAnswerOne) {
    // A sharpen block (28 bytes, version 257) given to the filters that
    // upgrade older blocks, and blocks one byte short of their version.
    struct Case {
        const char* file;
        int32_t size, version;
    };
    // The short cases are one byte below the sizes that the version-rules test upgrades: 4555
    // against 4556 at version 260, 81 against 82, and 72 against 73.
    const Case cases[] = {{"Fl-HVGamut.prm", 28, 257},      {"Fl-HVAdjust.prm", 28, 257},
                          {"Fl-HVSkinDetail.prm", 28, 257}, {"Fl-HVAdjust.prm", 4555, 260},
                          {"Fl-HVSkinDetail.prm", 81, 257}, {"Fl-HVGamut.prm", 72, 257}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.size));
        FilterEntryProc entry = Load(c.file);
        ASSERT_NE(entry, nullptr);
        std::vector<uint8_t> bytes = Versioned(c.size, c.version, 0x31);
        Handle h = HostBlock(bytes);
        Call call(6, 4, h);
        EXPECT_EQ(call.Run(entry, 0), 1);
        EXPECT_EQ(HostBytes(h), bytes);
        EXPECT_TRUE(call.DestinationUntouched());
        PI_DisposeBlock(h);
    }
}

TEST(PluginEntry, NewerBlocksAnswerOneAndKeepEveryByte) {
    // Blocks saved by newer versions of the plug-ins, longer than today's
    // records: neither shrunk nor given an older version word.
    struct Case {
        const char* file;
        int32_t size, version;
    };
    // These sizes and versions lie above what the version-rules test produces, for example 5000
    // bytes at 262 against 4568 at 261.
    const Case cases[] = {{"Fl-HVAdjust.prm", 5000, 262},
                          {"Fl-HVSkinDetail.prm", 120, 259},
                          {"Fl-HVGamut.prm", 100, 259}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        FilterEntryProc entry = Load(c.file);
        ASSERT_NE(entry, nullptr);
        std::vector<uint8_t> bytes = Versioned(c.size, c.version, 0x4D);
        Handle h = HostBlock(bytes);
        Call call(6, 4, h);
        EXPECT_EQ(call.Run(entry, 0), 1);
        EXPECT_EQ(HostBytes(h), bytes);
        EXPECT_TRUE(call.DestinationUntouched());
        PI_DisposeBlock(h);
    }
}

TEST(PluginEntry, ExecuteVersionRulesThroughTheHostLibrary) {
    struct Case {
        const char* file;
        int32_t oldSize, oldVersion, wantSize, wantVersion, levelsOffset;
    };
    const Case cases[] = {
        {"Fl-HVAdjust.prm", 4556, 260, 4568, 261, 4556},
        {"Fl-HVSkinDetail.prm", 82, 257, 94, 257, 82},
        {"Fl-HVGamut.prm", 73, 257, 85, 257, 73},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        FilterEntryProc entry = Load(c.file);
        ASSERT_NE(entry, nullptr);
        Handle h = HostBlock(Versioned(c.oldSize, c.oldVersion, 0));
        Call call(4, 4, h);
        // The answer is not checked here; only the block the filter left behind is.
        call.Run(entry, 0);
        std::vector<uint8_t> after = HostBytes(h);
        ASSERT_EQ(int32_t(after.size()), c.wantSize);
        EXPECT_EQ(ReadInt32(after.data()), c.wantVersion);
        EXPECT_EQ(ReadInt32(after.data() + c.levelsOffset), 255);
        EXPECT_EQ(ReadInt32(after.data() + c.levelsOffset + 4), 0);
        EXPECT_EQ(ReadInt32(after.data() + c.levelsOffset + 8), 0);
        PI_DisposeBlock(h);
    }
}

TEST(PluginEntry, EmptyFramesDoNotCrash) {
    for (const Plugin& p : Plugins()) {
        SCOPED_TRACE(p.file);
        FilterEntryProc entry = Load(p.file.c_str());
        ASSERT_NE(entry, nullptr);
        // Zero width, zero height, or both, each with a zeroed block of the plug-in's current size
        // and version.
        for (auto size : {std::pair<int, int>{0, 0}, {0, 5}, {5, 0}}) {
            Handle h = PI_NewBlock(p.size);
            std::memset(*h, 0, size_t(p.size));
            WriteInt32(reinterpret_cast<uint8_t*>(*h), p.version);
            Call call(size.first, size.second, h);
            int32_t answer = call.Run(entry, 0);
            // Only a crash or an answer other than 0 or 1 fails.
            EXPECT_TRUE(answer == 0 || answer == 1);
            PI_DisposeBlock(h);
        }
    }
}

TEST(HostLibrary, BlocksAreRelocatableAndKeepTheirContent) {
    Handle h = PI_NewBlock(4);
    std::memcpy(*h, "abcd", 4);
    PI_LockBlock(h);
    // The block is locked and then resized. It must keep its leading bytes when grown to 100000
    // and when shrunk to 2.
    PI_SetBlockSize(h, 100000);
    EXPECT_EQ(PI_GetBlockSize(h), 100000);
    EXPECT_EQ(std::memcmp(*h, "abcd", 4), 0);
    PI_SetBlockSize(h, 2);
    EXPECT_EQ(PI_GetBlockSize(h), 2);
    EXPECT_EQ(std::memcmp(*h, "ab", 2), 0);
    PI_DisposeBlock(h);

    int16_t id = 0;
    HostRect r = {0, 0, 160, 120};
    // A 160 x 120 offscreen must get a non-zero id, 160 as its right edge and 640 row bytes, which
    // is 4 bytes per pixel.
    PI_NewOffscreen(&id, &r);
    ASSERT_NE(id, 0);
    FrameHandle f = PI_GetOffscreenFrame(id);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ((*f)->right, 160);
    EXPECT_EQ((*f)->rowBytes, 640);
    (*f)->pixels[160 * 120 - 1] = 1;  // the whole frame is addressable
    PI_DisposeOffscreen(id);
    // Once disposed, the id no longer resolves to a frame.
    EXPECT_EQ(PI_GetOffscreenFrame(id), nullptr);
    EXPECT_EQ(PI_ConvertClipTime(0, 2, 30), -1);
}

}  // namespace
