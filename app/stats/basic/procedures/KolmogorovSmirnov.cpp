// KSTW: the two-sample Kolmogorov-Smirnov test of two numeric columns: the
// largest distance between the two empirical distribution functions, printed in
// whole units of the samples' common grid, the large-sample statistic and its
// P-value; ECDF stores the pooled distinct values and both functions.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string_view>
#include <utility>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "interp/InterpreterAccess.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "qvxmessages.h"
#include "stats/basic/BasicStatCommands.h"
#include "stats/basic/columns/ColumnOperands.h"
#include "stats/basic/procedures/KolmogorovSmirnov.h"
#include "stats/basic/procedures/SubcommandLines.h"

using namespace colcmd;

namespace {

// Parses the command into a KsOptions and then runs the test from it. KSTWOPARSE checks both
// columns, counts their nonmissing values and reads the subcommands; KSTWOEXEC relies on those
// counts being positive, as it divides by them. Execution pools and sorts the two samples, walks
// the distinct values once to find the largest distance, and fills the ECDF columns in the same
// walk. KSGCD turns the distance into whole grid units, and KSPVALUE gives the two-sided P-value.
constexpr INT4 kPrinting = 3;
constexpr INT4 kStoring = 4;

// Four characters for each keyword, blank padded; the order must agree with kPatterns and with the
// Keyword values.
constexpr char kKeywords[] = "ALTEALT ECDF";
// ALTE and ALT one number; ECDF exactly three columns.
constexpr INT4 kPatterns[] = {1111, 1111, 3320};
enum Keyword : INT4 { kAlternative = 1, kAlt, kEcdf };

// Filled by ReadCommand. A nonzero storage[0] is the sign that ECDF was given.
struct KsOptions : CommandOptions {
  INT4 columns[2] = {0, 0};
  INT4 rows[2] = {0, 0};
  INT4 n[2] = {0, 0};  // nonmissing values
  // 0 takes the distance in either direction, 1 only where the second function lies above the
  // first, -1 only where it lies below.
  INT4 alternative = 0;
  INT4 storage[3] = {0, 0, 0};
};

// False when reading must stop.
bool TakeKeyword(KsOptions& o, INT4 keyword, INT4 endFlag, WorkArea& WORK) {
  if (keyword == kEcdf) {
    for (INT4 i = 1; i <= 3; ++i) o.storage[i - 1] = mArgRef(i);
    return true;
  }
  if (keyword != kAlternative && keyword != kAlt) {
    OUTASSERT(FSTRING{const_cast<char*>("MISC    "), 8}, 8, FSTRING{const_cast<char*>("KSTW01"), 6}, 6);
    return false;
  }
  const INT4 alternative = ARGINT(1, WORK);
  if (Failed()) return false;
  // The option is stored only after this check, so an illegal number leaves the earlier
  // alternative in place.
  if (alternative < -1 || alternative > 1) {
    mPutError("Illegal alternative.");
    return TypedAgain(endFlag);
  }
  o.alternative = alternative;
  return true;
}

}  // namespace

// For 12 and 18 the limit is 4: c = 2 brings 2 and its partner 6, both divide 18, and 6 remains
// the largest.
INT4 KSGCD(INT4 n1, INT4 n2) {
  if (n1 <= 0 || n2 <= 0) {
    OUTASSERT(FSTRING{const_cast<char*>("MISC    "), 8}, 8, FSTRING{const_cast<char*>("KSGCD1"), 6}, 6);
    return 1;
  }
  const INT4 m = std::min(n1, n2), M = std::max(n1, n2);
  INT4 best = 1;
  // The added 1 guards against a square root rounded down; trying one candidate too many does no
  // harm.
  const INT4 limit = static_cast<INT4>(std::sqrt(static_cast<double>(m)) + 1.0);
  for (INT4 c = 1; c <= limit; ++c) {
    if (m % c != 0) continue;
    for (const INT4 d : {c, m / c})
      if (M % d == 0) best = std::max(best, d);
  }
  return best;
}

double KSPVALUE(double z, bool& converged) {
  converged = true;
  // A distance of zero gives P = 1, and the division by z below is never reached with zero.
  if (z <= 0.0) return 1.0;
  if (z < 1.0) {
    // Below 1 the alternating series settles too slowly; the limit distribution's
    // other form, sqrt(2 pi) / z x sum of exp(-(2k - 1)^2 pi^2 / (8 z^2)), settles
    // in a few terms there.
    constexpr double pi = std::numbers::pi;
    double sum = 0.0;
    for (INT4 k = 1; k <= 20; ++k) {
      const double t = std::exp(-(2.0 * k - 1.0) * (2.0 * k - 1.0) * pi * pi / (8.0 * z * z));
      sum += t;
      // The terms fall so fast that few are needed: at z = 0.5 the second is already negligible
      // and P is about 0.9639.
      if (t < 1e-16 * sum) break;
    }
    return std::clamp(1.0 - std::sqrt(2.0 * pi) / z * sum, 0.0, 1.0);
  }
  double q = 1.0;
  // j is the odd index of each pair, 1, 3, 5 and so on. At z = 1 the first pair gives 2 (0.13534 -
  // 0.00034) = 0.2700, and the third is below the tolerance.
  for (INT4 pass = 1, j = 1; pass <= 10; ++pass, j += 2) {
    const double a = std::exp(-2.0 * (j * z) * (j * z));
    const double b = std::exp(-2.0 * ((j + 1) * z) * ((j + 1) * z));
    q -= 2.0 * (a - b);
    if (2.0 * (a - b) < 1e-12) return 1.0 - q;
  }
  converged = false;
  return 1.0 - q;
}

namespace {

// Each failure records its message and yields false through the comma operator.
bool ReadCommand(KsOptions& o, WorkArea& WORK) {
  if (mArgCount() != 2) return Fail(msg::kIllegalArgumentCount), false;
  for (INT4 i = 1; i <= 2; ++i)
    if (mArgKind(i) != kColumn) return Fail(msg::kColumnExpected), false;
  for (INT4 i = 1; i <= 2; ++i) {
    const INT4 c = mArgRef(i);
    if (mFGetRCTextWidth(kColumn, c, 0) > 0) return Fail(msg::kNumericExpected), false;
    INT4& rows = o.rows[i - 1];
    INT4& count = o.n[i - 1];
    o.columns[i - 1] = c;
    rows = Rows(c);
    if (rows == 0) return Fail(msg::kNoDataInColumn), false;
    const double* x = ColumnValues(c, WORK);
    count = static_cast<INT4>(std::count_if(x, x + rows, [](double v) { return !mIsMissingValue(v); }));
    if (count == 0) return Fail(msg::kAllMissing), false;
  }
  const auto handler = [&o, &WORK](INT4 keyword) {
    const INT4 endFlag = LineEndFlag();
    return LineVerdict(TakeKeyword(o, keyword, endFlag, WORK), endFlag);
  };
  // Subcommands are read only when the line ends in a semicolon; otherwise the command is complete
  // as it stands.
  const bool goOn = subc::LastChar() != ';' ||
                    NotCancelled(mReadSubcommands(kKeywords, kPatterns, 3, handler, WORK, SubcommandPreset::kQuietHelp,
                                                  kProcedureListLimit));
  // Set only after reading, because ECDF is not known before; until then KSTWOPARSE's printing
  // mode holds.
  if (o.storage[0] != 0) mErrorState().ERMODE = kStoring;
  return goOn;
}

}  // namespace

std::unique_ptr<CommandOptions> KSTWOPARSE(WorkArea& WORK) {
  mErrorState().ERMODE = kPrinting;
  return ParsedOptions(ReadCommand, WORK);
}

// The options must be those made by KSTWOPARSE, since they are taken as KsOptions.
void KSTWOEXEC(WorkArea& WORK, CommandOptions& options) {
  const KsOptions& o = mOptionsOf<KsOptions>(options);
  const INT4 n1 = o.n[0], n2 = o.n[1];
  // The pooled nonmissing values, each with its sample, in ascending order.
  std::vector<std::pair<double, INT4>> pooled;
  // The values are copied here before any storage column is prepared, so ECDF may name an input
  // column.
  pooled.reserve(static_cast<size_t>(n1) + static_cast<size_t>(n2));
  for (INT4 s = 0; s < 2; ++s) {
    const double* x = ColumnValues(o.columns[s], WORK);
    for (INT4 r = 0; r < o.rows[s]; ++r)
      if (!mIsMissingValue(x[r])) pooled.emplace_back(x[r], s);
  }
  std::sort(pooled.begin(), pooled.end());
  INT4 distinct = 0;
  // Counts with the same exact equality as the walk below, so row never passes the prepared
  // length.
  for (size_t i = 0; i < pooled.size(); ++i) distinct += i == 0 || pooled[i].first != pooled[i - 1].first;

  const bool storing = o.storage[0] != 0;
  double* stored[3] = {nullptr, nullptr, nullptr};
  if (storing) {
    for (INT4 k = 0; k < 3; ++k) {
      const INT4 c = o.storage[k];
      const bool alsoInput = c == o.columns[0] || c == o.columns[1];
      if (!PrepareColumn(distinct, c, alsoInput, WORK)) return;
    }
    // Pointers are fetched in a second loop, so none is older than a later PrepareColumn.
    for (INT4 k = 0; k < 3; ++k) stored[k] = ColumnValues(o.storage[k], WORK);
  }

  // Both functions move at a value before the distance is taken, so ties across the
  // samples count once.
  double f1 = 0.0, f2 = 0.0, d = 0.0;
  INT4 c1 = 0, c2 = 0, row = 0;
  for (size_t i = 0; i < pooled.size();) {
    const double v = pooled[i].first;
    bool in1 = false, in2 = false;
    for (; i < pooled.size() && pooled[i].first == v; ++i) {
      if (pooled[i].second == 0) {
        ++c1;
        in1 = true;
      } else {
        ++c2;
        in2 = true;
      }
    }
    // A function moves only where its own sample has a value and otherwise keeps its last height.
    if (in1) f1 = static_cast<double>(c1) / n1;
    if (in2) f2 = static_cast<double>(c2) / n2;
    const double delta = f2 - f1;
    // d starts at 0, so a one-sided distance is never negative. For samples {1, 2} and {2, 3} the
    // functions are 0.5 and 0 at 1, then 1 and 0.5 at 2, giving d = 0.5 two-sided.
    d = std::max(d, o.alternative == 0 ? std::fabs(delta) : o.alternative * delta);
    if (storing) {
      stored[0][row] = v;
      stored[1][row] = f1;
      stored[2][row] = f2;
    }
    ++row;
  }
  // The products are formed in double, as n1 * n2 could overflow an INT4.
  const double z = std::sqrt(static_cast<double>(n1) * n2 / (static_cast<double>(n1) + n2)) * d;
  bool converged = true;
  // The one-sided P-value has a closed form and leaves converged true.
  const double p = o.alternative == 0 ? KSPVALUE(z, converged) : std::exp(-2.0 * z * z);
  // n1 n2 / gcd is the least common multiple, the number of grid steps in a distance of 1. With n1
  // = 4, n2 = 6 and d = 0.5 it is 12, so KS = 6.
  const double units = d * n1 * static_cast<double>(n2) / KSGCD(n1, n2);
  // d carries rounding error from the divisions, so the nearest whole number is taken instead of
  // cutting off.
  const INT4 ks = static_cast<INT4>(std::floor(units + 0.5));

  PUTTITLE();
  if (!converged) mPutError("P-Value computation did not converge.");
  mPutText("KS = ");
  OUTINT(ks, 0);
  OUTLINE();
  mPutText("Large-sample KS = ");
  OUTREAL(z, 0, 2);
  mPutText(", P = ");
  OUTREAL(p, 0, 4);
  OUTLINE();
  OUTLINE();
}
