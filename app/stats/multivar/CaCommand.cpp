// CA, simple correspondence analysis: its argument reader (CAPARSE) with the 29
// subcommands, and its execution (CAEXEC), which builds and checks the table,
// prints the requested tables, decomposes the table, prints the inertias and the
// contributions, places the supplementary points, stores coordinates and asks for
// the maps.
#include <cmath>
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
#include "stats/multivar/MultivariateCommands.h"
#include "stats/multivar/steps/MultivarSupport.h"
#include "worksheet/VariableRef.h"

namespace {


// Four characters stand for each subcommand, with no separators, so a keyword's place in the
// string is its number in the enum below: NCOM is sixth, at offsets 20 to 23, and kNcom is 6. A
// new subcommand has to go into this string, kPatterns and the enum at the same place.
constexpr char kKeywords[] =
    "CONTRNAMCNAMRCROCCRONCOMCTABRPROCPROEXPEDIFFCHISINERRPCORSCOCPCOCSCORSUPCSUPSRNASCNASVTBAXESSUPPRPLOCPLOSPLOARPL"
    "ACPL";
// One entry for each keyword in the same order, so the entry of keyword k is at index k - 1; NCOM,
// keyword 6, has 1116 at index 5.
constexpr INT4 kPatterns[] = {0,    11120, 11120, 0,    0,    1116,  0,     0,    0,    0, 0, 0, 0, 1920, 1920,
                              1920, 1920,  1920,  1920, 11120, 11120, 1920, 2916, 0,    0, 0, 0, 0, 0};
constexpr INT4 kKeywordCount = 29;
// The terminating null is taken off before comparing: 29 keywords of four characters make 116. The
// two assertions catch a missing entry, but not two entries in the wrong order.
static_assert(sizeof kKeywords - 1 == 4 * kKeywordCount);
static_assert(sizeof kPatterns / sizeof kPatterns[0] == kKeywordCount);

// Numbering starts at 1 to match the first keyword in kKeywords; Apply switches on these values,
// so the order here must follow the string.
enum Keyword {
  kCont = 1, kRnam, kCnam, kRcro, kCcro, kNcom, kCtab, kRpro, kCpro, kExpe, kDiff, kChis, kIner, kRpco, kRsco,
  kCpco, kCsco, kRsup, kCsup, kSrna, kScna, kSvtb, kAxes, kSupp, kRplo, kCplo, kSplo, kArpl, kAcpl
};

// Called back by mCaParse with the number of a subcommand. It just records the request in the
// options; checks that need the table's size, such as the number of names or the range of the
// axes, wait for CAEXEC.
void Apply(CaOptions& o, INT4 keyword, WorkArea& WORK) {
  switch (keyword) {
    // Makes CAINPUT take the input columns as the table itself instead of as classification
    // columns.
    case kCont: o.table = true; break;
    case kRnam: mCaNameColumn(o.rowNames, msg::kTextColumnRequired); break;
    case kCnam: mCaNameColumn(o.columnNames, msg::kTextColumnRequired); break;
    // Two crossed row classifiers: Classifications then takes the first two input columns for the
    // rows.
    case kRcro: o.rowClassifiers = 2; break;
    case kCcro: o.columnClassifiers = 2; break;
    case kNcom: {
      // The number goes into the options only when it was read without an error, so a failed
      // argument leaves the earlier setting in place.
      const INT4 q = ARGINT(1, WORK);
      if (!Failed()) o.components = q;
      break;
    }
    case kCtab: o.printTable = true; break;
    case kRpro: o.rowProfiles = true; break;
    case kCpro: o.columnProfiles = true; break;
    case kExpe: o.expected = true; break;
    case kDiff: o.differences = true; break;
    case kChis: o.chiSquare = true; break;
    case kIner: o.inertias = true; break;
    case kRpco: o.rowPrincipal = mCaColumns(); break;
    case kRsco: o.rowStandard = mCaColumns(); break;
    case kCpco: o.columnPrincipal = mCaColumns(); break;
    case kCsco: o.columnStandard = mCaColumns(); break;
    case kRsup: o.supRows = mCaColumns(); break;
    case kCsup: o.supColumns = mCaColumns(); break;
    case kSrna: mCaNameColumn(o.supRowNames, msg::kTextColumnRequired); break;
    case kScna: mCaNameColumn(o.supColumnNames, msg::kTextColumnRequired); break;
    case kSvtb: o.saveTable = mCaColumns(); break;
    case kAxes: mCaAxes(o.axes, "You can specify a maximum of 15 axes pairs", WORK); break;
    case kSupp: o.supp = true; break;
    case kRplo: o.rowPlot = true; break;
    case kCplo: o.columnPlot = true; break;
    case kSplo: o.symmetricPlot = true; break;
    case kArpl: o.asymRowPlot = true; break;
    case kAcpl: o.asymColumnPlot = true; break;
    default: break;
  }
}

// What one analysis computes on its way.
struct CaRun {
  // Holds the options by reference, so the changes LowerCounts and Plots make to them are seen by
  // the later steps.
  explicit CaRun(CaOptions& options) : o(options) {}
  CaOptions& o;
  INT4 I = 0, J = 0;
  double n = 0.0, T = 0.0;
  std::vector<double> N, rowTotals, columnTotals, r, c, E, D, C, R;
  std::vector<double> chiRows, chiColumns, shareRows, shareColumns;
  double chiTotal = 0.0, shareTotal = 0.0;
  CaSolution s;
  CaSupplementary supRows, supColumns;
};

// Both factors are widened before the multiplication, so the product is formed in size_t rather
// than in INT4.
std::vector<double> Sized(INT4 rows, INT4 columns = 1) {
  return std::vector<double>(static_cast<size_t>(rows) * static_cast<size_t>(columns), 0.0);
}

// A name column's row count against the number of its points.
bool NameCount(INT4 column, size_t points, const char* refusal) {
  // Column 0 means that no name column was given, which is accepted whatever the number of points.
  if (column == 0 || mFGetRCRowCt(VT_COL, column, 0) == static_cast<INT4>(points)) return true;
  mPutError(refusal);
  return false;
}

// Steps 2 to 4: the table, the supplementary points and the name columns.
bool Check(CaRun& a, WorkArea& WORK) {
  const CaOptions& o = a.o;
  if (!CAINPUT(o, a.I, a.J, a.N, WORK)) return false;
  // A supplementary row has one value for each table column, so its length is J; a supplementary
  // column has length I.
  if (!CASUPCHK(1, o.supRows, a.J, WORK) || !CASUPCHK(2, o.supColumns, a.I, WORK)) return false;
  // The chain stops at the first wrong count, so one refusal is printed even if several name
  // columns are wrong.
  return NameCount(o.rowNames, static_cast<size_t>(a.I), "Wrong number of row names") &&
         NameCount(o.columnNames, static_cast<size_t>(a.J), "Wrong number of column names") &&
         NameCount(o.supRowNames, o.supRows.size(), "Wrong number of supplemental row names") &&
         NameCount(o.supColumnNames, o.supColumns.size(), "Wrong number of supplemental column names");
}

// Steps 7 to 12: totals, the table and the supplementary counts, the saved table,
// masses and profiles.
bool Counts(CaRun& a, WorkArea& WORK) {
  const CaOptions& o = a.o;
  const INT4 I = a.I, J = a.J;
  a.rowTotals = Sized(I);
  a.columnTotals = Sized(J);
  // Refuses a row or column whose total is zero, which the profiles and the expected frequencies
  // need because they divide by these totals and masses.
  if (!CATOTALS(I, J, a.N.data(), a.rowTotals.data(), a.columnTotals.data(), a.n)) return false;
  if (o.printTable) {
    const CaTableLayout layout{"Contingency Table", o.rowNames, o.columnNames, true, true, true, 0, 1};
    CATABLE(I, J, a.N.data(), layout, a.rowTotals.data(), a.columnTotals.data(), a.n, WORK);
    if (!o.supRows.empty()) {
      mCaHeading("Supplementary Rows");
      CASUPLIST(1, o.supRows, J, o.supRowNames, o.columnNames, WORK);
    }
    if (!o.supColumns.empty()) {
      mCaHeading("Supplementary Columns");
      CASUPLIST(2, o.supColumns, I, o.supColumnNames, o.rowNames, WORK);
    }
  }
  // Without storage columns the saving is skipped; with too few of them the analysis ends here.
  if (!o.saveTable.empty() && !CASAVETAB(o.saveTable, I, J, a.N.data(), WORK)) return false;
  a.r = Sized(I);
  a.c = Sized(J);
  // Kind 2 with a single column divides every entry by the first divisor, so n can be passed as an
  // array of one. A row total of 30 with n = 120 gives the mass 0.25.
  CAPROFILE(2, I, 1, a.rowTotals.data(), &a.n, a.r.data());
  CAPROFILE(2, J, 1, a.columnTotals.data(), &a.n, a.c.data());
  // One buffer serves both profile tables; the column profiles overwrite the row profiles after
  // those have been printed.
  std::vector<double> profiles = Sized(I, J);
  if (o.rowProfiles) {
    CAPROFILE(1, I, J, a.N.data(), a.rowTotals.data(), profiles.data());
    // The margins of the profile tables are the masses r and c, not the sums of the profiles.
    const CaTableLayout layout{"Row Profiles", o.rowNames, o.columnNames, true, true, false, 3, 2};
    CATABLE(I, J, profiles.data(), layout, a.r.data(), a.c.data(), 0.0, WORK);
  }
  if (o.columnProfiles) {
    CAPROFILE(2, I, J, a.N.data(), a.columnTotals.data(), profiles.data());
    const CaTableLayout layout{"Column Profiles", o.rowNames, o.columnNames, true, true, false, 3, 2};
    CATABLE(I, J, profiles.data(), layout, a.r.data(), a.c.data(), 0.0, WORK);
  }
  // The table printing above gives back no result that is tested here, so an error it recorded is
  // picked up at this point.
  return !Failed();
}

// Steps 13 and 14: expected frequencies, residuals, chi-square distances, relative
// inertias and their tables.
bool Expected(CaRun& a, WorkArea& WORK) {
  const CaOptions& o = a.o;
  const INT4 I = a.I, J = a.J;
  a.E = Sized(I, J), a.D = a.E, a.C = a.E, a.R = a.E;
  if (!CAEXPECT(I, J, a.N.data(), a.r.data(), a.c.data(), a.n, a.E.data(), a.D.data(), a.C.data(), a.R.data(), a.T))
    return false;
  // The margins of the chi-square distances and of the relative inertias are formed by the same
  // routine as those of the counts. The margins of R are needed again in Contributions, even if no
  // table was requested.
  a.chiRows = Sized(I), a.shareRows = Sized(I), a.chiColumns = Sized(J), a.shareColumns = Sized(J);
  if (!CATOTALS(I, J, a.C.data(), a.chiRows.data(), a.chiColumns.data(), a.chiTotal) ||
      !CATOTALS(I, J, a.R.data(), a.shareRows.data(), a.shareColumns.data(), a.shareTotal))
    return false;
  const auto table = [&](bool wanted, const char* heading, const std::vector<double>& x, bool margins, INT4 decimals,
                         const std::vector<double>& rows, const std::vector<double>& columns, double total) {
    if (!wanted) return;
    const CaTableLayout layout{heading, o.rowNames, o.columnNames, margins, margins, margins, decimals, margins ? 1 : 0};
    CATABLE(I, J, x.data(), layout, rows.data(), columns.data(), total, WORK);
  };
  table(o.expected, "Expected Frequencies", a.E, false, 2, a.r, a.c, 0.0);
  table(o.differences, "Observed - Expected Frequencies", a.D, false, 2, a.r, a.c, 0.0);
  table(o.chiSquare, "Chi-Square Distances", a.C, true, 3, a.chiRows, a.chiColumns, a.chiTotal);
  // The grand total is given as 1.0 because CAEXPECT has already divided the relative inertias by
  // their sum.
  table(o.inertias, "Relative Inertias", a.R, true, 3, a.shareRows, a.shareColumns, 1.0);
  return !Failed();
}

void Note(const char* text) {
  mPutText(text);
  OUTLINE();
  OUTLINE();
}

// Step 16: fewer components, or fewer storage columns, than asked for.
void LowerCounts(CaOptions& o, INT4 K, std::initializer_list<std::vector<INT4>*> lists) {
  // K is known only after the decomposition. A 3 by 4 table has at most 2 components, so a request
  // for 3 is lowered to 2 and the analysis goes on with a note.
  if (K < o.components) {
    o.components = K;
    Note("* NOTE * Fewer components than requested");
  }
  // The lists are compared with the count just lowered. Storing takes one component for each
  // listed column, so a longer list would read past the coordinates; with 2 components a list of 4
  // columns keeps its first 2. Each shortened list gets its own note.
  for (std::vector<INT4>* list : lists)
    if (static_cast<INT4>(list->size()) > o.components) {
      list->resize(static_cast<size_t>(o.components));
      Note("* NOTE * Fewer coordinates saved than requested");
    }
}

// The absolute inertias of points from their shares.
std::vector<double> Absolute(const std::vector<double>& shares, double T) {
  // Undoes the division by T made in CAEXPECT: a share of 0.25 with T = 0.08 is an inertia of
  // 0.02.
  std::vector<double> a(shares);
  for (double& x : a) x *= T;
  return a;
}

// Steps 17 to 20: the inertias, the contributions and the supplementary points.
void Contributions(CaRun& a, WorkArea& WORK) {
  const CaOptions& o = a.o;
  // Read after LowerCounts, so q does not exceed the number of components held in lambda and the
  // coordinates.
  const INT4 q = o.components;
  CAINERTIA(1, a.s.lambda, a.T);
  const std::vector<double> rowInertia = Absolute(a.shareRows, a.T), columnInertia = Absolute(a.shareColumns, a.T);
  CaContributions(CaPointTable::kRows, {a.I, a.r.data(), a.shareRows.data(), rowInertia.data(), a.s.F.data()}, q,
                  o.rowNames, a.s.lambda, WORK);
  // Places one set of supplementary points, prints their contributions and returns them for Store
  // and Plots. The points are placed by the standard coordinates and masses of the other side:
  // rows use Cs and c, columns use Rs and r.
  const auto supplementary = [&](CaPointTable table, const std::vector<INT4>& list, INT4 length,
                                 const std::vector<double>& standard, const std::vector<double>& masses, INT4 names) {
    const INT4 count = static_cast<INT4>(list.size());
    CaSupplementary p = CaPlaceSupplementary(CaColumns(list, length, WORK), count, length, q, standard, masses.data(),
                                             a.s.lambda, a.n);
    std::vector<double> shares(p.inertia);
    // The divisor is the inertia of the active table, to which these points add nothing. Their
    // shares therefore need not sum to 1, and a single one may exceed 1.
    for (double& x : shares) x /= a.T;
    CaContributions(table, {count, p.mass.data(), shares.data(), p.inertia.data(), p.principal.data()}, q, names,
                    a.s.lambda, WORK);
    return p;
  };
  // Printed between the row and the column contributions, so each supplementary table follows that
  // of its active points.
  if (!o.supRows.empty())
    a.supRows = supplementary(CaPointTable::kSupplementaryRows, o.supRows, a.J, a.s.Cs, a.c, o.supRowNames);
  CaContributions(CaPointTable::kColumns, {a.J, a.c.data(), a.shareColumns.data(), columnInertia.data(), a.s.G.data()},
                  q, o.columnNames, a.s.lambda, WORK);
  if (!o.supColumns.empty())
    a.supColumns = supplementary(CaPointTable::kSupplementaryColumns, o.supColumns, a.I, a.s.Rs, a.r,
                                 o.supColumnNames);
}

// Step 21: the coordinates into their columns, the supplementary points after the
// active ones.
bool Store(const CaRun& a, WorkArea& WORK) {
  const CaOptions& o = a.o;
  // An empty list means that these coordinates were not requested and counts as success. The calls
  // below are chained, so the first failing store stops the rest.
  const auto store = [&](const std::vector<INT4>& list, INT4 active, const std::vector<double>& coordinates,
                         const CaSupplementary& sup, const std::vector<double>& supCoordinates) {
    return list.empty() ||
           CASTORESUP(active, sup.count, list, coordinates.data(), supCoordinates.data(), WORK);
  };
  return store(o.rowPrincipal, a.I, a.s.F, a.supRows, a.supRows.principal) &&
         store(o.rowStandard, a.I, a.s.Rs, a.supRows, a.supRows.standard) &&
         store(o.columnPrincipal, a.J, a.s.G, a.supColumns, a.supColumns.principal) &&
         store(o.columnStandard, a.J, a.s.Cs, a.supColumns, a.supColumns.standard);
}

// Step 22: the axes checked, then the maps asked for.
void Plots(CaRun& a, WorkArea& WORK) {
  CaOptions& o = a.o;
  // Leaves before the axes are checked, so a wrong axes pair is no error when no map was
  // requested.
  if (!o.rowPlot && !o.columnPlot && !o.symmetricPlot && !o.asymRowPlot && !o.asymColumnPlot) return;
  // The limit is the lowered count: if 3 components were requested and 2 found, a pair naming axis
  // 3 is refused here, after the coordinates have been stored.
  for (INT4 axis : o.axes)
    if (axis < 1 || axis > o.components) return mPutError("Wrong axes pair specified");
  // A request to show supplementary points without having any is not an error; it is dropped with
  // a note and the maps are still drawn.
  if (o.supp && o.supRows.empty() && o.supColumns.empty()) {
    mPutText("* NOTE * There are no supplementary points to plot");
    OUTLINE();
    o.supp = false;
  }
  // The plot data borrows pointers into the options and the run, which must stay unchanged and
  // alive until the last map call returns.
  CaPlotData d;
  d.I = a.I, d.J = a.J, d.q = o.components, d.axes = &o.axes, d.supp = o.supp;
  d.supRows = a.supRows.count, d.supColumns = a.supColumns.count;
  d.rowNames = o.rowNames, d.columnNames = o.columnNames;
  d.supRowNames = o.supRowNames, d.supColumnNames = o.supColumnNames;
  d.F = a.s.F.data(), d.G = a.s.G.data(), d.Rs = a.s.Rs.data(), d.Cs = a.s.Cs.data();
  d.supRowPrincipal = a.supRows.principal.data(), d.supRowStandard = a.supRows.standard.data();
  d.supColumnPrincipal = a.supColumns.principal.data(), d.supColumnStandard = a.supColumns.standard.data();
  // The maps come in this fixed order, whatever the order in which the subcommands were given.
  if (o.rowPlot) CAROWPLOT(d, WORK);
  if (o.columnPlot) CACOLPLOT(d, WORK);
  if (o.symmetricPlot) CASYMPLOT(d, WORK);
  if (o.asymRowPlot) CAAROWPLOT(d, WORK);
  if (o.asymColumnPlot) CAACOLPLOT(d, WORK);
}

}  // namespace

// Hands the tables and the callback to mCaParse; WORK is captured by reference because Apply needs
// it to read numeric arguments.
std::unique_ptr<CommandOptions> CAPARSE(WorkArea& WORK) {
  return mCaParse(
      2, kKeywords, kPatterns, kKeywordCount, [&WORK](CaOptions& o, INT4 keyword) { Apply(o, keyword, WORK); }, WORK);
}

void CAEXEC(WorkArea& WORK, CommandOptions& options) {
  // The options must be those CAPARSE built, since they are taken here as CaOptions.
  CaRun a(mOptionsOf<CaOptions>(options));
  if (Failed()) return;
  SHOWSESS();
  // Comes before the title, so a refused table prints its error without the heading of an
  // analysis.
  if (!Check(a, WORK)) return;
  PUTTITLE();
  if (!Counts(a, WORK) || !Expected(a, WORK)) return;
  // Needs the masses from Counts, all above zero, because it divides by their square roots.
  if (!CADECOMP(a.I, a.J, a.n, a.N.data(), a.r.data(), a.c.data(), a.s)) return;
  CaOptions& o = a.o;
  // Has to run before the contributions, storing and maps, which all take the number of components
  // from the options.
  LowerCounts(o, a.s.K, {&o.rowPrincipal, &o.rowStandard, &o.columnPrincipal, &o.columnStandard});
  Contributions(a, WORK);
  if (Failed()) return;
  OUTLINE();
  // The maps are skipped when a column could not be stored.
  if (Store(a, WORK)) Plots(a, WORK);
}
