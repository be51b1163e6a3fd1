// The variable list of a dialog (see DialogWindows.h): the list made for the box
// that has the focus (an edit box, or the active column of an attribute table), its
// items, and Select copying the chosen variables into the box or the table's cell.
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "compute/VariableAccess.h"
#include "dialogs/DialogWindowParts.h"
#include "dialogs/GeneratorContext.h"
#include "dialogs/GeneratorState.h"
#include "dialogs/ItemChecks.h"
#include "dialogs/TableBook.h"
#include "dialogs/TableWindow.h"
#include "dialogs/TableWindowParts.h"
#include "dialogs/TextBoxItems.h"
#include "qvxbase.h"
#include "qvxconsts.h"

using namespace clg;
using namespace clgwin;

namespace {

// Kind numbers as mGetFirstVarID, mGetLastVarID and mIsRCEmpty take them. Their order differs from
// the C, K, M order of the list and of the name table.
constexpr INT4 kKindColumn = 3, kKindConstant = 2, kKindMatrix = 4;

std::string ItemText(HWND list, LRESULT index) {
  char text[64] = {};
  // LB_GETTEXTLEN leaves out the terminating null, so a length of 63 still fits and a longer item
  // comes back as "". A bad index gives LB_ERR, which passes the test, but LB_GETTEXT then fails
  // too and the text stays "".
  if (SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0) < static_cast<LRESULT>(sizeof text))
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  return text;
}

// The name of a variable in the generator context's name table ("" when unnamed).
std::string NameOf(char letter, INT4 number) {
  const ClgContext& c = mClgContext();
  // The name table holds the columns first, then the constants, then the matrices. With 5 named
  // columns and 2 named constants, the search for a matrix starts at index 7.
  size_t from = 0, count = static_cast<size_t>(c.namedColumns);
  if (letter == 'K') from = count, count = static_cast<size_t>(c.namedConstants);
  if (letter == 'M') from = static_cast<size_t>(c.namedColumns + c.namedConstants), count = static_cast<size_t>(c.namedMatrices);
  for (size_t i = from; i < from + count && i < c.names.size(); ++i)
    if (c.names[i].number == number) return c.names[i].name;
  return "";
}

// What an item inserts: the variable's name (quoted as needed) or its number.
std::string InsertedText(const std::string& item, bool many, bool always) {
  const char letter = item.empty() ? 0 : item[0];
  // For an item such as "C12   Yield" the letter is C, and atoi stops at the blank with 12. The
  // name is looked up again by that number, so a name cut short in the list is still inserted
  // whole.
  const INT4 number = std::atoi(item.c_str() + 1);
  const std::string name = NameOf(letter, number);
  if (!name.empty()) return mClgQuotedName(name, many, always);
  return item.substr(0, item.find(' '));
}

// Sends the text as single characters, so each lands at the caret and moves it on. The cast keeps
// characters above 127 from being sign-extended.
void Type(HWND edit, const std::string& text) {
  for (char c : text) SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
}

// Moves the focus on from the target to the next group after SelectOne.
void FocusNextGroup(HWND dialog, INT4 n, INT4 target) {
  // A target matches as the first box of its group or as the second, behind a label. If the
  // following group cannot take the focus, the focus stays where it is; no further group is tried.
  const auto groups = Groups(n);
  for (size_t g = 0; g < groups.size(); ++g) {
    const auto& group = groups[g];
    if (group.empty() || (group[0] != target && !(group.size() > 1 && group[1] == target))) continue;
    // The last group wraps round to the first.
    const auto& next = groups[(g + 1) % groups.size()];
    if (next.empty() || !Window(next[0]) || !IsWindowEnabled(Window(next[0]))) return;
    INT4 focus = next[0];
    // A label cannot take the focus, so the box behind it does; in a radio group it is the checked
    // button.
    if (Kind(next[0]) == CLG_TEXT && next.size() > 1) focus = next[1];
    if (Kind(next[0]) == CLG_RADIO)
      for (INT4 b : next)
        if (Window(b) && SendMessageA(Window(b), BM_GETCHECK, 0, 0) == BST_CHECKED) focus = b;
    if (Kind(focus) != CLG_EDIT) mClgReleaseVarList(dialog);
    if (!Window(focus)) return;
    SetFocus(Window(focus));
    // The whole text is selected, so typing replaces it.
    if (Kind(focus) == CLG_EDIT) SendMessageA(Window(focus), EM_SETSEL, 0, -1);
    return;
  }
}


// Word w of what the target accepts: an edit box's own words, or the value filter of
// the active column of an attribute table (read like an edit box's words).
INT2 SpecWord(INT4 box, INT4 w) {
  if (Kind(box) != CLG_TABLE) return Word(box, w);
  // A negative position means the active column has no filter words; every word then reads as 0.
  const long at = mClgEditorColumnFilter(box);
  return at < 0 ? INT2{0} : Record().word(at + w);
}

}  // namespace

namespace clgwin {

HWND ListWindow(INT4 n) {
  // Holds the list's box number for each dialog, negative when it has none. The window is looked
  // up on each call because mClgCreateVarList replaces it.
  const INT4 list = mClgDialogWindows().listBox[static_cast<size_t>(n)];
  return list >= 0 ? Window(list) : nullptr;
}
bool SharedList(INT4 n) {
  // varList is set just for a list that allows several choices; mClgCreateVarList leaves it null
  // for a single-choice list.
  const ClgDialogWindows& w = mClgDialogWindows();
  return w.varList[static_cast<size_t>(n)] != nullptr;
}

bool VariablesChosen(INT4 n) {
  const HWND list = ListWindow(n);
  if (!list || !mClgDialogWindows().live) return false;
  // The two list styles need different questions: LB_GETSELCOUNT fails on a single-choice list,
  // and on a multiple-choice list LB_GETCURSEL gives the item with the focus rectangle even if it
  // is not selected.
  if (SharedList(n)) return SendMessageA(list, LB_GETSELCOUNT, 0, 0) > 0;
  return SendMessageA(list, LB_GETCURSEL, 0, 0) != LB_ERR;
}

void SelectVariables(HWND dialog, INT4 n) {
  const ClgDialogWindows& w = mClgDialogWindows();
  if (!ListWindow(n) || w.target == 0xFFFF) return;
  if (SpecWord(w.target, kEditMax) != 1) {
    // One pass for each letter, so a range never runs from one kind into another. The selection is
    // cleared only after the last pass, since each pass reads it afresh.
    for (char letter : {'C', 'K', 'M'}) mClgSelectMany(dialog, letter);
    if (ListWindow(n)) SendMessageA(ListWindow(n), LB_SETSEL, FALSE, -1);
  } else {
    mClgSelectOne(dialog);
  }
}


// The window that receives inserted text: the box itself or, for a table, its cell editor. It is
// nullptr when the number is out of range or the table has no widget.
HWND TargetEdit(INT4 target) {
  if (target < 0 || target >= BoxCount()) return nullptr;
  if (Kind(target) != CLG_TABLE) return Window(target);
  const ClgTableWidget* w = mClgLockTableWidget(mClgTableWindowOf(target));
  return w ? static_cast<HWND>(w->editor) : nullptr;
}

INT4 FocusedTable() {
  // The cell editor is a child of the table window, so the table is found through the focus
  // window's parent. Any other child with the focus gives -1.
  const HWND focus = GetFocus();
  const ClgTableWidget* w = focus ? mClgLockTableWidget(GetParent(focus)) : nullptr;
  return w && static_cast<HWND>(w->editor) == focus ? w->boxNumber : -1;
}

}  // namespace clgwin

void mClgCreateVarList(MHWND dialogWindow, INT4 listBox, INT4 mode, UINT4 styles) {
  ClgDialogWindows& w = mClgDialogWindows();
  const HWND dialog = static_cast<HWND>(dialogWindow);
  const INT4 n = w.current;
  w.listBox[static_cast<size_t>(n)] = listBox;
  const HWND old = Window(listBox);
  // A list that is replaced hands on its own group and tab-stop bits; the styles argument counts
  // only when there is no earlier window.
  if (old) styles = static_cast<UINT4>(GetWindowLongPtrA(old, GWL_STYLE) & (WS_GROUP | WS_TABSTOP));
  const bool single = mode == 1;
  const DWORD style = WS_BORDER | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | (single ? 0 : LBS_EXTENDEDSEL) | styles;
  const HWND made = MakeControl(dialog, "listbox", "", style, WS_EX_CLIENTEDGE, Sx(Word(listBox, kBoxX)),
                                Sy(Word(listBox, kBoxY)), Fx(Word(listBox, kBoxW)), Fy(Word(listBox, kBoxH)),
                                single ? listBox : listBox + kSharedList);
  // The fixed-pitch font lines up the names, which mClgFillVarList pads to a common column.
  SendMessageA(made, WM_SETFONT,
               reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)),
               FALSE);
  // Stays disabled until mClgFillVarList has put at least one item into it.
  EnableWindow(made, FALSE);
  if (old) {
    // The new window is placed behind the old one while that still exists; destroying the old one
    // first would lose the place.
    SetWindowPos(made, old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);  // its place in tab order
    DestroyWindow(old);
  }
  w.box[static_cast<size_t>(listBox)] = made;
  w.varList[static_cast<size_t>(n)] = single ? nullptr : made;
  w.live = false;
}

void mClgFillVarList(MHWND dialogWindow, INT4 box) {
  ClgDialogWindows& w = mClgDialogWindows();
  const INT4 n = w.current;
  const INT4 listBox = w.listBox.empty() ? -1 : w.listBox[static_cast<size_t>(n)];
  if (w.initialising || listBox < 0) return;
  const ClgDialogRun& run = mClgDialogRun();
  mClgBindGenerator(run.record, mClgBuildValueBlock(run));
  ClgTextFilter filter;
  const bool table = Kind(box) == CLG_TABLE;
  if (table) {
    // An attribute table: what its active column accepts.
    const long at = mClgEditorColumnFilter(box);
    // Leaves before the list is rebuilt, so the earlier list and target stay as they were.
    if (at < 0) return;
    mClgReadFilter(mClgRecord(), at, filter);
  } else {
    mClgGetBoxFilter(box, filter);
  }
  // The list is made anew for each fill because a list box cannot change between single and
  // extended selection once created. This also clears live, which is set again only when the items
  // are in.
  mClgCreateVarList(dialogWindow, listBox, SpecWord(box, kEditMax) == 1 ? 1 : 2);
  w.target = box;
  const HWND list = Window(listBox);
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  // A name longer than the list is wide can be scrolled into view.
  HDC dc = GetDC(list);
  // A fresh device context does not carry the list's font, so the same font is selected here to
  // make the measured widths match.
  const HGDIOBJ oldFont = SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
  LONG widest = 0;
  // When the box asks for existing variables, empty ones are left out even if named. Otherwise an
  // empty variable is listed as long as it has a name.
  const bool leaveEmpty = SpecWord(box, kEditMustExist) != 0;
  struct KindOf {
    INT4 kind;
    char letter;
    bool accepted;
  };
  for (const KindOf& k : {KindOf{kKindColumn, 'C', filter.bColumns}, KindOf{kKindConstant, 'K', filter.bConstants},
                          KindOf{kKindMatrix, 'M', filter.bMatrices}}) {
    if (!k.accepted) continue;
    const INT4 last = mGetLastVarID(k.kind);
    for (INT4 v = std::max<INT4>(1, mGetFirstVarID(k.kind)); v <= last && v > 0; ++v) {
      const std::string name = NameOf(k.letter, v);
      if (mIsRCEmpty(k.kind, v) && (leaveEmpty || name.empty())) continue;
      if (k.letter == 'K' && v >= 998 && name.empty()) {
        // K998 to K1000 while they hold their predefined values: missing, e and pi.
        double value = 0;
        mGetConstValue(v, value);
        const double predefined = v == 998 ? kMissingValue : v == 999 ? GETE() : GETPI();
        if (value == predefined) continue;
      }
      // The check functions are given only the filter, so the candidate is put into the scanner's
      // current token for them. This overwrites whatever token was there.
      ClgScanToken& token = mClgScanner().current();
      token = ClgScanToken{};
      token.kind = k.letter == 'C' ? KIND_COLUMN : k.letter == 'K' ? KIND_CONSTANT : KIND_MATRIX;
      token.number = static_cast<UINT2>(v);
      const INT4 code = k.letter == 'C' ? mClgCheckColumn(filter, true)
                        : k.letter == 'K' ? mClgCheckConstant(filter)
                                          : mClgCheckMatrix(filter);
      if (code != 0) continue;
      char number[8];
      std::snprintf(number, sizeof number, "%c%d", k.letter, v);
      std::string item = number;
      // Pads the number to six characters, so "C12" gets three blanks and "K1000" one before the
      // name. The cut at 37 leaves 31 characters for the name and keeps the item within ItemText's
      // buffer.
      if (!name.empty()) item = (item + std::string(6 - std::min<size_t>(6, item.size()), ' ') + name).substr(0, 37);
      SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
      SIZE size{};
      GetTextExtentPoint32A(dc, item.c_str(), static_cast<int>(item.size()), &size);
      widest = std::max(widest, size.cx);
    }
  }
  SelectObject(dc, oldFont);
  ReleaseDC(list, dc);
  // A list box does not work out its horizontal scroll range from its items, so the widest one is
  // set here.
  SendMessageA(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + 4), 0);
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
  EnableWindow(list, SendMessageA(list, LB_GETCOUNT, 0, 0) > 0);
  w.live = true;
  if (table) UpdateEnabling(static_cast<HWND>(dialogWindow), n);
}

// Ends the list's tie to its target without removing the items: the list is disabled and its
// selection cleared. Another mClgFillVarList is needed before variables can be chosen again.
void mClgReleaseVarList(MHWND dialogWindow) {
  ClgDialogWindows& w = mClgDialogWindows();
  (void)dialogWindow;
  if (w.initialising || !w.tables) return;
  const HWND list = ListWindow(w.current);
  if (list && w.live) {
    EnableWindow(list, FALSE);
    if (SharedList(w.current)) SendMessageA(list, LB_SETSEL, FALSE, -1);
    else SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  }
  // 0xFFFF stands for no target; the select functions return early on it.
  w.target = 0xFFFF;
  w.live = false;
}

std::string mClgQuotedName(const std::string& name, bool many, bool always) {
  bool quote = always || name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]));
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) quote = true;
  const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(name.empty() ? 0 : name[0])));
  const bool digitsAfter = name.find_first_not_of("0123456789", 1) == std::string::npos;
  // A name that reads like a variable number, such as "C12" or "m7", needs quotes, while "Crate"
  // does not. A lone "C", "K" or "M" also counts, except where many variables are accepted.
  if ((first == 'C' || first == 'K' || first == 'M') && digitsAfter && !(many && name.size() == 1)) quote = true;
  return quote ? "'" + name + "'" : name;
}

void mClgSelectOne(MHWND dialogWindow) {
  ClgDialogWindows& w = mClgDialogWindows();
  const HWND dialog = static_cast<HWND>(dialogWindow);
  const INT4 n = w.current, target = w.target;
  const HWND list = ListWindow(n);
  const LRESULT current = list ? SendMessageA(list, LB_GETCURSEL, 0, 0) : LB_ERR;
  const HWND edit = TargetEdit(target);
  if (current == LB_ERR || target == 0xFFFF || !edit) return;
  const std::string text = InsertedText(ItemText(list, current), false, false);
  // Replaces the selected text or, with none selected, inserts at the caret; TRUE lets the user
  // undo it.
  SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
  SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  if (Kind(target) == CLG_TABLE) {
    mClgStoreEditorInCell(mClgTableWindowOf(target));
    return;
  }
  // After a refusal the focus stays on the target.
  if (TargetRefused()) return;
  FocusNextGroup(dialog, n, target);
}

// Inserts the selected items of one letter, writing three or more consecutive numbers as a range.
// C1, C2, C3, C5 and C6 without names become "C1-C3 C5 C6".
void mClgSelectMany(MHWND dialogWindow, char letter) {
  ClgDialogWindows& w = mClgDialogWindows();
  (void)dialogWindow;
  const INT4 n = w.current, target = w.target;
  const HWND list = ListWindow(n);
  const HWND edit = TargetEdit(target);
  if (!list || target == 0xFFFF || !edit) return;
  std::vector<std::string> items;
  const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i)
    if (SendMessageA(list, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0) {
      const std::string item = ItemText(list, i);
      if (!item.empty() && item[0] == letter) items.push_back(item);
    }
  // Must come before the replacement below, or a letter with no chosen items would delete the text
  // selected in the box.
  if (items.empty()) return;
  const bool always = SpecWord(target, kEditLiteralMode) == 2;
  const bool oneByOne = (SpecWord(target, kEditHighFlags) & 4) != 0;
  SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(""));
  DWORD caret = 0;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&caret), 0);
  const std::string before = WindowText(edit);
  // Separates the insertion from text before it, including what the pass for an earlier letter has
  // typed.
  if (caret > 0 && caret <= before.size() && before[caret - 1] != ' ') Type(edit, " ");
  INT4 previous = 0, steps = 0;
  std::string previousText;
  // steps counts the numbers that followed the last typed one without a gap. One step is written
  // as a separate variable, two or more as the end of a range.
  auto closeRun = [&] {
    if (steps == 1) Type(edit, " " + previousText);
    if (steps >= 2) Type(edit, "-" + previousText);
    steps = 0;
  };
  for (size_t i = 0; i < items.size(); ++i) {
    const INT4 number = std::atoi(items[i].c_str() + 1);
    const std::string text = InsertedText(items[i], true, always);
    if (i == 0) {
      Type(edit, text);
    } else if (oneByOne) {
      Type(edit, " " + text);
    } else if (number == previous + 1) {
      // Nothing is typed yet; closeRun writes the end once the run breaks.
      ++steps;
    } else if (number <= previous) {
      // A repeated or lower number is dropped and previous stays, so the run goes on from the last
      // number accepted.
      continue;
    } else {
      closeRun();
      Type(edit, " " + text);
    }
    previous = number;
    previousText = text;
  }
  // The last run is still open when the items end.
  closeRun();
  // A text that goes on right after the insertion gets a blank between.
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&caret), 0);
  const std::string after = WindowText(edit);
  if (caret < after.size() && after[caret] != ' ') Type(edit, " ");
  // Text in a cell editor has to be stored in its cell; an edit box holds its own text and just
  // gets the focus back.
  if (Kind(target) == CLG_TABLE) mClgStoreEditorInCell(mClgTableWindowOf(target));
  else SetFocus(edit);
}

