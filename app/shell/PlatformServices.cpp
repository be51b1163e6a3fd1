// The thin layer over the operating system (see PlatformServices.h).
#include "shell/PlatformServices.h"

#include <string>

#include "compute/WindowSideState.h"
#include "files/ui/ProgramFolder.h"
#include "interp/DispatchSwitches.h"

namespace {

constexpr UINT4 kArrowCursor = 32512;  // IDC_ARROW
constexpr UINT4 kWaitCursor = 32514;   // IDC_WAIT
constexpr UINT4 kCursor301 = 301;
constexpr UINT4 kCursor302 = 302;
constexpr UINT4 kYieldCursor = 102;

// dwLength must be set before the call or Windows rejects the structure. After a failure the other
// fields remain 0.
MEMORYSTATUSEX MemoryStatus() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  GlobalMemoryStatusEx(&status);
  return status;
}

// A file time as local time in the DOS fields: year - 1900, month, day, hour,
// minute, seconds / 2.
void DosFields(const FILETIME& written, INT4 (&fields)[6]) {
  FILETIME local;
  SYSTEMTIME time;
  FileTimeToLocalFileTime(&written, &local);
  FileTimeToSystemTime(&local, &time);
  // The year 2024 is stored as 124.
  fields[0] = time.wYear - 1900;
  fields[1] = time.wMonth;
  fields[2] = time.wDay;
  fields[3] = time.wHour;
  fields[4] = time.wMinute;
  // Halving drops the odd second: both 36 and 37 give 18.
  fields[5] = time.wSecond / 2;
}

// Has to follow each successful find, so that the listing's own fields match the record Windows
// has just filled. A name too long for its field is cut and still terminated.
void FillListing(FileListing& listing) {
  INT4 fields[6];
  DosFields(listing.found.ftLastWriteTime, fields);
  listing.year = fields[0];
  listing.month = fields[1];
  listing.day = fields[2];
  listing.hour = fields[3];
  listing.minute = fields[4];
  listing.twoSeconds = fields[5];
  lstrcpynA(listing.name, listing.found.cFileName, sizeof listing.name);
}

// SB_THUMBTRACK is not among the codes let through, so positions during a drag are refused and
// only the final SB_THUMBPOSITION passes. The horizontal codes share the values of the vertical
// ones, so one list serves both directions.
bool ScrollCodeAllowed(INT4 code) {
  switch (code) {
    case SB_LINEUP:
    case SB_LINEDOWN:
    case SB_PAGEUP:
    case SB_PAGEDOWN:
    case SB_THUMBPOSITION:
    case SB_TOP:
    case SB_BOTTOM:
    case SB_ENDSCROLL:
      return true;
    default:
      return false;
  }
}

bool ScrollMessage(UINT message, INT4 code) {
  return (message == WM_HSCROLL || message == WM_VSCROLL) && ScrollCodeAllowed(code);
}

}  // namespace

// This is the address space still open to the process, not free physical memory.
size_t mGetFreeSpace() { return static_cast<size_t>(MemoryStatus().ullAvailVirtual); }

// Kind 7 asks for physical memory and kind 8 for address space; another kind gives 0.
size_t mGetFreeMemory(INT4 kind) {
  if (kind == 7) return static_cast<size_t>(MemoryStatus().ullAvailPhys);
  if (kind == 8) return static_cast<size_t>(MemoryStatus().ullAvailVirtual);
  return 0;
}

INT4 mGetFreeResources(INT4 /*kind*/) { return 100; }

// Reads and clears the thread's last error, so it must directly follow the failed call, and asking
// twice gives 0 the second time. Error 112 becomes 2, 53 becomes 3, 5 stays 5, and 80 becomes 0
// because it is above 35 and not listed.
INT4 mGetCriticalErrorInfo() {
  const DWORD error = GetLastError();
  SetLastError(0);
  switch (error) {
    case ERROR_HANDLE_DISK_FULL:  // 39
    case ERROR_DISK_FULL:         // 112
    case ERROR_INVALID_NAME:      // 123
      return 2;
    case ERROR_BAD_NETPATH:  // 53
      return 3;
    default:
      return error <= 35 ? static_cast<INT4>(error) : 0;
  }
}

INT4 mExecuteProgram(const char* commandLine) {
  // CreateProcessA takes a writable command line, so the caller's text is copied.
  std::string line = commandLine ? commandLine : "";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return static_cast<INT4>(GetLastError());
  // Blocks until the program ends, and this thread handles no messages meanwhile. The program's
  // exit code is not passed on: 0 means it was started and has ended, another value is the error
  // from starting it.
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return 0;
}

// The stamp is zeroed first, so it is defined even when the result is 0. A name with wildcards
// gives the time of the first match.
INT4 mGetFileDateTime(const char* name, INT4 (&stamp)[6]) {
  for (INT4& field : stamp) field = 0;
  WIN32_FIND_DATAA found;
  const HANDLE find = name ? FindFirstFileA(name, &found) : INVALID_HANDLE_VALUE;
  if (find == INVALID_HANDLE_VALUE) return 0;
  FindClose(find);
  DosFields(found.ftLastWriteTime, stamp);
  return 1;
}

// The caller owns the listing and must hand it to mFindClose, which ends the search and frees it.
// When nothing matches, the result is null and there is nothing to close.
FileListing* mFindFirstFile(const char* pattern) {
  auto* listing = new FileListing;
  listing->find = pattern ? FindFirstFileA(pattern, &listing->found) : INVALID_HANDLE_VALUE;
  if (listing->find == INVALID_HANDLE_VALUE) {
    delete listing;
    return nullptr;
  }
  FillListing(*listing);
  return listing;
}

// After a result of 0 the listing is still open and must still be closed.
INT4 mFindNextFile(FileListing* listing) {
  if (!listing || !FindNextFileA(listing->find, &listing->found)) return 0;
  FillListing(*listing);
  return 1;
}

void mFindClose(FileListing* listing) {
  if (!listing) return;
  if (listing->find != INVALID_HANDLE_VALUE) FindClose(listing->find);
  delete listing;
}

// With unique 0 Windows picks an unused name and creates the empty file; with another number it
// only forms the name. The buffer needs MAX_PATH characters.
UINT mGetTempFileName(const char* prefix, UINT unique, char* name) {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  return GetTempFileNameA(folder, prefix, unique, name);
}

// The string is both input and output: it holds a file name on entry and the full path on return.
void mGetTempFolderPath(FSTRING text, INT4 length) {
  // One character more than the string's length leaves room for the terminator; a negative length
  // counts as 0.
  std::string given(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
  mFStringGet(text, length, given.data(), static_cast<INT4>(given.size()), MTRUE);
  given.resize(lstrlenA(given.c_str()));
  char folder[MAX_PATH + 1] = "";
  GetTempPathA(MAX_PATH, folder);
  std::string path = folder;
  // A folder without a final backslash gets one; an empty folder gives "\" and the name.
  if (path.empty() || path.back() != '\\') path += '\\';
  path += given;
  mFStringSet(text, length, path.c_str());
}

// The buffer holds the file name on entry and the path afterwards, cut to size if need be. On a
// result of 0 it is unchanged.
INT4 mGetProgramFolderFile(char* name, INT4 size) {
  if (!name || size <= 0) return 0;
  char program[MAX_PATH];
  if (GetModuleFileNameA(nullptr, program, MAX_PATH) == 0) return 0;
  const std::string path = mMakeProgramDirPath(name);
  lstrcpynA(name, path.c_str(), size);
  return lstrlenA(name);
}

// A missing file and an empty one both give 0. The size comes in two 32-bit halves: high 1 and low
// 0 make 4294967296.
uint64_t mGetFileSize(const char* name) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!name || !GetFileAttributesExA(name, GetFileExInfoStandard, &data)) return 0;
  return (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

void mCharToOem(const char* text, char* out) {
  mAssert("FALSE", "PlatformServices", __LINE__, MFALSE, 0);
  CharToOemA(text, out);
}

void mOemToChar(const char* text, char* out) {
  mAssert("FALSE", "PlatformServices", __LINE__, MFALSE, 0);
  OemToCharA(text, out);
}

HWND mMDIGetActive(HWND client) { return reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0)); }

// The menu bar belongs to the frame, the client's parent, so that is the window whose bar is
// redrawn.
void mMDIRefreshMenu(HWND client) {
  SendMessageA(client, WM_MDIREFRESHMENU, 0, 0);
  DrawMenuBar(GetParent(client));
}

void mMDIActivate(HWND client, HWND child) { SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0); }
void mPostMDIActivate(HWND client, HWND child) {
  PostMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
}

void mMDISetMenu(HWND client, HMENU menu, HMENU windowMenu, bool refresh) {
  SendMessageA(client, WM_MDISETMENU, reinterpret_cast<WPARAM>(menu), reinterpret_cast<LPARAM>(windowMenu));
  if (refresh) DrawMenuBar(GetParent(client));
}

void mPostMDISetMenu(HWND client, HMENU menu, HMENU windowMenu, bool refresh) {
  PostMessageA(client, WM_MDISETMENU, reinterpret_cast<WPARAM>(menu), reinterpret_cast<LPARAM>(windowMenu));
  // The refresh is queued behind the new menu and so is handled after it; redrawing at once, as
  // mMDISetMenu does, would still show the old bar.
  if (refresh) PostMessageA(client, WM_MDIREFRESHMENU, 0, 0);
}

// The comparison ignores case, so the spelling of the registered class name does not matter.
INT4 mIsMDIClient(HWND window) {
  char name[32] = "";
  if (!window || !GetClassNameA(window, name, sizeof name)) return 0;
  return lstrcmpiA(name, "MDICLIENT") == 0 ? 1 : 0;
}

INT4 mIsWindowMaximized(HWND window) { return (GetWindowLongA(window, GWL_STYLE) & WS_MAXIMIZE) ? 1 : 0; }

// EM_LINESCROLL takes the characters first and the lines second, the reverse of this function's
// parameters.
void mEditLineScroll(HWND edit, INT4 lines, INT4 characters) { SendMessageA(edit, EM_LINESCROLL, characters, lines); }

// Either pointer may be null when the caller wants only one end.
void mEditGetSel(HWND edit, INT4* start, INT4* end) {
  DWORD first = 0, last = 0;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
  if (start) *start = static_cast<INT4>(first);
  if (end) *end = static_cast<INT4>(last);
}

// The pair -1, -1 puts the caret at the end of the text. Other values go through unchanged, so 0,
// -1 selects the whole text as Windows defines it.
void mEditSetSel(HWND edit, INT4 start, INT4 end, bool noScroll) {
  if (start == -1 && end == -1) start = end = GetWindowTextLengthA(edit);
  SendMessageA(edit, EM_SETSEL, start, end);
  if (!noScroll) SendMessageA(edit, EM_SCROLLCARET, 0, 0);
}

void mPostEditSetSel(HWND edit, INT4 start, INT4 end, bool noScroll) {
  // The end is measured now, not when the message is handled; text added in between lies behind
  // the caret.
  if (start == -1 && end == -1) start = end = GetWindowTextLengthA(edit);
  PostMessageA(edit, EM_SETSEL, start, end);
  if (!noScroll) PostMessageA(edit, EM_SCROLLCARET, 0, 0);
}

// The result is 0 when the message or code is refused. Code and position share one parameter at 16
// bits each, so a position above 65535 loses its upper part.
INT4 mSendScrollMessage(HWND window, UINT message, INT4 code, INT4 position, HWND control) {
  if (!ScrollMessage(message, code)) return 0;
  SendMessageA(window, message, MAKEWPARAM(code, position), reinterpret_cast<LPARAM>(control));
  return 1;
}

// Here 0 can also mean that the message could not be queued.
INT4 mPostScrollMessage(HWND window, UINT message, INT4 code, INT4 position, HWND control) {
  if (!ScrollMessage(message, code)) return 0;
  return PostMessageA(window, message, MAKEWPARAM(code, position), reinterpret_cast<LPARAM>(control)) ? 1 : 0;
}

DWORD mGetCurrentThreadId() { return GetCurrentThreadId(); }
DWORD mGetWindowThreadId(HWND window) { return GetWindowThreadProcessId(window, nullptr); }
BOOL mEnumThreadWindows(DWORD thread, WNDENUMPROC callback, LPARAM data) {
  return EnumThreadWindows(thread, callback, data);
}
LONG mGetWindowLong(HWND window, INT4 index) { return GetWindowLongA(window, index); }

// A result of 0 means no cursor: kind -1 asks for that, and an unknown kind gives it after an
// assertion. Only kind 4 depends on yielding, with 102 in place of the wait cursor.
UINT4 mCursorOfKind(INT4 kind, bool yielding) {
  switch (kind) {
    case -1:
      return 0;
    case 0:
    case 1:
      return kArrowCursor;
    case 2:
      return kCursor301;
    case 3:
      return kCursor302;
    case 4:
      return yielding ? kYieldCursor : kWaitCursor;
    default:
      mAssert("MFALSE", "PlatformServices", __LINE__, MFALSE, 0);
      return 0;
  }
}

// Does nothing for a kind without a cursor or while there is no cursor stack.
void mSetCursorKind(INT4 kind) {
  const UINT4 cursor = mCursorOfKind(kind, mIsYieldOn() != 0);
  if (cursor != 0 && mGetCursorStack()) mCursorSet(mGetCursorStack(), cursor);
}

// The strip uncovered by the move is invalidated and erased, so the window repaints it at its next
// WM_PAINT. A null rectangle stands for the whole client area.
void mScrollWindowArea(HWND window, INT4 dx, INT4 dy, const RECT* scroll, const RECT* clip) {
  ScrollWindowEx(window, dx, dy, scroll, clip, nullptr, nullptr, SW_INVALIDATE | SW_ERASE);
}
