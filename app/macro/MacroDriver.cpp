// The compile driver and the call references (see MacroRun.h).
#include "macro/MacroRun.h"

#include <windows.h>

#include <algorithm>

#include "compute/ErrorRecorder.h"
#include "interp/InternalCheck.h"
#include "interp/OutputLine.h"
#include "interp/SessionFiles.h"
#include "interp/SessionUnits.h"
#include "macro/MacroCompiler.h"
#include "macro/MacroErrors.h"
#include "macro/MacroProcessor.h"
#include "macro/MacroText.h"

namespace {

constexpr INT4 kMaxFiles = 100;  // a call target keeps 100 routines per file
constexpr size_t kFileNameLength = 260;

void ForcedLine(const std::string& text) {
  OUTTEXT(static_cast<INT4>(text.size()), text.data());
  OUTFLUSH();
}

bool Exists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The macro file's path: ".MAC" added to a name without extension; the current
// folder first, then MACROS\ below the program's folder.
std::string MacroPath(std::string name) {
  const size_t slash = name.find_last_of("\\/:");
  const size_t dot = name.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) name += ".MAC";
  if (Exists(name)) return name;
  const bool bare = slash == std::string::npos;
  if (bare) {
    const std::string other = mProgramFolder().programFolder() + "MACROS\\" + name;
    if (Exists(other)) return other;
  }
  return name;
}

// The name after the call keyword of a line (%NAME, MC NAME, MCEX NAME, CALL NAME).
std::string CalledName(const std::string& line) {
  INT4 p = 1;
  const INT4 last = static_cast<INT4>(line.size());
  mScanToken(line, p, last);
  return MCFNAM(line, p, last);
}

// Compiles one file; false when it could not be opened.
bool CompileFile(MacroInvocation& run, INT4 index) {
  const std::string name = run.files[static_cast<size_t>(index)].name;
  if (name.empty()) {
    const char text[] = "No name for macro file.";
    OUTERROR(static_cast<INT4>(sizeof text - 1), text);
    return false;
  }
  if (mMacroProcessor().debugOn) ForcedLine("* Opening file " + name);
  const std::string path = MacroPath(name);
  const INT4 unit = mUnitFree();
  const INT4 status = mUnitOpenInput(unit, path.c_str());
  if (status != 0) {
    mReportFileOpenFailure(status, path.c_str());
    return false;
  }
  MacroLineFetch fetch = [unit](std::string& line) {
    char buffer[512];
    INT4 n = 0;
    if (mUnitReadLine(unit, buffer, static_cast<INT4>(sizeof buffer), n) != 0) return false;
    line.assign(buffer, static_cast<size_t>(std::max(n, 0)));
    return true;
  };
  MacroFile& file = run.files[static_cast<size_t>(index)];
  const INT4 routines = MCGTMD(fetch, file);
  mUnitClose(unit);
  file.compiled = true;
  if (index == 0) run.routines = routines;
  if (routines > 0) MCREFR(run, index);
  return true;
}

}  // namespace

std::string MCFNAM(const std::string& text, INT4 position, INT4 last) {
  last = std::min<INT4>(last, static_cast<INT4>(text.size()));
  while (last >= position && text[static_cast<size_t>(last) - 1] == ' ') --last;
  if (last >= position && (text[static_cast<size_t>(last) - 1] == '.' || text[static_cast<size_t>(last) - 1] == ';'))
    --last;
  INT4 p = position;
  while (p <= last && text[static_cast<size_t>(p) - 1] == ' ') ++p;
  if (p > last) return {};
  std::string name;
  if (text[static_cast<size_t>(p) - 1] == '\'') {
    const size_t close = text.find('\'', static_cast<size_t>(p));
    if (close == std::string::npos || static_cast<INT4>(close) >= last) {
      REPERR(45, 4);
      return {};
    }
    name = text.substr(static_cast<size_t>(p), close - static_cast<size_t>(p));
  } else {
    INT4 q = p;
    while (q <= last && text[static_cast<size_t>(q) - 1] != ' ') ++q;
    name = text.substr(static_cast<size_t>(p) - 1, static_cast<size_t>(q - p));
  }
  if (name.size() >= kFileNameLength) {
    REPERR(92, 4);
    return {};
  }
  return name;
}

void MCREFR(MacroInvocation& run, INT4 index) {
  MacroFile& file = run.files[static_cast<size_t>(index)];
  MacroCodeStore& code = file.code;
  const INT4 routines = code.At(1);
  const INT4 directory = code.At(2);
  for (INT4 r = 0; r < routines; ++r) {
    const INT4 R = code.At(directory + r);
    const INT4 base = R + kRoutineHeaderWords;
    const INT4 length = code.At(R + 6);
    for (INT4 i = 0; i < length; i += code.At(base + i + 1)) {
      if (code.At(base + i) != 1) continue;
      const std::string line = file.text.Text(code.At(base + i + 4), code.At(base + i + 3));
      INT4 p = 1;
      const std::string first = mScanToken(line, p, static_cast<INT4>(line.size())).text;
      const char c = first.empty() ? ' ' : first[0];
      const std::string name = CalledName(line);
      INT4 link = -1;
      if (c == '%' || c == 'M' || c == 'm') {
        auto found = std::find_if(run.files.begin(), run.files.end(),
                                  [&](const MacroFile& f) { return mSameText(f.name, name); });
        if (found == run.files.end()) {
          if (static_cast<INT4>(run.files.size()) >= kMaxFiles) {
            mMacroError(46, 6);
            return;
          }
          run.files.push_back(MacroFile{name});
          found = run.files.end() - 1;
        }
        link = static_cast<INT4>(found - run.files.begin()) * 100;
      } else if (c == 'C' || c == 'c') {
        MacroFile& self = run.files[static_cast<size_t>(index)];
        for (INT4 k = 0; k < routines && link < 0; ++k) {
          const INT4 at = self.code.At(self.code.At(directory + k));
          const size_t end = self.text.chars.find('$', static_cast<size_t>(at));
          if (mSameText(self.text.chars.substr(static_cast<size_t>(at), end - static_cast<size_t>(at)), name))
            link = index * 100 + k;
        }
        if (link < 0) mMacroError(18, 4, name);
      } else {
        OUTASSERT(FSTRING{const_cast<char*>("MCREFR  "), 8}, 8, FSTRING{const_cast<char*>("000100"), 6}, 6);
      }
      run.files[static_cast<size_t>(index)].code.Ref(base + i + 2) = link;
    }
  }
}

bool MCMODU(MacroInvocation& run) {
  MacroProcessor& m = mMacroProcessor();
  const INT4 callerSeverity = m.worstSeverity;
  m.worstSeverity = 0;
  if (m.debugOn) {
    ForcedLine(std::string("* DEBUGGING ON.") + (m.plugOn ? "* PLUGGING-ALONG ON." : "* PLUGGING-ALONG OFF.") +
               (m.swapOn ? "* SWAPPING ON." : "* SWAPPING OFF."));
    ForcedLine("* Starts compilation ...");
  }
  run.files.clear();
  run.files.push_back(MacroFile{CalledName(run.line)});
  INT4 worst = 0;
  bool ok = true;
  for (size_t index = 0; index < run.files.size(); ++index) {
    if (!CompileFile(run, static_cast<INT4>(index))) {
      ok = false;
      break;
    }
    worst = std::max(worst, m.worstSeverity);
    if (mErrorState().NOSTOR > 0 || m.worstSeverity > 5) break;
    m.worstSeverity = 0;
  }
  m.worstSeverity = std::max({worst, m.worstSeverity, callerSeverity});
  return ok && mErrorState().NOSTOR == 0 && m.worstSeverity <= 5;
}
