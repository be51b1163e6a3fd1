// The list object over one list box (see ListWidget.h). A multiple-selection list box
// refuses the single-selection messages and the other way round; each operation
// tries the multiple-selection form and falls back on the single-selection one.
#include <algorithm>
#include <cstring>
#include <string>

#include "qvxbase.h"
#include "dialogs/ListWidget.h"

namespace {

// Wraps the messages of one list box so that callers need not know its selection kind. Multiple
// asks the control each time with LB_GETSELCOUNT, which a single-selection list box answers with
// LB_ERR. Check only reports a broken condition; the methods do not count on it to stop them, so
// each follows it with a return or a clamp of its own.
void Check(bool ok, const char* condition, UINT4 line) {
  if (!ok) mAssert(condition, __FILE__, line, MFALSE, 0);
}

}  // namespace

// The window is checked once, here; later calls rely on it still existing.
ListBoxList::ListBoxList(HWND listBox) : window_(listBox), valid_(listBox && IsWindow(listBox) ? MTRUE : MFALSE) {}

bool ListBoxList::Multiple() const { return SendMessageA(window_, LB_GETSELCOUNT, 0, 0) != LB_ERR; }

INT4 ListBoxList::mGetListItemCt() const {
  if (!valid_) return 0;
  const LRESULT n = SendMessageA(window_, LB_GETCOUNT, 0, 0);
  return n == LB_ERR ? 0 : static_cast<INT4>(n);
}

INT4 ListBoxList::GetSelections(INT4 size, INT4* indices) const {
  if (!valid_) return 0;
  const LRESULT selected = SendMessageA(window_, LB_GETSELCOUNT, 0, 0);
  if (selected == LB_ERR) {  // single selection: the current item
    const LRESULT current = SendMessageA(window_, LB_GETCURSEL, 0, 0);
    if (current == LB_ERR) return 0;
    if (!indices) return 1;
    if (size < 1) {
      Check(false, "iSelectCt <= iSizeOfSelList", __LINE__);
      return 0;
    }
    indices[0] = static_cast<INT4>(current);
    return 1;
  }
  const INT4 count = static_cast<INT4>(selected);
  if (!indices) return count;
  Check(count <= size, "iSelectCt <= iSizeOfSelList", __LINE__);
  // Never more than the caller's array holds.
  std::vector<int> all(static_cast<size_t>(count));
  const LRESULT got = count > 0 ? SendMessageA(window_, LB_GETSELITEMS, static_cast<WPARAM>(count),
                                               reinterpret_cast<LPARAM>(all.data()))
                                : 0;
  if (got == LB_ERR) return 0;
  // With 5 selected and room for 3, the first 3 are copied and 3 is answered; a negative size
  // counts as 0.
  const INT4 n = std::min(static_cast<INT4>(got), std::max(size, 0));
  for (INT4 i = 0; i < n; ++i) indices[i] = all[static_cast<size_t>(i)];
  return n;
}

INT4 ListBoxList::GetSelectionsAlloc(std::vector<INT4>& indices) const {
  // The first call, without an array, only counts; the second fills a vector of that size, which
  // is then cut to the number really obtained.
  indices.assign(static_cast<size_t>(GetSelections(0, nullptr)), 0);
  if (indices.empty()) return 0;
  const INT4 n = GetSelections(static_cast<INT4>(indices.size()), indices.data());
  indices.resize(static_cast<size_t>(n));
  return n;
}

INT4 ListBoxList::GetItemText(INT4 index, char* buffer, INT4 size) const {
  if (!valid_) return 0;
  Check(buffer && size, "pszBuf && iBufLen", __LINE__);
  if (!buffer || size < 1) return 0;
  buffer[0] = '\0';
  // The list box writes the whole text: it goes to a buffer of its length first.
  const LRESULT length = SendMessageA(window_, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == LB_ERR) return 0;
  // One byte more than the length, for the terminator LB_GETTEXT writes.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  if (SendMessageA(window_, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data())) == LB_ERR)
    return 0;
  // Leaves room for the terminator: a 10-character text in a buffer of 8 gives 7 characters, and 7
  // is answered.
  const INT4 n = std::min(static_cast<INT4>(length), size - 1);
  std::memcpy(buffer, text.data(), static_cast<size_t>(n));
  buffer[n] = '\0';
  return n;
}

INT4 ListBoxList::InsertItem(INT4 index, const char* text) {
  if (!valid_) return 0;
  Check(index >= 0 && text, "iIndex >= 0 && pszText", __LINE__);
  if (index < 0 || !text) return 0;
  const LRESULT at = SendMessageA(window_, LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  if (at == LB_ERR || at == LB_ERRSPACE) return 0;
  // In a multiple-selection list box only the caret moves and the item is not selected; in the
  // other kind it becomes the selection.
  if (Multiple()) SendMessageA(window_, LB_SETCARETINDEX, static_cast<WPARAM>(at), FALSE);
  else SendMessageA(window_, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
  return 1;
}

INT4 ListBoxList::DeleteItem(INT4 index) {
  if (!valid_) return 0;
  Check(index >= 0, "iIndex >= 0", __LINE__);
  if (index < 0) return 0;
  const LRESULT left = SendMessageA(window_, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
  if (left == LB_ERR) return 0;
  // LB_DELETESTRING answers how many items remain. Deleting index 4 of 5 leaves 4, so index 3
  // becomes current; an emptied list has nothing to select.
  if (!Multiple() && left > 0) {
    const INT4 current = std::min(index, static_cast<INT4>(left) - 1);
    SendMessageA(window_, LB_SETCURSEL, static_cast<WPARAM>(current), 0);
  }
  return 1;
}

INT4 ListBoxList::SelectRange(INT4 first, INT4 last) {
  if (!valid_) return 0;
  const INT4 count = mGetListItemCt();
  if (last == -1) last = count - 1;
  Check(first >= 0 && last <= count, "iBegin >= 0 && iEnd <= mGetListItemCt( )", __LINE__);
  // Also catches an empty list, where -1 has turned into last = -1 and first 0 is not below the
  // count.
  if (first < 0 || first >= count) return 0;
  // A last equal to the count passes the check above but lies one past the end: with 5 items, 5
  // becomes 4.
  last = std::min(last, count - 1);
  if (Multiple()) {
    return SendMessageA(window_, LB_SELITEMRANGEEX, static_cast<WPARAM>(first), static_cast<LPARAM>(last)) != LB_ERR;
  }
  return SendMessageA(window_, LB_SETCURSEL, static_cast<WPARAM>(first), 0) != LB_ERR;
}

INT4 ListBoxList::Clear() {
  if (!valid_) return 0;
  SendMessageA(window_, LB_RESETCONTENT, 0, 0);
  return 1;
}

INT4 ListBoxList::SetRedraw(MBOOL on) {
  if (!valid_) return 0;
  SendMessageA(window_, WM_SETREDRAW, on ? TRUE : FALSE, 0);
  // Changes made while redrawing was off were not painted, so the whole list box must be
  // repainted.
  if (on) InvalidateRect(window_, nullptr, TRUE);
  return 1;
}
