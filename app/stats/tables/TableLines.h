// The line buffer through which TABL prints, its page count, its system errors and
// the labels of levels, variables and items.
#pragma once
#include <string>
#include <string_view>

#include "compute/WorkArea.h"
#include "qvxtypes.h"
#include "stats/tables/TableSpec.h"

// One line of a table: column 0 is always blank, columns 1 to the line width hold
// the text; column c is printed as output column c + 1.
class TableLine {
 public:
  explicit TableLine(INT4 width);
  INT4 Width() const { return width_; }
  // Places text from column `column` on; false (after the system error with
  // `number`) when it would pass the line width.
  bool Place(INT4 column, std::string_view text, INT4 number = 200);
  bool Fill(INT4 column, INT4 count, char c);
  // Writes the line up to its last non-blank column and blanks it.
  void Write();
  bool Blank() const;

 private:
  INT4 width_;
  std::string text_;
};

// The page count of the command's tables: n lines after k blank lines. false when
// a new page was begun (nothing is printed for it).
class TablePage {
 public:
  TablePage();
  bool Lines(INT4 n, INT4 k);
  // Before a table: a new page when fewer than 15 lines remain, else 4 blank lines.
  void TableStart();

 private:
  INT4 length_;
  INT4 line_ = 1;
};

// " *** System error in tab" + code + " statement. " + number, then "Device line too
// short for this layout" for PR1 130, PR2 40 and PR3 10, else message 63.
void mTableSystemError(const char* code, INT4 number);

// Writes every level's value by its column's display format (labelFields).
void mTableLabelFields(TableSpec& s, WorkArea& WORK);
// Label of level index k (0-based) of variable v: "All" for k < 0, "Missing" for the
// missing level, else the group's value by the column's display format, aligned
// left (1), centred (2) or right (3) in 8 characters.
std::string mTableLevelLabel(const TableClassVar& v, INT4 k, INT4 mode);
// The name or number of column c, trimmed, within 8 characters.
std::string mTableVarName(INT4 c, WorkArea& WORK);
// The label of an item code.
std::string mTableItemLabel(INT4 code);
// x with d decimals in the narrowest field.
std::string mTableNumber(double x, INT4 d);
// x with d decimals right-aligned in w characters.
std::string mTableField(double x, INT4 w, INT4 d);
// Length of a label without its leading and trailing blanks.
INT4 mTableLabelLength(const std::string& label);
