// The dialog-command flag (see DialogCommandFlag.h).
#include "interp/DialogCommandFlag.h"

namespace {
MBOOL g_dialogCommand = MFALSE;
}  // namespace

MBOOL mClgDialogCommand() { return g_dialogCommand; }
void mClgSetDialogCommand(MBOOL generated) { g_dialogCommand = generated ? MTRUE : MFALSE; }
