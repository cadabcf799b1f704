// tvhost.exe: the development host. Loads a plug-in, keeps its settings block
// as a host would, serves a clip through the frame callback and calls xFilter.
//
//   tvhost render PLUGIN.prm [--settings IN.bin] [--save-settings OUT.bin] IN.png OUT.png
//   tvhost setup  PLUGIN.prm [--settings IN.bin] [--save-settings OUT.bin] [--clip F.png ...]
//                 [--script STEPS.txt] [--screenshot OUT.png] [--repeat N] [--fetch-log LOG.txt]
//                 [--refuse-settings-blocks] [--list-controls]
//   tvhost render PLUGIN.prm --settings START.bin --to END.bin --frames N IN.png OUTDIR
//   tvhost info   PLUGIN.prm
//   tvhost batch  JOBS.txt      one render a line: PLUGIN.prm<TAB>SETTINGS.bin<TAB>IN.png<TAB>OUT.png
//
// Exit status: 0 when the plug-in answered 0, 3 when it answered 1, 2 for
// usage and I/O errors and a failed dialog script, 4 when setup left host
// memory or offscreens behind.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "devhost/dialog_script_win32.h"
#include "devhost/host_app_win32.h"
#include "framework/host/preminfo_api.h"
#include "framework/host/pipl.h"

namespace {

const int kAnsweredZero = 0, kUsage = 2, kAnsweredOne = 3, kLeaked = 4;

struct Options {
    std::string command, plugin, settingsIn, settingsOut, settingsTo;
    std::string script, screenshot, fetchLog;
    int frames = 0;
    bool framesGiven = false;
    int repeat = 1;
    bool refuseSettingsBlocks = false;  // a host that cannot store settings
    bool listControls = false;          // print the dialog's controls, then cancel it
    std::vector<std::string> clip, positional;
};

// Users reach this program through ./tarvella, so the usage is told in its
// form (FILTER names the plug-in).
int Usage(const char* why) {
    std::fprintf(stderr, "tarvella: %s\n", why);
    std::fprintf(stderr,
                 "usage: ./tarvella render FILTER [--settings IN.bin] [--save-settings OUT.bin] IN.png OUT.png\n"
                 "       ./tarvella render FILTER --settings START.bin --to END.bin --frames N IN.png OUTDIR\n"
                 "       ./tarvella setup  FILTER [--settings IN.bin] [--save-settings OUT.bin] [--clip F.png ...]\n"
                 "                              [--script STEPS.txt] [--screenshot OUT.png] [--list-controls]\n"
                 "       ./tarvella info   FILTER\n");
    return kUsage;
}

// Pictures named as the user wrote them, read and written through Wine's
// view of the file system.
bool ReadPicture(const std::string& path, Picture* picture) {
    std::string error;
    if (LoadPicture(HostPath(path), picture, &error, path)) return true;
    std::fprintf(stderr, "tvhost: %s\n", error.c_str());
    return false;
}

bool WritePicture(const std::string& path, const Picture& picture) {
    std::string error;
    if (SavePicture(HostPath(path), picture, &error, path)) return true;
    std::fprintf(stderr, "tvhost: %s\n", error.c_str());
    return false;
}

// Makes a folder and the folders above it that are missing.
bool MakeFolders(const std::string& path) {
    std::string host = HostPath(path);
    for (size_t i = 1; i <= host.size(); ++i) {
        if (i < host.size() && host[i] != '\\' && host[i] != '/') continue;
        std::string part = host.substr(0, i);
        if (part.size() == 2 && part[1] == ':') continue;  // the drive
        if (!CreateDirectoryA(part.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
    }
    return true;
}

bool ParseOptions(int argc, char** argv, Options* o) {
    if (argc < 3) return false;
    o->command = argv[1];
    o->plugin = argv[2];
    for (int i = 3; i < argc; ++i) {
        std::string a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == "--settings" && hasValue) o->settingsIn = argv[++i];
        else if (a == "--save-settings" && hasValue) o->settingsOut = argv[++i];
        else if (a == "--clip" && hasValue) o->clip.push_back(argv[++i]);
        else if (a == "--to" && hasValue) o->settingsTo = argv[++i];
        else if (a == "--frames" && hasValue) {
            o->frames = std::atoi(argv[++i]);
            o->framesGiven = true;
        }
        else if (a == "--script" && hasValue) o->script = argv[++i];
        else if (a == "--screenshot" && hasValue) o->screenshot = argv[++i];
        else if (a == "--fetch-log" && hasValue) o->fetchLog = argv[++i];
        else if (a == "--repeat" && hasValue) o->repeat = std::atoi(argv[++i]);
        else if (a == "--refuse-settings-blocks") o->refuseSettingsBlocks = true;
        else if (a == "--list-controls") o->listControls = true;
        else if (a.size() > 2 && a.compare(0, 2, "--") == 0) return false;
        else o->positional.push_back(a);
    }
    return true;
}

std::string Hex(const std::vector<uint8_t>& bytes) {
    std::string s;
    char b[4];
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(b, sizeof b, i ? " %02X" : "%02X", bytes[i]);
        s += b;
    }
    return s;
}

int Info(const LoadedPlugin& plugin) {
    std::vector<uint8_t> type = PluginResource(plugin, "TYPE", 1000);
    std::vector<uint8_t> text = PluginResource(plugin, "TEXT", 1000);
    std::vector<uint8_t> flvs = PluginResource(plugin, "FLVS", 1000);
    std::string name;
    for (size_t i = 2; i < text.size() && text[i]; ++i) name += char(text[i]);
    std::printf("name: %s\n", name.c_str());
    std::printf("TYPE: %s\n", Hex(type).c_str());
    std::printf("TEXT: %s\n", Hex(text).c_str());
    std::printf("FLVS: %s\n", Hex(flvs).c_str());
    std::vector<uint8_t> pipl = PluginResource(plugin, "PIPL", 16000);
    if (pipl.empty()) {
        std::printf("PIPL: none\n");
        return 0;
    }
    std::vector<PiplAtom> atoms;
    if (!ParsePipl(pipl, &atoms)) {
        std::printf("PIPL: %u bytes, not a valid property list\n", unsigned(pipl.size()));
        return 0;
    }
    int32_t total = 0;
    for (const PiplAtom& a : atoms) total += a.size;
    std::printf("PIPL: %u bytes, %u parameter atoms spanning %d bytes\n", unsigned(pipl.size()),
                unsigned(atoms.size()), total);
    std::printf("  match  offset  size  type  use       name\n");
    for (const PiplAtom& a : atoms)
        std::printf("  %5d  %6d  %4d  %4d  %-8s  %s\n", a.matchNumber, a.offset, a.size, a.type,
                    a.flags & 8 ? "animated" : "carried", a.name.c_str());
    return 0;
}

bool LoadSettingsOption(const Options& o, std::vector<uint8_t>* bytes, bool* present) {
    *present = !o.settingsIn.empty();
    if (!*present) return true;
    if (ReadFileBytes(o.settingsIn, bytes)) return true;
    std::fprintf(stderr, "tvhost: cannot read settings %s\n", o.settingsIn.c_str());
    return false;
}

bool SaveSettingsOption(const Options& o, HostSession& session) {
    if (o.settingsOut.empty()) return true;
    if (!session.HasSettings()) {
        std::fprintf(stderr, "tvhost: the plug-in has no settings block to save\n");
        return true;
    }
    if (WriteFileBytes(o.settingsOut, session.Settings())) return true;
    std::fprintf(stderr, "tvhost: cannot write settings %s\n", o.settingsOut.c_str());
    return false;
}

int Render(const LoadedPlugin& plugin, const Options& o) {
    if (o.positional.size() != 2) return Usage("render needs IN.png and OUT.png");
    std::vector<Picture> clip(1);
    if (!ReadPicture(o.positional[0], &clip[0])) return kUsage;
    std::vector<uint8_t> settings;
    bool hasSettings;
    if (!LoadSettingsOption(o, &settings, &hasSettings)) return kUsage;
    HostSession session(clip);
    session.SetSettings(hasSettings ? &settings : nullptr);
    int32_t answer = session.Call(plugin, 0);
    if (answer != 0) {
        bool saved = SaveSettingsOption(o, session);
        if (hasSettings) {
            std::fprintf(stderr, "tvhost: the plug-in answered %d (settings not usable); no picture written\n",
                         answer);
        } else {
            std::fprintf(stderr,
                         "tvhost: the plug-in answered %d (no settings); no picture written. Give it settings: "
                         "./tarvella defaults FILTER OUT.bin, ./tarvella preset FILTER, or ./tarvella setup "
                         "FILTER --save-settings OUT.bin\n",
                         answer);
        }
        return saved ? kAnsweredOne : kUsage;
    }
    // The picture first: a settings file that cannot be written must not
    // cost the render.
    if (!WritePicture(o.positional[1], session.destination().ToPicture())) return kUsage;
    if (!SaveSettingsOption(o, session)) return kUsage;
    return kAnsweredZero;
}

// Keyframed render: frame i uses the block interpolated between the two
// keyframes along the plug-in's own PIPL description, as the editor does.
int RenderKeyframed(const LoadedPlugin& plugin, const Options& o) {
    if (o.positional.size() != 2 || o.settingsIn.empty() || o.frames < 1)
        return Usage("keyframed render needs --settings START.bin --to END.bin --frames N IN.png OUTDIR");
    std::vector<PiplAtom> atoms;
    std::vector<uint8_t> pipl = PluginResource(plugin, "PIPL", 16000);
    if (pipl.empty() || !ParsePipl(pipl, &atoms)) {
        std::fprintf(stderr, "tvhost: this plug-in describes no keyframe parameters\n");
        return kUsage;
    }
    std::vector<uint8_t> start, end;
    for (const std::string* path : {&o.settingsIn, &o.settingsTo}) {
        if (!ReadFileBytes(*path, path == &o.settingsIn ? &start : &end)) {
            std::fprintf(stderr, "tvhost: cannot read the keyframe settings %s\n", path->c_str());
            return kUsage;
        }
    }
    std::vector<Picture> clip(1);
    if (!ReadPicture(o.positional[0], &clip[0])) return kUsage;
    if (!MakeFolders(o.positional[1])) {
        std::fprintf(stderr, "tvhost: cannot make the folder %s\n", o.positional[1].c_str());
        return kUsage;
    }
    int worst = kAnsweredZero;
    for (int i = 0; i < o.frames; ++i) {
        std::vector<uint8_t> block = InterpolateKeyframes(start, end, atoms, i, o.frames);
        HostSession session(clip);
        session.SetSettings(&block);
        session.record().framePosition = i;
        if (session.Call(plugin, 0) != 0) {
            std::fprintf(stderr, "tvhost: frame %d: the plug-in answered 1\n", i);
            worst = kAnsweredOne;
            continue;
        }
        char name[32];
        std::snprintf(name, sizeof name, "/frame_%04d.png", i);
        if (!WritePicture(o.positional[1] + name, session.destination().ToPicture())) return kUsage;
    }
    return worst;
}

// A top-level window standing in for the editor's main window: it owns the
// plug-in's modal dialogs.
HWND CreateMainWindow() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "TarvellaDevHost";
    RegisterClassA(&wc);
    return CreateWindowA("TarvellaDevHost", "Tarvella development host", WS_OVERLAPPEDWINDOW, 0, 0,
                         640, 480, nullptr, nullptr, wc.hInstance, nullptr);
}

// Under Wine on a display without a window manager (Xvfb) windows get no
// frame or caption unless Wine draws them itself; ask it to for this
// program, so that dialogs and their screenshots look as on Windows. The
// key is Wine's per-program setting, read as the program starts: returns
// true when it had to be set now, and so takes effect from the next start.
bool AskWineToDrawFrames() {
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    if (!ntdll || !GetProcAddress(ntdll, "wine_get_version")) return false;
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\AppDefaults\\tvhost.exe\\X11 Driver", 0,
                        nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    char value[8] = {};
    DWORD size = sizeof value - 1;
    bool set = RegQueryValueExA(key, "Managed", nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size) ==
                   ERROR_SUCCESS && value[0] == 'N';
    bool changed = !set && RegSetValueExA(key, "Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>("N"),
                                          2) == ERROR_SUCCESS;
    RegCloseKey(key);
    return changed;
}

// Runs this same command again as a new process and answers its status.
int RunAgain() {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::string line = GetCommandLineA();
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = kUsage;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return int(status);
}

struct LiveCounts {
    int32_t blocks = 0, pointerBlocks = 0, offscreens = 0;
};

LiveCounts CountLive() {
    LiveCounts c;
    PI_GetLiveCounts(&c.blocks, &c.pointerBlocks, &c.offscreens);
    return c;
}

// --list-controls: what a dialog script can reach in the settings dialog,
// printed once it is open; then the dialog is cancelled.
const char* ControlKind(HWND control, const std::string& cls) {
    if (cls != "Button") {
        if (cls == "msctls_trackbar32") return "slider";
        if (cls == "Edit") return "edit";
        if (cls == "ComboBox") return "list";
        if (cls == "ScrollBar") return "scroll bar";
        if (cls == "SysTabControl32") return "tabs";
        if (cls == "ToolbarWindow32") return "palette";
        if (cls == "Static") return (GetWindowLongA(control, GWL_STYLE) & SS_NOTIFY) ? "clickable text" : "text";
        return "control";
    }
    switch (GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK) {
        case BS_CHECKBOX: case BS_AUTOCHECKBOX: return "check box";
        case BS_RADIOBUTTON: case BS_AUTORADIOBUTTON: return "radio button";
        case BS_GROUPBOX: return "group";
        default: return "button";
    }
}

BOOL CALLBACK FindSettingsDialog(HWND window, LPARAM found) {
    char cls[16] = {};
    GetClassNameA(window, cls, sizeof cls);
    if (std::strcmp(cls, "#32770") != 0 || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

void CALLBACK ListControlsTick(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindSettingsDialog, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog) return;
    KillTimer(nullptr, timer);
    char text[256] = {};
    GetWindowTextA(dialog, text, sizeof text);
    std::printf("\"%s\"\n   id  kind            text\n", text);
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        int id = GetDlgCtrlID(c);
        if (id == -1 || id == 0xFFFF) continue;  // labels without an id: nothing a script can reach
        char cls[64] = {};
        GetClassNameA(c, cls, sizeof cls);
        text[0] = 0;
        GetWindowTextA(c, text, sizeof text);
        std::string kind = ControlKind(c, cls);
        if (kind == "palette") {
            // The tool palette's buttons answer "click" by their command ids.
            int count = int(SendMessageA(c, TB_BUTTONCOUNT, 0, 0));
            std::string commands;
            for (int i = 0; i < count; ++i) {
                TBBUTTON b = {};
                SendMessageA(c, TB_GETBUTTON, WPARAM(i), reinterpret_cast<LPARAM>(&b));
                commands += (commands.empty() ? "" : ", ") + std::to_string(b.idCommand);
            }
            std::snprintf(text, sizeof text, "tool buttons %s", commands.c_str());
        }
        std::printf("%5d  %-14s  %s%s\n", id, kind.c_str(), text,
                    IsWindowEnabled(c) ? "" : "  (disabled)");
    }
    std::fflush(stdout);
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

// Runs the settings dialog (repeatedly with --repeat, the script carrying
// on where the previous session stopped and starting over when done), then
// unloads the plug-in and reports what it left behind.
int Setup(LoadedPlugin& plugin, const Options& o) {
    // Once only: a restarted run does not restart again.
    if (!GetEnvironmentVariableA("TARVELLA_RESTARTED", nullptr, 0) && AskWineToDrawFrames()) {
        SetEnvironmentVariableA("TARVELLA_RESTARTED", "1");
        int status = RunAgain();
        if (status >= 0) return status;
    }
    std::string error;
    std::vector<Picture> clip;
    for (const std::string& path : o.clip) {
        clip.emplace_back();
        if (!ReadPicture(path, &clip.back())) return kUsage;
    }
    if (clip.empty()) {  // a grey frame when no clip is given
        clip.emplace_back();
        clip[0].width = 320;
        clip[0].height = 240;
        clip[0].pixels.assign(320 * 240, 0xFF808080u);
    }
    if (o.repeat < 1) return Usage("--repeat needs a count of 1 or more");
    std::vector<uint8_t> settings;
    bool hasSettings;
    if (!LoadSettingsOption(o, &settings, &hasSettings)) return kUsage;
    DialogScript script;
    if (!o.script.empty() && !script.Load(o.script, &error)) {
        std::fprintf(stderr, "tvhost: %s\n", error.c_str());
        return kUsage;
    }
    if (!o.screenshot.empty()) script.SetFinalShot(o.screenshot);
    bool scripted = !o.script.empty() || !o.screenshot.empty();
    if (o.listControls && scripted) return Usage("--list-controls runs on its own, without a script");
    FILE* fetchLog = nullptr;
    if (!o.fetchLog.empty()) {
        fetchLog = std::fopen(HostPath(o.fetchLog).c_str(), "wb");
        if (!fetchLog) {
            std::fprintf(stderr, "tvhost: cannot write %s\n", o.fetchLog.c_str());
            return kUsage;
        }
        SetFetchLog(fetchLog);
    }
    PI_SetHostWindow(CreateMainWindow());
    int status = kAnsweredZero;
    {
        HostSession session(clip);
        session.SetSettings(hasSettings ? &settings : nullptr);
        LiveCounts before = CountLive();
        int32_t answer = 1;
        PI_RefuseSettingsBlocks(o.refuseSettingsBlocks ? 1 : 0);
        for (int i = 0; i < o.repeat && !script.failed(); ++i) {
            script.RewindIfDone();
            if (scripted) script.Start();
            UINT_PTR lister = o.listControls ? SetTimer(nullptr, 0, 50, ListControlsTick) : 0;
            answer = session.Call(plugin, 1);
            if (lister) KillTimer(nullptr, lister);
            if (scripted) script.Stop();
        }
        PI_RefuseSettingsBlocks(0);
        bool created = !hasSettings && session.HasSettings();
        LiveCounts after = CountLive();
        // The block as the host keeps it after the dialog, also after Cancel
        // (which must leave it as it was).
        if (!SaveSettingsOption(o, session)) status = kUsage;
        if (answer != 0 && !o.listControls) {
            std::fprintf(stderr, "tvhost: the settings dialog was not confirmed (answer %d)\n", answer);
            status = kAnsweredOne;
        }
        FreeLibrary(plugin.module);
        plugin.module = nullptr;
        LiveCounts unloaded = CountLive();
        int32_t blocks = unloaded.blocks - before.blocks - (created ? 1 : 0);
        int32_t pointers = unloaded.pointerBlocks - before.pointerBlocks;
        int32_t offscreens = unloaded.offscreens - before.offscreens;
        (void)after;
        if (blocks || pointers || offscreens) {
            std::fprintf(stderr,
                         "tvhost: the plug-in left %d blocks, %d pointer blocks and %d offscreens "
                         "after %d dialog sessions\n",
                         blocks, pointers, offscreens, o.repeat);
            status = kLeaked;
        }
    }
    if (fetchLog) {
        SetFetchLog(nullptr);
        std::fclose(fetchLog);
    }
    if (script.failed()) {
        std::fprintf(stderr, "tvhost: %s\n", script.failure().c_str());
        return kUsage;
    }
    return status;
}

// Many renders in one process (Wine starts once): used by the demo.
int Batch(const std::string& jobsPath) {
    std::vector<uint8_t> text;
    if (!ReadFileBytes(jobsPath, &text)) return Usage("cannot read the job list");
    std::string all(text.begin(), text.end());
    int worst = kAnsweredZero;
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        std::string line = all.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::vector<std::string> fields;
        size_t from = 0, tab;
        while ((tab = line.find('\t', from)) != std::string::npos) {
            fields.push_back(line.substr(from, tab - from));
            from = tab + 1;
        }
        fields.push_back(line.substr(from));
        if (fields.size() != 4) {
            std::fprintf(stderr, "tvhost: bad job line: %s\n", line.c_str());
            worst = kUsage;
            continue;
        }
        LoadedPlugin plugin;
        std::string error;
        if (!LoadPlugin(fields[0], &plugin, &error)) {
            std::fprintf(stderr, "tvhost: %s\n", error.c_str());
            worst = kUsage;
            continue;
        }
        Options o;
        o.settingsIn = fields[1];
        o.positional = {fields[2], fields[3]};
        int status = Render(plugin, o);
        std::printf("%d\t%s\n", status, fields[3].c_str());
        if (status > worst) worst = status;
    }
    return worst;
}

}  // namespace

int Run(int argc, char** argv) {
    // Plain LF lines on the standard streams: other tools parse them.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    if (argc == 3 && std::string(argv[1]) == "batch") return Batch(argv[2]);
    // Dialogs in the plug-ins use the common controls (trackbars, toolbars).
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    Options o;
    if (!ParseOptions(argc, argv, &o)) return Usage("bad arguments");
    if (o.framesGiven && o.settingsTo.empty()) return Usage("--frames needs --to END.bin (a keyframed render)");
    LoadedPlugin plugin;
    std::string error;
    if (!LoadPlugin(o.plugin, &plugin, &error)) {
        std::fprintf(stderr, "tvhost: %s\n", error.c_str());
        return kUsage;
    }
    if (o.command == "info") return Info(plugin);
    if (o.command == "render") return o.settingsTo.empty() ? Render(plugin, o) : RenderKeyframed(plugin, o);
    if (o.command == "setup") return Setup(plugin, o);
    return Usage("unknown command");
}

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        // A 32-bit program: a picture of tens of millions of pixels, held
        // several times over, does not fit its address space.
        std::fprintf(stderr, "tvhost: picture too large for the development host (it runs as a 32-bit "
                             "program); scale it below about 30 million pixels\n");
        return kUsage;
    }
}
