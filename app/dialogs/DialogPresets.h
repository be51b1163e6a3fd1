// Dialogs run without windows: values given as "BOX=VALUE ..." (an edit box's value a
// text in double quotes, a doubled quote standing for one; any other box a number)
// are put into the boxes, and OK is pressed. The windowless Session host's
// "#!dialog" lines and the tests of the dialog definitions run dialogs this way.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "dialogs/DialogRun.h"
#include "qvxtypes.h"

using ClgBoxValues = std::vector<std::pair<INT4, std::string>>;

// Parses the values: false (and why) when the text breaks the form.
bool mClgParseBoxValues(const std::string& text, ClgBoxValues& values, std::string& why);

// The show step that fills the boxes and presses OK; shown again (a box was
// refused) it presses Cancel. A box that is not in the record, a text for a box that
// is not an edit box or a number for one that is, is refused: Cancel.
class PresetDialogShow : public DialogShow {
 public:
  explicit PresetDialogShow(ClgBoxValues values) : values_(std::move(values)) {}
  INT4 showMainDialog(ClgDialogRun& run) override;
  INT4 timesShown() const { return shown_; }

 private:
  ClgBoxValues values_;
  INT4 shown_ = 0;
};
