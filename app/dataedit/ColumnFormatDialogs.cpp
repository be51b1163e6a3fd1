// The numeric and text format dialogs, the column widths dialog, the parts the
// format dialogs share and the F1 hook (see ColumnFormatDialogs.h).
#define QVX_MODULE "ColumnFormatDialogs"

#include "dataedit/ColumnFormatDialogs.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "compute/WindowServices.h"
#include "compute/WorksheetServices.h"
#include "dataedit/CellEdits.h"
#include "dataedit/DataEditorServices.h"
#include "dataedit/DataWindow.h"
#include "dataedit/DataWindowFrame.h"
#include "dataedit/EditorDialogs.h"
#include "qvxbase.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/DataEditorCells.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

namespace {

// Runs the numeric format, text format and column widths dialogs and holds the parts other column
// dialogs borrow. A command function starts a modal dialog; its procedure fills the controls from
// the active column, and OK reads them back and applies them to the columns from first to last.
// The selection is read afresh from the editor state at opening and at OK, not kept with the
// dialog. In the format dialogs mDEInitFormatDialog must come first, then
// mDEApplyColumnWidthFields for a column, then mDEEndFormatDialog, which also closes the dialog.
// Refused input leaves the dialog open.
constexpr int kHeading = 13026, kWidthEdit = 13028, kAutoWiden = 13037, kFixedWidth = 13038;
constexpr int kAutoFormat = 13029, kFixedDecimal = 13030, kExponential = 13031;
constexpr int kFixedDecimals = 13033, kExpDecimals = 13034, kHelp = 9999;
constexpr int kWidthsEdit = 13007, kWidthsIndividual = 13008;
// Message codes for mDEShowNotValid: the first goes with a number too big for 32 bits, the other
// two name the field whose number is out of range.
constexpr INT4 kNonNegativeInteger = 15, kColumnWidth = 21, kDecimalPlaces = 22;
// kFieldChars serves both as the typing limit of the number edits and as the size of the buffer in
// ItemText, so the two stay in step.
constexpr INT4 kMaxWidth = 80, kMaxDecimals = 31, kFieldChars = 19;
constexpr INT4 kTypeText = 0, kTypeFixed = 1, kTypeExponential = 2, kTypeStyle2 = 5;
constexpr INT4 kNumericHelp = 2327, kTextHelp = 2328;

// Null while no hook is installed; install and remove both test it.
HHOOK g_helpHook = nullptr;

// A message-filter hook sees the messages of a dialog's own modal loop, where lParam points to the
// MSG. F1 becomes a posted WM_COMMAND, so the dialog procedure handles it like a press of its Help
// button. The key itself still goes on to the next hook.
LRESULT CALLBACK HelpKeyHook(int code, WPARAM wParam, LPARAM lParam) {
  const MSG* message = reinterpret_cast<const MSG*>(lParam);
  if (code >= 0 && message && message->message == WM_KEYDOWN && message->wParam == VK_F1) {
    if (HWND parent = GetParent(message->hwnd)) PostMessageA(parent, WM_COMMAND, kHelp, 0);
  }
  return CallNextHookEx(g_helpHook, code, wParam, lParam);
}

using Selection = DEColumnSelection;
Selection SelectedColumns() { return mDESelectedColumns(); }

// Text longer than 19 characters would be cut here; the edits are limited to that length when the
// dialog opens, so what is read is what was typed.
std::string ItemText(HWND dialog, int id) {
  char text[kFieldChars + 1] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

void SetNumber(HWND dialog, int id, long value) {
  char text[16];
  std::snprintf(text, sizeof text, "%ld", value);
  SetDlgItemTextA(dialog, id, text);
}

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

void EnableItem(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

// The width edit can be typed in only while the fixed width is chosen. When disabled it keeps its
// number, which mDEApplyColumnWidthFields still reads and checks.
void WidthRadio(HWND dialog, bool automatic) {
  CheckRadioButton(dialog, kAutoWiden, kFixedWidth, automatic ? kAutoWiden : kFixedWidth);
  EnableItem(dialog, kWidthEdit, !automatic);
}

// The width radio buttons and Help, common to the three format dialogs; true when
// the command was one of them.
bool CommonCommand(HWND dialog, WPARAM wParam, INT4 helpContext) {
  // The dialog procedures call this before their own switch, so they need to handle only the
  // commands refused here. Cancel is among those taken and ends the dialog with 0.
  switch (LOWORD(wParam)) {
    case kAutoWiden: WidthRadio(dialog, true); return true;
    case kFixedWidth: WidthRadio(dialog, false); return true;
    case kHelp: mDataWindowFrame().helpContext(helpContext); return true;
    case IDCANCEL: EndDialog(dialog, 0); return true;
    default: return false;
  }
}

// ------------------------------------------------------------- numeric format

void DecimalRadio(HWND dialog, int radio) {
  // CheckRadioButton clears the whole range of ids from kAutoFormat to kExponential (13029 to
  // 13031), so these three numbers must stay adjacent.
  CheckRadioButton(dialog, kAutoFormat, kExponential, radio);
  EnableItem(dialog, kFixedDecimals, radio == kFixedDecimal);
  EnableItem(dialog, kExpDecimals, radio == kExponential);
}

// Filling the decimal edits can send EN_CHANGE, which makes NumericProc choose a format.
// DecimalRadio therefore has to come after both SetNumber calls, to leave the column's real format
// checked.
void OpenNumeric(HWND dialog, INT4 column) {
  mDEInitFormatDialog(dialog, column);
  const INT4 type = mGetRCFormatType(VT_COL, column);
  const bool numeric = type == kTypeFixed || type == kTypeExponential || type == kTypeStyle2;
  const long decimals = numeric ? mGetRCDecimals(VT_COL, column) : 0;
  SetNumber(dialog, kFixedDecimals, decimals);
  SetNumber(dialog, kExpDecimals, decimals);
  // The automatic flag outranks the stored type: an automatic column shows kAutoFormat even when
  // its type is exponential.
  DecimalRadio(dialog, mGetRCAutomatic(VT_COL, column) ? kAutoFormat
                       : type == kTypeExponential       ? kExponential
                                                        : kFixedDecimal);
  mColumnHeadingChanged(column);
}

// Both number fields are read before the loop, so a refused width or decimal count returns with
// the dialog still open and the loop not begun. The decimals are read only from the edit that
// belongs to the chosen radio button; with kAutoFormat neither is read.
void ApplyNumeric(HWND dialog, const Selection& s) {
  const int radio = Checked(dialog, kAutoFormat) ? kAutoFormat : Checked(dialog, kExponential) ? kExponential : kFixedDecimal;
  INT4 decimals = 0;
  MBOOL widened = 0, widthChanged = 0;
  if (!mDEApplyColumnWidthFields(dialog, s.active, widened, widthChanged)) return;
  if (radio != kAutoFormat &&
      !mDEReadNumberField(dialog, radio == kFixedDecimal ? kFixedDecimals : kExpDecimals, 0, kMaxDecimals,
                          kDecimalPlaces, decimals))
    return;
  for (INT4 column = s.first; column <= s.last; ++column) {
    mDEApplyColumnWidthFields(dialog, column, widened, widthChanged);
    // The flag is cleared for each column first and set again only under kAutoFormat, so a chosen
    // fixed or exponential type is not left marked automatic.
    mSetRCAutomatic(VT_COL, column, MFALSE);
    bool changed = false;
    if (radio == kAutoFormat) {
      mSetRCAutomatic(VT_COL, column, MTRUE);
      // A column without data gets the fixed type and text width 0 at once and is repainted; one
      // with data relies on mColumnChanged to say whether a repaint is needed.
      if (!mGetRCHasData(VT_COL, column)) {
        mSetRCFormatType(VT_COL, column, kTypeFixed);
        mSetRCTextWidth(VT_COL, column, 0);
        changed = true;
      }
      if (mColumnChanged(column)) changed = true;
    } else {
      const INT4 oldType = mGetRCFormatType(VT_COL, column);
      // Decimals count only for the two types this dialog can set; for another type the old count
      // is taken as 0. A fixed column with 2 decimals set to fixed with 2 gives no change, while 3
      // decimals or the exponential type gives one.
      const INT4 oldDecimals =
          oldType == kTypeFixed || oldType == kTypeExponential ? mGetRCDecimals(VT_COL, column) : 0;
      const INT4 type = radio == kFixedDecimal ? kTypeFixed : kTypeExponential;
      mSetRCFormatType(VT_COL, column, type);
      mSetRCTextWidth(VT_COL, column, 0);
      mSetRCDecimals(VT_COL, column, decimals);
      if (!widthChanged) changed = oldType != type || oldDecimals != decimals;
    }
    // EndDialog only marks the dialog to end once its procedure returns. The controls therefore
    // still exist for the next column's mDEApplyColumnWidthFields, and ending again for each
    // column does no harm.
    mDEEndFormatDialog(dialog, column, widened || changed ? MTRUE : MFALSE, widthChanged);
  }
  mMarkWorksheetChanged();
}

INT_PTR CALLBACK NumericProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      OpenNumeric(dialog, SelectedColumns().active);
      return TRUE;
    case WM_CLOSE:
      EndDialog(dialog, 0);
      return TRUE;
    case WM_COMMAND:
      if (CommonCommand(dialog, wParam, kNumericHelp)) return TRUE;
      switch (LOWORD(wParam)) {
        case kAutoFormat:
        case kFixedDecimal:
        case kExponential: DecimalRadio(dialog, LOWORD(wParam)); return TRUE;
        case kFixedDecimals:
        case kExpDecimals:
          // Typing into a decimal edit chooses its format.
          if (HIWORD(wParam) == EN_SETFOCUS || HIWORD(wParam) == EN_CHANGE) {
            const int radio = LOWORD(wParam) == kFixedDecimals ? kFixedDecimal : kExponential;
            // The test leaves an already chosen format alone, so typing further digits does not
            // set the radio buttons and edits again.
            if (!Checked(dialog, radio)) DecimalRadio(dialog, radio);
          }
          return TRUE;
        // There is no EndDialog here: ApplyNumeric ends the dialog through mDEEndFormatDialog, and
        // when it returns early on a refused field the dialog simply stays.
        case IDOK: ApplyNumeric(dialog, SelectedColumns()); return TRUE;
        default: return FALSE;
      }
    default:
      return FALSE;
  }
}

// ---------------------------------------------------------------- text format

void ApplyText(HWND dialog, const Selection& s) {
  // The call for the active column checks the width field before the loop touches the formats. In
  // the loop the same fields are applied column by column, since widened and widthChanged are set
  // anew by each call.
  MBOOL widened = 0, widthChanged = 0;
  if (!mDEApplyColumnWidthFields(dialog, s.active, widened, widthChanged)) return;
  for (INT4 column = s.first; column <= s.last; ++column) {
    mDEApplyColumnWidthFields(dialog, column, widened, widthChanged);
    mSetRCAutomatic(VT_COL, column, MFALSE);
    mSetRCFormatType(VT_COL, column, kTypeText);
    const bool repaint = widened || !mGetRCHasData(VT_COL, column);
    mDEEndFormatDialog(dialog, column, repaint ? MTRUE : MFALSE, widthChanged);
  }
  mMarkWorksheetChanged();
}

INT_PTR CALLBACK TextProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      const INT4 column = SelectedColumns().active;
      mDEInitFormatDialog(dialog, column);
      mColumnHeadingChanged(column);
      return TRUE;
    }
    case WM_CLOSE:
      EndDialog(dialog, 0);
      return TRUE;
    case WM_COMMAND:
      if (CommonCommand(dialog, wParam, kTextHelp)) return TRUE;
      if (LOWORD(wParam) == IDOK) {
        ApplyText(dialog, SelectedColumns());
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

// -------------------------------------------------------------- column widths

bool ApplyWidths(HWND dialog) {
  // Nothing is stored until the width has been read as 1 to 80. The width then becomes the
  // editor's default, goes to the existing columns and last to the defaults for columns and
  // formats; the grid is repainted and laid out once, after the loop.
  INT4 width = 0;
  if (!mDEReadNumberField(dialog, kWidthsEdit, 1, kMaxWidth, kColumnWidth, width)) return false;
  const bool individual = Checked(dialog, kWidthsIndividual);
  if (DE* de = mCurrentDE()) de->i4DefaultColWidth = width;
  const INT4 first = mGetFirstVarID(VT_COL), last = mGetLastVarID(VT_COL);
  // Column numbers below 1 are left out, even if the first variable number is lower.
  for (INT4 column = std::max<INT4>(first, 1); column <= last; ++column) {
    // A column whose width was fixed keeps it unless the check box asks to include such columns.
    if (!individual && mGetRCWidthFixed(VT_COL, column)) continue;
    mDESetColumnWidth(column, width, MFALSE);
  }
  mSetRCDefaultColumnWidth(VT_COL, std::max<INT4>(first, 1), width);
  mSetDefaultFormatWidth(width);
  mDERepaintGrid();
  mDERelayout(MFALSE);
  if (Worksheet* worksheet = mGetCurrentWorksheet()) worksheet->mSetWorksheetModified(MTRUE);
  return true;
}

INT_PTR CALLBACK WidthsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      mDECentreDialog(dialog, MTRUE);
      SendDlgItemMessageA(dialog, kWidthsEdit, EM_LIMITTEXT, kFieldChars, 0);
      SetNumber(dialog, kWidthsEdit, mReadCurrentDE().i4DefaultColWidth);
      SetFocus(GetDlgItem(dialog, kWidthsEdit));
      SendDlgItemMessageA(dialog, kWidthsEdit, EM_SETSEL, 0, -1);
      // FALSE tells Windows to leave the focus where it was just set, on the width edit, with its
      // text selected so that typing replaces it.
      return FALSE;
    case WM_CLOSE:
      EndDialog(dialog, 0);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        if (ApplyWidths(dialog)) EndDialog(dialog, 1);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

// ---------------------------------------------------------------- shared parts

DEColumnSelection mDESelectedColumns() {
  // The corner may lie on either side of the anchor: anchor 5 and corner 2 give first 2 and last
  // 5. The active column is passed on as it is, without a test that it lies between them.
  const DE& de = mReadCurrentDE();
  return {std::min(de.i4AnchorCol, de.i4CornerCol), std::max(de.i4AnchorCol, de.i4CornerCol), de.i4ActiveCol};
}

// Installs are not counted. A second install keeps the first hook and a single remove ends it, so
// two DEHelpKeyScope objects must not overlap. The hook covers the calling thread only, which must
// be the one that runs the dialog.
void mDEInstallHelpKeyHook() {
  if (!g_helpHook) g_helpHook = SetWindowsHookExA(WH_MSGFILTER, HelpKeyHook, nullptr, GetCurrentThreadId());
}

void mDERemoveHelpKeyHook() {
  if (g_helpHook) UnhookWindowsHookEx(g_helpHook);
  g_helpHook = nullptr;
}

// value is written only on success, so a caller's variable keeps its old content after a refusal.
// The digit test has to come first, because the loop takes each character as a digit.
MBOOL mDEReadNumberField(HWND dialog, int id, INT4 lo, INT4 hi, INT4 noun, INT4& value) {
  const std::string text = ItemText(dialog, id);
  if (!mDEIsNonNegativeInteger(text.c_str())) return MFALSE;
  // Nineteen digits may pass the digit test; a value beyond 32 bits is no number
  // here (it must not wrap into range).
  unsigned long long number = 0;
  for (const char c : text) {
    number = number * 10 + static_cast<unsigned>(c - '0');
    // Testing after each digit also keeps the 64-bit sum from overflowing, since it never starts a
    // step above 4294967295. For example, 4294967297 is refused at its last digit instead of
    // becoming 1.
    if (number > 0xFFFFFFFFull) {
      mDEShowNotValid(text.c_str(), kNonNegativeInteger);
      return MFALSE;
    }
  }
  // lo and hi are converted to unsigned, so neither may be negative. With 1 and 80, the text 81
  // brings the message with the field's noun.
  if (number < static_cast<unsigned long long>(lo) || number > static_cast<unsigned long long>(hi)) {
    mDEShowNotValid(text.c_str(), noun);
    return MFALSE;
  }
  value = static_cast<INT4>(number);
  return MTRUE;
}

void mDEInitFormatDialog(HWND dialog, INT4 column) {
  mDECentreDialog(dialog, MTRUE);
  const Selection s = SelectedColumns();
  std::string heading = "Format for selected columns";
  // The column number and name appear only for a single column; with several, the heading is
  // general although the width shown is still that of the one passed in.
  if (s.first == s.last) {
    char text[64];
    std::snprintf(text, sizeof text, "Format for C%ld", static_cast<long>(column));
    heading = text;
    char name[40] = {};
    if (mGetRCNameBufC(VT_COL, column, 32, name, 2, FMT_LEFT) > 0 && name[0])
      heading += std::string(" (") + name + ")";
  }
  SetDlgItemTextA(dialog, kHeading, heading.c_str());
  SendDlgItemMessageA(dialog, kWidthEdit, EM_LIMITTEXT, kFieldChars, 0);
  SetNumber(dialog, kWidthEdit, mGetRCWidth(VT_COL, column));
  SendDlgItemMessageA(dialog, kWidthEdit, EM_SETSEL, 0, -1);
  WidthRadio(dialog, mGetRCAutoWiden(VT_COL, column) != 0);
}

MBOOL mDEApplyColumnWidthFields(HWND dialog, INT4 column, MBOOL& widened, MBOOL& widthChanged) {
  widened = MFALSE;
  widthChanged = MFALSE;
  const std::string text = ItemText(dialog, kWidthEdit);
  INT4 width = 0;
  // Text that is not a number is left in the edit for correction. A number that fails the next
  // test is replaced by the column's present width.
  if (!mDEIsNonNegativeInteger(text.c_str())) return MFALSE;
  if (!mDEReadNumberField(dialog, kWidthEdit, 1, kMaxWidth, kColumnWidth, width)) {
    SetNumber(dialog, kWidthEdit, mGetRCWidth(VT_COL, column));
    return MFALSE;
  }
  const bool automatic = Checked(dialog, kAutoWiden);
  mSetRCAutoWiden(VT_COL, column, automatic ? MTRUE : MFALSE);
  if (automatic) {
    // Automatic widening never narrows a column: with a default of 8, a width of 12 stays 12 and a
    // width of 5 becomes 8. widened is reported even when the width stays the same.
    const INT4 wider = std::max<INT4>(mGetRCWidth(VT_COL, column), mReadCurrentDE().i4DefaultColWidth);
    mDESetColumnWidth(column, wider, MTRUE);
    widened = MTRUE;
  } else if (width != mGetRCWidth(VT_COL, column)) {
    widthChanged = MTRUE;
    mDESetColumnWidth(column, width, MTRUE);
  }
  return MTRUE;
}

void mDEEndFormatDialog(HWND dialog, INT4 column, MBOOL repaint, MBOOL widthChanged) {
  if (repaint) {
    mDERepaintGrid();
    if (HWND window = mDEWindow()) UpdateWindow(window);
  }
  EndDialog(dialog, 1);
  const DE& de = mReadCurrentDE();
  // The cell edit is reloaded only for the active column, and not while a change in it is pending,
  // because reloading would overwrite what the user has typed.
  if ((repaint || widthChanged) && column == de.i4ActiveCol && !de.bCellChangePending) mDELoadCellEdit(0);
  mFRequestInfoRepaint();
}

// ------------------------------------------------------------------- commands

void mDENumericFormatDialog() {
  // The hook must live as long as the modal call, so the scope object stands before mDERunDialog
  // and removes the hook when that returns.
  const DEHelpKeyScope hook;
  mDERunDialog("DEFormatDlg", NumericProc);
}

void mDETextFormatDialog() {
  const DEHelpKeyScope hook;
  mDERunDialog("DEAlphaFmtDlg", TextProc);
}

void mDEColumnWidthsDialog() {
  // No F1 hook is installed for this dialog, as WidthsProc has no Help command to receive.
  if (!mReadCurrentDE().bIsCellActive) return;
  mDEShowActiveCell();
  mDERunDialog("DESetWidthDlg", WidthsProc);
}
