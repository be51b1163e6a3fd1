// What the dialog windows do with attribute tables (see TableDialogs.h).
#include "dialogs/TableDialogs.h"

#include <windows.h>

#include <string>

#include "dialogs/AttributeDialogs.h"
#include "dialogs/DialogRun.h"
#include "dialogs/DialogWindows.h"
#include "dialogs/TableBook.h"
#include "dialogs/TableCells.h"
#include "dialogs/TableWindow.h"
#include "dialogs/TimeScale.h"

using namespace clg;

namespace {

HWND H(MHWND w) { return static_cast<HWND>(w); }
RecordView Record() { return RecordView(mClgDialogRun().record); }
// Word 0 of the box table is its count, hence the + 1. The index is not checked here, so callers
// must pass a box of the loaded record.
long BoxAt(INT4 box) { return Record().word(Record().word(kHdrBoxTable) + 1 + box); }
INT2 Word(INT4 box, INT4 w) { return Record().word(BoxAt(box) + w); }
// Three lookups in a row: the header gives the dialog table, entry n of that gives the descriptor,
// and the descriptor gives its first box.
INT4 DialogFirst(INT4 n) { return Record().word(Record().word(Record().word(kHdrDialogTable) + n) + kDescFirst); }
INT4 DialogLast(INT4 n) { return Record().word(Record().word(Record().word(kHdrDialogTable) + n) + kDescLast); }

// The list box window of dialog n (nullptr when it has none).
HWND ListOf(INT4 n) {
  for (INT4 b = DialogFirst(n); b <= DialogLast(n); ++b)
    if (Word(b, kBoxKind) == CLG_LIST) return H(mClgDialogWindows().box[static_cast<size_t>(b)]);
  return nullptr;
}

}  // namespace

MHWND mClgCreateTableBox(MHWND dialog, INT4 box, const ClgTableScale& scale, INT4 sysAverage, INT4 sysLine) {
  const RecordView r = Record();
  const std::string caption = mClgRecordPoolText(r, Word(box, 8));
  const int x = static_cast<int>(Word(box, kBoxX) * scale.sx), y = static_cast<int>(Word(box, kBoxY) * scale.sy);
  // The caption sits 22 record units above the grid, and its width allows two average characters
  // for each one it has: 10 characters at 8 pixels give 160. Its control id is the box number plus
  // 1000, so box 12 has caption 1012.
  CreateWindowExA(0, "static", caption.c_str(), WS_CHILD | WS_VISIBLE | WS_GROUP, x, y - static_cast<int>(22 * scale.sy),
                  2 * static_cast<int>(caption.size()) * sysAverage, sysLine, H(dialog),
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(box + 1000)), GetModuleHandleA(nullptr), nullptr);
  // The book's table of the box: created when it has none, then opened for the dialog.
  UINT4 h = mClgFindTable(static_cast<UINT2>(box));
  // A table the book already holds for the box is used again, so its contents survive the dialog
  // being built a second time.
  if (h == 0) h = mClgCreateTable(r, BoxAt(box), static_cast<UINT2>(box));
  if (h == 0) return nullptr;
  if (const ClgTable* t = mClgTableRecord(h); t && !t->bOpen) mClgOpenTable(h);
  return mClgCreateTableWindow(dialog, r, box, h, scale);
}

bool mClgTableButton(MHWND dialog, INT4 box) {
  ClgDialogRun& run = mClgDialogRun();
  (void)dialog;
  switch (Word(box, kBoxSubKind)) {
    case CLG_BTN_ROWDIALOG: {
      // The row of the data-display table the user stands on (its typed text stored first).
      INT4 row = 1;
      if (ClgTableWidget* w = mClgLockTableWidget(mClgTableWindowOf(Word(box, kBoxControl)))) {
        // Refused text ends the action with true: the button counts as handled, but no sub-dialog
        // opens. Without a table window the row stays 1.
        if (!mClgStoreTypedText(w->editor)) return true;
        row = w->activeRow;
      }
      INT4 subDialog = -1;
      if (mClgEditRowAttributes(run.record, row, subDialog)) make_dialog(subDialog);
      return true;
    }
    case CLG_BTN_TABLEACTION: {
      const INT4 table = Word(box, kBoxExtra);
      const UINT4 h = mClgFindTable(static_cast<UINT2>(table));
      if (h == 0) return true;
      mClgResetTable(h);
      if (ClgTableWidget* w = mClgLockTableWidget(mClgTableWindowOf(table))) {
        // The reset can change the number of rows, so the window's count is renewed before the
        // repaint and the editor reload use it.
        w->rowCount = static_cast<INT4>(mClgShownRowCt(h));
        InvalidateRect(H(mClgTableWindowOf(table)), nullptr, FALSE);
        mClgReloadTableEditor(table);
      }
      return true;
    }
    case CLG_BTN_SCALEDIALOG: {
      bool stamp = false;
      // The time-stamp variant is the dialog right after the one the button names: with 14 in the
      // box's word, stamp opens 15.
      if (mClgSetTimeScale(box, stamp)) make_dialog(Word(box, kBoxExtra) + (stamp ? 1 : 0));
      return true;
    }
    default: return false;
  }
}

void mClgEndTableSubDialog(INT4 n, bool ok) {
  ClgTableWindows& tw = mClgTableWindows();
  const RecordView r = Record();
  // Cancel clears the results of both sub-dialogs, whichever one n is; mClgDropListCommand reads
  // them after make_dialog and then stores nothing.
  if (!ok) {
    tw.pickedIndex = -1;
    tw.entryGiven = false;
    tw.entryText.clear();
    return;
  }
  if (n != 0 && n == r.word(kHdrPickList)) {
    HWND list = ListOf(n);
    // LB_GETCURSEL gives -1 when no item is current, which reads the same as Cancel.
    tw.pickedIndex = list ? static_cast<INT4>(SendMessageA(list, LB_GETCURSEL, 0, 0)) : -1;
  }
  if (n != 0 && n == r.word(kHdrColumnValue)) {
    // The text of the first enabled edit box.
    for (INT4 b = DialogFirst(n); b <= DialogLast(n); ++b) {
      HWND edit = H(mClgDialogWindows().box[static_cast<size_t>(b)]);
      if (Word(b, kBoxKind) != CLG_EDIT || !edit || !IsWindowEnabled(edit)) continue;
      // Holds 1024 characters and the closing null; GetWindowTextA cuts longer text to fit.
      char text[1025] = {};
      GetWindowTextA(edit, text, sizeof text);
      tw.entryText = text;
      // Set even when the text is empty, so the caller has to test the text as well.
      tw.entryGiven = true;
      break;
    }
  }
}

bool mClgIsPickList(INT4 n) { return n != 0 && n == Record().word(kHdrPickList); }
bool mClgIsColumnValueDialog(INT4 n) { return n != 0 && n == Record().word(kHdrColumnValue); }

void mClgInitTableSubDialog(MHWND dialog, INT4 n) {
  if (!mClgIsPickList(n)) return;
  HWND list = ListOf(n);
  if (!list) return;
  EnableWindow(list, TRUE);
  mClgFillPickList(dialog, list);
}

bool mClgCommitTableEditors(INT4 n) {
  // Stops at the first table that refuses its text; the tables before it have already stored
  // theirs.
  for (INT4 b = DialogFirst(n); b <= DialogLast(n); ++b) {
    ClgTableWidget* w = mClgLockTableWidget(mClgTableWindowOf(b));
    if (w && !mClgStoreTypedText(w->editor)) {
      SetFocus(H(w->editor));
      return false;
    }
  }
  return true;
}

void mClgTakeStatusValues(INT4 n) {
  ClgDialogRun& run = mClgDialogRun();
  // Without a table that saved values, the dialog keeps its own.
  if (mClgActiveTable() == nullptr && mClgTableRecord(mClgTableBook().lastEdited) == nullptr) return;
  // Edit boxes take a text and every other kind takes a value. The size of values also bounds the
  // index into texts, so the two must be kept equally long.
  for (INT4 b = DialogFirst(n); b <= DialogLast(n) && static_cast<size_t>(b) < run.values.size(); ++b) {
    if (Word(b, kBoxKind) == CLG_EDIT) mClgStatusText(b, run.texts[static_cast<size_t>(b)]);
    else run.values[static_cast<size_t>(b)] = mClgStatusValue(b);
  }
  if (static_cast<size_t>(n) < run.showsCurrent.size()) run.showsCurrent[static_cast<size_t>(n)] = 1;
}
