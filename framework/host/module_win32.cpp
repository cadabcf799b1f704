#include "module_win32.h"

namespace {
HINSTANCE g_instance = nullptr;

LRESULT CALLBACK ForwardSampleMonitor(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return g_sampleMonitorProc ? g_sampleMonitorProc(w, m, wp, lp) : DefWindowProcA(w, m, wp, lp);
}
LRESULT CALLBACK ForwardRotaryKnob(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return g_rotaryKnobProc ? g_rotaryKnobProc(w, m, wp, lp) : DefWindowProcA(w, m, wp, lp);
}

bool RegisterControlClass(const char* name, WNDPROC proc) {
    WNDCLASSA wc = {};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = proc;
    wc.hInstance = g_instance;
    wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = name;
    return RegisterClassA(&wc) != 0;
}
}  // namespace

WNDPROC g_sampleMonitorProc = nullptr;
WNDPROC g_rotaryKnobProc = nullptr;

HINSTANCE ModuleInstance() { return g_instance; }

bool AttachModule(HINSTANCE instance, bool registerRotaryKnob) {
    g_instance = instance;
    SetHostServices(&ImportedHostServices());
    if (!RegisterControlClass("SampleMonitor", ForwardSampleMonitor)) return false;
    if (registerRotaryKnob && !RegisterControlClass("RotaryKnob", ForwardRotaryKnob)) return false;
    return true;
}
