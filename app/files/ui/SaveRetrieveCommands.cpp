// SAVE, RETRIEVE and NEW (see SaveRetrieveCommands.h).
#include "files/ui/SaveRetrieveCommands.h"

#include <windows.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "compute/ErrorRecorder.h"
#include "files/ui/FileNameChecks.h"
#include "files/ui/NativeWorksheetFiles.h"
#include "files/ui/TextFileWindows.h"
#include "interp/CommandsNotBuilt.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SessionFiles.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "qvxmessages.h"
#include "worksheet/WorkBook.h"

namespace {

SaveRetrieveState g_state;
INT4 g_newValue = 1;

constexpr INT4 kSaveSubcommandLimit = 10000;
constexpr INT4 kNewSubcommandLimit = 5000;

constexpr char kSaveKeywords[] = "PORTLOTUNOREREPLSINGDOUBPROJ";
constexpr INT4 kSavePatterns[] = {0, 0, 0, 0, 0, 0, 0};
constexpr INT4 kSaveKeywordCount = 7;
enum SaveKeyword : INT4 { kPort = 4, kLotu, kNore, kRepl, kSing, kDoub, kProj };

constexpr char kNewKeywords[] = "WORKPROJ";
constexpr INT4 kNewPatterns[] = {0, 0};
constexpr INT4 kNewKeywordCount = 2;
enum NewKeyword : INT4 { kWork = 4, kNewProj };

constexpr INT4 kWorksheetKind = 2, kPortableKind = 10, kProjectKind = 26;
constexpr INT4 kPlainMode = 1, kPortableMode = 2, kSingleMode = 5, kDoubleMode = 6, kProjectMode = 7;

void PlainLine(const char* text) {
  OUTTEXT(static_cast<INT4>(std::strlen(text)), text);
  OUTLINE();
}

void SaveKeywordCase(INT4 code) {
  SaveRetrieveState& s = g_state;
  switch (code) {
    case kPort: s.kind = kPortableKind; s.mode = kPortableMode; break;
    case kLotu: PlainLine("The LOTUS subcommand is obsolete."); break;
    case kNore: s.replace = kReplaceNever; break;
    case kRepl: s.replace = kReplaceAlways; break;
    case kSing: s.kind = kWorksheetKind; s.mode = kSingleMode; break;
    case kDoub: s.kind = kWorksheetKind; s.mode = kDoubleMode; break;
    case kProj: s.kind = kProjectKind; s.mode = kProjectMode; break;
    default: break;
  }
}

// The subcommand lines up to the ending line. A line the reader refused ends the
// reading with the parse-error flag set (typed at the keyboard, the reader has
// already let the user type it again).
template <typename OnKeyword>
void ReadSubcommands(const char* keywords, const INT4* patterns, INT4 count, INT4 limit, OnKeyword onKeyword,
                     WorkArea& WORK) {
  for (INT4 line = 0; line < limit; ++line) {
    INT4 result = 0;
    INT4 errorFlag = 0;
    INT4 endFlag = 0;
    SUBCRD4(keywords, patterns, count, result, errorFlag, endFlag, WORK, WORK);
    if (result == 1 || result == 0) {  // the input ended, ABORT, or a word not of this list
      g_state.parseError = 1;
      return;
    }
    if (result == 3) return;
    if (errorFlag == 1) {
      if (endFlag == 1) {
        g_state.parseError = 1;
        return;
      }
      continue;
    }
    if (result >= 4) onKeyword(result);
    if (endFlag == 1) return;
  }
}

// The command's file name as a field and its length (0 when none was given).
struct FileNameField {
  FSTRING field;
  INT4 length;
};
FileNameField CommandFileName() {
  ParsedCommand& pc = mParsedCommand();
  const bool given = pc.FileNameGiven == 1 && pc.FileNameLength > 0 && pc.FileName[0] != ' ';
  return {{pc.FileName.data(), static_cast<INT4>(pc.FileName.size())}, given ? pc.FileNameLength : 0};
}

// A RETRIEVE of a file that is not a worksheet file: the name is checked as the
// reader of older worksheets checks it; a file that is not there is reported as
// the session files report it; reading the older formats is not built yet.
void RetrieveOtherFile(const FileNameField& name) {
  std::string built;
  const INT4 session = 1;
  if (mFBuildFileName(name.field, name.length, built, "QXW", session) == 0) {
    REPERR(msg::kUnnumbered, 4);
    return;
  }
  if (GetFileAttributesA(built.c_str()) == INVALID_FILE_ATTRIBUTES) {
    mReportFileOpenFailure(ENOENT, built.c_str());
    return;
  }
  mCommandNotBuilt("SAVREXEC");
}

}  // namespace

SaveRetrieveState& mSaveRetrieveState() { return g_state; }

void SAVRPARSE(WorkArea& WORK) {
  if (Failed()) return;
  SaveRetrieveState& s = g_state;
  ParsedCommand& pc = mParsedCommand();
  INT4 given = 0;
  GETFNARG(given, WORK);
  s.parseError = 0;
  s.replace = 0;
  s.direction = subc::MainWordIs("SAVE") ? 2 : 1;
  if (pc.ArgCount > 0) REPERR(msg::kUnnecessaryArguments, 2);
  s.kind = kWorksheetKind;
  s.mode = kPlainMode;
  if (subc::LastChar() != ';') return;
  const auto fileName = pc.FileName;
  const INT4 fileNameLength = pc.FileNameLength;
  const INT4 fileNameGiven = pc.FileNameGiven;
  ReadSubcommands(kSaveKeywords, kSavePatterns, kSaveKeywordCount, kSaveSubcommandLimit, SaveKeywordCase, WORK);
  pc.FileName = fileName;
  pc.FileNameLength = fileNameLength;
  pc.FileNameGiven = fileNameGiven;
}

void SAVREXEC(WorkArea&) {
  SaveRetrieveState& s = g_state;
  s.readStarted = 0;
  if (s.parseError == 1 || Failed()) return;
  if (s.direction == 1 && s.mode != kProjectMode && mCGetWorksheetCount() >= 5) {
    constexpr char kLimit[] = "Maximum number of worksheets is 5; command cannot be completed.";
    OUTERROR(static_cast<INT4>(sizeof kLimit - 1), kLimit);
    PlainLine("        * Close one or more worksheets and try again.");
    return;
  }
  if (s.kind != kWorksheetKind || s.mode != kPlainMode) {
    mCommandNotBuilt("SAVREXEC");
    return;
  }
  const FileNameField name = CommandFileName();
  if (s.direction == 1) {
    if (mFIsNativeWorksheetFile(name.field, name.length))
      mFRetrieveNativeWorksheet(name.field, name.length);
    else
      RetrieveOtherFile(name);
    return;
  }
  if (mFSaveNativeWorksheet(name.field, name.length, s.replace) != 0) PlainLine("* NOTE * Command cancelled.");
}

void NEWPARSE(WorkArea& WORK) {
  g_state.parseError = 0;
  if (Failed()) return;
  g_newValue = 1;
  if (mParsedCommand().ArgCount > 1 || subc::LastChar() != ';') return;
  ReadSubcommands(kNewKeywords, kNewPatterns, kNewKeywordCount, kNewSubcommandLimit,
                  [](INT4 code) { g_newValue = code == kNewProj ? 2 : 1; }, WORK);
}

void NEWEXEC(WorkArea&) {
  if (g_state.parseError == 1 || Failed()) return;
  if (g_newValue == 2) {
    mCommandNotBuilt("NEWEXEC");
    return;
  }
  if (!mTextFileWindows().openNewWorksheet()) REPERR(msg::kUnnumbered, 4);
}
