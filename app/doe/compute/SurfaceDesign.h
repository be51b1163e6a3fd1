// What the two response-surface design commands (BBDesign and CCDesign) share,
// and the mixture design commands with them (the subcommand verdicts, XMatrix and
// SOrder):
// their settings, the subcommands they read alike (Blocks against an earlier
// XMatrix, Levels, XMatrix, Brief, SOrder), the handlers' verdicts with their
// error recovery, the factor levels at execution, the row sort by block, the data
// matrix heading and the storage of the design.
//
// A response-surface design is held as a DesignArray (DesignStorage.h): one row
// per run, the block column first when blocked, then one column per factor with
// the coded values -1, 0, +1 and, in a central composite design, kStarLow and
// kStarHigh for the axial points at -alpha and +alpha.
#pragma once
#include <functional>
#include <vector>

#include "compute/WorkArea.h"
#include "doe/compute/DesignStorage.h"
#include "interp/CommandProtocol.h"
#include "interp/SubcommandReader.h"
#include "qvxtypes.h"

inline constexpr INT4 kStarLow = -2;   // a factor at -alpha
inline constexpr INT4 kStarHigh = 2;   // a factor at +alpha

struct SurfaceDesignOptions : CommandOptions {
  INT4 factors = 0;        // K
  INT4 matrixColumns = 0;  // K, or K + 1 when blocked
  INT4 blocks = 0;         // 0 = not blocked
  // LEVELS: 0 none, 2K numbers in levelValues (low, high per factor), 1 a column.
  INT4 levelCount = 0;
  std::vector<double> levelValues;
  INT4 levelColumn = 0;
  std::vector<INT4> storeColumns;  // XMatrix, block column first
  INT4 brief = 2;
  INT4 stdOrderColumn = 0, runOrderColumn = 0;
  // 0 not randomized; -1 randomized without reseeding; else the base to reseed.
  double randomBase = 0.0;
};

// The command's one argument, the number of factors: error 4 for another count,
// 16 for a column; outside lowest..highest the refusal text. False after an error.
bool mReadFactorCount(SurfaceDesignOptions& s, INT4 lowest, INT4 highest, const char* refusal, WorkArea& WORK);

// How a command given up ends: BBDesign prints the forced line "* ERROR *
// Completion of computation is impossible", the mixture designs that line and an
// empty one; CCDesign records message 24. Either way an error stays recorded, so
// that an exec file, a macro and the host see a failed command.
enum class GiveUpStyle { kLine, kLineAndBlank, kMessage24 };

// The design commands read their subcommand lists with the reader's preset
// kDesign. A handler's verdict on a line it refused (its message given): typed in
// the Session window, on whatever line, even the one that ends with ".", the user
// may enter the subcommand again and the list goes on; elsewhere the rest of the
// list is skipped and the command is given up, after the line that says the rest
// of the list is ignored when `remaining` (Blocks, Levels, XMatrix).
SubcommandVerdict mSurfaceRefused(bool remaining);
// A handler's verdict on a line it took: refused (without that line) when an
// error is recorded, else kAccepted.
SubcommandVerdict mSurfaceTaken();
// The hooks the reader is given: past its line limit message 24 alone ends the
// command, and `tooMany` is set.
SubcommandHooks mSurfaceLimitHooks(bool& tooMany);
// After the reading: true when the command is to be carried out. A reading that
// failed gives the command up in `style`, except past the line limit (`tooMany`).
bool mSurfaceListRead(SubcommandEnd end, bool tooMany, GiveUpStyle style);

// Blocking needs one more XMatrix column: when XMatrix came before with another
// count, the error line, and blocking cancelled (false).
bool mBlockingFitsMatrix(SurfaceDesignOptions& s);
// XMatrix: the columns, which must be matrixColumns; "Wrong number of arguments"
// otherwise (the earlier list dropped when `cancel`).
SubcommandVerdict mReadMatrixColumns(SurfaceDesignOptions& s, bool cancel);
// Levels: 2K numbers or stored constants, or one column. A column among several
// values or a single value: "Illegal arguments" (BBDesign) or message 2, printed
// at once, with LEVELS cancelled (`strict`, CCDesign); another count "Wrong
// number of level codes".
SubcommandVerdict mReadSurfaceLevels(SurfaceDesignOptions& s, bool strict, WorkArea& WORK);
// Brief b: above 3 the two note lines and 2; 0 drops the command's title.
void mReadSurfaceBrief(SurfaceDesignOptions& s, WorkArea& WORK);
// SOrder c1 c2.
void mReadOrderColumns(SurfaceDesignOptions& s);

// Low and high per factor (2K values) at execution: the Levels numbers, the
// Levels column (read before any column of the design is written; "Wrong number
// of level codes" unless it has 2K rows) or -1 and +1. False after an error.
bool mSurfaceLevelPairs(const SurfaceDesignOptions& s, std::vector<double>& lowHigh, WorkArea& WORK);

// Sorts the rows by the block number in column 1, keeping their order within a
// block: the standard order of a blocked design.
void mSortRowsByBlock(DesignArray& design);

// The data matrix: "Data Matrix" with " (randomized)", a blank line, the column
// heading ("  Run", " Block" when blocked, and for each factor `gap` blanks and its
// letter), then per run its number in 5 columns, the block in 4 and 2 blanks when
// blocked, and each factor's coded value through cell(value); a blank line last.
void mPrintSurfaceMatrix(const SurfaceDesignOptions& s, const DesignArray& design, INT4 gap,
                         const std::function<void(INT4)>& cell);

// The XMatrix columns: the block numbers, and each factor's values through
// valueOf(factor from 1, coded value).
void mStoreSurfaceDesign(const SurfaceDesignOptions& s, const DesignArray& design,
                         const std::function<double(INT4, INT4)>& valueOf, WorkArea& WORK);

// The end of an execution: the SOrder columns from the order the randomization
// left, then the design record's Blocks column of ones when the dialogs ask.
void mFinishSurfaceDesign(const SurfaceDesignOptions& s, const std::vector<INT4>& order, INT4 runs, WorkArea& WORK);

// The design array and its scratch arrays fit the work area; false after the work
// area's refusal.
bool mSurfaceWorkFits(INT4 runs, INT4 columns, WorkArea& WORK);

// ---------------------------------------------------------------- the runs
// (SurfaceDesignRuns.cpp)

// Box-Behnken runs of K factors (3 to 7), in standard order: the two- and
// three-factor sub-designs of the design's table, each a full factorial with its
// first factor changing fastest, then `centre` rows of 0. Blocked: column 1 is the
// block column (still 0).
DesignArray BBDEBUILD(INT4 K, INT4 centre, bool blocked);
// The factorial runs of the Box-Behnken table for K factors: 12, 24, 40, 48, 56.
INT4 mBoxBehnkenFactorialRuns(INT4 K);
// The blocks of a Box-Behnken design (3 for K = 4, else 2) in column 1, then the
// rows sorted by block.
void BBDEBLOCK(INT4 K, DesignArray& design);

// Central composite runs: cubeRuns cube rows (a full factorial with the first
// factor fastest, or the half fraction E = ABCD, F = ABCDE), the 2K star rows
// (-alpha, +alpha of each factor in turn) and `centre` rows of 0.
DesignArray CCDEBUILD(INT4 K, INT4 cubeRuns, INT4 centre, bool blocked);
// The blocks (2, 3 or 5) in column 1, the star block last, then the rows sorted
// by block; the first cubeCentre centre rows belong to the cube blocks.
void CCDEBLOCK(INT4 blocks, INT4 K, INT4 cubeRuns, INT4 cubeCentre, DesignArray& design);
