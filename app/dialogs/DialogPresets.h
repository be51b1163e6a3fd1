// Dialogs run without windows: values given as "BOX=VALUE ..." (an edit box's value a
// text in double quotes, a doubled quote standing for one; any other box a number)
// and cells of attribute tables as BOX[ROW,COLUMN]="text" (rows from 1, columns
// from 0) are put into the boxes and the tables' cells, and OK is pressed. The windowless Session host's
// "#!dialog" lines and the tests of the dialog definitions run dialogs this way.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "dialogs/DialogRun.h"
#include "qvxtypes.h"

// One value given: a box's (column -1), or a cell of the box's table. A text value
// begins with the double quote that opened it.
struct ClgBoxValue {
  INT4 box = 0;
  std::string value;
  INT4 row = 0, column = -1;
};
using ClgBoxValues = std::vector<ClgBoxValue>;

// Parses the values: false (and why) when the text breaks the form.
bool mClgParseBoxValues(const std::string& text, ClgBoxValues& values, std::string& why);

// The show step that fills the boxes and presses OK; shown again (a box was
// refused) it presses Cancel. A box that is not in the record, a text for a box that
// is not an edit box or a number for one that is, is refused: Cancel. So is a cell of
// a box that is not a table, or a cell value the table refuses.
class PresetDialogShow : public DialogShow {
 public:
  explicit PresetDialogShow(ClgBoxValues values) : values_(std::move(values)) {}
  INT4 showMainDialog(ClgDialogRun& run) override;
  INT4 timesShown() const { return shown_; }

 private:
  ClgBoxValues values_;
  INT4 shown_ = 0;
};
