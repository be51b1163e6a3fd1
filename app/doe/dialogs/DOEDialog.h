// The frame of every design dialog: one modal run, one dialog procedure that turns
// window messages into the dialog's operations (initialise, command, accept, reset
// defaults, paint), "Reset Defaults" in the system menu and on F3, context help, the
// message-filter hook that runs while a design dialog is open, and the deferred box
// for a field's validation message.
//
// A design dialog keeps no settings of its own: Initialize copies the current
// design record (or analysis settings) into the controls, Accept checks them and
// copies them back, ResetToDefaults sets the controls to their defaults.
#pragma once
#include <string>
#include <vector>

#include "qvxtypes.h"

// Control identifiers every design dialog template shares.
inline constexpr int kDOEOk = 1;
inline constexpr int kDOECancel = 2;
inline constexpr int kDOEHelpButton = 7027;
inline constexpr int kDOEVariableList = 7075;
inline constexpr int kDOESelectButton = 7017;
inline constexpr int kDOEFirstColumnField = 7190;
inline constexpr int kDOELastColumnField = 7193;
inline constexpr int kDOETableControl = 7222;
inline constexpr UINT4 kDOEResetDefaultsCommand = 10000;  // the system-menu item

// Sent to a design dialog (lParam: the sending edit wrapper) to show the pending
// validation message now, after the field that lost the focus is done.
inline constexpr UINT4 WM_DOESHOWMESSAGE = 0x0400 + 400;
// The table control's cell move, with the direction in wParam.
inline constexpr UINT4 kDOETableMoveCell = 0x0400 + 317;
inline constexpr UINT4 kDOETableNextCell = 4;
inline constexpr UINT4 kDOETablePreviousCell = 5;

class DOEDialog {
 public:
  DOEDialog(const char* templateName, UINT4 helpId) : pszTemplate(templateName), u4HelpId(helpId) {}
  virtual ~DOEDialog() = default;
  DOEDialog(const DOEDialog&) = delete;
  DOEDialog& operator=(const DOEDialog&) = delete;

  // Creates the control wrappers and fills the controls; the WM_INITDIALOG result.
  virtual INT4 Initialize() = 0;
  // Every WM_COMMAND after the frame's own handling; sets bHandled when taken.
  virtual void Command(UINT4 id, UINT4 notification) = 0;
  // OK: checks the controls and stores them; non-zero ends the dialog with 1.
  virtual INT4 Accept() = 0;
  virtual void ResetToDefaults() = 0;
  virtual INT4 Paint() { return 0; }

  MHWND hDlg = nullptr;
  MHWND hCancel = nullptr;
  UINT4 bCancelPending = 0;  // validation on loss of focus is skipped
  UINT4 bClosing = 0;        // command handlers ignore notifications
  UINT4 bHandled = 0;        // result of the current command message
  const char* pszTemplate;
  UINT4 u4HelpId;
};

// The framework's program-wide state: the hook installed while a design dialog
// runs and the text of the pending validation message.
struct DOEDialogState {
  void* hDOEHook = nullptr;
  std::string szDOEMessage;
  UINT4 u4DialogKind = 0;  // the kind the Factorial Designs radio buttons showed last
  UINT4 u4ShownType = 0;   // the type the response surface or mixture dialog showed last
  std::vector<MHWND> openDialogs;  // the design dialogs running now, innermost last
};
DOEDialogState& mDOEDialogState();

// Runs the dialog modally over the parent: 1 after an accepted OK, 0 after Cancel,
// Esc or a missing object, -1 when the template cannot be loaded.
INT4 mDOEDialogRun(DOEDialog* dialog, MHWND parent);
// Runs a top dialog of the design menus with the message-filter hook installed
// for the time of the run.
INT4 mDOEDialogRunHooked(DOEDialog* dialog, MHWND parent);

// Shows the pending message (szDOEMessage) in a box with the program's title.
void mDOEShowMessage(MHWND owner);
// Sets the pending message and shows it at once.
void mDOEShowMessageText(MHWND owner, const std::string& text);
// Whether a button, check box or radio of the dialog is checked.
bool mDOEIsButtonChecked(const DOEDialog& dialog, int id);
// Help of the dialog's context.
void mDOEShowHelp(const DOEDialog& dialog);
