// Replicates, centre points, run order and storage of a design (see DesignStorage.h).
#include "doe/compute/DesignStorage.h"

#include <algorithm>
#include <cstring>

#include "compute/ColumnStorage.h"
#include "compute/ColumnValueLists.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorkText.h"
#include "doe/design/DesignCommandMarks.h"
#include "graph/engine/GraphEngineServices.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/RandomNumbers.h"
#include "kernels/SortKernels.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kHere = 0;
// This caps the column width asked of TXTALC, not the texts: a longest text of 12 characters gives
// width 12, one of 200 gives 80.
constexpr INT4 kLongestLevelText = 80;

// Rows first..first+count-1 of every column, copied to start at row `to` (from the
// last row to the first, so that moving a block down never overwrites itself).
void MoveRows(DesignArray& d, INT4 first, INT4 count, INT4 to) {
  // Going from the last row up is right only for moves downward (to >= first), the only kind
  // DSGCENT makes. Moving rows 4-6 to 6 copies 6 to 8, 5 to 7 and then 4 to 6; the other way
  // round, row 6 would be lost before it was read.
  for (INT4 j = 1; j <= d.columns; ++j)
    for (INT4 i = count - 1; i >= 0; --i) d.at(to + i, j) = d.at(first + i, j);
}

}  // namespace

// The positions count from 1. The count must not be negative; 0 gives an empty list and draws no
// number, which DSGRAND relies on when the only block is also the one kept last.
std::vector<INT4> mShuffledPositions(INT4 count) {
  std::vector<double> keys(static_cast<size_t>(count));
  static constexpr INT4 kUnused = 0;
  for (double& key : keys) key = URAND(kUnused);
  std::vector<INT4> p(static_cast<size_t>(count));
  if (count > 0) QSORTIX(keys.data(), count, p.data());
  return p;
}

INT4 mCountTextLevels(const LevelTable& levels) {
  return static_cast<INT4>(std::count_if(levels.begin(), levels.end(), [](const DesignLevel& l) { return l.isText; }));
}

// The array must already have its full number of rows, since nothing is resized here. With 8 base
// runs, no fold and 3 replicates, row 3 is copied to rows 11 and 19; with one replicate nothing
// changes.
void DSGREPL(INT4 fold, INT4 replicates, INT4 baseRuns, DesignArray& design) {
  const INT4 M = fold > 0 ? 2 * baseRuns : baseRuns;
  for (INT4 r = 2; r <= replicates; ++r)
    for (INT4 j = 1; j <= design.columns; ++j)
      for (INT4 i = 1; i <= M; ++i) design.at((r - 1) * M + i, j) = design.at(i, j);
}

// On entry design.rows already counts the centre rows, the factorial rows lie packed at the top,
// and both totals must divide evenly by the blocks. For 12 rows in 2 blocks with 4 centre rows, F
// is 4 and C is 2: block 2 moves from rows 5-8 to 7-10, and the centre rows become 5-6 and 11-12.
void DSGCENT(INT4 blocks, const LevelTable& levels, INT4 Q, INT4 centreRows, DesignArray& design) {
  if (Q > 0) {
    OUTLINE();
    mPutText("*NOTE* The number of centerpoints specified ");
    mPutText("is doubled for each categorical ");
    OUTLINE();
    mPutText("factor. For Q categorical factors, the ");
    mPutText("result is 2**Q times as many ");
    OUTLINE();
    mPutText("centerpoints.");
    OUTLINE();
  }
  const INT4 B = blocks > 0 ? blocks : 1;
  const INT4 F = (design.rows - centreRows) / B, C = centreRows / B;
  // The last block moves first, into rows that no waiting block occupies. With F = 4, C = 2 and
  // three blocks, moving block 2 first to rows 7-10 would destroy the start of block 3 at rows
  // 9-10. Block 1 is already in place.
  for (INT4 b = B; b >= 2; --b) MoveRows(design, (b - 1) * F + 1, F, (b - 1) * (F + C) + 1);
  const bool blocked = blocks > 0;
  const INT4 first = blocked ? 2 : 1;  // the first factor column
  const INT4 group = INT4{1} << Q;
  for (INT4 b = 1; b <= B; ++b) {
    const INT4 start = (b - 1) * (F + C) + F + 1;
    for (INT4 c = 0; c < C; ++c) {
      const INT4 row = start + c, inGroup = c % group;
      if (blocked) design.at(row, 1) = b;
      INT4 categorical = 0;
      for (INT4 j = first; j <= design.columns; ++j) {
        // Index of the factor's low level in the table: the block column has no levels, so
        // counting starts at the first factor column.
        const size_t low = static_cast<size_t>(j - first) * 2;
        const bool isText = Q > 0 && low < levels.size() && levels[low].isText;
        // Each categorical factor takes the next bit of inGroup, and numeric ones use none. With Q
        // = 2 the four rows of a group are (-1,-1), (1,-1), (-1,1) and (1,1).
        design.at(row, j) = isText ? ((inGroup >> categorical++) & 1 ? 1 : -1) : 0;
      }
    }
  }
}

// The block numbers in column 1 are read while the rows are still in standard order, so the whole
// order is settled before any cell moves.
void DSGRAND(double base, INT4 blocks, DesignArray& design, std::vector<INT4>& order, bool lastBlockLast) {
  if (base > 0) SETBASE(base);
  const INT4 R = design.rows;
  order.assign(static_cast<size_t>(R), 0);
  if (blocks <= 0) {
    order = mShuffledPositions(R);
  } else {
    // Blocks in a random order, then each block's rows (contiguous, found by their
    // block number in column 1) shuffled in place of the order.
    std::vector<INT4> blockOrder = mShuffledPositions(lastBlockLast ? blocks - 1 : blocks);
    if (lastBlockLast) blockOrder.push_back(blocks);
    size_t p = 0;
    for (const INT4 b : blockOrder) {
      INT4 f = 0, c = 0;
      for (INT4 i = 1; i <= R; ++i)
        if (design.at(i, 1) == b) {
          if (f == 0) f = i;
          ++c;
        }
      // The shuffled positions count within the block, so they are shifted to its first row: for a
      // block in rows 7-12, position 3 is row 9. A block number without rows adds nothing.
      for (const INT4 k : mShuffledPositions(c)) order[p++] = f - 1 + k;
    }
  }
  // Gather: new row k is old row order[k]; order[k] is then the standard-order
  // index of row k. Column by column through one column's buffer, so a large design
  // is not copied whole.
  std::vector<INT4> column(static_cast<size_t>(R));
  for (INT4 j = 1; j <= design.columns; ++j) {
    for (INT4 k = 1; k <= R; ++k) column[static_cast<size_t>(k - 1)] = design.at(order[static_cast<size_t>(k - 1)], j);
    // A column's cells are contiguous, so one copy puts it back. Writing directly into the design
    // would overwrite rows that later runs still have to read.
    std::copy(column.begin(), column.end(), &design.at(1, j));
  }
}

double* mNewDesignColumn(INT4 column, INT4 rows, WorkArea& WORK) {
  static constexpr INT4 kClear = 0, kFresh = 1;
  COLALC(rows, column, kClear, kFresh, WORK);
  if (Failed()) return nullptr;
  return WORK.Words(mFGetRCAddress(VT_COL, column, kHere) + 1);
}

// A null pointer means the allocation failed and the error is already recorded, so nothing is
// written.
void mStoreDesignNumbers(INT4 column, const std::vector<double>& values, WorkArea& WORK) {
  if (double* out = mNewDesignColumn(column, static_cast<INT4>(values.size()), WORK))
    std::copy(values.begin(), values.end(), out);
}

namespace {

void FillTextColumn(INT4 column, INT4 width, const std::vector<std::string>& rows, WorkArea& WORK) {
  TXTALC(static_cast<INT4>(rows.size()), width, column, WORK);
  if (Failed()) return;
  for (size_t i = 0; i < rows.size(); ++i) {
    std::string text = rows[i];
    const INT4 row = static_cast<INT4>(i) + 1;
    TXTPUT(row, column, static_cast<INT4>(text.size()), FSTRING{text.data(), static_cast<INT4>(text.size())}, WORK);
  }
}

}  // namespace

bool mDesignScratchColumn(INT4& c, WorkArea& WORK) {
  c = -1;
  CAGETCOL(c, WORK);
  if (c >= 1) return true;
  REPERR(msg::kImpossible, sev::kSevere);
  return false;
}

void mStoreDesignTexts(INT4 column, const std::vector<INT4>& textOfRow, const std::vector<std::string>& texts,
                       WorkArea& WORK) {
  INT4 width = 1;
  // The width starts at 1, so even texts that are all empty ask for a column one character wide.
  for (const std::string& t : texts) width = std::max(width, static_cast<INT4>(std::min<size_t>(t.size(), kLongestLevelText)));
  std::vector<std::string> rows;
  rows.reserve(textOfRow.size());
  for (const INT4 t : textOfRow) rows.push_back(texts[static_cast<size_t>(t)]);
  FillTextColumn(column, width, rows, WORK);
  if (Failed()) return;
  // The value order: the texts in their given order, through a scratch column
  // taken only now, so that it can never be the column just written.
  INT4 scratch = -1;
  if (!mDesignScratchColumn(scratch, WORK)) return;
  FillTextColumn(scratch, width, texts, WORK);
  // The order is set only from a completely filled scratch column, but the column is given back
  // either way.
  if (!Failed()) mFSetColOrderFromCol(column, scratch);
  CAFREECOL(scratch);
}

void DSGXMAT(const DesignArray& design, const std::vector<INT4>& columns, const LevelTable& levels, INT4 blocks,
             INT4 store, WorkArea& WORK) {
  // A scratch column must be free (one is taken for each text factor's order);
  // this one only proves it and is given back at once, so that the stored design
  // leaves no column of its own in use.
  INT4 scratch = -1;
  if (!mDesignScratchColumn(scratch, WORK)) return;
  CAFREECOL(scratch);
  // Checked before the first column is written, so a short list leaves the worksheet columns
  // untouched.
  if (static_cast<INT4>(columns.size()) < store) {
    static constexpr char kText[] = "Not enough columns to save the matrix";
    mPutError(kText);
    return;
  }
  const INT4 R = design.rows;
  // Index of the next factor's low level. The block column does not advance it, so in a blocked
  // design column 2 still takes levels 0 and 1.
  size_t pair = 0;
  for (INT4 j = 1; j <= store; ++j) {
    const INT4 target = columns[static_cast<size_t>(j - 1)];
    std::vector<double> values(static_cast<size_t>(R));
    if (j == 1 && blocks > 0) {
      for (INT4 i = 1; i <= R; ++i) values[static_cast<size_t>(i - 1)] = design.at(i, j);
      mStoreDesignNumbers(target, values, WORK);
    } else if (pair + 1 < levels.size() && levels[pair].isText) {
      std::vector<INT4> textOfRow(static_cast<size_t>(R));
      for (INT4 i = 1; i <= R; ++i) textOfRow[static_cast<size_t>(i - 1)] = design.at(i, j) > 0 ? 1 : 0;
      mStoreDesignTexts(target, textOfRow, {levels[pair].text, levels[pair + 1].text}, WORK);
      pair += 2;
    } else {
      const bool numeric = pair + 1 < levels.size();
      const double low = numeric ? levels[pair].value : -1.0, high = numeric ? levels[pair + 1].value : 1.0;
      for (INT4 i = 1; i <= R; ++i) {
        const INT4 v = design.at(i, j);
        // With levels 10 and 30, a centre cell is stored as 20; without levels the defaults -1 and
        // 1 give 0.
        values[static_cast<size_t>(i - 1)] = v < 0 ? low : v > 0 ? high : (low + high) / 2;
      }
      mStoreDesignNumbers(target, values, WORK);
      if (numeric) pair += 2;
    }
    if (Failed()) return;
  }
}

// With base 0 the order is never read and may be empty; otherwise it needs R entries. An order of
// 3, 1, 2 is stored beside run order 1, 2, 3.
void DSGORDER(INT4 stdOrderColumn, INT4 runOrderColumn, const std::vector<INT4>& order, INT4 R, double base,
              WorkArea& WORK) {
  std::vector<double> standard(static_cast<size_t>(R)), run(static_cast<size_t>(R));
  for (INT4 i = 1; i <= R; ++i) {
    run[static_cast<size_t>(i - 1)] = i;
    standard[static_cast<size_t>(i - 1)] = base == 0 ? i : order[static_cast<size_t>(i - 1)];
  }
  mStoreDesignNumbers(stdOrderColumn, standard, WORK);
  if (!Failed()) mStoreDesignNumbers(runOrderColumn, run, WORK);
}

// A categorical factor is -1 or 1 even on centre rows, so only a numeric factor can reveal them by
// its 0. If factor 1 is text and factor 2 numeric in a blocked design, column 3 is read.
void DSGCTPT(INT4 column, const DesignArray& design, INT4 factors, const LevelTable& levels, INT4 blocks,
             WorkArea& WORK) {
  INT4 numeric = 0;
  for (INT4 f = 1; f <= factors && numeric == 0; ++f) {
    const size_t low = static_cast<size_t>(f - 1) * 2;
    if (levels.empty() || low >= levels.size() || !levels[low].isText) numeric = f;
  }
  std::vector<double> values(static_cast<size_t>(design.rows), 1.0);
  if (numeric > 0) {
    const INT4 j = numeric + (blocks > 0 ? 1 : 0);
    for (INT4 i = 1; i <= design.rows; ++i) values[static_cast<size_t>(i - 1)] = design.at(i, j) == 0 ? 0.0 : 1.0;
  }
  mStoreDesignNumbers(column, values, WORK);
}

void ONESCOL(WorkArea& WORK) {
  const INT4 runs = mDOEGetTotalRunsForBlocks();
  // A negative run count is taken as 0, because converting it to size_t would ask for an enormous
  // vector.
  mStoreDesignNumbers(mDOEGetBlocksColumnForStore(), std::vector<double>(static_cast<size_t>(runs > 0 ? runs : 0), 1.0), WORK);
}

void mPutDesignSummaryHead(std::string_view title) {
  OUTLINE();
  const auto& output = mParsedCommand().TitleText;
  std::string_view written(output.data(), output.size());
  while (!written.empty() && (written.back() == ' ' || written.back() == '\0')) written.remove_suffix(1);
  // The comparison is exact once trailing blanks and NULs are off the output title. The blank line
  // above has been written by then in either case.
  if (written == title) return;
  mPutText(title);
  OUTLINE();
  OUTLINE();
}
