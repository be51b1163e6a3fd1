// A session stand-in for the model reader's tests: named columns and constants,
// continuation lines given in advance, and the lines and errors it printed.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "stats/glm/ModelReader.h"

namespace glmtest {

class FakeModelEnvironment : public ModelEnvironment {
 public:
  std::vector<std::string> input;  // continuation lines, in order
  size_t next = 0;
  std::vector<std::string> printed;
  std::vector<INT4> recorded;
  std::map<std::string, INT4> columns{{"A", 2}, {"B", 3}, {"C", 4}, {"D", 5}, {"X", 7}, {"Z", 8}};
  std::map<std::string, INT4> constantNames;  // names of stored constants
  std::map<INT4, double> constants;
  INT4 errorBoxes = 0;  // times the error box was asked for
  INT4 largestMatrix = 100;  // the worksheet's largest matrix number
  bool localMacro = false;                                   // a local macro runs
  std::map<std::string, std::pair<INT4, INT4>> macroNames;  // its names: kind, number

  std::optional<std::string> NextLine() override {
    if (next >= input.size()) return std::nullopt;
    return input[next++];
  }
  INT4 LargestColumn() const override { return 100; }
  INT4 LargestConstant() const override { return 10; }
  INT4 LargestMatrix() const override { return largestMatrix; }
  double ConstantValue(INT4 k) const override {
    const auto it = constants.find(k);
    return it == constants.end() ? -1.234E+30 : it->second;
  }
  INT4 FindName(std::string_view name, INT4& number) const override {
    if (const auto it = columns.find(std::string(name)); it != columns.end()) {
      number = it->second;
      return 3;
    }
    if (const auto it = constantNames.find(std::string(name)); it != constantNames.end()) {
      number = it->second;
      return 2;
    }
    return 0;
  }
  bool InLocalMacro() const override { return localMacro; }
  INT4 ResolveMacroName(std::string_view name, INT4& number) const override {
    const auto it = macroNames.find(std::string(name));
    if (it == macroNames.end()) return 0;
    number = it->second.second;
    return it->second.first;
  }
  bool IsTextColumn(INT4 column) const override { return column == 99; }
  void PrintLine(std::string_view text) override { printed.emplace_back(text); }
  void PrintError(std::string_view text) override {
    printed.push_back("* ERROR * " + std::string(text));
    recorded.push_back(0);
  }
  void RecordError(INT4 number, INT4) override { recorded.push_back(number); }
  void ErrorBox() override { ++errorBoxes; }
};

}  // namespace glmtest
