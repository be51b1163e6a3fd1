// The texts of the preference pages' check boxes and radio buttons show whole: each
// fits on its line beside its check mark, in the page's own font.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

INT_PTR CALLBACK PlainPage(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The width of a control's text on one line in its font, its mnemonic "&" not drawn.
int TextWidth(HWND control) {
  char text[256] = {};
  GetWindowTextA(control, text, sizeof text);
  std::string shown;
  for (const char* c = text; *c; ++c)
    if (*c != '&' || c[1] == '&') shown += *c;
  HDC dc = GetDC(control);
  const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(control, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32A(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return size.cx;
}

TEST(PreferencePageTexts, EveryCheckBoxAndRadioButtonShowsItsTextWhole) {
  for (const char* page : {"DATAEDITPREFDLG", "GraphicsPrefDlg"}) {
    SCOPED_TRACE(page);
    const HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), page, nullptr, PlainPage, 0);
    ASSERT_NE(dialog, nullptr);
    int measured = 0;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      const LONG_PTR kind = GetWindowLongPtrA(c, GWL_STYLE) & BS_TYPEMASK;
      char cls[16] = {};
      GetClassNameA(c, cls, sizeof cls);
      if (std::string(cls) != "Button" || (kind != BS_AUTOCHECKBOX && kind != BS_AUTORADIOBUTTON)) continue;
      RECT client{};
      GetClientRect(c, &client);
      char text[256] = {};
      GetWindowTextA(c, text, sizeof text);
      // The check mark and the gap after it come before the text.
      EXPECT_LE(GetSystemMetrics(SM_CXMENUCHECK) + 4 + TextWidth(c), client.right) << text;
      ++measured;
    }
    EXPECT_GE(measured, 6);
    DestroyWindow(dialog);
  }
}

}  // namespace
