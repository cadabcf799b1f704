// The "Tarvella Preferences" sheet: four pages over the open dialog's
// Preferences record. The pages write into the record as the user works
// (the Levels page's typed values excepted, which are checked and taken on
// apply); each page answers the sheet's apply by saving the whole record.
#include "preferences_sheet.h"

#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>

#include <cstdint>

#include "framework/dialog/settings_dialog.h"
#include "framework/host/module_win32.h"

namespace {

const int kDefaultButton = 3;

// Picture Monitor page (401): two level trios (label n - 1, slider n, value
// text n + 1), the zebra type and the warning colour's swatch.
const int kZebraSlider = 13, kZebraRgb = 16, kZebraLuma = 17;
const int kGamutSlider = 19, kWarnSwatch = 22;
// Waveform Monitor page (402) and Vectorscope page (403).
const int kWaveformLines = 28, kLumaOnly = 30;
const int kVectorscopeLines = 26, kCalibration75 = 24, kCalibration100 = 25;
// Levels page (404).
const int kLevelsList = 32, kWhiteEdit = 34, kBlackEdit = 36;
const int kBlackIs0 = 38, kBlackIs75 = 39, kBlackIsOther = 40, kBlackIreEdit = 41;
const int32_t kSetupIre = 200;  // 7.5 IRE

const int32_t kLineCounts[] = {5, 15, 25, 30, 35, 40, 50, 60, 70, 80, 0};
const char* const kLineCountNames[] = {"5", "15", "25", "30", "35", "40", "50", "60", "70", "80", "All lines"};
const int kLineCountEntries = 11;

struct LevelsPreset {
    const char* name;
    int32_t white, black, blackIre;
};
const LevelsPreset kPresets[] = {
    {"0-255 No Setup", 255, 0, 0},
    {"0-255 With Setup", 255, 0, kSetupIre},
    {"Rec. 601 NTSC", 235, 16, kSetupIre},
    {"Rec. 601 PAL", 235, 16, 0},
};
const int kPresetCount = 4;
const int kOtherPreset = 4;  // "Other": levels typed in the edits

struct LevelTrio {
    int slider;
    int32_t Preferences::*field;
    int32_t minimum, maximum;
};
const LevelTrio kLevelTrios[] = {
    {kZebraSlider, &Preferences::zebraLevel, 0, 100},
    {kGamutSlider, &Preferences::gamutLevel, 90, 130},
};

// The open sheet's record (one sheet at a time, on the dialog's thread).
Preferences* g_prefs = nullptr;
// Set while a page shows the record in its controls: the notifications
// that causes are not the user's changes.
bool g_filling = false;

void ReportChange(HWND page) {
    if (!g_filling) PropSheet_Changed(GetParent(page), page);
}

// A whole number typed into an edit: digits only (no sign, no spaces, no
// trailing characters), at most nine of them.
bool EditNumber(HWND page, int id, int32_t* value) {
    char text[16] = {};
    int length = GetDlgItemTextA(page, id, text, sizeof text);
    if (length < 1 || length > 9) return false;
    int32_t number = 0;
    for (int i = 0; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        number = number * 10 + (text[i] - '0');
    }
    *value = number;
    return true;
}

// A refused field: the beep, and the field ready to be typed over.
void RefuseEdit(HWND page, int id) {
    MessageBeep(0);
    SendDlgItemMessageA(page, id, EM_SETSEL, 0, -1);
    SetFocus(GetDlgItem(page, id));
}

// ---- Picture Monitor ----

const LevelTrio* TrioWith(int sliderId) {
    for (const LevelTrio& t : kLevelTrios)
        if (t.slider == sliderId) return &t;
    return nullptr;
}

void ShowLevel(HWND page, const LevelTrio& t) {
    SetSliderPosition(page, t.slider, g_prefs->*t.field);
    SetValueText(page, t.slider, g_prefs->*t.field, 0, "");
}

bool StoreLevel(HWND page, const LevelTrio& t, int32_t value) {
    if (g_prefs->*t.field == value) return false;
    g_prefs->*t.field = value;
    ShowLevel(page, t);
    return true;
}

void ShowPictureMonitor(HWND page) {
    for (const LevelTrio& t : kLevelTrios) ShowLevel(page, t);
    CheckRadioButton(page, kZebraRgb, kZebraLuma, g_prefs->zebraType == 0 ? kZebraRgb : kZebraLuma);
    InvalidateRect(GetDlgItem(page, kWarnSwatch), nullptr, FALSE);
}

void PreparePictureMonitor(HWND page) {
    for (const LevelTrio& t : kLevelTrios) SetSliderRange(page, t.slider, t.minimum, t.maximum);
}

// The level typed in "Slider Control", titled with the trio's label.
bool EnterLevel(HWND page, const LevelTrio& t) {
    char label[256] = {};
    GetDlgItemTextA(page, t.slider - 1, label, 255);
    return StoreLevel(page, t, RunNumericEntry(label, g_prefs->*t.field, t.minimum, t.maximum, 0));
}

// The system colour chooser on the warning colour. Components are kept as
// 16 bits with the 8-bit value in the high byte.
bool ChooseWarnColor(HWND page) {
    uint16_t* stored = g_prefs->gamutWarnColor;
    COLORREF custom[16] = {};  // custom colours are not kept between choices
    CHOOSECOLORA chooser = {};
    chooser.lStructSize = sizeof chooser;
    chooser.hwndOwner = GetParent(page);
    chooser.rgbResult = RGB(stored[0] >> 8, stored[1] >> 8, stored[2] >> 8);
    chooser.lpCustColors = custom;
    chooser.Flags = CC_FULLOPEN | CC_RGBINIT;
    // Cancelled, the stored colour stays exactly as it was (its low bytes too).
    if (!ChooseColorA(&chooser)) return false;
    const uint16_t chosen[3] = {uint16_t(GetRValue(chooser.rgbResult) << 8),
                                uint16_t(GetGValue(chooser.rgbResult) << 8),
                                uint16_t(GetBValue(chooser.rgbResult) << 8)};
    if (chosen[0] == stored[0] && chosen[1] == stored[1] && chosen[2] == stored[2]) return false;
    for (int i = 0; i < 3; ++i) stored[i] = chosen[i];
    InvalidateRect(GetDlgItem(page, kWarnSwatch), nullptr, FALSE);
    return true;
}

void PaintSwatch(const DRAWITEMSTRUCT& item) {
    const uint16_t* c = g_prefs->gamutWarnColor;
    HBRUSH brush = CreateSolidBrush(RGB(c[0] >> 8, c[1] >> 8, c[2] >> 8));
    FillRect(item.hDC, &item.rcItem, brush);
    DeleteObject(brush);
}

bool PictureMonitorCommand(HWND page, int id, int code) {
    bool clicked = code == STN_CLICKED || code == STN_DBLCLK;
    for (const LevelTrio& t : kLevelTrios)
        if (id == t.slider + 1) return clicked && EnterLevel(page, t);
    if (id == kWarnSwatch) return clicked && ChooseWarnColor(page);
    if (code != BN_CLICKED) return false;
    if (id == kZebraRgb) g_prefs->zebraType = 0;
    else if (id == kZebraLuma) g_prefs->zebraType = 1;
    else return false;
    return true;
}

void PictureMonitorScroll(HWND page, HWND slider, WPARAM wParam) {
    const LevelTrio* t = slider ? TrioWith(GetDlgCtrlID(slider)) : nullptr;
    int32_t value;
    if (t && SliderNotificationValue(slider, wParam, &value) && StoreLevel(page, *t, value)) ReportChange(page);
}

// ---- Waveform Monitor and Vectorscope: line counts ----

void PrepareLineCountList(HWND page, int list) {
    for (const char* name : kLineCountNames) SendDlgItemMessageA(page, list, CB_ADDSTRING, 0, LPARAM(name));
}

// The entry of the count, or no selection for a count that is not listed.
void ShowLineCount(HWND page, int list, int32_t count) {
    int index = -1;
    for (int i = 0; i < kLineCountEntries; ++i)
        if (kLineCounts[i] == count) index = i;
    SendDlgItemMessageA(page, list, CB_SETCURSEL, WPARAM(index), 0);
}

bool TakeLineCount(HWND page, int list, int32_t* count) {
    LRESULT index = SendDlgItemMessageA(page, list, CB_GETCURSEL, 0, 0);
    if (index < 0 || index >= kLineCountEntries) return false;  // nothing selected
    if (*count == kLineCounts[index]) return false;
    *count = kLineCounts[index];
    return true;
}

void ShowWaveform(HWND page) {
    ShowLineCount(page, kWaveformLines, g_prefs->waveformLineCount);
    CheckDlgButton(page, kLumaOnly, g_prefs->waveformChroma == 0 ? BST_CHECKED : BST_UNCHECKED);
}

void PrepareWaveform(HWND page) { PrepareLineCountList(page, kWaveformLines); }

bool WaveformCommand(HWND page, int id, int code) {
    if (id == kWaveformLines && code == CBN_SELCHANGE)
        return TakeLineCount(page, kWaveformLines, &g_prefs->waveformLineCount);
    if (id == kLumaOnly && code == BN_CLICKED) {
        g_prefs->waveformChroma = IsDlgButtonChecked(page, kLumaOnly) == BST_CHECKED ? 0 : 1;
        return true;
    }
    return false;
}

void ShowVectorscope(HWND page) {
    ShowLineCount(page, kVectorscopeLines, g_prefs->vectorscopeLineCount);
    CheckRadioButton(page, kCalibration75, kCalibration100,
                     g_prefs->vectorscopeCalibration != 0 ? kCalibration75 : kCalibration100);
}

void PrepareVectorscope(HWND page) { PrepareLineCountList(page, kVectorscopeLines); }

bool VectorscopeCommand(HWND page, int id, int code) {
    if (id == kVectorscopeLines && code == CBN_SELCHANGE)
        return TakeLineCount(page, kVectorscopeLines, &g_prefs->vectorscopeLineCount);
    if (code != BN_CLICKED) return false;
    if (id == kCalibration75) g_prefs->vectorscopeCalibration = 1;
    else if (id == kCalibration100) g_prefs->vectorscopeCalibration = 0;
    else return false;
    return true;
}

// ---- Levels ----

int MatchingPreset(const Preferences& p) {
    for (int i = 0; i < kPresetCount; ++i)
        if (kPresets[i].white == p.levelsWhite && kPresets[i].black == p.levelsBlack &&
            kPresets[i].blackIre == p.levelsBlackIre)
            return i;
    return kOtherPreset;
}

bool ChoosesOther(HWND page) {
    return SendDlgItemMessageA(page, kLevelsList, CB_GETCURSEL, 0, 0) == kOtherPreset;
}

// The edits and "Black is:" buttons work only with "Other"; the black IRE
// edit only when "Other:" is checked too.
void EnableCustomLevels(HWND page, bool other) {
    for (int id : {kWhiteEdit, kBlackEdit, kBlackIs0, kBlackIs75, kBlackIsOther})
        EnableWindow(GetDlgItem(page, id), other);
    EnableWindow(GetDlgItem(page, kBlackIreEdit),
                 other && IsDlgButtonChecked(page, kBlackIsOther) == BST_CHECKED);
}

// The record's levels in the edits and buttons (the list is left alone).
void ShowLevelValues(HWND page) {
    SetDlgItemInt(page, kWhiteEdit, UINT(g_prefs->levelsWhite), TRUE);
    SetDlgItemInt(page, kBlackEdit, UINT(g_prefs->levelsBlack), TRUE);
    int32_t ire = g_prefs->levelsBlackIre;
    bool otherIre = ire != 0 && ire != kSetupIre;
    CheckRadioButton(page, kBlackIs0, kBlackIsOther,
                     ire == 0 ? kBlackIs0 : ire == kSetupIre ? kBlackIs75 : kBlackIsOther);
    if (otherIre) SetDlgItemInt(page, kBlackIreEdit, UINT(ire), TRUE);
    else SetDlgItemTextA(page, kBlackIreEdit, "");
}

void ShowLevels(HWND page) {
    int preset = MatchingPreset(*g_prefs);
    SendDlgItemMessageA(page, kLevelsList, CB_SETCURSEL, WPARAM(preset), 0);
    ShowLevelValues(page);
    EnableCustomLevels(page, preset == kOtherPreset);
}

void PrepareLevels(HWND page) {
    for (const LevelsPreset& p : kPresets) SendDlgItemMessageA(page, kLevelsList, CB_ADDSTRING, 0, LPARAM(p.name));
    SendDlgItemMessageA(page, kLevelsList, CB_ADDSTRING, 0, LPARAM("Other"));
}

bool ChoosePreset(HWND page) {
    LRESULT index = SendDlgItemMessageA(page, kLevelsList, CB_GETCURSEL, 0, 0);
    if (index < 0 || index > kOtherPreset) return false;
    if (index == kOtherPreset) {
        EnableCustomLevels(page, true);  // the values stay until typed ones are applied
        return false;
    }
    const LevelsPreset& p = kPresets[index];
    g_prefs->levelsWhite = p.white;
    g_prefs->levelsBlack = p.black;
    g_prefs->levelsBlackIre = p.blackIre;
    ShowLevelValues(page);
    EnableCustomLevels(page, false);
    return true;
}

// "Other:" takes the typed black IRE at once when it is one (0..99); an
// empty edit becomes "0".
void ChooseOtherBlackIre(HWND page) {
    int32_t ire = 0;
    if (GetWindowTextLengthA(GetDlgItem(page, kBlackIreEdit)) == 0) {
        SetDlgItemTextA(page, kBlackIreEdit, "0");
    } else if (!EditNumber(page, kBlackIreEdit, &ire) || ire >= 100) {
        ire = 0;
    }
    g_prefs->levelsBlackIre = ire;
    EnableWindow(GetDlgItem(page, kBlackIreEdit), TRUE);
}

bool LevelsCommand(HWND page, int id, int code) {
    if (id == kLevelsList) return code == CBN_SELCHANGE && ChoosePreset(page);
    if (id == kWhiteEdit || id == kBlackEdit || id == kBlackIreEdit) return code == EN_CHANGE;
    if (code != BN_CLICKED) return false;
    if (id == kBlackIs0 || id == kBlackIs75) {
        g_prefs->levelsBlackIre = id == kBlackIs0 ? 0 : kSetupIre;
        EnableWindow(GetDlgItem(page, kBlackIreEdit), FALSE);
        return true;
    }
    if (id == kBlackIsOther) {
        ChooseOtherBlackIre(page);
        return true;
    }
    return false;
}

// The typed levels, each taken when valid; the last refused field gets the
// focus, selected, with a beep. The sheet still closes on OK.
void TakeTypedLevels(HWND page) {
    if (!ChoosesOther(page)) return;
    int refused = 0;
    int32_t value;
    if (EditNumber(page, kWhiteEdit, &value) && value > 0 && value <= 255) g_prefs->levelsWhite = value;
    else refused = kWhiteEdit;
    if (EditNumber(page, kBlackEdit, &value) && value < 255 && value < g_prefs->levelsWhite)
        g_prefs->levelsBlack = value;
    else refused = kBlackEdit;
    if (IsDlgButtonChecked(page, kBlackIsOther) == BST_CHECKED) {
        if (GetWindowTextLengthA(GetDlgItem(page, kBlackIreEdit)) == 0) {
            SetDlgItemTextA(page, kBlackIreEdit, "0");
            refused = kBlackIreEdit;
        } else if (EditNumber(page, kBlackIreEdit, &value) && value < 100) {
            g_prefs->levelsBlackIre = value;
        } else {
            refused = kBlackIreEdit;
        }
    }
    if (refused) RefuseEdit(page, refused);
}

// ---- What the pages share ----

struct Page {
    int templateId;
    void (*prepare)(HWND page);  // ranges and list entries, once
    void (*show)(HWND page);     // the record in the controls
    void (*reset)(Preferences* p);  // "Default": the page's group of fields
    bool (*command)(HWND page, int id, int code);  // true: the record changed
    void (*beforeSave)(HWND page);  // may be null
};

const Page kPages[] = {
    {401, PreparePictureMonitor, ShowPictureMonitor, ResetPictureMonitorPreferences, PictureMonitorCommand,
     nullptr},
    {402, PrepareWaveform, ShowWaveform, ResetWaveformPreferences, WaveformCommand, nullptr},
    {403, PrepareVectorscope, ShowVectorscope, ResetVectorscopePreferences, VectorscopeCommand, nullptr},
    {404, PrepareLevels, ShowLevels, ResetLevelsPreferences, LevelsCommand, TakeTypedLevels},
};

void Show(HWND page, const Page& p) {
    g_filling = true;
    p.show(page);
    g_filling = false;
}

INT_PTR PageMessage(HWND page, UINT message, WPARAM wParam, LPARAM lParam, const Page& p) {
    switch (message) {
        case WM_INITDIALOG:
            g_filling = true;
            p.prepare(page);
            g_filling = false;
            Show(page, p);
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == kDefaultButton) {
                if (HIWORD(wParam) != BN_CLICKED) return TRUE;
                p.reset(g_prefs);
                Show(page, p);
                ReportChange(page);
            } else if (p.command(page, LOWORD(wParam), HIWORD(wParam))) {
                ReportChange(page);
            }
            return TRUE;
        case WM_NOTIFY:
            if (reinterpret_cast<const NMHDR*>(lParam)->code != UINT(PSN_APPLY)) return FALSE;
            if (p.beforeSave) p.beforeSave(page);
            SavePreferences(*g_prefs);
            SetWindowLongPtrA(page, DWLP_MSGRESULT, PSNRET_NOERROR);
            return TRUE;
        default:
            return FALSE;
    }
}

INT_PTR CALLBACK PictureMonitorProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!g_prefs) return FALSE;
    if (message == WM_HSCROLL) {
        PictureMonitorScroll(page, reinterpret_cast<HWND>(lParam), wParam);
        return TRUE;
    }
    if (message == WM_DRAWITEM && wParam == WPARAM(kWarnSwatch)) {
        PaintSwatch(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    }
    return PageMessage(page, message, wParam, lParam, kPages[0]);
}

INT_PTR CALLBACK WaveformProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return g_prefs ? PageMessage(page, message, wParam, lParam, kPages[1]) : FALSE;
}

INT_PTR CALLBACK VectorscopeProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return g_prefs ? PageMessage(page, message, wParam, lParam, kPages[2]) : FALSE;
}

INT_PTR CALLBACK LevelsProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return g_prefs ? PageMessage(page, message, wParam, lParam, kPages[3]) : FALSE;
}

const DLGPROC kPageProcs[] = {PictureMonitorProc, WaveformProc, VectorscopeProc, LevelsProc};

}  // namespace

void ShowPreferencesSheet(Preferences* prefs) {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&controls);
    PROPSHEETPAGEA pages[4] = {};
    for (int i = 0; i < 4; ++i) {
        pages[i].dwSize = sizeof pages[i];
        pages[i].dwFlags = PSP_DEFAULT;
        pages[i].hInstance = ModuleInstance();
        pages[i].pszTemplate = MAKEINTRESOURCEA(kPages[i].templateId);
        pages[i].pfnDlgProc = kPageProcs[i];
    }
    PROPSHEETHEADERA sheet = {};
    sheet.dwSize = sizeof sheet;
    sheet.dwFlags = PSH_PROPSHEETPAGE;
    sheet.hwndParent = ModalOwner();
    sheet.hInstance = ModuleInstance();
    sheet.pszCaption = "Tarvella Preferences";
    sheet.nPages = 4;
    sheet.nStartPage = 0;
    sheet.ppsp = pages;
    g_prefs = prefs;
    PropertySheetA(&sheet);
    g_prefs = nullptr;
}
