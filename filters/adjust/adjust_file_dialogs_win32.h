// The adjust dialog's "&Save" and "&Load": the common file dialogs, the
// settings file itself, and a message box whenever the file cannot be used.
#pragma once
#include <windows.h>

#include "adjust_settings.h"

// Asks for a file and writes the parameters of `s` to it. False when the
// user cancelled or the file could not be written (the user was told).
bool SaveSettingsFileFromDialog(HWND owner, const AdjustSettings& s);

// Asks for a file and reads its parameters into `s`. False, with `s`
// untouched, when the user cancelled or the file was refused (the user was
// told why).
bool LoadSettingsFileFromDialog(HWND owner, AdjustSettings* s);
