// The blocked matrix product (see MatrixProduct.h).
//
// Both factors are first copied into panels: a in panels of 4 rows, each row
// panel's 4 values of one k side by side and the k's in order; b in panels of 4
// columns, each value written twice so that one load gives a pair of registers the
// same factor. A tile of 4 x 4 elements of the product then takes, for each k, two
// loads of a and four of b, all in order in memory, and keeps its 16 sums in eight
// registers of two values. Rows and columns beyond the matrix are padded with zeros
// and their sums dropped. The k's come in blocks of kInnerBlock and the rows in
// blocks of kRowBlock panels, so that the panels a tile reads stay in the caches;
// between blocks of k a tile's sums wait in the tile store.
#include "kernels/MatrixProduct.h"

#include <algorithm>
#include <vector>

namespace {

// Two doubles worked on together (one SSE2 register).
typedef double Pair __attribute__((vector_size(16)));

constexpr size_t kPanel = 4;         // rows of an a panel, columns of a b panel
constexpr size_t kInnerBlock = 256;  // k's of one pass over the tiles
constexpr size_t kRowBlock = 32;     // row panels of one pass (128 rows)

size_t Panels(size_t n) { return (n + kPanel - 1) / kPanel; }

// a's row panels into A: pair (p * inner + k) * 2 + h holds a(4p + 2h, k) and
// a(4p + 2h + 1, k).
void RowPanels(const double* a, size_t rows, size_t inner, Pair* A) {
  std::fill(A, A + Panels(rows) * inner * 2, Pair{0.0, 0.0});
  for (size_t k = 0; k < inner; ++k) {
    const double* column = a + k * rows;
    for (size_t i = 0; i < rows; ++i) A[((i / kPanel) * inner + k) * 2 + (i % kPanel) / 2][i % 2] = column[i];
  }
}

// b's column panels into B: pair (q * inner + k) * 4 + j holds b(k, 4q + j) twice.
void ColumnPanels(const double* b, size_t inner, size_t cols, Pair* B) {
  std::fill(B, B + Panels(cols) * inner * kPanel, Pair{0.0, 0.0});
  for (size_t j = 0; j < cols; ++j) {
    const double* column = b + j * inner;
    for (size_t k = 0; k < inner; ++k) {
      const double v = column[k];
      B[((j / kPanel) * inner + k) * kPanel + j % kPanel] = Pair{v, v};
    }
  }
}

// Adds the terms of k's 0..count-1 of the panels to the 4 x 4 sums of a tile (pair
// j * 2 + h: rows 2h and 2h + 1 of column j), which start at 0 when `first`.
void Tile(const Pair* a, const Pair* b, size_t count, Pair* sums, bool first) {
  const Pair zero = {0.0, 0.0};
  Pair s00 = first ? zero : sums[0], s01 = first ? zero : sums[1];
  Pair s10 = first ? zero : sums[2], s11 = first ? zero : sums[3];
  Pair s20 = first ? zero : sums[4], s21 = first ? zero : sums[5];
  Pair s30 = first ? zero : sums[6], s31 = first ? zero : sums[7];
  for (size_t k = 0; k < count; ++k) {
    const Pair a0 = a[2 * k], a1 = a[2 * k + 1];
    const Pair b0 = b[4 * k], b1 = b[4 * k + 1], b2 = b[4 * k + 2], b3 = b[4 * k + 3];
    s00 += a0 * b0;
    s01 += a1 * b0;
    s10 += a0 * b1;
    s11 += a1 * b1;
    s20 += a0 * b2;
    s21 += a1 * b2;
    s30 += a0 * b3;
    s31 += a1 * b3;
  }
  sums[0] = s00;
  sums[1] = s01;
  sums[2] = s10;
  sums[3] = s11;
  sums[4] = s20;
  sums[5] = s21;
  sums[6] = s30;
  sums[7] = s31;
}

}  // namespace

void mMatrixProduct(const double* a, const double* b, double* c, size_t rows, size_t inner, size_t cols) {
  if (rows == 0 || cols == 0) return;
  if (inner == 0) {
    std::fill(c, c + rows * cols, 0.0);
    return;
  }
  // One allocation for the panels of a and b and the tile store.
  const size_t rowPanels = Panels(rows), colPanels = Panels(cols);
  const size_t aPairs = rowPanels * inner * 2, bPairs = colPanels * inner * kPanel;
  std::vector<Pair> store(aPairs + bPairs + rowPanels * colPanels * 8);
  Pair* const A = store.data();
  Pair* const B = A + aPairs;
  Pair* const tiles = B + bPairs;
  RowPanels(a, rows, inner, A);
  ColumnPanels(b, inner, cols, B);
  for (size_t k0 = 0; k0 < inner; k0 += kInnerBlock) {
    const size_t count = std::min(kInnerBlock, inner - k0);
    for (size_t p0 = 0; p0 < rowPanels; p0 += kRowBlock) {
      const size_t p1 = std::min(rowPanels, p0 + kRowBlock);
      for (size_t q = 0; q < colPanels; ++q) {
        const Pair* bPanel = B + (q * inner + k0) * kPanel;
        for (size_t p = p0; p < p1; ++p)
          Tile(A + (p * inner + k0) * 2, bPanel, count, tiles + (q * rowPanels + p) * 8, k0 == 0);
      }
    }
  }
  for (size_t j = 0; j < cols; ++j)
    for (size_t i = 0; i < rows; ++i)
      c[j * rows + i] = tiles[((j / kPanel) * rowPanels + i / kPanel) * 8 + (j % kPanel) * 2 + (i % kPanel) / 2][i % 2];
}
