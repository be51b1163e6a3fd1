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
  INT4 target = 0xFFFF;                          // the edit box the variable list serves
  INT4 listTarget = 0xFFFF;                      // the box to fill the list for after building
  bool live = false;                             // the variable list is live
  INT4 dropListBox = -1;                         // the drop-list button whose menu was shown
  MHANDLE filter = nullptr;                      // the thread's message filter while shown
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

// The variable list: created in single selection (mode 1, id = the list box) or as
// the shared list with extended selection (id = list box + 1000), disabled; filled
// for an edit box with the columns, constants and matrices it accepts ("C1    Name");
// released (disabled, nothing chosen, no target). Select inserts the chosen
// variables into the target: one by name or number (SelectOne), or several with runs
// of numbers joined as C1-C5 (SelectMany, once per kind letter).
void mClgCreateVarList(MHWND dialog, INT4 listBox, INT4 mode, UINT4 styles = 0);
void mClgFillVarList(MHWND dialog, INT4 box);
void mClgReleaseVarList(MHWND dialog);
void mClgSelectOne(MHWND dialog);
void mClgSelectMany(MHWND dialog, char letter);
// The text a variable's name is inserted as: between apostrophes when it does not
// start with a letter, holds anything but letters and digits, or reads like a
// variable of its kind (its kind letter and digits); a one-letter name is not quoted
// for that in `many` insertion, and every name is quoted when `always`.
std::string mClgQuotedName(const std::string& name, bool many, bool always);

// Drop-list buttons: the button's picture ("DrpLisUp", "DrpLisFc" focused,
// "DrpLisFd" pressed, 17 by 24) right of its caption; its menu of sub-dialogs
// (commands 15000 + i, an empty text a separator), shown at the arrow; the choice of
// item i opens that item's sub-dialog (a command outside the open menu opens nothing).
void* mClgDropListMenuOf(INT4 box);  // the pop-up menu (HMENU), the caller's to destroy
void mClgDropListMenu(MHWND dialog, INT4 box);
void mClgDropListChoice(MHWND dialog, INT4 i);
void mClgDrawDropList(const void* drawItem);  // a DRAWITEMSTRUCT

// The thread's message filter of the dialog run: Enter, Esc, F1, F3, Tab, Alt with
// a mnemonic and clicks, each validating the box the focus would leave.
void mClgInstallMessageFilter();
void mClgRemoveMessageFilter();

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

// Help for the dialogs: a context of the program's main help file (file nullptr) or
// of the named one. The shell installs the program's help; by default nothing opens.
class DialogHelp {
 public:
  virtual ~DialogHelp() = default;
  virtual void showHelp(const char* file, INT4 context) {
    (void)file;
    (void)context;
  }
};
DialogHelp& mDialogHelp();
void mSetDialogHelp(DialogHelp* help);  // nullptr restores the default
// The context of a dialog's Help button (dialog id x 100 + the dialog's help word)
// and the file it is read from: "QXS12SS.HLP" for four contexts, else the main file.
INT4 mClgHelpContext(INT4 id, INT4 helpWord);
const char* mClgHelpFile(INT4 context);

// The check of a box's text before the focus may leave it: -1 when it fails (the
// warning shown, the faulty part's start and length given), else 1.
INT4 mClgValidateBox(INT4 box, INT4& start, INT4& length);
// 1 when Alt with the key would move the focus away from the focused box, else 0.
INT4 mClgMnemonicLeavesBox(INT4 key);
// The edit box led by the label with that text (a group of a label and an edit
// box), or -1.
INT4 mClgLabelledEdit(const char* text);
