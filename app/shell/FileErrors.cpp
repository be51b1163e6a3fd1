// The report of a failed file operation (see FileErrors.h).
#include "shell/FileErrors.h"

#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dataedit/DataEditorServices.h"
#include "interp/OutputBridge.h"
#include "qvxbase.h"
#include "shell/PlatformServices.h"
#include "shell/ShellFrame.h"

namespace {

// Turns a failed file operation into one line of text and shows it either in a message box or in
// the output stream, depending on the data editor. An operating-system error takes precedence over
// the run-time number passed in, except when that number means a full disk. The run-time table is
// consulted only when the system has nothing to report, so a failure yields at most one line. The
// returned number tells the caller which of the two was shown.
constexpr char kPrefix[] = "* ERROR *";

// The texts of the DOS error numbers 1 to 35 (number 2 has texts of its own).
constexpr const char* kDosErrors[36] = {
    "",                       // 0
    "",                       // 1
    "Disk Is Full",           // 2
    "Path Not Found",         // 3
    "Too Many Open Files",    // 4
    "Access Denied",          // 5
    "", "", "", "", "",       // 6 to 10
    "Invalid Format",         // 11
    "Access Code Invalid",    // 12
    "Data Invalid",           // 13
    "",                       // 14
    "Disk Drive Invalid",     // 15
    "Attempt to Remove Current Directory",  // 16
    "",                       // 17
    "No More Files",          // 18
    "Disk Write Protected",   // 19
    "Unknown Unit",           // 20
    "Drive Not Ready",        // 21
    "",                       // 22
    "CRC Error",              // 23
    "",                       // 24
    "Seek Error",             // 25
    "Unknown Medium",         // 26
    "Sector Not Found",       // 27
    "",                       // 28
    "Write Fault",            // 29
    "Read Fault",             // 30
    "General Failure",        // 31
    "Sharing Violation",      // 32
    "Lock Violation",         // 33
    "",                       // 34
    "FCB Unavailable",        // 35
};

// The format must hold exactly one %s, which ShowFormatted fills with the prefix.
struct RunTimeError {
  INT4 number;
  const char* format;
};
constexpr RunTimeError kRunTimeErrors[] = {
    {6410, "%s File already locked or unlocked"},
    {6411, "%s File deadlock"},
    {6412, "%s SHARE not installed"},
    {6414, "%s Disk Write Protected"},
    {6415, "%s File already exists"},
    {6416, "%s File not found"},
    {6417, "%s Too many files open"},
    {6421, "%s File read-only or locked against writing"},
    {6422, "%s No space left on disk"},
    {6500, "%s File locked"},
    {6501, "%s End of file"},
};
constexpr INT4 kNoSpaceLeft = 6422;

// Null marks a number without an entry; the table has gaps, such as 6413, so it is searched and
// not indexed.
const char* RunTimeFormat(INT4 number) {
  for (const RunTimeError& e : kRunTimeErrors)
    if (e.number == number) return e.format;
  return nullptr;
}

void ShowFormatted(const char* format) {
  char text[200];
  snprintf(text, sizeof text, format, kPrefix);
  mShowFileErrorText(text);
}

}  // namespace

INT4 mReportCriticalError(bool isWrite) {
  INT4 number = mGetCriticalErrorInfo();
  // The C run-time's DOS error is only the fallback for when no critical error was recorded.
  if (number == 0) number = static_cast<INT4>(*__doserrno());
  // Keeps the index inside the 36 entries of kDosErrors.
  if (number < 1 || number > 35) return 0;
  std::string text = std::string(kPrefix) + " ";
  if (number == 2)
    text += isWrite ? "Invalid File Name  or  Out Of Disk Space." : "File Not Found.";
  else
    text += kDosErrors[number];
  mShowFileErrorText(text.c_str());
  return number;
}

INT4 mFormatFileError(INT4 number, bool isWrite) {
  // Handled before the system error is looked at, so that no other system error can replace the
  // disk-full text.
  if (number == kNoSpaceLeft) {
    ShowFormatted(RunTimeFormat(number));
    return number;
  }
  // For 6416 with system error 2 pending on a read, this shows "* ERROR * File Not Found." and
  // returns 2; with no system error the table's text is shown and 6416 returned.
  if (const INT4 reported = mReportCriticalError(isWrite)) return reported;
  const char* format = RunTimeFormat(number);
  if (!format) {
    // An unknown number shows nothing unless Shift is held down; the result is 0 either way.
    if (mShiftHeldBeep()) {
      char text[200];
      snprintf(text, sizeof text,
               "%s Unrecognized error number (%lu) occured. Please report this to QUORVEX Tech Support", kPrefix,
               static_cast<unsigned long>(number));
      mMessageBox(text, "CritError", MB_OK | MB_SYSTEMMODAL);
    }
    return 0;
  }
  ShowFormatted(format);
  return number;
}

void mShowFileErrorText(const char* text) {
  if (mDEReportsErrorsInBox()) {
    mMessageBox(text, kProductName, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  mStreamPutText(text);
  mStreamForceLine();
}

INT4 mShiftHeldBeep() {
  // The high bit of the key state means down; the low bit is only the toggle state and is masked
  // out.
  if (!(GetKeyState(VK_SHIFT) & 0x8000)) return 0;
  MessageBeep(MB_OK);
  return 1;
}
