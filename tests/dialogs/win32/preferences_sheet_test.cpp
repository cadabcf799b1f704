// The Levels page of the preferences sheet, run for real under Wine: typed
// levels applied with the sheet's Apply, and for a refused field the focus,
// the selection and the beep that a script cannot see.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "framework/host/host_services.h"
#include "framework/host/module_win32.h"
#include "framework/dialog/preferences_sheet.h"

// The import slot through which the sheet's code calls MessageBeep.
extern "C" BOOL(WINAPI* g_messageBeepSlot)(UINT) asm("__imp__MessageBeep@4");

namespace {

const int kSheetApply = 0x3021;
const int kLevelsPage = 3, kLevelsList = 32, kOtherPreset = 4;
const int kWhiteEdit = 34, kBlackEdit = 36, kBlackIsOther = 40, kBlackIreEdit = 41;

int g_beeps = 0;
BOOL WINAPI CountBeep(UINT) {
    ++g_beeps;
    return TRUE;
}

// What is typed on the Levels page with "Other" chosen; ire is typed after
// "Other:" is clicked when given.
struct TypedLevels {
    const char* white;
    const char* black;
    const char* ire;
};

// What the page showed after Apply.
struct AfterApply {
    int focusId = 0;  // the page's control with the focus, 0 for none of them
    bool wholeTextSelected = false;
    std::string focusText;
    int beeps = 0;
};

const TypedLevels* g_typing = nullptr;
AfterApply g_after;

void Type(HWND page, int id, const char* text) { SetDlgItemTextA(page, id, text); }

void Notify(HWND page, int id, int code) {
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(GetDlgItem(page, id)));
}

// Runs from the sheet's own message loop: types, applies, looks, cancels.
void CALLBACK DriveSheet(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    HWND sheet = FindWindowA("#32770", "Tarvella Preferences");
    if (!sheet) return;
    PropSheet_SetCurSel(sheet, nullptr, kLevelsPage);
    HWND page = PropSheet_GetCurrentPageHwnd(sheet);
    SendDlgItemMessageA(page, kLevelsList, CB_SETCURSEL, kOtherPreset, 0);
    Notify(page, kLevelsList, CBN_SELCHANGE);
    Type(page, kWhiteEdit, g_typing->white);
    Type(page, kBlackEdit, g_typing->black);
    if (g_typing->ire) {
        SendDlgItemMessageA(page, kBlackIsOther, BM_CLICK, 0, 0);
        Type(page, kBlackIreEdit, g_typing->ire);
    }
    SetFocus(GetDlgItem(sheet, kSheetApply));
    g_beeps = 0;
    SendMessageA(sheet, WM_COMMAND, MAKEWPARAM(kSheetApply, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(sheet, kSheetApply)));
    g_after.beeps = g_beeps;
    HWND focus = GetFocus();
    g_after.focusId = focus && GetParent(focus) == page ? GetDlgCtrlID(focus) : 0;
    if (g_after.focusId) {
        char text[64] = {};
        GetWindowTextA(focus, text, sizeof text);
        g_after.focusText = text;
        DWORD start = 1, end = 0;
        SendMessageA(focus, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        g_after.wholeTextSelected = start == 0 && end == g_after.focusText.size();
    }
    PostMessageA(sheet, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

class PreferencesSheetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SetHostServices(&ImportedHostServices());
        LoadPreferences(&stored_);  // put back when the suite ends
        DWORD old;
        VirtualProtect(&g_messageBeepSlot, sizeof g_messageBeepSlot, PAGE_READWRITE, &old);
        realBeep_ = g_messageBeepSlot;
        g_messageBeepSlot = CountBeep;
    }
    static void TearDownTestSuite() {
        g_messageBeepSlot = realBeep_;
        SavePreferences(stored_);
    }

    // The sheet on default preferences, with the typing applied.
    Preferences Apply(const TypedLevels& typing) {
        Preferences prefs;
        SetPreferencesDefaults(&prefs);
        g_typing = &typing;
        g_after = AfterApply{};
        SetTimer(nullptr, 0, 10, DriveSheet);
        ShowPreferencesSheet(&prefs);
        return prefs;
    }

    static Preferences stored_;
    static BOOL(WINAPI* realBeep_)(UINT);
};
Preferences PreferencesSheetTest::stored_;
BOOL(WINAPI* PreferencesSheetTest::realBeep_)(UINT) = nullptr;

TEST_F(PreferencesSheetTest, RefusedFieldGetsFocusSelectionAndBeep) {
    const struct {
        const char* name;
        TypedLevels typing;
        int refusedId;
        const char* refusedText;
        int32_t white, black, blackIre;  // the record after Apply
    } cases[] = {
        {"white above 255", {"300", "0", nullptr}, kWhiteEdit, "300", 255, 0, 0},
        {"white 0", {"0", "0", nullptr}, kWhiteEdit, "0", 255, 0, 0},
        {"black equal to white", {"200", "200", nullptr}, kBlackEdit, "200", 200, 0, 0},
        {"black not a number", {"235", "1x", nullptr}, kBlackEdit, "1x", 235, 0, 0},
        {"both refused: the last has the focus", {"300", "-5", nullptr}, kBlackEdit, "-5", 255, 0, 0},
        {"black IRE 150", {"235", "16", "150"}, kBlackIreEdit, "150", 235, 16, 0},
        {"black IRE empty becomes 0", {"235", "16", ""}, kBlackIreEdit, "0", 235, 16, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Preferences prefs = Apply(c.typing);
        EXPECT_EQ(g_after.beeps, 1);
        EXPECT_EQ(g_after.focusId, c.refusedId);
        EXPECT_EQ(g_after.focusText, c.refusedText);
        EXPECT_TRUE(g_after.wholeTextSelected);
        EXPECT_EQ(prefs.levelsWhite, c.white);
        EXPECT_EQ(prefs.levelsBlack, c.black);
        EXPECT_EQ(prefs.levelsBlackIre, c.blackIre);
    }
}

TEST_F(PreferencesSheetTest, ValidTypedLevelsAreTakenWithoutBeep) {
    Preferences prefs = Apply({"235", "16", "7"});
    EXPECT_EQ(g_after.beeps, 0);
    EXPECT_EQ(g_after.focusId, 0);  // the focus stays on Apply
    EXPECT_EQ(prefs.levelsWhite, 235);
    EXPECT_EQ(prefs.levelsBlack, 16);
    EXPECT_EQ(prefs.levelsBlackIre, 7);
    // Apply saved the record.
    Preferences stored;
    LoadPreferences(&stored);
    EXPECT_EQ(stored.levelsWhite, 235);
    EXPECT_EQ(stored.levelsBlack, 16);
    EXPECT_EQ(stored.levelsBlackIre, 7);
}

}  // namespace
