// The "Tarvella Preferences" property sheet behind every settings dialog's
// "&Preferences" button (Win32 only: preferences_sheet_win32.cpp).
#pragma once
#include "framework/prefs/preferences.h"

// Runs the sheet modally, owned by the last active popup of the host window.
// Its four pages edit the record in place as the user works (so a cancelled
// sheet leaves those edits in the record); applying it, by Apply or OK,
// saves the record to the registry.
void ShowPreferencesSheet(Preferences* prefs);
