// The dendrogram of CLUO and CLUV: the reading of DEND and of its own lines, and
// the order of the items along the horizontal axis, which keeps every cluster
// together. The drawing itself waits for the graphs of the multivariate
// commands: DENDRO computes the order and the top of the tree and then records
// message 49, after the command's printed and stored results.
#pragma once
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"
#include "stats/multivar/ClusterCommand.h"
#include "stats/multivar/ClusterKernels.h"

namespace cluster {

// Before the subcommands: a two-dimensional graph, every graph option reset and
// an empty graph request.
void PrepareDendrogramGraph(WorkArea& WORK);

// DEND within a clustering command's subcommands (the line's end flag given and
// updated: 1 when DEND's own lines ended the command). Sets the dendrogram flag
// when DEND and its lines were read without error; false when the command is to
// be abandoned (ABORT, or a refused line from an exec file or macro).
bool ReadDendrogram(ClusterOptions& o, INT4& endFlag, WorkArea& WORK);

}  // namespace cluster

// DENDSUBC: mode 1 registers TITL, MULT, ONEP, YDIS, YSIM and GSAV with the
// newest subcommand level; mode 2 reads the current line against them and
// applies it (found 1 when it was one of them, ABORT, HELP or an end).
void DENDSUBC(INT4 mode, INT4& found, INT4& errflag, INT4& endflag, DendrogramSettings& settings, WorkArea& WORK);

// The work of the leaf order, positions and items counted from 1 (element 0
// unused). P is n x n by columns: column 1 the leaf order (P(p, 1) the item at
// position p); column s + 1 the sizes of the two clusters joined at step s, in
// the rows of their representatives until DENDSORT, in the rows of their
// positions after it.
struct DendrogramWork {
  INT4 n = 0;
  double top = 0.0;              // M, the top of the tree (mDendrogramTop)
  std::vector<INT4> P;
  std::vector<INT4> sizes;       // current size of each cluster
  std::vector<INT4> blockStart;  // first position of each cluster's block
  std::vector<INT4> blockHead;   // by position: the cluster whose block starts there, or -1
  INT4& at(INT4 row, INT4 column) {
    return P[static_cast<size_t>(row - 1) + static_cast<size_t>(column - 1) * static_cast<size_t>(n)];
  }
  INT4 at(INT4 row, INT4 column) const {
    return P[static_cast<size_t>(row - 1) + static_cast<size_t>(column - 1) * static_cast<size_t>(n)];
  }
};

// DENDINIT: the order 1..n, every cluster a block of one at its own position.
void DENDINIT(INT4 n, DendrogramWork& w);
// DENDORDER: replays the steps, making the two blocks of each join adjacent
// (the smaller block moves, the right one of equal sizes), then DENDSORT.
void DENDORDER(const ClusterSteps& steps, DendrogramWork& w);
// DENDMOVE: moves `count` positions; mode 1 a block moving left (the item at
// `from` is put at `to`, those between shift right, and both advance), mode 2 a
// block moving right (the item at `from` is put at `to`, those between shift
// left). Block heads travel with their items.
void DENDMOVE(INT4 mode, INT4 from, INT4 to, INT4 count, DendrogramWork& w);
// DENDSORT: permutes the rows of columns 2..n so that row p belongs to the item
// at position p.
void DENDSORT(DendrogramWork& w);

// M, the top of the tree: the largest merge level for average, centroid, median
// and Ward linkage, which may join later at a lower level, else the last one.
double mDendrogramTop(INT4 linkage, INT4 n, const ClusterSteps& steps);

// DENDRO: item kind 1 observations, 2 variables; columns empty when the items
// have none.
void DENDRO(INT4 kind, INT4 n, INT4 linkage, const ClusterSteps& steps, double dmax, const std::vector<INT4>& columns,
            const DendrogramSettings& settings, WorkArea& WORK);
