// The General preference page: the program-wide settings that start-up needs
// before any window exists, a few switches, the saving of the printer set-up, and
// the memory items read straight from the initialisation file.
//
// The record is kept twice: the applied copy, which the program uses, and the
// edited copy, which the page's dialog fills; a changed mark set by the dialog's OK
// and cleared by commit and revert tells the dialog which copy to show.
//
// The statistical side reads three of these settings through words of its own,
// which this page sets: the undo switch (worksheet/WorksheetPreferences.h, always
// off), and the worksheet size and the dynamic-worksheet switch of the work area
// (compute/WorkAreaMemory.h), set from the applied copy at the first load and kept
// for the run.
#pragma once
#include <array>
#include <string>
#include <utility>

#include "qvxtypes.h"
#include "shell/PreferenceDriver.h"

constexpr INT4 kSmallestWorksheet = 10000;
constexpr INT4 kLargestWorksheet = 150000000;
constexpr INT4 kIndicatorSwitchLength = 66;
constexpr INT4 kFloatTrapCount = 10;

struct GeneralPrefs {
  INT4 savePrintSetup = 0;  // never stored; false at every start
  INT4 worksheetSize = 100000;
  INT4 moreNumericalErrorInfo = 0;
  INT4 stackCheck = 0;
  std::array<char, kIndicatorSwitchLength + 1> indicatorSwitches = {};
  UINT4 memoryPoolPageSize = 65535;
  INT4 showRecentFiles = 1;
  INT4 alternateLanguage = 1;
  INT4 separatorWarnings = 1;
  // Codes 129 to 136, 138 and 139 in that order.
  std::array<INT4, kFloatTrapCount> floatTraps = {1, 0, 1, 1, 0, 0, 1, 1, 1, 1};
  UINT4 criticalErrorOption = 1;
  INT4 fileMemoryPercent = 65535;
  INT4 memoryManagement = 0;  // 0 by the memory size, 1 always preload, 2 never
  INT4 dynamicWorksheet = 1;
  INT4 undoEnabled = 0;       // always false
};

// The page's state record: the values in force, the dialog's working copy, whether
// the dialog changed it since the last commit, whether the page was loaded once
// (the dynamic-worksheet switch is taken from the first load only) and the cell
// count start-up could allocate (0: none recorded).
struct GeneralPrefsState {
  GeneralPrefs applied;
  GeneralPrefs edited;
  bool changed = false;
  bool loaded = false;
  INT4 cells = 0;
};
GeneralPrefsState& mGeneralPrefsState();

GeneralPrefs& mGeneralPrefsApplied();
GeneralPrefs& mGeneralPrefsEdited();
bool mGeneralPrefsChanged();
void mSetGeneralPrefsChanged(bool changed);

// The page handler: 0 load, 1 save, 2 commit, 3 and 6 revert, 5 the dialog
// "GENERALPREFDLG"; the other operations return 1.
INT4 mGeneralPrefDriverProc(INT4 operation, MHANDLE store, PrefDialogBlock* block);
// Runs the dialog "GENERALPREFDLG" owned by the window; its result.
INT4 mRunGeneralPrefsDialog(MHWND owner);
// The dialog's validation of the worksheet size typed: the number, or false when
// the text is not a decimal number from 10000 to 150000000.
bool mParseWorksheetSize(const char* text, INT4& cells);

// ---------------------------------------------------------------- accessors
INT4 mGetPrefWorksheetSize(INT4 fallback);
INT4 mGetWorksheetCells();
// Records the cell count start-up could really allocate and hands it to the work
// area's worksheet-size word.
void mSetWorksheetCells(INT4 cells);
INT4 mGetFloatTrapOption(INT4 code);
INT4 mGetMoreNumericalErrorInfo();
UINT4 mGetCriticalErrorOption();
INT4 mGetShowRecentFiles();
UINT4 mGetDefMemoryPoolPageSize();
extern "C" __declspec(dllexport) INT4 mGetIndicatorSwitch(INT4 n);
double mPrefGetPercentFree();

// The memory items read with the profile functions, each at its first use.
INT4 mGetPageSizeMultiplier();
double mPrefGetMaxPercentOfFreeMemory();
// Their rules, apart from the reading: "PageSizeMultiplier" below 1 is 1;
// "MaxPercentOfFreeMemory" outside 10 to 100 is 75 (as a share); a working-set
// switch text enables unless empty or "False" in any case; a working-set size text
// is a decimal number (an empty text keeps the current size), at least 500000.
INT4 mPageSizeMultiplierOf(INT4 value);
double mMaxPercentOfFreeMemoryOf(INT4 percent);
bool mWorkingSetSwitchOf(const char* text);
size_t mWorkingSetSizeOf(const char* text, size_t current);

// Applies "MinWorkingSetSize" and "MaxWorkingSetSize" to the process while
// "AdjustWorkingSetSizeEnabled" (read at the first call) allows it.
void mApplyWorkingSetPrefs();

// Start-up's preloading: with memory management 1, or 0 and at least 11000000
// bytes of physical memory, the data file, printing and table control libraries
// are bound and kept; in every case the DDE link manager is bound.
void mPreloadLibraries();
void mUnloadLibraries();
bool mPreloadWanted(INT4 memoryManagement, unsigned long long totalPhysical);

// The printer set-up file "qvx12spr.cfg" in the Windows directory: the raw
// device-mode block. Loading gives a new movable block, or none.
MHANDLE mLoadPrintSetup();
// The Windows directory, a backslash unless it ends in one, and "qvx12spr.cfg".
std::string mPrintSetupPath();
// The same on a named file: a file whose size is not the block's own size (156
// bytes) plus its driver-extra count is ignored as if absent; an unreadable one
// shows the file-not-found message.
MHANDLE mReadPrintSetupFile(const char* path);
// Writes the printer set-up block whole; the open error code, or 0.
UINT4 mWritePrintSetupFile(const char* path, MHANDLE deviceMode);

// ------------------------------------------------------------- replaceable
// The libraries start-up binds ahead of use (see qvxservice.h). The default binds
// the data file library and nothing else.
class LibraryPreloads {
 public:
  virtual ~LibraryPreloads() = default;
  virtual unsigned long long totalPhysicalMemory();
  virtual void bindDataFileLibrary();     // mPreloadEFileLibrary
  virtual void releaseDataFileLibrary();  // mFreePreloadedEFileLibrary
  virtual void loadPrintLibrary() {}     // the graph library's mPreloader_Load_QVXPrint
  virtual void unloadPrintLibrary() {}   // mPreloader_Unload_QVXPrint
  virtual void bindTableControl() {}
  virtual void releaseTableControl() {}
  virtual void bindDdeLinkManager() {}
  // The process's working-set sizes, and setting them.
  virtual bool workingSetSize(size_t& minimum, size_t& maximum);
  virtual void setWorkingSetSize(size_t minimum, size_t maximum);
};
LibraryPreloads& mLibraryPreloads();
void mSetLibraryPreloads(LibraryPreloads* preloads);  // nullptr restores the default
