// The dendrogram of CLUO and CLUV: the reading of DEND and of its own lines, and
// the order of the items along the horizontal axis, which keeps every cluster
// together, and the drawing: the joins in the line attributes of each final
// cluster on one panel or one graph per final cluster, with the items' tick
// labels, the similarity or distance axis, the axis titles and cluster labels.
// DENDRO draws after the command's printed and stored results.
#pragma once
#include <string>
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

// ------------------------------------------------------------------ the drawing
// What the drawing reads besides the order matrix: the steps with their merge
// levels, the node positions X(c) of the clusters formed at step c - 1 (index c,
// element 0 unused) and the vertical scale's top M (1 + 0.05).
struct DendrogramPicture {
  const ClusterSteps* steps = nullptr;
  std::vector<double> X;
};
// DENDXPOS: the horizontal position of the cluster of `size` represented at
// position p when step c - 1 joins it: p for a single item or the first step,
// else X of the step that formed it.
double DENDXPOS(INT4 size, INT4 p, INT4 c, const DendrogramWork& w, const DendrogramPicture& d);
// The merge level at which the cluster represented at position p was formed
// before step c - 1; 0 for a single item.
double mDendrogramBase(INT4 p, INT4 c, const DendrogramWork& w, const DendrogramPicture& d);
// DENDFIRST: the first position of the block of the cluster represented at p
// when step s joins it.
INT4 DENDFIRST(INT4 s, INT4 p, const DendrogramWork& w);
// DENDMARK: negates the order-matrix entries of positions first..last from
// column c on.
void DENDMARK(INT4 first, INT4 last, INT4 c, DendrogramWork& w);
// A final cluster's block within the panel: its first and last positions and
// the column (step + 1) where it joins above the cut; false when no unmarked
// block is left.
struct DendrogramPart {
  INT4 first = 0, last = 0, column = 0;
};
bool mDendrogramPart(INT4 K, DendrogramWork& w, DendrogramPart& part);
// One line of the drawing in (position, level) units.
struct DendrogramSegment {
  double x1, y1, x2, y2;
};
// DENDLINES' geometry: the joins of columns c1..c2 among positions f..l, each a
// horizontal line at its level and the vertical lines rising from the joined
// clusters; group 0 (the joins above the cut) draws no vertical line from 0.
// Sets X of every join it draws.
std::vector<DendrogramSegment> mDendrogramLines(INT4 group, INT4 c1, INT4 c2, INT4 f, INT4 l, const DendrogramWork& w,
                                                DendrogramPicture& d);
// The horizontal tick labels of c items: their kind (1 numbers, 2 names), the
// text size factor, the label direction (0 0: unchanged) and the height of the
// axis title; kind 0 (no labels) above 80 items.
struct DendrogramXLabels {
  INT4 kind = 1;
  double size = 1.0, direction[2] = {0.0, 0.0};
  INT4 alignment[2] = {-9, -9};  // -9: the tick drawer's own
  double offset = 0.0;           // times the label text size below the axis; 0: none
  double titleHeight = 0.1;
};
DendrogramXLabels mDendrogramXLabels(INT4 c, INT4 itemKind, bool haveColumns);
// DENDYLAB's four labels of the vertical axis: i M / 3 (distance) or
// (1 - i (M / 3) / dmax) 100 (similarity), with two decimals.
std::vector<std::string> mDendrogramYLabels(INT4 axisKind, double M, double dmax);
// The cluster label of a graph of one final cluster: "Cluster" and the number
// from the ninth character on.
std::string mDendrogramClusterLabel(INT4 cluster);
// DENDDRAW: the graph or graphs of the dendrogram.
void DENDDRAW(INT4 itemKind, INT4 K, double dmax, const std::vector<INT4>& columns, const DendrogramSettings& settings,
              DendrogramWork& w, DendrogramPicture& d, WorkArea& WORK);
