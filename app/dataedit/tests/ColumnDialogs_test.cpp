// The Data window's column dialogs driven through their templates: the numeric and
// text format dialogs, the column widths dialog, the description and value-order
// dialogs, and the reading of a typed value order. Expected widths, formats,
// orders and messages follow from the dialogs' rules worked by hand.
#include <functional>
#include <tuple>

#include "compute/ColumnStorage.h"
#include "compute/ColumnValueLists.h"
#include "compute/VariableAccess.h"
#include "dataedit/ColumnOrderDialogs.h"
#include "dataedit/EditorMenu.h"
#include "dataedit/tests/data_window_test_support.h"
#include "resources/tests/window_steps.h"
#include "worksheet/VariableRef.h"
#include "worksheet/CurrentVariables.h"
#include "worksheet/ValueOrderList.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkVariable.h"

namespace data_window_test {

namespace {

constexpr INT4 kNumericFormat = 2030, kTextFormat = 2035, kDescription = 2041, kWidths = 2042, kValueOrder = 2044;

std::string ItemText(HWND dialog, int id) {
  char text[512] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

void Click(HWND dialog, int id) { SendDlgItemMessageA(dialog, id, BM_CLICK, 0, 0); }

}  // namespace

class ColumnDialogsTest : public DataWindowTest {
 protected:
  void Select(INT4 c0, INT4 r0, INT4 c1, INT4 r1) {
    MutableState().bCollapseOnMove = MTRUE;
    ASSERT_TRUE(mDEGoToCell(c0, r0));
    if (c1 != c0 || r1 != r0) {
      ASSERT_TRUE(mDEExtendTo(c1, r1));
    }
  }
  // Runs the menu command; act works in the dialog titled caption and presses its
  // button. Result: true when the dialog closed, false when it stayed open (it is
  // then cancelled).
  bool Run(INT4 command, const char* caption, const std::function<void(HWND)>& act) {
    bool stayed = false;
    dialogtest::Steps driver({[&] {
                                const HWND dialog = FindWindowA("#32770", caption);
                                if (!dialog) return false;
                                act(dialog);
                                return true;
                              },
                              [&] {
                                const HWND dialog = FindWindowA("#32770", caption);
                                stayed = dialog != nullptr;
                                if (dialog) PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
                                return true;
                              }});
    {
      DETempCurrent temp(window_);
      mDEDoMenuCommand(command);
    }
    // The second step runs only while the dialog is still open.
    EXPECT_EQ(driver.done(), stayed);
    return !stayed;
  }
  static void Press(HWND dialog, int id) { SendMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(id), 0); }
};

// The width field: 0, 81 and a letter refused (the range refusal puts the column's
// width back), a value beyond 32 bits refused as no integer, 80 taken.
TEST_F(ColumnDialogsTest, FixedWidthsOutsideOneToEightyAreRefused) {
  MakeColumn(1, {1, 2});
  mFindRCVariable(VT_COL, 1)->updateMark = MTRUE;  // as after the command that made it
  Select(1, 1, 1, 1);
  struct Case {
    const char* typed;
    bool closed;
    const char* message;
    const char* after;  // the width edit when the dialog stayed open
    INT4 width;
  };
  const Case cases[] = {
      {"0", false, "\"0\" is not a valid column width.", "8", 8},
      {"81", false, "\"81\" is not a valid column width.", "8", 8},
      {"1x", false, "\"1x\" is not a valid non-negative integer.", "1x", 8},
      {"4294967297", false, "\"4294967297\" is not a valid non-negative integer.", nullptr, 8},
      {"80", true, nullptr, nullptr, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    prompts_.clear();
    std::string after;
    const bool closed = Run(kNumericFormat, "Numeric Column Format", [&](HWND dialog) {
      Click(dialog, 13038);
      SetDlgItemTextA(dialog, 13028, c.typed);
      Press(dialog, IDOK);
      after = ItemText(dialog, 13028);
    });
    EXPECT_EQ(closed, c.closed);
    DETempCurrent temp(window_);
    EXPECT_EQ(mGetRCWidth(VT_COL, 1), c.width);
    if (c.message) {
      ASSERT_EQ(prompts_.count(), 1u);
      EXPECT_EQ(prompts_.last().text, c.message);
    } else {
      EXPECT_EQ(prompts_.count(), 0u);
    }
    if (c.after) {
      EXPECT_EQ(after, c.after);
    }
  }
  DETempCurrent temp(window_);
  EXPECT_EQ(mGetRCAutoWiden(VT_COL, 1), MFALSE);
  EXPECT_EQ(mGetRCWidthFixed(VT_COL, 1), MTRUE);
}

// Decimal places: 32 refused, 0 and 31 taken with the chosen numeric form.
TEST_F(ColumnDialogsTest, DecimalPlacesRunFromZeroToThirtyOne) {
  MakeColumn(1, {1.5, 2.25});
  Select(1, 1, 1, 1);
  struct Case {
    int radio, edit;
    const char* typed;
    bool closed;
    INT4 type, decimals;
  };
  const Case cases[] = {
      {13030, 13033, "32", false, -1, -1},
      {13030, 13033, "0", true, 1, 0},
      {13031, 13034, "31", true, 2, 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    prompts_.clear();
    const bool closed = Run(kNumericFormat, "Numeric Column Format", [&](HWND dialog) {
      Click(dialog, c.radio);
      SetDlgItemTextA(dialog, c.edit, c.typed);
      Press(dialog, IDOK);
    });
    EXPECT_EQ(closed, c.closed);
    if (!c.closed) {
      ASSERT_EQ(prompts_.count(), 1u);
      EXPECT_EQ(prompts_.last().text, "\"32\" is not a valid number of decimal places.");
      continue;
    }
    DETempCurrent temp(window_);
    EXPECT_EQ(mGetRCFormatType(VT_COL, 1), c.type);
    EXPECT_EQ(mGetRCDecimals(VT_COL, 1), c.decimals);
    EXPECT_EQ(mGetRCAutomatic(VT_COL, 1), MFALSE);
  }
}

// An empty column given the automatic format becomes a fixed-decimal column that
// keeps the automatic format.
TEST_F(ColumnDialogsTest, AutomaticFormatForAnEmptyColumn) {
  Select(4, 1, 4, 1);
  EXPECT_TRUE(Run(kNumericFormat, "Numeric Column Format", [&](HWND dialog) {
    Click(dialog, 13029);
    Press(dialog, IDOK);
  }));
  DETempCurrent temp(window_);
  EXPECT_EQ(mGetRCFormatType(VT_COL, 4), 1);
  EXPECT_EQ(mGetRCAutomatic(VT_COL, 4), MTRUE);
}

// Three selected columns: the shared heading, the active column's width and format
// shown, and every selected column changed by OK.
TEST_F(ColumnDialogsTest, SeveralColumnsShareOneHeadingAndAllChange) {
  for (INT4 c = 1; c <= 3; ++c) MakeColumn(c, {1, 2});
  {
    DETempCurrent temp(window_);
    mDESetColumnWidth(2, 12, MTRUE);
    mSetRCAutoWiden(VT_COL, 2, MFALSE);
  }
  Select(2, 1, 3, 2);
  mFindRCVariable(VT_COL, 1)->mSetVariableName("Sales", MFALSE);
  std::string heading, width;
  bool fixedChecked = false;
  EXPECT_TRUE(Run(kTextFormat, "Text Column Format", [&](HWND dialog) {
    heading = ItemText(dialog, 13026);
    width = ItemText(dialog, 13028);
    fixedChecked = IsDlgButtonChecked(dialog, 13038) == BST_CHECKED;
    Press(dialog, IDOK);
  }));
  EXPECT_EQ(heading, "Format for selected columns");
  EXPECT_EQ(width, "12");
  EXPECT_TRUE(fixedChecked);
  {
    DETempCurrent temp(window_);
    for (INT4 c = 2; c <= 3; ++c) EXPECT_EQ(mGetRCFormatType(VT_COL, c), 0) << c;
    EXPECT_EQ(mGetRCFormatType(VT_COL, 1), 1);
  }
  // One named column: its number and name.
  Select(1, 1, 1, 1);
  EXPECT_TRUE(Run(kTextFormat, "Text Column Format", [&](HWND dialog) {
    heading = ItemText(dialog, 13026);
    Press(dialog, IDCANCEL);
  }));
  EXPECT_EQ(heading, "Format for C1 (Sales)");
}

// Column Widths: the default width for all columns, a width set in a format dialog
// kept unless the check box asks to change it too.
TEST_F(ColumnDialogsTest, ColumnWidthsKeepIndividualWidthsUnlessAsked) {
  for (INT4 c = 1; c <= 3; ++c) MakeColumn(c, {1});
  {
    DETempCurrent temp(window_);
    mDESetColumnWidth(2, 15, MTRUE);
  }
  Select(1, 1, 1, 1);
  std::string shown;
  EXPECT_TRUE(Run(kWidths, "Column Widths", [&](HWND dialog) {
    shown = ItemText(dialog, 13007);
    SetDlgItemTextA(dialog, 13007, "11");
    Press(dialog, IDOK);
  }));
  EXPECT_EQ(shown, "8");
  {
    DETempCurrent temp(window_);
    EXPECT_EQ(mGetRCWidth(VT_COL, 1), 11);
    EXPECT_EQ(mGetRCWidth(VT_COL, 2), 15);
    EXPECT_EQ(mGetRCWidth(VT_COL, 3), 11);
  }
  EXPECT_EQ(State().i4DefaultColWidth, 11);
  prompts_.clear();
  EXPECT_FALSE(Run(kWidths, "Column Widths", [&](HWND dialog) {
    SetDlgItemTextA(dialog, 13007, "81");
    Press(dialog, IDOK);
  }));
  ASSERT_EQ(prompts_.count(), 1u);
  EXPECT_EQ(prompts_.last().text, "\"81\" is not a valid column width.");
  EXPECT_TRUE(Run(kWidths, "Column Widths", [&](HWND dialog) {
    SetDlgItemTextA(dialog, 13007, "9");
    CheckDlgButton(dialog, 13008, BST_CHECKED);
    Press(dialog, IDOK);
  }));
  DETempCurrent temp(window_);
  for (INT4 c = 1; c <= 3; ++c) EXPECT_EQ(mGetRCWidth(VT_COL, c), 9) << c;
}

// ------------------------------------------------------------ descriptions

TEST_F(ColumnDialogsTest, DescriptionOfSeveralColumnsAsksFirst) {
  MakeColumn(1, {1});
  MakeColumn(2, {1});
  Select(1, 1, 2, 1);
  prompts_.Answer(IDCANCEL);
  EXPECT_FALSE(Run(kDescription, "Column Description", [&](HWND dialog) {
    SetDlgItemTextA(dialog, 13009, "  Weekly sales \r\n");
    Press(dialog, IDOK);
  }));
  ASSERT_EQ(prompts_.count(), 1u);
  EXPECT_EQ(prompts_.last().text, "Existing descriptions for all of these columns will be lost.");
  {
    DETempCurrent temp(window_);
    EXPECT_STREQ(mGetRCDescription(VT_COL, 1), "");
  }
  EXPECT_TRUE(Run(kDescription, "Column Description", [&](HWND dialog) {
    SetDlgItemTextA(dialog, 13009, "  Weekly sales \r\n");
    Press(dialog, IDOK);
  }));
  DETempCurrent temp(window_);
  EXPECT_STREQ(mGetRCDescription(VT_COL, 1), "Weekly sales");
  EXPECT_STREQ(mGetRCDescription(VT_COL, 2), "Weekly sales");
}

// ------------------------------------------------------------ value orders

TEST(TypedOrder, LinesBecomeDistinctValues) {
  struct Case {
    const char* text;
    std::vector<std::string> values;
    const char* joined;
    UINT4 message;
  };
  const std::string longest(249, 'x');   // 249 + 1 = 250: taken
  const std::string tooLong(250, 'x');   // 250 + 1 = 251: refused
  const Case cases[] = {
      {"b\r\na\r\nb\r\n\r\n", {"b", "a"}, "b,a", 0},
      {"Low\r\n   \r\nHigh", {"Low", " ", "High"}, "Low, ,High", 0},
      {"\"New York\"\r\nBoston", {"New York", "Boston"}, "New York,Boston", 0},
      {"Men's\r\nWomen's", {"Men's", "Women's"}, "Men's,Women's", 0},
      {"\r\n\r\n", {}, "", 5100},
      {"", {}, "", 5100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TypedOrder order = mDEParseOrderText(c.text);
    EXPECT_EQ(order.values, c.values);
    EXPECT_EQ(order.joined, c.joined);
    EXPECT_EQ(order.message, c.message);
  }
  EXPECT_EQ(mDEParseOrderText(longest).message, 0u);
  EXPECT_EQ(mDEParseOrderText(tooLong).message, 5102u);
  EXPECT_EQ(mDEParseOrderText("a\r\n" + std::string(248, 'y')).message, 5102u);  // 2 + 249
}

class ValueOrderDialogTest : public ColumnDialogsTest {
 protected:
  void TextColumn(INT4 c, const std::vector<const char*>& texts) {
    DETempCurrent temp(window_);
    ASSERT_EQ(mAllocTextColumn(c, static_cast<INT4>(texts.size()), 8, 0), MTRUE);
    for (size_t i = 0; i < texts.size(); ++i) ASSERT_EQ(mSetColCellText(c, static_cast<INT4>(i) + 1, texts[i]), MTRUE);
  }
  std::vector<std::string> Order(INT4 c) {
    DETempCurrent temp(window_);
    const char** texts = nullptr;
    INT4 count = 0;
    mGetColTextOrder(c, texts, count);
    std::vector<std::string> values(texts, texts + count);
    delete[] texts;
    return values;
  }
  void SetOrder(INT4 c, const std::vector<const char*>& values) {
    DETempCurrent temp(window_);
    mSetColTextOrder(c, values.data(), static_cast<INT4>(values.size()));
  }
  static std::string Selected(HWND dialog) {
    const LRESULT at = SendDlgItemMessageA(dialog, 13018, LB_GETCURSEL, 0, 0);
    char text[512] = {};
    if (at >= 0) SendDlgItemMessageA(dialog, 13018, LB_GETTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
    return text;
  }
  static bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
  static bool On(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
};

TEST_F(ValueOrderDialogTest, NumericColumnsAreRefused) {
  MakeColumn(1, {1, 2});
  Select(1, 1, 1, 1);
  DETempCurrent temp(window_);
  mDEDoMenuCommand(kValueOrder);
  ASSERT_EQ(prompts_.count(), 1u);
  EXPECT_EQ(prompts_.last().text, "You can choose a value order only for text columns.");
}

// Two columns with the same order show it; with different orders the dialog opens
// on the alphabetical order.
TEST_F(ValueOrderDialogTest, ColumnsShowTheirCommonOrder) {
  TextColumn(1, {"lo", "hi"});
  TextColumn(2, {"hi", "lo"});
  SetOrder(1, {"lo", "mid", "hi"});
  SetOrder(2, {"lo", "mid", "hi"});
  Select(1, 1, 2, 1);
  std::string edit, caption;
  bool user = false;
  EXPECT_TRUE(Run(kValueOrder, "Value Order for Selected Columns", [&](HWND dialog) {
    edit = ItemText(dialog, 13019);
    user = Checked(dialog, 13023);
    Press(dialog, IDCANCEL);
  }));
  EXPECT_TRUE(user);
  EXPECT_EQ(edit, "lo\r\nmid\r\nhi\r\n");
  SetOrder(2, {"hi", "lo"});
  bool alphabetical = false, listOn = true;
  EXPECT_TRUE(Run(kValueOrder, "Value Order for Selected Columns", [&](HWND dialog) {
    alphabetical = Checked(dialog, 13078);
    listOn = On(dialog, 13018);
    edit = ItemText(dialog, 13019);
    Press(dialog, IDCANCEL);
  }));
  EXPECT_TRUE(alphabetical);
  EXPECT_FALSE(listOn);
  EXPECT_EQ(edit, "");
}

// Typing into a built-in order moves the choice to "NEW ORDER"; OK gives the typed
// order to the column and keeps the list of orders.
TEST_F(ValueOrderDialogTest, TypingIntoABuiltInOrderStartsANewOne) {
  TextColumn(1, {"Feb", "Jan"});
  Select(1, 1, 1, 1);
  std::string before, after;
  bool addOn = false, deleteOn = true;
  EXPECT_TRUE(Run(kValueOrder, "Value Order for C1", [&](HWND dialog) {
    Click(dialog, 13023);
    const std::string months = mLocaleValueOrders()[3];
    const LRESULT line = SendDlgItemMessageA(dialog, 13018, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                             reinterpret_cast<LPARAM>(months.c_str()));
    SendDlgItemMessageA(dialog, 13018, LB_SETCURSEL, static_cast<WPARAM>(line), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(13018, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, 13018)));
    before = Selected(dialog);
    deleteOn = On(dialog, 13021);
    SetDlgItemTextA(dialog, 13019, "");
    SendDlgItemMessageA(dialog, 13019, WM_CHAR, 'b', 1);
    SendDlgItemMessageA(dialog, 13019, WM_CHAR, '\r', 1);
    SendDlgItemMessageA(dialog, 13019, WM_CHAR, 'a', 1);
    after = Selected(dialog);
    addOn = On(dialog, 13020);
    Press(dialog, IDOK);
  }));
  EXPECT_EQ(before, mLocaleValueOrders()[3]);
  EXPECT_FALSE(deleteOn);  // a built-in order cannot be deleted
  EXPECT_EQ(after, "NEW ORDER");
  EXPECT_TRUE(addOn);
  EXPECT_EQ(Order(1), (std::vector<std::string>{"b", "a"}));
  DETempCurrent temp(window_);
  EXPECT_EQ(mGetColOrderKind(1), 2);
}

// Add Order stores the typed order; Alphabetical then empties the column's list.
TEST_F(ValueOrderDialogTest, AddedOrdersStayAndAlphabeticalEmptiesTheList) {
  TextColumn(1, {"b", "a", "b"});
  SetOrder(1, {"b", "a"});
  Select(1, 1, 1, 1);
  const size_t stored = mGetWorkBook()->valueOrders->size();
  std::string selected;
  EXPECT_TRUE(Run(kValueOrder, "Value Order for C1", [&](HWND dialog) {
    Press(dialog, 13020);  // Add Order
    selected = Selected(dialog);
    Click(dialog, 13078);
    Press(dialog, IDOK);
  }));
  EXPECT_EQ(selected, "b,a");
  EXPECT_TRUE(Order(1).empty());
  {
    DETempCurrent temp(window_);
    EXPECT_EQ(mGetColOrderKind(1), 0);
  }
  ASSERT_EQ(mGetWorkBook()->valueOrders->size(), stored + 1);
  EXPECT_EQ(mGetWorkBook()->valueOrders->entries().back(), "b,a");
}

}  // namespace data_window_test

namespace data_window_test {

// The help a dialog asks the frame for.
class HelpFrame : public DataWindowFrame {
 public:
  void helpContext(INT4 context) override { contexts.push_back(context); }
  std::vector<INT4> contexts;
};

// F1 in a control of a column dialog opens the dialog's help: 2327 for the numeric
// format, 2328 for the text format.
TEST_F(ColumnDialogsTest, FOneInAControlOpensTheDialogsHelp) {
  HelpFrame frame;
  ServiceOverride<DataWindowFrame> install(mDataWindowFrame, mSetDataWindowFrame, frame);
  MakeColumn(1, {1});
  Select(1, 1, 1, 1);
  for (const auto& [command, caption, context] :
       {std::tuple{kNumericFormat, "Numeric Column Format", 2327}, std::tuple{kTextFormat, "Text Column Format", 2328}}) {
    SCOPED_TRACE(caption);
    frame.contexts.clear();
    bool helped = false;
    dialogtest::Steps driver({[&, caption = caption] {
                                const HWND dialog = FindWindowA("#32770", caption);
                                if (!dialog) return false;
                                PostMessageA(GetDlgItem(dialog, 13028), WM_KEYDOWN, VK_F1, 1);
                                return true;
                              },
                              [&, caption = caption] {
                                if (frame.contexts.empty()) return false;
                                helped = true;
                                PostMessageA(FindWindowA("#32770", caption), WM_COMMAND, IDCANCEL, 0);
                                return true;
                              }});
    {
      DETempCurrent temp(window_);
      mDEDoMenuCommand(command);
    }
    EXPECT_TRUE(helped);
    EXPECT_EQ(frame.contexts, std::vector<INT4>{context});
  }
}

}  // namespace data_window_test

namespace data_window_test {

// Replace Order puts the typed order in place of the chosen one; a text that only
// begins another stored order ("Jan" before the month abbreviations) is an order
// of its own. Delete Order asks first and removes the line from the stored list.
TEST_F(ValueOrderDialogTest, ReplaceAndDeleteWorkOnTheChosenLine) {
  TextColumn(1, {"x"});
  Select(1, 1, 1, 1);
  ValueOrderList& stored = *mGetWorkBook()->valueOrders;
  stored.append("x,y");
  stored.append("gone,soon");
  const auto choose = [](HWND dialog, const char* line) {
    const LRESULT at = SendDlgItemMessageA(dialog, 13018, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(line));
    SendDlgItemMessageA(dialog, 13018, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(13018, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, 13018)));
  };
  std::string afterReplace, afterJan, afterDelete, shown;
  prompts_.Answer(IDOK);  // the deletion's question
  EXPECT_TRUE(Run(kValueOrder, "Value Order for C1", [&](HWND dialog) {
    Click(dialog, 13023);
    choose(dialog, "x,y");
    shown = ItemText(dialog, 13019);
    SetDlgItemTextA(dialog, 13019, "x\r\ny\r\nz");
    Press(dialog, 13024);  // Replace Order
    afterReplace = Selected(dialog);
    SetDlgItemTextA(dialog, 13019, "Jan");
    Press(dialog, 13024);
    afterJan = Selected(dialog);
    choose(dialog, "gone,soon");
    Press(dialog, 13021);  // Delete Order
    afterDelete = Selected(dialog);
    Click(dialog, 13078);
    Press(dialog, IDOK);
  }));
  EXPECT_EQ(shown, "x\r\ny\r\n");
  EXPECT_EQ(afterReplace, "x,y,z");
  EXPECT_EQ(afterJan, "Jan");
  EXPECT_EQ(afterDelete, "NEW ORDER");
  ASSERT_FALSE(prompts_.prompts().empty());
  EXPECT_EQ(prompts_.prompts().front().text, "The order will be permanently deleted.");
  EXPECT_FALSE(stored.contains("x,y"));
  EXPECT_FALSE(stored.contains("x,y,z"));  // replaced again by "Jan"
  EXPECT_TRUE(stored.contains("Jan"));
  EXPECT_FALSE(stored.contains("gone,soon"));
  EXPECT_TRUE(stored.contains(mLocaleValueOrders()[3]));
}

}  // namespace data_window_test
