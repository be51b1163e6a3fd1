// The Data window's clipboard text on a million rows of three numeric columns:
// Copy's text of the cells (numbers in their display formats, tabs, CR LF), and
// Paste of that text into an empty worksheet (analysed, converted into a block and
// applied). The text is written to build/dataedit_clip_bench.dat, so that the
// benchmark script times R's write.table and read.delim on the same data.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "bench/bench_support.h"
#include "compute/ColumnStorage.h"
#include "dataedit/CellEdits.h"
#include "dataedit/ClipText.h"
#include "dataedit/ClipboardCommands.h"
#include "dataedit/PasteCommands.h"
#include "worksheet/DataEditorAccess.h"

namespace {

constexpr INT4 kRows = 1000000, kColumns = 3;

void Report(const char* step, double ms) {
  std::printf("%-40s %10.1f ms\n", step, ms);
  std::fflush(stdout);
}

void Select(INT4 column, INT4 row) {
  DE* de = mCurrentDE();
  de->i4AnchorCol = de->i4CornerCol = de->i4ActiveCol = column;
  de->i4AnchorRow = de->i4CornerRow = de->i4ActiveRow = row;
  de->bBlockExtended = de->bBlockingByRows = de->bBlockingByCols = MFALSE;
}

}  // namespace

int main() {
  WorkArea* work = bench::StartHeadless(12 * kRows + 100000);
  if (!work) return 1;
  for (INT4 c = 1; c <= kColumns; ++c) {
    COLALC(kRows, c, 0, 1, *work);
    double* values = mGetRCValuePtr(VT_COL, c);
    // Whole numbers, which the columns' display format shows in full, so that the
    // text carries each value exactly.
    for (INT4 i = 0; i < kRows; ++i) values[i] = static_cast<double>((int64_t{i} * 7919 + c * 104729) % 100000 - 25000);
  }
  mDERefreshDataExtent(MFALSE);
  mSetIsCellActive(MTRUE);
  std::printf("rows: %d\ncolumns: %d\n", kRows, kColumns);

  std::string text;
  double copy = 1e30, paste = 1e30;
  for (int run = 0; run < 3; ++run) {
    const auto start = std::chrono::steady_clock::now();
    text = mDEBuildTextBlock(DECellRect{1, 1, kColumns, kRows});
    copy = std::min(copy, bench::Milliseconds(start));
  }
  Report("Copy as text:", copy);
  // Pasted into C11 to C13, empty columns past every column's end: no question.
  DEClipContents contents;
  contents.hasText = true;
  contents.text = text;
  for (int run = 0; run < 3; ++run) {
    for (INT4 c = 11; c < 11 + kColumns; ++c) mEraseVariable(VT_COL, c);
    Select(11, 1);
    const auto start = std::chrono::steady_clock::now();
    mDEPasteContents(contents, false);
    paste = std::min(paste, bench::Milliseconds(start));
  }
  Report("Paste of the text:", paste);
  // Of which: one analysis of the text (delimiters, columns, types).
  double scan = 1e30;
  for (int run = 0; run < 3; ++run) {
    DETextScan result;
    const auto start = std::chrono::steady_clock::now();
    mDEScanText(text, false, false, 11, result);
    scan = std::min(scan, bench::Milliseconds(start));
  }
  Report("one analysis of the text:", scan);
  double convert = 1e30, apply = 1e30;
  for (int run = 0; run < 3; ++run) {
    for (INT4 c = 11; c < 11 + kColumns; ++c) mEraseVariable(VT_COL, c);
    bool cancelled = false;
    auto start = std::chrono::steady_clock::now();
    const MHANDLE block = mDETextToBlock(text, DECellRect{11, 1, 11, 1}, false, cancelled);
    convert = std::min(convert, bench::Milliseconds(start));
    Select(11, 1);
    start = std::chrono::steady_clock::now();
    const MHANDLE undo = mDEApplyBlock(block, 1, MTRUE, MFALSE, MFALSE, MFALSE, nullptr);
    apply = std::min(apply, bench::Milliseconds(start));
    GlobalFree(block);
    if (undo) GlobalFree(undo);
  }
  Report("the text converted into a block:", convert);
  Report("the block applied:", apply);
  bool same = mGetRCRowCt(VT_COL, 13) == kRows;
  for (INT4 i = 0; same && i < kRows; ++i) same = mGetRCValuePtr(VT_COL, 13)[i] == mGetRCValuePtr(VT_COL, 3)[i];
  std::printf("pasted C11 to C13 rows: %d; C13 equals C3: %s\n", static_cast<int>(mGetRCRowCt(VT_COL, 13)),
              same ? "yes" : "no");
  if (FILE* f = std::fopen("dataedit_clip_bench.dat", "wb")) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  return 0;
}
