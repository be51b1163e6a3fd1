// Correspondence analysis against R 4.2.2. The expected values come from a hand
// computation in R: P = N / n, masses r and c, S = D_r^-1/2 (P - r c') D_c^-1/2,
// svd(S): principal inertias d^2, standard coordinates D_r^-1/2 U and D_c^-1/2 V,
// principal coordinates those times d; MASS::corresp(N, nf = K) gives the same
// cor^2, rscore and cscore. Total inertia: chisq.test(N, correct = FALSE)$statistic
// / sum(N). Each component's sign is free (it is the eigen routines'), so every
// coordinate of a component is compared with one sign, the same for rows and
// columns.
//
// Tolerances: the principal inertias are eigenvalues of S'S found by TRED2/TQL2,
// good to a few units of 1e-16 of the largest, so 1e-12; the coordinates depend on
// the eigenvectors (gaps between inertias of at least 0.009 here), so 1e-10
// relative to the largest coordinate of the set.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "multivar_test_support.h"
#include "interp/SessionServices.h"
#include "stats/multivar/CaCompute.h"
#include "stats/multivar/CaTables.h"

namespace ca_test {

using mvtest::Concat;
using mvtest::Lines;

struct Case {
  const char* name;
  INT4 I, J;
  std::vector<double> rows;  // the table row by row
  double T;
  std::vector<double> lambda, F, Rs, G, Cs;  // coordinates by columns, K components
};

// The 4 x 3 example; the smoking data of the correspondence-analysis literature
// (staff groups by smoking habit); apply(HairEyeColor, c(1, 2), sum).
const Case kCases[] = {
    {"example", 4, 3, {20, 12, 4, 10, 25, 8, 5, 9, 22, 8, 6, 15}, 0.27569709931381264,
     {0.20184153654913639, 0.073855562764676322},
     {-0.52659931529277471, -0.28173250040274317, 0.57857257414167584, 0.35322276547439663, 0.31663603589920181,
      -0.37352452419620158, -0.020877060769484264, 0.18669763571609771},
     {-1.1721279397690838, -0.62709260280648693, 1.2878123074629126, 0.78621878219658869, 1.1651148401043576,
      -1.3744454734850686, -0.07682060966689841, 0.6869849332451522},
     {-0.39499239601300618, -0.25836974782779676, 0.6208142839919325, 0.34115391825263242, -0.32594682006549236,
      0.046522778745763285},
     {-0.87919146477768206, -0.57509075956865063, 1.3818357649593909, 1.2553324569867534, -1.1993754155765921,
      0.17118828488882379}},
    {"smoke", 5, 4, {4, 2, 3, 2, 4, 3, 7, 4, 25, 10, 12, 4, 18, 24, 33, 13, 10, 6, 7, 2}, 0.08518986047784069,
     {0.074759105885755711, 0.010017180512228774, 0.00041357407985622498},
     {-0.06576838388025906, 0.25895842143040226, -0.38059488705021305, 0.23295190822271838, -0.20108912188410918,
      -0.19373700362161017, -0.24330457490146229, -0.010659907204889494, 0.057743907753215765,
      0.078911230929216591, 0.070981028412563762, -0.033705189737183019, -0.0051557574972504712,
      0.0033053709190992717, -0.0080810762315949875},
     {-0.2405387893570172, 0.94710469544272868, -1.3919732851153093, 0.85198946174985357, -0.73545571712592872,
      -1.9357079271212156, -2.4309583896603875, -0.10650761854035151, 0.57694368082189196, 0.7884353138180733,
      3.4903230976769013, -1.6573724681403672, -0.25352210134347647, 0.1625337463169198, -0.39736768621164925},
     {-0.39330844857871849, 0.099455920793376937, 0.19632095639529029, 0.29377598524367521, -0.030492071109187353,
      0.14106428920014946, 0.0073591085867477013, -0.1977656563489861, -0.00089048268610865779,
      0.021998034929648479, -0.025659086695107833, 0.026210849884604915},
     {-1.4384713821956689, 0.3637463074291381, 0.71801680975939597, 1.0744451309816836, -0.30465911342201651,
      1.4094326728195095, 0.073527950580548673, -1.9759598917651564, -0.043787366243009856, 1.0817010000501079,
      -1.2617245052676205, 1.2888561466064303}},
    {"hair-eye", 4, 4, {68, 20, 15, 5, 119, 84, 54, 29, 26, 17, 14, 14, 7, 94, 10, 16}, 0.23359770544933828,
     {0.20877265165116021, 0.022226614573975588, 0.0025984392242024645},
     {-0.50456243007389923, -0.14825270161060344, -0.12952326153059135, 0.83534776911248587, 0.21482045507894151,
      -0.032666345452604932, -0.3196423960332675, 0.069579336765994565, -0.055509089636409659,
      0.048804135233062734, -0.083151173229831218, -0.016214706272485602},
     {-1.1042772015551241, -0.32446347309998169, -0.28347252243561905, 1.8282286627360407, 1.4409170257532995,
      -0.21911085382674747, -2.1440145000515072, 0.46670625918701086, -1.0889497088944571, 0.95741524861957417,
      -1.6312183549748791, -0.31809204205811187},
     {-0.49215767249463688, 0.54741388671758773, -0.21259692749961448, 0.16175338378129528, 0.088321513449142519,
      0.082954282122430764, -0.16739108741070827, -0.33903957009278307, -0.021611305194761333,
      0.0047094079912537914, 0.10051828389043752, -0.087597437141918033},
     {-1.0771283490660648, 1.1980612088545231, -0.46528620873359039, 0.35401084848493297, 0.59242017908584144,
      0.55641925451386121, -1.1227825940542495, -2.2741218417550026, -0.42395983531368148, 0.092386823396528428,
      1.9719176930847282, -1.718442948720676}},
};

// The table by columns.
std::vector<double> ByColumns(INT4 I, INT4 J, const std::vector<double>& rows) {
  std::vector<double> N(rows.size());
  for (INT4 i = 0; i < I; ++i)
    for (INT4 j = 0; j < J; ++j) N[static_cast<size_t>(i + j * I)] = rows[static_cast<size_t>(i * J + j)];
  return N;
}

// Masses, total inertia and decomposition of a table as the command computes them.
struct Analysis {
  INT4 I, J;
  std::vector<double> N, rowTotals, columnTotals, r, c, E, D, C, R;
  double n = 0.0, T = 0.0;
  CaSolution s;
  bool ok = false;
  Analysis(INT4 rows, INT4 columns, const std::vector<double>& table)
      : I(rows), J(columns), N(ByColumns(rows, columns, table)), rowTotals(I), columnTotals(J), r(I), c(J),
        E(N.size()), D(N.size()), C(N.size()), R(N.size()) {
    RESERR();
    ok = CATOTALS(I, J, N.data(), rowTotals.data(), columnTotals.data(), n);
    CAPROFILE(2, I, 1, rowTotals.data(), &n, r.data());
    CAPROFILE(2, J, 1, columnTotals.data(), &n, c.data());
    ok = ok && CAEXPECT(I, J, N.data(), r.data(), c.data(), n, E.data(), D.data(), C.data(), R.data(), T) &&
         CADECOMP(I, J, n, N.data(), r.data(), c.data(), s);
  }
};

// Component k's columns of got against want, with one sign for all four sets.
void ExpectComponents(const CaSolution& s, const Case& e, INT4 I, INT4 J) {
  const INT4 K = static_cast<INT4>(e.lambda.size());
  ASSERT_EQ(s.K, K) << e.name;
  for (INT4 k = 0; k < K; ++k) {
    EXPECT_NEAR(s.lambda[static_cast<size_t>(k)], e.lambda[static_cast<size_t>(k)], 1e-12) << e.name << " " << k;
    const double sign = s.Cs[static_cast<size_t>(k * J)] * e.Cs[static_cast<size_t>(k * J)] < 0 ? -1.0 : 1.0;
    const auto expect = [&](const std::vector<double>& got, const std::vector<double>& want, INT4 points,
                            const char* what) {
      double scale = 0.0;
      for (INT4 i = 0; i < points; ++i) scale = std::max(scale, std::fabs(want[static_cast<size_t>(i + k * points)]));
      for (INT4 i = 0; i < points; ++i) {
        const size_t at = static_cast<size_t>(i + k * points);
        EXPECT_NEAR(got[at], sign * want[at], 1e-10 * scale) << e.name << " " << what << " " << i + 1 << "," << k + 1;
      }
    };
    expect(s.F, e.F, I, "F");
    expect(s.Rs, e.Rs, I, "Rs");
    expect(s.G, e.G, J, "G");
    expect(s.Cs, e.Cs, J, "Cs");
  }
}

class CaTest : public mvtest::CommandTest {};

TEST_F(CaTest, DecompositionEqualsRsSvdOfTheStandardizedResiduals) {
  for (const Case& e : kCases) {
    const Analysis a(e.I, e.J, e.rows);
    ASSERT_TRUE(a.ok) << e.name;
    EXPECT_NEAR(a.T, e.T, 1e-14) << e.name;
    double sum = 0.0, shares = 0.0;
    for (double l : a.s.lambda) sum += l;
    for (double x : a.R) shares += x;
    EXPECT_NEAR(sum, a.T, 1e-14) << e.name;  // the non-trivial inertias make up T
    EXPECT_NEAR(shares, 1.0, 1e-14) << e.name;
    ExpectComponents(a.s, e, e.I, e.J);
  }
}

// A 2 x 2 table has one component holding all of T = chisq / n (R: 0.2142857...);
// in the 3 x 2 table (1, 1), (1, 3), (3, 1) the first row's profile is the average
// profile: its chi-square distances are 0, yet the analysis goes on, with one
// principal inertia of chisq / n = 0.2 and the first row at the origin.
TEST_F(CaTest, OneComponentTablesAndARowAtTheAverageProfile) {
  const Analysis two(2, 2, {10, 4, 3, 9});
  ASSERT_TRUE(two.ok);
  ASSERT_EQ(two.s.K, 1);
  EXPECT_NEAR(two.s.lambda[0], 0.21428571428571427, 1e-14);
  EXPECT_NEAR(two.T, 0.21428571428571427, 1e-14);
  const Analysis average(3, 2, {1, 1, 1, 3, 3, 1});
  ASSERT_TRUE(average.ok);
  ASSERT_EQ(average.s.K, 1);
  EXPECT_NEAR(average.s.lambda[0], 0.2, 1e-14);
  EXPECT_EQ(average.C[0] + average.C[3], 0.0);
  EXPECT_NEAR(average.s.F[0], 0.0, 1e-14);
}

// A supplementary row equal to active row 2 of the example sits where that row
// does, with its mass 43 / 144 and absolute inertia; a supplementary column
// (3, 7, 2, 9) by the transition formula g = sum_i (x_i / x+) Rs(i, k) in R, with
// mass 21 / 144 and absolute inertia sum((x - r x+)^2 / (r x+)) / n.
TEST_F(CaTest, SupplementaryPointsFollowTheTransitionFormulas) {
  const Case& e = kCases[0];
  const Analysis a(e.I, e.J, e.rows);
  ASSERT_TRUE(a.ok);
  const CaSupplementary row = CaPlaceSupplementary({10, 25, 8}, 1, 3, 2, a.s.Cs, a.c.data(), a.s.lambda, a.n);
  EXPECT_NEAR(row.mass[0], 43.0 / 144.0, 1e-15);
  EXPECT_NEAR(row.inertia[0], 0.065364112460033041, 1e-14);
  EXPECT_NEAR(row.inertia[0], a.R[1] * a.T + a.R[5] * a.T + a.R[9] * a.T, 1e-14);
  for (INT4 k = 0; k < 2; ++k) {
    EXPECT_NEAR(row.principal[static_cast<size_t>(k)], a.s.F[static_cast<size_t>(1 + 4 * k)], 1e-13) << k;
    EXPECT_NEAR(row.standard[static_cast<size_t>(k)], a.s.Rs[static_cast<size_t>(1 + 4 * k)], 1e-13) << k;
  }
  const CaSupplementary column = CaPlaceSupplementary({3, 7, 2, 9}, 1, 4, 2, a.s.Rs, a.r.data(), a.s.lambda, a.n);
  const double sign = a.s.Cs[0] * e.Cs[0] < 0 ? -1.0 : 1.0, sign2 = a.s.Cs[3] * e.Cs[3] < 0 ? -1.0 : 1.0;
  EXPECT_NEAR(column.mass[0], 21.0 / 144.0, 1e-15);
  EXPECT_NEAR(column.inertia[0], 0.058630925862281108, 1e-14);
  EXPECT_NEAR(column.principal[0], sign * 0.083121981702022063, 1e-12);
  EXPECT_NEAR(column.principal[1], sign2 * -0.0045976482957064118, 1e-12);
  EXPECT_NEAR(column.standard[0], sign * 0.18501656635794606, 1e-11);
  EXPECT_NEAR(column.standard[1], sign2 * -0.016917809887606515, 1e-11);
}

const Lines kExample = Concat({{"SET C1", "20 10 5 8", "END"}, {"SET C2", "12 25 9 6", "END"},
                               {"SET C3", "4 8 22 15", "END"}});

// The command stores the four coordinate sets one column per component, with the
// supplementary points after the active ones; a third RPCO column past the two
// components is left as it was.
TEST_F(CaTest, CommandStoresCoordinatesWithSupplementaryPointsLast) {
  Run(Concat({kExample, {"SET C4", "10 25 8", "END", "SET C5", "3 7 2 9", "END", "SET C13", "7 7", "END",
                         "CA C1-C3;", "CONT;", "RSUP C4;", "CSUP C5;", "RPCO C11-C13;", "RSCO C21 C22;",
                         "CPCO C31 C32;", "CSCO C41 C42."}}));
  const Case& e = kCases[0];
  const double sign[2] = {mvtest::CommandTest::Column(41)[0] * e.Cs[0] < 0 ? -1.0 : 1.0,
                          mvtest::CommandTest::Column(42)[0] * e.Cs[3] < 0 ? -1.0 : 1.0};
  for (INT4 k = 0; k < 2; ++k) {
    const std::vector<double> F = Column(11 + k), Rs = Column(21 + k), G = Column(31 + k), Cs = Column(41 + k);
    ASSERT_EQ(F.size(), 5u);
    ASSERT_EQ(G.size(), 4u);
    for (INT4 i = 0; i < 4; ++i) {
      EXPECT_NEAR(F[static_cast<size_t>(i)], sign[k] * e.F[static_cast<size_t>(i + 4 * k)], 1e-10) << i << k;
      EXPECT_NEAR(Rs[static_cast<size_t>(i)], sign[k] * e.Rs[static_cast<size_t>(i + 4 * k)], 1e-10) << i << k;
    }
    for (INT4 j = 0; j < 3; ++j) {
      EXPECT_NEAR(G[static_cast<size_t>(j)], sign[k] * e.G[static_cast<size_t>(j + 3 * k)], 1e-10) << j << k;
      EXPECT_NEAR(Cs[static_cast<size_t>(j)], sign[k] * e.Cs[static_cast<size_t>(j + 3 * k)], 1e-10) << j << k;
    }
    EXPECT_NEAR(F[4], F[1], 1e-13);
    EXPECT_NEAR(Rs[4], Rs[1], 1e-13);
  }
  EXPECT_NEAR(Column(31)[3], sign[0] * 0.083121981702022063, 1e-12);
  EXPECT_NEAR(Column(32)[3], sign[1] * -0.0045976482957064118, 1e-12);
  EXPECT_NEAR(Column(41)[3], sign[0] * 0.18501656635794606, 1e-11);
  EXPECT_EQ(Column(13), (std::vector<double>{7, 7}));
}

// Classification columns are counted as table() counts them (R: table(a, b) of the
// columns below, in ascending order of the values), numbers and text alike; with
// three row values against the crossed pair of 2 and 4 values the table has 8
// columns, the pair (second value, third value) being column 7.
TEST_F(CaTest, ClassificationColumnsAreCountedAsTableCountsThem) {
  Run({"SET C1", "2 1 3 1 2 2 3 1 3 2 1 1", "END", "SET C2", "5 5 7 9 7 5 9 9 7 5 7 9", "END", "CA C1 C2;",
       "SVTB C11-C14."});
  EXPECT_EQ(Column(11), (std::vector<double>{1, 3, 0}));
  EXPECT_EQ(Column(12), (std::vector<double>{1, 1, 2}));
  EXPECT_EQ(Column(13), (std::vector<double>{3, 0, 1}));
  EXPECT_TRUE(Column(14).empty());
  Run({"READ C21 C22 C23", "1 10 1", "1 10 2", "1 10 3", "1 10 4", "1 20 1", "1 20 2", "1 20 3", "1 20 4", "2 10 1",
       "2 10 2", "2 10 3", "2 10 4", "2 20 1", "2 20 2", "2 20 3", "2 20 4", "3 10 1", "3 10 2", "3 10 3", "3 10 4",
       "3 20 1", "3 20 2", "3 20 3", "3 20 4", "2 20 3", "END", "CA C21-C23;", "CCRO;", "SVTB C31-C38."});
  for (INT4 j = 1; j <= 8; ++j)
    EXPECT_EQ(Column(30 + j), (std::vector<double>{1, j == 7 ? 2.0 : 1.0, 1})) << "column " << j;
}

TEST_F(CaTest, TextClassifiersAreOrderedAlphabetically) {
  Run({"TSET C1", "\"no\" \"yes\" \"no\" \"no\" \"yes\"", "END", "TSET C2", "\"b\" \"a\" \"a\" \"a\" \"b\"", "END",
       "CA C1 C2;", "SVTB C11 C12."});
  EXPECT_EQ(Column(11), (std::vector<double>{2, 1}));
  EXPECT_EQ(Column(12), (std::vector<double>{1, 1}));
}

// The histogram has 30 stars for the first axis and trunc(30 lambda / lambda_1)
// for the others: 9.99 gives 9. Shares by hand: 0.3 / 0.4309 = 0.69622,
// 0.0999 / 0.4309 = 0.23184 (cumulative 0.92806), 0.031 / 0.4309 = 0.07194.
TEST_F(CaTest, InertiaHistogramTruncatesItsStars) {
  mSessionClearTranscript();
  CAINERTIA(1, {0.3, 0.0999, 0.031}, 0.4309);
  const Lines want = {"",
                      "Analysis of Contingency Table",
                      "",
                      "Axis     Inertia  Proportion  Cumulative  Histogram  ",
                      "   1      0.3000      0.6962      0.6962  " + std::string(30, '*'),
                      "   2      0.0999      0.2318      0.9281  *********",
                      "   3      0.0310      0.0719      1.0000  ***",
                      "Total     0.4309"};
  EXPECT_EQ(mSessionTranscript(), want);
}

}  // namespace ca_test
