// Start-up's support files and worksheet memory.
#include <windows.h>

#include "dialogs/CommandTextSlots.h"
#include "dialogs/DialogRun.h"
#include "dialogs/DialogSettings.h"
#include "compute/WindowSideState.h"
#include "compute/WorkAreaMemory.h"
#include "files/ui/FileMenuServices.h"
#include "files/ui/FrameTitleServices.h"
#include "files/ui/ProgramFolder.h"
#include "session/SessionGenerated.h"
#include "compute/WorkArea.h"
#include "session/SessionPrint.h"
#include "shell/GeneralPrefs.h"
#include "shell/ShellFrame.h"
#include "shell/ShellWindowServices.h"

namespace {
constexpr INT4 kDefaultWorksheetCells = 100000;
constexpr INT4 kWorkAreaReserve = 8;  // the work area's size is its cells less these
}  // namespace

std::string mProgramFolderPath(const char* name) { return mMakeProgramDirPath(name); }

INT4 mCheckSupportFiles(const std::string& folder) {
  for (const char* name : kRequiredSupportFiles) {
    const std::string path = folder + name;
    if (!mFileExists(path.c_str())) {
      mFileNotFoundBox(path.c_str(), 1);
      return 1;
    }
  }
  return 0;
}

INT4 mInitSupportFilesAndWorksheet() {
  mSetCancelRequested(MFALSE);
  mSetFloatingPointFault(0);
  // The dialog definitions and the command definitions must lie beside the
  // program; the first missing one ends start-up.
  const std::string& folder = mShell().supportFolder;
  if (mCheckSupportFiles(folder.empty() ? mProgramFolderPath("") : folder) != 0) return 1;
  // The dialog engine reads its records from the same folder; no dialog was shown,
  // no command text waits and the run has no settings file yet.
  const std::string support = folder.empty() ? mProgramFolderPath("") : folder;
  mClgDefinitionFiles() = ClgDefinitionFiles{support + "QXS12.INX", support + "QXS12.DLG"};
  mClgDialogRun().lastDialog = -1;
  for (INT4 slot = 0; slot < kCommandTextSlots; ++slot) mClgFreeCommandText(slot);
  mClgForgetSettingsFile();
  mSetHelpFileName(mProgramFolderPath("QVXAPP.HLP").c_str());
  mSetSessionHelpFileName(mProgramFolderPath("QXS12SC.HLP").c_str());
  mSetFrameTitle();
  mClearWorksheetFileName();
  mSessionSetGeneratedTextPending(false);
  // The worksheet memory at the General page's size; its own step says when less
  // than configured was obtained.
  mSetWorksheetSizePreference(mGetPrefWorksheetSize(kDefaultWorksheetCells));
  if (!mSetupWorkArea()) {
    mMessageBox("Worksheet allocation failed.\nExiting QUORVEX.", kProductName, MB_OK | MB_ICONSTOP);
    return 1;
  }
  mSetWorksheetCells(mWorkArea().size + kWorkAreaReserve);
  if (const MHANDLE setup = mLoadPrintSetup(); setup && !mSharedPrintDlg().hDevMode)
    mSharedPrintDlg().hDevMode = static_cast<HGLOBAL>(setup);
  return 0;
}
