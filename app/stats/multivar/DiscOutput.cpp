// DISC's printed results (DISCOUT) at BRIEF 1 to 4 and the classification of the
// PRED observations (DISCPRED), every table laid out for the output width in blocks
// of columns.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "compute/ArrayTextRoutines.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableLabels.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "kernels/GuardedMath.h"
#include "kernels/LinpackRoutines.h"
#include "kernels/NumberFields.h"
#include "qvxconsts.h"
#include "stats/multivar/DiscState.h"
#include "stats/multivar/steps/MultivarSupport.h"
#include "worksheet/VariableRef.h"

namespace {


// Widens before any multiplication, so index products such as Z(j) * pp are formed in size_t
// rather than INT4. A negative argument would wrap to a huge index, so callers pass zero or more.
size_t Z(INT4 v) { return static_cast<size_t>(v); }

// The text right-aligned in a field of `width`.
void Right(const std::string& text, INT4 width) {
  const INT4 length = static_cast<INT4>(text.size());
  // Text as long as the field or longer gets no padding and is printed whole, which pushes the
  // rest of the line to the right.
  if (length < width) OUTSKIP(width - length);
  mPutText(text.c_str());
}

// A group's value left-aligned in 8 characters (its row cell).
void RowCell(const DiscRun& r, INT4 j) {
  std::string cell = r.label[Z(j - 1)];
  cell.resize(std::max<size_t>(cell.size(), 8), ' ');
  mPutText(cell.c_str());
}

// A column's label (its name, or C and its number) in 8 characters.
std::string Label(INT4 column, INT4 justification, WorkArea& WORK) {
  char text[9] = "        ";
  VARLBL(VT_COL, column, FSTRING{text, 8}, 0, 8, 1, justification, WORK, WORK);
  // The length 8 is given explicitly so that trailing blanks stay and the label fills its column;
  // Trim removes them where labels run on in a line.
  return std::string(text, 8);
}

std::string Trim(std::string s) {
  // For a text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
  // string is erased.
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

struct Field {
  INT4 w = 8, d = 0;
};

// The decimals rule: the decimals for the largest value with 6 digits and for the
// smallest with 4, the smaller, at most 8; a field of the digits before the point,
// the decimals and the point, from 8 to 11 wide.
Field DecimalsRule(double largest, double smallest) {
  INT4 a = 0;
  Field f;
  f.d = multivar::SetDecimals(largest, smallest, 8, a);
  // With a = 3 and two decimals the sum is 3 + 2 + 1 + 1 = 7, raised to 8; with a = 5 and four
  // decimals it is 11, the upper limit. Triangle relies on the lower limit of 8.
  f.w = std::clamp(a + f.d + 1 + (f.d > 0 ? 1 : 0), 8, 11);
  return f;
}

Field AbsoluteRule(const double* values, size_t count) {
  double largest = 0.0, smallest = 0.0;
  for (size_t e = 0; e < count; ++e) {
    const double v = std::fabs(values[e]);
    // The first value seeds both extremes; starting the minimum from 0 would leave it there
    // whatever the data. Without values both stay 0.
    largest = e == 0 ? v : std::max(largest, v);
    smallest = e == 0 ? v : std::min(smallest, v);
  }
  return DecimalsRule(largest, smallest);
}

INT4 Width() { return mOutputLine().OutputWidth; }

bool AllCorrect(const DiscRun& r) {
  INT4 correct = 0;
  // The diagonal holds the cases put into their own group. Only C is read here, so the
  // cross-validated table XC has no part in the answer.
  for (INT4 t = 0; t < r.g; ++t) correct += r.C[Z(t) + Z(t) * Z(r.g)];
  const double proportion = static_cast<double>(correct) / r.N;
  return proportion > 0.9999 && proportion < 1.0001;
}

void Heading(const DiscOptions& o, const DiscRun& r, WorkArea& WORK) {
  OUTLINE();
  mPutText(o.method == 1 ? "Linear Method for Response:  " : "Quadratic Method for Response:  ");
  OUTSKIP(1);
  mPutText(Label(o.groupColumn, -1, WORK).c_str());
  OUTLINE();
  mPutText("Predictors:  ");
  for (INT4 c : o.predictors) {
    mPutText(Trim(Label(c, -1, WORK)).c_str());
    OUTSKIP(2);
  }
  OUTLINE();
  OUTLINE();
  // Five characters go to the row name and nine to each group, so a width of 79 gives 74 / 9 = 8
  // groups to a block. The minimum of 1 keeps the loop advancing on a very narrow line.
  const INT4 per = std::max((Width() - 5) / 9, 1);
  for (INT4 first = 1; first <= r.g; first += per) {
    const INT4 last = std::min(first + per - 1, r.g);
    if (first > 1) OUTLINE();
    mPutText("Group");
    for (INT4 j = first; j <= last; ++j) Right(r.label[Z(j - 1)], 9);
    OUTLINE();
    mPutText("Count");
    for (INT4 j = first; j <= last; ++j) OUTINT(r.count[Z(j - 1)], 9);
    OUTLINE();
    if (r.priorsGiven) {
      mPutText("Prior");
      for (INT4 j = first; j <= last; ++j) OUTREAL(r.prior[Z(j - 1)], 9, 3);
      OUTLINE();
    }
  }
  if (r.m != 0) {
    OUTLINE();
    OUTINT(r.N, 5);
    mPutText(" cases used");
    OUTINT(r.m, 4);
    mPutText(" cases contain missing values");
    OUTLINE();
  }
}

// Prints either count table, C or XC, against the same group sizes in r.count. The rows for each
// block of true groups are printed together, and the overall line follows once after the last
// block.
void Summary(const DiscRun& r, const std::vector<INT4>& C, const char* title) {
  const INT4 g = r.g;
  OUTPAGE(g + 8);
  OUTLINE();
  mPutLine(title);
  const INT4 per = std::max((Width() - 9) / 9, 1);
  INT4 total = 0, correct = 0;
  for (INT4 first = 1; first <= g; first += per) {
    const INT4 last = std::min(first + per - 1, g);
    if (first > 1) OUTPAGE(g + 6);
    OUTLINE();
    mPutLine("Put into     ....True Group....");
    mPutText("Group    ");
    for (INT4 t = first; t <= last; ++t) Right(r.label[Z(t - 1)], 9);
    OUTLINE();
    for (INT4 k = 1; k <= g; ++k) {
      RowCell(r, k);
      OUTSKIP(1);
      // The true group is the first index of C, so a printed row is one column of the array: with
      // g = 3, true group 3 put into group 2 is C[2 + 1 * 3] = C[5].
      for (INT4 t = first; t <= last; ++t) OUTINT(C[Z(t - 1) + Z(k - 1) * Z(g)], 9);
      OUTLINE();
    }
    mPutText("Total N  ");
    for (INT4 t = first; t <= last; ++t) OUTINT(r.count[Z(t - 1)], 9);
    OUTLINE();
    mPutText("N Correct");
    for (INT4 t = first; t <= last; ++t) OUTINT(C[Z(t - 1) + Z(t - 1) * Z(g)], 9);
    OUTLINE();
    mPutText("Proportion");
    for (INT4 t = first; t <= last; ++t) {
      // The row name above is ten characters, one more than the others. A value of 8 followed by
      // one blank makes up for it: 10 + 8 = 18 ends at the same place as 9 + 9 in the rows above.
      OUTREAL(static_cast<double>(C[Z(t - 1) + Z(t - 1) * Z(g)]) / r.count[Z(t - 1)], 8, 3);
      OUTSKIP(1);
    }
    OUTLINE();
  }
  // Summed apart from the printing loop, so the totals cover every group however many blocks the
  // table took.
  for (INT4 t = 0; t < g; ++t) {
    total += r.count[Z(t)];
    correct += C[Z(t) + Z(t) * Z(g)];
  }
  OUTLINE();
  mPutText("N =");
  OUTINT(total, 5);
  OUTSKIP(5);
  mPutText("N Correct =");
  OUTINT(correct, 5);
  OUTSKIP(5);
  mPutText("Proportion Correct =");
  OUTREAL(static_cast<double>(correct) / total, 6, 3);
  OUTLINE();
}

void Distances(const DiscOptions& o, const DiscRun& r) {
  const INT4 g = r.g;
  double smallest = 0.0, largest = 0.0;
  // These are signed extremes over the whole matrix, unlike the magnitudes AbsoluteRule takes, and
  // they give one format for every block.
  XMINMX(r.G.data(), g * g, smallest, largest);
  const Field f = DecimalsRule(largest, smallest);
  const INT4 per = std::max((Width() - 8) / (f.w + 1), 1);
  for (INT4 first = 1; first <= g; first += per) {
    const INT4 last = std::min(first + per - 1, g);
    OUTPAGE(g + 3);
    OUTLINE();
    if (o.method == 1) {
      mPutLine("Squared Distance Between Groups");
      OUTSKIP(8);
    } else {
      mPutLine("From    Generalized Squared Distance to Group");
      mPutText("Group");
      OUTSKIP(3);
    }
    for (INT4 j = first; j <= last; ++j) Right(r.label[Z(j - 1)], f.w + 1);
    OUTLINE();
    for (INT4 k = 1; k <= g; ++k) {
      RowCell(r, k);
      for (INT4 j = first; j <= last; ++j) {
        OUTSKIP(1);
        // The row is the group the distance starts from and the column the group it goes to, which
        // is element (j, k) of G; swapping the indices would transpose the quadratic table.
        OUTREAL(r.G[Z(j - 1) + Z(k - 1) * Z(g)], f.w, f.d);
      }
      OUTLINE();
    }
  }
}

void Functions(const DiscOptions& o, const DiscRun& r, WorkArea& WORK) {
  const INT4 g = r.g, p = o.p;
  const size_t rows = Z(p) + 1;
  double largest = 0.0;
  for (double v : r.functions) largest = std::max(largest, std::fabs(v));
  Field f;
  INT4 a = 0;
  // The format follows the largest coefficient in magnitude alone, constants included, so every
  // group and block shares the same decimals.
  OUTDIGITS(largest, 5, a, f.d);
  f.w = std::clamp(a + f.d + 1 + (f.d > 0 ? 1 : 0), 8, 11);
  const INT4 per = std::max((Width() - 8) / (f.w + 1), 1);
  for (INT4 first = 1; first <= g; first += per) {
    const INT4 last = std::min(first + per - 1, g);
    OUTPAGE(p + 4);
    OUTLINE();
    mPutLine("Linear Discriminant Function for Group");
    OUTSKIP(8);
    for (INT4 j = first; j <= last; ++j) Right(r.label[Z(j - 1)], f.w + 1);
    OUTLINE();
    mPutText("Constant");
    for (INT4 j = first; j <= last; ++j) {
      OUTSKIP(1);
      // The constant is stored after the p coefficients but printed first. With p = 3 there are 4
      // values to a group, and the constant of group 2 is at 1 * 4 + 3 = 7.
      OUTREAL(r.functions[Z(j - 1) * rows + Z(p)], f.w, f.d);
    }
    OUTLINE();
    for (INT4 k = 0; k < p; ++k) {
      mPutText(Label(o.predictors[Z(k)], -1, WORK).c_str());
      for (INT4 j = first; j <= last; ++j) {
        OUTSKIP(1);
        OUTREAL(r.functions[Z(j - 1) * rows + Z(k)], f.w, f.d);
      }
      OUTLINE();
    }
  }
}

// The means (standardDeviations false) or the standard deviations, in blocks whose
// first holds the pooled column.
void GroupColumns(const DiscOptions& o, const DiscRun& r, bool standardDeviations, WorkArea& WORK) {
  const INT4 g = r.g, p = o.p;
  const size_t pp = Z(p) * Z(p);
  // At least two columns, because the first block gives one to the pooled value and must still
  // have room for a group.
  const INT4 q = std::max((Width() - 8) / 9, 2);
  const auto pooled = [&](INT4 k) {
    return standardDeviations ? SAFESQRT(r.cov[Z(k) + Z(k) * Z(p)]) : r.overallMean[Z(k)];
  };
  const auto value = [&](INT4 k, INT4 j) {
    return standardDeviations ? SAFESQRT(r.groupCov[Z(j) * pp + Z(k) + Z(k) * Z(p)]) : r.means[Z(k) + Z(j) * Z(p)];
  };
  INT4 next = 0;  // the next group to print, from 0
  // This is (g + 1) / q rounded up, the pooled column counting as one more. With q = 7, six groups
  // fit in 13 / 7 = 1 block, while seven need 14 / 7 = 2: six groups beside the pooled column,
  // then one.
  for (INT4 block = 0; block < (q + g) / q; ++block) {
    const bool first = block == 0;
    const INT4 count = std::min(first ? q - 1 : q, g - next);
    OUTPAGE(p + 3);
    OUTLINE();
    if (standardDeviations)
      mPutLine(first ? "Variable   Pooled    StDev for Group" : "Variable    StDev for Group");
    else
      mPutLine(first ? "Variable   Pooled    Means for Group" : "Variable    Means for Group");
    OUTSKIP(8);
    if (first) mPutText(standardDeviations ? "    StDev" : "     Mean");
    for (INT4 j = next; j < next + count; ++j) Right(r.label[Z(j)], 9);
    OUTLINE();
    for (INT4 k = 0; k < p; ++k) {
      mPutText(Label(o.predictors[Z(k)], -1, WORK).c_str());
      INT4 a = 0, d = 0;
      // The decimals come from the pooled value even in blocks that do not show it, so a
      // variable's row has the same decimals in every block.
      OUTDIGITS(pooled(k), standardDeviations ? 4 : 5, a, d);
      if (!standardDeviations) d = std::min(d, 5);
      if (first) {
        OUTSKIP(1);
        OUTREAL(pooled(k), 8, d);
      }
      for (INT4 j = next; j < next + count; ++j) {
        OUTSKIP(1);
        OUTREAL(value(k, j), 8, d);
      }
      OUTLINE();
    }
    next += count;
  }
}

// The lower triangle of one covariance matrix in blocks of columns.
void Triangle(const DiscOptions& o, const double* S, Field f, bool pageFirst, WorkArea& WORK) {
  const INT4 p = o.p;
  const INT4 per = std::max((Width() - 8) / (f.w + 1), 1);
  // A block begins at row c1, since the lower triangle has nothing above the diagonal of its first
  // column. With p = 5 and three columns to a block, the first has rows 0 to 4 and the second rows
  // 3 and 4.
  for (INT4 c1 = 0; c1 < p; c1 += per) {
    const INT4 c2 = std::min(c1 + per, p);
    if (c1 > 0) OUTLINE();
    if (c1 > 0 || pageFirst) OUTPAGE(p + 1);
    OUTSKIP(8);
    for (INT4 c = c1; c < c2; ++c) {
      // A column takes f.w + 1 characters and its label 8, which leaves f.w - 7 blanks. The width
      // from DecimalsRule is at least 8, so at least one blank separates the labels.
      OUTSKIP(f.w - 7);
      mPutText(Label(o.predictors[Z(c)], 1, WORK).c_str());
    }
    OUTLINE();
    for (INT4 row = c1; row < p; ++row) {
      mPutText(Label(o.predictors[Z(row)], -1, WORK).c_str());
      for (INT4 c = c1; c < std::min(c2, row + 1); ++c) {
        OUTSKIP(1);
        OUTREAL(S[Z(row) + Z(c) * Z(p)], f.w, f.d);
      }
      OUTLINE();
    }
  }
}

void Covariances(const DiscOptions& o, const DiscRun& r, WorkArea& WORK) {
  const size_t pp = Z(o.p) * Z(o.p);
  OUTPAGE(o.p + 3);
  OUTLINE();
  mPutLine("Pooled Covariance Matrix");
  Triangle(o, r.cov.data(), AbsoluteRule(r.cov.data(), pp), false, WORK);
  // One format over the matrices of all groups makes them comparable entry by entry; the pooled
  // matrix has its own.
  const Field f = AbsoluteRule(r.groupCov.data(), pp * Z(r.g));
  for (INT4 j = 1; j <= r.g; ++j) {
    OUTPAGE(o.p + 3);
    OUTLINE();
    mPutText("Covariance Matrix for Group");
    OUTSKIP(1);
    RowCell(r, j);
    OUTLINE();
    Triangle(o, r.groupCov.data() + Z(j - 1) * pp, f, true, WORK);
  }
}

// Prints one observation as g lines, the first also carrying its number, mark and groups. Row i
// must be complete: a group number of 0 would index the labels at -1, and Observations skips such
// rows.
void ObservationRow(const DiscOptions& o, const DiscRun& r, INT4 i, bool wrong) {
  const INT4 g = r.g;
  const bool x = o.xval;
  const double* D = r.D2.data() + Z(i) * Z(g);
  // XD2 is filled only with XVAL, so no pointer into it is formed otherwise.
  const double* XD = x ? r.XD2.data() + Z(i) * Z(g) : nullptr;
  OUTINT(i + 1, 5);
  mPutText(x ? (wrong ? " **" : "   ") : (wrong ? " ** " : "    "));
  Right(r.label[Z(r.group[Z(i)] - 1)], 11);
  Right(r.label[Z(r.pred[Z(i)] - 1)], 9);
  if (x) Right(r.label[Z(r.xpred[Z(i)] - 1)], 9);
  double largest = D[0], smallest = D[0];
  for (INT4 j = 0; j < g; ++j) {
    // Both kinds of distance enter the range, so the Pred and X-val columns of an observation
    // share their decimals.
    largest = std::max({largest, D[j], x ? XD[j] : D[j]});
    smallest = std::min({smallest, D[j], x ? XD[j] : D[j]});
  }
  INT4 a = 0;
  const INT4 d = multivar::SetDecimals(largest, smallest, 6, a);
  for (INT4 j = 0; j < g; ++j) {
    // Later lines start under the Group column. The skip equals what the first line has used: 5 +
    // 3 + 11 + 9 + 9 = 37 with cross-validation, 5 + 4 + 11 + 9 = 29 without. A change to one of
    // those widths must be made here too.
    if (j > 0) OUTSKIP(x ? 37 : 29);
    Right(r.label[Z(j)], 9);
    OUTSKIP(1);
    OUTREAL(D[j], x ? 9 : 11, d);
    if (x) {
      OUTSKIP(1);
      OUTREAL(XD[j], 9, d);
      OUTREAL(r.P[Z(j) + Z(i) * Z(g)], 8, 2);
      OUTREAL(r.XP[Z(j) + Z(i) * Z(g)], 6, 2);
    } else {
      OUTREAL(r.P[Z(j) + Z(i) * Z(g)], 14, 3);
    }
    OUTLINE();
  }
}

void Observations(const DiscOptions& o, const DiscRun& r) {
  OUTPAGE(r.g + 5);
  OUTLINE();
  mPutLine(o.brief == 4 ? "Summary of Classified Observations" : "Summary of Misclassified Observations");
  OUTLINE();
  if (o.xval) {
    mPutLine("Observation    True     Pred    X-val    Group    Squared Distance   Probability");
    mPutLine("              Group    Group    Group               Pred     X-val    Pred X-val");
  } else {
    mPutLine("Observation     True     Pred    Group     Squared   Probability");
    mPutLine("               Group    Group             Distance");
  }
  bool firstRow = true;
  for (INT4 i = 0; i < r.n; ++i) {
    const INT4 c = r.group[Z(i)];
    if (c == 0) continue;
    // With XVAL a row counts as wrong when either classification misses its true group, so a row
    // that only cross-validation misplaces is marked and listed too.
    const bool wrong = r.pred[Z(i)] != c || (o.xval && r.xpred[Z(i)] != c);
    if (!wrong && o.brief != 4) continue;
    if (!firstRow) OUTPAGE(r.g);
    firstRow = false;
    ObservationRow(o, r, i, wrong);
  }
}

}  // namespace

// BRIEF 1 ends after the count tables, 2 adds distances, linear functions and misclassified rows,
// 3 adds means, deviations and covariances, and 4 lists every classified row. The result is false
// once an error is recorded.
bool DISCOUT(const DiscOptions& o, const DiscRun& r, WorkArea& WORK) {
  if (o.brief == 0) return true;
  Heading(o, r, WORK);
  Summary(r, r.C, "Summary of Classification");
  if (o.xval) Summary(r, r.XC, "Summary of Classification with Cross-validation");
  if (o.brief == 1) return !Failed();
  Distances(o, r);
  if (o.method == 1) Functions(o, r, WORK);
  const bool allCorrect = AllCorrect(r);
  if (o.brief >= 3) {
    GroupColumns(o, r, false, WORK);
    GroupColumns(o, r, true, WORK);
    Covariances(o, r, WORK);
  }
  if (!allCorrect || o.brief == 4) Observations(o, r);
  return !Failed();
}

namespace {

// The factors the prediction solves with: the pooled one (linear) or each group's
// (quadratic, with the logarithm of its determinant); false after an error.
bool PredictionFactors(const DiscOptions& o, const DiscRun& r, std::vector<double>& factors,
                       std::vector<double>& logDet) {
  const INT4 p = o.p;
  const size_t pp = Z(p) * Z(p);
  const INT4 count = o.method == 1 ? 1 : r.g;
  // A copy is taken because DPOFA overwrites the matrix with its factor, while the run's
  // covariances must stay as they are.
  factors = o.method == 1 ? r.cov : r.groupCov;
  logDet.assign(Z(count), 0.0);
  for (INT4 j = 0; j < count; ++j) {
    double* F = factors.data() + Z(j) * pp;
    INT4 info = 0;
    DPOFA(F, p, p, info);
    if (info != 0) return mPutError("Covariance matrix not positive definite"), false;
    // The determinant is the product of the squared diagonal elements of the factor, summed here
    // as logarithms: diagonals 2 and 3 give log 4 + log 9 = log 36. In the linear case logDet
    // stays 0.
    if (o.method == 2)
      for (INT4 k = 0; k < p; ++k) logDet[Z(j)] += SAFELOG(F[Z(k) + Z(k) * Z(p)] * F[Z(k) + Z(k) * Z(p)]);
  }
  return !Failed();
}

// The distances of observation x to every group; false after an error.
bool PredictionDistances(const DiscOptions& o, const DiscRun& r, const double* x, const std::vector<double>& factors,
                         const std::vector<double>& logDet, std::vector<double>& D) {
  const INT4 p = o.p;
  const size_t pp = Z(p) * Z(p);
  std::vector<double> z(Z(p));
  for (INT4 j = 0; j < r.g; ++j) {
    const INT4 f = o.method == 1 ? 0 : j;
    for (INT4 k = 0; k < p; ++k) z[Z(k)] = x[k] - r.means[Z(k) + Z(j) * Z(p)];
    INT4 info = 0;
    // Job 11 solves with the transpose of the upper triangular factor. The squared length of the
    // solution is then the squared distance: with one predictor of variance 4 and a deviation of
    // 6, the factor is 2, z is 3 and the sum 9 = 36 / 4.
    DTRSL(factors.data() + Z(f) * pp, p, p, z.data(), 11, info);
    if (info != 0) return mPutError("Covariance matrix singular"), false;
    double sum = logDet[Z(f)];
    for (double v : z) sum += v * v;
    // A smaller prior moves the group further away: 0.5 adds about 1.39, 0.1 about 4.61.
    D[Z(j)] = sum + (r.priorsGiven ? -2.0 * SAFELOG(r.prior[Z(j)]) : 0.0);
  }
  return !Failed();
}

}  // namespace

void DISCPRED(const DiscOptions& o, const DiscRun& r, WorkArea&) {
  const INT4 g = r.g, p = o.p;
  OUTPAGE(g + 7);
  OUTLINE();
  mPutLine("Prediction for Test Observations");
  OUTLINE();
  std::vector<double> factors, logDet, D(Z(g)), P(Z(g));
  // Factored once, before the loop, and used for every set and row.
  if (!PredictionFactors(o, r, factors, logDet)) return;
  for (size_t s = 0; s < o.sets.size(); ++s) {
    const DiscPredictionSet& set = o.sets[s];
    if (o.sets.size() > 1) {
      OUTPAGE(g + 4);
      mPutText("Set number");
      OUTINT(static_cast<INT4>(s) + 1, 3);
      OUTLINE();
      OUTLINE();
    }
    mPutLine(" Observation  Pred Group  From Group Sqrd Distnc Probability");
    for (INT4 row = 0; row < set.rows; ++row) {
      OUTPAGE(g + 1);
      const double* x = set.values.data() + Z(row) * Z(p);
      // A row with a missing predictor prints nothing, yet keeps its number: after a skipped row 2
      // the next is still printed as 3.
      if (std::any_of(x, x + p, [](double v) { return v >= kMissingValue; })) continue;
      if (!PredictionDistances(o, r, x, factors, logDet, D)) return;
      // Also fills P, which the lines below print beside D.
      const INT4 k = mDiscClassify(D.data(), g, P.data());
      OUTINT(row + 1, 12);
      Right(r.label[Z(k - 1)], 12);
      OUTLINE();
      for (INT4 j = 0; j < g; ++j) {
        OUTSKIP(24);
        Right(r.label[Z(j)], 12);
        OUTSKIP(1);
        OUTREAL(D[Z(j)], 11, 3);
        OUTSKIP(1);
        OUTREAL(P[Z(j)], 11, 3);
        OUTLINE();
      }
    }
  }
}
