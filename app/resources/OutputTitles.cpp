// The table of output titles (see OutputTitles.h), each with the command words
// whose table entries name it. A title is at most 80 characters.
#include "resources/OutputTitles.h"

namespace {

struct OutputTitle {
  INT2 number;
  const char* text;
};

constexpr OutputTitle kOutputTitles[] = {
    {1, "Autocorrelation Function"},                  // ACF
    {2, "Analysis of Covariance"},                    // ANCO
    {3, "Analysis of Variance"},                      // ANOV
    {4, "One-way Analysis of Variance"},              // AOVO
    {5, "ARIMA Model"},                               // ARIM
    {6, "Best Subsets Regression"},                   // BREG
    {7, "Cross Correlation Function"},                // CCF
    {8, "Chi-Square Test"},                           // CHIS
    {9, "Contour Plot"},                              // CONT
    {10, "Correlations"},                             // CORR
    {11, "Column Total"},                             // COUN
    {12, "Covariances"},                              // COVA
    {13, "Descriptive Statistics"},                   // DESC
    {14, "Discriminant Analysis"},                    // DISC
    {15, "Dotplot"},                                  // DOTP
    {16, "Analysis of Factorial Design"},             // FFAC
    {17, "Friedman Test"},                            // FRIE
    {18, "General Linear Model"},                     // GLM
    {19, "Histogram"},                                // HIST
    {20, "Information on the Worksheet"},             // INFO
    {21, "Kruskal-Wallis Test"},                      // KRUS
    {22, "Letter Plot"},                              // LPLO
    {23, "Letter Values"},                            // LVAL
    {24, "Mann-Whitney Test"},                        // MANN
    {25, "Column Maximum"},                           // MAX, MAXI
    {26, "Column Mean"},                              // MEAN
    {27, "Column Median"},                            // MEDI
    {28, "Column Minimum"},                           // MIN, MINI
    {29, "Mood Median Test"},                         // MOOD
    {30, "Multiple Plot"},                            // MPLO
    {31, "Multiple Time Series Plot"},                // MTSP
    {32, "Column Nonmissings"},                       // N
    {33, "Column Missings"},                          // NMIS
    {34, "One-way Analysis of Variance"},             // ONEW
    {35, "Partial Autocorrelation Function"},         // PACF
    {36, "Principal Component Analysis"},             // PCA
    {37, "Probability Density Function"},             // PDF
    {38, "Plot"},                                     // PLOT
    {39, "Column Range"},                             // RANG
    {40, "Regression Analysis"},                      // REGR
    {41, "Resistant Line"},                           // RLIN
    {42, "Rootogram"},                                // ROOT
    {43, "Response Surface Regression"},              // RSRE
    {44, "Runs Test"},                                // RUNS
    {45, "Sign Confidence Interval"},                 // SINT
    {46, "Column Sum of Squares"},                    // SSQ
    {47, "Column Standard Deviation"},                // STAN, STD, STDE
    {48, "Stem-and-Leaf Display"},                    // STEM
    {49, "Stepwise Regression"},                      // STEP
    {50, "Sign Test"},                                // STES
    {51, "Column Sum"},                               // SUM
    {52, "Tabulated Statistics"},                     // TABL
    {53, "Tally"},                                    // TALL
    {54, "T Confidence Intervals"},                   // TINT
    {55, "Three-Variable Plot"},                      // TPLO
    {56, "Time Series Plot"},                         // TSPL
    {57, "T-Test of the Mean"},                       // TTES
    {58, "Two Sample T-Test and Confidence Interval"}, // TWOS
    {59, "Two Sample T-Test and Confidence Interval"}, // TWOT
    {60, "Two-way Analysis of Variance"},             // TWOW
    {61, "Wilcoxon Confidence Interval"},             // WINT
    {62, "Wilcoxon Signed Rank Test"},                // WTES
    {63, "Z Confidence Intervals"},                   // ZINT
    {64, "Z-Test  "},                                 // ZTES
    {65, "Box-Behnken Design"},                       // BBDE
    {66, "Boxplot"},                                  // BOXP
    {67, "Central Composite Design"},                 // CCDE
    {68, "C Chart"},                                  // CCHA
    {69, "Cumulative Distribution Function"},         // CDF
    {70, "Cluster Analysis of Observations"},         // CLUO
    {71, "Cluster Analysis of Variables"},            // CLUV
    {72, "EWMA Chart"},                               // EWMA
    {73, "Factor Analysis"},                          // FACT
    {74, "Factorial Design"},                         // FDES, FFDE
    {75, "I Chart"},                                  // ICHA
    {76, "Inverse Cumulative Distribution Function"}, // INVC
    {77, "K-Means Cluster Analysis"},                 // KMEA
    {78, "Moving Average Chart"},                     // MACH
    {79, "Mixture Regression"},                       // MIXR
    {80, "Moving Range Chart"},                       // MRCH
    {81, "NP Chart"},                                 // NPCH
    {82, "Plackett-Burman Design"},                   // PBDE
    {83, "P Chart"},                                  // PCHA
    {84, "Data Display"},                             // PRIN
    {85, "R Chart"},                                  // RCHA
    {86, "Simplex Centroid Design"},                  // SCDE
    {87, "S Chart"},                                  // SCHA
    {88, "Simplex Lattice Design"},                   // SLDE
    {89, "U Chart"},                                  // UCHA
    {90, "Data Display"},                             // WRIT
    {91, "Xbar Chart"},                               // XBAR
    {92, "Condensed Plot"},                           // CPLO
    {93, "Coded Table"},                              // CTAB
    {94, "Binary Logistic Regression"},               // BLOG
    {95, "Ordinal Logistic Regression"},              // OLOG
    {96, "Nominal Logistic Regression"},              // NLOG
    {97, "Simple Correspondence Analysis"},           // CA
    {98, "Multiple Correspondence Analysis"},         // MCA
    {99, "Nested Analysis of Variance"},              // NEST
    {100, "Regression Analysis"},                     // RREG
    {101, "Power and Sample Size"},                   // POWE
    {102, "Paired T-Test"},                           // PAIR
    {103, "Test of One Proportion"},                  // PONE
    {104, "Test of Two Proportions"},                 // PTWO
    {105, "Probit Analysis"},                         // PROB
    {106, "Regression with Life Data"},               // LREG
    {107, "Accelerated Life Testing"},                // LTES
    {108, "Life Table"},                              // LTAB
};

}  // namespace

const char* mOutputTitleString(UINT4 id) {
  for (const OutputTitle& title : kOutputTitles)
    if (kOutputTitleBase + static_cast<UINT4>(title.number) == id) return title.text;
  return nullptr;
}
