// The sort kernels of the statistical side: three index sorts that order a
// permutation vector by keys that stay in place, an insertion sort of integer keys
// that carries companion values, and a reordering of sorted values by their
// distance from a target.
//
// Every argument is passed by reference; arrays are passed as the address of their
// first element. Positions and permutation entries count from 1: P[0] holds P(1),
// and the key that P(p) names is X[P(p) - 1]. Callers usually hand in storage of the
// work area; any array of the right type and length will do.
//
// The index sorts are quicksorts without recursion and without allocation. They
// never move the keys, so one key array can be sorted under several permutations.
// They are not stable. The missing value is an ordinary large number to them and
// sorts last.
#pragma once
#include "qvxtypes.h"

// Sets P to 1..N, then reorders P so that X(P(1)) <= X(P(2)) <= ... <= X(P(N)).
// X is not changed. N = 1 sets P(1) = 1; N <= 0 leaves P untouched.
void QSORTIX(const double* X, const INT4& N, INT4* P);

// The same result as QSORTIX.
void QSORTIXR(const double* X, const INT4& N, INT4* P);

// Reorders the given P(1..N) (it is not initialised here) so that
// K(P(1)) <= ... <= K(P(N)), comparing signed 32-bit integers. NK is the size of K;
// every entry of P must lie in 1..NK. Nothing happens for N < 2.
void QSORTIX2(const INT4* K, const INT4& NK, INT4* P, const INT4& N);

// Sorts K(1..N) ascending by straight insertion, moving V(i) with K(i). Equal keys
// keep their order. Nothing happens for N < 2.
void ISORTX(const INT4& N, INT4* K, double* V);

// V(1..N) ascending on entry; reorders V and its companion P together so that
// |V(i) - T| ascends. Values equally far from T keep their order, except that a V
// lying wholly at or below T is simply reversed. Nothing happens for N < 2 or when
// V(1) >= T.
void NEARSORT(const double& T, const INT4& N, double* V, INT4* P);
