// The brushing dialogs, their column parsers and the help-hook runner (see
// BrushDialogs.h). What the dialogs change is applied by BrushChoices.cpp.
#define QVX_MODULE "BrushDlg"
#include "graph/elements/BrushDialogs.h"

#include <windows.h>
#include <commdlg.h>

#include <algorithm>
#include <cstdio>

#include "compute/WindowSideState.h"
#include "graph/elements/BrushingHost.h"
#include "graph/elements/BrushingSettings.h"
#include "graphlib/GraphLibraryServices.h"
#include "qvxbase.h"
#include "shared/graph/EditorDialogRunner.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

// Set ID Variables.
constexpr int kRows = 8074, kColumns = 8075, kColumnList = 8073, kForAll = 8076, kThisGraph = 8077;
// Create Indicator Variable.
constexpr int kCreate = 8083, kStop = 8084, kColumn = 8078, kReversed = 8081, kUpdate = 8080, kNoUpdate = 8079,
              kCommands = 8082;
// The most characters read from a field, and the typing limit of the column list and the commands.
constexpr int kListChars = 255;

// The buffer has one character more than the limit for the terminating null. GetDlgItemTextA
// returns the length without it, or 0 on failure, so the result is then an empty string.
std::string ItemText(HWND dialog, int id, int limit) {
  std::string text(static_cast<size_t>(limit) + 1, '\0');
  const UINT got = GetDlgItemTextA(dialog, id, text.data(), limit + 1);
  text.resize(got);
  return text;
}

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

// Selects the wrong part of a field's text and gives the field the focus.
void ShowWrongPart(HWND dialog, int id, INT4 start, INT4 length) {
  HWND edit = GetDlgItem(dialog, id);
  // With TRUE as the last argument, WM_NEXTDLGCTL takes a window handle. Unlike a plain SetFocus,
  // it lets the dialog manager keep the default button's state right.
  SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit), TRUE);
  // EM_SETSEL takes an end position, not a length: start 2 and length 3 select from 2 to 5, the
  // third to fifth characters.
  SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(start + length));
}

void Warn(const char* text) { mMessageBox(text, mProgramTitle(), MB_OK | MB_ICONEXCLAMATION); }

// Works only after WM_INITDIALOG has stored the record's address in DWLP_USER; the caller of the
// dialog owns the record, which must outlive the modal run.
template <class Record>
Record* RecordOf(HWND dialog) {
  return reinterpret_cast<Record*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

// ------------------------------------------------------------ Set ID Variables
void OpenIdDialog(HWND dialog, const BrushIdRecord& r) {
  std::string text;
  char word[16];
  for (INT2 column : r.columns) {
    // Columns 3 and 12 give "C3 C12 ", a list in the form the field is read back in on OK.
    std::snprintf(word, sizeof word, "C%d ", column);
    text += word;
  }
  HWND edit = GetDlgItem(dialog, kColumnList);
  SendMessageA(edit, EM_LIMITTEXT, kListChars, 0);
  SetWindowTextA(edit, text.c_str());
  SendMessageA(edit, EM_SETSEL, 0, -1);
  CheckDlgButton(dialog, kColumns, r.showIds ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(edit, r.showIds ? TRUE : FALSE);
  CheckDlgButton(dialog, kRows, r.showRows ? BST_CHECKED : BST_UNCHECKED);
  // CheckRadioButton clears every button between the first and last identifier, so the two buttons
  // of a pair need neighbouring numbers, the lower one passed first.
  CheckRadioButton(dialog, kForAll, kThisGraph, r.defaultForAll ? kForAll : kThisGraph);
  SetFocus(GetDlgItem(dialog, kRows));
  mWinCenterWindow(dialog, 0);
}

// The three flags go into the record before the checks, so a refused OK leaves them changed while
// the dialog stays open. Callers therefore use the record only when the result is 1.
void IdDialogOk(HWND dialog, BrushIdRecord& r) {
  r.showRows = Checked(dialog, kRows) ? MTRUE : MFALSE;
  r.showIds = Checked(dialog, kColumns) ? MTRUE : MFALSE;
  r.defaultForAll = Checked(dialog, kForAll) ? MTRUE : MFALSE;
  if (!r.showRows && !r.showIds) {
    Warn("Choose row numbers or columns.");
    return;
  }
  // With ID columns switched off the text is not parsed, so a wrong entry does not block OK and
  // the record keeps the columns it came with.
  if (r.showIds) {
    INT4 start = 0, length = 0;
    if (!mGEVerifyVariableList(ItemText(dialog, kColumnList, kListChars).c_str(), &r, 1, &start, &length)) {
      ShowWrongPart(dialog, kColumnList, start, length);
      return;
    }
  }
  EndDialog(dialog, 1);
}

INT_PTR CALLBACK IdDialogProc(HWND dialog, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrA(dialog, DWLP_USER, l);
    OpenIdDialog(dialog, *reinterpret_cast<BrushIdRecord*>(l));
    // FALSE tells Windows that the focus has been set here; TRUE would move it to the default
    // control.
    return FALSE;
  }
  // BN_CLICKED is 0, so Enter and Escape, which arrive as IDOK and IDCANCEL with a zero high word,
  // pass this test too.
  if (message != WM_COMMAND || HIWORD(w) != BN_CLICKED) return FALSE;
  switch (LOWORD(w)) {
    case kColumns: {
      HWND edit = GetDlgItem(dialog, kColumnList);
      const bool on = Checked(dialog, kColumns);
      EnableWindow(edit, on ? TRUE : FALSE);
      // The field is enabled first, since a disabled control cannot take the focus.
      if (on) SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit), TRUE);
      return TRUE;
    }
    case IDOK: IdDialogOk(dialog, *RecordOf<BrushIdRecord>(dialog)); return TRUE;
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
    case kBrushHelpButton: mBrushingHost().openHelp(kBrushIdHelpTopic); return TRUE;
    default: return FALSE;
  }
}

// --------------------------------------------------- Create Indicator Variable
void EnableIndicatorFields(HWND dialog, bool on) {
  for (int id : {kColumn, kReversed, kUpdate, kNoUpdate, kCommands}) EnableWindow(GetDlgItem(dialog, id), on);
}

void OpenIndicatorDialog(HWND dialog, const BrushIndicatorRecord& r) {
  // Create is preselected whatever the record's create flag says; Stop takes effect only when the
  // user picks it.
  CheckRadioButton(dialog, kCreate, kStop, kCreate);
  HWND column = GetDlgItem(dialog, kColumn);
  SendMessageA(column, EM_LIMITTEXT, kBrushIndicatorColumnChars, 0);
  SetWindowTextA(column, r.column.c_str());
  SendMessageA(column, EM_SETSEL, 0, -1);
  CheckDlgButton(dialog, kReversed, r.codeReversed ? BST_CHECKED : BST_UNCHECKED);
  // The identifiers run from kNoUpdate (8079) to kUpdate (8080), so kNoUpdate has to be the first
  // of the range.
  CheckRadioButton(dialog, kNoUpdate, kUpdate, r.autoUpdate ? kUpdate : kNoUpdate);
  SendDlgItemMessageA(dialog, kCommands, EM_LIMITTEXT, kListChars, 0);
  SetDlgItemTextA(dialog, kCommands, r.commands.c_str());
  SetFocus(column);
  mWinCenterWindow(dialog, 0);
}

void IndicatorDialogOk(HWND dialog, BrushIndicatorRecord& r) {
  const bool create = Checked(dialog, kCreate);
  std::string column = ItemText(dialog, kColumn, kListChars);
  // Only Create needs a valid column. Stop skips the parser, so the indicator can be switched off
  // whatever the field holds, and resolved and newName keep their values.
  if (create) {
    INT4 start = 0, length = 0;
    if (!mGEVerifyIndiColumn(column.c_str(), &r, &start, &length)) {
      ShowWrongPart(dialog, kColumn, start, length);
      return;
    }
  }
  r.create = create ? MTRUE : MFALSE;
  // EM_LIMITTEXT restricts what the user enters but not text set by the program, so the length is
  // limited here as well.
  if (column.size() > static_cast<size_t>(kBrushIndicatorColumnChars)) column.resize(kBrushIndicatorColumnChars);
  r.column = column;
  r.codeReversed = Checked(dialog, kReversed) ? MTRUE : MFALSE;
  r.autoUpdate = Checked(dialog, kUpdate) ? MTRUE : MFALSE;
  r.commands = ItemText(dialog, kCommands, kListChars);
  EndDialog(dialog, 1);
}

INT_PTR CALLBACK IndicatorDialogProc(HWND dialog, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrA(dialog, DWLP_USER, l);
    OpenIndicatorDialog(dialog, *reinterpret_cast<BrushIndicatorRecord*>(l));
    return FALSE;
  }
  if (message != WM_COMMAND || HIWORD(w) != BN_CLICKED) return FALSE;
  switch (LOWORD(w)) {
    case kCreate: EnableIndicatorFields(dialog, true); return TRUE;
    case kStop: EnableIndicatorFields(dialog, false); return TRUE;
    case IDOK: IndicatorDialogOk(dialog, *RecordOf<BrushIndicatorRecord>(dialog)); return TRUE;
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
    case kBrushHelpButton: mBrushingHost().openHelp(kBrushIndicatorHelpTopic); return TRUE;
    default: return FALSE;
  }
}

// ------------------------------------------------------------------ colours
// The program's 16 custom colours of the colour dialog, first read from the graph
// preferences the graph window library keeps them in ("Color16" to "Color31").
constexpr UINT4 kGraphicsSection = 8000, kFirstCustomColourKey = 8029;
// The array is static: the pointer stays valid, and colours changed in the dialog remain for the
// next time. The preferences are read once, on the first call; without the library's export all 16
// start as mid grey.
COLORREF* CustomColours() {
  static COLORREF colours[16];
  static_assert(sizeof(COLORREF) == sizeof(UINT4));
  static bool read = false;
  if (!read) {
    read = true;
    auto get = mGraphLibraryExportAs<UINT4 (*)(UINT4, UINT4, UINT4)>("mGetProfileColor");
    for (UINT4 i = 0; i < 16; ++i) colours[i] = get ? get(kGraphicsSection, kFirstCustomColourKey + i, 0x808080) : 0x808080;
  }
  return colours;
}

// Maps each channel from 0..255 to 0..1, the form handed to the graph window library: 255 becomes
// 1.0 and 51 becomes 0.2.
void ColourTriple(COLORREF colour, float triple[3]) {
  triple[0] = static_cast<float>(GetRValue(colour)) / 255.0F;
  triple[1] = static_cast<float>(GetGValue(colour)) / 255.0F;
  triple[2] = static_cast<float>(GetBValue(colour)) / 255.0F;
}

}  // namespace

// The cast relies on COLORREF and UINT4 having the same size, which CustomColours asserts at
// compile time. Callers get the live array, not a copy.
UINT4* mBrushCustomColours() { return reinterpret_cast<UINT4*>(CustomColours()); }

intptr_t mRunDialogWithHelpHook(const char* templateName, MHWND owner, BrushDialogProc procedure, intptr_t parameter) {
  // The templates are the program's own.
  const intptr_t result = mGERunDialog(GetModuleHandleA(nullptr), templateName, owner, procedure, parameter);
  // The result is already saved, so moving the focus cannot affect it. Without an MDI client or an
  // active child the focus is left where it is.
  if (HWND client = static_cast<HWND>(mGetMDIClient()))
    if (HWND child = reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0))) SetFocus(child);
  return result;
}

// Only a result of 1, which IdDialogOk passes to EndDialog, counts as OK; any other value becomes
// 0, so callers keep the old settings.
INT4 mBrushRunIDVarDialog(BrushIdRecord& record) {
  return mRunDialogWithHelpHook("GESetIDVar", mBrushDialogOwner(),
                                reinterpret_cast<BrushDialogProc>(reinterpret_cast<void*>(&IdDialogProc)),
                                reinterpret_cast<intptr_t>(&record)) == 1
             ? 1
             : 0;
}

INT4 mBrushRunIndicatorDialog(BrushIndicatorRecord& record) {
  return mRunDialogWithHelpHook("CreateIndVar", mBrushDialogOwner(),
                                reinterpret_cast<BrushDialogProc>(reinterpret_cast<void*>(&IndicatorDialogProc)),
                                reinterpret_cast<intptr_t>(&record)) == 1
             ? 1
             : 0;
}

INT4 mBrushChooseColor(INT2& index) {
  COLORREF* custom = CustomColours();
  COLORREF saved[16];
  // The colour dialog writes the user's custom colours straight into the array it is given, so a
  // copy is needed to undo them on Cancel.
  std::copy(custom, custom + 16, saved);
  // Must be matched by the enabling call at the end; every path of the function runs through it.
  mGEEnableThreadWindows(0);
  CHOOSECOLORA choose{};
  choose.lStructSize = sizeof choose;
  choose.hwndOwner = static_cast<HWND>(mBrushDialogOwner());
  choose.rgbResult = mBrushingSettings().colour;
  choose.lpCustColors = custom;
  choose.Flags = CC_RGBINIT | CC_FULLOPEN;
  INT4 taken = 0;
  if (!ChooseColorA(&choose)) {
    std::copy(saved, saved + 16, custom);
  } else {
    float triples[16][3];
    // After OK all 16 custom colours go to the library, even when the brushing colour itself turns
    // out unchanged.
    for (int i = 0; i < 16; ++i) ColourTriple(custom[i], triples[i]);
    if (auto update = mGraphLibraryExportAs<void (*)(const float (*)[3], INT4)>("mGEUpdateCustomColors"))
      update(triples, 1);
    float chosen[3];
    ColourTriple(choose.rgbResult, chosen);
    auto lookUp = mGraphLibraryExportAs<INT2 (*)(float, float, float)>("mGEGetColorIndexFromRGB");
    const INT2 found = lookUp ? lookUp(chosen[0], chosen[1], chosen[2]) : -1;
    // Without the lookup export found is -1, and the old colour stays. Choosing the same colour
    // again also counts as nothing taken, so index is written only together with the new colour.
    if (found >= 0 && choose.rgbResult != mBrushingSettings().colour) {
      mBrushingSettings().colour = choose.rgbResult;
      index = found;
      taken = 1;
    }
  }
  mGEEnableThreadWindows(1);
  return taken;
}

INT4 mGEVerifyVariableList(const char* text, BrushIdRecord* record, INT4, INT4* start, INT4* length) {
  std::vector<INT4> columns;
  std::string newName;
  INT4 from = 0, count = 0;
  // A null record ends the test before the parser runs, and the wrong part is then reported as 0,
  // 0. The flag argument is ignored.
  if (!record || mBrushingHost().readColumns(text ? text : "", BrushColumnText::kIdList, columns, newName, from,
                                             count) != 0) {
    if (start) *start = from;
    if (length) *length = count;
    return 0;
  }
  // Assigned only after the whole text was read without error, so a refused text leaves the
  // earlier columns in place.
  record->columns.assign(columns.begin(), columns.end());
  return 1;
}

INT4 mGEVerifyIndiColumn(const char* text, BrushIndicatorRecord* record, INT4* start, INT4* length) {
  const std::string typed = text ? text : "";
  std::vector<INT4> columns;
  std::string newName;
  INT4 from = 0, count = 0;
  // The empty test comes after the parser has filled the list and guards the front() calls below.
  if (!record || mBrushingHost().readColumns(typed, BrushColumnText::kStorageColumn, columns, newName, from,
                                             count) != 0 || columns.empty()) {
    if (start) *start = from;
    if (length) *length = count;
    return 0;
  }
  // A positive number is an existing column; newName is not touched then, so it has meaning only
  // beside a negative resolved.
  if (columns.front() > 0) {
    record->resolved = columns.front();
    return 1;
  }
  // A name no column has yet: the first unused column is to take it.
  INT4 unused = 0;
  if (!mBrushingHost().findUnusedColumn(unused)) {
    Warn("No unused column available.");
    if (start) *start = 0;
    // The whole text is marked: for "Flag" that is start 0 and length 4, which the dialog then
    // selects.
    if (length) *length = static_cast<INT4>(typed.size());
    return 0;
  }
  record->newName = newName;
  // The sign carries the difference: unused column 12 is returned as -12, and
  // mBrushStoreIndicatorColumn turns it back into 12 and names the column. Nothing in the
  // worksheet is named here.
  record->resolved = -unused;
  return 1;
}
