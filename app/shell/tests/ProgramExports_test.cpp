// The built program exports by name what other libraries look up in it.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "shell/PlatformServices.h"  // the declarations of the exported names (QVX_PROGRAM_EXPORT)

namespace {

// A program beside the test program, mapped without running it.
HMODULE ProgramImage(const char* name) {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string program(path, length);
  program.resize(program.find_last_of("\\/") + 1);
  program += name;
  return LoadLibraryExA(program.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
}

TEST(ProgramExports, EveryNameIsFoundInTheProgram) {
  const HMODULE image = ProgramImage("qvxapp.exe");
  ASSERT_NE(image, nullptr);
  const char* names[] = {
      "mGetFreeSpace",    "mGetFreeMemory",   "mGetFreeResources",  "mGetCriticalErrorInfo", "mExecuteProgram",
      "mGetTrueTypeName", "mGetTrueTypePosition", "mFindDistinctValues", "mGetConstsXMiss",  "mGetConstsXBig",
      "mWriteError",      "mAreSubcommands",  "mGetCommandName",    "mGetNumberOfArgs",      "mGetArgumentKind",
      "mGetArgumentIndex", "mGEDGetpd",       "mGEDSetpd",          "mStartAbort",           "mEndAbort",
      "mShouldPrintingContinue", "mCGetCurrentWorksheetHandle", "mCGetSpecWorksheetTitle",
      "mProcessModalDlgMsg", "mYield", "mInYieldLoop",
      // the DDE link manager's seventeen, forwarded to the library
      "DMGR_Initialize", "DMGR_Terminate", "DMGR_OpenExternalDataLink", "DMGR_RequestExternalData",
      "DMGR_ExecuteExternalCommand", "DMGR_CloseExternalDataLink", "DMGR_LookupLink", "DMGR_ActivateLink",
      "DMGR_FreezeLink", "DMGR_EnumLinks", "DMGR_LockLink", "DMGR_UnlockLink", "DMGR_GetLastError",
      "DMGR_ProcessQueuedTransactions", "DMGR_SignalServerDataChanges", "DMGR_Poke", "DMGR_Restart",
      // the optimization plot's, for the graph window library
      "mUpdateOptiX", "mSetOptiXVal", "mSetCurOptiPtr", "mGetCurOptiPtr", "mOptiPlotReset", "mOptiPlotDestroy",
      "mGetOptiPlotInfo",
  };
  for (const char* name : names) EXPECT_NE(GetProcAddress(image, name), nullptr) << name;
  FreeLibrary(image);
}

// The Session host hosts the graph window library too, so the optimization plot's
// exports are found in it as well.
TEST(ProgramExports, SessionHostHasTheOptimizationPlotExports) {
  const HMODULE image = ProgramImage("qvxsession.exe");
  ASSERT_NE(image, nullptr);
  for (const char* name : {"mUpdateOptiX", "mSetOptiXVal", "mSetCurOptiPtr", "mGetCurOptiPtr", "mOptiPlotReset",
                           "mOptiPlotDestroy", "mGetOptiPlotInfo"})
    EXPECT_NE(GetProcAddress(image, name), nullptr) << name;
  FreeLibrary(image);
}

}  // namespace
