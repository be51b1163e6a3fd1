// Manip > Subset Worksheet: the dialog "Subset Worksheet" (SUBSETCHOOSE) names the new
// worksheet, chooses include or exclude and which rows (those matching a condition
// edited in a calculator dialog, the brushed rows, or row numbers, with a column
// picker SUBSETROWS when the columns differ in length), and on OK queues the text
// of a SUBSET command as generated command text. The last settings are remembered
// for the session. The text building is free of window code.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "datacmd/dialogs/CalcDialog.h"
#include "qvxtypes.h"

// The settings remembered between uses.
struct SubsetSettings {
  std::string name, condition, rowNumbers;
  INT4 include = 1;  // 1 include, 0 exclude
  INT2 rowMode = 1;  // 1 rows that match, 2 brushed rows, 3 row numbers

  // A null text is refused (0); the condition is kept with line ends made blanks and
  // surrounding blanks removed.
  INT4 SetName(const char* text);
  INT4 SetCondition(const char* text);
  INT4 SetRowNumbers(const char* text);
  // A mode outside 1 to 3 is refused (0).
  INT4 SetRowMode(INT2 mode);
  void Reset();
};
SubsetSettings& mSubsetSettings();

// What one OK asks for; columns is the picked column list ("" when not picked).
struct SubsetRequest {
  std::string name, condition, rowNumbers, columns;
  bool include = true;
  INT2 rowMode = 1;
};
// The SUBSET command text, each line ended by a line feed: "Subset;", the row choice
// (the condition between double quotes with each lone double quote doubled), the
// columns when picked, the name when given, "  NoMatrices;", "  NoConstants;" and
// "  Include." or "  Exclude.".
std::string mSubsetCommandText(const SubsetRequest& request);
// Whether every column in use of the current worksheet has the same row count.
bool mSubsetColumnsOfEqualLength();
// The column picker's line for a column: "C%-7lu%-12.12s  %1d" (number, name, rows).
std::string mSubsetPickerLine(INT4 column);
// The picker's lines: each column in use with at least one row.
std::vector<std::string> mSubsetPickerLines();
// The picked list from the chosen lines: the first word of each, joined by blanks;
// 1 when none is chosen, 2 when their row counts (after each line's last blank)
// differ, else 0.
INT4 mSubsetPickedColumns(const std::vector<std::string>& chosen, std::string& columns);
// The text of a line read from an edit box: line ends made blanks, blanks trimmed.
std::string mSubsetTrimmed(std::string text);
// The name the dialog proposes: "Subset of " and the current worksheet's title (the
// title alone when both would pass 145 characters), made unique in the workbook.
std::string mSubsetDefaultName();

// The condition dialog: a calculator on CALCDLG listing the current worksheet's
// columns; OK keeps the expression as the remembered condition.
class SubsetConditionDialog : public CalcDialog {
 public:
  explicit SubsetConditionDialog(HWND parent) : CalcDialog(parent) { templateName_ = "CALCDLG"; }
  INT4 Init(HWND dialog) override;
  void Help() override;
  INT4 Accept() override;
  void FillVariables() override;
};

// The Subset Worksheet dialog behind one SUBSETCHOOSE window.
class SubsetChooseDialog {
 public:
  explicit SubsetChooseDialog(HWND parent) : parent_(parent) {}
  INT4 Init(HWND dialog);
  void ResetDefaults();
  void EditCondition();
  // OK: 1 when the command text is built.
  INT4 BuildCommand();
  void ChoiceChanged(INT4 id);
  const std::string& CommandText() const { return commandText_; }
  HWND parent() const { return parent_; }
  HWND window() const { return dialog_; }

 private:
  void ShowRowMode(INT2 mode);
  void TitleRowsGroup(bool include);
  HWND parent_ = nullptr;
  HWND dialog_ = nullptr;
  std::string columns_;
  std::string commandText_;
};

// The menu command: 2 after the box saying the worksheet has no data, else the
// dialog's result (1 OK with the text queued in slot 2, 0 Cancel, -1 failed set-up).
INT4 mSubsetMenuCommand(HWND parent);
INT_PTR mSubsetChooseDlg(SubsetChooseDialog& dialog);
// The column picker: 1 after OK with the picked list in columns, else 0.
INT_PTR mSubsetRowsDlg(HWND parent, std::string& columns);
INT_PTR CALLBACK mSubsetChooseDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK mSubsetRowsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK mSubsetKeyHook(int code, WPARAM wParam, LPARAM lParam);
