#include "dialog_script_win32.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "devhost/host_app_win32.h"
#include "devhost/image_io.h"

namespace {

// Steps run every 20 ms; "tick N" waits N dialog timer ticks of the small
// build (100 ms each).
const UINT kPeriod = 20;
const int kPeriodsPerTick = 5;
const int kIdleTicksAtEnd = 150;  // a dialog left open after the last step is cancelled

DialogScript* g_running = nullptr;

struct Found {
    HWND dialog = nullptr;
};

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
    return found.dialog;
}

std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

// A tool palette (toolbar) of the dialog that has a button with this command.
HWND ToolbarWith(HWND dialog, int command) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (ClassOf(child) != TOOLBARCLASSNAMEA) continue;
        if (SendMessageA(child, TB_COMMANDTOINDEX, WPARAM(command), 0) >= 0) return child;
    }
    return nullptr;
}

bool Integer(const std::string& word, int* value) {
    char* end = nullptr;
    long v = std::strtol(word.c_str(), &end, 10);
    if (word.empty() || *end) return false;
    *value = int(v);
    return true;
}

bool Screenshot(HWND window, const std::string& path, std::string* error) {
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
    HBITMAP bitmap = CreateDIBSection(windowDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, windowDc, 0, 0, SRCCOPY);
    GdiFlush();
    Picture picture;
    picture.width = w;
    picture.height = h;
    picture.pixels.resize(size_t(w) * size_t(h));
    const uint32_t* source = static_cast<const uint32_t*>(bits);
    for (size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = source[i] | 0xFF000000u;
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, windowDc);
    return SavePicture(HostPath(path), picture, error);
}

// Runs one message with the Alt key seen as held by GetKeyState.
LRESULT SendWithAlt(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool alt) {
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

}  // namespace

struct ScriptTimer {
    static void CALLBACK Proc(HWND, UINT, UINT_PTR, DWORD) {
        if (g_running) g_running->Tick();
    }
};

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
        if (hash != std::string::npos) text.resize(hash);
        ScriptStep step{line, {}};
        size_t i = 0;
        while (i < text.size()) {
            while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
            if (i >= text.size()) break;
            // The text step keeps the rest of the line, spaces included.
            if (step.words.size() == 2 && step.words[0] == "text") {
                size_t last = text.find_last_not_of(" \t\r");
                step.words.push_back(text.substr(i, last + 1 - i));
                break;
            }
            size_t j = i;
            while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j]))) ++j;
            step.words.push_back(text.substr(i, j - i));
            i = j;
        }
        if (!step.words.empty()) steps_.push_back(step);
        if (end == all.size()) break;
    }
    return true;
}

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

void DialogScript::RewindIfDone() {
    if (next_ >= steps_.size()) next_ = 0;
}

void DialogScript::Fail(const ScriptStep& step, const std::string& why) {
    char where[32];
    std::snprintf(where, sizeof where, "script line %d: ", step.line);
    if (failure_.empty()) failure_ = where + why;
}

void DialogScript::Tick() {
    if (busy_) return;
    if (wait_ > 0) {
        --wait_;
        return;
    }
    HWND dialog = TopmostDialog();
    if (!dialog) return;
    if (!finalShot_.empty() && !finalShotTaken_) {
        bool lastCloses = next_ + 1 == steps_.size() &&
                          (steps_[next_].words[0] == "ok" || steps_[next_].words[0] == "cancel");
        if (lastCloses || next_ >= steps_.size()) {
            finalShotTaken_ = true;
            std::string error;
            if (!Screenshot(dialog, finalShot_, &error) && failure_.empty()) failure_ = error;
            return;
        }
    }
    if (next_ >= steps_.size() && !finalShot_.empty() && steps_.empty()) {
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return;
    }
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
    int id = 0, value = 0, x = 0, y = 0;
    if (verb == "ok" || verb == "cancel") {
        int button = verb == "ok" ? IDOK : IDCANCEL;
        if (GetDlgItem(dialog, button) || GetDlgItem(dialog, IDOK)) {
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
        } else {
            PostMessageA(dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));  // the About box
        }
    } else if (verb == "tick" && w.size() == 2 && Integer(w[1], &value)) {
        wait_ = value > 0 ? value * kPeriodsPerTick - 1 : 0;
    } else if (verb == "shot" && w.size() == 2) {
        std::string error;
        if (!Screenshot(dialog, w[1], &error)) Fail(step, error);
    } else if (verb == "slider" && w.size() == 3 && Integer(w[1], &id) && Integer(w[2], &value)) {
        HWND slider = GetDlgItem(dialog, id);
        if (!slider) return Fail(step, "no slider " + w[1]);
        SendMessageA(slider, TBM_SETPOS, TRUE, value);
        LPARAM from = reinterpret_cast<LPARAM>(slider);
        SendMessageA(dialog, WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, value), from);
        SendMessageA(dialog, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, value), from);
        SendMessageA(dialog, WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), from);
    } else if (verb == "click" && w.size() == 2 && Integer(w[1], &id)) {
        HWND control = GetDlgItem(dialog, id);
        if (!control) {
            HWND toolbar = ToolbarWith(dialog, id);
            if (!toolbar) return Fail(step, "no control or palette button " + w[1]);
            if (!SendMessageA(toolbar, TB_ISBUTTONENABLED, WPARAM(id), 0)) return;  // a disabled button
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(toolbar));
        } else if (ClassOf(control) == "Static") {
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, STN_CLICKED), reinterpret_cast<LPARAM>(control));
        } else {
            PostMessageA(control, BM_CLICK, 0, 0);
        }
    } else if (verb == "text" && w.size() >= 2 && Integer(w[1], &id)) {
        if (!SetDlgItemTextA(dialog, id, w.size() == 3 ? w[2].c_str() : ""))
            Fail(step, "no edit control " + w[1]);
    } else if (verb == "select" && w.size() == 3 && Integer(w[1], &id) && Integer(w[2], &value)) {
        HWND combo = GetDlgItem(dialog, id);
        if (!combo) return Fail(step, "no combo box " + w[1]);
        SendMessageA(combo, CB_SETCURSEL, WPARAM(value), 0);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    } else if (verb == "mouse" && (w.size() == 4 || w.size() == 5) && Integer(w[2], &x) && Integer(w[3], &y)) {
        HWND monitor = GetDlgItem(dialog, 3);
        if (!monitor) return Fail(step, "no picture monitor");
        bool alt = w.size() == 5 && w[4] == "alt";
        LPARAM at = MAKELPARAM(x, y);
        if (w[1] == "down") {
            buttonHeld_ = true;
            SendWithAlt(monitor, WM_LBUTTONDOWN, MK_LBUTTON, at, alt);
        } else if (w[1] == "move") {
            SendWithAlt(monitor, WM_MOUSEMOVE, buttonHeld_ ? MK_LBUTTON : 0, at, alt);
        } else if (w[1] == "up") {
            buttonHeld_ = false;
            SendWithAlt(monitor, WM_LBUTTONUP, 0, at, alt);
        } else {
            Fail(step, "mouse down, move or up");
        }
    } else if (verb == "scroll" && w.size() >= 3 && Integer(w[1], &id)) {
        HWND bar = GetDlgItem(dialog, id);
        if (!bar) return Fail(step, "no scroll bar " + w[1]);
        int code = w[2] == "lineleft" ? SB_LINELEFT : w[2] == "lineright" ? SB_LINERIGHT
                 : w[2] == "pageleft" ? SB_PAGELEFT : w[2] == "pageright" ? SB_PAGERIGHT
                 : w[2] == "thumb" ? SB_THUMBPOSITION : -1;
        if (code < 0) return Fail(step, "unknown scroll code " + w[2]);
        if (w.size() == 4) Integer(w[3], &value);
        SendMessageA(dialog, WM_HSCROLL, MAKEWPARAM(code, value), reinterpret_cast<LPARAM>(bar));
    } else if (verb == "expect" && w.size() == 3 && Integer(w[1], &id)) {
        bool want = w[2] == "enabled";
        if (!want && w[2] != "disabled") return Fail(step, "expect enabled or disabled");
        bool enabled;
        if (HWND control = GetDlgItem(dialog, id)) {
            enabled = IsWindowEnabled(control) != 0;
        } else if (HWND toolbar = ToolbarWith(dialog, id)) {
            enabled = SendMessageA(toolbar, TB_ISBUTTONENABLED, WPARAM(id), 0) != 0;
        } else {
            return Fail(step, "no control or palette button " + w[1]);
        }
        if (enabled != want) Fail(step, w[1] + " is " + (enabled ? "enabled" : "disabled"));
    } else {
        Fail(step, "cannot read the step '" + verb + "'");
    }
}
