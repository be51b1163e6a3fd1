// What CLUO, CLUV and KMEA share: their options (one record whose words each
// command reads in its own way), the dendrogram settings that DEND's subcommands
// set, the reading of the command line and of the subcommand lines, and the
// checks of the data columns.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"
#include "qvxtypes.h"
#include "stats/multivar/ClusterKernels.h"

// The dendrogram's settings: panel mode 1 one panel (ONEP), 2 a graph per final
// cluster (MULT); axis kind 1 similarity (YSIM), 2 distance (YDIS); the title
// reference that TITL gives (0 for none).
struct DendrogramSettings {
  INT4 panelMode = 1;
  INT4 axisKind = 1;
  double title[3] = {0.0, 0.0, 0.0};
};

struct ClusterOptions : CommandOptions {
  INT4 p = 0;                    // data columns (0 for a distance matrix)
  std::vector<INT4> columns;     // the p columns of the command line
  INT4 inputMatrix = 0;          // the distance matrix given as the argument
  INT4 dmatMatrix = 0;           // DMAT
  INT4 membColumn = 0;           // MEMB
  INT4 linkage = 6;              // 1 average .. 7 Ward (ClusterKernels.h)
  INT4 distance = 3;             // distance code (ClusterKernels.h)
  INT4 number = 1;               // NUMB: clusters of the final partition (KMEA: k)
  double similarity = -1.0e10;   // CUT
  INT4 standardize = 0;          // STAN
  bool dendrogram = false;       // DEND read without error
  std::vector<INT4> distColumns; // DIST
  INT4 initColumn = 0;           // KMEA's INIT
  INT4 brief = 2;                // BRIE, from the session's level
  DendrogramSettings dend;
};

namespace cluster {

// The command line: columns (at least `fewest`) or, when `matrixAllowed`, exactly
// one matrix. Records message 8 or 11 (severity 4) and returns false when refused.
bool ReadArguments(ClusterOptions& o, INT4 fewest, bool matrixAllowed);

// BRIE's level; 0 also clears the pending output title.
void Brief(ClusterOptions& o, WorkArea& WORK);
// CUT (a similarity level; NUMBER back to 1) and NUMB (a number of clusters; no
// level): the later of the two decides the cut.
void Cut(ClusterOptions& o, WorkArea& WORK);
void Number(ClusterOptions& o, WorkArea& WORK);

// The distance matrix given as the argument: it has rows (message 58), is square
// (39) and holds no missing and no negative value ("Illegal distance matrix").
// n receives its order and values its n x n values. False when refused.
bool ReadDistanceMatrix(INT4 matrix, INT4& n, ScratchVector<double>& values, WorkArea& WORK);

// The subcommand lines against `keywords` (4-character cells): `apply` gets the
// keyword number (from 1) with its arguments read and the line's end flag, which
// it may change (a keyword that reads lines of its own); it returns false to
// abandon the command. With `level` the keywords are registered as the command's
// subcommand level, so that a nested list (DEND's) ends at a line carrying one of
// them. False when the command is not to be carried out (ABORT, a line refused
// from a file or macro, 5000 lines).
using KeywordHandler = std::function<bool(INT4 keyword, INT4& endFlag)>;
bool ReadSubcommands(const char* keywords, const INT4* patterns, INT4 count, bool level,
                     const KeywordHandler& apply, WorkArea& WORK);

// The command line and the subcommand lines of a cluster command into the
// options (the command's own defaults set), after the session's BRIEF level.
// The hierarchical commands (CLUO, CLUV) take one matrix as their only argument
// too, prepare the graph of a dendrogram and register their keywords as a
// subcommand level. None when the command is not to be carried out.
using OptionHandler = std::function<bool(ClusterOptions& o, INT4 keyword, INT4& endFlag)>;
std::unique_ptr<CommandOptions> Parse(std::unique_ptr<ClusterOptions> options, bool hierarchical,
                                      const char* keywords, const INT4* patterns, INT4 count,
                                      const OptionHandler& apply, WorkArea& WORK);

// The checks of the data columns: each has rows (message 3), the first at least
// two (18), the others as many (14), none repeated (23); severity 4. n receives the
// common length. False when refused.
bool CheckColumns(const std::vector<INT4>& columns, INT4& n);

// The n rows of the columns, copied out of the worksheet.
ClusterData ReadData(const std::vector<INT4>& columns, INT4 n, WorkArea& WORK);

// True when some value of the data is the missing value.
bool HasMissing(const ClusterData& data);

// A two-line note, each an ordinary output line.
void Note(const char* first, const char* second);

}  // namespace cluster
