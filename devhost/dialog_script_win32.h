// Drives the plug-in's dialogs from a script, one step a line, delivered
// from a thread timer so the steps also reach nested modal dialogs (the
// common Open and Save dialogs, the colour chooser, message boxes and
// property sheets). Steps go to the topmost dialog; in a property sheet
// they reach the controls of the shown page and the sheet's own buttons.
//
//   slider ID VALUE      set a trackbar and notify the dialog as a user drag does
//   click ID             click a button, check box, radio button, notify static
//                        or tool palette button
//   text ID TEXT         set an edit control's text
//   select ID INDEX      choose a combo-box item and notify
//   mouse down|move|up X Y [alt]   mouse on the picture monitor
//   tick N               let N dialog timer ticks (100 ms) pass
//   shot PATH.png        screenshot of the topmost dialog
//   ok | cancel          press OK or Cancel of the topmost dialog (or of an
//                        open property sheet)
//   tab ID INDEX         select a tab of a tab control and notify as a click does
//   knob ID VALUE        set a rotary knob's position and notify as a drag does
//   file PATH            answer the open common Open or Save dialog with PATH
//                        (a Linux path)
//   answer OK|Cancel|Yes|No   press that button of the open message box
//   page INDEX           show page INDEX (from 0) of the open property sheet
//   apply                press the property sheet's Apply (fails while disabled)
//   color R G B          answer the open colour chooser with that colour (0..255)
// and, for tests (a mismatch fails the run):
//   scroll ID lineleft|lineright|pageleft|pageright|thumb [POS]
//                        a scroll-bar notification (the frame scrubber)
//   expect ID enabled|disabled|checked|unchecked   a control or tool palette
//                        button's state (checked: buttons only)
//   expect-text ID TEXT  the control's text is TEXT
//   expect-box TEXT      a message box showing TEXT is open (\n between lines)
//
// A step that fails (unknown step, missing control, no such dialog open, an
// expectation not met) ends the run with the step's line.
#pragma once
#include <string>
#include <vector>

struct ScriptStep {
    int line;
    std::vector<std::string> words;
};

class DialogScript {
public:
    bool Load(const std::string& path, std::string* error);
    bool empty() const { return steps_.empty(); }
    // A screenshot of the topmost dialog when the script is done: before a
    // last ok or cancel, else after the last step (a script-less run then
    // cancels the dialog).
    void SetFinalShot(const std::string& path) { finalShot_ = path; }
    // Runs while a settings dialog is open; call around each setup call.
    void Start();
    void Stop();
    // The script went back to its start (a new dialog session begins).
    void RewindIfDone();
    bool failed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }

private:
    friend struct ScriptTimer;
    void Tick();
    void Run(const ScriptStep& step, void* dialog);
    std::string Mouse(void* dialog, const std::string& action, int x, int y, bool alt);
    void Fail(const ScriptStep& step, const std::string& why);
    std::vector<ScriptStep> steps_;
    size_t next_ = 0;
    int wait_ = 0;
    int idle_ = 0;
    bool busy_ = false;
    bool buttonHeld_ = false;
    unsigned long long timer_ = 0;
    std::string failure_;
    std::string finalShot_;
    bool finalShotTaken_ = false;
};
