// The shell's state records; RESTART keeps them.
#include "shell/ShellStateRecords.h"

#include "shell/RecentFiles.h"
#include "shell/SessionPrefs.h"

namespace {

void FreshRecentFiles() {
  mRecentFileListApplied() = RecentFileList{};
  mRecentFileListEdited() = RecentFileList{};
}

// Name, reset to the program's start, RESTART's step (nullptr: RESTART keeps it).
constexpr StateRecord kRecords[] = {
    {"RecentFileList (applied and edited)", FreshRecentFiles, nullptr},
    {"SessionPrefsRecord", FreshRecord<SessionPrefsRecord, mSessionPrefsApplied>, nullptr},
};

}  // namespace

std::span<const StateRecord> mShellStateRecords() { return kRecords; }
