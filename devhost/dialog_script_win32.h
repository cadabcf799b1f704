// Drives the plug-in's dialogs from a script, one step a line, delivered
// from a thread timer so the steps also reach nested modal dialogs.
//
//   slider ID VALUE      set a trackbar and notify the dialog as a user drag does
//   click ID             click a button, check box, radio button, notify static
//                        or tool palette button
//   text ID TEXT         set an edit control's text
//   select ID INDEX      choose a combo-box item and notify
//   mouse down|move|up X Y [alt]   mouse on the picture monitor
//   tick N               let N dialog timer ticks (100 ms) pass
//   shot PATH.png        screenshot of the topmost dialog
//   ok | cancel          press OK or Cancel of the topmost dialog
// and, for tests:
//   scroll ID lineleft|lineright|pageleft|pageright|thumb [POS]
//                        a scroll-bar notification (the frame scrubber)
//   expect ID enabled|disabled   a control or tool palette button's state;
//                        a mismatch fails the run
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
