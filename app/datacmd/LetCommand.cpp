// The LET command entry and the WHERE condition of the Subset worksheet command.
#include "datacmd/LetCommand.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "interp/InterpreterAccess.h"
#include "compute/VariableAccess.h"
#include "compute/WorkAreaRoom.h"
#include "datacmd/DataCommands.h"
#include "datacmd/LetKeptStatements.h"
#include "datacmd/LetLanguage.h"
#include "graph/engine/GraphEngineServices.h"
#include "interp/ExecLevels.h"
#include "interp/InterpreterSizes.h"
#include "interp/Messages.h"
#include "interp/ParsedCommand.h"
#include "interp/SessionOutput.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"
#include "interp/CommandKit.h"

namespace {

constexpr INT4 kWherePrefix = 6;  // "WHERE " in front of the condition
constexpr INT4 kWhereLineEnd = 522;

// A statement read from a macro or a command file that may keep the columns' room
// through its scan: its line has no continuation and no apostrophe (a quoted name is
// read by another reader). Its texts take a few words at the top, beside the room.
bool ScanMayKeepRoom() {
  const INT4 macroKind = GETMACK();
  if (macroKind != 1 && macroKind != 2 && mExecLevels().ExecLevel < 1) return false;
  bool continues = false;
  const INT4 end = LetStatementEnd(continues);
  if (continues || end < 1) return false;
  const char* line = mParsedCommand().InputLine.data();
  return std::memchr(line, '\'', static_cast<size_t>(end)) == nullptr;
}

// Gives the columns' room up after a scan that kept it, for a statement that reads
// more than single entries. The words the scan took for its texts (from the top at
// the statement's start) move down to where the scan would have put them had the
// room been given up before it, and the tokens naming them follow.
void SqueezeAfterScan(LetTable& tokens, WorkArea& WORK) {
  LetState& st = mLetState();
  const INT4 from = st.topAtStart;
  const INT4 words = WORK.top - from;
  std::vector<double> texts;
  if (words > 0) texts.assign(WORK.Words(from + 1), WORK.Words(from + 1) + words);
  WRKSTP(from, WORK);
  WRKSQZ(WORK);
  st.topAtStart = WORK.top;
  if (words <= 0) return;
  INT4 first = 0;
  WRKGET(words - 1, kWorkWords, first, WORK);  // `words` words from the top
  if (first <= 0) return;  // the work area's error is pending
  std::copy(texts.begin(), texts.end(), WORK.Words(first));
  const INT4 shift = first - (from + 1);
  for (INT4 k = 0; k < tokens.count; ++k) {
    LetEntry& token = tokens.entries[k];
    if (token.type == LT_CON && token.value < -kLetTextIndexBase) token.value -= shift;
  }
}

// Runs one statement from the command line, scanning `scanWidth` of its columns.
void RunStatement(WorkArea& WORK, INT4 scanWidth) {
  if (mErrorCount() > 0) return;
  LetState& st = mLetState();
  st = LetState{};
  st.scanWidth = scanWidth;
  auto failed = [&st] { return st.fatalErrors > 0 || mErrorCount() > 0; };

  const std::shared_ptr<const LetKeptStatement> kept = LetFindKept();
  // Columns' room to grow in is given up before a statement that may take more than
  // a few words, so that it finds every free word at the top. A statement scanned
  // anew keeps it through the scan (its texts take a few words), and after the scan
  // only when its tokens read single entries.
  const bool mayKeep = kept ? LetKeptScalar(*kept) : ScanMayKeepRoom();
  if (mWorkRoomsHeld() && !mayKeep) WRKSQZ(WORK);
  st.topAtStart = WORK.top;
  if (kept) {
    st.scalarTurn = LetKeptScalar(*kept);
    LetOperandStack stack;
    LETEVAL(WORK, LetKeptCode(*kept), stack);
  } else {
    LetTable tokens;
    LETPARSE(tokens, WORK);
    if (!failed()) {
      st.scalarTurn = mayKeep && LetScalarTokens(tokens);
      if (mWorkRoomsHeld() && !st.scalarTurn) SqueezeAfterScan(tokens, WORK);
      LetTable code;
      LETXLAT(tokens, code);
      if (!failed()) {
        LetKeep(tokens, code);
        LetOperandStack stack;
        LETEVAL(WORK, code, stack);
      }
    }
  }

  if (st.totalErrors > 0) {
    LETMARK();
    for (INT4 k = 1; k <= kLetErrorRecords; ++k) {
      if (st.records[k - 1].code < 1) continue;
      if (st.records[k - 1].code <= 15) LETMSGA(k);
      else LETMSGB(k);
    }
    if (st.fatalErrors > 0) {
      REPERR(msg::kImpossible, sev::kSevere);
      ERFLUSH();
      if (SETMODE(2)) mSessionErrorBox();
      return;
    }
  }
  if (st.workAreaFailed || mErrorCount() > 0) return;
  for (const LetTempSlot& slot : st.temps)
    if (slot.busy) {
      LetCheck("023300");
      return;
    }
}

// Row i of the condition column as an integer flag: the value truncated toward
// zero; the missing value gives 0, and values beyond the integer range the nearest
// integer of that range (they stay true conditions).
INT4 Flag(double value) {
  if (value == LetMissing() || std::isnan(value)) return 0;
  const double t = std::trunc(value);
  if (t >= 2147483647.0) return 2147483647;
  if (t <= -2147483648.0) return -2147483647 - 1;
  return static_cast<INT4>(t);
}

}  // namespace

LetConditionTarget& mLetConditionTarget() {
  static LetConditionTarget target;
  return target;
}

void LETCMD(WorkArea& WORK) { RunStatement(WORK, mParsedCommand().InputWidth); }

void LETWHERE(FSTRING condition, const INT4& length, INT4* flags, INT4& count, WorkArea& WORK) {
  const INT4 capacity = count;
  count = -1;
  ParsedCommand& pc = mParsedCommand();
  const auto savedLine = pc.InputLine;
  const INT4 savedEnd = pc.InputEnd;

  // The statement "WHERE condition" on the command line, scanned to its end.
  const INT4 n = std::clamp(std::min(length, condition.lLength), 0, kInputLineLength - kWherePrefix);
  pc.InputLine.fill(' ');
  std::memcpy(pc.InputLine.data(), "WHERE ", kWherePrefix);
  if (n > 0 && condition.ptText) std::memcpy(pc.InputLine.data() + kWherePrefix, condition.ptText, static_cast<size_t>(n));
  pc.InputEnd = kWherePrefix + n;
  const INT4 scanWidth = std::max(kWherePrefix + n, std::min(kWhereLineEnd, kInputLineLength));

  INT4 c = -1;
  CAGETCOL(c, WORK);
  if (c < 1) {
    LetCheck("593300");
  } else {
    mLetConditionTarget().CondColumn = c;
    RunStatement(WORK, scanWidth);
    mLetConditionTarget().CondColumn = 0;
    if (mErrorCount() == 0) {
      const INT4 kind = VT_COL, worksheet = 0;
      const INT4 rows = std::min(mFGetRCRowCt(kind, c, worksheet), std::max(capacity, 0));
      if (mFGetRCRowCt(kind, c, worksheet) < 1) {
        LetCheck("595400");
      } else {
        // A text condition is no number: its rows count as false.
        const bool text = mFGetRCTextWidth(kind, c, worksheet) > 0;
        const INT4 address = mFGetRCAddress(kind, c, worksheet);
        for (INT4 i = 1; i <= rows; ++i) flags[i - 1] = text ? 0 : Flag(WORK.Word(address + i));
        count = rows;
      }
    }
    CAFREECOL(c);
    const INT4 kind = VT_COL, worksheet = 0;
    VARERA(kind, c, worksheet, WORK);
    WRKPK0(WORK);
  }
  pc.InputLine = savedLine;
  pc.InputEnd = savedEnd;
}
