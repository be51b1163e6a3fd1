// The program's message boxes show their captions whole, those of the common message
// box and those the shell shows from a string id: the platform sizes a box by its
// text and buttons, and the common message box widens one whose caption would be
// cut, its text and buttons kept centred. Each box is measured on screen from a
// timer inside its own loop and closed there.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "qvxbase.h"
#include "resources/ProgramStrings.h"
#include "resources/tests/window_steps.h"
#include "files/dialogs/tests/file_dialog_test_support.h"
#include "shell/WindowUtilities.h"

namespace {

using dialogtest::Steps;

constexpr int kBoxTextId = 0xFFFF;  // a message box's text control

// What a box shows of its caption: the caption's width in the platform's caption
// font, and the room the title bar leaves it between the frame and the close button.
struct CaptionMeasure {
  int text = 0, room = 0;
  bool buttonCentred = false, textInside = false;
};

CaptionMeasure Measure(HWND box) {
  CaptionMeasure m;
  char caption[256] = {};
  const int length = GetWindowTextA(box, caption, sizeof caption);
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  const HFONT font = CreateFontIndirectA(&metrics.lfCaptionFont);
  const HDC dc = GetDC(box);
  const HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32A(dc, caption, length, &size);
  SelectObject(dc, old);
  ReleaseDC(box, dc);
  DeleteObject(font);
  m.text = size.cx;
  RECT outer{};
  GetWindowRect(box, &outer);
  m.room = outer.right - outer.left - 2 * GetSystemMetrics(SM_CXFIXEDFRAME) - GetSystemMetrics(SM_CXSIZE) - 2;
  RECT client{};
  GetClientRect(box, &client);
  RECT ok{}, text{};
  const HWND button = GetDlgItem(box, IDOK);
  const HWND label = GetDlgItem(box, kBoxTextId);
  if (button && GetWindowRect(button, &ok)) {
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&ok), 2);
    m.buttonCentred = std::abs((ok.left + ok.right) - client.right) <= 8;  // within 4 pixels of the middle
  }
  if (label && GetWindowRect(label, &text)) {
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&text), 2);
    m.textInside = text.left >= 0 && text.right <= client.right;
  }
  return m;
}

TEST(MessageBoxCaptions, EveryCaptionShowsWhole) {
  // A text of 0 is string 6074 of the program's table ("No Table selected"),
  // shown through the shell's box from a string id.
  struct Case {
    const char* text;
    const char* caption;
  } cases[] = {
      {"NOTES.TXT", "Quorvex Print Failed"},  // a print request for a file of no printable kind
      {nullptr, "ODBC table change"},
      {"x", "A caption far longer than its one-letter text and the OK button together"},
      {"A text of one long line that makes the box wider than its short caption needs.", "Quorvex"},
  };
  for (const Case& c : cases) {
    CaptionMeasure m;
    bool seen = false;
    Steps steps({[&] {
      const HWND box = filedialogtest::DialogWith(kBoxTextId, IDOK);  // the box's text and its button
      if (!box) return false;
      m = Measure(box);
      seen = true;
      PostMessageA(box, WM_COMMAND, IDOK, 0);
      return true;
    }});
    if (c.text)
      mMessageBox(c.text, c.caption, MB_OK);
    else
      mMessageBoxFromId(IDS_ODBC_NO_TABLE, GetModuleHandleA(nullptr), c.caption, MB_OK);
    ASSERT_TRUE(seen) << c.caption;
    EXPECT_LE(m.text, m.room) << c.caption << ": takes " << m.text << " pixels of " << m.room;
    EXPECT_TRUE(m.buttonCentred) << c.caption;
    EXPECT_TRUE(m.textInside) << c.caption;
  }
}

}  // namespace
