// The data and label font commands through the system's font dialog, answered by
// the test: OK with a new size replaces the screen font (made at the screen's
// resolution) and the printer font (the old one deleted) and keeps the other font;
// Cancel changes nothing.
#include "dataedit/DataWindow.h"
#include "dataedit/tests/data_window_test_support.h"

namespace data_window_test {
namespace {

constexpr int kSizeBox = 0x472;  // the font dialog's size combo box
constexpr char kFontCaption[] = "Font";

class FontDialogTest : public DataWindowTest {
 protected:
  // Runs the font command; in the dialog the size is chosen and OK pressed, or
  // Cancel pressed when size is null. True when the dialog was seen.
  bool Choose(bool data, const char* size) {
    bool seen = false;
    dialogtest::Steps driver({[&] {
      const HWND dialog = FindWindowA("#32770", kFontCaption);
      if (!dialog) return false;
      seen = true;
      if (size) {
        // Chosen from the size list, as a click would.
        const HWND box = GetDlgItem(dialog, kSizeBox);
        SendMessageA(box, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(size));
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kSizeBox, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
      }
      PostMessageA(dialog, WM_COMMAND, size ? IDOK : IDCANCEL, 0);
      return true;
    }});
    DETempCurrent temp(window_);
    if (data)
      mDESelectDataFont();
    else
      mDESelectLabelFont();
    return seen;
  }
  static LONG Height(MHANDLE font) {
    LOGFONTA lf{};
    return GetObjectA(static_cast<HFONT>(font), sizeof lf, &lf) ? lf.lfHeight : 0;
  }
  static LONG ScreenHeight(INT4 points) {
    const HDC dc = GetDC(nullptr);
    const LONG height = -(GetDeviceCaps(dc, LOGPIXELSY) * points) / 72;
    ReleaseDC(nullptr, dc);
    return height;
  }
};

TEST_F(FontDialogTest, ANewDataFontSizeReplacesTheScreenAndPrinterFonts) {
  const HFONT oldPrint = CreateFontA(-10, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
  MutableState().hPrintDataFont = oldPrint;
  const MHANDLE oldScreen = State().hDataFont, label = State().hLabelFont;
  const INT4 labelSize = State().i4LabelFontSize;
  ASSERT_TRUE(Choose(true, "14"));
  EXPECT_EQ(State().i4DataFontSize, 14);
  EXPECT_NE(State().hDataFont, oldScreen);
  EXPECT_EQ(Height(State().hDataFont), ScreenHeight(14));
  EXPECT_NE(State().hPrintDataFont, static_cast<MHANDLE>(oldPrint));
  EXPECT_EQ(GetObjectType(oldPrint), 0u);  // the replaced printer font was deleted
  EXPECT_EQ(State().hLabelFont, label);
  EXPECT_EQ(State().i4LabelFontSize, labelSize);
}

TEST_F(FontDialogTest, CancelKeepsTheFontsAndTheirSettings) {
  for (const bool data : {true, false}) {
    SCOPED_TRACE(data ? "data font" : "label font");
    const DE before = State();
    ASSERT_TRUE(Choose(data, nullptr));
    EXPECT_EQ(State().hDataFont, before.hDataFont);
    EXPECT_EQ(State().hLabelFont, before.hLabelFont);
    EXPECT_EQ(State().i4DataFontSize, before.i4DataFontSize);
    EXPECT_EQ(State().i4LabelFontSize, before.i4LabelFontSize);
    EXPECT_EQ(State().i4LabelFontStyle, before.i4LabelFontStyle);
  }
}

TEST_F(FontDialogTest, ANewLabelFontSizeLeavesTheDataFont) {
  const MHANDLE data = State().hDataFont;
  ASSERT_TRUE(Choose(false, "12"));
  EXPECT_EQ(State().i4LabelFontSize, 12);
  EXPECT_EQ(Height(State().hLabelFont), ScreenHeight(12));
  EXPECT_EQ(State().i4LabelFontStyle & 2, 2);  // still bold
  EXPECT_EQ(State().hDataFont, data);
}

}  // namespace
}  // namespace data_window_test
