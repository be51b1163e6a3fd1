// The texts of every delivered dialog, read from the records as the engine lays them
// out: no two controls of one dialog window share a mnemonic letter, and every text
// shows whole in the system font the controls draw with (a caption in its button,
// a label line by line as it wraps, its underlined letter included, a drop-down
// list's items beside its arrow, a table's headings in their columns) and the
// variable list shows a named variable's item whole in the fixed font. The widths are those the engine gives the controls:
// design units scaled by the system font's average character (7 units) and, for a
// table's columns, by the fixed font's (8 units).
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <functional>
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

// The widest item a variable list must show whole: a variable's letter and number
// padded to six characters and a name of six letters, twelve characters of the
// fixed font (any number up to four digits with such a name is as wide).
constexpr char kWidestItem[] = "C5    height";

// A label measured line by line as it wraps, in a font of the line height and
// descent: each line within the width, and the lines within the height. The last
// line shown may lose its descent when none of its letters reaches below the line;
// the underline of a mnemonic letter is drawn one row below the first row under
// the letters' ascent, so a line holding one keeps those two rows.
struct LabelFont {
  std::function<int(const std::string&)> width;
  int line = 16, descent = 3;
};
void CheckLabel(const std::string& place, const std::string& caption, int width, int height, const LabelFont& font,
                std::vector<std::string>& clipped) {
  const std::vector<std::string> lines = deliveredrecords::LabelLines(caption, width, font.width);
  for (size_t k = 0; k < lines.size(); ++k) {
    const std::string& line = lines[k];
    const bool descends = line.find_first_of("gjpqy,;()[]{}|_@$Q") != std::string::npos;
    const int below = descends ? font.descent : Mnemonic(line) != 0 ? 2 : 0;
    const int bottom = static_cast<int>(k) * font.line + font.line - font.descent + below;
    const int lineWidth = font.width(line);
    if (lineWidth <= width && bottom <= height) continue;
    clipped.push_back(place + ": line " + std::to_string(k + 1) + " \"" + line + "\" of \"" + caption + "\" takes " +
                      std::to_string(lineWidth) + " by " + std::to_string(bottom) + " of " + std::to_string(width) +
                      " by " + std::to_string(height));
  }
}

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
      const LabelFont font{[&f](const std::string& t) { return f.Width(t); }, f.line, f.descent};
      CheckLabel(r.place(n), caption, width, height, font, clipped);
      break;
    }
    case CLG_LIST: {
      if (r.word(b, kBoxW) <= 0) break;  // a list the window does not show
      // The list's items in the fixed font within its client edge and border, drawn
      // one pixel in from the edge, beside the vertical scroll bar: a worksheet of
      // more variables than the list's height holds shows the bar, which takes its
      // room from the items.
      const int room = f.Fx(r.word(b, kBoxW)) - 2 * (GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXBORDER)) - 1 -
                       GetSystemMetrics(SM_CXVSCROLL);
      if (f.FixedWidth(kWidestItem) > room)
        clipped.push_back(r.place(n) + ": the list's item \"" + std::string(kWidestItem) + "\" takes " +
                          std::to_string(f.FixedWidth(kWidestItem)) + " of " + std::to_string(room) + " pixels");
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

// The names of the program's dialog templates, "#n" for a numbered one.
BOOL CALLBACK CollectTemplate(HMODULE, LPCSTR, LPSTR name, LONG_PTR names) {
  auto* list = reinterpret_cast<std::vector<std::string>*>(names);
  list->push_back(IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<uintptr_t>(name)) : std::string(name));
  return TRUE;
}
INT_PTR CALLBACK QuietDialog(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// A label of a dialog made from its template, measured in the font it draws with.
void CheckTemplateLabel(const std::string& place, HWND label, std::vector<std::string>& clipped) {
  char text[512] = {};
  if (GetWindowTextA(label, text, sizeof text) <= 0) return;
  const HDC dc = GetDC(label);
  const HFONT own = reinterpret_cast<HFONT>(SendMessageA(label, WM_GETFONT, 0, 0));
  const HGDIOBJ was = SelectObject(dc, own ? static_cast<HGDIOBJ>(own) : GetStockObject(SYSTEM_FONT));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  const LabelFont font{[dc](const std::string& line) {
                         std::string shown;
                         for (size_t k = 0; k < line.size(); ++k)
                           if (line[k] != '&' || (k + 1 < line.size() && line[k + 1] == '&' && ++k)) shown += line[k];
                         SIZE size{};
                         GetTextExtentPoint32A(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
                         return static_cast<int>(size.cx);
                       },
                       tm.tmHeight, tm.tmDescent};
  RECT client{};
  GetClientRect(label, &client);
  CheckLabel(place, text, client.right, client.bottom, font, clipped);
  SelectObject(dc, was);
  ReleaseDC(label, dc);
}

// Every label of the program's own dialog templates (the Data window's, the shell's
// and the other dialogs built from resources) shows whole, line by line as it wraps,
// in the font and the size the template gives it.
TEST_F(DeliveredDialogTexts, EveryLabelOfTheProgramsDialogTemplatesShowsWhole) {
  const HMODULE module = GetModuleHandleA(nullptr);
  std::vector<std::string> names;
  EnumResourceNamesA(module, RT_DIALOG, &CollectTemplate, reinterpret_cast<LONG_PTR>(&names));
  std::vector<std::string> clipped;
  size_t made = 0;
  for (const std::string& name : names) {
    const HWND dialog = CreateDialogParamA(module, name.c_str(), nullptr, &QuietDialog, 0);
    if (!dialog) continue;  // a template of a control class this program does not register
    ++made;
    char title[128] = {};
    GetWindowTextA(dialog, title, sizeof title);
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      char cls[16] = {};
      GetClassNameA(child, cls, sizeof cls);
      const LONG_PTR kind = GetWindowLongPtrA(child, GWL_STYLE) & SS_TYPEMASK;
      if (lstrcmpiA(cls, "Static") == 0 && (kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT))
        CheckTemplateLabel(name + " \"" + title + "\"", child, clipped);
    }
    DestroyWindow(dialog);
  }
  EXPECT_GE(made, 20u) << names.size() << " templates";
  for (const std::string& c : clipped) ADD_FAILURE() << c;
}

}  // namespace delivereddialogtexts_test
