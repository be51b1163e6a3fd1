// The starting point of the search and the first simplex around it.
//
// The start is the START values when given; otherwise the better of the best
// design run (the rows of the factor columns) and, for up to 7 factors, the best
// point of a diagonal grid from the centre of the design space toward each of its
// corners (9 points per corner); a tie goes to the design run. While the runs are
// evaluated the composite desirability of each is written to the DSTORE column. A
// run with a missing factor value is not evaluated: it cannot become the start and
// its DSTORE row holds the missing value.
//
// Without START, every design run and the best point of every segment of the grid
// that score above 0 are kept in pOtherStarts: the search climbs from each of them
// too (mMROptFindOptimum), so that a hill the climb from the start cannot see is
// not missed. With START the search climbs from START alone.
//
// The simplex is regular with edges of dCodedSpan / dStepDivisor coded units
// (coded units map a factor's smallest value to -1 and its largest to +1), placed
// with vertex 0 at the start and shifted back by a tenth of a factor's range on a
// side where it reaches the edge of the design space.
#pragma once
#include <span>

#include "doe/optimize/MROptimizer.h"

inline constexpr INT4 kMROptMostGridFactors = 7;

// Chooses the start into x (k values) and pStartX; fills the DSTORE column.
void mMROptStartPoint(MROptimizer& o, std::span<double> x);
// The recursive grid search: the first call passes depth -1; signs holds the
// corner chosen so far (one entry per factor). Appends the best point of each
// segment that scores above 0 to pOtherStarts.
void mMROptGridSearch(MROptimizer& o, INT4 depth, INT4 sign, std::span<double> signs, std::span<double> terms,
                      std::span<double> y, std::span<double> d);
// The unit regular simplex in k dimensions (vertex 0 at the origin), [factor][vertex].
MROptMatrix mMROptRegularSimplex(INT4 k);
// Places the simplex at the start s into pVertexX (the start is chosen first by
// mMROptMakeSimplex; mMROptPlaceSimplex takes it given).
void mMROptPlaceSimplex(MROptimizer& o, std::span<const double> s);
void mMROptMakeSimplex(MROptimizer& o);
// Places a fresh simplex of the same size for a restart of the climb from the point
// s inside the design space: vertex 0 at s itself and the others along each factor
// toward the side of s with the more room, or mirrored toward the side with the
// less, each coordinate kept inside the design space (so that the simplex reaches
// the edge near s); s stays a vertex even at the edge of the design space.
void mMROptPlaceRestartSimplex(MROptimizer& o, std::span<const double> s, bool mirrored);
