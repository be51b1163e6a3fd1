// The free-format reading of one column: STOPIO, the thru ranges and the groups
// (SETDATA), see SetValueSyntax.h.
#include <cmath>
#include <cstring>

#include "compute/ErrorRecorder.h"
#include "datacmd/DataDialogue.h"
#include "datacmd/IoBlock.h"
#include "datacmd/SetValueSyntax.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "qvxconsts.h"
#include "interp/AnswerRoutines.h"
#include "qvxmessages.h"

namespace {
constexpr INT4 kIndent = 10;
constexpr INT4 kQuestions = 3;  // the yes/no question is asked at most this often

// How a thru range or a group ended.
enum class Step {
  kDone,      // go on reading
  kTooMany,   // too many data items
  kStop,      // an error without re-entry: the entry stops
  kEnded,     // the data ended (values stored)
  kEndedEmpty,  // the data ended and nothing at all was stored
};

IOBLOCK& Io() { return mIoBlock(); }
SetValueStore& Store() { return mSetValueStore(); }
bool Reentry() { return Io().InteractiveReentry != 0; }
bool DataEndToken(INT4 kind) { return kind == kTokenCommandLine || kind == kTokenEndOfInput; }

// A factor as a count; any factor beyond the 64-bit range is beyond every room.
int64_t Count(double factor) { return factor >= 4.0E18 ? INT64_C(4000000000000000000) : static_cast<int64_t>(factor); }

// The last value the entry keeps: with NOBS the NOBS-th at most.
double LastKept() {
  const SetValueStore& s = Store();
  size_t n = s.values.size();
  if (s.wanted > 0 && n > static_cast<size_t>(s.wanted)) n = static_cast<size_t>(s.wanted);
  return n > 0 ? s.values[n - 1] : kMissingValue;
}

// "Last value recorded is " and the value, after 10 blanks.
void LastValueLine() {
  OUTSKIP(kIndent);
  mPutText("Last value recorded is ");
  OUTREAL(LastKept(), 12, 5);
  OUTFLUSH();
}

// A fault of the syntax: reported; with re-entry reading goes on with a new line.
Step Fault(INT4 code) {
  SETSYNTAXERR(code);
  return Reentry() ? Step::kDone : Step::kStop;
}

// Removes the last value stored (the start of a range that was refused).
void DropPrevious(bool inGroup) {
  std::vector<double>& list = inGroup ? Store().group : Store().values;
  if (!list.empty()) list.pop_back();
}

// Appends one value; at the top level NOBS limits the count.
bool Append(double value, bool inGroup) {
  const SetValueStore& s = Store();
  if (!inGroup && s.wanted > 0 && s.values.size() >= static_cast<size_t>(s.wanted)) return false;
  return mSetAppendValue(value, inGroup);
}

// The increment after "/": values are read until one is not zero. held is set
// when the token after "/" is not a value (it is handled after the range, with
// increment 1).
Step Increment(double& c, bool& held, WorkArea& WORK) {
  IOBLOCK& io = Io();
  for (;;) {
    SETENTRY(WORK);
    if (io.TokenKind != kTokenValue || io.TokenError != 0) {
      held = true;
      c = 1.0;
      return Step::kDone;
    }
    if (io.TokenValue != 0.0 && io.TokenIntegral != kMissingNumber) {
      c = io.TokenValue;
      return Step::kDone;
    }
    SETSYNTAXERR(kSetBadIncrement);
    if (!Reentry()) return Step::kStop;
  }
}

// A thru range whose ":" is the current token. held is set when the range ended
// with a token that the caller must handle next.
Step Thru(bool inGroup, bool& held, WorkArea& WORK) {
  IOBLOCK& io = Io();
  SetValueStore& s = Store();
  held = false;
  if (io.TokenNewLine) {
    s.previous = false;
    return Fault(kSetThruNextLine);
  }
  const std::vector<double>& list = inGroup ? s.group : s.values;
  if (!s.previous || list.empty()) return Fault(kSetIllegalThru);
  const double a = list.back();
  s.previous = false;
  SETENTRY(WORK);
  while (io.TokenKind == kTokenHelp && io.TokenError == 0 && Reentry()) {
    SETHELP();
    SETENTRY(WORK);
  }
  if (io.TokenError != 0) return Fault(io.TokenError);
  if (io.TokenKind == kTokenEndOfLine) {
    SETSYNTAXERR(kSetThruNextLine);
    if (!Reentry()) return Step::kStop;
    if (inGroup) {
      mPutText(" Values from ");
      OUTREAL(a, 12, 7);
      mPutForcedLine(" on were erased.");
    }
    DropPrevious(inGroup);
    return Step::kDone;
  }
  // A range needs two values; the missing value cannot start or end one.
  if (io.TokenKind != kTokenValue || io.TokenIntegral == kMissingNumber || a == kMissingValue)
    return Fault(kSetIllegalThru);
  const double b = io.TokenValue;
  double c = 1.0;
  SETENTRY(WORK);
  if (io.TokenKind == kTokenIncrement && io.TokenError == 0) {
    const Step step = Increment(c, held, WORK);
    if (step != Step::kDone) return step;
  } else {
    held = true;
  }
  const ThruSteps range = mSetThruSteps(a, b, c);
  if (range.code != 0) {
    held = false;
    if (range.code == kSetIncrementTooSmall) DropPrevious(inGroup);
    return Fault(range.code);
  }
  // A range longer than the room is refused as a whole before any of its values is
  // kept: its first value goes too.
  if (!mSetRoomFor(range.count)) {
    DropPrevious(inGroup);
    return Step::kTooMany;
  }
  mSetReserveFor(range.count, inGroup);
  return mSetAppendSteps(a, range.step, range.count, inGroup) ? Step::kDone : Step::kTooMany;
}

// The data ended inside a group: the question whether to close it (re-entry), or
// the end of the entry with the group dropped.
Step UnmatchedAtEnd(double factor) {
  OUTFLUSH();
  mPutForcedLine("* ERROR * Unmatched parenthesis in data for SET.");
  if (!Reentry()) return Step::kStop;
  OUTSKIP(kIndent);
  mPutForcedLine("All data after the last open parenthesis will be deleted");
  OUTSKIP(kIndent);
  mPutForcedLine("unless you want a closing parenthesis inserted at the end.");
  INT4 answer = -1;
  for (INT4 asked = 0; asked < kQuestions && answer != 0 && answer != 1; ++asked) {
    mPutForcedLine("Insert closing parenthesis (Yes/No)?");
    const INT4 echo = 0;
    PARSNM(answer, echo);
  }
  SetValueStore& s = Store();
  if (answer == 1) {
    if (!mSetExpandGroup(Count(factor), 1)) return Step::kTooMany;
  } else {
    s.group.clear();
  }
  if (s.values.empty()) return Step::kEndedEmpty;
  LastValueLine();
  return Step::kEnded;
}

Step FromOutcome(INT4 outcome) {
  switch (outcome) {
    case kGroupTooMany: return Step::kTooMany;
    case kGroupEndedEmpty: return Step::kEndedEmpty;
    case kGroupError: return Step::kStop;
    case kGroupDataEnded: return Step::kEnded;
    default: return Step::kDone;
  }
}

INT4 ToOutcome(Step step) {
  switch (step) {
    case Step::kTooMany: return kGroupTooMany;
    case Step::kEndedEmpty: return kGroupEndedEmpty;
    case Step::kStop: return kGroupError;
    case Step::kEnded: return kGroupDataEnded;
    default: return kGroupContinue;
  }
}

// One token inside a group. closed is set when the group's ")" was met.
Step GroupToken(double factor, bool& held, bool& closed, WorkArea& WORK) {
  IOBLOCK& io = Io();
  SetValueStore& s = Store();
  if (io.TokenError != 0) return Fault(io.TokenError);
  switch (io.TokenKind) {
    case kTokenValue:
      if (!Append(io.TokenValue, true)) return Step::kTooMany;
      s.previous = true;
      s.previousStart = io.TokenStart;
      return Step::kDone;
    case kTokenThru: return Thru(true, held, WORK);
    case kTokenOpen: return Fault(kSetNested);
    case kTokenClose:
      closed = true;
      s.previous = false;
      return mSetExpandGroup(Count(factor), Count(io.TokenValue)) ? Step::kDone : Step::kTooMany;
    case kTokenHelp:
      if (Reentry()) SETHELP();
      return Step::kDone;
    case kTokenCommandLine:
    case kTokenEndOfInput: return UnmatchedAtEnd(factor);
    default: return Step::kDone;  // the end of a line: the group goes on on the next line
  }
}

// Lines are passed over up to the next command line or the end of the input.
void SkipToCommand(WorkArea& WORK) {
  if (DataEndToken(Io().TokenKind)) return;
  for (;;) {
    const INT4 kind = mSetDataLine(WORK);
    if (DataEndToken(kind)) return;
  }
}

// The entry stops after an error without re-entry: in the interactive mode it
// ends with the values read so far, otherwise the command fails.
void Stop(INT4& ok, WorkArea& WORK) {
  if (mOutputLine().Interactive) {
    RESERR();
    return;
  }
  SkipToCommand(WORK);
  REPERR(msg::kImpossible, sev::kSevere);
  ok = 0;
}

void TooMany(INT4& ok, WorkArea& WORK) {
  SETSYNTAXERR(kSetTooMany);
  if (mOutputLine().Interactive) {
    if (!Store().values.empty()) {
      mPutText(" Last value recorded was ");
      OUTREAL(LastKept(), 12, 5);
      OUTFLUSH();
    }
    RESERR();
    return;
  }
  SkipToCommand(WORK);
  REPERR(msg::kImpossible, sev::kSevere);
  ok = 0;
}

// The data ended without a value.
void NothingRead(INT4& ok) {
  if (mOutputLine().Interactive) {
    mPutForcedLine(" No new data recorded.");
    RESERR();
    return;
  }
  SETSYNTAXERR(kSetNoData);
  REPERR(msg::kImpossible, sev::kSevere);
  ok = 0;
}

// One token at the top level.
Step TopToken(bool& held, WorkArea& WORK) {
  IOBLOCK& io = Io();
  SetValueStore& s = Store();
  if (io.TokenError != 0) return Fault(io.TokenError);
  const INT4 kind = io.TokenKind;
  if (s.wanted > 0) {
    const size_t n = s.values.size();
    if (n == static_cast<size_t>(s.wanted) && (kind == kTokenEndOfInput || kind == kTokenEndOfLine))
      return Step::kEnded;
    if (n >= static_cast<size_t>(s.wanted)) return Step::kTooMany;
  }
  switch (kind) {
    case kTokenValue:
      if (!Append(io.TokenValue, false)) return Step::kTooMany;
      s.previous = true;
      s.previousStart = io.TokenStart;
      return Step::kDone;
    case kTokenOpen: {
      INT4 outcome = kGroupContinue;
      const double factor = io.TokenValue;  // a copy: the token changes while the group is read
      SETDATA(factor, outcome, WORK);
      return FromOutcome(outcome);
    }
    case kTokenClose: return Fault(kSetUnmatched);
    case kTokenThru: return Thru(false, held, WORK);
    case kTokenCommandLine:
    case kTokenEndOfInput: return s.values.empty() ? Step::kEndedEmpty : Step::kEnded;
    case kTokenHelp:
      if (Reentry()) SETHELP();
      return Step::kDone;
    default: return Step::kDone;  // end of line and a "/" alone are passed over
  }
}

}  // namespace

void SETDATA(const double& factor, INT4& outcome, WorkArea& WORK) {
  SetValueStore& s = Store();
  s.group.clear();
  s.previous = false;
  bool held = false;
  for (;;) {
    if (!held) SETENTRY(WORK);
    held = false;
    bool closed = false;
    const Step step = GroupToken(factor, held, closed, WORK);
    if (step != Step::kDone || closed) {
      if (step != Step::kDone) s.group.clear();
      outcome = ToOutcome(step);
      return;
    }
  }
}

void STOPIO(INT4& count, INT4& ok, WorkArea& WORK) {
  IOBLOCK& io = Io();
  SetValueStore& s = Store();
  s.values.clear();
  s.group.clear();
  s.previous = false;
  io.NeedNewLine = 1;
  ok = 1;
  bool held = false;
  for (;;) {
    if (!held) SETENTRY(WORK);
    held = false;
    const Step step = TopToken(held, WORK);
    if (step == Step::kDone) continue;
    if (step == Step::kTooMany) TooMany(ok, WORK);
    else if (step == Step::kStop) Stop(ok, WORK);
    else if (step == Step::kEndedEmpty) NothingRead(ok);
    break;
  }
  count = static_cast<INT4>(s.values.size());
}
