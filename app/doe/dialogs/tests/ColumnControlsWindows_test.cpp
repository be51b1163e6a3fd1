// The variable list, the Select button and a column field on a window of their
// own: the list filled by the filter, the chosen columns put into the field with
// their ranges and blanks, the focus after a single choice, and a refused column
// list shown with its text selected and the list enabled again.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "doe/design/DesignState.h"
#include "doe/dialogs/DOEColumnControls.h"
#include "doe/dialogs/DOEDialog.h"
#include "interp/tests/typed_session_test_support.h"
#include "test_support.h"

namespace {

// A parent window holding the list, the Select button and two column fields.
class ColumnControlsWindow {
 public:
  explicit ColumnControlsWindow(DWORD listStyle) {
    parent = CreateWindowExA(0, "STATIC", "Columns", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    Child("LISTBOX", WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | listStyle, kDOEVariableList, 10);
    Child("BUTTON", WS_TABSTOP | BS_PUSHBUTTON, kDOESelectButton, 120);
    Child("EDIT", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, kDOEFirstColumnField, 150);
    Child("EDIT", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, kDOEFirstColumnField + 1, 180);
  }
  ~ColumnControlsWindow() { DestroyWindow(parent); }
  HWND Item(int id) const { return GetDlgItem(parent, id); }
  std::string Text(int id) const {
    char text[512] = {};
    GetWindowTextA(Item(id), text, sizeof text);
    return text;
  }
  HWND parent;

 private:
  void Child(const char* kind, DWORD style, int id, int top) {
    CreateWindowExA(0, kind, "", WS_CHILD | WS_VISIBLE | style, 10, top, 300, id == kDOEVariableList ? 100 : 24,
                    parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
  }
};

class ColumnControlsWindows : public sessiontest::TypedSessionTest {
 protected:
  void SetUp() override {
    sessiontest::TypedSessionTest::SetUp();
    mDOECurrent() = DOECurrentState{};
    // C1 to C3 and C5 unnamed numbers, C4 text, C6 'Yield Rate', C7 'C12'.
    Run({"SET C1", "1 2", "END", "SET C2", "3 4", "END", "SET C3", "5 6", "END", "SET C5", "7 8", "END", "SET C6",
         "1 2", "END", "NAME C6 'Yield Rate'", "SET C7", "3 4", "END", "NAME C7 'C12'"});
    Texts(4, {"a", "b"});
  }
};

TEST_F(ColumnControlsWindows, SelectPutsTheChosenColumnsIntoTheField) {
  ColumnControlsWindow w(LBS_EXTENDEDSEL);
  DOEVariableList list(w.parent, 0, 0, 0);
  DOEColumnEdit field(w.parent, kDOEFirstColumnField);
  ASSERT_EQ(list.u4Count, 6u);  // C1, C2, C3, C5, C6, C7: the text column is left out
  EXPECT_EQ(list.GetText(3), "C5    ");
  EXPECT_EQ(list.GetText(4), "C6    Yield Rate");
  // C1, C2, C3 and C5: the list's neighbours C3 and C5 are not consecutive columns.
  for (const INT4 index : {0, 1, 2, 3}) list.SetSel(true, index);
  list.InsertSelection(field);
  EXPECT_EQ(w.Text(kDOEFirstColumnField), "C1-C3 C5");
  EXPECT_EQ(list.GetSelCount(), 0);
  EXPECT_EQ(GetFocus(), w.Item(kDOEFirstColumnField));
  DWORD start = 1, end = 1;
  SendMessageA(w.Item(kDOEFirstColumnField), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, end);  // the focus comes without the text selected
  // The names that need quotes, added after the text there.
  SendMessageA(w.Item(kDOEFirstColumnField), EM_SETSEL, 8, 8);
  list.SetSel(true, 4);
  list.SetSel(true, 5);
  list.InsertSelection(field);
  EXPECT_EQ(w.Text(kDOEFirstColumnField), "C1-C3 C5 'Yield Rate'-'C12'");
  EXPECT_EQ(field.Read(), (std::vector<INT4>{1, 2, 3, 5, 6, 7}));
}

TEST_F(ColumnControlsWindows, ASingleChoiceMovesTheFocusOn) {
  ColumnControlsWindow w(0);
  DOEVariableList list(w.parent, 0, 0, 0);
  DOEColumnEdit field(w.parent, kDOEFirstColumnField);
  field.SetText("C1");
  SendMessageA(w.Item(kDOEFirstColumnField), EM_SETSEL, 2, 2);
  ASSERT_EQ(list.GetSelCount(), -1);
  list.SetCurSel(1);
  list.InsertSelection(field);
  EXPECT_EQ(w.Text(kDOEFirstColumnField), "C1 C2");
  EXPECT_EQ(list.GetCurSel(), -1);
  EXPECT_EQ(GetFocus(), w.Item(kDOEFirstColumnField + 1));
  // Nothing chosen: nothing inserted.
  list.InsertSelection(field);
  EXPECT_EQ(w.Text(kDOEFirstColumnField), "C1 C2");
}

TEST_F(ColumnControlsWindows, ARefusedListIsShownWithItsTextSelected) {
  ColumnControlsWindow w(LBS_EXTENDEDSEL);
  DOEVariableList list(w.parent, 0, 0, 0);
  DOEColumnEdit field(w.parent, kDOEFirstColumnField);
  struct Case {
    const char* text;
    const char* message;
    DWORD start, end;
  };
  const Case cases[] = {
      {"C1-", "\"C1-\" is not a valid through construct.", 0, 3},
      {"C1 C1", "Column \"C1\" has already been used.", 3, 5},
      {"C5 C1-C3-C6", "Column \"C3\" is already used in a construct.", 6, 8},
      {"C1 C4", "The column \"C4\" is not numeric.", 3, 5},
  };
  for (const Case& c : cases) {
    qvxtest::PromptRecorder prompts;
    list.EnableList(false);
    field.SetText(c.text);
    EXPECT_FALSE(field.Validate(0, 0, 0, 25, false)) << c.text;
    ASSERT_EQ(prompts.count(), 1u) << c.text;
    EXPECT_EQ(prompts.last().text, c.message);
    EXPECT_EQ(mDOEDialogState().szDOEMessage, c.message);
    DWORD start = 0, end = 0;
    SendMessageA(w.Item(kDOEFirstColumnField), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, c.start) << c.text;
    EXPECT_EQ(end, c.end) << c.text;
    EXPECT_EQ(GetFocus(), w.Item(kDOEFirstColumnField)) << c.text;
    EXPECT_TRUE(IsWindowEnabled(w.Item(kDOEVariableList))) << c.text;
  }
  qvxtest::PromptRecorder prompts;
  field.SetText("C1-C3 'Yield Rate'");
  EXPECT_TRUE(field.Validate(0, 2, 0, 4, false));
  EXPECT_EQ(prompts.count(), 0u);
  EXPECT_FALSE(field.Validate(0, 2, 0, 3, false));
  EXPECT_EQ(prompts.last().text, "The maximum number of columns that can be selected is 3.");
  // A 501st character is not taken.
  field.SetText(std::string(600, 'x'));
  EXPECT_EQ(field.GetText().size(), 600u);  // WM_SETTEXT is not limited; typing is
  EXPECT_EQ(SendMessageA(w.Item(kDOEFirstColumnField), EM_GETLIMITTEXT, 0, 0), 500);
  field.SetText("");
  EXPECT_TRUE(field.Read().empty());
}

TEST_F(ColumnControlsWindows, AnEmptyListStaysAsItIs) {
  ColumnControlsWindow w(LBS_EXTENDEDSEL);
  DOEVariableList list(w.parent, 0, 5, 0);  // no column of five rows
  EXPECT_EQ(list.u4Count, 0u);
  EnableWindow(w.Item(kDOEVariableList), FALSE);
  list.EnableList(true);
  EXPECT_FALSE(IsWindowEnabled(w.Item(kDOEVariableList)));
  list.Fill(0, 2, 0);
  EXPECT_EQ(list.u4Count, 6u);
  list.SetSel(true, -1);
  list.EnableList(true);
  EXPECT_TRUE(IsWindowEnabled(w.Item(kDOEVariableList)));
  EXPECT_EQ(list.GetSelCount(), 0);
}

}  // namespace
