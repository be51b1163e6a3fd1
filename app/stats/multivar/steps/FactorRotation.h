// The orthomax rotation of factor loadings: varimax (gamma 1), quartimax (0),
// equamax (m/2) and orthomax with a given gamma, on the Kaiser-normalised loadings
// (each variable's row scaled to length 1), by plane rotations of pairs of factors
// in sweeps until a whole sweep rotates no pair.
//
// Arrays by columns: element (i, k) of a p-row array at (i - 1) + (k - 1) * p.
#pragma once
#include "qvxtypes.h"

// L: p x m loadings (not changed). rotation: 1 varimax, 2 quartimax, 3 equamax (which
// writes gamma = m / 2 back), 4 orthomax with gamma as given. h receives the row
// lengths sqrt(sum_k L(i, k)^2); T (m x m) the product of the plane rotations, so
// that L T is the rotated loadings before they are ordered and signed; W is m x m
// work space. Lr receives the rotated loadings ordered by variance, largest first
// (equal variances keep their order), all signs changed when more than p / 2 of
// the first factor's loadings are negative; vr the rotated factors' variances. T is
// neither reordered nor signed. At most 1000 sweeps are made; the last is used.
void FACTROT(const double* L, const INT4& m, const INT4& p, const INT4& rotation, double& gamma, double* h, double* T,
             double* W, double* Lr, double* vr);
