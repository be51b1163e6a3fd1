// The simplex search of the multiple response optimizer.
//
// mMROptSearch prepares a filled optimizer (common factor list, arrays, the design
// space from the factor columns of the current worksheet), reads the models,
// builds the first simplex, climbs the composite desirability, reports, and
// finally erases the scratch columns the optimizer dialog's generated regressions
// left (MROptScratch.h).
//
// The climb (mMROptClimb) works on the optimizer's arrays alone. Each iteration
// reflects the worst vertex W through the centroid c of the others; a reflection
// better than the best vertex is tried expanded; a reflection that beats the
// second-worst vertex replaces W; otherwise the contraction c + 0.5 (c - x_W) (when
// W is at least as good as the reflection) or c + 0.5 (c - r) is tried, and when it
// does not reach its reference value the simplex shrinks toward the best vertex. A
// point outside the design space scores 0, a vertex there too. The search stops when the best vertex's
// composite desirability has not risen for five iterations per vertex in a row, or
// after more than i4MaxShrinks shrinks (the simplex has then closed in on its best
// vertex). The solution is never worse than a point the search scored: the best
// vertex, or the best point inside the design space evaluated on the way, the
// starting point included. A climb can stop short of the top (on a ridge, or where
// its simplex closed in on a point that is no optimum), so the search restarts it
// from the best point found until a restart gains nothing (mMROptFindOptimum), the
// last kind of restart being the first climb itself, so that a search started anew
// at the solution gains nothing either. Where the best point lies on a ridge, where
// a response's prediction sits at the kink of its desirability at the target
// (MROptRidge.h), the restarts also climb along the ridge.
// Without START the search then does the same from every other design run and
// grid segment's best point (pOtherStarts, MROptStart.h), since a climb never
// leaves the hill it started on; the best optimum of all is the solution. With
// START it keeps to START's hill: a restart along a ridge, whose trial points are
// moved onto the ridge, could otherwise cross a valley to another hill; there a
// point counts only where the way to it from the best vertex does not dip
// (mMROptClimb).
#pragma once
#include <span>
#include <vector>

#include "doe/optimize/MROptimizer.h"

struct MROptClimbCounts {
  INT4 iterations = 0;
  INT4 accepted = 0;
  INT4 shrinks = 0;
};

// 1 on success, 0 when memory ran out.
INT4 mMROptPrepare(MROptimizer& o);
// Allocates every array of the counts i4FactorCt, i4ResponseCt and i4TermCt (the
// allocation step of mMROptPrepare); 1 on success, 0 when memory ran out.
INT4 mMROptAllocate(MROptimizer& o);
// The climb from the evaluated simplex in pVertexX; sets i4BestVertex. With toEdge
// (the restarts) a trial point outside the design space is moved onto its edge, the
// nearest point inside, instead of scoring 0; with ridges (MROptRidge.h) it is moved
// onto the ridges of those responses and into the design space. With START (bStart)
// a climb along ridges keeps to one hill: a trial point or vertex counts only where
// the way to it (along the ridges) from the best vertex, or at first from `from`
// (the point the climb starts from) where one is given, does not dip below the
// lower of their values by more than dTolerance; otherwise it scores 0, as a point
// outside the design space does.
MROptClimbCounts mMROptClimb(MROptimizer& o, bool toEdge = false, std::span<const INT4> ridges = {},
                             std::span<const double> from = {});
// Makes the point x, whose composite desirability is D, the best vertex
// i4BestVertex when D is greater than that vertex's.
void mMROptKeepBetter(MROptimizer& o, std::span<const double> x, double D);
// The numbers of a column, rows 1 onward (none for a null column).
std::vector<double> mMROptColumnValues(const WorkVariable* column);
// Reads the models of every response into pCoef.
void mMROptReadModels(MROptimizer& o);
// The search from the evaluated first simplex in pVertexX, whose start is pStartX:
// the climb; the start when the climb ended below it; then restarts of the climb
// from the best point found, each from a fresh simplex of the same size with a
// vertex there (mMROptPlaceRestartSimplex). The restarts take five kinds in turn:
// trial points outside the design space moved onto its edge or scored 0 as in the
// first climb, each with the simplex toward the side with the more room and then
// mirrored, and last the first climb's own simplex (mMROptPlaceSimplex) and scoring.
// They end when five restarts in a row have not raised the best composite
// desirability by more than dTolerance relatively, or after kMROptMostRestarts;
// with no point above 0 there is no restart. Then, while some prediction at the
// best point lies at its kink and D is below 1, restarts along those ridges (trial
// points moved onto them, the simplex as placed and mirrored in turn) until two in a
// row gain nothing, and the five kinds again after any that gained. A restart never
// loses the best point: the result is the best vertex i4BestVertex. After that, the
// climb and its restarts from each point of pOtherStarts inside the design space
// (none with START), keeping the best.
inline constexpr INT4 kMROptMostRestarts = 200;
void mMROptFindOptimum(MROptimizer& o);
// 1 when the search ran and was reported, 0 when memory ran out (then nothing is
// reported and nothing is stored).
INT4 mMROptSearch(MROptimizer& o);
