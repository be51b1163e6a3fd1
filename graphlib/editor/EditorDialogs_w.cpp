// The graph editor's dialogs (see EditorDialogs.h).
#define QVX_MODULE "GEDialog"  // the source name the base library's assertions show
#include "editor/EditorDialogs.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "GraphLibraryState.h"
#include "GraphWindowTable.h"
#include "HostCalls.h"
#include "editor/EditorAttributes.h"
#include "editor/EditorBook.h"
#include "editor/EditorPalettes.h"
#include "qvxbase.h"
#include "shared/graph/EditorDialogRunner.h"

namespace {
constexpr UINT4 kWarning = MB_OK | MB_ICONEXCLAMATION;
constexpr int kTextLimit = 250;

MHWND GraphWindow() { return mEditorState().pgeb ? mEditorState().pgeb->hWnd : nullptr; }
// The Font and Size dialogs belong to the attribute palette while it exists, and otherwise to the
// graph window.
MHWND Palette() { return mGEAttributePaletteWindow() ? mGEAttributePaletteWindow() : GraphWindow(); }

// The record's address reaches each procedure as l in WM_INITDIALOG, so the record must outlive
// the dialog and have the type that the procedure casts to.
intptr_t Run(const char* name, MHWND owner, GEDialogProc procedure, void* record) {
  return mGERunDialog(mGraphLibraryState().host.hResources, name, owner, procedure,
                      reinterpret_cast<intptr_t>(record));
}

// Gives back the pointer that Open stored, so it is valid only after Open has run, and T must be
// the type the dialog was started with.
template <typename T>
T* RecordOf(HWND dialog) {
  return reinterpret_cast<T*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

// Opening: keep the record, centre on the owner.
void Open(HWND dialog, intptr_t l) {
  // The record is stored before a procedure fills its controls, because setting an edit's text
  // sends WM_COMMAND straight back to the procedure, which then reads the record's help context.
  SetWindowLongPtrA(dialog, DWLP_USER, l);
  mWinCenterWindow(dialog, 0);
}

std::string ItemText(HWND dialog, int id) {
  char text[256] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// The number edit of Rotate and Size: "%g", at most 11 characters, all selected.
void ShowNumber(HWND dialog, float value, const char* title) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  SendDlgItemMessageA(dialog, kDlgEdit, EM_LIMITTEXT, 11, 0);
  SetDlgItemTextA(dialog, kDlgEdit, text);
  if (title) SetWindowTextA(dialog, title);
  // With the whole number selected, the first key typed replaces it. The procedures then return
  // FALSE from WM_INITDIALOG, since TRUE would let the system move the focus.
  SendDlgItemMessageA(dialog, kDlgEdit, EM_SETSEL, 0, -1);
  SetFocus(GetDlgItem(dialog, kDlgEdit));
}

void Reselect(HWND dialog) {
  SendDlgItemMessageA(dialog, kDlgEdit, EM_SETSEL, 0, -1);
  SetFocus(GetDlgItem(dialog, kDlgEdit));
}

// Help and Cancel, shared by every dialog; true when the command was one of them.
bool Common(HWND dialog, int id, INT4 help) {
  if (id == kDlgHelp) {
    mHostWHelp(1, help);
    return true;
  }
  // Nothing has to be restored, because the procedures write to the record only when confirming.
  // The Escape key arrives here as IDCANCEL too.
  if (id == IDCANCEL) {
    EndDialog(dialog, 0);
    return true;
  }
  return false;
}

intptr_t __stdcall RotateProc(HWND dialog, UINT4 message, uintptr_t w, intptr_t l) {
  if (message == WM_INITDIALOG) {
    Open(dialog, l);
    const auto* r = reinterpret_cast<GEROTATERECORD*>(l);
    ShowNumber(dialog, r->fAngle, r->title);
    return FALSE;
  }
  if (message != WM_COMMAND) return FALSE;
  auto* r = RecordOf<GEROTATERECORD>(dialog);
  const int id = LOWORD(w);
  if (Common(dialog, id, r->help)) return TRUE;
  if (id != IDOK) return FALSE;
  double value = 0;
  const std::string text = ItemText(dialog, kDlgEdit);
  // The range is tested only on a value that parsed, and both ends are allowed: 0 and 360 pass,
  // -90 and 360.5 are refused. A refused entry keeps the dialog open.
  if (!mIsNumber(text.c_str(), &value, "*", MFALSE) || value < 0 || value > 360) {
    mGraphPrompts().message(GraphWindow(), "Enter a numeric value between 0 and 360.", "Error!", kWarning);
    Reselect(dialog);
    return TRUE;
  }
  r->fAngle = static_cast<float>(value);
  EndDialog(dialog, 1);
  return TRUE;
}

intptr_t __stdcall TextProc(HWND dialog, UINT4 message, uintptr_t w, intptr_t l) {
  if (message == WM_INITDIALOG) {
    Open(dialog, l);
    SendDlgItemMessageA(dialog, kDlgEdit, EM_LIMITTEXT, kTextLimit, 0);
    // The record here is the caller's handle itself, so l points at an MHANDLE. Null leaves the
    // field empty.
    const MHANDLE text = *reinterpret_cast<MHANDLE*>(l);
    if (text) {
      SetDlgItemTextA(dialog, kDlgEdit, static_cast<const char*>(mLock(text)));
      mUnlock(text);
      SendDlgItemMessageA(dialog, kDlgEdit, EM_SETSEL, 0, -1);
    }
    SetFocus(GetDlgItem(dialog, kDlgEdit));
    return FALSE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(w);
  if (Common(dialog, id, 55480)) return TRUE;
  if (id != IDOK) return FALSE;
  auto* handle = RecordOf<MHANDLE>(dialog);
  char text[kTextLimit + 1] = {};
  GetDlgItemTextA(dialog, kDlgEdit, text, sizeof text);
  const size_t length = std::strlen(text);
  // The new block is allocated before the old one is freed, which is what lets a failure leave the
  // caller's text intact. An empty entry is valid and gives a block of one byte.
  MHANDLE fresh = mAlloc(0, length + 1, MEM_MAY_FAIL);
  if (!fresh) {
    EndDialog(dialog, 0);  // no memory: as cancelled, the old text kept
    return TRUE;
  }
  std::memcpy(mLock(fresh), text, length + 1);
  mUnlock(fresh);
  // After this the old handle is dead, with any copy of it kept elsewhere, and the caller owns the
  // new block.
  if (*handle) mFree(*handle);
  *handle = fresh;
  EndDialog(dialog, 1);
  return TRUE;
}

intptr_t __stdcall FontProc(HWND dialog, UINT4 message, uintptr_t w, intptr_t l) {
  if (message == WM_INITDIALOG) {
    Open(dialog, l);
    // Names are fetched by rising index until the host gives null or an empty one. The list must
    // keep this order, without a sort style, because the chosen row is returned as the font's
    // position.
    for (INT2 i = 0;; ++i) {
      const char* name = mHostGetTrueTypeName(i);
      if (!name || !name[0]) break;
      SendDlgItemMessageA(dialog, kDlgFontList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    }
    SetFocus(GetDlgItem(dialog, kDlgFontList));
    return FALSE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(w);
  if (Common(dialog, id, 55422)) return TRUE;
  // A double click on a name confirms like OK; the list's other notifications share its id and are
  // passed over.
  const bool chosen = id == IDOK || (id == kDlgFontList && HIWORD(w) == LBN_DBLCLK);
  if (!chosen) return FALSE;
  const LRESULT position = SendDlgItemMessageA(dialog, kDlgFontList, LB_GETCURSEL, 0, 0);
  if (position == LB_ERR) return TRUE;  // nothing chosen: the dialog stays
  *RecordOf<INT2>(dialog) = static_cast<INT2>(position);
  EndDialog(dialog, 1);
  return TRUE;
}

intptr_t __stdcall SizeProc(HWND dialog, UINT4 message, uintptr_t w, intptr_t l) {
  if (message == WM_INITDIALOG) {
    Open(dialog, l);
    const auto* r = reinterpret_cast<GESIZERECORD*>(l);
    ShowNumber(dialog, r->fValue, r->title);
    return FALSE;
  }
  if (message != WM_COMMAND) return FALSE;
  auto* r = RecordOf<GESIZERECORD>(dialog);
  const int id = LOWORD(w);
  if (Common(dialog, id, r->help)) return TRUE;
  if (id != IDOK) return FALSE;
  float value = 0;
  // mGECheckSize shows the message itself, with this dialog as its owner.
  if (!mGECheckSize(dialog, ItemText(dialog, kDlgEdit).c_str(), r->fMin, r->fMax, &value)) {
    Reselect(dialog);
    return TRUE;
  }
  r->fValue = value;
  EndDialog(dialog, 1);
  return TRUE;
}

// The radio buttons of each direction are enabled only while its check box is on.
void EnableAlignChoices(HWND dialog) {
  // Both check boxes are read afresh, so the same call serves the opening of the dialog and each
  // later click on one of them.
  const bool h = IsDlgButtonChecked(dialog, kDlgAlignHorizontal) == BST_CHECKED;
  const bool v = IsDlgButtonChecked(dialog, kDlgAlignVertical) == BST_CHECKED;
  for (int id : {kDlgAlignLeft, kDlgAlignCentreH, kDlgAlignRight}) EnableWindow(GetDlgItem(dialog, id), h);
  for (int id : {kDlgAlignBottom, kDlgAlignCentreV, kDlgAlignTop}) EnableWindow(GetDlgItem(dialog, id), v);
}

// Maps choice 1 to 3 onto consecutive identifiers, so each group must stay in sequence: with first
// 8066 (left), choice 2 checks 8067 (centre). Another value asserts and checks nothing, and
// AlignProc then stores 3 on OK unless the user picks a button.
void CheckChoice(HWND dialog, INT4 choice, int first) {
  if (choice < 1 || choice > 3) {
    mAssert("MFALSE", QVX_MODULE, __LINE__, MFALSE, 0);
    return;
  }
  CheckDlgButton(dialog, first + choice - 1, BST_CHECKED);
}

intptr_t __stdcall AlignProc(HWND dialog, UINT4 message, uintptr_t w, intptr_t l) {
  if (message == WM_INITDIALOG) {
    Open(dialog, l);
    const auto* s = reinterpret_cast<ALIGNSETTINGS*>(l);
    CheckDlgButton(dialog, s->nPage ? kDlgAlignPage : kDlgAlignEach, BST_CHECKED);
    CheckDlgButton(dialog, kDlgAlignHorizontal, s->bHorizontal ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, kDlgAlignVertical, s->bVertical ? BST_CHECKED : BST_UNCHECKED);
    CheckChoice(dialog, s->nHorizontal, kDlgAlignLeft);
    CheckChoice(dialog, s->nVertical, kDlgAlignBottom);
    EnableAlignChoices(dialog);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(w);
  if (Common(dialog, id, 55411)) return TRUE;
  if (id == kDlgAlignHorizontal || id == kDlgAlignVertical) {
    EnableAlignChoices(dialog);
    return TRUE;
  }
  if (id != IDOK) return FALSE;
  auto* s = RecordOf<ALIGNSETTINGS>(dialog);
  auto on = [&](int item) { return IsDlgButtonChecked(dialog, item) == BST_CHECKED; };
  s->nPage = on(kDlgAlignEach) ? 0 : 1;
  s->bHorizontal = on(kDlgAlignHorizontal) ? 1 : 0;
  // The choice is stored even when its direction is switched off, so the record still holds it
  // when the dialog is next opened with it.
  s->nHorizontal = on(kDlgAlignLeft) ? 1 : on(kDlgAlignCentreH) ? 2 : 3;
  s->bVertical = on(kDlgAlignVertical) ? 1 : 0;
  s->nVertical = on(kDlgAlignBottom) ? 1 : on(kDlgAlignCentreV) ? 2 : 3;
  EndDialog(dialog, 1);
  return TRUE;
}

intptr_t __stdcall GridsProc(HWND dialog, UINT4 message, uintptr_t w, intptr_t l) {
  if (message == WM_INITDIALOG) {
    Open(dialog, l);
    const auto* s = reinterpret_cast<GRIDSETTINGS*>(l);
    CheckDlgButton(dialog, kDlgSnapX, s->bSnapX ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, kDlgSnapY, s->bSnapY ? BST_CHECKED : BST_UNCHECKED);
    // Both lists hold 1 to 16 in rising order, so row n - 1 stands for n; the selection below and
    // the reading on OK rely on this.
    for (int combo : {kDlgGridLines, kDlgMarkEvery})
      for (short n = 1; n <= 16; ++n) {
        char text[8];
        std::snprintf(text, sizeof text, "%hd", n);
        SendDlgItemMessageA(dialog, combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
      }
    SendDlgItemMessageA(dialog, kDlgGridLines, CB_SETCURSEL, static_cast<WPARAM>(s->nLines - 1), 0);
    SendDlgItemMessageA(dialog, kDlgMarkEvery, CB_SETCURSEL, static_cast<WPARAM>(s->nMarkEvery - 1), 0);
    CheckDlgButton(dialog, s->nUnits == 1 ? kDlgCentimetre : kDlgInch, BST_CHECKED);
    CheckDlgButton(dialog, kDlgShowGrid, s->bShow ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(w);
  if (Common(dialog, id, 0)) return TRUE;
  if (id != IDOK) return FALSE;
  auto* s = RecordOf<GRIDSETTINGS>(dialog);
  auto on = [&](int item) { return IsDlgButtonChecked(dialog, item) == BST_CHECKED ? 1 : 0; };
  // Turns a row back into its number, row 3 giving 4. Without a selection the old setting stays,
  // so an nLines of 20, which no row can show, survives OK.
  auto position = [&](int combo, INT4 fallback) {
    const LRESULT p = SendDlgItemMessageA(dialog, combo, CB_GETCURSEL, 0, 0);
    return p == CB_ERR ? fallback : static_cast<INT4>(p) + 1;
  };
  s->bSnapX = on(kDlgSnapX);
  s->bSnapY = on(kDlgSnapY);
  s->nLines = position(kDlgGridLines, s->nLines);
  s->nMarkEvery = position(kDlgMarkEvery, s->nMarkEvery);
  s->nUnits = on(kDlgInch) ? 0 : 1;
  s->bShow = on(kDlgShowGrid);
  EndDialog(dialog, 1);
  return TRUE;
}
}  // namespace

INT4 mGECheckSize(MHWND owner, const char* text, float minimum, float maximum, float* value) {
  double v = 0;
  // The bounds are floats, but the entry is compared as a double. 0.4F is about 0.400000006, so a
  // typed 0.4 would fall just below that minimum; the 1e-7 margin lets it pass. The caller's value
  // is written only on success.
  if (mIsNumber(text, &v, "*", MFALSE) && v >= minimum - 1e-7 && v <= maximum + 1e-7) {
    *value = static_cast<float>(v);
    return 1;
  }
  char message[96];
  std::snprintf(message, sizeof message, "Invalid size -- limits are: %.1f to %.1f.", static_cast<double>(minimum),
                static_cast<double>(maximum));
  mGraphPrompts().message(owner, message, "QUORVEX", kWarning);
  return 0;
}

INT4 mGERotateDialog(GEROTATERECORD* r) { return Run("RotateDlg", GraphWindow(), &RotateProc, r) == 1 ? 1 : 0; }
INT4 mGETextDialog(MHANDLE* text) { return Run("TextDlg", GraphWindow(), &TextProc, text) == 1 ? 1 : 0; }
INT4 mGEFontDialog(INT2* position) { return Run("FontDlg", Palette(), &FontProc, position) == 1 ? 1 : 0; }
INT4 mGESizeDialogBox(GESIZERECORD* r) { return Run("SizeDlg", Palette(), &SizeProc, r) == 1 ? 1 : 0; }
INT4 mGEAlignDialog(ALIGNSETTINGS* s) { return Run("AlignDlg", GraphWindow(), &AlignProc, s) == 1 ? 1 : 0; }
INT4 mGEGridsDialog(GRIDSETTINGS* s) { return Run("GridsDlg", GraphWindow(), &GridsProc, s) == 1 ? 1 : 0; }

// Only the title, help context and limits depend on the class. The caller's value is written only
// when the dialog is confirmed, so cancelling leaves it alone.
INT4 mGESizeDialog(INT2 cls, float* value) {
  GESIZERECORD record{1.0F, nullptr, 0, 0, 0};
  switch (cls) {
    case kClassText:
      record = {1.0F, "Text Size", 55423, 0.4F, 50.0F};
      break;
    case kClassMarker:
      record = {1.0F, "Marker Size", 55425, 0.1F, 300.0F};
      break;
    case kClassLine:
    case kClassFillEdge:
      record = {1.0F, "Line and Edge Size", 55424, 1.0F, 3000.0F};
      break;
    // Any other class asserts and gives 0 without showing a dialog, the same result as cancelling.
    default:
      mAssert("MFALSE", QVX_MODULE, __LINE__, MFALSE, 0);
      return 0;
  }
  if (!mGESizeDialogBox(&record)) return 0;
  *value = record.fValue;
  return 1;
}
