/*
 * Lets the user pick a .trs file through the common Open or Save dialog and hands the path to the
 * settings file reader or writer. Both public calls share ChooseFile, which fills a fixed
 * 256-character buffer. A cancelled dialog returns false with no message, while a failed read or
 * write is reported in a stop-icon box. Loading tells a wrong-version file apart from other
 * failures.
 */
#include "adjust_file_dialogs_win32.h"

#include <commdlg.h>

#include "adjust_settings_file.h"

namespace {

constexpr DWORD kPathChars = 256;
// Pairs of display text and pattern, each ending in a null; the literal's own terminator supplies
// the second null that ends the list.
const char kFilter[] = "Settings (*.trs)\0*.trs\0All Files (*.*)\0*.*\0";
const char kLoadCaption[] = "Load Settings";
const char kSaveCaption[] = "Save Settings";

// The common Open or Save dialog; true with the chosen path in `path`.
bool ChooseFile(HWND owner, bool save, char (&path)[kPathChars]) {
    // Starts empty so the dialog opens with no file name filled in.
    path[0] = '\0';
    OPENFILENAMEA f = {};
    f.lStructSize = sizeof f;
    f.hwndOwner = owner;
    f.lpstrFilter = kFilter;
    f.nFilterIndex = 1;
    f.lpstrFile = path;
    f.nMaxFile = kPathChars;
    f.lpstrDefExt = "trs";
    f.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
    return save ? GetSaveFileNameA(&f) != 0 : GetOpenFileNameA(&f) != 0;
}

void Tell(HWND owner, const char* text, const char* caption) {
    MessageBoxA(owner, text, caption, MB_OK | MB_ICONSTOP);
}

}  // namespace

bool SaveSettingsFileFromDialog(HWND owner, const AdjustSettings& s) {
    char path[kPathChars];
    if (!ChooseFile(owner, true, path)) return false;
    AdjustFileResult result = SaveAdjustSettingsFile(s, path);
    if (result == AdjustFileResult::Ok) return true;
    // Not saying so would leave the user believing the correction is kept.
    Tell(owner, "The settings could not be saved to this file.", kSaveCaption);
    return false;
}

bool LoadSettingsFileFromDialog(HWND owner, AdjustSettings* s) {
    char path[kPathChars];
    if (!ChooseFile(owner, false, path)) return false;
    switch (LoadAdjustSettingsFile(s, path)) {
        case AdjustFileResult::Ok:
            return true;
        case AdjustFileResult::WrongVersion:
            Tell(owner, "Settings file not valid for this version of Tarvella.", kLoadCaption);
            return false;
        default:
            Tell(owner, "The settings file could not be opened.", kLoadCaption);
            return false;
    }
}
