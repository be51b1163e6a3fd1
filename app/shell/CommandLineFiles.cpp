// The files named on the program's command line (see CommandLineFiles.h).
#include "shell/CommandLineFiles.h"

#include <windows.h>
#include <shellapi.h>

#include <deque>
#include "qvxlateload.h"

namespace {

// The argument in the program's ANSI code page, upper-cased by the platform's
// rules for that text.
std::string UpperAnsi(std::wstring text) {
  if (text.empty()) return {};
  CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
  const int n = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                    nullptr);
  std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
  if (n > 0)
    WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

}  // namespace

CommandLineFilesState& mCommandLineFiles() {
  static CommandLineFilesState state;
  return state;
}

namespace {

// The request of a whole command line, whose first word names the program.
CommandLineRequest FromWholeLine(const wchar_t* line) {
  CommandLineRequest request;
  int count = 0;
  LPWSTR* argv = qvxlate::CommandLineToArgvW(line, &count);
  if (argv == nullptr) return request;
  std::vector<std::string> words;
  for (int i = 1; i < count; ++i) {
    std::string word = UpperAnsi(argv[i]);
    if (!word.empty()) words.push_back(std::move(word));
  }
  LocalFree(argv);
  if (!words.empty() && words[0].rfind("/P", 0) == 0) {
    request.print = true;
    size_t first = 0;
    if (words[0].size() > 2) {
      words[0].erase(0, 2);  // "/PNAME.QXW"
    } else {
      first = 1;
    }
    // Only the first name is printed.
    if (first < words.size()) request.files.push_back(words[first]);
    return request;
  }
  request.files = std::move(words);
  return request;
}

}  // namespace

CommandLineRequest mSplitCommandLine(const wchar_t* arguments) {
  if (arguments == nullptr) return {};
  // CommandLineToArgvW reads its first word by the rules of a program path; a
  // stand-in name takes that place so that every real argument follows the
  // ordinary rules.
  std::wstring line = L"qvxapp ";
  line += arguments;
  return FromWholeLine(line.c_str());
}

CommandLineRequest mSplitProcessCommandLine() { return FromWholeLine(GetCommandLineW()); }

UINT4 mClassifyCommandLine(const CommandLineRequest& request) {
  mCommandLineFiles().queue.assign(request.files.begin(), request.files.end());
  return request.print ? kFramePrintFile : 0;
}

size_t mQueuedCommandLineFiles() { return mCommandLineFiles().queue.size(); }

bool mTakeCommandLineFile(std::string& name) {
  if (mCommandLineFiles().queue.empty()) return false;
  name = std::move(mCommandLineFiles().queue.front());
  mCommandLineFiles().queue.pop_front();
  return true;
}

INT4 mPostCommandLineFiles(MHWND frame) {
  INT4 posted = 0;
  for (size_t i = 0; i < mCommandLineFiles().queue.size(); ++i)
    if (PostMessageA(static_cast<HWND>(frame), kFrameOpenFile, 0, 0)) ++posted;
  return posted;
}
