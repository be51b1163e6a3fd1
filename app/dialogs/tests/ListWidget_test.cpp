// The two-list chooser on real list boxes: array order kept by moves, the caller's
// flags following the lists, and the buttons and focus following empty lists.
#include "dialogs/ListWidget.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace list_widget_test {

// The ids run in sequence from 101 to 106 and name the controls that Init looks up in the dialog.
// The last test uses 999, which lies outside this range, to name a list box that does not exist.
enum Id { kAvailable = 101, kChosen, kForwardSelected, kForwardAll, kBackSelected, kBackAll };

// Each test builds a real parent window with two list boxes and four buttons, then calls the
// widget's move methods directly instead of clicking. Results are read back from two sides: the
// list boxes' own contents and the flags in items_.
class ListWidgetTest : public ::testing::Test {
 protected:
  // Call this first in a test. The parent has to exist before its children, and the children
  // before Init, which receives only their ids. The style picks the selection mode:
  // LBS_EXTENDEDSEL for several rows, 0 for a single current row.
  void Make(DWORD listStyle) {
    dialog_ = CreateWindowExA(0, "STATIC", "chooser", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(dialog_, nullptr);
    const DWORD list = WS_CHILD | WS_VISIBLE | WS_TABSTOP | LBS_NOTIFY | listStyle;
    Child("LISTBOX", list, kAvailable);
    Child("LISTBOX", list, kChosen);
    for (const int id : {kForwardSelected, kForwardAll, kBackSelected, kBackAll})
      Child("BUTTON", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, id);
    widget_.Init(dialog_, kAvailable, kChosen, kForwardSelected, kForwardAll, kBackSelected, kBackAll);
  }
  // The widget is freed while its controls still exist, since destroying the parent also destroys
  // the children.
  void TearDown() override {
    widget_.Free();
    if (dialog_) DestroyWindow(dialog_);
  }
  // For a child window the menu argument carries the control id, which is what lets GetDlgItem
  // find it later.
  void Child(const char* cls, DWORD style, int id) {
    ASSERT_NE(CreateWindowExA(0, cls, "", style, 0, 0, 100, 100, dialog_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              GetModuleHandleA(nullptr), nullptr),
              nullptr);
  }
  HWND Item(int id) const { return GetDlgItem(dialog_, id); }
  std::vector<std::string> Texts(int id) const {
    std::vector<std::string> texts;
    const int n = static_cast<int>(SendMessageA(Item(id), LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char text[100] = {0};
      SendMessageA(Item(id), LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
      texts.push_back(text);
    }
    return texts;
  }
  // Rows are positions in the list as it stands, not indexes into items_: with A, B, D, E shown,
  // {1, 2} selects B and D. Index -1 first clears every row, so an empty set leaves nothing
  // selected. LB_SETSEL works only on multiple-selection lists.
  void SelectOnly(int id, std::initializer_list<int> rows) {
    SendMessageA(Item(id), LB_SETSEL, FALSE, -1);
    for (const int row : rows) SendMessageA(Item(id), LB_SETSEL, TRUE, row);
  }
  // Gives one digit per item in array order, so the starting items read "00100" because only C is
  // chosen.
  std::string Flags() const {
    std::string flags;
    for (const ListWidgetItem& item : items_) flags += item.chosen ? '1' : '0';
    return flags;
  }
  bool Enabled(int id) const { return IsWindowEnabled(Item(id)) != FALSE; }

  // Fill is given a pointer to this array, and the tests expect moves to show up in it, so it must
  // not be resized after Fill.
  std::vector<ListWidgetItem> items_ = {{"A", 0}, {"B", 0}, {"C", 1}, {"D", 0}, {"E", 0}};
  HWND dialog_ = nullptr;
  ListWidget widget_;
};

using Lines = std::vector<std::string>;

TEST_F(ListWidgetTest, MovesKeepArrayOrderInBothLists) {
  Make(LBS_EXTENDEDSEL);
  ASSERT_EQ(widget_.Fill(static_cast<INT4>(items_.size()), items_.data()), MTRUE);
  EXPECT_EQ(Texts(kAvailable), (Lines{"A", "B", "D", "E"}));
  EXPECT_EQ(Texts(kChosen), (Lines{"C"}));

  // The second and fourth items join the third in the chosen list, in array order.
  SelectOnly(kAvailable, {1, 2});
  widget_.MoveSelectedForward();
  EXPECT_EQ(Texts(kChosen), (Lines{"B", "C", "D"}));
  EXPECT_EQ(Texts(kAvailable), (Lines{"A", "E"}));
  EXPECT_EQ(Flags(), "01110");

  // Back again: the first and last chosen items fall between A and E.
  SelectOnly(kChosen, {0, 2});
  widget_.MoveSelectedBack();
  EXPECT_EQ(Texts(kAvailable), (Lines{"A", "B", "D", "E"}));
  EXPECT_EQ(Texts(kChosen), (Lines{"C"}));
  EXPECT_EQ(Flags(), "00100");

  // No selection moves nothing.
  SelectOnly(kAvailable, {});
  widget_.MoveSelectedForward();
  EXPECT_EQ(Flags(), "00100");

  // Reload rebuilds the lists from the caller's flags.
  items_[0].chosen = 1;
  widget_.Reload();
  EXPECT_EQ(Texts(kChosen), (Lines{"A", "C"}));
  EXPECT_EQ(Texts(kAvailable), (Lines{"B", "D", "E"}));
}

TEST_F(ListWidgetTest, MovingAllEmptiesAListAndItsButtons) {
  Make(LBS_EXTENDEDSEL);
  ASSERT_EQ(widget_.Fill(static_cast<INT4>(items_.size()), items_.data()), MTRUE);
  for (const int id : {kForwardSelected, kForwardAll, kBackSelected, kBackAll}) EXPECT_TRUE(Enabled(id)) << id;

  SetFocus(Item(kForwardAll));
  // Confirms the button really holds the focus; otherwise the later check that focus went to the
  // chosen list would prove nothing about the move.
  ASSERT_EQ(GetFocus(), Item(kForwardAll));
  widget_.MoveAllForward();
  EXPECT_EQ(Texts(kAvailable), Lines{});
  EXPECT_EQ(Texts(kChosen), (Lines{"A", "B", "C", "D", "E"}));
  EXPECT_EQ(Flags(), "11111");
  EXPECT_FALSE(Enabled(kForwardSelected));
  EXPECT_FALSE(Enabled(kForwardAll));
  EXPECT_TRUE(Enabled(kBackSelected));
  EXPECT_TRUE(Enabled(kBackAll));
  EXPECT_EQ(GetFocus(), Item(kChosen));

  SetFocus(Item(kBackSelected));
  widget_.MoveAllBack();
  EXPECT_EQ(Texts(kAvailable), (Lines{"A", "B", "C", "D", "E"}));
  EXPECT_EQ(Flags(), "00000");
  EXPECT_FALSE(Enabled(kBackSelected));
  EXPECT_FALSE(Enabled(kBackAll));
  EXPECT_TRUE(Enabled(kForwardAll));
  EXPECT_EQ(GetFocus(), Item(kAvailable));

  // A focus on a list that keeps items stays where it is.
  SetFocus(Item(kForwardSelected));
  widget_.MoveAllForward();
  EXPECT_EQ(GetFocus(), Item(kChosen));
  SetFocus(Item(kBackSelected));
  SelectOnly(kChosen, {0});
  // Only A goes back. B to E stay chosen, so the focused button remains enabled and keeps the
  // focus.
  widget_.MoveSelectedBack();
  EXPECT_EQ(Texts(kAvailable), (Lines{"A"}));
  EXPECT_EQ(GetFocus(), Item(kBackSelected));
  EXPECT_TRUE(Enabled(kForwardAll));
  EXPECT_TRUE(Enabled(kBackAll));
}

TEST_F(ListWidgetTest, SingleSelectionListsMoveTheCurrentItem) {
  Make(0);
  items_[0].chosen = 0;
  // Fills 39 characters and puts the terminator at index 39, so the text takes 40 bytes. This
  // happens before Fill so that the list box receives the long text.
  std::memset(items_[4].text, 'x', 39);
  items_[4].text[39] = '\0';
  ASSERT_EQ(widget_.Fill(static_cast<INT4>(items_.size()), items_.data()), MTRUE);
  EXPECT_EQ(Texts(kAvailable).back(), std::string(39, 'x'));  // shown in full

  // Row 2 of A, B, D and the long text is D, although D is index 3 in items_.
  SendMessageA(Item(kAvailable), LB_SETCURSEL, 2, 0);  // D
  widget_.MoveSelectedForward();
  EXPECT_EQ(Texts(kChosen), (Lines{"C", "D"}));
  EXPECT_EQ(Texts(kAvailable), (Lines{"A", "B", std::string(39, 'x')}));
  // The item that took the deleted one's place is current.
  EXPECT_EQ(SendMessageA(Item(kAvailable), LB_GETCURSEL, 0, 0), 2);

  widget_.MoveAllForward();
  EXPECT_EQ(Texts(kChosen), (Lines{"A", "B", "C", "D", std::string(39, 'x')}));
  EXPECT_EQ(Flags(), "11111");
}

TEST_F(ListWidgetTest, AWidgetWithoutItsListBoxesDoesNothing) {
  Make(LBS_EXTENDEDSEL);
  ListWidget broken;
  // No child has id 999, so the available list is missing while the other five controls exist.
  // Fill must then report MFALSE, and the move must leave both the flags and the chosen list
  // untouched.
  broken.Init(dialog_, 999, kChosen, kForwardSelected, kForwardAll, kBackSelected, kBackAll);
  EXPECT_EQ(broken.Fill(static_cast<INT4>(items_.size()), items_.data()), MFALSE);
  broken.MoveAllForward();
  EXPECT_EQ(Flags(), "00100");
  EXPECT_EQ(Texts(kChosen), Lines{});
  broken.Free();
}

}  // namespace list_widget_test
