// The calculator family of dialogs: a variable list, an expression box, a keypad of
// digits and operators, a function catalogue of categories above a list of functions
// with a help line, and Select buttons. The calculator (LetCalcDialog.h), the
// database query's Use-rows dialog and the Subset Worksheet condition dialog derive
// from CalcDialog, name their template and supply at least Init, Help, Accept and
// FillVariables.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "datacmd/dialogs/CalcCatalogue.h"
#include "qvxtypes.h"

class CalcDialog {
 public:
  explicit CalcDialog(HWND parent) : parent_(parent) {}
  virtual ~CalcDialog() = default;
  CalcDialog(const CalcDialog&) = delete;
  CalcDialog& operator=(const CalcDialog&) = delete;

  // The operations a dialog of the family may replace, in this order.
  virtual INT4 Init(HWND dialog);  // nonzero to go on
  virtual void InsertFunction();
  virtual void InsertVariable();
  virtual void Help();
  virtual INT4 Accept() = 0;  // nonzero closes the dialog with 1
  virtual void FocusChanged(INT4 /*controlId*/) {}
  virtual void Reset();
  virtual void FillVariables() = 0;
  virtual void BuildCatalogue();

  // Runs the dialog modally over the parent with F3 resetting it: 1 after OK, 0 after
  // Cancel, -1 when it ended while it started.
  INT_PTR Run();
  // The text Accept built; empty before a successful Accept.
  const std::string& CommandText() const { return commandText_; }
  INT4 CommandTextLength() const { return static_cast<INT4>(commandText_.size()); }
  HWND window() const { return dialog_; }
  HWND expressionBox() const { return expression_; }

  // Types text into the expression box at its caret over its selection (a blank
  // before and after it when spaced), then gives the box the focus.
  void InsertText(const std::string& text, bool spaced);
  void InsertChar(char c);
  // Empties the expression box, types text into it and sets its length limit.
  void SetExpression(const std::string& text);
  // Lists the functions of a category (negative: the chosen one).
  void FillFunctionList(INT4 index);
  void ShowFunctionHelp();
  // Puts the selection between parentheses, or types "(?)" with the "?" selected.
  void WrapInParentheses();

 protected:
  // The chosen function (the first of the first category when nothing is chosen).
  const CalcFunction* ChosenFunction() const;
  // Types a function's text over the selection and selects its first argument.
  void TypeFunction(const CalcInsertText& typed, bool withArguments);
  // The expression box's selection and its text.
  void Selection(DWORD& start, DWORD& end) const;
  std::string SelectedText() const;
  // The text of a window, of the variable list's current line ("" when none).
  static std::string WindowText(HWND window);
  std::string CurrentVariableLine() const;
  // Types text into an edit control character by character.
  static void Type(HWND edit, const std::string& text);
  INT4 ChosenCategory() const;

  HWND parent_ = nullptr;
  HWND dialog_ = nullptr;
  HWND variables_ = nullptr, expression_ = nullptr, helpLine_ = nullptr, categoriesBox_ = nullptr,
       functions_ = nullptr;
  std::vector<CalcCategory> categories_;
  std::string templateName_;
  std::string commandText_;
};

INT_PTR CALLBACK mCalcDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// While a calculator runs: F3 in it (when it is the active window) resets it.
LRESULT CALLBACK mCalcKeyHook(int code, WPARAM wParam, LPARAM lParam);
// Whether a message-filter hook's message is F3 pressed while window is the active
// window (a message box over it keeps F3 for itself).
bool mIsF3In(HWND window, int code, LPARAM lParam);
