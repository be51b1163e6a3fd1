// The "TableControl" window class: its registration, the window procedure with the
// private messages, and the exported functions that send them.
#include <windows.h>

#include <algorithm>
#include <new>

#include "TableObjects.h"

namespace {

// Null before WM_CREATE has stored the object and again once WM_DESTROY has cleared the slot.
mTableWidget* TableOf(HWND window) { return reinterpret_cast<mTableWidget*>(GetWindowLongPtrA(window, 0)); }

INT4 PackedColumn(WPARAM wParam) { return static_cast<INT4>(HIWORD(wParam)); }
INT4 PackedRow(WPARAM wParam) { return static_cast<INT4>(LOWORD(wParam)); }
// Column 2, row 5 becomes 0x00020005. Both numbers are cut to 16 bits, so -1 arrives as 65535.
WPARAM Pack(INT4 column, INT4 row) { return MAKEWPARAM(static_cast<WORD>(row), static_cast<WORD>(column)); }

// A cell's column, null for a bad column or row.
mTableEditColumn* CellColumn(mTableWidget& table, WPARAM wParam) {
  mTableEditColumn* column = table.mColumn(PackedColumn(wParam));
  const INT4 row = PackedRow(wParam);
  // The unpacked row cannot be negative, so only the upper bound needs a test.
  return column && row < table.init.iRowCt ? column : nullptr;
}

// The column of a style or width message: below iColumnCt, and created.
mTableEditColumn* AddressedColumn(mTableWidget& table, WPARAM wParam) {
  const INT4 column = static_cast<INT4>(wParam);
  return column >= 0 && column < table.mAddressedColumnCt() ? table.columns[column] : nullptr;
}

// With no buffer the result is the size needed, terminator included, or 0 when no label was set;
// an empty label gives 1. With a buffer, both cases give an empty string and 0.
LRESULT LabelText(mTableWidget& table, WPARAM wParam, const TABLEBUFFER* buffer) {
  const mTableEditColumn* column = table.mColumn(static_cast<INT4>(wParam));
  if (!column) return 0;
  const mTableButton& label = *table.labels[column->index];
  const char* text = label.hasText ? label.text.c_str() : "";
  if (!buffer || !buffer->pBuffer) return label.hasText ? mStrLen(text) + 1 : 0;
  if (buffer->iLength <= 0) return 0;
  mStrNCopy(buffer->pBuffer, text, buffer->iLength - 1);
  buffer->pBuffer[buffer->iLength - 1] = '\0';
  return mStrLen(buffer->pBuffer);
}

LRESULT OnPrivateMessage(mTableWidget& table, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case TBLM_ACTIVATE: {
      auto* column = reinterpret_cast<mTableColumn*>(lParam);
      // The pointer from lParam is only compared until it matches one of this table's created
      // columns, so an unknown value is refused with 0 and never followed.
      for (INT4 j = 0; j < table.mCreatedColumnCt(); ++j)
        if (table.columns[j] == column) return table.mActivate(column);
      return 0;
    }
    case TBLM_NAVIGATE: table.mNavigate(static_cast<INT4>(wParam)); return 0;
    case TBLM_INIT: table.mInit(window, reinterpret_cast<const TABLEINIT*>(lParam)); return 0;
    case TBLM_SETCOLUMNSTYLE:
      if (mTableEditColumn* column = AddressedColumn(table, wParam)) {
        // The new bits replace the old style as a whole. canTakeFocus is derived from
        // TBLS_READONLY and has to change together with it.
        column->style = static_cast<INT4>(lParam);
        column->canTakeFocus = (column->style & TBLS_READONLY) ? 0 : 1;
      }
      return 0;
    case TBLM_SETCOLUMNSTRING: {
      mTableEditColumn* column = CellColumn(table, wParam);
      return column && column->mStoreText(PackedRow(wParam), reinterpret_cast<const char*>(lParam)) ? 1 : 0;
    }
    case TBLM_GETCOLUMNSTRING: {
      mTableEditColumn* column = CellColumn(table, wParam);
      const auto* buffer = reinterpret_cast<const TABLEBUFFER*>(lParam);
      if (!column) return 0;
      // A null record counts as a null buffer, which asks for the size needed.
      return column->mGetCellText(PackedRow(wParam), buffer ? buffer->pBuffer : nullptr, buffer ? buffer->iLength : 0);
    }
    case TBLM_SETCOLTEXTLIMIT: {
      mTableEditColumn* column = table.mColumn(static_cast<INT4>(wParam));
      if (!column) return 0;
      const INT4 previous = column->textLimit;
      // A cell holds at most kTableCellTextMax characters, so a larger limit is lowered to that.
      // An edit box that is already open gets the new limit at once through mApplyTextLimit.
      column->textLimit = std::min(static_cast<INT4>(lParam), kTableCellTextMax);
      column->mApplyTextLimit();
      return previous;
    }
    case TBLM_GETCOLTEXTLIMIT: {
      const mTableEditColumn* column = table.mColumn(static_cast<INT4>(wParam));
      return column ? column->textLimit : 0;
    }
    case TBLM_SETCOLCELLBKCOLOR: {
      mTableEditColumn* column = CellColumn(table, wParam);
      return column && column->mStoreColour(PackedRow(wParam), static_cast<INT4>(lParam)) ? 1 : 0;
    }
    case TBLM_SETCOLUMNWIDTH: {
      mTableEditColumn* column = AddressedColumn(table, wParam);
      if (!column) return -1;
      const INT4 previous = column->width;
      // The label and its column must keep the same width to stay aligned. Nothing is repainted
      // here.
      column->width = table.labels[column->index]->width = static_cast<INT4>(lParam);
      return previous;
    }
    case TBLM_GETCOLUMNWIDTH: {
      const mTableEditColumn* column = AddressedColumn(table, wParam);
      return column ? column->width : -1;
    }
    case TBLM_INVALIDATE: table.mInvalidate(); return 0;
    case TBLM_GETACTIVECELL: return table.mGetActiveCell(reinterpret_cast<TABLECELL*>(lParam));
    case TBLM_SETCOMBOBOXCHOICES: {
      mTableEditColumn* column = table.mColumn(static_cast<INT4>(wParam));
      if (!column) return 0;
      // The choices are kept as one string and split at line feeds when the list is placed over a
      // cell, so a list already showing keeps its items until mPlaceEditor runs again.
      mStrNCopy(column->choices, reinterpret_cast<const char*>(lParam), kTableChoicesMax);
      column->choices[kTableChoicesMax] = '\0';
      return 1;
    }
    case TBLM_SETCOLLABELTEXT: {
      const mTableEditColumn* column = table.mColumn(static_cast<INT4>(wParam));
      if (!column) return 0;
      mTableButton& label = *table.labels[column->index];
      const char* text = reinterpret_cast<const char*>(lParam);
      // A null text means no label at all, which TBLM_GETCOLLABELTEXT reports differently from an
      // empty one.
      label.hasText = text != nullptr;
      label.text = text ? text : "";
      return 1;
    }
    case TBLM_GETCOLLABELTEXT: return LabelText(table, wParam, reinterpret_cast<const TABLEBUFFER*>(lParam));
    case TBLM_SETFOCUS: return table.mSetFocusCell(PackedColumn(wParam), PackedRow(wParam));
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

// The table object lives from WM_CREATE to WM_DESTROY. Messages outside that span find no object
// and get the default handling. Cases that break out of the switch also reach the default
// procedure; those that return do not.
LRESULT CALLBACK TableWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    // If the allocation fails the slot stays null and the window still exists, but it answers
    // every later message with the default procedure.
    SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(new (std::nothrow) mTableWidget));
    return DefWindowProcA(window, message, wParam, lParam);
  }
  mTableWidget* table = TableOf(window);
  if (!table) return DefWindowProcA(window, message, wParam, lParam);
  switch (message) {
    case WM_DESTROY:
      // The slot is cleared before the delete because destroying an editor can send messages back
      // to this window, and they must not reach a half-destroyed table.
      SetWindowLongPtrA(window, 0, 0);
      delete table;
      break;
    case WM_SIZE: table->mSetBounds(0, 0, LOWORD(lParam), HIWORD(lParam)); break;
    case WM_SETFOCUS: {
      const HWND lost = reinterpret_cast<HWND>(wParam);
      if (!table->mSetFocus() || (lost != window && (!lost || GetParent(lost) != window))) table->mSetFocus();
      return 0;
    }
    case WM_KILLFOCUS:
      // The focus going to the table's own editor stays within the control: losing
      // it there would destroy the editor that is being given the focus.
      if (wParam && GetParent(reinterpret_cast<HWND>(wParam)) == window) return 0;
      if (table->mKillFocus()) return 0;
      break;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT client;
      GetClientRect(window, &client);
      // The whole client area is handed over; the device context from BeginPaint clips the drawing
      // to the part that needs it.
      table->mPaint(dc, client);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_COMMAND:
      // The list notifies its parent, this window, of a new selection. The news is sent back to
      // the list as a private message, where the list's own key procedure can see it. A zero
      // lParam means that no control sent the command.
      if (HIWORD(wParam) == CBN_SELCHANGE && lParam)
        SendMessageA(reinterpret_cast<HWND>(lParam), TBLM_COMBOSELCHANGED, 0, 0);
      break;
    case WM_VSCROLL:
    case WM_HSCROLL: table->mOnVScroll(LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // The casts to SHORT keep the sign: a coordinate word of 0xFFFF is -1, not 65535.
      table->mOnClick(static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)),
                      message == WM_LBUTTONDBLCLK ? 1 : 0);
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // Bit 29 of lParam tells that Alt is down and bit 30 that the key was already down, as in
      // auto-repeat. GetKeyState is negative while a key is held. A zero result leaves the key to
      // the default procedure.
      if (table->active && table->active->mOnKey(static_cast<UINT>(wParam), (lParam >> 29) & 1,
                                                 GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0,
                                                 (lParam >> 30) & 1))
        return 0;
      break;
    default:
      // The range has gaps; a number in it without a case of its own falls to the default
      // procedure inside OnPrivateMessage.
      if (message >= TBLM_ACTIVATE && message <= TBLM_SETFOCUS)
        return OnPrivateMessage(*table, window, message, wParam, lParam);
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// SendMessageA returns only after the message is handled, so the exported functions can pass
// pointers to records on their own stack. The result is cut to 32 bits.
INT4 Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return static_cast<INT4>(SendMessageA(window, message, wParam, lParam));
}

}  // namespace

INT4 mTableControlRegister(HINSTANCE instance) {
  WNDCLASSA cls{};
  // CS_DBLCLKS is what makes WM_LBUTTONDBLCLK arrive, and TBLN_DBLCLK depends on it.
  // CS_GLOBALCLASS lets other modules of the process, such as the program owning the dialog,
  // create the control by name.
  cls.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_GLOBALCLASS;
  cls.lpfnWndProc = &TableWindowProc;
  // Windows fills the extra bytes with zeros, which is why TableOf gives null before WM_CREATE.
  cls.cbWndExtra = sizeof(LONG_PTR);  // the table object
  cls.hInstance = instance;
  cls.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  cls.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  cls.lpszClassName = TABLECONTROL_CLASS;
  return RegisterClassA(&cls) != 0 ? 1 : 0;
}

// Windows refuses this while a window of the class still exists, so destroy the controls first.
INT4 mTableControlUnregister(HINSTANCE instance) { return UnregisterClassA(TABLECONTROL_CLASS, instance) ? 1 : 0; }

INT4 mTableControlInit(HWND w, const TABLEINIT* init) { return Send(w, TBLM_INIT, 0, reinterpret_cast<LPARAM>(init)); }
INT4 mTableControlInvalidate(HWND w) { return Send(w, TBLM_INVALIDATE, 0, 0); }
INT4 mTableControlGetActiveCell(HWND w, TABLECELL* cell) {
  return Send(w, TBLM_GETACTIVECELL, 0, reinterpret_cast<LPARAM>(cell));
}
INT4 mTableControlSetFocus(HWND w, INT4 column, INT4 row) { return Send(w, TBLM_SETFOCUS, Pack(column, row), 0); }
INT4 mTableControlSetColumnString(HWND w, INT4 column, INT4 row, const char* text) {
  return Send(w, TBLM_SETCOLUMNSTRING, Pack(column, row), reinterpret_cast<LPARAM>(text));
}
INT4 mTableControlSetComboboxChoices(HWND w, INT4 column, const char* choices) {
  return Send(w, TBLM_SETCOMBOBOXCHOICES, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(choices));
}
INT4 mTableControlSetColCellBkColor(HWND w, INT4 column, INT4 row, INT4 colour) {
  return Send(w, TBLM_SETCOLCELLBKCOLOR, Pack(column, row), colour);
}
// A null buffer returns the size needed with the terminator, otherwise the length of the text
// copied.
INT4 mTableControlGetColumnString(HWND w, INT4 column, INT4 row, char* buffer, INT4 length) {
  TABLEBUFFER record{length, buffer};
  return Send(w, TBLM_GETCOLUMNSTRING, Pack(column, row), reinterpret_cast<LPARAM>(&record));
}
INT4 mTableControlSetColLabelText(HWND w, INT4 column, const char* text) {
  return Send(w, TBLM_SETCOLLABELTEXT, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(text));
}
INT4 mTableControlGetColLabelText(HWND w, INT4 column, char* buffer, INT4 length) {
  TABLEBUFFER record{length, buffer};
  return Send(w, TBLM_GETCOLLABELTEXT, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&record));
}
// Returns the limit in force before the call, or 0 for a column that does not exist.
INT4 mTableControlSetColTextLimit(HWND w, INT4 column, INT4 limit) {
  return Send(w, TBLM_SETCOLTEXTLIMIT, static_cast<WPARAM>(column), limit);
}
INT4 mTableControlGetColTextLimit(HWND w, INT4 column) {
  return Send(w, TBLM_GETCOLTEXTLIMIT, static_cast<WPARAM>(column), 0);
}
// A negative column survives the trip through WPARAM and back to INT4, so AddressedColumn still
// sees it as negative and rejects it.
INT4 mTableControlSetColumnStyle(HWND w, INT4 column, INT4 style) {
  return Send(w, TBLM_SETCOLUMNSTYLE, static_cast<WPARAM>(column), style);
}
// Returns the previous width; -1 means a bad column, since 0 could be a width.
INT4 mTableControlSetColumnWidth(HWND w, INT4 column, INT4 width) {
  return Send(w, TBLM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), width);
}
INT4 mTableControlGetColumnWidth(HWND w, INT4 column) {
  return Send(w, TBLM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0);
}
