// The dialog engine's windows: make_dialog opens one dialog of the loaded record
// (the main dialog or a sub-dialog) as a modal "MasterDialog" window, builds one
// control per box, fills the controls from the current values or the defaults,
// keeps the enabling of each box in step with its controlling box, and collects the
// edit boxes' texts at OK. Sub-dialogs open above the main dialog, at most four deep;
// a sub-dialog's values are copied aside when it opens so that its Cancel restores
// them.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "dialogs/ClgRecord.h"
#include "dialogs/DialogRun.h"
#include "qvxtypes.h"

// An empty entry of the stack of open dialogs.
inline constexpr INT4 kClgNoDialog = 104;
// The system-menu command "&Reset Defaults\tF3" of the main dialog.
inline constexpr UINT4 kClgResetDefaultsCommand = 10000;

// The windows of the dialog run in progress.
struct ClgDialogWindows {
  INT4 current = 0;                              // the dialog shown (0 the main dialog)
  std::array<INT4, clg::kMaxNesting> stack{kClgNoDialog, kClgNoDialog, kClgNoDialog, kClgNoDialog};
  bool tables = false;                           // the per-dialog tables exist
  // Per dialog number: the window that last had the focus, the OK, Cancel and Help
  // buttons, the variable list, the number of its list box (-1 none) and the radio
  // group box last used (-1 none).
  std::vector<MHWND> focus, ok, cancel, help, varList;
  std::vector<INT4> listBox, radioGroup;
  std::array<MHWND, clg::kMaxBoxes> box{};       // the window of every box (0 none)
  // Per dialog number: the values and texts of its boxes, copied when it opened.
  std::vector<std::vector<UINT2>> savedValues;
  std::vector<std::vector<std::string>> savedTexts;
  bool initialising = false, ending = false, resetting = false;
};
ClgDialogWindows& mClgDialogWindows();

// The stack of open dialogs: push stores the current dialog number in the first
// empty entry (false, and nothing stored, when all four are used); pop returns the
// last filled entry and empties it (0 when the stack is empty).
bool mClgPushDialog();
INT4 mClgPopDialog();
void mClgAllocButtonTables();
void mClgFreeButtonTables();

// Opens dialog n of the loaded record and returns when it closes: 0 when it closed
// by OK (or, a sub-dialog, by its own Cancel), 1 when it was cancelled. A dialog
// number of 50 or more, or a fifth sub-dialog above the main dialog, is refused (1).
INT4 make_dialog(INT4 n);

// The window that owns the engine's message boxes: the current dialog while one is
// shown, else the frame window.
MHWND mClgDialogOwner();

// The show step that runs the main dialog in windows; the shell installs it with
// the frame window, which owns the main dialog.
class WindowDialogShow : public DialogShow {
 public:
  INT4 showMainDialog(ClgDialogRun& run) override;
};
void mInstallDialogWindows(MHWND (*frame)());
MHWND mClgFrameWindow();
