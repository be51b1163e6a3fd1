// The Subset Worksheet dialog's settings and command text (see SubsetDialogs.h).
#include <cstdio>

#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "datacmd/dialogs/SubsetDialogs.h"
#include "dialogs/CalcText.h"
#include "links/odbc/OdbcSession.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/WorkBook.h"

namespace {

// Holds the Subset dialog's remembered settings and the text work that needs no window: trimming,
// the command text, the column picker's lines and the proposed worksheet name. The dialog fills a
// SubsetRequest from its controls and mSubsetCommandText turns it into a command.
// mSubsetPickedColumns reads back the lines that mSubsetPickerLine writes, so the two must agree
// on the layout.
constexpr INT4 kColumn = 3;
constexpr size_t kLongestName = 145;

std::vector<INT4> ColumnsInUse() {
  std::vector<INT4> columns;
  for (INT4 c = mGetFirstVarID(kColumn); c <= mGetLastVarID(kColumn); ++c)
    if (mIsRCInUse(kColumn, c)) columns.push_back(c);
  return columns;
}

}  // namespace

INT4 SubsetSettings::SetName(const char* text) {
  if (!text) return 0;
  name = text;
  return 1;
}

INT4 SubsetSettings::SetCondition(const char* text) {
  if (!text) return 0;
  condition = mSubsetTrimmed(text);
  return 1;
}

INT4 SubsetSettings::SetRowNumbers(const char* text) {
  if (!text) return 0;
  rowNumbers = text;
  return 1;
}

INT4 SubsetSettings::SetRowMode(INT2 mode) {
  // A mode outside 1 to 3 is refused and the old one stays, just as the text setters keep their
  // old value on null.
  if (mode < 1 || mode > 3) return 0;
  rowMode = mode;
  return 1;
}

void SubsetSettings::Reset() { *this = SubsetSettings{}; }

SubsetSettings& mSubsetSettings() {
  static SubsetSettings settings;
  return settings;
}

std::string mSubsetTrimmed(std::string text) {
  // Done before the stripping, so line breaks at the ends count as blanks. The text must stay on
  // one line of the command.
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  mStripBlanks(text);
  return text;
}

std::string mSubsetCommandText(const SubsetRequest& r) {
  std::string text = "Subset;\n";
  if (r.rowMode == 2) {
    text += "  Brushed;\n";
  } else if (r.rowMode == 3) {
    text += "  Rows " + r.rowNumbers + ";\n";
    if (!r.columns.empty()) text += "  Columns " + r.columns + ";\n";
  } else {
    // The condition stands between double quotes, so its own quotes go through the doubling first.
    // Any mode but 2 and 3 ends here.
    text += "  Where \"" + mODBCDoubleLoneQuotes(r.condition) + "\";\n";
  }
  if (!r.name.empty()) text += "  Name \"" + r.name + "\";\n";
  text += "  NoMatrices;\n  NoConstants;\n";
  // This line must stay last: it closes the command with a period where the others end in a
  // semicolon.
  text += r.include ? "  Include.\n" : "  Exclude.\n";
  return text;
}

bool mSubsetColumnsOfEqualLength() {
  const std::vector<INT4> columns = ColumnsInUse();
  // With no columns the loop does not run, so front() is not reached and the answer is true.
  for (INT4 c : columns)
    if (mGetRCRowCt(kColumn, c) != mGetRCRowCt(kColumn, columns.front())) return false;
  return true;
}

std::string mSubsetPickerLine(INT4 column) {
  char name[40] = {};
  mGetRCNameBuf(kColumn, column, sizeof name, name, 2, 0);
  char line[64];
  snprintf(line, sizeof line, "C%-7lu%-12.12s  %1d", static_cast<unsigned long>(column), name,
           static_cast<int>(mGetRCRowCt(kColumn, column)));
  return line;
}

INT4 mSubsetPickedColumns(const std::vector<std::string>& chosen, std::string& columns) {
  columns.clear();
  if (chosen.empty()) return 1;
  // The row count is what follows the last blank and the identifier what precedes the first, so
  // blanks inside a name do no harm. Lines for C1 and C3 with 20 rows each give "C1 C3"; counts of
  // 20 and 15 give 2 and no columns.
  const auto Rows = [](const std::string& line) { return line.substr(line.find_last_of(' ') + 1); };
  for (const std::string& line : chosen) {
    if (Rows(line) != Rows(chosen.front())) {
      columns.clear();
      return 2;
    }
    columns += line.substr(0, line.find(' ')) + " ";
  }
  mStripBlanks(columns);
  return 0;
}

std::string mSubsetDefaultName() {
  const std::string title = mGetCurrentWorksheetTitle();
  std::string proposal = "Subset of " + title;
  // The prefix takes 10 characters, so a title of more than 135 is proposed without it.
  if (proposal.size() > kLongestName) proposal = title;
  WorkBook* book = mGetWorkBook();
  if (!book) return proposal.substr(0, kLongestName);
  char unique[kLongestName + 16] = {};
  book->mMakeUniqueWorksheetTitle(unique, proposal.c_str());
  return unique;
}

std::vector<std::string> mSubsetPickerLines() {
  std::vector<std::string> lines;
  for (INT4 c : ColumnsInUse())
    if (mGetRCRowCt(kColumn, c) > 0) lines.push_back(mSubsetPickerLine(c));
  return lines;
}
