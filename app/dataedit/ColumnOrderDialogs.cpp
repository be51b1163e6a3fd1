// The column description and value-order dialogs (see ColumnOrderDialogs.h).
#define QVX_MODULE "ColumnOrderDialogs"

#include "dataedit/ColumnOrderDialogs.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ColumnValueLists.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "compute/WorksheetServices.h"
#include "dataedit/ColumnFormatDialogs.h"
#include "dataedit/DataWindow.h"
#include "dataedit/DataWindowFrame.h"
#include "dataedit/EditorDialogs.h"
#include "qvxbase.h"
#include "resources/ProgramStrings.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

// Runs two modal dialogs for the selected columns: one edits their description, the other the
// order in which their text values are taken. The value-order dialog works on a list box of
// comma-joined orders and an edit with one value per line, and converts between the two forms.
// Typed text passes through mDEParseOrderText before it is used, whether for the list or for the
// columns. Adding, deleting and replacing change only the list box; OK sets the columns' order,
// then rebuilds the workbook's stored orders from the list and saves the preferences. The selected
// columns are fixed when this dialog opens and travel with it in an OrderDialog.
constexpr int kDescHeading = 13010, kDescEdit = 13009, kHelp = 9999;
constexpr int kAlphabetical = 13078, kOccurrence = 13022, kUserOrder = 13023;
constexpr int kOrderList = 13018, kOrderEdit = 13019, kAddOrder = 13020, kDeleteOrder = 13021,
              kReplaceOrder = 13024;
constexpr INT4 kDescriptionHelp = 2311, kOrderHelp = 2312;
constexpr INT4 kTypeText = 0, kTypeNone = 4;
// kMaxOrderChars limits a typed order, counting one separator for each value; kStoredOrderChars
// limits a list line that is stored. An order that passes the first limit is short enough for the
// second.
constexpr size_t kMaxOrderChars = 250, kStoredOrderChars = 256, kStoredOrders = 50;
// The first list line, which stands for an order not yet in the list. It is compared by its text
// and by its index 0, and is left out when the orders are stored.
const char kNewOrder[] = "NEW ORDER";

using Selection = DEColumnSelection;
Selection SelectedColumns() { return mDESelectedColumns(); }

// "C%ld" with " (name)" when the column is named.
std::string ColumnLabel(INT4 column) {
  char text[64];
  std::snprintf(text, sizeof text, "C%ld", static_cast<long>(column));
  std::string label = text;
  char name[40] = {};
  if (mGetRCNameBufC(VT_COL, column, 32, name, 2, FMT_LEFT) > 0 && name[0]) label += std::string(" (") + name + ")";
  return label;
}

// The buffer has one character more than the text for the closing null, which the final resize
// cuts off again. An empty window gives an empty string.
std::string WindowText(HWND window) {
  const int length = GetWindowTextLengthA(window);
  std::string text(static_cast<size_t>(std::max(length, 0)) + 1, '\0');
  GetWindowTextA(window, text.data(), length + 1);
  text.resize(static_cast<size_t>(std::max(length, 0)));
  return text;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

int Ask(UINT4 message, UINT type) { return mMessageBox(mProgramString(message), mProgramTitle(), type); }

// -------------------------------------------------------------- description

void TrimDescription(std::string& text) {
  // Only blanks are removed in front, but blanks, tabs and line ends behind, so a description may
  // still begin with a tab or an empty line. Text made up of these characters alone becomes empty.
  const size_t first = text.find_first_not_of(' ');
  text.erase(0, first == std::string::npos ? text.size() : first);
  const size_t last = text.find_last_not_of(" \t\r\n");
  text.erase(last == std::string::npos ? 0 : last + 1);
}

bool ApplyDescription(HWND dialog) {
  std::string text = WindowText(GetDlgItem(dialog, kDescEdit));
  TrimDescription(text);
  const Selection s = SelectedColumns();
  // With several columns their own descriptions would all be replaced by this one text, so the
  // user is asked first. A refusal returns false, which keeps the dialog and the typed text.
  if (s.first != s.last && Ask(IDS_DE_DESCRIPTIONS_LOST, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return false;
  for (INT4 column = s.first; column <= s.last; ++column) mSetRCDescription(VT_COL, column, text.c_str());
  mMarkWorksheetChanged();
  return true;
}

INT_PTR CALLBACK DescriptionProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      mDECentreDialog(dialog, MTRUE);
      const Selection s = SelectedColumns();
      const std::string heading =
          "Description for " + (s.first == s.last ? ColumnLabel(s.active) : std::string("selected columns"));
      // Stock fonts belong to the system, so this one is not deleted when the dialog ends.
      const WPARAM font = reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FIXED_FONT));
      SendDlgItemMessageA(dialog, kDescHeading, WM_SETFONT, font, 0);
      SendDlgItemMessageA(dialog, kDescEdit, WM_SETFONT, font, 0);
      SetDlgItemTextA(dialog, kDescHeading, heading.c_str());
      SetDlgItemTextA(dialog, kDescEdit, mGetRCDescription(VT_COL, s.active));
      mColumnHeadingChanged(s.active);
      return TRUE;
    }
    case WM_CLOSE:
      EndDialog(dialog, 0);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          if (ApplyDescription(dialog)) EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kHelp: mDataWindowFrame().helpContext(kDescriptionHelp); return TRUE;
        default: return FALSE;
      }
    default:
      return FALSE;
  }
}

// -------------------------------------------------------------- value order

struct OrderDialog {
  // The object lives on the stack of mDEValueOrderDialog while the modal dialog runs, and the
  // dialog holds only a pointer to it. editProc is the edit's own window procedure, kept for
  // forwarding messages and for restoring it.
  Selection columns;
  WNDPROC editProc = nullptr;
};

// Null until WM_INITDIALOG has stored the pointer, so code that can run earlier must test it.
OrderDialog* State(HWND dialog) { return reinterpret_cast<OrderDialog*>(GetWindowLongPtrA(dialog, DWLP_USER)); }

HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }
void Enable(HWND dialog, int id, bool on) { EnableWindow(Item(dialog, id), on ? TRUE : FALSE); }

// The three order radio buttons (their numbers are not in one range).
void CheckOrderKind(HWND dialog, int id) {
  for (const int button : {kAlphabetical, kOccurrence, kUserOrder})
    CheckDlgButton(dialog, button, button == id ? BST_CHECKED : BST_UNCHECKED);
}

// The comparison is exact, including case, and takes the whole comma-joined line. A built-in order
// typed in other letters counts as the user's own.
bool IsBuiltIn(const std::string& order) {
  for (const std::string& builtIn : mLocaleValueOrders())
    if (builtIn == order) return true;
  return false;
}

// The positions in the result are the list box's own line numbers, which FindEqual and
// SelectedLine depend on. LB_GETTEXTLEN leaves out the closing null, hence the extra character in
// the buffer.
std::vector<std::string> ListLines(HWND dialog) {
  std::vector<std::string> lines;
  const HWND list = Item(dialog, kOrderList);
  const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
    std::string text(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(std::max<LRESULT>(length, 0)));
    lines.push_back(text);
  }
  return lines;
}

// The line equal to the text (case ignored), or -1.
int FindEqual(HWND dialog, const std::string& text) {
  const std::vector<std::string> lines = ListLines(dialog);
  for (size_t i = 0; i < lines.size(); ++i)
    if (SameIgnoringCase(lines[i], text)) return static_cast<int>(i);
  return -1;
}

// With nothing selected LB_GETCURSEL gives -1 and the result is an empty string, which callers can
// tell from a real line.
std::string SelectedLine(HWND dialog) {
  const LRESULT selected = SendDlgItemMessageA(dialog, kOrderList, LB_GETCURSEL, 0, 0);
  const std::vector<std::string> lines = ListLines(dialog);
  return selected >= 0 && static_cast<size_t>(selected) < lines.size() ? lines[static_cast<size_t>(selected)]
                                                                         : std::string();
}

void Select(HWND dialog, int line) { SendDlgItemMessageA(dialog, kOrderList, LB_SETCURSEL, static_cast<WPARAM>(line), 0); }

// The state just after an order in the list is chosen or stored there: nothing has been typed yet,
// so Add and Replace are off, and Delete is open only for an order that is not built in.
// OrderEditProc turns Add and Replace on at the first character.
void OrderButtons(HWND dialog, const std::string& order) {
  const bool builtIn = IsBuiltIn(order);
  Enable(dialog, kAddOrder, false);
  Enable(dialog, kDeleteOrder, !builtIn);
  Enable(dialog, kReplaceOrder, false);
}

void SelectNewOrder(HWND dialog) {
  // LB_SETCURSEL sends no LBN_SELCHANGE, so OrderListChanged does not run and the text in the edit
  // survives this change of line.
  Select(dialog, 0);
  Enable(dialog, kAddOrder, true);
  Enable(dialog, kDeleteOrder, false);
  Enable(dialog, kReplaceOrder, false);
}

void FillOrderList(HWND dialog) {
  const HWND list = Item(dialog, kOrderList);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kNewOrder));
  if (WorkBook* book = mGetWorkBook(); book && book->valueOrders)
    for (const std::string& order : book->valueOrders->entries())
      if (order != kNewOrder) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(order.c_str()));
}

// Used for the two kinds of order that need no values. The list is disabled but keeps its lines,
// so OK can still store them.
void ClearOrderControls(HWND dialog) {
  SetDlgItemTextA(dialog, kOrderEdit, "");
  for (const int id : {kOrderList, kOrderEdit, kAddOrder, kDeleteOrder, kReplaceOrder}) Enable(dialog, id, false);
}

// Each value, the last one too, ends with a line break; mDEParseOrderText skips the empty line
// this leaves at the end.
void ShowValues(HWND dialog, const std::vector<std::string>& values) {
  std::string text;
  for (const std::string& value : values) text += value + "\r\n";
  SetDlgItemTextA(dialog, kOrderEdit, text.c_str());
}

std::string Joined(const std::vector<std::string>& values) {
  std::string joined;
  for (const std::string& value : values) joined += (joined.empty() ? "" : ",") + value;
  return joined;
}

// Reads the edit; on a refused order the message box, and no values.
TypedOrder ReadOrderEdit(HWND dialog, bool quiet = false) {
  TypedOrder order = mDEParseOrderText(WindowText(Item(dialog, kOrderEdit)));
  if (order.message) {
    if (!quiet) Ask(order.message, MB_OK | MB_ICONEXCLAMATION);
    order.values.clear();
  }
  return order;
}

// Selects the line equal to the joined text, or "NEW ORDER" with only Add enabled.
void SelectJoined(HWND dialog, const std::string& joined) {
  const int line = FindEqual(dialog, joined);
  // Both -1 (no such line) and 0 (the "NEW ORDER" line) mean that the order is not in the list, so
  // only a line above 0 is selected.
  if (line > 0) {
    Select(dialog, line);
    OrderButtons(dialog, joined);
  } else {
    SelectNewOrder(dialog);
  }
}

std::vector<std::string> ColumnOrder(INT4 column) {
  const char** texts = nullptr;
  INT4 count = 0;
  mGetColTextOrder(column, texts, count);
  std::vector<std::string> values;
  for (INT4 i = 0; i < count; ++i) values.emplace_back(texts[i] ? texts[i] : "");
  // The array is released here, after its texts have been copied into strings; the texts
  // themselves are not freed.
  delete[] texts;
  return values;
}

// The columns' common user order, or (unless onlyCommon) an order from the data.
bool ShowColumnsOrder(HWND dialog, const Selection& s, bool onlyCommon) {
  SetDlgItemTextA(dialog, kOrderEdit, "");
  const std::vector<std::string> first = ColumnOrder(s.first);
  // The order is common only if the first column has one and each later column has the same values
  // in the same sequence. One column without an order is enough to make this false.
  bool common = !first.empty();
  for (INT4 column = s.first + 1; common && column <= s.last; ++column) common = ColumnOrder(column) == first;
  if (common) {
    ShowValues(dialog, first);
    SelectJoined(dialog, Joined(first));
  } else if (onlyCommon) {
    // The edit is empty by now and the focus has not moved; OpenOrder takes this result as the
    // sign to show the alphabetical choice.
    return false;
  } else {
    std::vector<std::string> values;
    bool full = false;
    // Distinct cell texts are gathered in order of appearance, column after column. Rows holding
    // B, A, B give the two lines B and A.
    for (INT4 column = s.first; column <= s.last && !full; ++column) {
      const INT4 rows = mGetRCRowCt(VT_COL, column);
      // At least 1, so that the buffer has room for a character and the closing null even when the
      // column's text width is 0.
      const INT4 width = std::max<INT4>(mGetRCTextWidth(VT_COL, column), 1);
      for (INT4 row = 1; row <= rows && !full; ++row) {
        std::string text(static_cast<size_t>(width) + 1, '\0');
        mGetColCellText(column, row, nullptr, text.data(), width + 1);
        text.resize(std::char_traits<char>::length(text.c_str()));
        if (std::find(values.begin(), values.end(), text) != values.end()) continue;
        values.push_back(text);
        ShowValues(dialog, values);
        // After each new value the edit is parsed as OK would parse it, and gathering stops in all
        // columns as soon as the text is refused. This keeps a long column from filling the edit
        // without limit.
        if (mDEParseOrderText(WindowText(Item(dialog, kOrderEdit))).message) full = true;
      }
    }
    SelectJoined(dialog, Joined(mDEParseOrderText(WindowText(Item(dialog, kOrderEdit))).values));
  }
  SetFocus(Item(dialog, kOrderEdit));
  if (SendDlgItemMessageA(dialog, kOrderEdit, EM_GETLINECOUNT, 0, 0) > 11) SendDlgItemMessageA(dialog, kOrderEdit, EM_SCROLLCARET, 0, 0);
  return true;
}

LRESULT CALLBACK OrderEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND dialog = GetParent(edit);
  OrderDialog* state = State(dialog);
  // Runs before the edit receives the character. Typing over a built-in order moves the selection
  // to "NEW ORDER", so the result can only be added; typing over a user's order offers both Add
  // and Replace. On "NEW ORDER" itself the buttons are already right.
  if (message == WM_CHAR) {
    const std::string selected = SelectedLine(dialog);
    if (IsBuiltIn(selected)) {
      SelectNewOrder(dialog);
    } else if (!selected.empty() && selected != kNewOrder) {
      Enable(dialog, kAddOrder, true);
      Enable(dialog, kReplaceOrder, true);
    }
  }
  // Every message goes on to the edit's former procedure; without it the control would neither
  // show nor store the text.
  return CallWindowProcA(state ? state->editProc : DefWindowProcA, edit, message, wParam, lParam);
}

void OrderListChanged(HWND dialog) {
  SetDlgItemTextA(dialog, kOrderEdit, "");
  const std::string line = SelectedLine(dialog);
  if (line == kNewOrder) {
    SelectNewOrder(dialog);
    return;
  }
  OrderButtons(dialog, line);
  std::vector<std::string> values;
  size_t start = 0;
  // Cuts the line at its commas: for "Low,High" the loop takes "Low" and moves start to 4, and the
  // statement after the loop takes the rest, "High". A line without a comma gives one value.
  for (size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
    values.push_back(line.substr(start, comma - start));
  values.push_back(line.substr(start));
  ShowValues(dialog, values);
}

void AddOrder(HWND dialog) {
  const TypedOrder order = ReadOrderEdit(dialog);
  if (order.values.empty()) return;
  // An order already in the list, in whatever letter case, is selected instead of being added
  // twice.
  int line = FindEqual(dialog, order.joined);
  if (line < 0)
    line = static_cast<int>(
        SendDlgItemMessageA(dialog, kOrderList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(order.joined.c_str())));
  Select(dialog, line);
  OrderButtons(dialog, order.joined);
}

void DeleteOrder(HWND dialog) {
  if (Ask(IDS_DE_ORDER_DELETE, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
  const LRESULT selected = SendDlgItemMessageA(dialog, kOrderList, LB_GETCURSEL, 0, 0);
  if (selected > 0) SendDlgItemMessageA(dialog, kOrderList, LB_DELETESTRING, static_cast<WPARAM>(selected), 0);
  SetDlgItemTextA(dialog, kOrderEdit, "");
  SelectNewOrder(dialog);
  SetFocus(Item(dialog, kOrderEdit));
}

void ReplaceOrder(HWND dialog) {
  const TypedOrder order = ReadOrderEdit(dialog);
  if (order.values.empty()) return;
  const LRESULT selected = SendDlgItemMessageA(dialog, kOrderList, LB_GETCURSEL, 0, 0);
  // Only a user's order is replaced; the list's first line and the built-in orders
  // stay.
  if (selected <= 0 || IsBuiltIn(SelectedLine(dialog))) return;
  // The old line goes before the search for an equal one. Otherwise changing only the case, from
  // "low,high" to "Low,High", would find the old line and keep it. If another line is equal, that
  // one is selected and the list becomes one shorter; if not, the new order takes the old
  // position.
  SendDlgItemMessageA(dialog, kOrderList, LB_DELETESTRING, static_cast<WPARAM>(selected), 0);
  int line = FindEqual(dialog, order.joined);
  if (line < 0)
    line = static_cast<int>(SendDlgItemMessageA(dialog, kOrderList, LB_INSERTSTRING, static_cast<WPARAM>(selected),
                                                reinterpret_cast<LPARAM>(order.joined.c_str())));
  Select(dialog, line);
  OrderButtons(dialog, order.joined);
}

// kind is 1 for the order of occurrence and 0 for the alphabetical order. Any order a column had
// is cleared before the new kind is set.
void SetColumnsKind(const Selection& s, INT4 kind) {
  for (INT4 column = s.first; column <= s.last; ++column) {
    mFClearColOrder(column);
    mSetColOrderKind(column, kind);
  }
}

// OK: true when the dialog may end.
bool ApplyOrder(HWND dialog, const Selection& s) {
  mResetWorksheetUndo();
  if (IsDlgButtonChecked(dialog, kOccurrence) == BST_CHECKED) {
    SetColumnsKind(s, 1);
  } else if (IsDlgButtonChecked(dialog, kAlphabetical) == BST_CHECKED) {
    SetColumnsKind(s, 0);
  } else {
    const TypedOrder order = ReadOrderEdit(dialog);
    // An empty result means that the order was refused and the user has been told, so the dialog
    // stays open with the columns' orders unchanged.
    if (order.values.empty()) return false;
    // The pointers lead into order.values, which must therefore stay alive and unchanged until the
    // last mSetColTextOrder call.
    std::vector<const char*> pointers;
    for (const std::string& value : order.values) pointers.push_back(value.c_str());
    for (INT4 column = s.first; column <= s.last; ++column)
      mSetColTextOrder(column, pointers.data(), static_cast<INT4>(pointers.size()));
  }
  const std::vector<std::string> lines = ListLines(dialog);
  // The extra 1 is the "NEW ORDER" line: 51 lines pass, 52 bring the question. Yes returns to the
  // dialog so that orders can be deleted; any other answer goes on to the storing below.
  if (lines.size() > kStoredOrders + 1 && Ask(IDS_DE_ORDER_TOO_MANY, MB_YESNO | MB_ICONQUESTION) == IDYES) return false;
  if (WorkBook* book = mGetWorkBook(); book && book->valueOrders) {
    // The stored orders are rebuilt from the list rather than updated, which is how deleted and
    // replaced orders disappear. Lines of 256 characters or more and repeated ones are left out.
    book->valueOrders->clear();
    for (const std::string& line : lines) {
      if (line == kNewOrder || line.size() >= kStoredOrderChars || book->valueOrders->contains(line)) continue;
      book->valueOrders->append(line);
    }
  }
  mDataWindowFrame().saveValueOrderPreferences();
  return true;
}

void OpenOrder(HWND dialog, OrderDialog* state) {
  const Selection& s = state->columns;
  // The former procedure is kept in the state because OrderEditProc forwards to it, beginning with
  // the font message sent to the edit below.
  state->editProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(Item(dialog, kOrderEdit), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OrderEditProc)));
  const std::string caption =
      s.first == s.last ? "Value Order for " + ColumnLabel(s.active) : std::string("Value Order for Selected Columns");
  SetWindowTextA(dialog, caption.c_str());
  const WPARAM font = reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FIXED_FONT));
  SendDlgItemMessageA(dialog, kOrderList, WM_SETFONT, font, 0);
  SendDlgItemMessageA(dialog, kOrderEdit, WM_SETFONT, font, 0);
  mDECentreDialog(dialog, MTRUE);
  // The list must be filled before ShowColumnsOrder, which looks in it for the line equal to the
  // columns' order.
  FillOrderList(dialog);
  // Occurrence is shown only if it holds for each selected column. Otherwise a user order common
  // to them is shown, and columns that differ fall back to the alphabetical choice.
  bool allOccurrence = true;
  for (INT4 column = s.first; column <= s.last; ++column) allOccurrence = allOccurrence && mGetColOrderKind(column) == 1;
  if (allOccurrence) {
    CheckOrderKind(dialog, kOccurrence);
    ClearOrderControls(dialog);
    SetFocus(Item(dialog, kOccurrence));
  } else if (!ShowColumnsOrder(dialog, s, true)) {
    CheckOrderKind(dialog, kAlphabetical);
    ClearOrderControls(dialog);
    SetFocus(Item(dialog, kAlphabetical));
  } else {
    CheckOrderKind(dialog, kUserOrder);
  }
  mColumnHeadingChanged(s.active);
}

INT_PTR CALLBACK OrderProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  OrderDialog* state = State(dialog);
  switch (message) {
    case WM_INITDIALOG:
      // Stored before OpenOrder runs, since OrderEditProc finds the state through the dialog as
      // soon as the edit is subclassed. The local state was read before this and is still null
      // here, so lParam is used.
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      OpenOrder(dialog, reinterpret_cast<OrderDialog*>(lParam));
      return FALSE;  // the focus is set
    case WM_CLOSE:
      EndDialog(dialog, 0);
      return TRUE;
    case WM_DESTROY:
      // A parent gets WM_DESTROY while its child windows still exist, so the edit can be given
      // back its own procedure here.
      if (state && state->editProc)
        SetWindowLongPtrA(Item(dialog, kOrderEdit), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(state->editProc));
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kAlphabetical:
        case kOccurrence: ClearOrderControls(dialog); return TRUE;
        case kUserOrder:
          Enable(dialog, kOrderList, true);
          Enable(dialog, kOrderEdit, true);
          // With false the call fills the edit in either case, from the columns' common order or
          // else from their data.
          ShowColumnsOrder(dialog, state->columns, false);
          return TRUE;
        case kOrderList:
          // The list box sends other notifications under the same id; only a change of selection
          // by the user may rewrite the edit.
          if (HIWORD(wParam) == LBN_SELCHANGE) OrderListChanged(dialog);
          return TRUE;
        case kAddOrder: AddOrder(dialog); return TRUE;
        case kDeleteOrder: DeleteOrder(dialog); return TRUE;
        case kReplaceOrder: ReplaceOrder(dialog); return TRUE;
        case IDOK:
          if (ApplyOrder(dialog, state->columns)) EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kHelp: mDataWindowFrame().helpContext(kOrderHelp); return TRUE;
        default: return FALSE;
      }
    default:
      return FALSE;
  }
}

}  // namespace

TypedOrder mDEParseOrderText(const std::string& text) {
  TypedOrder order;
  // One value per line. Line ends always divide values (an apostrophe in a value
  // must not join the lines after it); double quotes are removed.
  std::vector<std::string> lines(1);
  // A carriage return and line feed make two breaks and so an empty line between them, which the
  // next loop drops. For Low, a line break and "High" in quotes, the values are Low and High and
  // joined is Low,High.
  for (const char c : text) {
    if (c == '\r' || c == '\n') lines.emplace_back();
    else if (c != '"') lines.back() += c;
  }
  size_t total = 0;
  for (std::string& line : lines) {
    if (line.empty()) continue;
    // A line of blanks only is a value too, unlike an empty one, and is brought to a single blank
    // so that lines of different lengths count as the same value.
    if (line.find_first_not_of(' ') == std::string::npos) line = " ";
    // A repeated value keeps its first place. The comparison is exact, so Low and low remain two
    // values.
    if (std::find(order.values.begin(), order.values.end(), line) != order.values.end()) continue;
    order.values.push_back(line);
    // The 1 stands for the separator. Low and High give 4 + 5 = 9, one more than the 8 characters
    // of the joined text, so the longest joined order has 249 characters.
    total += line.size() + 1;
  }
  if (total > kMaxOrderChars) order.message = IDS_DE_ORDER_TOO_LONG;
  else if (total == 0) order.message = IDS_DE_ORDER_EMPTY;
  // A result has either a message, with values and joined empty, or values with their joined text,
  // so callers may test values alone.
  if (order.message) order.values.clear();
  else order.joined = Joined(order.values);
  return order;
}

void mDEColumnDescriptionDialog() {
  const DEHelpKeyScope hook;
  mDERunDialog("DEColDescDlg", DescriptionProc);
}

void mDEValueOrderDialog() {
  // Must outlive the dialog, which keeps a pointer to it; the modal call below ensures that. The
  // columns are taken once here and used through to OK.
  OrderDialog state{SelectedColumns()};
  const Selection& s = state.columns;
  // Columns of type kTypeNone are made text first, so that the test below lets them through. A
  // single column of another type then stops the command with a message before the dialog opens.
  for (INT4 column = s.first; column <= s.last; ++column)
    if (mGetRCFormatType(VT_COL, column) == kTypeNone) mSetRCFormatType(VT_COL, column, kTypeText);
  for (INT4 column = s.first; column <= s.last; ++column) {
    if (mGetRCFormatType(VT_COL, column) != kTypeText) {
      Ask(IDS_DE_ORDER_TEXT_ONLY, MB_OK | MB_ICONEXCLAMATION);
      return;
    }
  }
  const DEHelpKeyScope hook;
  mDERunDialog("DEColOrderingDlg", OrderProc, reinterpret_cast<LPARAM>(&state));
}
