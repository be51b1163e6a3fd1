// The session files of the statistical side (see SessionFiles.h).
#include "interp/SessionFiles.h"

#include <windows.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "compute/ErrorRecorder.h"
#include "compute/SessionInteraction.h"
#include "compute/VariableAccess.h"
#include "compute/WorkAreaRoom.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/FileErrors.h"
#include "interp/FileNameBuffer.h"
#include "interp/GrammarSupport.h"
#include "interp/SessionFileKinds.h"
#include "interp/SessionFileSlots.h"
#include "interp/SessionUnits.h"
#include "interp/ExecLevels.h"
#include "interp/InterpreterSizes.h"
#include "interp/ReaderState.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/Reader.h"
#include "interp/TextArguments.h"
#include "qvxmessages.h"
#include "qvxservice.h"

namespace {

constinit ServiceSlot<ProgramFolder> g_folder;
constinit ServiceSlot<GraphFileOpened> g_graphFileOpened;

// The parsed command's file name as a text.
std::string CommandFileName() {
  const ParsedCommand& pc = mParsedCommand();
  const INT4 n = pc.FileNameLength < 0 ? 0 : pc.FileNameLength > kFileNameLength ? kFileNameLength : pc.FileNameLength;
  return std::string(pc.FileName.data(), static_cast<size_t>(n));
}

}  // namespace

ProgramFolder& mProgramFolder() { return g_folder.get(); }
GraphFileOpened& mGraphFileOpened() { return g_graphFileOpened.get(); }
void mSetGraphFileOpened(GraphFileOpened* service) { g_graphFileOpened.install(service); }
void GraphFileOpened::opened(const std::string&, INT4, INT4) {}
void mSetProgramFolder(ProgramFolder* folder) { g_folder.install(folder); }

std::string ProgramFolder::programFolder() {
  char path[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, n);
  const size_t slash = folder.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}

namespace {

void OpenExecFile(const std::string& name, INT4& unit, bool showStatus);

bool FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The startup file: a macro is queued as the next keyboard line, an exec file is
// opened for input on a new unit.
void OpenStartupFile(INT4& unit) {
  const std::string folders[] = {"", mProgramFolder().programFolder() + "MACROS\\"};
  for (const std::string& folder : folders) {
    const std::string macro = folder + "STARTUP.MAC";
    if (FileExists(macro)) {
      QUEUELINE(macro.c_str(), static_cast<INT4>(macro.size()));
      return;
    }
    const std::string exec = folder + "STARTUP.QVX";
    if (FileExists(exec)) {
      OpenExecFile(exec, unit, false);
      return;
    }
  }
}

// Whether the name ends in the macro files' extension ".mac" (any case).
bool HasMacroExtension(const std::string& name) {
  const size_t slash = name.find_last_of("\\/");
  const size_t dot = name.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
  std::string extension = name.substr(dot);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".mac";
}

// Opens the file as the input of a new exec level; the level's run counts are left
// to the caller (EXEC sets them; a file opened otherwise is not repeated). A name
// with the macro files' extension is opened only when the user says so.
void OpenExecFile(const std::string& name, INT4& unit, bool showStatus) {
  if (mExecLevels().ExecLevel >= ExecLevels::ExecLevelLimit) {
    REPERR(msg::kTooManyInputFiles, sev::kSevere);
    return;
  }
  if (HasMacroExtension(name) && mFConfirmExecExtension(name.c_str()) != 1) {
    REPERR(msg::kUnnumbered, sev::kSevere);
    return;
  }
  const INT4 fresh = mFreeInputLevelUnit();
  if (fresh == 0) {
    REPERR(msg::kTooManyInputFiles, sev::kSevere);
    return;
  }
  const INT4 status = mUnitOpenInput(fresh, name.c_str());
  if (status != 0) {
    mReportFileOpenFailure(status, name.c_str());
    return;
  }
  ++mExecLevels().ExecLevel;
  mExecLevels().ExecLevelWords[0][mExecLevels().ExecLevel - 1] = mOutputLine().InputUnit;
  mOutputLine().InputUnit = fresh;
  unit = fresh;
  EXCSTK(1, fresh);  // the command-file stack the statistical side asks (ISEXEC)
  if (showStatus) FILESTAT(kKindExecFile, 1, name, 0, true);
}

// The exec file the command names (or the default one), by the kind's rules: the
// extension ".QVX" added to a name without one, the macro folder tried for a bare
// name not in the current folder.
void OpenNamedExecFile(INT4& unit) {
  KindFileName f;
  if (!mKindFileName(kKindExecFile, 1, f)) return;
  if (!FileExists(f.name)) {
    const std::string text = "File not found: " + f.shown;
    mPutError(text);
    return;
  }
  OpenExecFile(f.name, unit, true);
}

void CloseExecFile(INT4 unit) {
  OutputLine& o = mOutputLine();
  // The room of columns the file's LET statements lengthened ends with the file.
  if (mWorkRoomsHeld()) WRKSQZ(mWorkArea());
  mUnitClose(unit);
  EXCSTK(2, unit);
  if (mExecLevels().ExecLevel < 1) {
    o.InputUnit = o.KeyboardUnit;
    return;
  }
  const INT4 previous = mExecLevels().ExecLevelWords[0][mExecLevels().ExecLevel - 1];
  mExecLevels().ExecLevelWords[0][mExecLevels().ExecLevel - 1] = 0;
  --mExecLevels().ExecLevel;
  o.InputUnit = mExecLevels().ExecLevel == 0 || previous == 0 ? o.KeyboardUnit : previous;
}

// The journal: always appended to an existing file (the kind's policy).
void OpenJournal() {
  KindFileName f;
  if (!mKindFileName(kKindJournal, 2, f)) return;
  const bool existed = FileExists(f.name);
  const INT4 policy = mExistingFilePolicy(kKindJournal, mOutputLine().Interactive != 0, f.given, mFileReplaceMode());
  mFileReplaceMode() = 0;
  const INT4 fresh = mUnitFree();
  const INT4 status = mUnitOpenOutput(fresh, f.name.c_str(), policy == 1 ? MTRUE : MFALSE);
  if (status != 0) {
    mReportFileOpenFailure(status, f.name.c_str());
    return;
  }
  mReaderState().JournalUnit = fresh;
  FILESTAT(kKindJournal, 2, f.name, policy, existed);
  // The journal is written in place: opening it replaced the old file.
  if (existed && (policy == 2 || policy == 4)) mReplacedNote();
}

// The name of a graph file: the command's or the default one, with the
// extension when it has none and, for a graph of several saved one by one, the
// graph's number.
std::string GraphFileName(INT4 kind) {
  std::string name = mParsedCommand().FileNameGiven != 0 ? CommandFileName() : std::string();
  if (name.empty()) name = kGraphFileDefaultName;
  const size_t slash = name.find_last_of("\\/");
  const size_t dot = name.find('.', slash == std::string::npos ? 0 : slash + 1);
  if (dot == std::string::npos) {
    if (name.size() + 4 <= static_cast<size_t>(kFileNameLength)) {
      name += kGraphFileExtension;
    } else {
      mPutLine("* NOTE  * Length of filename plus file extension is greater than 260.");
      mPutLine("          Cannot add file extension.");
    }
  }
  const INT4 g = mGraphFileNumber();
  if (kind == kFileGraphWrite && g >= 1 && g <= 999) name = mGraphFileNameWithNumber(name, g);
  return name;
}

// The answer given to the replace question for the first graph a command saves;
// the later graphs of that command are replaced without asking when it was Yes.
// Before any such question it counts as No.
bool& RememberedReplace() {
  static bool yes = false;
  return yes;
}

// The policy for a graph file to be saved over an existing one (the kind's table;
// from the second graph of a command on, the remembered answer): 2 or 4 when it is
// to be replaced, -1 when the user declined, 3 when refused (reported).
INT4 GraphReplacePolicy(const std::string& name, bool given) {
  const INT4 g = mGraphFileNumber();
  const bool interactive = mOutputLine().Interactive != 0;
  const INT4 policy = g >= 2 ? (RememberedReplace() ? 2 : 4)
                             : mExistingFilePolicy(kKindGraphSave, interactive, given, mFileReplaceMode());
  if (policy == 3 || (policy == 4 && !interactive)) {
    const std::string text = "File already exists: " + name;
    mPutError(text);
    return 3;
  }
  if (policy != 4) return policy;
  std::string field = name;
  const bool yes =
      mFConfirmReplace(FSTRING{field.data(), static_cast<INT4>(field.size())}, static_cast<INT4>(field.size())) == 1;
  if (g < 2) RememberedReplace() = yes;
  return yes ? 4 : -1;
}

// A graph file: opened on a unit without being changed (reading, or appending
// nothing), which tells that it can be used; the graph commands are told its name.
void OpenGraphFile(INT4 kind, INT4& unit) {
  const std::string name = GraphFileName(kind);
  const bool existed = FileExists(name);
  INT4 disposition = 0;
  if (kind == kFileGraphWrite) {
    const bool given = mParsedCommand().FileNameGiven != 0 && !CommandFileName().empty();
    disposition = existed ? GraphReplacePolicy(name, given) : 4;
    mFileReplaceMode() = 0;
    if (disposition == 3) return;
    if (disposition == -1) {
      unit = -1;
      return;
    }
  }
  const INT4 fresh = mUnitFree();
  const INT4 status =
      kind == kFileGraphRead ? mUnitOpenInput(fresh, name.c_str()) : mUnitOpenOutput(fresh, name.c_str(), MTRUE);
  if (status != 0) {
    mReportFileOpenFailure(status, name.c_str());
    return;
  }
  unit = fresh;
  mGraphFileOpened().opened(name, disposition, existed ? 1 : 0);
}

}  // namespace

INT4& mGraphFileNumber() {
  static INT4 number = 0;
  return number;
}

std::string mGraphFileNameWithNumber(const std::string& name, INT4 g) {
  const size_t slash = name.find_last_of("\\/");
  const size_t start = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = name.find('.', start);
  const size_t end = dot == std::string::npos ? name.size() : dot;
  const size_t base = end - start >= 6 ? 5 : end - start;
  char digits[4];
  std::snprintf(digits, sizeof digits, "%03d", static_cast<int>(g));
  return name.substr(0, start + base) + digits + name.substr(end);
}

void ARGOPNFIL(INT4 named, const std::string& name, INT4 kind, INT4 direction, INT4& unit) {
  unit = -1;
  ParsedCommand& pc = mParsedCommand();
  if (named == 0) {
    pc.FileNameGiven = 0;
    OPNFIL(kind, direction, unit);
    return;
  }
  if (name.empty()) return mPutError("No characters in filename.");
  if (name.front() == ' ' || name.back() == ' ') return mPutError("Leading or trailing blanks in filename.");
  if (name.size() > static_cast<size_t>(kFileNameLength)) return REPERR(msg::kInvalidFileName, sev::kSevere);
  SETFNAME(FSTRING{const_cast<char*>(name.data()), static_cast<INT4>(name.size())}, static_cast<INT4>(name.size()),
           static_cast<INT4>(name.size()));
  OPNFIL(kind, direction, unit);
}

void FILEMSG(INT4 kind, INT4 mode, const std::string& name, const std::string&, INT4 disposition, INT4 existed) {
  std::string lead;
  if (kind == kFileGraphRead) {
    const std::string_view word(mParsedCommand().MainCommandWord.data(), 4);
    if (word == "GVIE") lead = "Viewing graphics file: ";
    else if (word == "GPRI") lead = "Printing graphics file: ";
  } else if (kind == kFileGraphWrite) {
    lead = "Saving graphics file: ";
  }
  mPutLine(lead + name);
  if (mode != 2 || existed == 0) return;
  if (disposition == 2 || disposition == 4) mReplacedNote();
  else if (disposition == 1) mPutLine("* NOTE  * Appending to existing file.");
}

void mReportFileOpenFailure(INT4 status, const char* name) {
  if (status == ENOENT) {
    const std::string text = std::string("File not found: ") + name;
    mPutError(text);
  } else if (status == kUnitFileInUse) {
    const std::string text = std::string("File is open in this session (journal, output or command file): ") + name;
    mPutError(text);
  } else {
    FILERR(status, 1);
  }
}

INT4& mFileReplaceMode() {
  static INT4 mode = 0;
  return mode;
}

void OPNFIL(const INT4& kind, const INT4& direction, INT4& unit) {
  if (mOpensByKindRules(kind)) {
    if (direction > 0) mOpenKindFile(kind, direction, unit);
    else mCloseKindFile(direction, unit);
    return;
  }
  switch (kind) {
    case kFileExec:
      if (direction == 1) OpenNamedExecFile(unit);
      else if (direction < 0) CloseExecFile(unit);
      return;
    case kFileJournal:
      if (direction == 2) {
        OpenJournal();
      } else if (direction < 0 && mReaderState().JournalUnit != 0) {
        mUnitClose(mReaderState().JournalUnit);
        mReaderState().JournalUnit = 0;
      }
      return;
    case kFileStartup:
      if (direction == 1) OpenStartupFile(unit);
      return;
    case kFileGraphRead:
    case kFileGraphWrite:
      if (direction == 1 || direction == 2) OpenGraphFile(kind, unit);
      else if (direction < 0) mUnitClose(unit);
      return;
    default:
      return;
  }
}

void GETFNARG(INT4& given, WorkArea& WORK) {
  ParsedCommand& pc = mParsedCommand();
  given = 0;
  if (pc.FileNameGiven && pc.FileNameLength > 0) {
    given = 1;
    return;
  }
  if (pc.ArgCount < 1) return;
  // The first argument is the file name when it is a text: one typed in quotes or
  // a stored constant that holds one.
  char name[kFileNameLength];
  std::memset(name, ' ', sizeof name);
  INT4 got = 0;
  if (pc.ArgKind[0] == VT_CONST) {
    if (!mIsConstText(mArgRef(1))) return;
    const std::string text = mConstText(mArgRef(1));
    if (static_cast<INT4>(text.size()) > kFileNameLength) {
      REPERR(msg::kInvalidFileName, sev::kSevere);
      return;
    }
    got = static_cast<INT4>(text.size());
    std::memcpy(name, text.data(), text.size());
  } else {
    if (pc.ArgKind[0] != 1 || mArgTypedOrVariableNumber(1) != -kMissingValue) return;
    const INT4 start = mArgRef(1);
    const double length = start >= 1 && start <= WORK.size ? WORK.Word(start) : 0.0;
    if (length > kFileNameLength) {
      REPERR(msg::kInvalidFileName, sev::kSevere);
      return;
    }
    UNPACKTXT(start, kFileNameLength, FSTRING{name, kFileNameLength}, got, WORK);
  }
  if (got < 1) return;
  pc.FileName.fill(' ');
  std::memcpy(pc.FileName.data(), name, static_cast<size_t>(got));
  pc.FileNameLength = got;
  pc.FileNameGiven = 1;
  given = 1;
  // The text is the file name, no longer an argument.
  for (INT4 i = 1; i < pc.ArgCount; ++i) {
    mSetArgument(i, pc.ArgKind[i], mArgRef(i + 1), mArgTypedOrVariableNumber(i + 1));
    pc.ArgGroup[i - 1] = pc.ArgGroup[i];
  }
  --pc.ArgCount;
}

void CLSFILS(const INT4& mode, const INT4& flag) {
  OutputLine& o = mOutputLine();
  mCloseKindFiles(mode);
  if (mode == 1 || mode == 3) {
    while (mExecLevels().ExecLevel > 0) CloseExecFile(o.InputUnit);
    if (o.InputUnit != o.KeyboardUnit) mUnitClose(o.InputUnit);
    o.InputUnit = o.KeyboardUnit;
  }
  if (flag == 1) {
    if (mReaderState().JournalUnit != 0) mUnitClose(mReaderState().JournalUnit);
    mReaderState().JournalUnit = 0;
    if (o.OutputUnit != o.TerminalUnit) {
      mUnitClose(o.OutputUnit);
      o.OutputUnit = o.TerminalUnit;
      o.AlsoTerminal = MTRUE;
      o.OutputWidth = o.SessionWidth;
    }
  }
}
