// The recent-file list: the four files most recently opened or saved, newest
// first, for the File menu. It is a preference page without a name or a dialog: it
// is loaded with every page at start-up and written at exit (section
// "RecentFileList", keys "FileName1" to "FileName4").
//
// The applied copy is the live list that the menu reads and that new files join.
// A commit leaves the live list alone, so that files opened since the last load
// stay in it when the user saves preferences.
#pragma once
#include <array>

#include "qvxtypes.h"
#include "shell/PreferenceDriver.h"

inline constexpr INT4 kRecentFileSlots = 4;
inline constexpr size_t kRecentFilePathSize = 256;  // 255 characters and the terminator

struct RecentFileList {
  std::array<std::array<char, kRecentFilePathSize>, kRecentFileSlots> slots = {};
};

// The list's state record: the live list, the edited copy and the text
// mPrefGetRecentFile built last.
struct RecentFilesState {
  RecentFileList applied;
  RecentFileList edited;
  std::array<char, 1024> text = {};
};
RecentFilesState& mRecentFilesState();

RecentFileList& mRecentFileListApplied();
RecentFileList& mRecentFileListEdited();

// The page handler: 0 reads the four keys (each slot its key, empty when absent);
// 1 and 6 write them from the live list; 2 changes nothing; 3 and 4 copy the live
// list to the edited copy; 5 does nothing and gives 0, every other operation 1.
INT4 mRecentFilePrefDriverProc(INT4 operation, MHANDLE store, PrefDialogBlock* block);

// Puts a path (length characters, cut to 255) at the head of the live list: every
// slot holding the same path ignoring case is emptied, the list is closed up, the
// rest move down one slot and the oldest drops out.
void mRecentFileAdd(const char* path, INT4 length);
// The text of slot 0 to 3: as stored with plain 1, else with every "&" doubled for
// a menu item. Built in one buffer of 1024 characters; with a buffer given, copied
// there too and that buffer returned. Null for a slot outside 0 to 3.
char* mPrefGetRecentFile(INT4 slot, char* buffer, INT4 plain);
INT4 mPrefGetRecentFileCount();
// 1 when any slot is not empty.
INT4 mHasRecentFiles();
