// The product of two matrices stored column by column, in cache blocks.
//
// Element (i, j) of the product is 0 + a(i, 1) b(1, j) + a(i, 2) b(2, j) + ...,
// added in that order of k one term at a time, so every element is the very number
// a plain loop over k gives, to the last bit. The blocks only change which elements
// are worked on together: each element's partial sum waits in memory between blocks
// of k and goes on from there.
#pragma once
#include <cstddef>

// c (rows x cols) = a (rows x inner) times b (inner x cols); a(i, k) is
// a[k * rows + i], b(k, j) is b[j * inner + k] and c(i, j) is c[j * rows + i],
// counting from 0. c must not overlap a or b. Nothing is read when a dimension is 0;
// with inner 0 every element is 0.
void mMatrixProduct(const double* a, const double* b, double* c, size_t rows, size_t inner, size_t cols);
