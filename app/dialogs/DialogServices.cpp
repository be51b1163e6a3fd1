// The dialog engine's services, as far as the dialog engine exists.
#include "dialogs/DialogServices.h"

namespace {
DialogServiceHooks g_hooks;
constexpr INT4 kAnswerNo = 7;  // IDNO
}  // namespace

DialogServiceHooks& mDialogServiceHooks() { return g_hooks; }

INT4 mAskSaveWorksheetChanges(INT4 a1, INT4 a2, INT4 a3, INT4 a4, INT4 a5, INT4 a6) {
  if (g_hooks.askSaveWorksheetChanges) return g_hooks.askSaveWorksheetChanges(a1, a2, a3, a4, a5, a6);
  return kAnswerNo;
}

namespace {
MBOOL g_dialogCommand = MFALSE;
}  // namespace

MBOOL mClgDialogCommand() { return g_dialogCommand; }
void mClgSetDialogCommand(MBOOL generated) { g_dialogCommand = generated ? MTRUE : MFALSE; }
