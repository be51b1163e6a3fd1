// What every character graph shares: the grid width on the output line, the box
// statistics of a sample, the nice scale of print positions, rounding to a unit, the
// median interval of a notch and the quoted text of a subcommand. The exploratory
// displays, the control charts and the data commands use them as well. Every
// argument is passed by reference.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// Widest character grid.
constexpr INT4 kGridWidthLimit = 130;

// Prepares a grid of `width` columns: width becomes min(width, 130); the output
// line's current and high-water columns become `start`, its right end column
// width + 1. A start below 1 or not below the width is the internal check ODOTBOX
// 299000 or 299400.
void OGRIDW(const INT4& start, INT4& width);

// Sorts X(1..N) ascending in place and gives its median, Tukey's hinges, the step
// 1.5 x (upper - lower hinge) and the adjacent values (the outermost values within
// a step of the hinges) with their ranks (from 1).
void OBOXSTAT(double* X, const INT4& N, double& median, double& lowerHinge, double& upperHinge, double& lowerAdjacent,
              double& upperAdjacent, INT4& lowerRank, INT4& upperRank, double& step);

// Chooses a scale of print positions for the values VMIN to VMAX: a nice increment
// INC (T x 10^P, T from 1, 1.2, 1.5, 1.6, 2, 2.5, 3, 3.5, 4, 5, 6, 7, 8, 10), an
// origin START (a multiple of 10 x INC) and the even index range I1..I2, index i
// standing for START + i x INC. INC > 0 on entry is a given increment; one too small
// for NPOS positions is enlarged with the forced line "* Increment increased to
// cover range". Mode 1 returns in NPOS the positions the data need; any other mode
// spreads the scale over all NPOS positions (not below zero for non-negative data).
// VMAX is raised to VMIN when smaller.
void OSCALE(const INT4& mode, const double& VMIN, double& VMAX, INT4& NPOS, double& INC, double& START, INT4& I1,
            INT4& I2);

// The nice increment of OSCALE for inc > 0: 10^P x the first of 1, 1.2, 1.5, 1.6, 2,
// 2.5, 3, 3.5, 4, 5, 6, 7, 8, 10 not below inc / 10^P, where 10^P <= inc < 10^(P+1)
// (any power, so that a huge range still finds an increment that covers it). With
// singleTable the mantissas are taken as single-precision constants.
double mNiceIncrement(double inc, bool singleTable);

// X rounded to the nearest multiple of U (U > 0), halves away from zero.
double OROUND(const double& X, const double& U);

// The interval at confidence 1 - alpha for the median of the sorted X(1..N) from
// the sign interval (interpolated between order statistics). Fewer than 2 values:
// message 24 with severity 4.
void OMEDCI(const double* X, const INT4& N, const double& alpha, const double& median, double& lower, double& upper);

// Reads the quoted text of the current subcommand line (its keyword already
// matched) into text(1..NMAX), blank-filled: NCHAR its length, IERR 1 for an error
// that cancels the command, IEND 1 when the subcommand ended with "." (the last of
// the list), 0 with ";". Typed at the terminal, faults are reported as warnings and
// the subcommand may be typed again (IERR 0, NCHAR 0).
void OGREAD(const INT4& NMAX, char* text, INT4& NCHAR, INT4& IERR, INT4& IEND, WorkArea& WORK);
