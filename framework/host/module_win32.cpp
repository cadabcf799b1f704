/*
 * Keeps the module instance, installs the imported host services and registers the window classes
 * at attach. Each class points at a forwarder that calls the linked-in procedure when one is set
 * and the default procedure otherwise, so procedures set after registration still take effect.
 * Settings-dialog runners registered during static start-up are kept in a fixed table and joined
 * to a filter's definition on request.
 */
#include "module_win32.h"

namespace {
HINSTANCE g_instance = nullptr;

LRESULT CALLBACK ForwardSampleMonitor(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return g_sampleMonitorProc ? g_sampleMonitorProc(w, m, wp, lp) : DefWindowProcA(w, m, wp, lp);
}
LRESULT CALLBACK ForwardRotaryKnob(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return g_rotaryKnobProc ? g_rotaryKnobProc(w, m, wp, lp) : DefWindowProcA(w, m, wp, lp);
}

// A folder's dialog file may register the runners of several filters (one
// folder builds more than one plug-in); a module uses one of them.
const int kMaxRegistrations = 4;
struct Registration {
    const FilterDefinition* filter;
    SettingsDialogRunner runner;
};
Registration g_registrations[kMaxRegistrations];
int g_registrationCount = 0;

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

SettingsDialogRegistration::SettingsDialogRegistration(const FilterDefinition& filter,
                                                       SettingsDialogRunner runner) {
    // Only the first four registrations are kept; any later one is ignored.
    if (g_registrationCount < kMaxRegistrations)
        g_registrations[g_registrationCount++] = Registration{&filter, runner};
}

const FilterDefinition& WithSettingsDialog(const FilterDefinition& filter) {
    // One static copy is shared by all calls, so the returned reference outlives the call, but
    // completing another filter overwrites it.
    static FilterDefinition completed;
    if (filter.runSettingsDialog) return filter;
    for (int i = 0; i < g_registrationCount; ++i) {
        // Matching is by the definition's address, so only the registered object matches, not an
        // equal copy of it.
        if (g_registrations[i].filter != &filter) continue;
        completed = filter;
        completed.runSettingsDialog = g_registrations[i].runner;
        return completed;
    }
    return filter;
}
