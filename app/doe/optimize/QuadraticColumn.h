// Quadratic columns: a numeric column holding one fitted full quadratic model,
// written by the response-surface regression and by QMER, read by MROP.
//
// Rows from 1: f (factors), b (blocks, 0 counts as 1), a row the optimizer does not
// read, the f factor column numbers, the constant, b'-1 block effects, f linear, f
// squared and f(f-1)/2 cross-product coefficients (pairs (1,2), (1,3), ..., (f-1,f)
// of the model's own factor order). The functions here work on the column's values
// as a plain list (element 0 is row 1), so that they can be used and tested apart
// from the worksheet.
//
// The common term order over k factors (ascending column numbers, positions from
// 0): the constant, x_0..x_{k-1}, their squares, then the cross products (0,1),
// (0,2), ..., (0,k-1), (1,2), ..., (k-2,k-1).
#pragma once
#include <span>
#include <vector>

#include "qvxtypes.h"

inline constexpr INT4 kQuadMostFactors = 9;
inline constexpr INT4 kQuadMostBlocks = 64;
inline constexpr INT4 kQuadMostColumn = 1000;

// Number of terms of a full quadratic model in k factors: 1 + 2k + k(k-1)/2.
INT4 mQuadTermCount(INT4 k);
// Position of the cross product of factors p < q in the common term order.
INT4 mQuadCrossPosition(INT4 k, INT4 p, INT4 q);
// Length of a valid column with f factors and b blocks.
INT4 mQuadColumnLength(INT4 f, INT4 b);

// 0 when the values form a valid quadratic column, else the message number: 176
// for fewer than 2 rows or a wrong length, 174 for f not from 1 to 9 or a factor
// column named twice, 175 for b not from 0 to 64, 3 for a factor column number
// that is not a whole number from 1 to 1000. f and b are checked as they stand,
// before they are truncated, so a missing value or a huge number is never taken
// for a count.
INT4 mQuadColumnCheck(std::span<const double> values);

// The model's factor column numbers in its own order (the column must be valid).
std::vector<INT4> mQuadFactors(std::span<const double> values);
// Adds the model's factor columns to the list, keeping it ascending and distinct.
void mQuadJoinFactors(std::span<const double> values, std::vector<INT4>& common);
// The model's coefficients in the common term order over `common`: block effects
// skipped, every term of a factor the model lacks 0.
std::vector<double> mQuadCoefficients(std::span<const double> values, const std::vector<INT4>& common);
// The term vector of the point x (k values): 1, x, x squared, cross products.
void mQuadTerms(std::span<const double> x, std::span<double> terms);
