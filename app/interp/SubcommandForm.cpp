// The check of a subcommand's arguments against its pattern code and of the
// line's ending (SUBCFORM, see Subcommands.h).
#include <cmath>
#include <cstring>

#include "interp/CommandArguments.h"
#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "qvxconsts.h"
#include "compute/SubcommandServices.h"
#include "compute/VariableAccess.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"
#include "interp/AnswerRoutines.h"

using subc::FromKeyboard;
using subc::LastChar;
using subc::WordIs;

namespace {

constexpr INT4 kAnswerPattern = -2;
constexpr INT4 kNoGroupsPattern = -4;
constexpr INT4 kNoGroupsCode = 11920;  // what -4 stands for
constexpr double kIntegerLimit = 2147000000.0;
// How far a value may lie from the whole number it is taken for: 0.01 as a
// single-precision constant.
const double kIntegerTolerance = static_cast<double>(0.01f);

// The five digits of a pattern code.
struct Pattern {
  INT4 W, A, B, C, D;
};

Pattern Decode(INT4 P) {
  if (P == kNoGroupsPattern) P = kNoGroupsCode;
  if (P < 0) return {1, 0, 0, 5, 8};  // an answer keyword: no arguments at all
  return {P / 10000 % 10, P / 1000 % 10, P / 100 % 10, P / 10 % 10, P % 10};
}

// A text value, a stored constant holding text or a text column.
bool IsText(INT4 i, WorkArea& WORK) {
  if (mArgKind(i) == VT_COL) return mGetRCTextWidth(VT_COL, mArgRef(i)) > 0;
  return mArgIsValue(i) && ISTXARG(i, WORK) == 1;
}

// The kinds digit: 0 when the arguments fit, else the message. A digit outside
// 1 to 6 is an internal check (its error is caught by the error count).
INT4 CheckKinds(INT4 C, INT4 n) {
  switch (C) {
    case 1:
      for (INT4 i = 1; i <= n; ++i)
        if (!mArgIsValue(i)) return msg::kConstantExpected;
      return 0;
    case 2:
      for (INT4 i = 1; i <= n; ++i)
        if (mArgKind(i) != VT_COL) return msg::kColumnExpected;
      return 0;
    case 3:
      for (INT4 i = 1; i <= n; ++i)
        if (mArgKind(i) != VT_MAT) return msg::kMatrixExpected;
      return 0;
    case 4: {
      bool columns = false;
      for (INT4 i = 1; i <= n; ++i) {
        if (mArgKind(i) == VT_COL) columns = true;
        else if (mArgKind(i) == VT_MAT || columns) return msg::kIllegalSequence;
      }
      return 0;
    }
    case 5:
      return 0;
    case 6: {
      const bool columns = mArgKind(1) == VT_COL;
      for (INT4 i = 1; i <= n; ++i)
        if (columns ? mArgKind(i) != VT_COL : !mArgIsValue(i))
          return WordIs("TEXT") ? msg::kIllegalSequence : msg::kColumnOrConstantList;
      return 0;
    }
    default:
      subc::Check("316800");
      return 0;
  }
}

// The value checks of digit D 0 to 6 for one argument that is not text.
INT4 CheckValue(INT4 D, INT4 i) {
  const double v = mArgNumber(i);
  if (mArgKind(i) == VT_CONST && v == GETUNSET()) return msg::kUndefinedConstant;
  if (v == kMissingValue) return msg::kImproperMissingData;
  if ((D == 2 && v < 0.0) || (D == 3 && v <= 0.0)) return msg::kArgumentTooSmall;
  if (D < 4) return 0;
  if (v > kIntegerLimit) return msg::kArgumentTooLarge;
  if (v < -kIntegerLimit) return msg::kArgumentTooSmall;
  const double whole = std::round(v);
  if (std::fabs(v - whole) > kIntegerTolerance) return msg::kConstantNotInteger;
  if ((D == 5 && whole < 0.0) || (D == 6 && whole <= 0.0)) return msg::kArgumentTooSmall;
  return 0;
}

// The checks digit: numbers, texts and stored constants (columns and matrices are
// passed over).
INT4 CheckValues(INT4 D, INT4 n, WorkArea& WORK) {
  if (D == 8) return 0;
  for (INT4 i = 1; i <= n; ++i) {
    if (!mArgIsValue(i)) continue;
    const bool text = ISTXARG(i, WORK) == 1;
    if (D == 9) {
      if (!text) return msg::kTextExpected;
      continue;
    }
    if (text) continue;  // texts are checked by D 9 only
    if (D == 7) {
      if (mArgKind(i) != VT_CONST) return msg::kIllegalArgument;
      continue;
    }
    if (const INT4 message = CheckValue(D, i)) return message;
  }
  return 0;
}

// The first failing check of the pattern, 0 when the arguments fit.
INT4 CheckArguments(INT4 P, WorkArea& WORK) {
  const Pattern p = Decode(P);
  const INT4 n = mParsedCommand().ArgCount;
  if (n < p.A) return msg::kTooFewArguments;
  if (p.B != 9 && n > p.B) return msg::kUnnecessaryArguments;
  if (n == 0) return 0;
  if (p.W == 0)
    for (INT4 i = 1; i <= n; ++i)
      if (IsText(i, WORK)) return msg::kSubcommandTextRefused;
  if (const INT4 message = CheckKinds(p.C, n)) return message;
  return CheckValues(p.D, n, WORK);
}

bool IsAnswerWord() { return WordIs("YES ") || WordIs("NO  ") || WordIs("Y   ") || WordIs("N   "); }

void AssumedNote() {
  const char* text = "* NOTE * Subcommand does not end in . or ; (; assumed).";
  mPutText(text);
  OUTFLUSH();
}

// The line ending decides whether more subcommands follow.
void CheckEnding(INT4 errorFlag, INT4& endFlag) {
  const char last = LastChar();
  if (last == '.') {
    if (FromKeyboard() && errorFlag == 1) endFlag = 0;
  } else if (last == ';') {
    endFlag = 0;
  } else {
    AssumedNote();
    endFlag = 0;
  }
}

// Whether the arguments fit; a failure has been reported through SUBCERR.
bool Accepted(INT4 P, INT4 e0, INT4& errorFlag, INT4& endFlag, WorkArea& WORK) {
  if (Failed()) {  // the argument parsing failed
    PRTERRS();
    const INT4 recorded = 0;
    SUBCERR(recorded, errorFlag, endFlag);
    return false;
  }
  if (const INT4 message = CheckArguments(P, WORK)) {
    SUBCERR(message, errorFlag, endFlag);
    return false;
  }
  if (mErrorState().IERROR > e0) {  // a value check recorded an error of its own
    const INT4 recorded = 0;
    SUBCERR(recorded, errorFlag, endFlag);
    return false;
  }
  return true;
}

}  // namespace

void SUBCFORM(const INT4& P, const INT4& /*result*/, const INT4* /*patterns*/, const INT4& /*count*/,
              const INT4& e0, INT4& errorFlag, INT4& endFlag, INT4& repeat, WorkArea& WORK, WorkArea& IWORK) {
  ParsedCommand& pc = mParsedCommand();
  repeat = 0;
  if (Accepted(P, e0, errorFlag, endFlag, WORK)) {
    bool groupsFailed = false;
    if (WordIs("BY  ") && P != kNoGroupsPattern) {
      const INT4 before = mErrorState().IERROR;
      SUBCSORT(WORK, IWORK);
      groupsFailed = mErrorState().IERROR > before;
    }
    if (!groupsFailed && !(P == kAnswerPattern && IsAnswerWord())) CheckEnding(errorFlag, endFlag);
  } else if (!FromKeyboard() && LastChar() == ';') {
    repeat = 1;  // the reader passes over the rest of the list
  }
  if (pc.SubLevel >= 1 && endFlag == 1) pc.SubResumeLevel = 0;
}
