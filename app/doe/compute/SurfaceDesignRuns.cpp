// The runs of the Box-Behnken and central composite designs (see SurfaceDesign.h).
#include <array>

#include "doe/compute/SurfaceDesign.h"

namespace {

// The sub-designs of a Box-Behnken design: each entry names its factors by their
// digits (12 = factors 1 and 2; 124 = factors 1, 2 and 4).
const std::vector<INT4>& SubDesigns(INT4 K) {
  // The row is picked by K - 3, so K must be 3 to 7. BBDEBLOCK assigns blocks by run number for 4
  // and 5 factors, so the order of those entries matters too.
  static const std::array<std::vector<INT4>, 5> kTable = {{
      {12, 13, 23},
      {12, 34, 13, 24, 14, 23},
      {12, 34, 25, 13, 45, 23, 14, 35, 15, 24},
      {124, 235, 346, 145, 256, 136},
      {456, 167, 257, 124, 347, 135, 236},
  }};
  return kTable[static_cast<size_t>(K - 3)];
}

std::vector<INT4> Digits(INT4 entry) {
  std::vector<INT4> factors;
  for (; entry > 0; entry /= 10) factors.insert(factors.begin(), entry % 10);
  return factors;
}

}  // namespace

INT4 mBoxBehnkenFactorialRuns(INT4 K) {
  INT4 runs = 0;
  // A sub-design runs through all sign combinations of its factors: K = 3 gives 3 pairs of 4 runs,
  // 12 in all, and K = 6 gives 6 triples of 8, 48 in all.
  for (const INT4 entry : SubDesigns(K)) runs += INT4{1} << Digits(entry).size();
  return runs;
}

DesignArray BBDEBUILD(INT4 K, INT4 centre, bool blocked) {
  const INT4 shift = blocked ? 1 : 0;
  DesignArray d(mBoxBehnkenFactorialRuns(K) + centre, K + shift);
  INT4 row = 0;
  for (const INT4 entry : SubDesigns(K)) {
    const std::vector<INT4> factors = Digits(entry);
    const INT4 runs = INT4{1} << factors.size();
    for (INT4 r = 0; r < runs; ++r) {
      ++row;
      // Bit b of r is the sign of the b-th named factor, so the first one changes fastest. Unnamed
      // factors and the centre rows are not written here; BBDEBLOCK counts on their cells being 0.
      for (size_t b = 0; b < factors.size(); ++b) d.at(row, factors[b] + shift) = (r >> b) & 1 ? 1 : -1;
    }
  }
  return d;
}

// Needs a design built with blocked true, since column 1 takes the block, and rows still in build
// order, since the row number decides the block. The sort therefore comes last.
void BBDEBLOCK(INT4 K, DesignArray& design) {
  const INT4 factorial = mBoxBehnkenFactorialRuns(K);
  for (INT4 i = 1; i <= design.rows; ++i) {
    INT4 block = 0;
    if (i > factorial) {
      const INT4 k = i - factorial;  // the k-th centre point
      block = K == 4 ? (k - 1) % 3 + 1 : k % 2 == 1 ? 1 : 2;
    } else if (K == 4) {
      // Eight runs are two sub-designs without a common factor: 12 and 34 make block 1, 13 and 24
      // block 2, 14 and 23 block 3.
      block = (i - 1) / 8 + 1;
    } else if (K == 5) {
      block = i <= 20 ? 1 : 2;
    } else {
      INT4 product = 1;
      for (INT4 j = 2; j <= design.columns; ++j)
        if (design.at(i, j) != 0) product *= design.at(i, j);
      block = product < 0 ? 1 : 2;
    }
    design.at(i, 1) = block;
  }
  mSortRowsByBlock(design);
}

DesignArray CCDEBUILD(INT4 K, INT4 cubeRuns, INT4 centre, bool blocked) {
  const INT4 shift = blocked ? 1 : 0;
  DesignArray d(cubeRuns + 2 * K + centre, K + shift);
  const bool half = cubeRuns < (INT4{1} << K);
  const INT4 base = half ? K - 1 : K;
  for (INT4 r = 0; r < cubeRuns; ++r) {
    INT4 product = 1;
    for (INT4 j = 1; j <= base; ++j) {
      const INT4 v = (r >> (j - 1)) & 1 ? 1 : -1;
      d.at(r + 1, j + shift) = v;
      product *= v;
    }
    // In a half fraction the last factor is the product of the others: with K = 5 and 16 runs, run
    // 1 has -1 four times and so +1 in factor 5.
    if (half) d.at(r + 1, K + shift) = product;
  }
  for (INT4 f = 1; f <= K; ++f) {
    d.at(cubeRuns + 2 * f - 1, f + shift) = kStarLow;
    d.at(cubeRuns + 2 * f, f + shift) = kStarHigh;
  }
  return d;
}

void CCDEBLOCK(INT4 blocks, INT4 K, INT4 cubeRuns, INT4 cubeCentre, DesignArray& design) {
  const INT4 starEnd = cubeRuns + 2 * K;
  const auto factor = [&design](INT4 i, INT4 f) { return design.at(i, f + 1); };
  for (INT4 i = 1; i <= design.rows; ++i) {
    INT4 block = blocks;  // star rows, and centre rows beyond the cube's
    if (i <= cubeRuns) {
      if (blocks == 3) {
        INT4 product = 1;
        // In this half fraction factor 6 is the product of factors 1 to 5, so the product of all
        // six is +1 in every run and would put the whole cube in block 2.
        if (K == 6 && cubeRuns == 32) product = factor(i, 1) * factor(i, 2) * factor(i, 6);
        else
          for (INT4 f = 1; f <= K; ++f) product *= factor(i, f);
        block = product < 0 ? 1 : 2;
      } else if (blocks == 5) {
        const INT4 p1 = factor(i, 1) * factor(i, 2) * factor(i, 3) * factor(i, 6);
        const INT4 p2 = factor(i, 3) * factor(i, 4) * factor(i, 5) * factor(i, 6);
        block = (p1 < 0 ? 1 : 2) + (p2 < 0 ? 0 : 2);
      } else {
        block = 1;
      }
    } else if (i > starEnd && i - starEnd <= cubeCentre) {
      const INT4 k = i - starEnd;  // the k-th centre point, integer division as the blocks split them
      const INT4 cubeBlocks = blocks - 1;
      block = cubeBlocks;
      // With 6 cube centre points and 4 cube blocks the limits are 1, 3 and 4, so the blocks get
      // 1, 2, 1 and 2 points.
      for (INT4 b = 1; b < cubeBlocks; ++b)
        if (k <= b * cubeCentre / cubeBlocks) {
          block = b;
          break;
        }
    }
    design.at(i, 1) = block;
  }
  mSortRowsByBlock(design);
}
