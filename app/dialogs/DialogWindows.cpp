// The stack of open dialogs and the per-dialog window tables (see DialogWindows.h).
#include "dialogs/DialogWindows.h"

#include "dialogs/TableDialogSteps.h"
#include "qvxservice.h"

namespace {
MHWND (*g_frame)() = nullptr;
constinit ServiceSlot<DialogHelp> g_help;
}  // namespace

DialogHelp& mDialogHelp() { return g_help.get(); }
void mSetDialogHelp(DialogHelp* help) { g_help.install(help); }

// Dialog 248 with help word 81 gives 24881, one of the four contexts that mClgHelpFile sends to
// the named file.
INT4 mClgHelpContext(INT4 id, INT4 helpWord) { return id * 100 + helpWord; }

const char* mClgHelpFile(INT4 context) {
  const bool own = context == 24800 || context == 24881 || context == 24882 || context == 24900;
  return own ? "QXS12SS.HLP" : nullptr;
}

ClgDialogWindows& mClgDialogWindows() {
  static ClgDialogWindows windows;
  return windows;
}

bool mClgPushDialog() {
  ClgDialogWindows& w = mClgDialogWindows();
  // Zero cannot mark an empty entry because it is the main dialog's number. The comma expression
  // stores the current number and then returns true; w.current itself stays as it was.
  for (INT4& entry : w.stack)
    if (entry == kClgNoDialog) return entry = w.current, true;
  return false;
}

INT4 mClgPopDialog() {
  ClgDialogWindows& w = mClgDialogWindows();
  // The test runs before the decrement, so the unsigned index goes from size - 1 down to 0 without
  // wrapping.
  for (size_t i = w.stack.size(); i-- > 0;)
    if (w.stack[i] != kClgNoDialog) {
      const INT4 n = w.stack[i];
      w.stack[i] = kClgNoDialog;
      return n;
    }
  // Popping a stored main dialog also returns 0, so the result alone does not reveal an empty
  // stack.
  return 0;
}

void mClgAllocButtonTables() {
  ClgDialogWindows& w = mClgDialogWindows();
  const size_t n = clg::kMaxDialogs;
  for (auto* table : {&w.focus, &w.ok, &w.cancel, &w.help, &w.varList}) table->assign(n, nullptr);
  w.listBox.assign(n, -1);
  w.radioGroup.assign(n, -1);
  w.savedValues.assign(n, {});
  w.savedTexts.assign(n, {});
  w.box.fill(nullptr);
  w.stack.fill(kClgNoDialog);
  w.current = 0;
  w.tables = true;
}

// The box windows, the stack and the current number keep their last values here;
// mClgAllocButtonTables resets them for the next run.
void mClgFreeButtonTables() {
  ClgDialogWindows& w = mClgDialogWindows();
  for (auto* table : {&w.focus, &w.ok, &w.cancel, &w.help, &w.varList}) table->clear();
  w.listBox.clear();
  w.radioGroup.clear();
  w.savedValues.clear();
  w.savedTexts.clear();
  w.tables = false;
}

void mInstallDialogWindows(MHWND (*frame)()) {
  static WindowDialogShow show;
  g_frame = frame;
  mSetDialogShow(&show);
  mInstallDialogTables();  // the dialogs' table boxes keep their tables in the table book
}

MHWND mClgFrameWindow() { return g_frame ? g_frame() : nullptr; }

// The tables must exist before make_dialog, since they are indexed by dialog number and are empty
// outside a run. The result is held until they are cleared and the filter is removed.
INT4 WindowDialogShow::showMainDialog(ClgDialogRun&) {
  mClgInstallMessageFilter();
  mClgAllocButtonTables();
  const INT4 r = make_dialog(0);
  mClgFreeButtonTables();
  mClgRemoveMessageFilter();
  return r;
}
