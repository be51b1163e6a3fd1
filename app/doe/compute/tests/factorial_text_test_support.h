// A session for the FFactorial reader in the tests: queued continuation lines,
// names, stored constants and text columns set by the test, and every printed line.
#pragma once
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "doe/compute/FactorialText.h"
#include "qvxconsts.h"

namespace factorialtest {

// Answers a reader's queries from containers that a test fills beforehand, and collects its output
// for checking afterwards. Lookups change nothing here; taking a line, printing and recording
// errors do. Anything absent from a container yields a fallback value instead of a failure.
class FakeEnvironment : public FactorialTextEnvironment {
 public:
  std::deque<std::string> input;
  std::map<std::string, INT4> columnNames;  // upper-case name -> column
  std::map<std::string, INT4> macroNames;   // the running macro's own names
  std::map<INT4, double> constants;
  // Independent of columns: a number listed here has no values unless the test adds them there
  // too.
  std::set<INT4> textColumns;
  std::map<INT4, std::vector<double>> columns;
  bool inMacro = false;
  std::vector<std::string> printed;
  // PrintError and RecordError both add to this, so a fault reported through both counts 2.
  INT4 errors = 0;

  std::optional<std::string> NextLine(bool) override {
    // An exhausted queue reads as end of input.
    if (input.empty()) return std::nullopt;
    std::string line = input.front();
    input.pop_front();
    return line;
  }
  INT4 FindName(std::string_view name, INT4& number) const override { return Find(columnNames, name, number); }
  double ConstantValue(INT4 k) const override {
    const auto it = constants.find(k);
    // An unset constant stays distinguishable from a stored 0.
    return it == constants.end() ? kSystemConstants.UNSET : it->second;
  }
  bool IsTextColumn(INT4 column) const override { return textColumns.count(column) > 0; }
  std::vector<double> ColumnValues(INT4 column) const override {
    const auto it = columns.find(column);
    return it == columns.end() ? std::vector<double>() : it->second;
  }
  bool InLocalMacro() const override { return inMacro; }
  INT4 ResolveMacroName(std::string_view name, INT4& number) const override { return Find(macroNames, name, number); }
  void PrintLine(std::string_view text) override { printed.emplace_back(text); }
  void PrintError(std::string_view text) override {
    printed.push_back("* ERROR * " + std::string(text));
    ++errors;
  }
  void RecordError(INT4, INT4) override { ++errors; }

 private:
  static INT4 Find(const std::map<std::string, INT4>& names, std::string_view name, INT4& number) {
    const auto it = names.find(std::string(name));
    // The match is exact, with no case folding; a miss returns 0 and leaves number untouched.
    if (it == names.end()) return 0;
    number = it->second;
    return 3;
  }
};

}  // namespace factorialtest
