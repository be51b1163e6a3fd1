// The window side's help (see Help.h).
#include "shell/Help.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "dialogs/DialogWindows.h"
#include "shell/ShellFrame.h"
#include "shell/ShellWindowServices.h"

namespace {

// The common dialogs' help contexts, by a key found anywhere in the dialog's title;
// the first key that occurs wins, so "Worksheet Font Selection" stands before "Font".
struct DialogHelpKey {
  const char* key;
  INT4 context;
};
constexpr DialogHelpKey kDialogHelpKeys[] = {
    {"Open File", 13900},
    {"Import Text", 9102},
    {"Export Data", 9201},
    {"Run an Exec", 9401},
    {"Save Session Window As", 13940},
    {"Print Setup", 13955},
    {"Print Graph", 13950},
    {"Worksheet Font Selection", 2330},
    {"Font", 55399},
    {"Open Graph", 14000},
};

// The dialogs' help: a context of the program's help file, or of a help file beside
// the program.
class ProgramDialogHelp final : public DialogHelp {
 public:
  void showHelp(const char* file, INT4 context) override {
    const INT4 command = static_cast<INT4>(kHelpContext);
    const std::string path = file ? mProgramFolderPath(file) : std::string(mGetHelpFileName());
    mWHelp(&command, &context, path.c_str());
  }
};

}  // namespace

void mInstallDialogHelp() {
  static ProgramDialogHelp help;
  mSetDialogHelp(&help);
}

HelpState& mHelpState() {
  static HelpState state;
  return state;
}

void mWHelp(const INT4* command, const INT4* data, const char* helpFile) {
  if (!command) return;
  mCallHelp(mGetFrameWindow(), helpFile, static_cast<UINT4>(*command), data ? static_cast<UINT4>(*data) : 0);
}

void mGetHelpFileName(char* buffer) {
  if (buffer) std::snprintf(buffer, MAX_PATH, "%s", mGetHelpFileName());
}

INT4 SetDialogHelp(const char* title) {
  if (!title) return 0;
  for (const DialogHelpKey& k : kDialogHelpKeys) {
    if (!std::strstr(title, k.key)) continue;
    mHelpState().dialogContext = k.context;
    return 1;
  }
  return 0;
}

void ClearDialogHelp() { mHelpState().dialogContext = 0; }

INT4 mGetDialogHelpContext() { return mHelpState().dialogContext; }

void mDialogHelpRequest() {
  const INT4 context = mHelpState().dialogContext;
  const INT4 command = context > 0 ? static_cast<INT4>(kHelpContext) : static_cast<INT4>(kHelpContents);
  const INT4 data = context > 0 ? context : 0;
  mWHelp(&command, &data, mGetHelpFileName());
}

UINT4 mCommonDialogHelpMessage() {
  static const UINT message = RegisterWindowMessageA("commdlg_help");
  return message;
}
