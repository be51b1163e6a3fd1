// The Friedman command (see Friedman.h).
//
// The complete rows are put in two orders once: by treatment and, within it, by
// block (so that the responses form a treatments x blocks table), and by block and,
// within it, by response (for the runs of ties). Everything after that works on
// the table.
#include "stats/tables/Friedman.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "compute/ArrayTextRoutines.h"
#include "compute/ColumnPrintFormat.h"
#include "compute/ColumnSort.h"
#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "compute/WorkIntegers.h"
#include "compute/WorkText.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "kernels/NumberFields.h"
#include "kernels/TailProbabilities.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/tables/Nonparm.h"
#include "worksheet/RowMask.h"
#include "worksheet/VariableRef.h"

namespace {

// Runs a rank test of treatments within blocks, then estimates treatment effects, fits and
// residuals. FRIEDPARSE turns the arguments into a FriedState, and FRIEDEXEC passes one Design
// through selection, design check, test, estimation, table and storage in that order. The later
// steps rely on FRIEDCHK having set b, k and the table, and the printed table needs the rank sums
// of FRIEDTEST as well as the effects of FRIEDEST. The row lists live in the command's work area
// and end with its mark, whereas the table and the estimates are vectors owned by the Design.
constexpr INT4 kClassPlain = 3, kClassStoring = 4;

const char kKeywords[] = "INCRDECR";
const INT4 kPatterns[] = {0, 0};
constexpr INT4 kKeywordCount = 2;

struct FriedState : CommandOptions {
  INT4 skipFlag = 0;  // the parse abandoned the command
  INT4 response = 0;
  INT4 factor = 0;  // treatments
  INT4 block = 0;
  INT4 resid = 0;
  INT4 fits = 0;
};

// Recording the error and setting skipFlag go together: FRIEDPARSE tests the flag to stop checking
// and return null.
void Refuse(FriedState& s, INT4 message) {
  REPERR(message, sev::kSevere);
  s.skipFlag = 1;
}

// The largest magnitude of a numeric column times 1e-12 x 0.01 (single precision).
double Tolerance(INT4 c, WorkArea& WORK) {
  double low = 0.0, high = 0.0;
  CMINMX(c, low, high, WORK);
  // The larger of high and -low is the largest magnitude whatever the signs: low = -200 and high =
  // 50 give 200, so a tolerance of about 2e-12. It is an absolute allowance, added to a relative
  // one where values are compared, so that values near zero still have some slack.
  return std::max(high, -low) * 1e-12 * static_cast<double>(0.01F);
}

// One grouping column (treatments or blocks) as the design reads it.
struct Factor {
  INT4 column = 0;
  bool text = false;
  // Stays null for a text column, whose rows must be compared with SameText; tol is then 0.
  const double* x = nullptr;
  double tol = 0.0;

  bool SameText(INT4 r1, INT4 r2, WorkArea& WORK) const {
    INT4 result = 0;
    TXTROW(column, r1, r2, 0, result, WORK);
    return result == 0;
  }
};

struct Design {
  INT4 nRows = 0;
  INT4 nUsed = 0;
  INT4 b = 0;
  INT4 k = 0;
  // Both lists point into the work area and hold worksheet row numbers counted from 1. They must
  // not be read once the work area is cut back to the command's mark.
  INT4* listA = nullptr;  // by treatment, then block
  INT4* listB = nullptr;  // by block, then response
  const double* y = nullptr;
  double tolY = 0.0;
  double maxY = 0.0;
  Factor trt, blk;
  std::vector<double> table;  // y(t, j) at (t - 1) b + j - 1
  std::vector<double> rankSums, effects, blockValues;
  double grand = 0.0;

  // Treatments and blocks count from 1, and the blocks of one treatment lie together: with b = 4,
  // y(2, 3) is table[6].
  double Y(INT4 t, INT4 j) const { return table[static_cast<size_t>((t - 1) * b + j - 1)]; }
};

// The complete rows; false after an error.
bool FRIEDSEL(const FriedState& s, Design& d, WorkArea& WORK) {
  d.trt.column = s.factor;
  d.blk.column = s.block;
  d.trt.text = mFGetRCTextWidth(VT_COL, s.factor, 0) > 0;
  d.blk.text = mFGetRCTextWidth(VT_COL, s.block, 0) > 0;
  const INT4 columns[3] = {s.response, s.factor, s.block};
  ARGSAMELEN(d.nRows, 3, columns);
  if (Failed()) return false;
  // Here a and b are work-area indexes, not the block count of the Design. Space is taken for
  // nRows entries in each list, the most that nUsed can reach.
  INT4 a = 0, b = 0;
  WRKGET(d.nRows, kWorkIntegers, a, WORK);
  WRKGET(d.nRows, kWorkIntegers, b, WORK);
  if (Failed()) return false;
  d.listA = mWorkInts(WORK, a + 1);
  d.listB = mWorkInts(WORK, b + 1);
  const INT4 addresses[3] = {mFGetRCAddress(VT_COL, s.response, 0), mFGetRCAddress(VT_COL, s.factor, 0),
                             mFGetRCAddress(VT_COL, s.block, 0)};
  // The response is given width 0 because FRIEDPARSE has already refused a text column there;
  // treatments and blocks may be text.
  const INT4 widths[3] = {0, mFGetRCTextWidth(VT_COL, s.factor, 0), mFGetRCTextWidth(VT_COL, s.block, 0)};
  for (INT4 r = 1; r <= d.nRows; ++r) {
    if (!mRowMaskTest(r)) continue;
    bool complete = true;
    for (int i = 0; i < 3 && complete; ++i) complete = ISMISS(r, addresses[i], widths[i], WORK) == 0;
    if (!complete) continue;
    // Both lists start with the same rows in worksheet order; FRIEDCHK sorts them apart.
    d.listA[d.nUsed] = r;
    d.listB[d.nUsed++] = r;
  }
  if (d.nUsed == 0) {
    REPERR(msg::kNoDataInColumn, sev::kSevere);
    return false;
  }
  return true;
}

bool DesignError(std::string_view text) {
  mPutError(text);
  REPERR(msg::kImpossible, sev::kSevere);
  return false;
}

// The design checks and the treatments x blocks table; false after an error.
bool FRIEDCHK(const FriedState& s, Design& d, WorkArea& WORK) {
  const INT4 none = 0;
  // The minor key is sorted first and the major key second, which relies on SORTCOL keeping the
  // order of rows with equal keys. Swapping the two calls for a list would leave it grouped by the
  // wrong column.
  SORTCOL(s.block, d.nUsed, d.listA, none, none, none, WORK, WORK);
  if (!Failed()) SORTCOL(s.factor, d.nUsed, d.listA, none, none, none, WORK, WORK);
  if (!Failed()) SORTCOL(s.response, d.nUsed, d.listB, none, none, none, WORK, WORK);
  if (!Failed()) SORTCOL(s.block, d.nUsed, d.listB, none, none, none, WORK, WORK);
  if (Failed()) return false;
  d.y = mGetRCValuePtr(VT_COL, s.response);
  for (Factor* f : {&d.trt, &d.blk}) {
    f->x = f->text ? nullptr : mGetRCValuePtr(VT_COL, f->column);
    f->tol = f->text ? 0.0 : Tolerance(f->column, WORK);
  }
  const auto row = [&](INT4 i) { return d.listA[i - 1]; };  // position i of listA, from 1
  const auto trtValue = [&](INT4 i) { return d.trt.x[row(i) - 1]; };
  const auto blkValue = [&](INT4 i) { return d.blk.x[row(i) - 1]; };

  // The first treatment: its positions, each a new block.
  INT4 b = 1;
  // Counts the rows of the first treatment into b. With treatment values 1 1 1 1 2 2 2 2 3 3 3 3
  // the loop stops at position 5 with b = 4. Testing the upper side is enough, because the list is
  // in ascending order.
  for (; b < d.nUsed; ++b) {
    const INT4 i = b + 1;
    const bool same = d.trt.text ? d.trt.SameText(row(i), row(1), WORK)
                                 : trtValue(i) <= trtValue(1) + std::fabs(trtValue(1)) * 1e-12 + d.trt.tol;
    if (!same) break;
    // Neighbours within the treatment are in block order, so two observations in one cell would
    // stand side by side and show up as a block that does not rise.
    const bool newBlock = d.blk.text ? !d.blk.SameText(row(i), row(i - 1), WORK)
                                     : blkValue(i) > blkValue(i - 1) + std::fabs(blkValue(i)) * 1e-12 + d.blk.tol;
    if (!newBlock) return DesignError("Must have one observation per cell");
  }
  if (b == d.nUsed) return DesignError("Only one treatment level");
  d.b = b;
  // Integer division drops a remainder, which the product test further down catches: 11 rows with
  // b = 4 give k = 2, and 8 differs from 11.
  d.k = d.nUsed / b;
  if (d.k == 1) return DesignError("Only one value for first treatment");
  if (b == 1) return DesignError("Only one block");
  if (d.k * b != d.nUsed) return DesignError("Must have one observation per cell");
  // Every treatment has the blocks of the first, in the same order. The first
  // block is checked too: a treatment whose first block differs would otherwise be
  // paired with another block.
  for (INT4 j = 1; j <= b; ++j) {
    for (INT4 t = 2; t <= d.k; ++t) {
      // Position i is block j of treatment t, compared with block j of the first treatment: with b
      // = 4, t = 2 and j = 3, position 7 is held against position 3.
      const INT4 i = (t - 1) * b + j;
      bool same = false;
      if (d.blk.text) {
        same = d.blk.SameText(row(i), row(j), WORK);
      } else {
        const double ref = blkValue(j);
        same = ref - (std::fabs(ref) * 1e-12 + d.blk.tol) <= blkValue(i) && blkValue(i) <= ref + d.blk.tol;
      }
      if (!same) return DesignError("Must have one observation per cell");
    }
  }
  d.table.resize(static_cast<size_t>(d.nUsed));
  // Copying in listA order gives the layout that Design::Y indexes, so the list must not be sorted
  // again afterwards.
  for (INT4 i = 1; i <= d.nUsed; ++i) d.table[static_cast<size_t>(i - 1)] = d.y[row(i) - 1];
  return true;
}

void PutTrimmedLabel(INT4 c, WorkArea& WORK) {
  char label[8];
  VARLBL(VT_COL, c, FSTRING{label, 8}, 8, 8, 1, -1, WORK, WORK);
  OUTTRIM(label, 8);
}

void StatisticLine(double statistic, INT4 df) {
  mPutText("S = ");
  OUTREAL(statistic, 0, 2);
  mPutText("  DF = ");
  OUTINT(df, 0);
  mPutText("  P =");
  OUTREAL(UPTAIL1(df, statistic), 6, 3);
}

// The rank sums, S and S adjusted for ties, printed.
void FRIEDTEST(const FriedState& s, Design& d, WorkArea& WORK) {
  const INT4 k = d.k, b = d.b;
  double low = 0.0, high = 0.0;
  CMINMX(s.response, low, high, WORK);
  d.maxY = std::max(high, -low);
  d.tolY = d.maxY * 1e-12 * static_cast<double>(0.01F);
  // A rank is one plus the number of smaller responses in the block plus half the number of equal
  // ones. Starting each sum at b supplies the one for every block, and the pair loop adds the
  // rest.
  d.rankSums.assign(static_cast<size_t>(k), static_cast<double>(b));
  for (INT4 j = 1; j <= b; ++j) {
    for (INT4 t = 1; t < k; ++t) {
      const double yt = d.Y(t, j);
      const double lim = std::fabs(yt) * 1e-12 + d.tolY;
      for (INT4 u = t + 1; u <= k; ++u) {
        const double yu = d.Y(u, j);
        // Responses within the tolerance count as tied and share the point. A block with 3, 5, 5
        // gives the first treatment rank 1 and the other two 1 + 1 + 0.5 = 2.5 each.
        const double win = yu - lim > yt ? 1.0 : yu + lim < yt ? 0.0 : 0.5;
        d.rankSums[static_cast<size_t>(u - 1)] += win;
        d.rankSums[static_cast<size_t>(t - 1)] += 1.0 - win;
      }
    }
  }
  double q = 0.0;
  // Sums the squared distances of the mean ranks from (k + 1) / 2, their expected value without
  // treatment differences. With b = 4 and rank sums 4, 8, 12 the mean ranks are 1, 2, 3, so q = 2
  // and S = 12 x 4 x 2 / (3 x 4) = 8.
  for (const double r : d.rankSums) q += (r / b - (k + 1) / 2.0) * (r / b - (k + 1) / 2.0);
  const double statistic = 12.0 * b * q / (static_cast<double>(k) * (k + 1));

  OUTLINE();
  mPutText("Friedman test for ");
  PutTrimmedLabel(s.response, WORK);
  mPutText(" by ");
  PutTrimmedLabel(s.factor, WORK);
  mPutText(" blocked by ");
  PutTrimmedLabel(s.block, WORK);
  OUTLINE();
  OUTLINE();
  StatisticLine(statistic, k - 1);
  OUTLINE();

  // Runs of ties within each block, over its responses in ascending order.
  double cubes = 0.0;
  bool ties = false;
  for (INT4 j = 0; j < b; ++j) {
    // After the design check a block takes k neighbouring entries of listB, with its responses
    // ascending, so equal ones are adjacent.
    const INT4* rows = d.listB + static_cast<size_t>(j) * k;
    for (INT4 i = 0; i < k;) {
      const double v = d.y[rows[i] - 1];
      // The limit is set from the first value of the run and stays there, so a chain of tiny steps
      // cannot stretch a run without end.
      const double limit = v + std::fabs(v) * 1e-12 + d.tolY;
      INT4 e = i + 1;
      while (e < k && d.y[rows[e] - 1] <= limit) ++e;
      const double len = e - i;
      if (e - i > 1) ties = true;
      // Runs of length one are counted too; subtracting b x k below cancels them and leaves the
      // sum of len cubed minus len.
      cubes += len * len * len;
      i = e;
    }
  }
  if (ties) {
    // With b = 4, k = 3 and a single tied pair, cubes is 9 + 3 + 3 + 3 = 18 and dn = 48 - (18 -
    // 12) / 2 = 45. Without ties dn would be b k (k + 1), and the formula below would give the
    // unadjusted S.
    const double dn = static_cast<double>(b) * k * (k + 1) - (cubes - static_cast<double>(b) * k) / (k - 1);
    // When the responses are tied throughout each block, dn falls to 0; the test then leaves out
    // the adjusted line instead of dividing by zero.
    if (dn > static_cast<double>(0.1F)) {
      StatisticLine(12.0 * b * b * q / dn, k - 1);
      mPutText(" (adjusted for ties)");
      OUTLINE();
    }
  }
  OUTLINE();
}

// The treatment effects from the medians of pairwise differences, the block values
// and the grand median.
void FRIEDEST(Design& d, WorkArea& WORK) {
  const INT4 k = d.k, b = d.b;
  std::vector<double> m(static_cast<size_t>(k) * k, 0.0);
  // One buffer serves both the b differences of a treatment pair and the k adjusted responses of a
  // block, hence the larger size.
  std::vector<double> diff(static_cast<size_t>(std::max(b, k)));
  for (INT4 t = 1; t <= k; ++t) {
    for (INT4 u = t + 1; u <= k; ++u) {
      for (INT4 j = 1; j <= b; ++j) diff[static_cast<size_t>(j - 1)] = d.Y(t, j) - d.Y(u, j);
      const double median = MEDIANX(diff.data(), b, WORK, WORK);
      m[static_cast<size_t>((t - 1) * k + u - 1)] = median;
      // The opposite pair has the same median with the sign turned, and the diagonal keeps its 0,
      // so the effects add up to zero apart from rounding.
      m[static_cast<size_t>((u - 1) * k + t - 1)] = -median;
    }
  }
  d.effects.assign(static_cast<size_t>(k), 0.0);
  for (INT4 t = 0; t < k; ++t) {
    double sum = 0.0;
    for (INT4 u = 0; u < k; ++u) sum += m[static_cast<size_t>(t * k + u)];
    // An effect is the mean of its row, the zero diagonal included. Medians of -2 for (1,2), -4
    // for (1,3) and -1 for (2,3) give effects of -2, 1/3 and 5/3.
    d.effects[static_cast<size_t>(t)] = sum / k;
  }
  d.blockValues.assign(static_cast<size_t>(b), 0.0);
  for (INT4 j = 1; j <= b; ++j) {
    for (INT4 t = 1; t <= k; ++t) diff[static_cast<size_t>(t - 1)] = d.Y(t, j) - d.effects[static_cast<size_t>(t - 1)];
    // Taking the effects off first leaves k readings of the block's own level, and their median is
    // its value.
    d.blockValues[static_cast<size_t>(j - 1)] = MEDIANX(diff.data(), k, WORK, WORK);
  }
  d.grand = MEDIANX(d.blockValues.data(), b, WORK, WORK);
}

INT4 Decimals(double x, INT4 width) {
  INT4 before = 0, after = 0;
  OUTDIGITS(x, width, before, after);
  return after;
}

void FRIEDTAB(const FriedState& s, const Design& d, WorkArea& WORK) {
  double biggestEffect = 0.0;
  for (const double e : d.effects) biggestEffect = std::max(biggestEffect, std::fabs(e));
  // The smallest count is used for both the medians and the grand median, so the printed estimates
  // line up; 5 is the ceiling.
  const INT4 dec = std::min({Decimals(d.maxY, 7), Decimals(d.grand, 5), Decimals(biggestEffect, 4), INT4{5}});
  ColumnFormat format{};
  COLFMT(s.factor, format, WORK);
  OUTPAGE(d.k + 4);
  mPutText("                    Est    Sum of");
  OUTLINE();
  mNonparmPutLabel(s.factor, WORK);
  mPutText("      N   Median    Ranks");
  OUTLINE();
  for (INT4 t = 1; t <= d.k; ++t) {
    char label[8];
    // The first row of a treatment's stretch in listA supplies its label.
    FMTCEL(s.factor, d.listA[(t - 1) * d.b], FSTRING{label, 8}, 8, kAlignLeft, 1, format, WORK);
    OUTCHARS(label, 8);
    OUTINT(d.b, 7);
    OUTSKIP(1);
    OUTREAL(d.grand + d.effects[static_cast<size_t>(t - 1)], 8, dec);
    OUTSKIP(1);
    OUTREAL(d.rankSums[static_cast<size_t>(t - 1)], 8, 1);
    OUTLINE();
  }
  OUTLINE();
  mPutText("Grand median  = ");
  OUTREAL(d.grand, 8, dec);
  OUTLINE();
  OUTLINE();
}

// Residuals (and fits) of the complete rows; the other rows hold the missing value.
// The values are worked out from the table before the columns are prepared, so a
// storage column that is also an input is read before it is overwritten; the
// command's scratch space (from mark on) is given back first.
void FRIEDSTOR(const FriedState& s, const Design& d, INT4 mark, WorkArea& WORK) {
  if (s.resid == 0) return;
  std::vector<double> resid(static_cast<size_t>(d.nRows), kMissingValue);
  std::vector<double> fits(static_cast<size_t>(d.nRows), kMissingValue);
  for (INT4 t = 1; t <= d.k; ++t) {
    for (INT4 j = 1; j <= d.b; ++j) {
      const INT4 r = d.listA[(t - 1) * d.b + j - 1];
      // The grand median is not added here, because the block values already carry the overall
      // level.
      const double fit = d.effects[static_cast<size_t>(t - 1)] + d.blockValues[static_cast<size_t>(j - 1)];
      resid[static_cast<size_t>(r - 1)] = d.Y(t, j) - fit;
      fits[static_cast<size_t>(r - 1)] = fit;
    }
  }
  // From here on listA may not be read, as its space is given back; the results are already in the
  // two vectors.
  WRKSTP(mark, WORK);
  // Room for both columns is asked for together, so a failure returns before either one is stored.
  WRKCHK(s.fits != 0 ? 2 * d.nRows : d.nRows, WORK);
  if (Failed()) return;
  mNonparmStoreColumn(s.resid, resid, WORK);
  if (s.fits != 0) mNonparmStoreColumn(s.fits, fits, WORK);
}

}  // namespace

double MEDIANX(const double* X, const INT4& n, WorkArea& IWORK, WorkArea& WORK) {
  (void)IWORK;
  if (n < 1) return kMissingValue;
  const INT4 mark = WRKTOP(WORK);
  INT4 index = 0;
  WRKGET(n, kWorkDoubles, index, WORK);
  if (Failed()) return kMissingValue;
  double* x = WORK.Words(index + 1);
  INT4 m = 0;
  // Works on a copy without the missing values, so X keeps its order and m may be smaller than n;
  // with m = 0 the result stays missing.
  for (INT4 i = 0; i < n; ++i)
    if (X[i] < kMissingValue) x[m++] = X[i];
  double median = kMissingValue;
  if (m > 0) {
    // The ((m+1)/2)-th and ((m+2)/2)-th smallest, by selection.
    double* lower = x + (m + 1) / 2 - 1;
    std::nth_element(x, lower, x + m);
    // After the selection nothing behind lower is smaller than it, so for even m the least of that
    // part is the next value in order. With m = 4 lower is the second smallest and upper the
    // third; with m = 5 both are the third.
    const double upper = (m % 2 == 1) ? *lower : *std::min_element(lower + 1, x + m);
    median = (*lower + upper) / 2.0;
  }
  WRKSTP(mark, WORK);
  return median;
}

std::unique_ptr<CommandOptions> FRIEDPARSE(WorkArea& WORK) {
  auto options = std::make_unique<FriedState>();
  FriedState& s = *options;
  mErrorState().ERMODE = kClassPlain;
  const INT4 args = mArgCount();
  if (args < 3 || args > 5) {
    Refuse(s, msg::kIllegalArgumentCount);
  } else {
    mErrorState().ERMODE = kClassStoring;
    // Stops at the first argument that is not a column, so one error is recorded.
    for (INT4 i = 1; i <= args && !s.skipFlag; ++i)
      if (mArgKind(i) != VT_COL) Refuse(s, msg::kColumnExpected);
    // The width is looked up after the kinds have passed, when argument 1 is known to be a column.
    if (!s.skipFlag && mFGetRCTextWidth(VT_COL, mArgRef(1), 0) > 0) Refuse(s, msg::kIllegalTextUse);
  }
  if (s.skipFlag) return nullptr;
  s.response = mArgRef(1);
  s.factor = mArgRef(2);
  s.block = mArgRef(3);
  // Zero marks a storage column that was not given, and FRIEDSTOR tests for it.
  s.resid = args >= 4 ? mArgRef(4) : 0;
  s.fits = args >= 5 ? mArgRef(5) : 0;
  if (mSubcommandsFollow())
    s.skipFlag = mNonparmSkipFlag(
        mReadSubcommands(
            kKeywords, kPatterns, kKeywordCount, [](INT4) { return SubcommandVerdict::kAccepted; }, WORK,
            SubcommandPreset::kTables, kNonparmListLimit),
        nullptr);
  if (s.skipFlag || Failed()) return nullptr;
  return options;
}

void FRIEDEXEC(WorkArea& WORK, CommandOptions& options) {
  const FriedState& s = mOptionsOf<FriedState>(options);
  SHOWSESS();
  const INT4 mark = WRKTOP(WORK);
  Design d;
  // A failed selection or check skips the title and all results, and the work area is still cut
  // back below.
  if (FRIEDSEL(s, d, WORK) && FRIEDCHK(s, d, WORK)) {
    PUTTITLE();
    FRIEDTEST(s, d, WORK);
    FRIEDEST(d, WORK);
    if (!Failed()) FRIEDTAB(s, d, WORK);
    // FRIEDSTOR needs the mark itself, since it frees the scratch space before it stores the
    // columns; that is why this path returns without the release below.
    if (!Failed() && s.resid != 0) return FRIEDSTOR(s, d, mark, WORK);
  }
  WRKSTP(mark, WORK);
}
