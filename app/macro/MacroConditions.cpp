// Macro conditions and DO loops (see MacroExecution.h).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/InternalCheck.h"
#include "interp/ParsedCommand.h"
#include "macro/MacroErrors.h"
#include "macro/MacroExecution.h"
#include "macro/MacroProcessor.h"
#include "macro/MacroRun.h"
#include "macro/MacroSubstitution.h"
#include "macro/MacroText.h"
#include "qvxbase.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "qvxservice.h"
#include "interp/CommandKit.h"

namespace {

constexpr double kUnset = kSystemConstants.UNSET;

constinit ServiceSlot<MacroConditionCommand> g_condition;

void Assert(const char* location) {
  OUTASSERT(FSTRING{const_cast<char*>("MRCNTL  "), 8}, 8, FSTRING{const_cast<char*>(location), 6}, 6);
}

MacroExecution& Ex() { return mMacroExecution(); }

// The stored constant a name of the DO statement stands for: its worksheet
// number, or 0. A local macro names its own constants (and session constants by
// explicit references) through its symbol tables; a global macro writes K3.
INT4 ConstantNumber(const std::string& name) {
  if (mMacroKind() == 1) {
    INT4 kind = -1, number = -1;
    mResolveMacroName(name, kind, number);
    return kind == 2 && number >= 1 ? number : 0;
  }
  if (name.size() < 2 || mToUpper(name[0]) != 'K') return 0;
  for (size_t i = 1; i < name.size(); ++i)
    if (name[i] < '0' || name[i] > '9') return 0;
  const long n = std::stol(name.substr(1));
  return n >= 1 && n <= 1000 ? static_cast<INT4>(n) : 0;
}

double ConstantValue(INT4 k) {
  double v = kUnset;
  mFGetConstValue(k, v);
  return v;
}

// The DO statement's text line that the scan is in.
struct DoScan {
  explicit DoScan(MacroLoop& l) : loop(l) {}
  MacroLoop& loop;
  std::string line;
  INT4 last = 0;

  void Load() {
    line = Ex().LineText(loop.lineCursor);
    last = static_cast<INT4>(line.size());
  }
  MacroToken Next() { return mScanToken(line, loop.position, last); }
};

// One operand: a number, '*', or a stored constant; false after error 24/14.
bool Operand(DoScan& scan, double& value, bool& isValue) {
  const INT4 before = scan.loop.position;
  const MacroToken t = scan.Next();
  isValue = false;
  if (t.type == kTokenNumber) {
    value = t.value;
    isValue = true;
  } else if (t.type == kTokenChar && t.text == "'") {
    const size_t p = static_cast<size_t>(t.start);
    if (scan.line.compare(p - 1, 3, "'*'") == 0) {
      scan.loop.position = t.start + 3;
      value = kMissingValue;
      isValue = true;
    } else {
      mMacroError(14, 4, scan.line);
      return false;
    }
  } else if (t.type == kTokenName) {
    const INT4 k = ConstantNumber(t.text);
    if (k == 0) {
      if (!MacroReportFailed()) mMacroError(24, 4, t.text);
      return false;
    }
    value = ConstantValue(k);
    isValue = true;
  } else {
    scan.loop.position = before;
    return true;
  }
  if (value == kUnset) {
    mMacroError(24, 4, t.text);
    return false;
  }
  return true;
}

// MCDOVAL: an operand with an optional second one joined by +, - or *.
bool Value(DoScan& scan, double& value, bool& isValue) {
  if (!Operand(scan, value, isValue) || !isValue) return isValue || mMacroProcessor().lastSeverity <= 2;
  const INT4 before = scan.loop.position;
  const MacroToken op = scan.Next();
  if (op.type == kTokenChar && (op.text == "+" || op.text == "-" || op.text == "*")) {
    double second = 0.0;
    bool ok = false;
    if (!Operand(scan, second, ok)) return false;
    if (!ok) {
      mMacroError(44, 4, op.text);
      return false;
    }
    if (value == kMissingValue || second == kMissingValue) value = kMissingValue;
    else if (op.text == "+") value += second;
    else if (op.text == "-") value -= second;
    else value *= second;
  } else {
    scan.loop.position = before;
  }
  return true;
}

bool Bad(double v) { return v == kMissingValue || v == kUnset; }

// MCDORNG: the next item of the range list; conditionFlag 0 when the list is done.
bool Range(MacroLoop& loop) {
  DoScan scan{loop};
  for (INT4 guard = 0; guard < 100000; ++guard) {
    scan.Load();
    double v = 0.0;
    bool isValue = false;
    if (!Value(scan, v, isValue)) return false;
    if (isValue) {
      if (v == kUnset) {
        mMacroError(24, 4, std::to_string(v));
        return false;
      }
      loop.start = loop.value = loop.end = loop.step = v;
      loop.turn = 0;
      const INT4 before = loop.position;
      const MacroToken t = scan.Next();
      if (t.type == kTokenEnd || t.type == kTokenNumber || t.type == kTokenName) {
        loop.position = before;
        return true;
      }
      if (t.text == "'" || t.text == "&" || t.text == "+") {
        loop.position = before;
        return true;
      }
      if (t.text.size() == 1 && t.text[0] == mGetInputListSeparator()) return true;
      if (t.text != ":") {
        mMacroError(44, 4, t.text);
        return false;
      }
      if (v == kMissingValue) {
        mMacroError(24, 4, t.text);
        return false;
      }
      double end = 0.0;
      const INT4 at = loop.position;
      if (!Value(scan, end, isValue)) return false;
      if (!isValue) {
        INT4 p = at;
        mMacroError(44, 4, mScanToken(scan.line, p, scan.last).text);
        return false;
      }
      if (Bad(end)) {
        mMacroError(24, 4, scan.line.substr(static_cast<size_t>(at) - 1, static_cast<size_t>(loop.position - at)));
        return false;
      }
      loop.end = end;
      loop.step = v >= end ? -1.0 : 1.0;
      const INT4 afterEnd = loop.position;
      const MacroToken slash = scan.Next();
      if (slash.type == kTokenChar && slash.text == "/") {
        double step = 0.0;
        const INT4 stepAt = loop.position;
        if (!Value(scan, step, isValue)) return false;
        if (!isValue) {
          INT4 p = stepAt;
          mMacroError(44, 4, mScanToken(scan.line, p, scan.last).text);
          return false;
        }
        if (Bad(step) || (end >= v && step < 0.0) || (end < v && step > 0.0)) {
          mMacroError(24, 4, scan.line.substr(static_cast<size_t>(stepAt) - 1,
                                              static_cast<size_t>(loop.position - stepAt)));
          return false;
        }
        loop.step = step;
      } else {
        loop.position = afterEnd;
      }
      return true;
    }
    const INT4 before = loop.position;
    const MacroToken t = scan.Next();
    if (t.type == kTokenEnd) {
      Ex().conditionFlag = 0;
      return true;
    }
    const bool lastChar = loop.position > scan.last || scan.line.find_first_not_of(' ', static_cast<size_t>(loop.position) - 1) == std::string::npos;
    const bool plusPlus = t.text == "+" && loop.position <= scan.last && scan.line[static_cast<size_t>(loop.position) - 1] == '+' &&
                          scan.line.find_first_not_of(' ', static_cast<size_t>(loop.position)) == std::string::npos;
    if ((t.text == "&" && lastChar) || plusPlus) {
      if (loop.lineCursor + 1 >= Ex().Lines()) {
        Ex().conditionFlag = 0;
        return true;
      }
      ++loop.lineCursor;
      loop.position = 1;
      continue;
    }
    (void)before;
    mMacroError(44, 4, t.text);
    return false;
  }
  return false;
}

}  // namespace

MacroConditionCommand& mMacroConditionCommand() { return g_condition.get(); }
void mSetMacroConditionCommand(MacroConditionCommand* command) { g_condition.install(command); }
void MacroConditionCommand::evaluate(std::vector<double>&, WorkArea&) {
  REPERR(msg::kNotImplemented, sev::kSevere);
}

// The condition is true when one of its values (the missing value aside) is not zero
// to within a millionth of a millionth of its size together with a hundredth of the
// largest size. Its value goes into no column: testing it reaches no column or matrix
// of the worksheet unless the condition itself reads one, so a loop whose condition
// and body read and write stored constants alone costs the same whatever the
// worksheet holds.
bool MCCOND(WorkArea& WORK) {
  Ex().CopyFirstLine();
  const INT4 top = WORK.top;
  std::vector<double> values;
  mMacroConditionCommand().evaluate(values, WORK);
  bool result = false;
  if (mErrorCount() == 0 && mErrorState().NOSTOR == 0) {
    if (values.empty()) {
      Assert("474800");
    } else {
      double m = 0.0;
      for (const double x : values)
        if (x < kMissingValue) m = std::max(m, std::fabs(x));
      const double hundredth = static_cast<double>(0.01f);
      for (const double x : values)
        if (x < kMissingValue && std::fabs(x) > (std::fabs(x) + hundredth * m) * 1E-12) {
          result = true;
          break;
        }
    }
  }
  // Words the evaluation left taken at the top (text it read, a failed statement's
  // temporaries) go back; an evaluation that took none leaves nothing to pack.
  if (WORK.top != top) WRKPK0(WORK);
  return result;
}

bool mDoHeader(MacroLoop& loop) {
  loop = MacroLoop{};
  DoScan scan{loop};
  scan.Load();
  scan.Next();  // DO
  const MacroToken name = scan.Next();
  if (name.type != kTokenName && !(name.type == kTokenChar && name.text == "'")) {
    mMacroError(42, 4);
    return false;
  }
  std::string word = name.text;
  if (name.type == kTokenChar) {
    const size_t close = scan.line.find('\'', static_cast<size_t>(name.start));
    if (close == std::string::npos) {
      mMacroError(14, 4, scan.line);
      return false;
    }
    word = scan.line.substr(static_cast<size_t>(name.start), close - static_cast<size_t>(name.start));
    loop.position = static_cast<INT4>(close) + 2;
  }
  const INT4 k = ConstantNumber(word);
  if (k == 0) {
    if (!MacroReportFailed()) mMacroError(43, 4, word);
    return false;
  }
  loop.variable = k;
  const MacroToken equals = scan.Next();
  if (equals.text != "=") {
    mMacroError(42, 4);
    return false;
  }
  return Range(loop);
}

void mDoStep(MacroLoop& loop) {
  const double next = loop.start + (loop.turn + 1) * loop.step;
  const double tolerance = 1E-12 * std::max(std::fabs(loop.start), std::fabs(loop.end));
  if ((loop.step > 0.0 && next <= loop.end + tolerance) || (loop.step < 0.0 && next >= loop.end - tolerance)) {
    ++loop.turn;
    loop.value = next;
  } else if (!Range(loop)) {
    return;
  }
  if (mMacroProcessor().lastSeverity <= 2 && Ex().conditionFlag == 1) mSetDoVariable(loop);
}

void mSetDoVariable(const MacroLoop& loop) { mFSetConstValue(loop.variable, loop.value); }
