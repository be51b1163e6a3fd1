// The platform layer: error codes, scroll messages, file dates and listings, edit
// selections, temporary names, cursor kinds and running a program.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell/PlatformServices.h"
#include "test_support.h"

namespace {

// Runs the platform layer against the system itself: the thread's last error, small windows made
// for one test, files in a temporary folder and a child process. Scroll messages are caught by a
// window procedure that stores them in g_received, which the test empties before each call. The
// file tests take their files from TempFolder, which gives each a known local write time, so the
// date fields can be compared exactly. Figures that differ between machines are only checked for
// being above zero.
TEST(PlatformServices, TheLastErrorBecomesAPortableCodeAndIsCleared) {
  const struct {
    DWORD error;
    INT4 code;
  } cases[] = {
      {0, 0},  {1, 1},  {5, 5},   {35, 35},  // the DOS numbers pass
      {39, 2}, {112, 2}, {123, 2},          // disk full and an invalid name
      {53, 3},                              // network path not found
      {36, 0}, {80, 0}, {183, 0},           // anything else
  };
  for (const auto& c : cases) {
    SetLastError(c.error);
    EXPECT_EQ(mGetCriticalErrorInfo(), c.code) << c.error;
    // Reading the code also resets it, so a second call gives 0 even where the first gave 5.
    EXPECT_EQ(mGetCriticalErrorInfo(), 0) << c.error;
  }
}

TEST(PlatformServices, MemoryAndResourceFigures) {
  for (INT4 kind : {0, 2, 3, 7}) EXPECT_EQ(mGetFreeResources(kind), 100);
  EXPECT_GT(mGetFreeMemory(7), 0u);
  EXPECT_GT(mGetFreeMemory(8), 0u);
  // 6 and 9 lie just outside the two kinds that give a figure, 7 and 8.
  EXPECT_EQ(mGetFreeMemory(6), 0u);
  EXPECT_EQ(mGetFreeMemory(9), 0u);
  EXPECT_GT(mGetFreeSpace(), 0u);
}

// A window that keeps the scroll messages it receives.
std::vector<std::pair<UINT, WPARAM>> g_received;
// No message loop runs between the call under test and the check, so a scroll message is stored
// here only if it is delivered during the call.
LRESULT CALLBACK KeepScrolls(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_HSCROLL || message == WM_VSCROLL) g_received.emplace_back(message, wParam);
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND ScrollTarget() {
  WNDCLASSA kind{};
  kind.lpfnWndProc = &KeepScrolls;
  kind.hInstance = GetModuleHandleA(nullptr);
  kind.lpszClassName = "QvxScrollTarget";
  RegisterClassA(&kind);
  // The HWND_MESSAGE parent makes a message-only window: it is not shown and gets no broadcasts,
  // so little besides the test's own messages reaches it.
  return CreateWindowExA(0, "QvxScrollTarget", "", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, kind.hInstance, nullptr);
}

TEST(PlatformServices, OnlyTheKnownScrollCodesAreSent) {
  const HWND target = ScrollTarget();
  ASSERT_NE(target, nullptr);
  const struct {
    UINT message;
    INT4 code;
    bool sent;
  } cases[] = {
      {WM_VSCROLL, 0, true},  {WM_VSCROLL, 1, true}, {WM_HSCROLL, 2, true}, {WM_HSCROLL, 3, true},
      {WM_VSCROLL, 4, true},  {WM_VSCROLL, 5, false},  // thumb tracking
      {WM_VSCROLL, 6, true},  {WM_VSCROLL, 7, true},   {WM_HSCROLL, 8, true}, {WM_VSCROLL, 9, false},
      {WM_VSCROLL, -1, false}, {WM_COMMAND, 1, false},
  };
  for (const auto& c : cases) {
    g_received.clear();
    // The position 77 must arrive in the high word of wParam and the code in the low word. A
    // refused code, or a message that is no scroll message, gives 0 and sends nothing.
    EXPECT_EQ(mSendScrollMessage(target, c.message, c.code, 77, nullptr), c.sent ? 1 : 0) << c.code;
    // Has to stop the test on a wrong count, because the first element is read next.
    ASSERT_EQ(g_received.size(), c.sent ? 1u : 0u) << c.code;
    if (c.sent) {
      EXPECT_EQ(g_received[0].first, c.message);
      EXPECT_EQ(LOWORD(g_received[0].second), c.code);
      EXPECT_EQ(HIWORD(g_received[0].second), 77);
    }
  }
  DestroyWindow(target);
}

SYSTEMTIME LocalTime(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second) {
  SYSTEMTIME time{};
  time.wYear = year;
  time.wMonth = month;
  time.wDay = day;
  time.wHour = hour;
  time.wMinute = minute;
  time.wSecond = second;
  return time;
}

// A folder of its own for the file tests.
class TempFolder {
 public:
  // The process id keeps test programs running side by side apart, and files left under the same
  // name are removed first. Within one process only one object may live at a time, as a second
  // would delete the first one's files.
  TempFolder() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    path_ = std::filesystem::path(temp) / ("qvx_platform_" + std::to_string(GetCurrentProcessId()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  // A new file written at the local time given.
  std::string File(const char* name, const SYSTEMTIME& local) const {
    const std::string path = (path_ / name).string();
    // The unnamed stream closes at the end of the statement. The open below shares the file with
    // nobody and would fail while the stream still held it.
    std::ofstream(path) << "x";
    FILETIME localTime, written;
    SystemTimeToFileTime(&local, &localTime);
    // This conversion applies the offset in force today, not the one of the given date, so a
    // reader that converts back in the same way gets the given clock time in every season.
    LocalFileTimeToFileTime(&localTime, &written);
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    SetFileTime(file, nullptr, nullptr, &written);
    CloseHandle(file);
    return path;
  }
  std::string Path(const char* name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

TEST(PlatformServices, FileDatesAreTheLocalTimeInTheDosFields) {
  TempFolder folder;
  const std::string path = folder.File("written.txt", LocalTime(2024, 3, 5, 14, 35, 27));
  // The nines show up any field the call leaves unwritten.
  INT4 stamp[6] = {9, 9, 9, 9, 9, 9};
  ASSERT_EQ(mGetFileDateTime(path.c_str(), stamp), 1);
  // Years count from 1900, so 2024 is 124, while months count from 1.
  const INT4 expected[6] = {124, 3, 5, 14, 35, 13};  // 27 seconds are 13 two-second steps
  for (int i = 0; i < 6; ++i) EXPECT_EQ(stamp[i], expected[i]) << i;

  // A missing file must also clear the fields, which still hold the date read above.
  EXPECT_EQ(mGetFileDateTime(folder.Path("missing.txt").c_str(), stamp), 0);
  for (INT4 field : stamp) EXPECT_EQ(field, 0);
}

TEST(PlatformServices, AListingVisitsEveryMatchWithItsDate) {
  TempFolder folder;
  const SYSTEMTIME local = LocalTime(1999, 12, 31, 23, 59, 59);
  folder.File("a.qvx", local);
  folder.File("b.qvx", local);
  folder.File("c.txt", local);
  std::vector<std::string> names;
  FileListing* listing = mFindFirstFile(folder.Path("*.qvx").c_str());
  ASSERT_NE(listing, nullptr);
  // The first match is already in the listing when it is returned, so the loop tests only after
  // using it. The listing is reused for the next match, hence the copied name.
  do {
    names.emplace_back(listing->name);
    EXPECT_EQ(listing->year, 99);
    EXPECT_EQ(listing->month, 12);
    EXPECT_EQ(listing->day, 31);
    EXPECT_EQ(listing->hour, 23);
    EXPECT_EQ(listing->minute, 59);
    EXPECT_EQ(listing->twoSeconds, 29);
  } while (mFindNextFile(listing));
  mFindClose(listing);
  // The order of the matches depends on the file system.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.qvx", "b.qvx"}));
  EXPECT_EQ(mFindFirstFile(folder.Path("*.none").c_str()), nullptr);
}

TEST(PlatformServices, SelectingMinusOneTwiceLeavesTheCaretAtTheEnd) {
  const HWND edit = CreateWindowExA(0, "EDIT", "hello world", WS_POPUP | ES_AUTOHSCROLL, 0, 0, 40, 20, nullptr,
                                    nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(edit, nullptr);
  mEditSetSel(edit, 0, 5, true);
  INT4 start = -9, end = -9;
  mEditGetSel(edit, &start, &end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 5);
  mEditSetSel(edit, -1, -1, false);
  // Either pointer may be null when only one end is wanted. Both ends are now 11, the length of
  // the text.
  mEditGetSel(edit, &start, nullptr);
  mEditGetSel(edit, nullptr, &end);
  EXPECT_EQ(start, 11);
  EXPECT_EQ(end, 11);
  EXPECT_EQ(mIsMDIClient(edit), 0);
  DestroyWindow(edit);
}

TEST(PlatformServices, AnMdiClientIsKnownByItsClassInAnyCase) {
  const HWND frame = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
  // The MDI client class reads this structure when it is created, so it must be passed even though
  // it is empty.
  CLIENTCREATESTRUCT client{};
  const HWND mdi = CreateWindowExA(0, "mdiclient", "", WS_CHILD, 0, 0, 100, 100, frame, nullptr,
                                   GetModuleHandleA(nullptr), &client);
  ASSERT_NE(mdi, nullptr);
  EXPECT_EQ(mIsMDIClient(mdi), 1);
  EXPECT_EQ(mMDIGetActive(mdi), nullptr);
  EXPECT_EQ(mIsWindowMaximized(mdi), 0);
  DestroyWindow(frame);
}

TEST(PlatformServices, TheTemporaryFolderIsFollowedByTheGivenText) {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  std::string expected = folder;
  if (expected.back() != '\\') expected += '\\';
  expected += "QVXTEMP";
  constexpr INT4 kLength = 200;
  // The text is both input and output: 7 characters and 193 blanks, with its length passed along.
  // The result must be padded with blanks to all 200 again.
  std::string text = "QVXTEMP" + std::string(kLength - 7, ' ');
  mGetTempFolderPath(FSTRING{text.data(), kLength}, kLength);
  expected.resize(kLength, ' ');
  EXPECT_EQ(text, expected);
}

TEST(PlatformServices, CursorKinds) {
  const struct {
    INT4 kind;
    bool yielding;
    UINT4 cursor;
  } cases[] = {
      {-1, false, 0}, {0, false, 32512}, {1, true, 32512},  {2, false, 301},
      {3, false, 302}, {4, true, 102},   {4, false, 32514},
  };
  for (const auto& c : cases) EXPECT_EQ(mCursorOfKind(c.kind, c.yielding), c.cursor) << c.kind;
  // Recording starts after the table, so the one prompt counted comes from kind 5.
  qvxtest::PromptRecorder prompts;
  EXPECT_EQ(mCursorOfKind(5, false), 0u);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_NE(prompts.last().text.find("MFALSE"), std::string::npos);
}

TEST(PlatformServices, ARunProgramIsWaitedForAndAMissingOneGivesTheSystemError) {
  // The result tells whether the program could be run, not how it ended: its exit code 3 does not
  // come through.
  EXPECT_EQ(mExecuteProgram("cmd.exe /c exit 3"), 0);
  EXPECT_EQ(mExecuteProgram("qvx_no_such_program_here.exe"), static_cast<INT4>(ERROR_FILE_NOT_FOUND));
}

}  // namespace
