// PRINTCOLS (see PrintCommand.h): columns side by side under a row header, in
// blocks that fit the output width, or one column's values across the lines.
#include <algorithm>
#include <cstring>
#include <vector>

#include "interp/CommandKit.h"
#include "worksheet/FormatAccess.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "datacmd/PrintCommand.h"
#include "interp/Cancel.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/OutputNames.h"
#include "interp/Paging.h"
#include "worksheet/DataEditorCells.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kRowField = 4;      // the row-number field
constexpr INT4 kBlockLimit = 20;   // columns in one block
constexpr INT4 kBriefRows = 4;     // rows the brief listing shows
constexpr INT4 kCellBuffer = 520;

struct BlockColumn {
  INT4 number;
  INT4 rows;
  INT4 display;  // D: the column's display width
  INT4 field;    // F: its field in the listing
};

INT4 LabelLength(INT4 number) {
  constexpr INT4 kField = 32;
  char field[kField];
  return VARNAM(VT_COL, number, 0, 0, FSTRING{field, kField}, kField);
}

// The full text of the cell is longer than the display width: the cell is shown
// with ">>" as its last two characters.
bool CellOverflows(const BlockColumn& c, INT4 row) {
  if (mFGetRCTextWidth(VT_COL, c.number, 0) > 0) return mFGetRCTextWidth(VT_COL, c.number, 0) > c.display;
  return mFDEFormatNumericCell(c.number, row) > c.display;
}

// The cell's display text right-aligned in `width` columns.
void PutCell(const BlockColumn& c, INT4 row, INT4 width) {
  char text[kCellBuffer];
  INT4 length = 0;
  mGetColCellDisplay(c.number, row, text, &length, kCellBuffer);
  length = std::clamp<INT4>(length, 0, kCellBuffer - 1);
  if (length >= 2 && CellOverflows(c, row)) text[length - 2] = text[length - 1] = '>';
  const INT4 shown = std::min(length, width);
  OUTSKIP(width - shown);
  mPutText(std::string_view(text, static_cast<size_t>(shown)));
}

// Lays out the next block from list index `from`; result: the index after it.
INT4 BuildBlock(const INT4* columns, INT4 count, INT4 from, std::vector<BlockColumn>& block) {
  const INT4 W = mOutputLine().OutputWidth;
  const bool manyRemain = count - from > 1;
  INT4 total = kRowField;
  block.clear();
  INT4 i = from;
  for (; i < count && static_cast<INT4>(block.size()) < kBlockLimit; ++i) {
    BlockColumn c{columns[i], mFGetRCRowCt(VT_COL, columns[i], 0), mFGetColDisplayWidth(columns[i]), 0};
    INT4 F = std::max(std::min(W - kRowField, c.display + 2), 3);
    if (manyRemain) F = std::max(F, LabelLength(c.number) + 2);
    if (F < 7) ++F;
    c.field = F;
    if (!block.empty() && total + F > W) break;
    total += F;
    block.push_back(c);
  }
  return i;
}

// Two or more columns: the header, then one line per row.
void PrintSideBySide(const std::vector<BlockColumn>& block, bool brief, bool& stop, WorkArea& WORK) {
  INT4 rows = 0;
  for (const BlockColumn& c : block) rows = std::max(rows, c.rows);
  OUTLINE();
  mPutText(" Row");
  for (const BlockColumn& c : block) OUTVNAME(VT_COL, c.number, 0, c.field, kNameRight, WORK);
  OUTLINE();
  OUTLINE();
  if (rows < 1) return;
  const INT4 shown = brief ? std::min(rows, kBriefRows) : rows;
  for (INT4 r = 1; r <= shown; ++r) {
    if (mCancelPolled()) {
      stop = true;
      return;
    }
    OUTINT(r, kRowField);
    for (const BlockColumn& c : block) {
      if (c.rows >= r) PutCell(c, r, c.field);
      else OUTSKIP(c.field);
    }
    OUTPAGE(1);
    OUTLINE();
    if (mOutputLine().StopPrinting) {
      stop = true;
      return;
    }
  }
  if (brief && rows > kBriefRows) {
    mPutText("  .  .  .");
    OUTLINE();
  }
  OUTLINE();
}

// One column: its name, then its values across the lines.
void PrintAcross(const BlockColumn& c, bool brief, bool& stop, WorkArea& WORK) {
  const INT4 W = mOutputLine().OutputWidth;
  const INT4 perLine = std::max((W - kRowField) / c.field, 1);
  OUTLINE();
  const INT4 natural = 0;
  OUTVNAME(VT_COL, c.number, 0, natural, 0, WORK);
  OUTLINE();
  const INT4 shown = brief ? std::min(c.rows, kBriefRows) : c.rows;
  for (INT4 r = 1; r <= shown; ++r) {
    if (mCancelPolled()) {
      stop = true;
      return;
    }
    OUTCHAR(' ');
    PutCell(c, r, c.field - 1);
    if (r % perLine == 0 && r < shown) {
      OUTPAGE(1);
      OUTLINE();
      if (mOutputLine().StopPrinting) {
        stop = true;
        return;
      }
    }
  }
  if (brief && c.rows > shown) mPutText("   .   .   .");
  OUTPAGE(1);
  OUTLINE();
  OUTLINE();
}

}  // namespace

void PRINTCOLS(const INT4* columns, const INT4& count, const INT4& brief, WorkArea& WORK) {
  std::vector<BlockColumn> block;
  bool stop = false;
  for (INT4 from = 0; from < count && !stop;) {
    from = BuildBlock(columns, count, from, block);
    if (block.size() >= 2) PrintSideBySide(block, brief == 1, stop, WORK);
    else PrintAcross(block.front(), brief == 1, stop, WORK);
  }
}
