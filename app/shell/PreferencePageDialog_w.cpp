// Running a preference page's dialog and opening its help (see PreferencePageDialog.h).
#include "shell/PreferencePageDialog.h"

#include "shell/Help.h"
#include "shell/ShellWindowServices.h"

INT4 mRunPageDialog(MHWND owner, const char* templateName, DLGPROC procedure) {
  const INT_PTR result =
      DialogBoxParamA(GetModuleHandleA(nullptr), templateName, static_cast<HWND>(owner), procedure, 0);
  return result > 0 ? static_cast<INT4>(result) : 0;
}

void mShowPageHelp(INT4 topic) {
  const INT4 command = static_cast<INT4>(kHelpContext);
  mWHelp(&command, &topic, mGetHelpFileName());
}
