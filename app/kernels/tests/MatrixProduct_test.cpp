// The blocked matrix product: products worked by hand, a sum whose value depends on
// the order of its terms, signed zeros, infinities and NaNs, and shapes that end on
// part tiles and cross the blocks of k and of rows, every element compared bit for
// bit with the sum 0 + a(i, 1) b(1, j) + a(i, 2) b(2, j) + ... in order of k.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "kernels/MatrixProduct.h"

namespace {

// The product by the plain loop over k in order, column by column.
std::vector<double> SumInOrder(const std::vector<double>& a, const std::vector<double>& b, size_t rows, size_t inner,
                            size_t cols) {
  std::vector<double> c(rows * cols);
  for (size_t j = 0; j < cols; ++j)
    for (size_t i = 0; i < rows; ++i) {
      double s = 0.0;
      for (size_t k = 0; k < inner; ++k) s += a[k * rows + i] * b[j * inner + k];
      c[j * rows + i] = s;
    }
  return c;
}

std::vector<uint64_t> ProductBits(const std::vector<double>& x) {
  std::vector<uint64_t> bits;
  for (const double v : x) bits.push_back(std::bit_cast<uint64_t>(v));
  return bits;
}

std::vector<double> Multiplied(const std::vector<double>& a, const std::vector<double>& b, size_t rows, size_t inner,
                            size_t cols) {
  std::vector<double> c(rows * cols, -99.0);
  mMatrixProduct(a.data(), b.data(), c.data(), rows, inner, cols);
  return c;
}

TEST(MatrixProduct, WorkedByHand) {
  // a = [1 2 3; 4 5 6] (2 x 3), b = [7 8; 9 10; 11 12] (3 x 2), column by column.
  const std::vector<double> a = {1, 4, 2, 5, 3, 6}, b = {7, 9, 11, 8, 10, 12};
  EXPECT_EQ(Multiplied(a, b, 2, 3, 2), (std::vector<double>{58, 139, 64, 154}));
  // A column times a row: the outer product.
  EXPECT_EQ(Multiplied({1, 2, 3}, {4, 5}, 3, 1, 2), (std::vector<double>{4, 8, 12, 5, 10, 15}));
  // No terms: every element is 0.
  EXPECT_EQ(Multiplied({}, {}, 2, 0, 3), (std::vector<double>(6, 0.0)));
}

// 1e16 + 1 rounds back to 1e16, so the terms 1e16, 1, -1e16 in order of k give 0,
// while the same terms in the order 1e16, -1e16, 1 give 1.
TEST(MatrixProduct, AddsTheTermsInOrderOfK) {
  const std::vector<double> a = {1e16, 1.0, -1e16}, b = {1.0, 1.0, 1.0};
  EXPECT_EQ(Multiplied(a, b, 1, 3, 1), std::vector<double>{0.0});
  EXPECT_EQ(Multiplied({1e16, -1e16, 1.0}, b, 1, 3, 1), std::vector<double>{1.0});
}

// The sum starts at +0: a single term -0 gives +0; +infinity and NaN go through.
TEST(MatrixProduct, SignedZerosInfinitiesAndNaNs) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<double> c = Multiplied({-1.0}, {0.0, inf, -inf, nan}, 1, 1, 4);
  EXPECT_FALSE(std::signbit(c[0]));
  EXPECT_EQ(c[0], 0.0);
  EXPECT_EQ(c[1], -inf);
  EXPECT_EQ(c[2], inf);
  EXPECT_TRUE(std::isnan(c[3]));
  const std::vector<double> a = {inf, 1.0, 2.0, 3.0}, b = {1.0, -1.0, 0.0, 1.0};
  EXPECT_EQ(ProductBits(Multiplied(a, b, 2, 2, 2)), ProductBits(SumInOrder(a, b, 2, 2, 2)));
}

// Shapes on and off the tiles of 4, across the block of 256 k's and of 128 rows;
// values of many magnitudes and both signs, so that another order of the terms
// would show in the last bits.
TEST(MatrixProduct, AgreesBitForBitWithTheSumInOrder) {
  struct Shape {
    size_t rows, inner, cols;
  };
  const Shape shapes[] = {{1, 1, 1},     {3, 5, 2},    {4, 4, 4},     {5, 7, 9},     {1, 300, 1},
                          {129, 300, 7}, {8, 513, 5},  {130, 257, 131}, {300, 300, 300}, {2, 1, 300}};
  std::mt19937_64 random(168);
  std::uniform_real_distribution<double> uniform(-1.0, 1.0);
  for (const Shape& s : shapes) {
    SCOPED_TRACE(testing::Message() << s.rows << " x " << s.inner << " times " << s.inner << " x " << s.cols);
    std::vector<double> a(s.rows * s.inner), b(s.inner * s.cols);
    for (double& v : a) v = std::ldexp(uniform(random), static_cast<int>(random() % 40) - 20);
    for (double& v : b) v = std::ldexp(uniform(random), static_cast<int>(random() % 40) - 20);
    EXPECT_EQ(ProductBits(Multiplied(a, b, s.rows, s.inner, s.cols)), ProductBits(SumInOrder(a, b, s.rows, s.inner, s.cols)));
  }
}

}  // namespace
