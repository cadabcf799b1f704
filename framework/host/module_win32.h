// Module-wide state of a plug-in library and its start-up.
#pragma once
#include <windows.h>

#include "host_services.h"

HINSTANCE ModuleInstance();
const HostServices& ImportedHostServices();

// Window procedures of the classes registered at attach. The picture monitor
// and the rotary knob replace the default procedures when they are linked in.
extern WNDPROC g_sampleMonitorProc;
extern WNDPROC g_rotaryKnobProc;

// Process attach: keeps the instance, installs the host services and
// registers the window classes. Returns false when a class cannot be made.
bool AttachModule(HINSTANCE instance, bool registerRotaryKnob);
