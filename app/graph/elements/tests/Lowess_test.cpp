// The lowess smoother against R 4.2.2's lowess(x, y, f, iter, delta = 0). R stops
// its robustness passes early when the residuals vanish, which leaves the fits as
// they are; its weight borders 0.999 and 0.001 are double where ours are single
// precision, which moves only the borders. Tolerance 1E-9 relative.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "graph/elements/Lowess.h"

namespace lowess_test {

using Values = std::vector<double>;

// x <- 1:12; y <- c(2.1, 3.9, 6.2, 7.8, 30, 12.1, 13.8, 16.3, 18.1, 19.7, 22.4, 23.8)
const Values kX12 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
const Values kY12 = {2.1, 3.9, 6.2, 7.8, 30, 12.1, 13.8, 16.3, 18.1, 19.7, 22.4, 23.8};
// x <- 1:20; y <- c(3.2, 1.1, 4.8, 6.0, 3.9, 7.7, 9.4, 6.1, 10.3, 12.8, 9.9, 14.2,
//                   11.0, 16.5, 18.9, 13.7, 19.2, 22.5, 17.8, 24.1)
const Values kX20 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
const Values kY20 = {3.2, 1.1, 4.8, 6.0, 3.9, 7.7, 9.4, 6.1, 10.3, 12.8,
                     9.9, 14.2, 11.0, 16.5, 18.9, 13.7, 19.2, 22.5, 17.8, 24.1};
// Tied x: x <- c(1, 2, 2, 2, 3, 4, 4, 5, 6, 7); y <- c(1.5, 2.2, 3.1, 1.9, 4.4, 5.0, 6.2, 5.1, 7.7, 8.1)
const Values kXTied = {1, 2, 2, 2, 3, 4, 4, 5, 6, 7};
const Values kYTied = {1.5, 2.2, 3.1, 1.9, 4.4, 5.0, 6.2, 5.1, 7.7, 8.1};

struct Case {
  const char* name;
  const Values* x;
  const Values* y;
  double f;
  INT4 iter;
  Values fits;  // R: lowess(x, y, f = f, iter = iter, delta = 0)$y
};

void ExpectSmooth(const Case& c) {
  const INT4 n = static_cast<INT4>(c.x->size());
  Values fits(c.x->size(), -1.0), residuals(c.x->size(), -1.0);
  LOWSMOOTH(*c.x, *c.y, n, c.f, c.iter, 0.0, fits, residuals);
  for (size_t i = 0; i < fits.size(); ++i) {
    const double tolerance = 1e-9 * std::max(1.0, std::fabs(c.fits[i]));
    EXPECT_NEAR(fits[i], c.fits[i], tolerance) << c.name << " point " << i + 1;
    EXPECT_NEAR(residuals[i], (*c.y)[i] - c.fits[i], tolerance) << c.name << " residual " << i + 1;
  }
}

TEST(Lowess, AgreesWithR) {
  const Case cases[] = {
      {"outlier f 0.5 iter 2", &kX12, &kY12, 0.5, 2,
       {2.0537819586947781, 4.0445079559550612, 6.0236202686297258, 8.0238455467123764, 9.958694037877013,
        11.894365640629811, 13.978305059330717, 16.03543335765934, 18.050395493751413, 20.046103843687483,
        21.978426258172995, 23.936061647527044}},
      {"outlier f 0.8", &kX12, &kY12, 0.8, 2,
       {2.0436523219632075, 4.0258020397026284, 6.0100060936244297, 7.9980836290154764, 9.9885471389727201,
        12.002808044179849, 14.034312732399103, 16.039659809222467, 18.037179166364925, 20.016054067431789,
        21.989513421674054, 23.962523993923675}},
      {"outlier iter 0", &kX12, &kY12, 0.5, 0,
       {0.87957887035458415, 4.1415789228499431, 7.9915933657170388, 13.121564337082257, 15.716779717882515,
        17.115151780374308, 16.056214899420883, 16.040486922527098, 18.048722885942265, 20.052061908304523,
        21.994842991350062, 23.964079471287768}},
      {"outlier iter 4", &kX12, &kY12, 0.5, 4,
       {2.071647545636301, 4.0307391387517937, 5.9751500600845606, 7.9863924826654209, 9.9652545072719718,
        11.966726057287683, 14.04763770716556, 16.04383570437836, 18.049038409459737, 20.043037435927427,
        21.975988798023117, 23.934251952826138}},
      // Three points per window: the robustness passes drive every fit onto its y.
      {"outlier f 0.3", &kX12, &kY12, 0.3, 2, kY12},
      {"twenty f 0.3", &kX20, &kY20, 0.3, 2,
       {2.2237854369504242, 3.1445758793052452, 3.9462058118267893, 4.8734472814917309, 6.0881741204511499,
        6.8847467531836539, 7.7276998581157708, 8.9268991268135274, 9.7913660033319641, 10.916644183820784,
        11.91500939445358, 12.434501571792362, 13.991115080487432, 15.346077293776538, 16.392107109878761,
        17.818887983714866, 18.674782952721149, 19.918991142909821, 21.512260474419591, 22.857115864329955}},
      {"twenty f 0.3 iter 0", &kX20, &kY20, 0.3, 0,
       {2.1888682182531705, 3.1099108918172171, 3.9089011421819619, 4.8337549049640423, 6.0530202908698376,
        6.8314121920266073, 7.6578238734993356, 8.8533397517249437, 9.7340743658191489, 10.885231864396889,
        11.89605706533631, 12.367156798389567, 13.910921476813561, 15.194929470628562, 16.191059472233164,
        17.603951687015883, 18.465859991539393, 19.728526833253099, 21.329333251671805, 22.65592459230492}},
      // Tied x take one fit each.
      {"tied", &kXTied, &kYTied, 0.5, 2,
       {1.4999999999999989, 2.3583462511614908, 2.3583462511614908, 2.3583462511614908, 4.4000000000000004,
        5.1852922153376682, 5.1852922153376682, 6.1705493500004192, 7.1156750883173494, 8.2935401995560714}},
  };
  for (const Case& c : cases) ExpectSmooth(c);
}

// Points on a line: every residual is 0, every robustness weight 1, and the later
// passes repeat the first fit, which is the line itself (R: 5, 7, ..., 15).
TEST(Lowess, PointsOnALineAreTheirOwnSmoothWithZeroResiduals) {
  const Values x = {1, 2, 3, 4, 5, 6}, y = {5, 7, 9, 11, 13, 15};
  for (INT4 iter : {0, 2, 10}) {
    Values fits(6), residuals(6, -1.0);
    LOWSMOOTH(x, y, 6, 0.5, iter, 0.0, fits, residuals);
    for (size_t i = 0; i < 6; ++i) {
      EXPECT_NEAR(fits[i], y[i], 1e-9 * y[i]) << iter;
      EXPECT_EQ(residuals[i], 0.0) << iter;
    }
  }
}

// Fewer than three points: n = 1 is its own fit; n = 2 the line through both
// (R: lowess(c(1, 3), c(5, 8)) gives 5, 8); a span of 0 still fits two points.
TEST(Lowess, OneAndTwoPoints) {
  Values fits(2, -1.0), residuals(2, -1.0);
  LOWSMOOTH(Values{4.0}, Values{7.5}, 1, 0.5, 2, 0.0, fits, residuals);
  EXPECT_EQ(fits[0], 7.5);
  EXPECT_EQ(residuals[0], 0.0);
  for (double f : {0.0, 0.5}) {
    LOWSMOOTH(Values{1.0, 3.0}, Values{5.0, 8.0}, 2, f, 2, 0.0, fits, residuals);
    EXPECT_NEAR(fits[0], 5.0, 1e-12) << f;
    EXPECT_NEAR(fits[1], 8.0, 1e-12) << f;
  }
}

// A window whose x are all equal (h = 0) gives the weighted mean of its y; a
// window whose robustness weights are all 0 reports no fit.
TEST(Lowess, LocalFitEdges) {
  const Values x = {2, 2, 2, 5}, y = {1, 4, 7, 100};
  Values w(4), rw = {1, 1, 1, 1};
  double ys = -1.0;
  bool ok = false;
  LOWLOCFIT(x, y, 4, 2.0, ys, 1, 3, w, false, rw, ok);
  EXPECT_TRUE(ok);
  EXPECT_NEAR(ys, 4.0, 1e-12);
  rw = {0, 0, 0, 0};
  ys = -1.0;
  LOWLOCFIT(x, y, 4, 2.0, ys, 1, 3, w, true, rw, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(ys, -1.0);
}

}  // namespace lowess_test
