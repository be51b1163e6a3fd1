// The texts of every delivered dialog, read from the records as the engine lays them
// out: no two controls of one dialog window share a mnemonic letter, and every text
// shows whole in the system font the controls draw with (a caption in its button,
// a label in its lines, a drop-down list's items beside its arrow, a table's
// headings in their columns). The widths are those the engine gives the controls:
// design units scaled by the system font's average character (7 units) and, for a
// table's columns, by the fixed font's (8 units).
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "dialogs/ClgRecord.h"
#include "dialogs/TableWindow.h"
#include "dialogs/TextBoxItems.h"
#include "dialogs/tests/delivered_records.h"
#include "dialogs/tests/dialog_test_support.h"

namespace delivereddialogtexts_test {

using namespace clg;

using deliveredrecords::DeliveredRecords;
using deliveredrecords::Fonts;
using deliveredrecords::Record;

// The caption a box shows and takes its mnemonic from, "" for none. A drop-down
// list button's mnemonic is its caption's first letter.
std::string Caption(const Record& r, INT4 b) {
  switch (r.word(b, kBoxKind)) {
    case CLG_CHECK: return r.word(b, kBoxSubKind) == CLG_CHECK_ANY ? "" : r.text(r.word(b, kBoxExtra));
    case CLG_RADIO: return r.word(b, kBoxSubKind) != 0 ? "" : r.text(r.word(b, 8));
    case CLG_BUTTON:
    case CLG_TABLE: return r.text(r.word(b, 8));
    case CLG_COMBO: return r.text(r.word(b, kBoxExtra + 1));
    case CLG_TEXT: return r.text(r.word(b, 10));
    case CLG_DROPLIST: {
      const std::string caption = r.text(r.word(b, kBoxExtra));
      return caption.empty() ? "" : "&" + caption;
    }
    default: return "";
  }
}

// The letter after a single "&" ("&&" is a plain "&"), upper case; 0 for none.
char Mnemonic(const std::string& caption) {
  for (size_t k = 0; k + 1 < caption.size(); ++k) {
    if (caption[k] != '&') continue;
    if (caption[k + 1] == '&') {
      ++k;
      continue;
    }
    return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[k + 1])));
  }
  return 0;
}

class DeliveredDialogTexts : public dialogtest::DialogTest {};

// Alt and a letter reach one control of a dialog window: no two captions of one
// window (main or sub-dialog) share a mnemonic.
TEST_F(DeliveredDialogTexts, NoTwoControlsOfADialogWindowShareAMnemonic) {
  const std::vector<Record> records = DeliveredRecords();
  EXPECT_GE(records.size(), 100u);
  for (const Record& r : records)
    for (INT4 n = 0; n < r.dialogs(); ++n) {
      std::map<char, std::string> taken;
      for (INT4 b = r.desc(n, kDescFirst); b <= r.desc(n, kDescLast); ++b) {
        const std::string caption = Caption(r, b);
        const char key = Mnemonic(caption);
        if (key == 0) continue;
        if (taken.count(key)) ADD_FAILURE() << r.place(n) << ": \"" << taken[key] << "\" and \"" << caption << "\" share " << key;
        else taken[key] = caption;
      }
    }
}

// The room the controls leave their texts: a push button's frame and bevel on each
// side; a check box's or radio button's mark and the gap after it; a drop-down
// list's arrow button and edges; the drop-list button's picture and the 5 pixels
// its caption ends before it.
constexpr int kButtonFrame = 4;
constexpr int kMarkAndGap = 13 + 4;
constexpr int kComboEdges = 6;
constexpr int kDropPicture = 17 + 5;
constexpr int kHeadingFrame = 2;

void CheckBox(const Record& r, INT4 n, INT4 b, const Fonts& f, std::vector<std::string>& clipped) {
  const int width = f.Sx(r.word(b, kBoxW)), height = f.Sy(r.word(b, kBoxH));
  const std::string caption = Caption(r, b);
  auto fits = [&](const std::string& text, int room) {
    if (f.Width(text) > room)
      clipped.push_back(r.place(n) + ": \"" + text + "\" takes " + std::to_string(f.Width(text)) + " of " + std::to_string(room) +
                        " pixels");
  };
  switch (r.word(b, kBoxKind)) {
    case CLG_CHECK:
    case CLG_RADIO:
      if (!caption.empty()) fits(caption, width - kMarkAndGap);
      break;
    case CLG_BUTTON: fits(caption, width - 2 * kButtonFrame); break;
    case CLG_DROPLIST: fits(caption.substr(1), width - kDropPicture); break;
    case CLG_TEXT: {
      // The lines the label needs against its height: the last line's descent may
      // be cut only when no letter of the text reaches below the line.
      const RECT lines = f.Wrapped(caption, width);
      const bool descends = caption.find_first_of("gjpqy,;()[]{}|_@$Q") != std::string::npos;
      if (lines.right > width || lines.bottom - (descends ? 0 : f.descent) > height)
        clipped.push_back(r.place(n) + ": \"" + caption + "\" takes " + std::to_string(lines.right) + " by " +
                          std::to_string(lines.bottom) + " of " + std::to_string(width) + " by " + std::to_string(height));
      break;
    }
    case CLG_COMBO: {
      // The label takes its text and an average character's gap; the list the rest.
      const int label = caption.empty() ? 0 : f.Width(caption) + f.average;
      const int room = width - label - GetSystemMetrics(SM_CXVSCROLL) - kComboEdges;
      for (INT4 i = 0; i < r.word(b, kBoxExtra); ++i) fits(r.text(r.word(b, kBoxExtra + 2 + i)), room);
      break;
    }
    case CLG_TABLE: {
      const ClgTableWidget w = deliveredrecords::MeasuredTable(r, b, f);
      for (INT4 c = w.rowLabels ? 1 : 0; c < static_cast<INT4>(w.columnWidths.size()); ++c) {
        const long def = mClgWidgetColumnDef(w, c);
        const int room = w.columnWidths[static_cast<size_t>(c)] - 2 * kHeadingFrame -
                         (mClgColumnShowsButton(w, c) ? kDropPicture - 5 + 1 : 0);
        // The second line of a heading shows only in a tall header.
        const bool tall = r.view().uword(w.box + kTblStyle) & kClgTableTallHeader;
        for (const INT4 word : {static_cast<INT4>(kColCaption), static_cast<INT4>(kColCaption) + 1}) {
          const std::string heading = r.text(r.view().word(def + word));
          if (!heading.empty() && (word == static_cast<INT4>(kColCaption) || tall)) fits(heading, room);
        }
      }
      break;
    }
    default: break;
  }
}

// Every text of every dialog window shows whole in its control.
TEST_F(DeliveredDialogTexts, EveryTextShowsWholeInItsControl) {
  const Fonts fonts;
  std::vector<std::string> clipped;
  for (const Record& r : DeliveredRecords())
    for (INT4 n = 0; n < r.dialogs(); ++n)
      for (INT4 b = r.desc(n, kDescFirst); b <= r.desc(n, kDescLast); ++b)
        if (r.word(b, kBoxY) >= 0) CheckBox(r, n, b, fonts, clipped);
  for (const std::string& c : clipped) ADD_FAILURE() << c;
}

}  // namespace delivereddialogtexts_test
