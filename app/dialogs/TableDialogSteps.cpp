// The table book's steps of a dialog run (see TableDialogSteps.h).
#include "dialogs/TableDialogSteps.h"

#include <vector>

#include "dialogs/ClgRecord.h"
#include "dialogs/DialogRun.h"
#include "dialogs/DialogTables.h"
#include "dialogs/DialogWindows.h"
#include "dialogs/TableBook.h"

namespace {

// The table boxes of one dialog of the loaded record.
std::vector<UINT2> TableBoxes(INT4 dialog) {
  std::vector<UINT2> boxes;
  const clg::RecordView r(mClgDialogRun().record);
  // A record no longer than its header, or a dialog index outside the record's count, gives an
  // empty list, so finishing or deleting then touches no table.
  if (r.words() <= clg::kHeaderWords || dialog < 0 || dialog >= r.word(clg::kHdrDialogCount)) return boxes;
  const long desc = r.word(r.word(clg::kHdrDialogTable) + dialog);
  const long table = r.word(clg::kHdrBoxTable);
  const INT4 count = r.word(table);
  // The first and last box of the descriptor are both included. Word 0 of the box table is the
  // count, so the offset of box 3 stands at table + 4.
  for (INT4 b = r.word(desc + clg::kDescFirst); b <= r.word(desc + clg::kDescLast) && b < count; ++b)
    if (b >= 0 && r.word(r.word(table + 1 + b) + clg::kBoxKind) == clg::CLG_TABLE) boxes.push_back(static_cast<UINT2>(b));
  return boxes;
}

class BookDialogTables : public DialogTables {
 public:
  void finish(INT4 keep) override { mClgFinishTablesOfDialog(mClgDialogWindows().current, keep); }
  void close() override { mClgDeleteTablesOfDialog(mClgDialogWindows().current); }
};

}  // namespace

void mInstallDialogTables() {
  // Static, because the dialog run keeps using the pointer after this function has returned.
  static BookDialogTables tables;
  mSetDialogTables(&tables);
}

void mClgFinishTablesOfDialog(INT4 dialog, INT4 keep) {
  ClgTableBook& book = mClgTableBook();
  for (UINT2 box : TableBoxes(dialog)) {
    // The loop runs over a copy of the list, so a call that changes the book cannot invalidate the
    // iteration.
    for (const ClgTableBook::Entry& e : std::vector<ClgTableBook::Entry>(book.list)) {
      if (e.box != box) continue;
      // The table is released before it is closed, and its record is looked up afresh afterwards;
      // keep reaches open tables only.
      if (mIsTableActive(e.hTable)) mClgSetActiveTable(e.hTable, 0);
      if (const ClgTable* t = mClgTableRecord(e.hTable); t != nullptr && t->bOpen) mClgCloseTable(e.hTable, keep);
    }
  }
}

void mClgDeleteTablesOfDialog(INT4 dialog) {
  ClgTableBook& book = mClgTableBook();
  for (UINT2 box : TableBoxes(dialog))
    for (const ClgTableBook::Entry& e : std::vector<ClgTableBook::Entry>(book.list))
      if (e.box == box) mClgDeleteTable(e.hTable);
}
