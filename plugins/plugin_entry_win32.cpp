// The exported entry point and the library start-up of every plug-in.
#include <windows.h>

#include "framework/host/filter_definition.h"
#include "framework/host/module_win32.h"
#include "framework/host/settings_block.h"

// Forwards the host's selector and record to DispatchFilterCall with this plug-in's own
// definition, and returns its answer to the host unchanged.
extern "C" __declspec(dllexport) int32_t __cdecl xFilter(int32_t selector,
                                                         FilterRecordHandle record) {
    return DispatchFilterCall(ThisFilter(), selector, record);
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    // Only process attach does start-up; every other reason returns TRUE at once.
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    // A FALSE from DllMain on process attach makes the library's load fail.
    return AttachModule(instance, ThisFilter().registersRotaryKnob) ? TRUE : FALSE;
}
