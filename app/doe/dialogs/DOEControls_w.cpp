// The design dialogs' control wrappers (see DOEControls.h).
#include "doe/dialogs/DOEControls.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "doe/dialogs/DOEDialog.h"
#include "qvxbase.h"

namespace {

// Turns the wrapper methods into Windows messages sent to the controls of a dialog. Each
// constructor looks its control up once through Bind and keeps the handle, so a wrapper is of use
// only while the dialog exists. Number fields pass their text and range to the number checks; a
// refusal is first stored in the shared dialog state, then shown at once by the Get methods or
// announced to the dialog by the Validate methods, and last the field takes the focus with its
// text selected.
HWND H(MHWND window) { return static_cast<HWND>(window); }

// Returns null when the dialog has no control with this id, and the font is then left alone. The
// font is a stock object, so nobody has to delete it.
MHWND Bind(MHWND dialog, int id, bool fixedFont) {
  const HWND control = GetDlgItem(H(dialog), id);
  if (control && fixedFont) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)), TRUE);
  return control;
}

std::string WindowText(HWND window) {
  const int length = GetWindowTextLengthA(window);
  // One character more than the text, because GetWindowTextA writes the terminator too; the resize
  // below takes it off again.
  std::string text(static_cast<size_t>(std::max(length, 0)) + 1, '\0');
  GetWindowTextA(window, text.data(), length + 1);
  text.resize(static_cast<size_t>(std::max(length, 0)));
  return text;
}

}  // namespace

DOEComboBox::DOEComboBox(MHWND dialog, int id) : hWnd(Bind(dialog, id, true)) {}
INT4 DOEComboBox::GetCurSel() const { return static_cast<INT4>(SendMessageA(H(hWnd), CB_GETCURSEL, 0, 0)); }
void DOEComboBox::SetCurSel(INT4 index) { SendMessageA(H(hWnd), CB_SETCURSEL, static_cast<WPARAM>(index), 0); }
void DOEComboBox::Reset() { SendMessageA(H(hWnd), CB_RESETCONTENT, 0, 0); }
void DOEComboBox::AddString(const std::string& text) {
  SendMessageA(H(hWnd), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}
INT4 DOEComboBox::GetCount() const { return static_cast<INT4>(SendMessageA(H(hWnd), CB_GETCOUNT, 0, 0)); }
std::string DOEComboBox::GetText(INT4 index) const {
  const LRESULT length = SendMessageA(H(hWnd), CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  // An index with no item, such as the -1 of an empty selection, makes the length CB_ERR and gives
  // an empty string.
  if (length < 0) return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  SendMessageA(H(hWnd), CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
}
void DOEComboBox::Enable(bool on) { EnableWindow(H(hWnd), on); }
void DOEComboBox::SetFocus() { ::SetFocus(H(hWnd)); }
void DOEComboBox::FitDropDown(MHWND dialog) {
  // The extra row is added whatever the count: 2 items give 3 rows under version 2, and 6 items
  // give 5.
  const INT4 shown = std::min(GetCount(), INT4{4}) + (mGetUIVersion() == 2 ? 1 : 0);
  RECT dropped{};
  SendMessageA(H(hWnd), CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  // The rectangle comes in screen coordinates, while MoveWindow places a child relative to its
  // parent's client area. Its two corners are converted as two points.
  MapWindowPoints(HWND_DESKTOP, H(dialog), reinterpret_cast<POINT*>(&dropped), 2);
  const LRESULT item = SendMessageA(H(hWnd), CB_GETITEMHEIGHT, 0, 0);
  // Index -1 asks for the height of the selection field instead of a list item.
  const LRESULT field = SendMessageA(H(hWnd), CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
  // The height of a drop-down combo box includes its open list. Five rows of 16 and a field of 18
  // give 5 * 16 + 18 + 1 = 99. The move does not repaint; the invalidation that follows does.
  MoveWindow(H(hWnd), dropped.left, dropped.top, dropped.right - dropped.left,
             static_cast<int>(shown * item + field + 1), FALSE);
  InvalidateRect(H(hWnd), nullptr, TRUE);
}

DOEListBox::DOEListBox(MHWND dialog, int id) : hWnd(Bind(dialog, id, true)) {}
INT4 DOEListBox::GetCurSel() const { return static_cast<INT4>(SendMessageA(H(hWnd), LB_GETCURSEL, 0, 0)); }
void DOEListBox::SetCurSel(INT4 index) { SendMessageA(H(hWnd), LB_SETCURSEL, static_cast<WPARAM>(index), 0); }
void DOEListBox::Reset() { SendMessageA(H(hWnd), LB_RESETCONTENT, 0, 0); }
void DOEListBox::AddString(const std::string& text) {
  SendMessageA(H(hWnd), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}
INT4 DOEListBox::GetCount() const { return static_cast<INT4>(SendMessageA(H(hWnd), LB_GETCOUNT, 0, 0)); }
// Copies the stops into the INT array the message expects. The caller must supply at least count
// entries.
void DOEListBox::SetTabStops(INT4 count, const INT4* stops) {
  std::vector<INT> values(stops, stops + count);
  SendMessageA(H(hWnd), LB_SETTABSTOPS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(values.data()));
}
std::string DOEListBox::GetText(INT4 index) const {
  const LRESULT length = SendMessageA(H(hWnd), LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length < 0) return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  SendMessageA(H(hWnd), LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
}
// LB_SETSEL works on multiple-selection lists only; use SetCurSel for a single-selection one.
void DOEListBox::SetSel(bool on, INT4 index) {
  SendMessageA(H(hWnd), LB_SETSEL, on ? TRUE : FALSE, static_cast<LPARAM>(index));
}
// Narrowing to 16 bits keeps the error value at -1, which callers use to tell the kind of list.
INT4 DOEListBox::GetSelCount() const { return static_cast<INT2>(SendMessageA(H(hWnd), LB_GETSELCOUNT, 0, 0)); }
std::vector<INT4> DOEListBox::GetSelItems() const {
  const INT4 count = GetSelCount();
  // Covers both an empty selection and the -1 of a single-selection list, so the buffer below has
  // at least one entry.
  if (count <= 0) return {};
  std::vector<INT> items(static_cast<size_t>(count));
  const auto got = static_cast<INT2>(
      SendMessageA(H(hWnd), LB_GETSELITEMS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(items.data())));
  // Uses the number of items really copied; the lower bound of 0 keeps a failed call from placing
  // the end before the beginning.
  return std::vector<INT4>(items.begin(), items.begin() + std::max<INT4>(got, 0));
}
void DOEListBox::Enable(bool on) { EnableWindow(H(hWnd), on); }

DOEButton::DOEButton(MHWND dialog, int id) : hWnd(Bind(dialog, id, false)) {}
// A three-state button in its indeterminate state reads as not checked.
bool DOEButton::GetCheck() const { return SendMessageA(H(hWnd), BM_GETCHECK, 0, 0) == BST_CHECKED; }
void DOEButton::SetCheck(bool on) { SendMessageA(H(hWnd), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); }
void DOEButton::Enable(bool on) { EnableWindow(H(hWnd), on); }

DOEEdit::DOEEdit(MHWND dialog, int id) : hEdit(Bind(dialog, id, true)), hDlg(dialog), i2Id(static_cast<INT2>(id)) {
  // Limits what the user can type, not what SetText puts in. A derived field can set its own limit
  // afterwards, as the column fields do with 500.
  LimitText(15);
}
void DOEEdit::SetText(const std::string& text) { SetWindowTextA(H(hEdit), text.c_str()); }
void DOEEdit::SetInt(INT4 value) { SetText(std::to_string(value)); }
void DOEEdit::SetUnsigned(UINT4 value) { SetText(std::to_string(value)); }
std::string DOEEdit::GetText() const { return WindowText(H(hEdit)); }
void DOEEdit::LimitText(INT4 characters) { SendMessageA(H(hEdit), EM_LIMITTEXT, static_cast<WPARAM>(characters), 0); }
DOENumberEntry DOEEdit::CheckUnsigned() const {
  DOENumberEntry entry = mDOECheckUnsignedText(GetText(), range);
  // Written only on a refusal, so a successful check leaves an earlier pending message as it was.
  if (!entry.ok) mDOEDialogState().szDOEMessage = entry.message;
  return entry;
}
DOENumberEntry DOEEdit::CheckDouble() const {
  DOENumberEntry entry = mDOECheckDoubleText(GetText(), range);
  if (!entry.ok) mDOEDialogState().szDOEMessage = entry.message;
  return entry;
}
bool DOEEdit::GetUnsigned(UINT4& value) const {
  const DOENumberEntry entry = CheckUnsigned();
  if (!entry.ok) {
    mDOEShowMessage(hDlg);
    SelectAll(true);
    return false;
  }
  // An empty field that passes the check leaves the caller's value unchanged, so set the default
  // before the call.
  if (!entry.empty) value = static_cast<UINT4>(entry.value);
  return true;
}
bool DOEEdit::GetUnsigned16(UINT2& value) const {
  // Starts from the current value so that an empty field hands the same number back.
  UINT4 read = value;
  if (!GetUnsigned(read)) return false;
  // A number the 16-bit field cannot hold is refused rather than cut to its low
  // bits, which would store another count than the one typed.
  if (read > 0xFFFF) {
    // The text is checked again only to get the wording for the range 0 to 65535, and that message
    // is shown directly rather than through the pending one. For 70000 the low 16 bits would have
    // been 4464.
    mDOEShowMessageText(hDlg, mDOECheckUnsignedText(GetText(), {0.0, 65535.0, kDOERangeAtMost, false}).message);
    SelectAll(true);
    return false;
  }
  value = static_cast<UINT2>(read);
  return true;
}
bool DOEEdit::GetDouble(double& value) const {
  const DOENumberEntry entry = CheckDouble();
  if (!entry.ok) {
    mDOEShowMessage(hDlg);
    SelectAll(true);
    return false;
  }
  // As in GetUnsigned, an accepted empty field keeps the caller's value.
  if (!entry.empty) value = entry.value;
  return true;
}
bool DOEEdit::ValidateUnsigned() const {
  if (CheckUnsigned().ok) return true;
  // SendMessageA returns only after the dialog has handled the message, so the selection that
  // follows is made last.
  SendMessageA(H(hDlg), WM_DOESHOWMESSAGE, 0, reinterpret_cast<LPARAM>(this));
  SelectAll(true);
  return false;
}
bool DOEEdit::ValidateDouble() const {
  if (CheckDouble().ok) return true;
  SendMessageA(H(hDlg), WM_DOESHOWMESSAGE, 0, reinterpret_cast<LPARAM>(this));
  SelectAll(true);
  return false;
}
void DOEEdit::SelectAll(bool select) const {
  ::SetFocus(H(hEdit));
  // The range 0 to -1 stands for the whole text. With false only the focus changes.
  if (select) SendMessageA(H(hEdit), EM_SETSEL, 0, -1);
}
void DOEEdit::SetSel(size_t start, size_t end) const {
  ::SetFocus(H(hEdit));
  SendMessageA(H(hEdit), EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
}
void DOEEdit::GetSel(size_t& start, size_t& end) const {
  // The pointers receive full 32-bit positions, whereas the message's return value has room for
  // just 16 bits each. The end is one past the last selected character.
  DWORD from = 0, to = 0;
  SendMessageA(H(hEdit), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  start = from;
  end = to;
}
void DOEEdit::ReplaceSel(const std::string& text) const {
  // TRUE lets the user undo the replacement.
  SendMessageA(H(hEdit), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}
void DOEEdit::Enable(bool on) { EnableWindow(H(hEdit), on); }
