// The calculator's memory, variable lines and command text (see LetCalcDialog.h).
#include <cstring>

#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "datacmd/dialogs/LetCalcDialog.h"
#include "files/store/ImportDriver.h"
#include "qvxbase.h"
#include "worksheet/SystemConstants.h"

namespace {

constexpr INT4 kConstant = 2, kColumn = 3;
constexpr size_t kLongestLine = 126;  // head and expression on one line up to this

// Variable lines of one kind, lowest number first, as many as are in use.
void AddLines(std::vector<std::string>& lines, INT4 kind, char letter) {
  const INT4 inUse = mCountVarsInUse(kind);
  INT4 added = 0;
  for (INT4 n = mGetFirstVarID(kind); n <= mGetLastVarID(kind) && added < inUse; ++n) {
    if (!mIsRCInUse(kind, n)) continue;
    ++added;
    if (kind == kConstant && n >= 998) {
      // The predefined constants are listed only once they hold another value.
      const double predefined = n == 998 ? mGetConstsXMiss() : n == 999 ? mGetConstsXE() : mGetConstsXPi();
      double value = 0.0;
      mGetConstValue(n, value);
      if (value == predefined) continue;
    }
    char name[40] = {};
    mGetRCNameBuf(kind, n, sizeof name, name, 2, 0);
    lines.push_back(mCalcVariableLine(letter, n, name));
  }
}

// Whether the result as typed names a variable by its letter and number.
bool IsIdentifier(const std::string& result) {
  if (result.size() < 2) return false;
  const char letter = result[0];
  INT4 most = 0;
  if (mIsCharColumnAbbr(letter)) most = 1000;
  else if (mIsCharMatrixAbbr(letter)) most = 100;
  else if (mIsCharKonstantAbbr(letter)) most = 1000;
  else return false;
  std::string digits = result.substr(1);
  INT4 number = 0;
  return mStringToNum(digits.data(), &number) && number >= 1 && number <= most;
}

}  // namespace

LetCalcMemory& mLetCalcMemory() {
  static LetCalcMemory memory;
  return memory;
}

void mResetCalculatorMemory() { mLetCalcMemory() = LetCalcMemory{}; }

std::vector<std::string> mLetCalcVariableLines(bool withConstants) {
  std::vector<std::string> lines;
  AddLines(lines, kColumn, 'C');
  if (withConstants) AddLines(lines, kConstant, 'K');
  return lines;
}

std::string mLetCalcResultName(const std::string& result) {
  if (!result.empty() && result.front() == '\'' && result.back() == '\'')
    return result.size() < 2 ? std::string() : result.substr(1, result.size() - 2);
  return result;
}

std::string mLetCalcCommandText(const std::string& result, const std::string& expression) {
  const std::string name = mLetCalcResultName(result);
  std::string head;
  INT4 kind = 0, number = 0;
  if (IsIdentifier(result)) {
    head = "Let " + result + " = ";
  } else if (mFindVarByName(name.c_str(), kind, number) && kind != 0) {
    head = "Let '" + name + "' = ";
  } else {
    const UINT4 column = mFindFreeColumnBlock(1) + 1;
    head = "Name C" + std::to_string(column) + " = '" + name + "'\nLet '" + name + "' = ";
  }
  if (head.size() + expression.size() > kLongestLine) head += "&\n";
  return head + expression;
}
