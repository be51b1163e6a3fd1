// The fatal path of the program when memory cannot be had: the emergency save of
// the session, the memory message and the fatal exit, and the movable-block
// allocation that takes that path (see MemoryReserve.h).
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "files/store/ProjectServices.h"
#include "qvxbase.h"
#include "resources/ProgramStrings.h"
#include "shell/MemoryReserve.h"
#include "shell/ShellFrame.h"

namespace {

constexpr char kFatalCaption[] = "QUORVEX - FATAL ERROR";
constexpr char kSaveFile[] = "QVXSAVE.QXJ";
constexpr char kMemoryMessage[] =
    "There is not enough Windows memory to proceed.  Please consult your Quorvex documentation on resolving memory "
    "problems.  ";
constexpr char kRestartText[] = "You should probably restart Windows";

// The emergency save, then the message saying what it did, over the active window.
void SaveAndTell() {
  char folder[512] = "";
  GetCurrentDirectoryA(sizeof folder, folder);
  const std::string path = mEmergencySavePath(folder);
  const bool saved = mAutoSaveProject() != 0;
  const std::string text = mFatalMemoryMessage(saved, path);
  mMessageBox(text.c_str(), kFatalCaption, MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL);
}

// The fatal allocation's end: the save and the message, then the application-fatal
// exit.
void EndAfterAllocationFailure() {
  SaveAndTell();
  mMessageBox(kRestartText, kProductName, MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL);
  mEndProgram(kFatalExitCode);
}

}  // namespace

std::string mEmergencySavePath(std::string_view folder) {
  std::string path(folder);
  if (path.empty() || path.back() != '\\') path += '\\';
  return path + kSaveFile;
}

std::string mFatalMemoryMessage(bool saved, std::string_view path) {
  std::string text = kMemoryMessage;
  if (saved) {
    text += "Meanwhile, your session has been saved in ";
    text += path;
    text += ".  ";
  } else {
    text += "Your session could not be saved.  ";
  }
  return text;
}

INT4 mAutoSaveProject() {
  char folder[512] = "";
  const DWORD length = GetCurrentDirectoryA(sizeof folder, folder);
  if (length == 0 || length >= sizeof folder) return 0;
  const std::string path = mEmergencySavePath(folder);
  if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
    const char* format = mProgramString(IDS_REPLACE_EXISTING_FILE);
    std::string question(std::strlen(format) + path.size(), '\0');
    question.resize(static_cast<size_t>(snprintf(question.data(), question.size() + 1, format, path.c_str())));
    if (mMessageBox(question.c_str(), mProgramString(IDS_SAVE_WORKSHEET_AS),
                    MB_YESNO | MB_DEFBUTTON2 | MB_ICONEXCLAMATION) != IDYES)
      return 0;
  }
  // The project save answers 0 when the file was written.
  return mSaveProjectFile(path.c_str()) == 0 ? 1 : 0;
}

void mMemAllocErrorHandler() {
  SaveAndTell();
  mEndProgram(kFatalExitCode);
}

HGLOBAL qvxAlloc(UINT flags, SIZE_T size, const char* file, UINT4 line) {
  if (HGLOBAL block = GlobalAlloc(flags, size)) return block;
  const DWORD error = GetLastError();
  char text[600];
  snprintf(text, sizeof text,
           "Memory Allocation Error:\nFile:%s Line:%lu\nqvxAlloc->GlobalAlloc( %lu, %llu)\nFailed with "
           "mGetLastError()==%lu",
           file ? file : "", static_cast<unsigned long>(line), static_cast<unsigned long>(flags),
           static_cast<unsigned long long>(size), static_cast<unsigned long>(error));
  mMessageBox(text, "Utility_w", MB_OK | MB_ICONSTOP);
  EndAfterAllocationFailure();
  return nullptr;  // reached only when a test's exit hook returns
}

HGLOBAL qvxReAlloc(HGLOBAL block, SIZE_T size, UINT flags) {
  if (HGLOBAL moved = GlobalReAlloc(block, size, flags)) return moved;
  const DWORD error = GetLastError();
  char text[300];
  snprintf(text, sizeof text, "qvxAlloc->GlobalReAlloc( %llu, %llu, %lu) failed with error code: %lu",
           static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(block)), static_cast<unsigned long long>(size),
           static_cast<unsigned long>(flags), static_cast<unsigned long>(error));
  mMessageBox(text, "Utility_w", MB_OK | MB_ICONSTOP);
  EndAfterAllocationFailure();
  return nullptr;
}
