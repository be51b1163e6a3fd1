// The layout of every delivered dialog, read from the records as the engine places
// the controls: every control lies inside its dialog window, and no two controls
// of one window overlap (a label that is widened or made two lines high to show its
// text whole must not run into its neighbour). The rectangles are those the engine
// gives the controls: design units scaled by the system font's average character,
// an edit box's and a variable list's size by the fixed font's, a table's size as
// its columns and rows measure.
#include <windows.h>

#include <string>
#include <vector>

#include "dialogs/ClgRecord.h"
#include "dialogs/tests/delivered_records.h"
#include "dialogs/tests/dialog_test_support.h"

namespace delivereddialoglayout_test {

using namespace clg;
using deliveredrecords::DeliveredRecords;
using deliveredrecords::Fonts;
using deliveredrecords::Record;

struct Placed {
  INT4 box = 0;
  RECT rect{};
};

// The rectangle box b takes on screen, false for a box that shows no control.
bool ScreenRect(const Record& r, INT4 b, const Fonts& f, RECT& rect) {
  const int x = r.word(b, kBoxX), y = r.word(b, kBoxY), w = r.word(b, kBoxW), h = r.word(b, kBoxH);
  if (y < 0) return false;
  switch (r.word(b, kBoxKind)) {
    case CLG_CHECK:
      if (r.word(b, kBoxSubKind) == CLG_CHECK_ANY) return false;
      break;
    case CLG_RADIO:
      if (r.word(b, kBoxSubKind) != 0) return false;
      break;
    case CLG_BUTTON:
    case CLG_COMBO:
    case CLG_TEXT:
    case CLG_DROPLIST: break;
    case CLG_EDIT:
    case CLG_LIST:
      rect = RECT{f.Sx(x), f.Sy(y), f.Sx(x) + f.Fx(w), f.Sy(y) + f.Fy(h)};
      return true;
    case CLG_TABLE: {
      const ClgTableWidget t = deliveredrecords::MeasuredTable(r, b, f);
      const int left = static_cast<int>(x * f.fx), top = static_cast<int>(y * f.fy);
      rect = RECT{left, top, left + t.width + 2, top + t.height + 2};
      return true;
    }
    default: return false;
  }
  rect = RECT{f.Sx(x), f.Sy(y), f.Sx(x) + f.Sx(w), f.Sy(y) + f.Sy(h)};
  return true;
}

bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string Describe(const Record& r, INT4 b, const RECT& at) {
  return "box " + std::to_string(b) + " at (" + std::to_string(at.left) + "," + std::to_string(at.top) + ")-(" +
         std::to_string(at.right) + "," + std::to_string(at.bottom) + ")" + (r.word(b, kBoxKind) == CLG_TEXT ? " \"" + r.text(r.word(b, 10)) + "\"" : "");
}

class DeliveredDialogLayout : public dialogtest::DialogTest {};

// Every control of every dialog window lies inside the window and clear of the
// window's other controls.
TEST_F(DeliveredDialogLayout, EveryControlLiesInsideItsWindowClearOfTheOthers) {
  const Fonts fonts;
  const std::vector<Record> records = DeliveredRecords();
  EXPECT_GE(records.size(), 100u);
  for (const Record& r : records)
    for (INT4 n = 0; n < r.dialogs(); ++n) {
      const RECT window{0, 0, fonts.Sx(r.desc(n, kDescWidth)), fonts.Sy(r.desc(n, kDescHeight))};
      std::vector<Placed> placed;
      for (INT4 b = r.desc(n, kDescFirst); b <= r.desc(n, kDescLast); ++b) {
        RECT at{};
        if (!ScreenRect(r, b, fonts, at)) continue;
        if (at.left < window.left || at.top < window.top || at.right > window.right || at.bottom > window.bottom)
          ADD_FAILURE() << r.place(n) << ": " << Describe(r, b, at) << " runs off the window of " << window.right << " by "
                        << window.bottom;
        for (const Placed& p : placed)
          if (Overlap(p.rect, at))
            ADD_FAILURE() << r.place(n) << ": " << Describe(r, p.box, p.rect) << " and " << Describe(r, b, at) << " overlap";
        placed.push_back(Placed{b, at});
      }
    }
}

}  // namespace delivereddialoglayout_test
