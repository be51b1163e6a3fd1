// The thin layer over the operating system that the rest of the program uses:
// memory figures, the last file-system error in a portable code, running a
// program and waiting for it, file dates and listings in the old DOS form,
// temporary names, MDI and edit-control wrappers, a guarded scroll message, the
// mouse-cursor kinds and scrolling a window's pixels. Drag tracking is
// shell/DragTracking.h.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "qvxbase.h"
#include "qvxtypes.h"

#define QVX_PROGRAM_EXPORT extern "C" __declspec(dllexport)

// ------------------------------------------------------------------ exported
// Available virtual memory in bytes.
QVX_PROGRAM_EXPORT size_t mGetFreeSpace();
// Kind 7: available physical memory; kind 8: available virtual memory; other: 0.
QVX_PROGRAM_EXPORT size_t mGetFreeMemory(INT4 kind);
// The free percentage of a system resource; this platform has no such limit: 100.
QVX_PROGRAM_EXPORT INT4 mGetFreeResources(INT4 kind);
// The thread's last error as a portable code, clearing it: 0 stays 0; disk full
// (39, 112) and an invalid name (123) give 2; network path not found (53) 3; the
// DOS errors 1 to 35 pass unchanged; every other code gives 0.
QVX_PROGRAM_EXPORT INT4 mGetCriticalErrorInfo();
// Runs the command line as a new process and waits for its end; 0, or the system
// error when it could not be started.
QVX_PROGRAM_EXPORT INT4 mExecuteProgram(const char* commandLine);

// ------------------------------------------------------------ files and folders
// The date and time of the first file matching the name: 1 and year - 1900, month,
// day, hour, minute and seconds / 2 (local time); 0 with all six 0 when none matches.
INT4 mGetFileDateTime(const char* name, INT4 (&stamp)[6]);

// One directory listing, from mFindFirstFile to mFindClose.
struct FileListing {
  INT4 month = 0, day = 0, year = 0;  // year - 1900
  INT4 hour = 0, minute = 0, twoSeconds = 0;
  char name[MAX_PATH + 1] = {};
  WIN32_FIND_DATAA found{};
  HANDLE find = INVALID_HANDLE_VALUE;
};
// A new listing at the first match of the pattern, or null.
FileListing* mFindFirstFile(const char* pattern);
// 1 and the next match's fields, or 0.
INT4 mFindNextFile(FileListing* listing);
// Ends the listing and frees it.
void mFindClose(FileListing* listing);

// A temporary file name (MAX_PATH characters) in the system's temporary folder;
// the platform's result.
UINT mGetTempFileName(const char* prefix, UINT unique, char* name);
// The temporary folder, with its trailing backslash, followed by the text's own
// content, written back blank padded.
void mGetTempFolderPath(FSTRING text, INT4 length);
// The program's folder followed by the name, written back (at most size - 1
// characters); its length, or 0 when the program's path is unknown.
INT4 mGetProgramFolderFile(char* name, INT4 size);
// The size of a file in bytes; 0 when it cannot be read.
uint64_t mGetFileSize(const char* name);
// Character set conversions, which should no longer be used (an assertion says so).
void mCharToOem(const char* text, char* out);
void mOemToChar(const char* text, char* out);

// ------------------------------------------------------------- MDI and edit controls
HWND mMDIGetActive(HWND client);
void mMDIRefreshMenu(HWND client);
void mMDIActivate(HWND client, HWND child);
void mPostMDIActivate(HWND client, HWND child);
void mMDISetMenu(HWND client, HMENU menu, HMENU windowMenu, bool refresh);
void mPostMDISetMenu(HWND client, HMENU menu, HMENU windowMenu, bool refresh);
// 1 when the window's class is "MDICLIENT" in any letter case.
INT4 mIsMDIClient(HWND window);
INT4 mIsWindowMaximized(HWND window);
void mEditLineScroll(HWND edit, INT4 lines, INT4 characters);
// Either out may be null.
void mEditGetSel(HWND edit, INT4* start, INT4* end);
// (-1, -1) puts the caret after the last character; unless noScroll, the caret is
// scrolled into view.
void mEditSetSel(HWND edit, INT4 start, INT4 end, bool noScroll);
void mPostEditSetSel(HWND edit, INT4 start, INT4 end, bool noScroll);
// Sends (posts) WM_HSCROLL or WM_VSCROLL with the position in the high word, only
// for the codes line up 0, line down 1, page up 2, page down 3, thumb position 4,
// top 6, bottom 7 and end scroll 8; 1 when the message went.
INT4 mSendScrollMessage(HWND window, UINT message, INT4 code, INT4 position, HWND control);
INT4 mPostScrollMessage(HWND window, UINT message, INT4 code, INT4 position, HWND control);
DWORD mGetCurrentThreadId();
DWORD mGetWindowThreadId(HWND window);
BOOL mEnumThreadWindows(DWORD thread, WNDENUMPROC callback, LPARAM data);
LONG mGetWindowLong(HWND window, INT4 index);

// ------------------------------------------------------------ cursors and scrolling
// The cursor ids of the kinds: -1 unchanged (0 returned), 0 and 1 the arrow, 2 and
// 3 the program's cursors 301 and 302, 4 the program's cursor 102 while yielding
// is on, else the wait cursor; another kind gives an assertion and 0.
UINT4 mCursorOfKind(INT4 kind, bool yielding);
// Sets the cursor of the kind through the program's cursor stack.
void mSetCursorKind(INT4 kind);
// Scrolls the window's pixels and invalidates (and erases) the uncovered region.
void mScrollWindowArea(HWND window, INT4 dx, INT4 dy, const RECT* scroll, const RECT* clip);
