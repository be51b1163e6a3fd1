// The preferences at the program's start and end (see PreferenceStartup.h).
#include "shell/PreferenceStartup.h"

#include "qvxbase.h"
#include "shell/Help.h"
#include "shell/PreferenceDriver.h"
#include "shell/ShellWindowServices.h"

// Brackets the program's run with the preference store: it must be set before operation 0, since
// the driver passes on whatever mPrefGetStore returns.
void mStartPreferences(MMODULE module) {
  mSetProgramPreferences(mPREF_Initialize(module, mGetIniFileName()));
  mPrefDriverProc(0, mPrefGetStore(), nullptr);
}

void mEndPreferences() {
  const INT4 command = static_cast<INT4>(kHelpQuit), data = 0;
  mWHelp(&command, &data, mGetHelpFileName());
  mPrefDriverProc(6, mPrefGetStore(), nullptr);
  // Pages get operation 6 while the store still exists; only then is it ended and the program's
  // handle cleared.
  if (const MHANDLE store = mPrefGetStore()) mPREF_Terminate(store);
  mSetProgramPreferences(nullptr);
}

void mPreferencesCommand(MHWND frame) {
  PrefDialogBlock block;
  block.owner = frame;
  mPrefDriverProc(5, mPrefGetStore(), &block);
}
