// The texts of the preference pages' check boxes and radio buttons show whole: each
// fits on its line beside its check mark, in the page's own font.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "resources/tests/window_steps.h"
#include "shell/DataPrefs.h"  // the Data Window page, one of the pages measured

namespace {

INT_PTR CALLBACK PlainPage(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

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
      EXPECT_LE(GetSystemMetrics(SM_CXMENUCHECK) + 4 + dialogtest::TextWidth(c, text), client.right) << text;
      ++measured;
    }
    EXPECT_GE(measured, 6);
    DestroyWindow(dialog);
  }
}

}  // namespace
