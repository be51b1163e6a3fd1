// The calculator of Calc > Calculator: a result variable and an expression built with
// the variable list, the keypad and the function catalogue become a LET command
// (preceded by a Name command for a new name) queued as generated command text. The
// last accepted result, expression and category are remembered for the session.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "datacmd/dialogs/CalcDialog.h"
#include "qvxtypes.h"

// What the calculator remembers between uses (empty texts and category 0 at start).
struct LetCalcMemory {
  std::string result;
  std::string expression;
  INT4 category = 0;
};
LetCalcMemory& mLetCalcMemory();
// Run at every session re-initialisation.
void mResetCalculatorMemory();

// The lines of the calculator's variable list: the columns in use, then the stored
// constants in use (K998, K999 and K1000 left out while they hold the missing value,
// e and pi) unless only the columns are asked for; each the identifier in six
// characters and the name, if any.
std::vector<std::string> mLetCalcVariableLines(bool withConstants = true);
// The command text for the result as typed (blanks stripped, apostrophes kept) and the
// expression (line feeds made blanks): "Let R = E" for an identifier, "Let 'W' = E"
// for an existing name, else a Name command for the first column after the last one
// in use, a line feed and "Let 'W' = E"; "&\n" after the head when the head and the
// expression together pass 126 characters. The name W is R without its apostrophes.
std::string mLetCalcCommandText(const std::string& result, const std::string& expression);
// The name inside a result between apostrophes, else the result itself.
std::string mLetCalcResultName(const std::string& result);

class LetCalcDialog : public CalcDialog {
 public:
  explicit LetCalcDialog(HWND parent);
  INT4 Init(HWND dialog) override;
  void InsertVariable() override;
  void Help() override;
  INT4 Accept() override;
  void FocusChanged(INT4 controlId) override;
  void Reset() override;
  void FillVariables() override;

 private:
  HWND result_ = nullptr;
  INT4 variableTarget_ = 0;  // 1: a chosen variable goes to the expression, 0: to the result
};

// Runs the calculator over the parent and queues its text in slot 2 after OK: 1 OK,
// 0 Cancel, -1 when it could not start.
INT4 mRunCalculatorDialog(HWND parent);
