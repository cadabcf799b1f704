// tvscopes.exe: the video monitors outside a dialog.
//
//   tvscopes scopes IN.png OUTDIR [--levels W,B,IRE] [--calibration 75|100] [--lines N] [--chroma]
//       scales IN to the 160 x 120 preview as the host's frame fetch does and
//       writes OUTDIR/waveform.png and OUTDIR/vectorscope.png, the images the
//       settings dialogs show. What no option gives comes from the stored
//       preferences, as in the dialogs. Option values the monitors cannot
//       use (white at or below black, a black IRE other than 0..99 or 200,
//       a negative line count) are refused rather than replaced.
//   tvscopes prefs
//       prints the viewer preferences as loaded from the registry (creating
//       the key with the defaults on first run), one value a line.
//
// Exit status: 0 on success, 2 for usage and I/O errors.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "devhost/image_io.h"
#include "devhost/picture_scaling.h"
#include "framework/host/host_services.h"
#include "framework/monitors/scopes_win32.h"
#include "framework/prefs/preferences.h"

const HostServices& ImportedHostServices();

namespace {

constexpr int kUsage = 2;
constexpr int32_t kPreviewWidth = 160, kPreviewHeight = 120;

int Usage(const char* why) {
    std::fprintf(stderr, "tvscopes: %s\n", why);
    std::fprintf(stderr,
                 "usage: tvscopes scopes IN.png OUTDIR [--levels W,B,IRE] [--calibration 75|100] [--lines N] "
                 "[--chroma]\n       tvscopes prefs\n");
    return kUsage;
}

// Host offscreen freed on exit.
struct Offscreen {
    int16_t id = 0;
    FrameHandle frame = nullptr;
    Offscreen(int32_t w, int32_t h) {
        HostRect r = {0, 0, w, h};
        if (Host().NewOffscreen(&id, &r) == 0) frame = Host().GetOffscreenFrame(id);
    }
    ~Offscreen() {
        if (frame) Host().DisposeOffscreen(id);
    }
};

// The preview as the host's frame fetch makes it: the nearest source sample
// at each target pixel's centre.
bool SaveFrame(const FrameBuffer& f, const std::string& path) {
    Picture out;
    out.width = FrameWidth(f);
    out.height = FrameHeight(f);
    for (int32_t y = 0; y < out.height; ++y) {
        const uint32_t* row = FrameRow(f, out.height - 1 - y);
        for (int32_t x = 0; x < out.width; ++x) out.pixels.push_back(row[x] | 0xFF000000u);
    }
    std::string error;
    if (SavePicture(path, out, &error)) return true;
    std::fprintf(stderr, "tvscopes: %s: %s\n", path.c_str(), error.c_str());
    return false;
}

bool ParseInt(const char* text, int32_t* out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (end == text || *end) return false;
    *out = int32_t(v);
    return true;
}

// Levels as the preferences sheet accepts them: 0 < white <= 255,
// 0 <= black < white, black IRE 0..99 or 200 (7.5 IRE). Answers why not,
// or an empty text.
std::string ParseLevels(const char* text, Preferences* prefs) {
    long w, b, ire;
    char tail;
    if (std::sscanf(text, "%ld,%ld,%ld%c", &w, &b, &ire, &tail) != 3) return "--levels takes W,B,IRE";
    if (w <= 0 || w > 255) return "--levels: white is a code value of 1 to 255";
    if (b < 0 || b >= w) return "--levels: black is a code value of 0 or more, below white";
    if (!((ire >= 0 && ire < 100) || ire == 200)) return "--levels: black IRE is 0 to 99, or 200 for 7.5 IRE";
    prefs->levelsWhite = int32_t(w);
    prefs->levelsBlack = int32_t(b);
    prefs->levelsBlackIre = int32_t(ire);
    return "";
}

int Scopes(int argc, char** argv) {
    if (argc < 4) return Usage("scopes needs IN.png and OUTDIR");
    std::string in = argv[2], outDir = argv[3];
    Preferences prefs;
    LoadPreferences(&prefs);
    for (int i = 4; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--chroma") {
            prefs.waveformChroma = 1;
        } else if (a == "--levels" && i + 1 < argc) {
            std::string why = ParseLevels(argv[++i], &prefs);
            if (!why.empty()) return Usage(why.c_str());
        } else if (a == "--calibration" && i + 1 < argc) {
            std::string c = argv[++i];
            if (c != "75" && c != "100") return Usage("--calibration takes 75 or 100");
            prefs.vectorscopeCalibration = c == "75" ? 1 : 0;
        } else if (a == "--lines" && i + 1 < argc) {
            int32_t n;
            if (!ParseInt(argv[++i], &n) || n < 0) return Usage("--lines takes a count of 0 (all lines) or more");
            prefs.waveformLineCount = prefs.vectorscopeLineCount = n;
        } else {
            return Usage(("unknown option " + a).c_str());
        }
    }
    // Stored values the monitors cannot use are made safe, as in the dialogs.
    Preferences use = UsablePreferences(prefs);
    Picture picture;
    std::string error;
    if (!LoadPicture(in, &picture, &error)) {
        std::fprintf(stderr, "tvscopes: %s: %s\n", in.c_str(), error.c_str());
        return kUsage;
    }
    Offscreen preview(kPreviewWidth, kPreviewHeight), waveform(kPreviewWidth, kPreviewHeight),
        vectorscope(kPreviewWidth, kPreviewHeight);
    if (!preview.frame || !waveform.frame || !vectorscope.frame) return Usage("out of memory");
    const HostRect whole = {0, 0, kPreviewWidth, kPreviewHeight};
    DrawPictureScaled(picture, **preview.frame, whole);  // as the host's frame fetch does
    DrawWaveform(preview.frame, waveform.frame, nullptr, 0, true, 65536, nullptr, false, use.waveformLineCount, 0,
                 use.waveformChroma != 0, use.levelsWhite, use.levelsBlack, use.levelsBlackIre);
    // The gain of the dialogs' vectorscope control, so both show the same.
    DrawVectorscopeForControl(preview.frame, vectorscope.frame, kDialogScopeGainWidth, kDialogScopeGainHeight,
                              use.vectorscopeCalibration, use.vectorscopeLineCount, use.levelsWhite,
                              use.levelsBlack);
    CreateDirectoryA(outDir.c_str(), nullptr);
    if (!SaveFrame(**waveform.frame, outDir + "/waveform.png") ||
        !SaveFrame(**vectorscope.frame, outDir + "/vectorscope.png"))
        return kUsage;
    std::printf("%s/waveform.png\n%s/vectorscope.png\n", outDir.c_str(), outDir.c_str());
    return 0;
}

int Prefs() {
    Preferences p;
    LoadPreferences(&p);
    for (int i = 0; i < kPreferenceValueCount; ++i) std::printf("%s\n", DescribePreferenceValue(p, i).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    SetHostServices(&ImportedHostServices());
    if (argc >= 2 && std::string(argv[1]) == "scopes") return Scopes(argc, argv);
    if (argc == 2 && std::string(argv[1]) == "prefs") return Prefs();
    return Usage("unknown command");
}
