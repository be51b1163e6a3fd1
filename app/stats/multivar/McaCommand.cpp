// MCA, multiple correspondence analysis: its argument reader (MCAPARSE) with the
// 11 subcommands, and its execution (MCAEXEC), which builds the indicator matrix,
// prints the indicator and Burt tables on request, decomposes the matrix, prints
// the inertias and the category contributions, places the supplementary
// categories (MCASUPCOL), stores the category coordinates and asks for the map.
#include <memory>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "qvxmessages.h"
#include "stats/multivar/CaCompute.h"
#include "stats/multivar/CaParse.h"
#include "stats/multivar/CaPlots.h"
#include "stats/multivar/CaState.h"
#include "stats/multivar/CaTables.h"
#include "stats/multivar/McaCompute.h"
#include "stats/multivar/MultivariateCommands.h"
#include "stats/multivar/steps/MultivarSupport.h"
#include "worksheet/VariableRef.h"

namespace {


// Reads the MCA subcommands into a CaOptions and later runs the analysis from it. MCAEXEC keeps
// the options and the intermediate results in one McaRun, which the steps fill in turn: Input
// gives the matrices and totals, Tables the masses, MCADECOMP the axes, Contributions the
// supplementary points, and Plot draws from these. The steps depend on that order. Contributions
// may lower the component count and shorten the coordinate list, so storing and plotting must
// follow it.
constexpr char kKeywords[] = "INDICNAMITABBURTNCOMCOORCSUPAXESSUPPCPLOSCNA";
constexpr INT4 kPatterns[] = {0, 11120, 0, 0, 1116, 1920, 11920, 2916, 0, 0, 11120};
constexpr INT4 kKeywordCount = 11;
static_assert(sizeof kKeywords - 1 == 4 * kKeywordCount);
static_assert(sizeof kPatterns / sizeof kPatterns[0] == kKeywordCount);

// Numbered from 1 to match the keyword number Apply receives; the order must follow the cells of
// kKeywords and the entries of kPatterns, as the asserts check only their sizes.
enum Keyword { kIndi = 1, kCnam, kItab, kBurt, kNcom, kCoor, kCsup, kAxes, kSupp, kCplo, kScna };

void Apply(CaOptions& o, INT4 keyword, WorkArea& WORK) {
  switch (keyword) {
    case kIndi: o.indicator = true; break;
    case kCnam: o.columnNames = mArgRef(1); break;
    case kItab: o.indicatorTable = true; break;
    case kBurt: o.burt = true; break;
    case kNcom: {
      const INT4 q = ARGINT(1, WORK);
      // A count that could not be read leaves the earlier number of components in place.
      if (!Failed()) o.components = q;
      break;
    }
    case kCoor: o.coordinates = mCaColumns(); break;
    case kCsup: o.supColumns = mCaColumns(); break;
    case kAxes: mCaAxes(o.axes, "You can specify at most 15 axes pairs", WORK); break;
    case kSupp: o.supp = true; break;
    case kCplo: o.columnPlot = true; break;
    case kScna: o.supColumnNames = mArgRef(1); break;
    default: break;
  }
}

// What one analysis computes on its way.
struct McaRun {
  explicit McaRun(CaOptions& options) : o(options) {}
  // Held by reference, so a component count lowered during the run changes the caller's options
  // too.
  CaOptions& o;
  INT4 I = 0, J = 0, Js = 0;
  double n = 0.0;
  std::vector<double> Z, Zs, rowTotals, columnTotals, supTotals, r, c;
  McaSolution s;
  CaSupplementary sup;
};

// A category-name column: text, one name for each category.
bool Names(INT4 column, INT4 categories, const char* refusal) {
  // Column 0 means that no names were given, which is accepted.
  if (column == 0) return true;
  if (mFGetRCTextWidth(VT_COL, column, 0) == 0) {
    REPERR(msg::kCategoryNamesNotText, sev::kSevere);
    return false;
  }
  if (mFGetRCRowCt(VT_COL, column, 0) == categories) return true;
  mPutError(refusal);
  return false;
}

// Steps 2 to 6: the indicator matrices, the name columns and the totals.
bool Input(McaRun& a, WorkArea& WORK) {
  const CaOptions& o = a.o;
  if (!MCAINPUT(o.indicator, o.inputs, 0, a.J, a.I, a.Z, WORK)) return false;
  if (!Names(o.columnNames, a.J, "Wrong number of category names")) return false;
  // MCAINPUT hands the row count back through a reference; this copy takes it, while a.I, passed
  // by value, holds the supplementary columns to the length of the main ones.
  INT4 rows = a.I;
  if (!o.supColumns.empty() && !MCAINPUT(o.indicator, o.supColumns, a.I, a.Js, rows, a.Zs, WORK)) return false;
  // Without supplementary columns Js is still 0, so a names column with any rows is refused here.
  if (!Names(o.supColumnNames, a.Js, "Wrong number of supplementary category names")) return false;
  a.rowTotals.assign(static_cast<size_t>(a.I), 0.0);
  a.columnTotals.assign(static_cast<size_t>(a.J), 0.0);
  a.supTotals.assign(static_cast<size_t>(a.Js), 0.0);
  double unused = 0.0;
  // For the supplementary matrix the row switch is off: the null row totals and `unused` are not
  // touched, and its rows need not have equal sums.
  return MCATOTALS(true, a.I, a.J, a.Z.data(), a.rowTotals.data(), a.columnTotals.data(), a.n) &&
         MCATOTALS(false, a.I, a.Js, a.Zs.data(), nullptr, a.supTotals.data(), unused);
}

// Steps 8 to 10: the indicator tables, the masses and the Burt table.
void Tables(McaRun& a, WorkArea& WORK) {
  const CaOptions& o = a.o;
  if (o.indicatorTable) {
    const CaTableLayout layout{"Indicator Table", 0, o.columnNames, false, true, false, 0, 1};
    CATABLE(a.I, a.J, a.Z.data(), layout, nullptr, a.columnTotals.data(), 0.0, WORK);
    if (a.Js > 0) {
      const CaTableLayout sup{"Supplementary Indicator Table", 0, o.supColumnNames, false, true, false, 0, 1};
      CATABLE(a.I, a.Js, a.Zs.data(), sup, nullptr, a.supTotals.data(), 0.0, WORK);
    }
  }
  // The decomposition needs these masses, so they are computed whether or not a table was
  // requested.
  a.r.assign(static_cast<size_t>(a.I), 0.0);
  a.c.assign(static_cast<size_t>(a.J), 0.0);
  CAPROFILE(2, a.I, 1, a.rowTotals.data(), &a.n, a.r.data());
  CAPROFILE(2, a.J, 1, a.columnTotals.data(), &a.n, a.c.data());
  if (o.burt) {
    std::vector<double> B(static_cast<size_t>(a.J) * static_cast<size_t>(a.J));
    MCABURT(a.I, a.J, a.Z.data(), B.data());
    const CaTableLayout layout{"Burt Table", o.columnNames, o.columnNames, false, false, false, 0, 0};
    CATABLE(a.J, a.J, B.data(), layout, nullptr, nullptr, 0.0, WORK);
  }
}

void Note(const char* text) {
  mPutText(text);
  OUTLINE();
  OUTLINE();
}

// Steps 12 to 14: the notes, the inertias, the category contributions and the
// supplementary categories (MCASUPCOL).
void Contributions(McaRun& a, WorkArea& WORK) {
  CaOptions& o = a.o;
  // The component count is lowered first because the coordinate list is then cut to it. With 3
  // components found, 5 requested and 4 coordinate columns, the count becomes 3 and the list keeps
  // its first 3 columns.
  if (a.s.axes.K < o.components) {
    o.components = a.s.axes.K;
    Note("* NOTE * Fewer components than requested");
  }
  if (static_cast<INT4>(o.coordinates.size()) > o.components) {
    o.coordinates.resize(static_cast<size_t>(o.components));
    Note("* NOTE * Fewer coordinates saved than requested");
  }
  const INT4 q = o.components;
  CAINERTIA(2, a.s.axes.lambda, a.s.T);
  // MCADECOMP divided the shares by T; multiplying by T gives back each category's own inertia.
  std::vector<double> inertia(a.s.shares);
  for (double& x : inertia) x *= a.s.T;
  CaContributions(CaPointTable::kColumns, {a.J, a.c.data(), a.s.shares.data(), inertia.data(), a.s.axes.G.data()}, q,
                  o.columnNames, a.s.axes.lambda, WORK);
  if (a.Js == 0) return;
  a.sup = CaPlaceSupplementary(a.Zs, a.Js, a.I, q, a.s.axes.Rs, a.r.data(), a.s.axes.lambda, a.n);
  // The conversion runs the other way here: the inertias come first and are divided by the T of
  // the main categories, so these shares need not sum to 1.
  std::vector<double> shares(a.sup.inertia);
  for (double& x : shares) x /= a.s.T;
  CaContributions(CaPointTable::kMcaSupplementary,
                  {a.Js, a.sup.mass.data(), shares.data(), a.sup.inertia.data(), a.sup.principal.data()}, q,
                  o.supColumnNames, a.s.axes.lambda, WORK);
}

// Step 16: the axes checked, then the column map.
void Plot(McaRun& a, WorkArea& WORK) {
  CaOptions& o = a.o;
  if (!o.columnPlot) return;
  // The limit is the count left by Contributions: axis 4 is refused when 3 components remain, even
  // if NCOM asked for 5.
  for (INT4 axis : o.axes)
    if (axis < 1 || axis > o.components) return mPutError("Wrong axes pair specified");
  // SUPP without supplementary columns is no error; a note is printed and the map is still drawn.
  if (o.supp && a.Js == 0) {
    OUTLINE();
    mPutText("* NOTE * There are no supplementary points to plot");
    OUTLINE();
    o.supp = false;
  }
  CaPlotData d;
  d.J = a.J, d.q = o.components, d.supColumns = a.Js, d.axes = &o.axes, d.supp = o.supp;
  d.columnNames = o.columnNames, d.supColumnNames = o.supColumnNames;
  d.G = a.s.axes.G.data(), d.supColumnPrincipal = a.sup.principal.data();
  CACOLPLOT(d, WORK);
}

}  // namespace

std::unique_ptr<CommandOptions> MCAPARSE(WorkArea& WORK) {
  return mCaParse(
      1, kKeywords, kPatterns, kKeywordCount, [&WORK](CaOptions& o, INT4 keyword) { Apply(o, keyword, WORK); }, WORK);
}

void MCAEXEC(WorkArea& WORK, CommandOptions& options) {
  McaRun a(mOptionsOf<CaOptions>(options));
  if (Failed()) return;
  SHOWSESS();
  if (!Input(a, WORK)) return;
  PUTTITLE();
  Tables(a, WORK);
  // Failed() is tested first, so an error recorded in Tables stops the run before the eigen
  // analysis.
  if (Failed() || !MCADECOMP(a.I, a.J, a.n, a.Z.data(), a.r.data(), a.c.data(), a.s)) return;
  Contributions(a, WORK);
  if (Failed()) return;
  OUTLINE();
  const CaOptions& o = a.o;
  if (!o.coordinates.empty() &&
      !CASTORESUP(a.J, a.sup.count, o.coordinates, a.s.axes.G.data(), a.sup.principal.data(), WORK))
    return;
  Plot(a, WORK);
}
