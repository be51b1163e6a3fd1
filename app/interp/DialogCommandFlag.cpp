// The dialog-command flag (see DialogCommandFlag.h).
#include "interp/DialogCommandFlag.h"

DialogCommandState& mDialogCommandState() {
  static DialogCommandState state;
  return state;
}

MBOOL mClgDialogCommand() { return mDialogCommandState().generated; }
void mClgSetDialogCommand(MBOOL generated) { mDialogCommandState().generated = generated ? MTRUE : MFALSE; }
