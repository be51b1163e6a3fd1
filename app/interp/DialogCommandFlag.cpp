// The dialog-command flag (see DialogCommandFlag.h).
#include "interp/DialogCommandFlag.h"

// Keeps one program-wide flag, built on first use; the setter reduces whatever it is given to
// MTRUE or MFALSE.
DialogCommandState& mDialogCommandState() {
  static DialogCommandState state;
  return state;
}

MBOOL mClgIsFromDialog() { return mDialogCommandState().generated; }
void mClgSetFromDialog(MBOOL generated) { mDialogCommandState().generated = generated ? MTRUE : MFALSE; }
