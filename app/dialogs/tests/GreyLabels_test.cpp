// Greyed check box and radio button labels on screen: a greyed label's ink spans as
// many columns as the same label's ink when enabled and its last letter is as wide,
// so no letter loses its right edge; the control's text stays as the record gives it.
#include <windows.h>

#include <string>
#include <vector>

#include "dialogs/tests/dialog_window_support.h"
#include "dialogs/tests/framed_dialog_test.h"

namespace greylabels_test {

// The columns a label's ink takes on screen: from the first ink after the mark (the
// square or circle and the gap behind it) to the last ink of the control, and the
// last run of inked columns (the last letter and those touching it): a label cut at
// its right edge shows that run narrower.
struct InkSpan {
  int left = -1, right = -1, lastRun = -1;
  int width() const { return right - left + 1; }
  int lastRunWidth() const { return right - lastRun + 1; }
};

// Paints the control now and reads it back from the screen. Ink is every pixel
// darker than the background at the control's right end, where no label reaches:
// the letters and the mark's frame, not the light copy beside the letters that the
// embossed greyed look adds.
InkSpan LabelInk(HWND control) {
  RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  RECT client{};
  GetClientRect(control, &client);
  const int w = client.right, h = client.bottom;
  const HDC screen = GetDC(control);
  const HDC memory = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
  const HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, w, h, screen, 0, 0, SRCCOPY);
  const COLORREF background = GetPixel(memory, w - 1, h / 2);
  std::vector<bool> ink(static_cast<size_t>(w), false);
  const auto lightness = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); };
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h && !ink[static_cast<size_t>(x)]; ++y)
      ink[static_cast<size_t>(x)] = lightness(GetPixel(memory, x, y)) < lightness(background);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(control, screen);
  InkSpan span;
  int x = 0;
  while (x < w && !ink[static_cast<size_t>(x)]) ++x;  // before the mark
  while (x < w && ink[static_cast<size_t>(x)]) ++x;   // the mark
  while (x < w && !ink[static_cast<size_t>(x)]) ++x;  // the gap
  if (x < w) span.left = x;
  for (int r = w - 1; r >= x; --r)
    if (ink[static_cast<size_t>(r)]) {
      span.right = r;
      span.lastRun = r;
      while (span.lastRun > x && ink[static_cast<size_t>(span.lastRun - 1)]) --span.lastRun;
      break;
    }
  return span;
}

HWND ControlWithText(HWND dialog, const std::string& text) {
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    char buffer[256] = {};
    GetWindowTextA(c, buffer, sizeof buffer);
    if (text == buffer) return c;
  }
  return nullptr;
}

class GreyLabels : public dialogtest::FramedDialogTest {};

// Discriminant Analysis: the cross-validated groups check box, greyed while
// "Store the predicted groups" is unchecked, ends in an "s" whose right edge the
// system's greyed drawing cut off; the other check box and a radio button are greyed
// by the test. Each label's ink, greyed, spans the columns it spans enabled, up to
// the whole last letter (a cut one shows 3 of its 5 columns or fewer).
TEST_F(GreyLabels, AGreyedLabelShowsAsWideAsTheEnabledOne) {
  const struct {
    const char* text;
    bool greyedAtOpen;
  } cases[] = {
      {"and the &cross-validated predicted groups", true},
      {"Use cross &validation", false},
      {"&Quadratic", false},
  };
  int checked = 0;
  Run(205, {[&](HWND dialog) {
        for (const auto& c : cases) {
          SCOPED_TRACE(c.text);
          const HWND control = ControlWithText(dialog, c.text);
          EXPECT_NE(control, nullptr);
          if (!control) continue;
          EXPECT_EQ(IsWindowEnabled(control) == FALSE, c.greyedAtOpen);
          EnableWindow(control, TRUE);
          const InkSpan enabled = LabelInk(control);
          EnableWindow(control, FALSE);
          const InkSpan greyed = LabelInk(control);
          EXPECT_GT(enabled.left, 0);
          EXPECT_GT(enabled.width(), 10);
          EXPECT_GE(greyed.left, enabled.left);
          EXPECT_GE(greyed.lastRunWidth(), enabled.lastRunWidth())
              << "greyed last letters " << greyed.lastRun << ".." << greyed.right << ", enabled " << enabled.lastRun << ".."
              << enabled.right;
          EXPECT_GE(greyed.width(), enabled.width())
              << "greyed ink " << greyed.left << ".." << greyed.right << ", enabled " << enabled.left << ".." << enabled.right;
          EXPECT_EQ(dialogtest::ClassOf(control), "Button");
          char text[256] = {};
          GetWindowTextA(control, text, sizeof text);
          EXPECT_STREQ(text, c.text);  // the painting leaves the text as it was
          ++checked;
        }
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return true;
      }});
  EXPECT_EQ(checked, 3);
}

}  // namespace greylabels_test
