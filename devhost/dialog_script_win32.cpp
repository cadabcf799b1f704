/*
 * Runs a test script against the thread's dialogs. Load splits the script file into steps of
 * words, and Start installs a thread timer. The timer callback reaches the running script through
 * a global pointer, and each Tick either waits, takes the final screenshot, or runs the next step
 * against the first visible, enabled dialog of the thread. Run dispatches on the step's first word
 * to helpers that find the control and then send or post the messages a user's action would cause.
 * Each helper answers an empty string or a reason, and Fail keeps only the first reason, prefixed
 * with its script line.
 */
#include "dialog_script_win32.h"

#include <windows.h>
#include <commctrl.h>
#include <dlgs.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "devhost/host_app_win32.h"
#include "devhost/image_io.h"

namespace {

// Steps run every 20 ms; "tick N" waits N dialog timer ticks of the small
// build (100 ms each).
const UINT kPeriod = 20;
// Five 20 ms periods make one 100 ms tick, so "tick 3" sets wait_ to 3 * 5 - 1 = 14. The tick that
// runs the step plus 14 skipped ones span 15 periods, which is 300 ms.
const int kPeriodsPerTick = 5;
// Counted in 20 ms periods: 150 idle periods make 3 seconds before the open dialog is cancelled.
const int kIdleTicksAtEnd = 150;  // a dialog left open after the last step is cancelled

// The timer procedure receives no user data, so it finds the script here. Start sets this pointer
// and Stop clears it, which allows only one running script at a time.
DialogScript* g_running = nullptr;

struct Found {
    HWND dialog = nullptr;
};

// Returning FALSE stops the enumeration, so the result is the first visible, enabled dialog-class
// window in EnumThreadWindows order. The 16-byte buffer truncates longer class names, which then
// never compare equal.
BOOL CALLBACK FindDialog(HWND window, LPARAM data) {
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    if (std::strcmp(name, "#32770") != 0 || !IsWindowVisible(window) || !IsWindowEnabled(window))
        return TRUE;
    reinterpret_cast<Found*>(data)->dialog = window;
    return FALSE;
}

// The dialog that takes input: visible and enabled (a modal child disables
// the dialog that opened it).
HWND TopmostDialog() {
    Found found;
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&found));
    // Null while the thread has no visible, enabled dialog, for example between two dialog
    // sessions; Tick then does nothing.
    return found.dialog;
}

// Names longer than 63 characters are cut off, which is enough for the short class names compared
// against here.
std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

// Controls of the property sheet itself (the tab strip and Apply), the
// message box's text, and the colour chooser's red, green and blue edits.
const int kSheetTabs = 0x3020, kSheetApply = 0x3021;
const int kBoxText = 0xFFFF;
const int kColorRed = 706;

// A dialog counts as a property sheet only if its child with the sheet's tab id really is a tab
// control, since another dialog may use that id for something else.
bool IsPropertySheet(HWND dialog) {
    HWND tabs = GetDlgItem(dialog, kSheetTabs);
    return tabs && ClassOf(tabs) == WC_TABCONTROLA;
}

// The page a property sheet shows; null for any other dialog.
HWND ShownPage(HWND dialog) {
    if (!IsPropertySheet(dialog)) return nullptr;
    return reinterpret_cast<HWND>(SendMessageA(dialog, PSM_GETCURRENTPAGEHWND, 0, 0));
}

// A control of the topmost dialog; in a property sheet the shown page's
// controls come first, then the sheet's own buttons.
HWND Control(HWND dialog, int id) {
    // The page is searched first, so when a page control and a sheet button share an id, the page
    // control wins.
    if (HWND page = ShownPage(dialog))
        if (HWND control = GetDlgItem(page, id)) return control;
    return GetDlgItem(dialog, id);
}

// The reported length may exceed what GetWindowTextA copies, so the string is sized for the length
// plus the terminator and then shrunk to the count actually copied.
std::string TextOf(HWND window) {
    int length = GetWindowTextLengthA(window);
    std::string text(size_t(length) + 1, '\0');
    text.resize(size_t(GetWindowTextA(window, &text[0], length + 1)));
    return text;
}

// The words before a step's free text (which keeps its spaces), or 0 for
// steps whose words are all separate.
size_t WordsBeforeText(const std::string& verb) {
    // For "text 12 hello world" the words are "text", "12" and "hello world". For "file" and
    // "expect-box", everything after the verb is one word, so paths and messages with spaces
    // survive.
    if (verb == "text" || verb == "expect-text") return 2;
    if (verb == "expect-box" || verb == "file") return 1;
    return 0;
}

// A tool palette (toolbar) of the dialog that has a button with this command.
HWND ToolbarWith(HWND dialog, int command) {
    // Only direct children of the dialog are searched; a toolbar nested inside another child is
    // not found.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (ClassOf(child) != TOOLBARCLASSNAMEA) continue;
        // TB_COMMANDTOINDEX answers -1 when no button carries the command, so any index of 0 or
        // more means the button exists.
        if (SendMessageA(child, TB_COMMANDTOINDEX, WPARAM(command), 0) >= 0) return child;
    }
    return nullptr;
}

// Accepts only a word that is entirely a base-10 number: "12" passes, while "12x" and "" fail. The
// long result is narrowed to int.
bool Integer(const std::string& word, int* value) {
    char* end = nullptr;
    long v = std::strtol(word.c_str(), &end, 10);
    if (word.empty() || *end) return false;
    *value = int(v);
    return true;
}

bool Screenshot(HWND window, const std::string& path, std::string* error) {
    // The window is redrawn synchronously, children and frame included, so that pending paints
    // appear in the captured pixels.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    RECT r;
    GetWindowRect(window, &r);
    int w = r.right - r.left, h = r.bottom - r.top;
    // The whole window, frame and caption included (the test runner has
    // Wine draw them itself, as there is no window manager).
    HDC windowDc = GetWindowDC(window);
    HDC memory = CreateCompatibleDC(windowDc);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    // A 32-bit top-down DIB lets the bits be read directly as one uint32_t per pixel, in row
    // order.
    HBITMAP bitmap = CreateDIBSection(windowDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, windowDc, 0, 0, SRCCOPY);
    // Makes sure the BitBlt has finished before the DIB memory is read directly.
    GdiFlush();
    Picture picture;
    picture.width = w;
    picture.height = h;
    picture.pixels.resize(size_t(w) * size_t(h));
    const uint32_t* source = static_cast<const uint32_t*>(bits);
    // Forces the top byte to full, so the saved picture is opaque whatever GDI left in that byte.
    for (size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = source[i] | 0xFF000000u;
    // The original bitmap is selected back before the DIB is deleted, because a bitmap still
    // selected into a DC cannot be deleted.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, windowDc);
    // HostPath turns a Linux path from the script into its Wine drive form before saving.
    return SavePicture(HostPath(path), picture, error);
}

// Runs one message with the Alt key seen as held by GetKeyState.
LRESULT SendWithAlt(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool alt) {
    // The keyboard state is per thread, and SendMessageA runs the handler synchronously, so the
    // handler sees Alt held (high bit 0x80). The saved state is restored right afterwards.
    BYTE keys[256];
    GetKeyboardState(keys);
    BYTE saved = keys[VK_MENU];
    if (alt) {
        keys[VK_MENU] = 0x80;
        SetKeyboardState(keys);
    }
    LRESULT result = SendMessageA(window, message, wParam, lParam);
    if (alt) {
        keys[VK_MENU] = saved;
        SetKeyboardState(keys);
    }
    return result;
}

// The steps below answer an empty string when they did their work, else why
// they could not.

std::string SetSlider(HWND dialog, int id, int value) {
    HWND slider = Control(dialog, id);
    if (!slider) return "no slider " + std::to_string(id);
    // TBM_SETPOS with TRUE moves and repaints the thumb but does not notify the parent, so the
    // notifications below are sent by hand.
    SendMessageA(slider, TBM_SETPOS, TRUE, value);
    HWND parent = GetParent(slider);
    LPARAM from = reinterpret_cast<LPARAM>(slider);
    // Track, then position, then end-track reproduces a full drag, so a parent that reacts to only
    // one of these codes still sees it.
    SendMessageA(parent, WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, value), from);
    SendMessageA(parent, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, value), from);
    SendMessageA(parent, WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), from);
    return "";
}

// Clicks are posted: a click may open a modal dialog, whose steps come from
// later ticks.
std::string Click(HWND dialog, int id) {
    HWND control = Control(dialog, id);
    if (!control) {
        HWND toolbar = ToolbarWith(dialog, id);
        if (!toolbar) return "no control or palette button " + std::to_string(id);
        // A disabled palette button counts as a successful step that does nothing, as a real click
        // on it would.
        if (!SendMessageA(toolbar, TB_ISBUTTONENABLED, WPARAM(id), 0)) return "";  // a disabled button
        // The command goes to the dialog with the toolbar as the source window.
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(toolbar));
    } else if (ClassOf(control) == "Static") {
        // Statics do not take BM_CLICK, so their parent is told of the click as a notify static
        // would tell it.
        PostMessageA(GetParent(control), WM_COMMAND, MAKEWPARAM(id, STN_CLICKED),
                     reinterpret_cast<LPARAM>(control));
    } else {
        // BM_CLICK makes the button press itself, so check boxes and radio buttons change state
        // and notify their parent as a real click does.
        PostMessageA(control, BM_CLICK, 0, 0);
    }
    return "";
}

std::string Select(HWND dialog, int id, int index) {
    HWND combo = Control(dialog, id);
    if (!combo) return "no combo box " + std::to_string(id);
    // CB_SETCURSEL sends no notification, so CBN_SELCHANGE is sent to the parent by hand.
    SendMessageA(combo, CB_SETCURSEL, WPARAM(index), 0);
    SendMessageA(GetParent(combo), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    return "";
}

// Checked and unchecked are read only from windowed controls. For a palette button, only enabled
// and disabled are valid; any other state falls through to the usage message.
std::string ExpectState(HWND dialog, int id, const std::string& state) {
    bool enabled;
    if (HWND control = Control(dialog, id)) {
        if (state == "checked" || state == "unchecked") {
            // An indeterminate check box counts as not checked.
            bool checked = SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
            if (checked == (state == "checked")) return "";
            return std::to_string(id) + (checked ? " is checked" : " is not checked");
        }
        enabled = IsWindowEnabled(control) != 0;
    } else if (HWND toolbar = ToolbarWith(dialog, id)) {
        enabled = SendMessageA(toolbar, TB_ISBUTTONENABLED, WPARAM(id), 0) != 0;
    } else {
        return "no control or palette button " + std::to_string(id);
    }
    if (state != "enabled" && state != "disabled") return "expect enabled, disabled, checked or unchecked";
    if (enabled == (state == "enabled")) return "";
    return std::to_string(id) + (enabled ? " is enabled" : " is disabled");
}

std::string ExpectText(HWND dialog, int id, const std::string& want) {
    HWND control = Control(dialog, id);
    if (!control) return "no control " + std::to_string(id);
    std::string text = TextOf(control);
    if (text == want) return "";
    return std::to_string(id) + " shows '" + text + "'";
}

// A tab chosen by the user: the parent may refuse the change, then hears of it.
std::string ChooseTab(HWND dialog, int id, int index) {
    HWND tabs = Control(dialog, id);
    if (!tabs || ClassOf(tabs) != WC_TABCONTROLA) return "no tab control " + std::to_string(id);
    if (index < 0 || index >= SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0)) return "no tab " + std::to_string(index);
    HWND parent = GetParent(tabs);
    // The fields are the source window, its id and the notification code.
    NMHDR note = {tabs, UINT_PTR(id), UINT(TCN_SELCHANGING)};
    // A nonzero answer to TCN_SELCHANGING refuses the change; the tab stays put and the step still
    // succeeds.
    if (SendMessageA(parent, WM_NOTIFY, WPARAM(id), reinterpret_cast<LPARAM>(&note))) return "";
    // TCM_SETCURSEL does not notify the parent itself, which is why TCN_SELCHANGE follows by hand.
    SendMessageA(tabs, TCM_SETCURSEL, WPARAM(index), 0);
    note.code = UINT(TCN_SELCHANGE);
    SendMessageA(parent, WM_NOTIFY, WPARAM(id), reinterpret_cast<LPARAM>(&note));
    return "";
}

// The knob is told its new position first, so that it paints it, then the
// parent hears of it as after a drag step (WM_COMMAND, lParam the position).
std::string TurnKnob(HWND dialog, int id, int value) {
    HWND knob = Control(dialog, id);
    // The class name is compared without regard to case.
    if (!knob || lstrcmpiA(ClassOf(knob).c_str(), "RotaryKnob") != 0) return "no rotary knob " + std::to_string(id);
    SendMessageA(knob, WM_USER + 5, 0, LPARAM(value));
    SendMessageA(GetParent(knob), WM_COMMAND, WPARAM(id), LPARAM(value));
    return "";
}

// The common Open and Save dialogs keep the file name in a combo box
// (Explorer style) or an edit (old style).
std::string AnswerFileDialog(HWND dialog, const std::string& path) {
    // If the Explorer-style combo box is missing or hidden, the old-style edit is used.
    HWND name = GetDlgItem(dialog, cmb13);
    if (!name || !IsWindowVisible(name)) name = GetDlgItem(dialog, edt1);
    HWND ok = GetDlgItem(dialog, IDOK);
    if (!name || !ok) return "no Open or Save dialog open";
    SetWindowTextA(name, HostPath(path).c_str());
    // The press is posted, so the common dialog closes after this tick returns rather than inside
    // it.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ok));
    return "";
}

// A message box text of several lines is written with \n between them.
std::string ExpectBox(HWND dialog, const std::string& want) {
    HWND text = GetDlgItem(dialog, kBoxText);
    if (!text) return "no message box open";
    std::string shown;
    for (char c : TextOf(text)) {
        // Carriage returns are dropped and line feeds are written as backslash-n, so "A\r\nB"
        // compares equal to the script text "A\nB".
        if (c == '\n') shown += "\\n";
        else if (c != '\r') shown += c;
    }
    if (shown == want) return "";
    return "the message box shows '" + shown + "'";
}

// Answers are matched case-sensitively against the four names; any other word gives the usage
// message.
std::string AnswerBox(HWND dialog, const std::string& answer) {
    const struct {
        const char* name;
        int id;
    } answers[] = {{"OK", IDOK}, {"Cancel", IDCANCEL}, {"Yes", IDYES}, {"No", IDNO}};
    if (!GetDlgItem(dialog, kBoxText)) return "no message box open";
    for (const auto& a : answers) {
        if (answer != a.name) continue;
        HWND button = GetDlgItem(dialog, a.id);
        if (!button) return "the message box has no " + answer + " button";
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(a.id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
        return "";
    }
    return "answer OK, Cancel, Yes or No";
}

// The colour chooser takes a colour typed into its red, green and blue edits.
std::string AnswerColorChooser(HWND dialog, const std::vector<std::string>& words) {
    // The red and blue edits must both exist; green is taken to sit at the id between them. Run
    // guarantees four words, so words[1] to words[3] are red, green and blue.
    if (!GetDlgItem(dialog, kColorRed) || !GetDlgItem(dialog, kColorRed + 2) || !GetDlgItem(dialog, IDOK))
        return "no colour chooser open";
    for (int i = 0; i < 3; ++i) {
        int value;
        if (!Integer(words[size_t(i) + 1], &value) || value < 0 || value > 255)
            return "colour components are 0..255";
        SetDlgItemInt(dialog, kColorRed + i, UINT(value), FALSE);
    }
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    return "";
}

std::string ShowPage(HWND dialog, int index) {
    if (!IsPropertySheet(dialog)) return "no property sheet open";
    // The sheet's tab strip has one tab per page, so its item count is the page count.
    int pages = int(SendMessageA(GetDlgItem(dialog, kSheetTabs), TCM_GETITEMCOUNT, 0, 0));
    if (index < 0 || index >= pages) return "the sheet has no page " + std::to_string(index);
    // PSM_SETCURSEL answers zero when the current page refuses to be left.
    if (!SendMessageA(dialog, PSM_SETCURSEL, WPARAM(index), 0)) return "the sheet kept its page";
    return "";
}

// Apply as the user presses it: only while a page has reported a change.
std::string ApplySheet(HWND dialog) {
    HWND apply = IsPropertySheet(dialog) ? GetDlgItem(dialog, kSheetApply) : nullptr;
    if (!apply || !IsWindowVisible(apply)) return "no property sheet with Apply open";
    // Apply is enabled only after a page has reported a change, so this failure tells a test that
    // no change was reported.
    if (!IsWindowEnabled(apply)) return "Apply is disabled (no page reported a change)";
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(kSheetApply, BN_CLICKED), reinterpret_cast<LPARAM>(apply));
    return "";
}

}  // namespace

// A friend, so that this plain timer procedure can call the private Tick.
struct ScriptTimer {
    static void CALLBACK Proc(HWND, UINT, UINT_PTR, DWORD) {
        if (g_running) g_running->Tick();
    }
};

// Lines are split at '\n'. A trailing '\r' is whitespace between words and is trimmed from free
// text. New steps are appended to any already loaded.
bool DialogScript::Load(const std::string& path, std::string* error) {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, &bytes)) {
        *error = "cannot read the script " + path;
        return false;
    }
    std::string all(bytes.begin(), bytes.end());
    size_t start = 0;
    int line = 0;
    while (start <= all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        std::string text = all.substr(start, end - start);
        start = end + 1;
        ++line;
        size_t hash = text.find('#');
        // A '#' starts a comment anywhere on the line, inside free text as well.
        if (hash != std::string::npos) text.resize(hash);
        ScriptStep step{line, {}};
        size_t i = 0;
        while (i < text.size()) {
            while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
            if (i >= text.size()) break;
            // Free text keeps the rest of the line, spaces included.
            if (!step.words.empty() && step.words.size() == WordsBeforeText(step.words[0])) {
                size_t last = text.find_last_not_of(" \t\r");
                step.words.push_back(text.substr(i, last + 1 - i));
                break;
            }
            size_t j = i;
            while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j]))) ++j;
            step.words.push_back(text.substr(i, j - i));
            i = j;
        }
        // Blank and comment-only lines add no step but still advance the line count, so failures
        // name the real line.
        if (!step.words.empty()) steps_.push_back(step);
        if (end == all.size()) break;
    }
    return true;
}

// next_ is kept, so a second session continues from where the script stopped unless RewindIfDone
// reset it. A thread timer with no window is delivered by any message loop of this thread,
// including those of nested modal dialogs.
void DialogScript::Start() {
    g_running = this;
    idle_ = 0;
    timer_ = SetTimer(nullptr, 0, kPeriod, ScriptTimer::Proc);
}

void DialogScript::Stop() {
    if (timer_) KillTimer(nullptr, UINT_PTR(timer_));
    timer_ = 0;
    g_running = nullptr;
}

// Only a finished script goes back to step 0; one stopped midway resumes at its next step.
void DialogScript::RewindIfDone() {
    if (next_ >= steps_.size()) next_ = 0;
}

void DialogScript::Fail(const ScriptStep& step, const std::string& why) {
    char where[32];
    std::snprintf(where, sizeof where, "script line %d: ", step.line);
    if (failure_.empty()) failure_ = where + why;
}

void DialogScript::Tick() {
    // A step may send a message that runs a nested message loop, such as a modal dialog, where
    // this timer fires again. busy_ makes those inner ticks return at once.
    if (busy_) return;
    if (wait_ > 0) {
        --wait_;
        return;
    }
    HWND dialog = TopmostDialog();
    if (!dialog) return;
    if (!finalShot_.empty() && !finalShotTaken_) {
        // The final shot is taken before a closing ok or cancel, while the dialog is still on
        // screen. The tick returns right after, so that step runs on the next tick.
        bool lastCloses = next_ + 1 == steps_.size() &&
                          (steps_[next_].words[0] == "ok" || steps_[next_].words[0] == "cancel");
        if (lastCloses || next_ >= steps_.size()) {
            finalShotTaken_ = true;
            std::string error;
            if (!Screenshot(dialog, finalShot_, &error) && failure_.empty()) failure_ = error;
            return;
        }
    }
    // With no steps at all, the dialog is cancelled after its final shot, so a script-less run
    // ends.
    if (next_ >= steps_.size() && !finalShot_.empty() && steps_.empty()) {
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return;
    }
    // After a failure or after the last step, no further steps run; only the idle count advances.
    if (next_ >= steps_.size() || failed()) {
        // Nothing more to do: a dialog left open is closed as cancelled so
        // the run ends.
        if (++idle_ == kIdleTicksAtEnd) {
            if (!failed()) failure_ = "the script ended with a dialog still open";
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            idle_ = 0;
        }
        return;
    }
    busy_ = true;
    const ScriptStep step = steps_[next_++];
    Run(step, dialog);
    busy_ = false;
}

void DialogScript::Run(const ScriptStep& step, void* dialogHandle) {
    HWND dialog = static_cast<HWND>(dialogHandle);
    const std::vector<std::string>& w = step.words;
    const std::string& verb = w[0];
    // Free text exists only when the word count is exactly the text words plus one. "text 12"
    // therefore leaves rest empty and clears the edit, and "expect-text 5" expects empty text.
    const std::string rest = w.size() == WordsBeforeText(verb) + 1 ? w.back() : "";
    const size_t n = w.size();
    int id = 0, value = 0, x = 0, y = 0;
    bool idStep = n >= 2 && Integer(w[1], &id);
    bool idValueStep = n == 3 && idStep && Integer(w[2], &value);
    std::string why;
    if (verb == "ok" || verb == "cancel") {
        int button = verb == "ok" ? IDOK : IDCANCEL;
        // With the button missing but OK present, the command is posted with a null source window.
        if (GetDlgItem(dialog, button) || GetDlgItem(dialog, IDOK)) {
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
        } else {
            PostMessageA(dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));  // the About box
        }
    } else if (verb == "tick" && n == 2 && Integer(w[1], &value)) {
        // "tick 0" or a negative count leaves wait_ at 0 and adds no wait.
        wait_ = value > 0 ? value * kPeriodsPerTick - 1 : 0;
    } else if (verb == "shot" && n == 2) {
        std::string error;
        if (!Screenshot(dialog, w[1], &error)) why = error;
    } else if (verb == "slider" && idValueStep) {
        why = SetSlider(dialog, id, value);
    } else if (verb == "click" && n == 2 && idStep) {
        why = Click(dialog, id);
    } else if (verb == "text" && idStep && n <= 3) {
        HWND edit = Control(dialog, id);
        if (!edit) why = "no edit control " + w[1];
        else SetWindowTextA(edit, rest.c_str());
    } else if (verb == "select" && idValueStep) {
        why = Select(dialog, id, value);
    } else if (verb == "mouse" && (n == 4 || n == 5) && Integer(w[2], &x) && Integer(w[3], &y)) {
        why = Mouse(dialog, w[1], x, y, n == 5 && w[4] == "alt");
    } else if (verb == "scroll" && n >= 3 && idStep) {
        HWND bar = Control(dialog, id);
        if (!bar) return Fail(step, "no scroll bar " + w[1]);
        int code = w[2] == "lineleft" ? SB_LINELEFT : w[2] == "lineright" ? SB_LINERIGHT
                 : w[2] == "pageleft" ? SB_PAGELEFT : w[2] == "pageright" ? SB_PAGERIGHT
                 : w[2] == "thumb" ? SB_THUMBPOSITION : -1;
        if (code < 0) return Fail(step, "unknown scroll code " + w[2]);
        // POS is optional; when it is missing or not a number, the position sent is 0.
        if (n == 4) Integer(w[3], &value);
        // The scroll code goes in the low word and the position in the high word, the layout of
        // WM_HSCROLL.
        SendMessageA(GetParent(bar), WM_HSCROLL, MAKEWPARAM(code, value), reinterpret_cast<LPARAM>(bar));
    } else if (verb == "expect" && n == 3 && idStep) {
        why = ExpectState(dialog, id, w[2]);
    } else if (verb == "expect-text" && idStep && n <= 3) {
        why = ExpectText(dialog, id, rest);
    } else if (verb == "tab" && idValueStep) {
        why = ChooseTab(dialog, id, value);
    } else if (verb == "knob" && idValueStep) {
        why = TurnKnob(dialog, id, value);
    } else if (verb == "file" && n == 2) {
        why = AnswerFileDialog(dialog, w[1]);
    } else if (verb == "expect-box" && n == 2) {
        why = ExpectBox(dialog, w[1]);
    } else if (verb == "answer" && n == 2) {
        why = AnswerBox(dialog, w[1]);
    } else if (verb == "page" && n == 2 && Integer(w[1], &value)) {
        why = ShowPage(dialog, value);
    } else if (verb == "apply" && n == 1) {
        why = ApplySheet(dialog);
    } else if (verb == "color" && n == 4) {
        why = AnswerColorChooser(dialog, w);
    } else {
        why = "cannot read the step '" + verb + "'";
    }
    if (!why.empty()) Fail(step, why);
}

std::string DialogScript::Mouse(void* dialogHandle, const std::string& action, int x, int y, bool alt) {
    // The picture monitor is looked up directly in the topmost dialog, not in a property sheet
    // page.
    HWND monitor = GetDlgItem(static_cast<HWND>(dialogHandle), 3);
    if (!monitor) return "no picture monitor";
    LPARAM at = MAKELPARAM(x, y);
    if (action == "down") {
        // buttonHeld_ lasts between steps, so moves after a "down" carry MK_LBUTTON until "up", as
        // during a drag.
        buttonHeld_ = true;
        SendWithAlt(monitor, WM_LBUTTONDOWN, MK_LBUTTON, at, alt);
    } else if (action == "move") {
        SendWithAlt(monitor, WM_MOUSEMOVE, buttonHeld_ ? MK_LBUTTON : 0, at, alt);
    } else if (action == "up") {
        buttonHeld_ = false;
        SendWithAlt(monitor, WM_LBUTTONUP, 0, at, alt);
    } else {
        return "mouse down, move or up";
    }
    return "";
}
