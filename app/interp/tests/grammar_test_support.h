// What the tests of the argument grammars share: a fixture with a real work area
// and a current worksheet (texts are packed into the work area, names are looked
// up in the worksheet), a way to put a line into the parsed command record as the
// reader leaves it, the argument list read back, and the messages the command
// would print after it.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "compute/tests/work_area_test_support.h"
#include "interp/FreeGrammar.h"
#include "interp/InternalCheck.h"
#include "interp/Messages.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/TextArguments.h"
#include "interp/MacroArgumentServices.h"
#include "interp/SessionServices.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkVariable.h"
#include "missing_test_support.h"

namespace grammartest {

using qvxtest::kMissing;
constexpr double kTextValue = -1.23456E+30;

// One argument of the list.
struct Arg {
  INT4 kind;
  INT4 ref;
  double value;
  INT4 group = 0;
  bool operator==(const Arg& o) const {
    return kind == o.kind && ref == o.ref && value == o.value && group == o.group;
  }
};
inline std::ostream& operator<<(std::ostream& os, const Arg& a) {
  return os << "{kind " << a.kind << ", ref " << a.ref << ", value " << a.value << ", group " << a.group << "}";
}
using Args = std::vector<Arg>;
using Lines = std::vector<std::string>;

// Shorthands for expected arguments outside groups.
inline Arg Col(INT4 n, INT4 group = 0) { return {VT_COL, n, double(n), group}; }
inline Arg Con(INT4 n, INT4 group = 0) { return {VT_CONST, n, double(n), group}; }
inline Arg Mat(INT4 n, INT4 group = 0) { return {VT_MAT, n, double(n), group}; }
// A number: its reference is the value clamped to 1..1000 and rounded.
inline Arg Num(double v, INT4 group = 0) {
  const double clamped = std::min(std::max(v, 1.0), 1000.0);
  return {1, static_cast<INT4>(clamped + 0.5), v, group};
}

class GrammarTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    Reset();
  }

  // A fresh command record and error state.
  static void Reset() {
    mParsedCommand() = ParsedCommand{};
    mParsedCommand().TextColumnsAccepted = 1;
    mErrorState() = ErrorState{};
    mSessionClearTranscript();
  }

  // Puts the line into the record as the reader leaves it: InputLine, InputEnd (the
  // last non-blank before a "#") and the read mode; in mode 0 also the command
  // word (its first four letters) and the main command word. Result: the position
  // after those four letters (1 in other modes); wordBlank receives the position of
  // the blank after the whole word (0 when none).
  static INT4 SetLine(const std::string& line, INT4 mode, INT4& wordBlank) {
    ParsedCommand& cmd = mParsedCommand();
    cmd.InputLine.fill(' ');
    std::copy(line.begin(), line.end(), cmd.InputLine.begin());
    const size_t hash = line.find('#');
    const std::string significant = line.substr(0, hash);
    const size_t last = significant.find_last_not_of(' ');
    cmd.InputEnd = last == std::string::npos ? 0 : static_cast<INT4>(last) + 1;
    cmd.ReadMode = mode;
    wordBlank = 0;
    if (mode != 0) return 1;
    INT4 p = 0;
    std::array<char, 4> word = {' ', ' ', ' ', ' '};
    while (p < cmd.InputEnd && mIsCharAlpha(line[static_cast<size_t>(p)])) {
      if (p < 4) word[static_cast<size_t>(p)] = mToUpper(line[static_cast<size_t>(p)]);
      ++p;
    }
    cmd.CommandWord = word;
    cmd.MainCommandWord = word;
    if (p < cmd.InputEnd) wordBlank = p + 1;
    return std::min(p, 4) + 1;
  }

  // Parses the line with the free grammar (a command's first line).
  static void Free(const std::string& line, INT4 mode = 0) {
    INT4 wordBlank = 0;
    INT4 position = SetLine(line, mode, wordBlank);
    const INT4 first = 1;
    PARSELINE(position, first, wordBlank, Work(), Work());
  }

  static Args ArgList() {
    const ParsedCommand& cmd = mParsedCommand();
    Args args;
    for (INT4 n = 1; n <= cmd.ArgCount; ++n)
      args.push_back({cmd.ArgKind[n - 1], cmd.ArgRef[n - 1], mArgTypedOrVariableNumber(n), cmd.ArgGroup[n - 1]});
    return args;
  }

  // The messages the command would print after it (empty lines left out), and the
  // lines already shown before them; the error state is flushed.
  static Lines Printed() {
    ERFLUSH();
    Lines lines;
    for (const std::string& line : mSessionTranscript())
      if (!line.empty()) lines.push_back(line);
    mSessionClearTranscript();
    return lines;
  }

  // The text a text argument refers to, read back as a command reads it.
  static std::string TextAt(INT4 index) {
    char buffer[300];
    INT4 got = 0;
    const INT4 length = sizeof buffer;
    UNPACKTXT(index, length, FSTRING{buffer, length}, got, Work());
    return std::string(buffer, static_cast<size_t>(std::max(got, 0)));
  }

  static std::string FileName() {
    const ParsedCommand& cmd = mParsedCommand();
    return std::string(cmd.FileName.begin(), cmd.FileName.begin() + cmd.FileNameLength);
  }

  static void Name(INT4 kind, INT4 number, const char* name) {
    WorkVariable* variable = mFetchRCVariable(kind, number);
    ASSERT_NE(variable, nullptr);
    ASSERT_EQ(variable->mSetVariableName(name, MFALSE), MTRUE);
  }
};

// Error messages as printed after the command.
inline std::string Error(const std::string& text) { return "* ERROR * " + text; }
inline std::string Note(const std::string& text) { return "* NOTE  * " + text; }

}  // namespace grammartest
