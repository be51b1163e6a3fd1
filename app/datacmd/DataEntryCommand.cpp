// READCMD: the parse routine of READ, SET and INSERT. It reads the arguments and
// the subcommands of the command into the data-entry block (IoBlock.h) and decides
// the entry style: row-wise (READ; INSERT into several columns) or one column
// (SET; INSERT into one column).
#include <cstring>
#include <string>

#include "compute/CharacterServices.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "datacmd/DataCommands.h"
#include "datacmd/DataDialogue.h"
#include "datacmd/FormatSpec.h"
#include "datacmd/IoBlock.h"
#include "interp/CommandKit.h"
#include "interp/SessionFiles.h"
#include "interp/ArgumentChecks.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/Subcommands.h"
#include "interp/DispatchSwitches.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {
constexpr INT4 kMatrixColumnLimit = 1000;  // the interpreter's argument limit
// Past the line limit the list ends; each line starts from a reset error state.
const SubcommandLimit kLimit{.message = kListJustEnds};
constexpr INT4 kLongestRecord = 2048;

// The subcommands: FORM NOBS FILE SKIP TAB TABS NONA ALPH DECI.
constexpr char kKeywords[] = "FORMNOBSFILESKIPTAB TABSNONAALPHDECI";
constexpr INT4 kKeywordCount = 9;
// Argument patterns: FORMAT reads its own line; NOBS and SKIP one integer not
// below 0; FILE and DECIMAL at most one argument, a text (or the quoted name
// that the grammar keeps as the file name); TAB, TABS and NONAMES none; ALPHA
// one or more integers.
constexpr INT4 kPatterns[kKeywordCount] = {-1, 1115, 10150, 1115, 50, 50, 50, 1914, 10150};
enum Keyword { kForm = 1, kNobs, kFile, kSkip, kTab, kTabs, kNona, kAlph, kDeci };

IOBLOCK& Io() { return mIoBlock(); }
bool CommandIs(const char* word) { return std::memcmp(Io().CommandWord.data(), word, 4) == 0; }

// An error line with a continuation line indented by 10 blanks; severity 4.
void ErrorLines(const char* first, const char* second) {
  mPutText("* ERROR * ");
  mPutText(first);
  OUTFLUSH();
  OUTSKIP(10);
  mPutText(second);
  OUTFLUSH();
  REPERR(msg::kUnnumbered, sev::kSevere);
}

INT4 ListValue(INT4 list, INT4 i, WorkArea& WORK) { return WORK.Int(list + i - 1); }

// ------------------------------------------------------------------ arguments

// Step 2: the block for a new command.
void InitialiseBlock(INT4 fileGiven) {
  IOBLOCK& io = Io();
  const ParsedCommand& pc = mParsedCommand();
  io = IOBLOCK{};
  io.CommandWord = pc.CommandWord;
  io.FileGiven = fileGiven;
  if (fileGiven) {
    io.FileName = pc.FileName;
    io.FileNameLength = pc.FileNameLength;
  }
  io.DecimalChar = static_cast<char>(mCGetInputDecimal());
  io.ListSeparator = static_cast<char>(mCGetInputListSeparator());
  io.PrintAfterRead = fileGiven && !CommandIs("INSE") ? 1 : 0;
  io.EntryStyle = kEntryRowWise;
}

bool TakeList(INT4 n, INT4& list, WorkArea& WORK) {
  WRKGET(n, kWorkIntegers, list, WORK);
  return !Failed();
}

// Step 3: READ r c M.
void MatrixForm(WorkArea& WORK) {
  IOBLOCK& io = Io();
  io.MatrixFlag = 1;
  io.MatrixNumber = mArgRef(3);
  const INT4 r = ARGINT(1, WORK);
  const INT4 c = ARGINT(2, WORK);
  if (Failed()) return;
  if (r < 1 || c < 1) {
    REPERR(msg::kIllegalArgument, sev::kSevere);
    return;
  }
  if (c > kMatrixColumnLimit) {
    REPERR(msg::kMatrixTooLarge, sev::kSevere);
    return;
  }
  io.RowsWanted = r;
  io.ColumnCount = c;
  io.DistinctCount = 1;
  if (!TakeList(c, io.ColumnList, WORK) || !TakeList(1, io.DistinctList, WORK) || !TakeList(c, io.AddressList, WORK))
    return;
  for (INT4 i = 1; i <= c; ++i) WORK.SetInt(io.ColumnList + i - 1, io.MatrixNumber);
  WORK.SetInt(io.DistinctList, io.MatrixNumber);
}

// Step 4: INSERT K1 K2 ...; first is the first argument after the file name.
void RowPair(INT4 arguments, WorkArea& WORK) {
  IOBLOCK& io = Io();
  if (arguments < 3) {
    REPERR(msg::kIllegalArgumentCount, sev::kSevere);
    return;
  }
  const INT4 k1 = ARGINT(1, WORK);
  const INT4 k2 = ARGINT(2, WORK);
  if (Failed()) return;
  if (!(k1 >= 0 && k2 == k1 + 1)) {
    REPERR(msg::kIllegalArgument, sev::kSevere);
    return;
  }
  io.RowPairGiven = 1;
  io.FirstRow = k1;
  io.SecondRow = k2;
}

// Steps 6 and 7: the column list and the distinct column list.
void ColumnLists(INT4 firstArgument, WorkArea& WORK) {
  IOBLOCK& io = Io();
  for (INT4 i = 1; i <= io.ColumnCount; ++i)
    if (mArgKind(firstArgument - 1 + i) != VT_COL) {
      REPERR(msg::kColumnExpected, sev::kSevere);
      return;
    }
  if (!TakeList(io.ColumnCount, io.ColumnList, WORK) || !TakeList(io.ColumnCount, io.DistinctList, WORK) ||
      !TakeList(io.ColumnCount, io.AddressList, WORK))
    return;
  for (INT4 i = 1; i <= io.ColumnCount; ++i) {
    const INT4 c = mArgRef(firstArgument - 1 + i);
    WORK.SetInt(io.ColumnList + i - 1, c);
    if (io.InsertFlag) {
      if (mGetRCTextWidth(VT_COL, c) > 0) io.TextColumnMark = 1;
      const INT4 rows = mGetRCRowCt(VT_COL, c);
      if (rows >= 1 && io.FirstRow >= 1 && rows <= io.FirstRow) {
        REPERR(msg::kNotEnoughData, sev::kSevere);
        return;
      }
    }
    bool seen = false;
    for (INT4 d = 1; d <= io.DistinctCount; ++d) seen = seen || ListValue(io.DistinctList, d, WORK) == c;
    if (!seen) WORK.SetInt(io.DistinctList + io.DistinctCount++, c);
  }
}

void ColumnTypes(WorkArea& WORK) {
  IOBLOCK& io = Io();
  if (!TakeList(io.ColumnCount, io.ColumnTypes, WORK)) return;
  for (INT4 i = 0; i < io.ColumnCount; ++i) WORK.SetInt(io.ColumnTypes + i, -1);
}

// Steps 1 to 8. false when the command cannot go on.
bool ReadArguments(WorkArea& WORK) {
  INT4 fileGiven = 0;
  GETFNARG(fileGiven, WORK);
  if (Failed()) return false;
  InitialiseBlock(fileGiven);
  IOBLOCK& io = Io();
  const INT4 arguments = mArgCount();
  if (arguments == 0) {
    REPERR(msg::kTooFewArguments, sev::kSevere);
    return false;
  }
  if (CommandIs("READ") && arguments == 3 && mArgKind(3) == VT_MAT) {
    MatrixForm(WORK);
  } else {
    INT4 first = 1;
    if (CommandIs("INSE")) {
      io.InsertFlag = 1;
      if (mArgKind(1) != VT_COL && mArgKind(1) != VT_MAT) {
        RowPair(arguments, WORK);
        if (Failed()) return false;
        first = 3;
      }
    }
    io.ColumnCount = arguments - (first - 1);
    if (CommandIs("SET ") && io.ColumnCount != 1) {
      REPERR(msg::kIllegalArgumentCount, sev::kSevere);
      return false;
    }
    if (!CommandIs("READ") && io.ColumnCount == 1) io.EntryStyle = kEntrySingleColumn;
    ColumnLists(first, WORK);
  }
  if (Failed()) return false;
  ColumnTypes(WORK);
  return !Failed();
}

// ---------------------------------------------------------------- subcommands

bool ColumnRepeated() { return Io().DistinctCount < Io().ColumnCount; }

// The conflicts of TAB, NONAMES, ALPHA and FORMAT: the error line, then the
// reader's "Subcommand ignored." (typed) or "Remaining subcommands ignored." with
// message 24.
void Conflict(const char* text, INT4& errorFlag, INT4& endFlag) {
  mPutError(text);
  const INT4 none = 0;
  SUBCERR(none, errorFlag, endFlag);
}

// A subcommand READ refuses for a matrix: the two error lines, then as a conflict.
void MatrixConflict(const char* text, INT4& errorFlag, INT4& endFlag) {
  ErrorLines(text, "when reading a matrix.");
  const INT4 none = 0;
  SUBCERR(none, errorFlag, endFlag);
}

// The text argument of FILE or DECIMAL: a quoted name or a text. false when the
// line gave none.
bool TextArgument(std::string& text, WorkArea& WORK) {
  ParsedCommand& pc = mParsedCommand();
  INT4 given = 0;
  GETFNARG(given, WORK);
  if (Failed() || !given || mArgCount() > 0) return false;
  text.assign(pc.FileName.data(), static_cast<size_t>(pc.FileNameLength));
  return true;
}

void FormatSubcommand(INT4& errorFlag, INT4& endFlag, bool& stop, WorkArea& WORK) {
  IOBLOCK& io = Io();
  if (io.TabFlag || io.NamesFlag == 0 || io.AlphaFlag) {
    Conflict("FORMAT cannot be used with TAB, NONAMES, or ALPHA.", errorFlag, endFlag);
    return;
  }
  if (!io.MatrixFlag && ColumnRepeated()) {
    REPERR(msg::kColumnRepeated, sev::kSevere);
    stop = true;
    return;
  }
  const INT4 columns = io.ColumnCount;
  const INT4 oneColumnRule = 1;
  if (io.FormatTable == 0) {
    io.FormatCapacity = FMTCAPACITY(columns, oneColumnRule, WORK);
    FMTRESERVE(io.FormatCapacity, io.FormatTable, WORK);
    if (io.FormatTable == 0) {
      stop = true;
      return;
    }
  }
  INT4 restart = 0, terminator = 0;
  FORMPARSE(mFormatTable(io.FormatTable, WORK), io.FormatCapacity, io.FormatItemCount, io.FormatDataItems, restart,
            io.FormatRecordWidth, terminator, WORK);
  // A line with neither ending closes the list, so that data lines are not read
  // as subcommands.
  endFlag = terminator == 0 ? 0 : 1;
  if (Failed() || io.FormatItemCount == 0) {
    io.FormatState = kFormatFailed;
    errorFlag = 1;
    return;
  }
  if (io.EntryStyle == kEntryRowWise && io.FormatDataItems != io.ColumnCount) {
    mPutError("Number of columns does not match format.");
    io.FormatState = kFormatFailed;
    errorFlag = 1;
    return;
  }
  if (io.FormatRecordWidth > kLongestRecord) {
    mRefuseLongFormatRecord(kLongestRecord);
    io.FormatState = kFormatFailed;
    stop = true;
    return;
  }
  if (io.InsertFlag) {
    const FormatItem* items = mFormatTable(io.FormatTable, WORK);
    INT4 data = 0;
    for (INT4 k = 0; k < io.FormatItemCount; ++k) {
      const INT4 kind = items[k].kind;
      if (!mIsFormatDataItem(kind)) continue;
      ++data;
      const INT4 column = ListValue(io.ColumnList, io.ColumnCount == 1 ? 1 : data, WORK);
      const bool text = mGetRCTextWidth(VT_COL, column) > 0;
      if (kind == kFmtText && !text) {
        mPutError("Text insert into a numeric column.");
        stop = true;
        return;
      }
      if (kind != kFmtText && text) {
        mPutError("Numeric insert into a text column.");
        stop = true;
        return;
      }
    }
  }
  io.FormatState = kFormatValid;
}

void TabSubcommand(INT4& errorFlag, INT4& endFlag, bool& stop) {
  IOBLOCK& io = Io();
  if (io.MatrixFlag) {
    MatrixConflict("Subcommand TAB not permitted", errorFlag, endFlag);
  } else if (ColumnRepeated()) {
    REPERR(msg::kColumnRepeated, sev::kSevere);
    stop = true;
  } else if (io.EntryStyle == kEntrySingleColumn || !CommandIs("READ")) {
    Conflict("TAB cannot be used with SET or INSERT.", errorFlag, endFlag);
  } else if (io.FormatState == kFormatValid) {
    Conflict("TAB cannot be used with FORMAT.", errorFlag, endFlag);
  } else {
    io.TabFlag = 1;
    io.FieldSeparator = '\t';
  }
}

void NonamesSubcommand(INT4& errorFlag, INT4& endFlag) {
  IOBLOCK& io = Io();
  if (io.MatrixFlag) {
    MatrixConflict("Subcommand NONAMES not permitted", errorFlag, endFlag);
  } else if (!CommandIs("READ")) {
    Conflict("NONAMES cannot be used with SET or INSERT.", errorFlag, endFlag);
  } else if (io.FormatState == kFormatValid) {
    Conflict("NONAMES cannot be used with FORMAT.", errorFlag, endFlag);
  } else {
    io.NamesFlag = 0;
  }
}

void AlphaSubcommand(INT4& errorFlag, INT4& endFlag, WorkArea& WORK) {
  IOBLOCK& io = Io();
  if (io.MatrixFlag) {
    MatrixConflict("Subcommand ALPHA not permitted", errorFlag, endFlag);
    return;
  }
  if (!CommandIs("READ")) {
    Conflict("ALPHA cannot be used with SET or INSERT.", errorFlag, endFlag);
    return;
  }
  if (io.FormatState == kFormatValid) {
    Conflict("ALPHA cannot be used with FORMAT.", errorFlag, endFlag);
    return;
  }
  if (mArgCount() > io.ColumnCount) {
    mPutError("Number of arguments greater than number of columns to be read.");
    errorFlag = 1;
    return;
  }
  // Positions are counted among the listed columns; all are checked before any
  // is marked, so a refused line marks nothing.
  for (INT4 i = 1; i <= mArgCount(); ++i) {
    const INT4 k = ARGINT(i, WORK);
    if (Failed()) {
      errorFlag = 1;
      return;
    }
    if (k < 1 || k > io.ColumnCount) {
      mPutError("ALPHA positions must lie between 1 and the number of columns to be read.");
      errorFlag = 1;
      return;
    }
  }
  for (INT4 i = 1; i <= mArgCount(); ++i) WORK.SetInt(io.ColumnTypes + ARGINT(i, WORK) - 1, 1);
  io.AlphaFlag = 1;
}

void FileSubcommand(INT4& errorFlag, WorkArea& WORK) {
  IOBLOCK& io = Io();
  if (io.FileGiven) {
    ErrorLines("The FILE subcommand cannot be used when", "a file has already been specified.");
    errorFlag = 1;
    return;
  }
  std::string name;
  if (!TextArgument(name, WORK)) {
    if (!Failed()) REPERR(msg::kIllegalArgument, sev::kSevere);
    errorFlag = 1;
    return;
  }
  io.FileGiven = 1;
  io.FileName = mParsedCommand().FileName;
  io.FileNameLength = mParsedCommand().FileNameLength;
  if (!io.InsertFlag) io.PrintAfterRead = 1;
}

void DecimalSubcommand(INT4& errorFlag, WorkArea& WORK) {
  IOBLOCK& io = Io();
  std::string text;
  if (!TextArgument(text, WORK) || text.empty()) {
    if (!Failed()) REPERR(msg::kIllegalArgument, sev::kSevere);
    errorFlag = 1;
    return;
  }
  const char c = text[0];
  if (c != '.' && c != ',') {
    mPutError("Only \".\" or \",\" may be used as the decimal separator.");
    errorFlag = 1;
    return;
  }
  io.DecimalChar = c;
  io.ListSeparator = c == '.' ? ',' : '.';
}

// One subcommand. A refused line (errorFlag) may be typed again at the terminal;
// elsewhere it ends the command, with error 0 when the refusal recorded nothing.
// FORMAT decides the list's end by its own last line; `stop` ends the command.
SubcommandVerdict OneSubcommand(INT4 keyword, WorkArea& WORK) {
  IOBLOCK& io = Io();
  constexpr INT4 kUnchanged = -1;
  INT4 errorFlag = 0, endFlag = kUnchanged;
  bool stop = false;
  switch (keyword) {
    case kForm: FormatSubcommand(errorFlag, endFlag, stop, WORK); break;
    case kNobs:
      if (io.MatrixFlag) {
        ErrorLines("Subcommand NOBS not permitted ", "when reading a matrix.");
        errorFlag = 1;
      } else {
        io.RowsWanted = ARGINT(1, WORK);
      }
      break;
    case kFile: FileSubcommand(errorFlag, WORK); break;
    case kSkip: io.SkipCount = ARGINT(1, WORK); break;
    case kTab:
    case kTabs: TabSubcommand(errorFlag, endFlag, stop); break;
    case kNona: NonamesSubcommand(errorFlag, endFlag); break;
    case kAlph: AlphaSubcommand(errorFlag, endFlag, WORK); break;
    case kDeci: DecimalSubcommand(errorFlag, WORK); break;
    default: break;
  }
  if (stop) return SubcommandVerdict::kStop;
  if (errorFlag) {
    if (!mTypedAtTerminal() && !Failed()) REPERR(msg::kUnnumbered, sev::kSevere);
    return SubcommandVerdict::kRetype;
  }
  if (endFlag == kUnchanged) return SubcommandVerdict::kAccepted;
  return endFlag != 0 ? SubcommandVerdict::kLast : SubcommandVerdict::kGoOn;
}

void Subcommands(WorkArea& WORK) {
  IOBLOCK& io = Io();
  const auto onKeyword = [&WORK](INT4 keyword) { return OneSubcommand(keyword, WORK); };
  switch (
      mReadSubcommands(kKeywords, kPatterns, kKeywordCount, onKeyword, WORK, SubcommandPreset::kFreshLines, kLimit)) {
    case SubcommandEnd::kDone: break;
    case SubcommandEnd::kAbandoned:  // ABORT, or the input ended
      io.Abandon = 1;
      io.PrintAfterRead = 0;
      return;
    case SubcommandEnd::kFailed: return;
  }
  if ((io.NamesFlag == 0 || io.AlphaFlag) && !io.TabFlag) {
    mPutError("NONAMES or ALPHA cannot be used without TAB.");
    if (!mTypedAtTerminal()) REPERR(msg::kImpossible, sev::kSevere);
  }
}

}  // namespace

void READCMD(WorkArea& WORK) {
  IOBLOCK& io = Io();
  io.EntryStyle = kEntryNone;
  if (Failed()) return;
  if (!ReadArguments(WORK)) return;
  if (mSubcommandsFollow()) Subcommands(WORK);
  if (io.Abandon || Failed()) return;
  if (io.InsertFlag && io.TextColumnMark && io.FormatState != kFormatValid)
    mPutError("Text column - need a format statement.");
}
