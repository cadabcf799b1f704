// Module-wide state of a plug-in library and its start-up.
#pragma once
#include <windows.h>

#include "filter_definition.h"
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

// Settings dialogs live in the plug-ins' own dialog files, which are built
// only into the Windows libraries; they register their runner here at
// start-up, and the plug-in's definition is completed with it.
typedef bool (*SettingsDialogRunner)(const FilterDefinition& filter, FilterRecordHandle record);
struct SettingsDialogRegistration {
    SettingsDialogRegistration(const FilterDefinition& filter, SettingsDialogRunner runner);
};
// The filter's definition with its registered dialog runner (the definition
// itself when it has a runner already or none is registered).
const FilterDefinition& WithSettingsDialog(const FilterDefinition& filter);
