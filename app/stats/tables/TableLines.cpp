// The line buffer, pages, system errors and labels of TABL (see TableLines.h).
#include "stats/tables/TableLines.h"

#include <algorithm>
#include <cstring>

#include "compute/ColumnPrintFormat.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableLabels.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "kernels/NumberFields.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

// Builds the printed text of the tables. A line is filled by column in a blank buffer, then Write
// sends it out and clears it for reuse. TablePage only keeps a line count, so its callers must
// announce their lines through Lines for the count to hold. mTableLabelFields must run before
// mTableLevelLabel, which reads the stored fields by level index.
constexpr INT4 kDefaultPage = 30000;
constexpr INT4 kBlankBefore = 4;
constexpr INT4 kFreeForTable = 15;

}  // namespace

// One character more than the width, so that column c sits at index c and index 0 stays blank.
TableLine::TableLine(INT4 width) : width_(width), text_(static_cast<size_t>(width) + 1, ' ') {}

bool TableLine::Place(INT4 column, std::string_view text, INT4 number) {
  // With width 80, five characters fit at column 76 (76 + 5 - 1 = 80) but not at 77; a misfit
  // leaves the buffer unchanged.
  if (column < 1 || column + static_cast<INT4>(text.size()) - 1 > width_) {
    mTableSystemError("LNE", number);
    return false;
  }
  std::copy(text.begin(), text.end(), text_.begin() + column);
  return true;
}

bool TableLine::Fill(INT4 column, INT4 count, char c) {
  // A negative count becomes 0, since the cast to size_t would turn it into a huge length.
  return Place(column, std::string(static_cast<size_t>(std::max(count, 0)), c), 100);
}

bool TableLine::Blank() const { return text_.find_first_not_of(' ') == std::string::npos; }

void TableLine::Write() {
  const size_t last = text_.find_last_not_of(' ');
  if (last != std::string::npos) mPutText(std::string_view(text_).substr(0, last + 1));
  OUTLINE();
  std::fill(text_.begin(), text_.end(), ' ');
}

TablePage::TablePage() {
  const INT4 page = mOutputLine().PageLength;
  length_ = page > 0 ? page : kDefaultPage;
}

bool TablePage::Lines(INT4 n, INT4 k) {
  if (line_ + n + k <= length_) {
    for (INT4 i = 0; i < k; ++i) OUTLINE();
    line_ += n + k;
    return true;
  }
  line_ = n;
  return false;
}

void TablePage::TableStart() {
  if (length_ - line_ < kFreeForTable) {
    line_ = 1;
    return;
  }
  Lines(0, kBlankBefore);
}

void mTableSystemError(const char* code, INT4 number) {
  mPutText(" *** System error in tab");
  mPutText(code);
  mPutText(" statement. ");
  OUTINT(number, 3);
  OUTLINE();
  const bool device = (std::strcmp(code, "PR1") == 0 && number == 130) ||
                      (std::strcmp(code, "PR2") == 0 && number == 40) ||
                      (std::strcmp(code, "PR3") == 0 && number == 10);
  if (device) {
    const char text[] = "Device line too short for this layout";
    mPutError(text);
  } else {
    REPERR(msg::kSystemError, sev::kSevere);
  }
}

INT4 mTableLabelLength(const std::string& label) {
  const size_t first = label.find_first_not_of(' ');
  // The blank test comes first because the subtraction needs two real positions; inner blanks
  // count, so " A B " gives 3.
  if (first == std::string::npos) return 0;
  return static_cast<INT4>(label.find_last_not_of(' ') - first + 1);
}

void mTableLabelFields(TableSpec& s, WorkArea& WORK) {
  for (INT4 j = 0; j < s.variables; ++j) {
    TableClassVar& v = s.vars[static_cast<size_t>(j)];
    ColumnFormat format{};
    COLFMT(v.column, format, WORK);
    const bool isText = format[1] > 0 && format[2] < 0 && format[0] > 0;
    v.labelFields.clear();
    for (INT4 k = 0; k < v.levels; ++k) {
      std::string field(8, ' ');
      const INT4 group = static_cast<INT4>(v.levelValues[static_cast<size_t>(k)]);
      FMTNUM(v.column, group, v.groups, FSTRING{field.data(), 8}, 8, kAlignRight, isText ? 1 : 0, format, WORK);
      v.labelFields.push_back(field);
    }
  }
}

std::string mTableLevelLabel(const TableClassVar& v, INT4 k, INT4 mode) {
  std::string field = k < 0 ? "     All" : k >= v.levels ? " Missing" : v.labelFields[static_cast<size_t>(k)];
  const size_t first = field.find_first_not_of(' ');
  if (first == std::string::npos || mode == 3) return field;
  const std::string trimmed = field.substr(first, field.find_last_not_of(' ') - first + 1);
  std::string out(8, ' ');
  if (mode == 1) {
    out.replace(0, trimmed.size(), trimmed);
  } else {
    // Centres the label in eight characters: for "Male", (11 - 4) / 2 - 1 = 2, so two blanks stand
    // on either side.
    const size_t at = std::min<size_t>(static_cast<size_t>((11 - static_cast<INT4>(trimmed.size())) / 2) - 1,
                                       8 - trimmed.size());
    out.replace(at, trimmed.size(), trimmed);
  }
  return out;
}

std::string mTableVarName(INT4 c, WorkArea& WORK) {
  char label[8];
  VARLBL(VT_COL, c, FSTRING{label, 8}, 0, 8, 1, -1, WORK, WORK);
  // The length is given because the buffer has no room for a terminator after eight characters.
  std::string name(label, 8);
  const size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

std::string mTableItemLabel(INT4 code) {
  static const char* const kLabels[] = {"Count",  "% of Row", "% of Col", "% of Tbl", "Exp Freq", "St Resid",
                                        "Nmiss",  "N",        "Data",     "Data",     "Mean",     "Median",
                                        "Minimum", "Maximum", "Sum",      "Sum Sq",   "StDev",    "Variance"};
  if (code < 0) return "Proportion";
  if (code >= 1 && code <= 18) return kLabels[code - 1];
  return "";
}

std::string mTableField(double x, INT4 w, INT4 d) {
  std::string field(static_cast<size_t>(w), ' ');
  OUTNUMBER(x, w, d, field.data());
  return field;
}

std::string mTableNumber(double x, INT4 d) {
  std::string field = mTableField(x, 20, d);
  const size_t first = field.find_first_not_of(' ');
  return first == std::string::npos ? field : field.substr(first);
}
