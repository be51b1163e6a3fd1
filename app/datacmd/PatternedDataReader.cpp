// The data reader of the text data entry: TSETRD and TSETGP, the ways an entry
// ends and the store into the column (see PatternedDataState.h).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "compute/CharacterServices.h"
#include "compute/ColumnStorage.h"
#include "interp/CommandKit.h"
#include "interp/CommandArguments.h"
#include "compute/ErrorRecorder.h"
#include "datacmd/PatternedDataState.h"
#include "compute/VariableAccess.h"
#include "compute/WorkText.h"
#include "interp/InternalCheck.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/Reader.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"
#include "interp/AnswerRoutines.h"
#include "interp/InterpreterSizes.h"
#include "interp/ReaderState.h"

namespace {
constexpr INT4 kDataReadMode = 11;
constexpr INT4 kIndent = 10;
constexpr INT4 kQuestions = 3;            // times the closing parenthesis is asked for
constexpr INT4 kUnpackLength = 120;       // characters an item is unpacked into

TextEntryState& S() { return mTextEntryState(); }
bool InteractiveSession() { return mOutputLine().Interactive != MFALSE; }

void IndentedLine(const char* first, const char* second) {
  OUTSKIP(kIndent);
  mPutText(first);
  mPutForcedLine(second);
}

// How reading goes on after an item.
enum class Next { kGoOn, kReturn, kTooMany, kNoData, kAbort, kStore };

// Shows entry error `code`; true when the user types the line again.
bool Reenter(INT4 code) {
  S().ItemError = code;
  TSETER(code);
  return S().InteractiveEntry != 0;
}

// The repeat factor written as a double: INT(factor + 0.1).
int64_t Factor(double factor) { return static_cast<int64_t>(std::floor(factor + 0.1)); }

void Push(double index, INT4 length, WorkArea& WORK) {
  TextEntryState& s = S();
  ++s.ItemCount;
  s.LongestLength = std::max(s.LongestLength, length);
  WORK.SetWord(s.StackEnd - s.ItemCount, index);
}

// Outside interactive mode the data lines up to the next command line are passed
// over; that line goes back to the command reader. The end of the input ends the
// skip as well.
void SkipToCommand(WorkArea& WORK) {
  ParsedCommand& pc = mParsedCommand();
  if (S().LineHandedBack || mReaderState().EndOfInput != 0) return;
  pc.ReadMode = kDataReadMode;
  for (;;) {
    RDCMDLN(WORK);
    if (mReaderState().EndOfInput != 0) return;
    if (pc.CommandState != 0) {
      mTsetHandBack();
      return;
    }
  }
}

// The entry stops without storing: interactively that is all; otherwise the rest
// of the data is passed over and the command fails.
void Abort(WorkArea& WORK) {
  if (InteractiveSession()) {
    mTsetClearCounts();
    return;
  }
  SkipToCommand(WORK);
  REPERR(msg::kImpossible, sev::kSevere);
}

void TooMany(WorkArea& WORK) {
  TSETER(kTsetTooMany);
  Abort(WORK);
}

void NoData() {
  if (InteractiveSession()) {
    mPutForcedLine(" No new data recorded.");
    mTsetClearCounts();
    return;
  }
  S().ItemPosition = -1;
  TSETER(kTsetNoData);
  REPERR(msg::kImpossible, sev::kSevere);
}

// The items become the rows of the column, blank-padded to the longest.
void Store(WorkArea& WORK) {
  TextEntryState& s = S();
  const INT4 count = s.ItemCount;
  const INT4 width = std::clamp(s.LongestLength, 1, kTsetLongestText);
  const int64_t words = static_cast<int64_t>(CHRWRD(width)) * count;
  if (words > kWorkIndexLimit) {
    REPERR(msg::kWorksheetTooLarge, sev::kSevere);
    return;
  }
  const INT4 top = static_cast<INT4>(words);
  const INT4 end = count + 1;
  WRKCH2(top, end, WORK);
  if (Failed()) return;
  const INT4 c = s.TargetColumn;
  TXTALC(count, width, c, WORK);
  if (Failed()) return;
  const INT4 worksheet = 0;
  INT4 position = mFGetRCAddress(VT_COL, c, worksheet);
  char text[kUnpackLength];
  for (INT4 k = 1; k <= count; ++k) {
    const INT4 r = static_cast<INT4>(WORK.Word(s.StackEnd - k));
    INT4 got = 0;
    const INT4 length = kUnpackLength;
    KTXGET(r, length, FSTRING{text, kUnpackLength}, got, WORK);
    TXWPUT(FSTRING{text, kUnpackLength}, width, position, WORK);
    if (Failed()) return;
  }
}

void Help() {
  TextEntryState& s = S();
  s.NewLineNeeded = 1;
  if (s.InteractiveEntry) TSETHL();
}

// ")" of a group of g items opened with factor k, with factor m: the group k times
// over, each item m times. The count k x m x g is checked in 64 bits against the
// room below the item stack before anything is pushed.
INT4 CloseGroup(int64_t k, int64_t m, INT4 g, bool inserted, WorkArea& WORK) {
  TextEntryState& s = S();
  if (g > 0 && k > 0 && m > 0) {
    const int64_t free = mTsetFreeWords(WORK);
    const int64_t km = k * m;  // each factor is below 2^31
    if (free <= 1 || km > (free - 1) / g) return kGroupFull;
    if (!mTsetCommitEnd(km * g, WORK)) return kGroupFull;
    const INT4 last = s.GroupBuffer + kTsetGroupWords - 1;
    for (int64_t r = 0; r < k; ++r)
      for (INT4 j = 0; j < g; ++j) {
        const double index = WORK.Word(last - j);
        const INT4 length = static_cast<INT4>(WORK.Word(static_cast<INT4>(index)));
        for (int64_t t = 0; t < m; ++t) Push(index, length, WORK);
      }
  }
  if (!inserted) return kGroupGoOn;
  return s.ItemCount != 0 ? kGroupStore : kGroupNoData;
}

// The data ended while the group was open: the user may have the ")" inserted.
INT4 Unmatched(int64_t k, INT4 g, WorkArea& WORK) {
  TextEntryState& s = S();
  const char* text = "Unmatched parenthesis in data for TSET.";
  mPutError(text);
  if (!s.InteractiveEntry) return kGroupAbort;
  IndentedLine("All data after the last open parenthesis ", "will be deleted");
  IndentedLine("unless you want a closing parenthesis ", "inserted at the end.");
  INT4 answer = -1;
  for (INT4 asked = 0; asked < kQuestions && answer != 0 && answer != 1; ++asked) {
    mPutForcedLine("Insert closing parenthesis (Yes/No)?");
    const INT4 noEcho = 0;
    PARSNM(answer, noEcho);
  }
  // Only the error line stays counted (in NOSTOR), so that the items are stored;
  // with Yes the count is cleared first, as the closed group is pushed on the
  // item stack before the store.
  if (answer == 1) {
    mErrorState().IERROR = 0;
    return CloseGroup(k, 1, g, true, WORK);
  }
  if (s.ItemCount == 0) return kGroupNoData;
  mErrorState().IERROR = 0;
  return kGroupStore;
}

Next FromGroup(INT4 result) {
  switch (result) {
    case kGroupGoOn: return Next::kGoOn;
    case kGroupFull: return Next::kTooMany;
    case kGroupNoData: return Next::kNoData;
    case kGroupAbort: return Next::kAbort;
    case kGroupStore: return Next::kStore;
    default: mTsetCheck("123400"); return Next::kReturn;
  }
}

// What the item just scanned at the top level means for the entry.
Next TopLevelItem(WorkArea& WORK) {
  TextEntryState& s = S();
  if (s.ItemError == kTsetTooMany) return Next::kTooMany;
  if (s.ItemError != 0) return Reenter(s.ItemError) ? Next::kGoOn : Next::kAbort;
  switch (s.ItemKind) {
    case kTsetNone: return Next::kGoOn;  // a STOP line: its note was written
    case kTsetValue:
      if (s.ValueKind != kTsetText) return Reenter(kTsetNotText) ? Next::kGoOn : Next::kAbort;
      if (mTsetFreeWords(WORK) < 1 || !mTsetCommitEnd(1, WORK)) return Next::kTooMany;
      Push(s.ItemValue, s.TextLength, WORK);
      return Next::kGoOn;
    case kTsetOpen: {
      INT4 result = 0;  // left at 0 when the group ended on a pending error
      TSETGP(s.ItemValue, result, WORK);
      return result == 0 && Failed() ? Next::kReturn : FromGroup(result);
    }
    case kTsetClose: return Reenter(kTsetUnmatched) ? Next::kGoOn : Next::kAbort;
    case kTsetRange: return Reenter(kTsetThru) ? Next::kGoOn : Next::kAbort;
    case kTsetCommand:
    case kTsetEndInput: return s.ItemCount > 0 ? Next::kStore : Next::kNoData;
    case kTsetHelp: Help(); return Next::kGoOn;
    default: return Next::kGoOn;  // the end of the line
  }
}

}  // namespace

TextEntryState& mTextEntryState() {
  static TextEntryState state;
  return state;
}

void mTsetClearCounts() {
  mErrorState().IERROR = 0;
  mErrorState().NOSTOR = 0;
}

void mTsetCheck(const char* location) {
  OUTASSERT(FSTRING{const_cast<char*>("TSET    "), 8}, 8, FSTRING{const_cast<char*>(location), 6}, 6);
}

int64_t mTsetFreeWords(WorkArea& WORK) {
  const TextEntryState& s = S();
  return static_cast<int64_t>(s.StackEnd) - s.ItemCount - 1 - WORK.top;
}

bool mTsetCommitEnd(int64_t n, WorkArea& WORK) {
  const INT4 top = 0;
  const INT4 end = static_cast<INT4>(S().ItemCount + n + 1);
  WRKCH2(top, end, WORK);
  return !Failed();
}

// A command line other than END in a data file named to TSET ends the data and is
// never run (a data file must not be able to run commands); one typed or in an
// exec file goes back to the command reader.
void mTsetHandBack() {
  const bool endLine = mFStringToUpperTrim(mParsedCommand().InputLine.data(), kInputLineLength) != 0;
  if (S().FileUnit != 0 && !endLine) {
    REPERR(msg::kCommandInDataFile, sev::kNote);
    static const char kNote[] = "* NOTE  * The data end at a command line of the data file; it was not run.";
    mPutText(kNote);
    OUTLINE();
    S().LineHandedBack = 1;
    return;
  }
  mReaderState().LineHeld = 1;
  if (endLine) mReaderState().SuppressEchoOnce = 1;
  S().LineHandedBack = 1;
}

// ---------------------------------------------------------------------- TSETRD

void TSETRD(WorkArea& WORK) {
  TextEntryState& s = S();
  s.NewLineNeeded = 1;
  s.ItemCount = 0;
  s.ItemError = 0;
  s.LongestLength = 0;
  s.ItemPosition = -1;
  s.LineHandedBack = 0;
  INT4 buffer = 0;
  WRKGET(kTsetGroupWords, kWorkWords, buffer, WORK);
  if (Failed() || buffer <= 0) return;
  s.GroupBuffer = buffer;
  for (;;) {
    TSETIT(WORK);
    if (Failed()) return;
    switch (TopLevelItem(WORK)) {
      case Next::kGoOn: continue;
      case Next::kReturn: return;
      case Next::kTooMany: TooMany(WORK); return;
      case Next::kNoData: NoData(); return;
      case Next::kAbort: Abort(WORK); return;
      case Next::kStore: Store(WORK); return;
    }
  }
}

// ---------------------------------------------------------------------- TSETGP

void TSETGP(const double& factor, INT4& result, WorkArea& WORK) {
  TextEntryState& s = S();
  const int64_t k = Factor(factor);
  INT4 g = 0;
  const INT4 last = s.GroupBuffer + kTsetGroupWords - 1;
  for (;;) {
    TSETIT(WORK);
    if (Failed()) return;
    if (s.ItemError == kTsetTooMany) {
      result = kGroupFull;
      return;
    }
    INT4 error = s.ItemError;
    switch (s.ItemKind) {
      case kTsetValue:
        if (error == 0 && s.ValueKind != kTsetText) error = kTsetNotText;
        if (error != 0) break;
        if (g >= kTsetGroupWords) {
          result = kGroupFull;
          return;
        }
        WORK.SetWord(last - g, s.ItemValue);
        ++g;
        continue;
      case kTsetOpen:
        if (error == 0) error = kTsetNested;
        break;
      case kTsetRange:
        if (error == 0) error = kTsetThru;
        break;
      case kTsetHelp: Help(); continue;
      case kTsetClose:
        if (error != 0) break;
        result = CloseGroup(k, Factor(s.ItemValue), g, false, WORK);
        return;
      case kTsetCommand:
      case kTsetEndInput: result = Unmatched(k, g, WORK); return;
      default: break;  // a STOP line or the end of the line
    }
    if (error == 0) continue;
    if (Reenter(error)) continue;
    result = kGroupAbort;
    return;
  }
}
