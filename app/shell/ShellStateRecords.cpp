// The shell's state records; RESTART keeps them.
#include "shell/ShellStateRecords.h"

#include "shell/CommandLineFiles.h"
#include "shell/DataPrefs.h"
#include "shell/DragTracking.h"
#include "shell/FrameBars.h"
#include "shell/GeneralPrefs.h"
#include "shell/Help.h"
#include "shell/HistoryWindow.h"
#include "shell/InfoListing.h"
#include "shell/InfoWindow.h"
#include "shell/LocaleSeparators.h"
#include "shell/Menus.h"
#include "shell/RecentFiles.h"
#include "shell/SessionPrefs.h"
#include "shell/ShellFrame.h"
#include "shell/ShellWindowServices.h"
#include "shell/StatisticalBridges.h"
#include "shell/StatusBar.h"
#include "shell/Toolbar.h"
#include "shell/WaitPump.h"
#include "shell/WindowLayout.h"
#include "shell/WindowRestart.h"
#include "shell/WorksheetFaultFilter.h"
#include "shell/YieldPump.h"

namespace {

// Name, reset to the program's start, RESTART's step (nullptr: RESTART keeps it).
constexpr StateRecord kRecords[] = {
    {"ShellState", FreshRecord<ShellState, mShell>, nullptr},
    {"ShellWindows", FreshRecord<ShellWindows, mShellWindows>, nullptr},
    {"CommandLineFilesState", FreshRecord<CommandLineFilesState, mCommandLineFiles>, nullptr},
    {"WindowRestartState", FreshRecord<WindowRestartState, mWindowRestartState>, nullptr},
    {"GeneralPrefsState", FreshRecord<GeneralPrefsState, mGeneralPrefsState>, nullptr},
    {"DataPrefsState", FreshRecord<DataPrefsState, mDataPrefsState>, nullptr},
    {"SessionPrefsState", FreshRecord<SessionPrefsState, mSessionPrefsState>, nullptr},
    {"WindowLayoutState", FreshRecord<WindowLayoutState, mWindowLayoutState>, nullptr},
    {"RecentFilesState", FreshRecord<RecentFilesState, mRecentFilesState>, nullptr},
    {"LocaleReading", FreshRecord<LocaleReading, mLocaleReading>, nullptr},
    {"number separators", mTakeEnglishSeparators, nullptr},
    {"MenuState", FreshRecord<MenuState, mMenuState>, nullptr},
    {"ToolbarState", FreshRecord<ToolbarState, mToolbar>, nullptr},
    {"StatusBarState", FreshRecord<StatusBarState, mStatusBar>, nullptr},
    {"FrameBarsState", FreshRecord<FrameBarsState, mFrameBarsState>, nullptr},
    {"HistoryState", FreshRecord<HistoryState, mHistoryState>, nullptr},
    {"InfoState", FreshRecord<InfoState, mInfoState>, nullptr},
    {"InfoBufferState", FreshRecord<InfoBufferState, mInfoBufferState>, nullptr},
    {"HelpState", FreshRecord<HelpState, mHelpState>, nullptr},
    {"DragState", FreshRecord<DragState, mDragState>, nullptr},
    {"YieldState", FreshRecord<YieldState, mYieldState>, nullptr},
    {"WaitPumpState", FreshRecord<WaitPumpState, mWaitPumpState>, nullptr},
    {"GroupLimitSuspension", FreshRecord<GroupLimitSuspension, mGroupLimitSuspension>, nullptr},
    {"FaultRepairState", FreshRecord<FaultRepairState, mFaultRepairState>, nullptr},
};

}  // namespace

// Hands out a read-only table through which code elsewhere can reset the shell's state without
// knowing its types. Each row pairs a name with a reset step, and its RESTART step is null
// throughout. The reset is usually FreshRecord built from a record type and the function that
// returns that record, so a new record needs both, plus a row here, to be reached this way. The
// number separators are the exception, with a function of their own. The span only refers to the
// table, which is constant and lasts as long as the program, so callers may keep it.
std::span<const StateRecord> mShellStateRecords() { return kRecords; }
