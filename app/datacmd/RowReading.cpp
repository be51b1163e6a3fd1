// DATAENTRY: the reading loop of a row-wise entry and the end of the entry: the
// counts, notes and warnings it prints and the lengths of the columns (see
// RowEntry.h and DataDialogue.h).
#include <algorithm>
#include <cstring>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "qvxconsts.h"
#include "compute/SessionInteraction.h"
#include "compute/VariableAccess.h"
#include "datacmd/DataDialogue.h"
#include "interp/CommandKit.h"
#include "interp/Cancel.h"
#include "interp/DataReadState.h"
#include "datacmd/FormatSpec.h"
#include "datacmd/IoBlock.h"
#include "datacmd/RowEntry.h"
#include "datacmd/TabInput.h"
#include "interp/FreeNumbers.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {
constexpr INT4 kRemembered = kIoRememberedLines;

IOBLOCK& Io() { return mIoBlock(); }
INT4 Listed(INT4 list, INT4 i, const WorkArea& WORK) { return WORK.Int(list + i - 1); }

// Line numbers kept for the reports at the end: the first ten and the count.
struct LineList {
  INT4 count = 0;
  INT4 lines[kRemembered] = {};
  void Add(INT4 line) {
    if (count < kRemembered) lines[count] = line;
    ++count;
  }
  INT4 Shown() const { return std::min(count, kRemembered); }
};

struct EntryState {
  LineList missingRows;   // lines made into rows of missing values
  LineList droppedLines;  // incomplete lines dropped (drop regime)
  bool outOfSpace = false;
  bool cancelled = false;  // the user cancelled while the lines were read
  INT4 linesToPoll = 0;    // lines of a data file still read before the next poll for a cancel
};

// A data file's lines are read in blocks of this many between two polls for the
// user's cancel: a poll lets the message loop run, which costs a sizeable part of a
// short line, and a block is read in microseconds. Typed lines poll each.
constexpr INT4 kFileLinesPerPoll = 16;

// ------------------------------------------------------------------ one line

// The reading of one line: values found, or why no row is stored.
enum class Read { kValues, kNoValues, kAgain, kEnd };

// A quoted text on a line of numbers is not a value: it is left out as an unquoted
// word is, so that a row holding one is refused (or set to missing) the same way
// instead of storing the text's marker as a number. The count of values is
// returned.
INT4 DropQuotedTexts() {
  INT4 kept = 0;
  for (INT4 i = 1; i <= mArgCount(); ++i) {
    if (mArgKind(i) == VT_VALUE && mArgTypedOrVariableNumber(i) == -kMissingValue) continue;
    ++kept;
    if (kept == i) continue;
    mSetArgument(kept, mArgKind(i), mArgRef(i), mArgTypedOrVariableNumber(i));
  }
  mSetArgCount(kept);
  return kept;
}

Read ReadFreeLine(INT4& values, WorkArea& WORK) {
  INT4 outcome = kLineValues;
  DATALINE(10, outcome, WORK);
  values = outcome == kLineValues ? DropQuotedTexts() : mArgCount();
  switch (outcome) {
    case kLineValues: return Read::kValues;
    case kLineCommandInFile: return Read::kNoValues;
    case kLineStop:
    case kLineHelp: return Read::kAgain;
    default: return Read::kEnd;
  }
}

Read ReadLine(INT4& values, WorkArea& WORK) {
  IOBLOCK& io = Io();
  INT4 ended = 0;
  if (io.TabFlag) {
    TABROW(values, ended, WORK);
    ++io.LineNumber;
    return ended || io.TabStop ? Read::kEnd : Read::kValues;
  }
  if (io.FormatState == kFormatValid) {
    FMTROW(io.RowBuffer, values, ended, WORK);
    return ended ? Read::kEnd : Read::kValues;
  }
  return ReadFreeLine(values, WORK);
}

// Tells the user to type the line again; the line is not stored.
void Reenter(const char* text, INT4 exponents) {
  mPutError(text);
  RESERR();
  mParsedCommand().ExponentCount = exponents;
}

// ------------------------------------------------------------------ storing

void StoreMissingWords(INT4 address, INT4 row, INT4 type, WorkArea& WORK) {
  const INT4 p = mRowWords(type);
  const INT4 first = address + (row - 1) * p + 1;
  if (type > 0)
    std::memset(WORK.WordChars(first), ' ', static_cast<size_t>(p) * 8);
  else
    WORK.SetWord(first, kMissingValue);
}

void StoreRow(bool missingRow, INT4 values, WorkArea& WORK) {
  IOBLOCK& io = Io();
  ++io.RowsRead;
  const INT4 row = io.FirstRow + io.RowsRead;
  const bool fromBuffer = io.TabFlag || io.FormatState == kFormatValid;
  INT4 offset = 0;  // words of the row buffer used so far
  for (INT4 i = 1; i <= io.ColumnCount; ++i) {
    const INT4 address = Listed(io.AddressList, i, WORK);
    const INT4 type = io.MatrixFlag ? -1 : Listed(io.ColumnTypes, i, WORK);
    const INT4 p = mRowWords(type);
    if (missingRow) {
      StoreMissingWords(address, row, type, WORK);
    } else if (fromBuffer) {
      WORK.MoveWords(address + (row - 1) * p + 1, io.RowBuffer + offset, p);
    } else if (i <= values) {
      WORK.SetWord(address + row, mArgNumber(i));
    }
    offset += p;
  }
}

// Room for the next row; false when the work area is full.
bool RoomForRow(WorkArea& WORK) {
  IOBLOCK& io = Io();
  if (io.RowsRead < io.Capacity) return true;
  if (io.MatrixFlag || (!io.InsertFlag && io.RowsWanted > 0)) return false;  // exact capacity
  INT4 hint = std::max(mGetHighestLength(), 1);
  if (io.Capacity >= hint) {
    hint = hint > kWorkIndexLimit / 2 ? kWorkIndexLimit : hint * 2;
    mSetHighestLength(hint);
  }
  const INT4 byRoom = WRKFRE(WORK) / std::max(io.WordsPerRow, 1) - io.OldRows - io.RowsRead;
  INT4 extra = std::min(hint - io.RowsRead, byRoom);
  if (io.RowsWanted > 0 && io.RowsRead == 0) extra = io.RowsWanted <= byRoom ? io.RowsWanted : 0;
  if (extra < 1 || (io.RowsWanted > 0 && io.RowsWanted > io.RowsRead + extra)) {
    REPERR(msg::kInsufficientStorage, sev::kSevere);
    return false;
  }
  return mGrowRows(extra, WORK);
}

// --------------------------------------------------------------- the loop

// One pass of the loop; false when the data end.
bool OnePass(EntryState& state, WorkArea& WORK) {
  IOBLOCK& io = Io();
  ParsedCommand& pc = mParsedCommand();
  RESERR();
  io.FieldError = 0;
  const INT4 exponents = pc.ExponentCount;
  if (io.RowsWanted > 0 && io.RowsRead == io.RowsWanted) return false;
  // A long file can be cancelled between its lines, as a long listing can.
  if (state.linesToPoll > 0) {
    --state.linesToPoll;
  } else {
    if (io.FileGiven == 1) state.linesToPoll = kFileLinesPerPoll - 1;
    if (mCancelPolled()) {
      state.cancelled = true;
      return false;
    }
  }
  INT4 values = 0;
  const Read read = ReadLine(values, WORK);
  if (read == Read::kEnd) return false;
  if (read == Read::kAgain) return true;
  const bool rowRegime = io.Regime == kRegimeMissingRow;
  bool missingRow = read == Read::kNoValues && rowRegime;
  if ((Failed() || io.FieldError) && rowRegime) {
    RESERR();
    io.FieldError = 0;
    missingRow = true;
  }
  if (Failed() || io.FieldError) {
    if (io.Regime == kRegimeReentry) Reenter(" Row in error - reenter.", exponents);
    return true;  // dropped
  }
  const bool countValues = io.FormatState != kFormatValid;
  if (countValues && !missingRow) {
    if (values > io.ColumnCount && io.Regime == kRegimeReentry) {
      Reenter("Too many values - reenter row.", exponents);
      return true;
    }
    if (values < io.ColumnCount) {
      if (io.Regime == kRegimeReentry) {
        Reenter(" Incomplete row - reenter.", exponents);
        return true;
      }
      if (!rowRegime) {
        state.droppedLines.Add(io.LineNumber);
        return true;
      }
      missingRow = true;
    }
  }
  if (!RoomForRow(WORK)) {
    state.outOfSpace = true;
    return false;
  }
  if (missingRow) state.missingRows.Add(io.LineNumber);
  StoreRow(missingRow, values, WORK);
  return true;
}

// ---------------------------------------------------------------- the end

void PutLineNumbers(const LineList& list, bool padded) {
  for (INT4 k = 0; k < list.Shown(); ++k) {
    if (padded) {
      OUTCHAR(' ');
      OUTINT(list.lines[k], 10);
    } else {
      OUTINT(list.lines[k], 0);
      OUTCHAR(' ');
    }
  }
  OUTFLUSH();
}

void ReportMissingRows(const LineList& rows) {
  const IOBLOCK& io = Io();
  mPutText("* WARNING * ");
  OUTINT(rows.count, 0);
  mPutText(io.TabFlag ? " rows were incomplete. " : " rows were incomplete or contained invalid values.");
  OUTFLUSH();
  OUTSKIP(10);
  mPutText("* They have been set to missing.  The ");
  if (rows.count > kRemembered) mPutText("first 10 ");
  mPutText("row numbers were");
  OUTFLUSH();
  PutLineNumbers(rows, false);
}

void ReportDroppedLines(const LineList& lines) {
  if (lines.count == 1) {
    mPutText("* ERROR * Row");
    OUTINT(lines.lines[0], 6);
    mPutText(" was incomplete.");
    OUTFLUSH();
    return;
  }
  mPutText("* ERROR * There were");
  OUTINT(lines.count, 5);
  mPutText(" incomplete rows.");
  OUTFLUSH();
  OUTSKIP(9);
  mPutText(lines.count > kRemembered ? "* The first 10 row numbers were" : "* The row numbers were");
  OUTFLUSH();
  PutLineNumbers(lines, lines.count <= kRemembered);
}

void ReportSuccess(const EntryState& state) {
  IOBLOCK& io = Io();
  ParsedCommand& pc = mParsedCommand();
  if (io.RowsRead == 0) {
    REPERR(msg::kNoDataFound, sev::kNote);
    mFActivateMainWindow();
    io.PrintAfterRead = 0;
  }
  // The count lines are ordinary lines (BRIEF 0 drops them); the warnings below are
  // forced.
  OUTCHAR(' ');
  OUTINT(io.RowsRead, 6);
  mPutText(" rows read.");
  OUTLINE();
  if (pc.ExponentCount > 0) {
    mPutText("* ");
    OUTINT(pc.ExponentCount, 0);
    mPutText(" numbers read in exponential notation.");
    OUTLINE();
  }
  if (io.InvalidFieldCount > 0) {
    mPutText("* ");
    OUTINT(io.InvalidFieldCount, 0);
    mPutText(" blank or invalid fields converted to *.");
    OUTLINE();
  }
  if (state.missingRows.count > 0) ReportMissingRows(state.missingRows);
  if (io.PrintAfterRead) {
    // The variables just filled, for the listing after the command.
    mSetArgCount(io.MatrixFlag ? 1 : io.DistinctCount);
    for (INT4 i = 1; i <= mArgCount(); ++i) {
      const INT4 number = io.MatrixFlag ? io.MatrixNumber : Listed(io.DistinctList, i, mWorkArea());
      mSetArgument(i, io.MatrixFlag ? VT_MAT : VT_COL, number, number);
      mSetArgGroup(i, 0);
    }
  }
}

// The lengths of the columns: the rows read (plus the old rows of INSERT).
void SetLengths(WorkArea& WORK) {
  IOBLOCK& io = Io();
  if (io.MatrixFlag) return;
  const INT4 tail = io.OldRows - io.FirstRow;
  for (INT4 d = 1; d <= io.DistinctCount; ++d) {
    const INT4 c = Listed(io.DistinctList, d, WORK);
    if (io.TabFlag && io.TypesDecided != 1) {
      const INT4 reset = 0, reuse = 0, none = 0;
      COLALC(none, c, reset, reuse, WORK);
      continue;
    }
    const INT4 start = mGetRCAddress(VT_COL, c);
    const INT4 p = mRowWords(mGetRCTextWidth(VT_COL, c));
    if (tail > 0 && io.Capacity > io.RowsRead && start > 0)
      WORK.MoveWords(start + (io.FirstRow + io.RowsRead) * p + 1, start + (io.FirstRow + io.Capacity) * p + 1,
                     tail * p);
    COLSET(io.OldRows + io.RowsRead, c, 0);
  }
}

bool ReportEntryFailure(const EntryState& state) {
  const IOBLOCK& io = Io();
  if (Failed() || io.FieldError || state.droppedLines.count > 0) {
    REPERR(msg::kUnnumbered, sev::kSevere);
    return true;
  }
  if (io.MatrixFlag && io.RowsRead == 0) {
    REPERR(msg::kNoDataFound, sev::kSevere);
    return true;
  }
  if (io.MatrixFlag && io.RowsRead < io.RowsWanted) {
    REPERR(msg::kTooFewDataLines, sev::kSevere);
    return true;
  }
  if (state.outOfSpace) {
    REPERR(msg::kInsufficientStorage, sev::kSevere);
    return true;
  }
  return false;
}

}  // namespace

void DATAENTRY(WorkArea& WORK) {
  IOBLOCK& io = Io();
  ParsedCommand& pc = mParsedCommand();
  EntryState state;
  io.RowsRead = 0;
  io.InvalidFieldCount = 0;
  pc.ExponentCount = 0;
  pc.ReadMode = io.FormatState == kFormatValid && !io.TabFlag ? 8 : 10;
  bool ended = false;
  if (io.TabFlag) {
    TABALLOC(WORK);
    INT4 namesEnded = 0;
    if (!Failed() && io.NamesFlag == 1) COLNAMES(namesEnded, WORK);
    ended = namesEnded != 0 || Failed();
  }
  while (!ended && OnePass(state, WORK)) {
  }
  // A cancelled entry keeps nothing and reports nothing (the columns get their
  // values back); the main loop tells the user.
  if (!state.cancelled) {
    // Messages of the number reader beyond the tenth: the summary.
    const INT4 summary = 0;
    NUMERR(summary, summary, summary, summary, summary, summary, summary, WORK, WORK);
    // Only a command line that was the last line parsed is worth the warning.
    if (io.LastLineCommand) {
      REPERR(msg::kCommandInDataFile, sev::kNote);
      mFActivateMainWindow();
    }
  }
  io.EntryFailed = state.cancelled || ReportEntryFailure(state) ? 1 : 0;
  if (io.EntryFailed) {
    io.PrintAfterRead = 0;
    if (!state.cancelled && state.droppedLines.count > 0) ReportDroppedLines(state.droppedLines);
    if (!state.outOfSpace) io.RowsRead = 0;
    if (io.MatrixFlag) {
      const INT4 none = 0, zero = 0, reuse = 0;
      ErrorState& errors = mErrorState();
      const INT4 ierror = errors.IERROR, nostor = errors.NOSTOR;
      errors.IERROR = errors.NOSTOR = 0;
      MATALC(none, none, io.MatrixNumber, zero, reuse, WORK);
      errors.IERROR = ierror;
      errors.NOSTOR = nostor;
    }
  } else {
    ReportSuccess(state);
  }
  SetLengths(WORK);
}
