// What every design command does with the runs it has built: replicates, centre
// points, a random run order, and the worksheet columns of the design (the design
// matrix with the user's levels, the StdOrder and RunOrder columns, the centre-point
// indicator).
//
// A design command builds its runs as a design array: R rows by K columns of
// integers, -1 and +1 for the low and high level, 0 for a centre value and, in
// column 1 of a blocked design, the block number 1..B. Rows of one block are
// contiguous. Its level table holds two levels per factor (low, high), numbers or
// texts, both of one factor of one kind; a factor with text levels is categorical.
//
// Every routine records its failures in the error recorder and returns; the caller
// checks Failed() after each call. Columns already written stay written.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

// The runs of a design, column after column; rows and columns count from 1.
struct DesignArray {
  INT4 rows = 0, columns = 0;
  std::vector<INT4> cells;
  DesignArray() = default;
  DesignArray(INT4 r, INT4 k) : rows(r), columns(k), cells(static_cast<size_t>(r) * static_cast<size_t>(k)) {}
  INT4& at(INT4 i, INT4 j) { return cells[static_cast<size_t>(j - 1) * static_cast<size_t>(rows) + static_cast<size_t>(i - 1)]; }
  INT4 at(INT4 i, INT4 j) const {
    return cells[static_cast<size_t>(j - 1) * static_cast<size_t>(rows) + static_cast<size_t>(i - 1)];
  }
};

// One level of a factor: a number, or a text given on the levels subcommand (kept
// here, since the line that gave it does not outlive the parse).
struct DesignLevel {
  bool isText = false;
  double value = 0.0;
  std::string text;
};
using LevelTable = std::vector<DesignLevel>;  // low then high, factor after factor

// The number of text levels of the table (both levels of a categorical factor
// count).
INT4 mCountTextLevels(const LevelTable& levels);

// Copies rows 1..M of every column into each further replicate r (rows (r-1)M+1 to
// rM), M being the base runs, doubled when the design is folded (fold > 0).
void DSGREPL(INT4 fold, INT4 replicates, INT4 baseRuns, DesignArray& design);

// Adds the centre rows: per block the factorial rows first, then its centre rows
// (blocks are moved apart for them). Q categorical factors (Q > 0): the three-line
// note, and each block's centre rows are groups of 2^Q rows running through the
// low and high levels of the categorical factors, numeric factors at 0. `centreRows`
// is the total of the centre rows (per block: perBlock x 2^Q).
void DSGCENT(INT4 blocks, const LevelTable& levels, INT4 Q, INT4 centreRows, DesignArray& design);

// A random permutation of 1..count: the positions that sort `count` fresh uniform
// numbers (drawn in order) ascending.
std::vector<INT4> mShuffledPositions(INT4 count);

// Puts the rows into a random order: reseeds the generator first when the base is
// above 0. Without blocks all rows are shuffled; with blocks the blocks come in a
// random order, each block's rows shuffled and kept together; with lastBlockLast
// the last block (a central composite design's star block) stays last. order
// receives, for every row of the shuffled design, its row before (its standard
// order).
void DSGRAND(double base, INT4 blocks, DesignArray& design, std::vector<INT4>& order, bool lastBlockLast = false);

// Writes the first `store` design columns into the listed worksheet columns: the
// block column as numbers, a factor without levels as -1, 0, +1, numeric levels as
// low, (low + high) / 2, high, text levels as a text column whose value order puts
// the low text first. Fewer listed columns than `store`: the error line "Not
// enough columns to save the matrix", nothing stored. No free scratch column:
// message 24.
void DSGXMAT(const DesignArray& design, const std::vector<INT4>& columns, const LevelTable& levels, INT4 blocks,
             INT4 store, WorkArea& WORK);

// The StdOrder and RunOrder columns: run order 1..R; standard order 1..R when the
// design was not randomized (base 0), else the order DSGRAND left.
void DSGORDER(INT4 stdOrderColumn, INT4 runOrderColumn, const std::vector<INT4>& order, INT4 R, double base,
              WorkArea& WORK);

// The centre-point indicator column: 0 on the centre rows, 1 elsewhere, read from
// the first factor with numeric levels (every factor is numeric without a level
// table); all 1 when every factor is categorical.
void DSGCTPT(INT4 column, const DesignArray& design, INT4 factors, const LevelTable& levels, INT4 blocks,
             WorkArea& WORK);

// Takes new storage of ROWS numbers for the column and returns it to be filled
// (nullptr after an error, which is reported); valid until the next allocation.
double* mNewDesignColumn(INT4 column, INT4 rows, WorkArea& WORK);
// Column storage shared by the design commands' stores: a numeric column of the
// values, and a text column of the given texts per row (an index into texts per
// row) whose value order is texts in their order, set through a scratch column
// (message 24 when none is free).
// c: the scratch column the next text store would take (nothing is taken until it
// is filled); false after message 24 when none is free.
bool mDesignScratchColumn(INT4& c, WorkArea& WORK);
void mStoreDesignNumbers(INT4 column, const std::vector<double>& values, WorkArea& WORK);
void mStoreDesignTexts(INT4 column, const std::vector<INT4>& textOfRow, const std::vector<std::string>& texts,
                       WorkArea& WORK);

// The Blocks column of ones of a design stored from the design dialogs without
// blocks: the design record's Blocks column, with the record's total runs.
void ONESCOL(WorkArea& WORK);

// The head of a design command's summary: a blank line, then the design's title
// and a blank line. The command's output title, written just before the summary,
// often names the design already ("Box-Behnken Design"); the summary's title is
// then left out, so that it is not read twice, and written only when it says more
// ("Fractional Factorial Design" under "Factorial Design") or no output title was
// written.
void mPutDesignSummaryHead(std::string_view title);
