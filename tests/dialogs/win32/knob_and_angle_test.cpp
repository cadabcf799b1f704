// The "RotaryKnob" control and the "Angle Control" dialog, run for real
// under Wine: knob messages, drags and their notifications, the blocks the
// knob takes from the host, and typed angles.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/host/preminfo_api.h"
#include "framework/dialog/settings_dialog.h"
#include "framework/host/module_win32.h"
#include "framework/dialog/value_format.h"

namespace {

// Passed as the knob's child id; the parent's WM_COMMAND then carries it in wParam's low word,
// with notification code 0 in the high word.
const int kKnobId = 70;

// The module start-up of a plug-in, done once for this program (its
// resources hold the framework's templates and pictures).
bool AttachOnce() {
    // The static makes AttachModule run once per process; true is the same flag plug-ins pass from
    // registersRotaryKnob.
    static const bool attached = AttachModule(GetModuleHandleA(nullptr), true);
    // Set on every call, not only the first, so each test that calls AttachOnce finds it pointing
    // at RotaryKnobProc.
    g_rotaryKnobProc = RotaryKnobProc;
    return attached;
}
// Each WM_COMMAND the parent receives, as wParam and lParam.
std::vector<std::pair<WPARAM, LPARAM>> g_notifications;

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Recorded, then still handed to DefWindowProcA.
    if (message == WM_COMMAND) g_notifications.push_back({wParam, lParam});
    return DefWindowProcA(window, message, wParam, lParam);
}

class KnobTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(AttachOnce());
        WNDCLASSA wc = {};
        wc.lpfnWndProc = ParentProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "KnobTestParent";
        RegisterClassA(&wc);
    }
    void SetUp() override {
        // Counts taken before the knob exists, so the test can see the blocks the knob alone
        // takes.
        PI_GetLiveCounts(&blocksBefore_, &pointers_, &offscreens_);
        parent_ = CreateWindowA("KnobTestParent", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
        // The 31 by 31 knob puts its client centre at 15,15, the origin PointAt searches around.
        knob_ = CreateWindowA("ROTARYKNOB", "", WS_CHILD | WS_VISIBLE, 10, 10, 31, 31, parent_,
                              reinterpret_cast<HMENU>(INT_PTR(kKnobId)), GetModuleHandleA(nullptr), nullptr);
        // Cleared after creation, so only messages from the test's own input are counted.
        g_notifications.clear();
    }
    // Destroying the parent also destroys the knob, its child.
    void TearDown() override { DestroyWindow(parent_); }

    // WM_USER reads the position and WM_USER + 5 sets it from lParam; positions are in the same
    // units as KnobMouseAngle.
    int32_t Position() { return int32_t(SendMessageA(knob_, WM_USER, 0, 0)); }
    void SetPosition(int32_t p) { SendMessageA(knob_, WM_USER + 5, 0, LPARAM(p)); }
    // A client point whose mouse angle about the knob's centre is `angle`.
    LPARAM PointAt(int32_t angle) {
        RECT c;
        GetClientRect(knob_, &c);
        // Rings from radius 6 to 14 are searched in turn, so the first match is nearest the
        // centre; none found is a test failure and returns 0.
        for (int r = 6; r <= 14; ++r)
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx)
                    if (KnobMouseAngle(dx, dy) == angle)
                        return MAKELPARAM(c.right / 2 + dx, c.bottom / 2 + dy);
        ADD_FAILURE() << "no point at angle " << angle;
        return 0;
    }
    void Drag(std::initializer_list<int32_t> angles) {
        // The first move goes to the pressed angle and changes nothing, so a drag over n angles
        // sends at most n - 1 notifications.
        SendMessageA(knob_, WM_LBUTTONDOWN, MK_LBUTTON, PointAt(*angles.begin()));
        for (int32_t a : angles) SendMessageA(knob_, WM_MOUSEMOVE, MK_LBUTTON, PointAt(a));
        SendMessageA(knob_, WM_LBUTTONUP, 0, PointAt(*(angles.end() - 1)));
    }

    HWND parent_ = nullptr, knob_ = nullptr;
    int32_t blocksBefore_ = 0, pointers_ = 0, offscreens_ = 0;
};

TEST_F(KnobTest, KeepsItsPositionInHostBlocksAndFreesThem) {
    ASSERT_TRUE(knob_);
    int32_t blocks, pointers, offscreens;
    PI_GetLiveCounts(&blocks, &pointers, &offscreens);
    // The knob keeps its state in two host blocks, and destroying it must give both back.
    EXPECT_EQ(blocks, blocksBefore_ + 2);  // "position" and "oldAngle"
    EXPECT_EQ(Position(), 0);
    SetPosition(-4500);
    EXPECT_EQ(Position(), -4500);
    DestroyWindow(knob_);
    PI_GetLiveCounts(&blocks, &pointers, &offscreens);
    EXPECT_EQ(blocks, blocksBefore_);
    EXPECT_EQ(GetPropA(knob_, "position"), nullptr);
}

// A press and release at one point with no move neither notifies nor moves the knob.
TEST_F(KnobTest, PlainClickSendsNothing) {
    SetPosition(123);
    SendMessageA(knob_, WM_LBUTTONDOWN, MK_LBUTTON, PointAt(200));
    SendMessageA(knob_, WM_LBUTTONUP, 0, PointAt(200));
    EXPECT_TRUE(g_notifications.empty());
    EXPECT_EQ(Position(), 123);
}

TEST_F(KnobTest, DragAcrossTheTopTakesTheShortWay) {
    SetPosition(350);
    // From 350 to 10 the shorter way is +20 rather than -340, so 350 becomes 370.
    Drag({350, 10});
    EXPECT_EQ(Position(), 370);
    ASSERT_EQ(g_notifications.size(), 1u);
    EXPECT_EQ(g_notifications[0].first, WPARAM(kKnobId));  // id, notification code 0
    EXPECT_EQ(g_notifications[0].second, LPARAM(370));
}

TEST_F(KnobTest, DragFromANegativePositionFollowsTheNeedle) {
    SetPosition(-350);  // the needle at 10
    SendMessageA(knob_, WM_LBUTTONDOWN, MK_LBUTTON, PointAt(90));  // the click alone moves nothing
    SendMessageA(knob_, WM_MOUSEMOVE, MK_LBUTTON, PointAt(300));
    SendMessageA(knob_, WM_LBUTTONUP, 0, PointAt(300));
    // The step runs from the needle, not from the click: 10 to 300 the short way is -70, so -350
    // becomes -420.
    EXPECT_EQ(Position(), -420);
    ASSERT_EQ(g_notifications.size(), 1u);
    EXPECT_EQ(g_notifications[0].second, LPARAM(-420));
}

TEST_F(KnobTest, WholeTurnsAccumulate) {
    // Eight quarter turns of +90 make 720; the first move repeats the press, so 8 notifications,
    // not 9.
    Drag({0, 90, 180, 270, 0, 90, 180, 270, 0});
    EXPECT_EQ(Position(), 720);
    EXPECT_EQ(g_notifications.size(), 8u);
}

// The angle entry is driven by a thread timer, as a user would type.
struct AngleScript {
    std::vector<std::pair<std::string, std::string>> fields;  // rotations, degrees per attempt
    // Read on the first tick, before anything is typed, so they hold what the dialog first showed.
    std::string label, rotations, degrees;
    int attempts = 0;
    bool cancel = false;
};
// Set only while RunAngle runs; the timer does nothing while it is null.
AngleScript* g_angle = nullptr;

BOOL CALLBACK FindAngleDialog(HWND window, LPARAM found) {
    char text[64] = {};
    GetWindowTextA(window, text, sizeof text);
    // Returning FALSE stops the enumeration at the first enabled window with that title.
    if (std::string(text) == "Angle Control" && IsWindowEnabled(window)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

// Each tick types the next attempt and posts IDOK; once the attempts run out it posts nothing, so
// only an accepted attempt or cancel closes the dialog.
void CALLBACK AngleTimer(HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindAngleDialog, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog || !g_angle) return;
    char text[256];
    if (g_angle->attempts == 0) {
        GetDlgItemTextA(dialog, 3, text, sizeof text);
        g_angle->label = text;
        GetDlgItemTextA(dialog, 4, text, sizeof text);
        g_angle->rotations = text;
        GetDlgItemTextA(dialog, 6, text, sizeof text);
        g_angle->degrees = text;
    }
    if (g_angle->cancel) {
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    if (size_t(g_angle->attempts) >= g_angle->fields.size()) return;
    const auto& f = g_angle->fields[size_t(g_angle->attempts++)];
    SetDlgItemTextA(dialog, 4, f.first.c_str());
    SetDlgItemTextA(dialog, 6, f.second.c_str());
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}

int32_t RunAngle(AngleScript& script, const char* label, int32_t value) {
    g_angle = &script;
    // A thread timer with no window still fires while RunAngleEntry's dialog runs its message loop
    // on this thread.
    UINT_PTR timer = SetTimer(nullptr, 0, 20, AngleTimer);
    int32_t result = RunAngleEntry(label, value, 1);
    KillTimer(nullptr, timer);
    g_angle = nullptr;
    return result;
}

TEST(DialogAngleControl, ShowsRotationsAndDegreesAndStoresTheTypedAngle) {
    ASSERT_TRUE(AttachOnce());
    AngleScript script;
    script.fields = {{"0", "400.0"}};
    // 4500 shows as 1 rotation and 90.0 degrees (3600 + 900); typing 0 and 400.0 stores 4000, and
    // the & of "&Hue" is not shown.
    EXPECT_EQ(RunAngle(script, "&Hue", 4500), 4000);
    EXPECT_EQ(script.label, "Hue");
    EXPECT_EQ(script.rotations, "1");
    EXPECT_EQ(script.degrees, "90.0");
}

TEST(DialogAngleControl, RefusedTextsKeepItOpenAndCancelKeepsTheValue) {
    ASSERT_TRUE(AttachOnce());
    AngleScript script;
    script.fields = {{"0", "1,5"}, {"x", "10.0"}, {"-1", "-90.0"}};
    // "1,5" and "x" are refused and the dialog stays open; -1 and -90.0 give -3600 - 900 = -4500.
    EXPECT_EQ(RunAngle(script, "Hue", -4500), -4500);  // -1 turn and -90.0 again
    EXPECT_EQ(script.attempts, 3);
    EXPECT_EQ(script.rotations, "-1");
    EXPECT_EQ(script.degrees, "-90.0");
    AngleScript cancelled;
    cancelled.cancel = true;
    EXPECT_EQ(RunAngle(cancelled, "Hue", 1234), 1234);
}

}  // namespace
