// LTESTEXEC, the execution of LTES and LTAB: the checks, then for every problem its
// prepared response, the starting values and the maximum-likelihood fit, the
// storage and the printed tables, in the driver's fixed order.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/CommandKit.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/OutputNames.h"
#include "interp/ParsedCommand.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/reliab/LifeGraphTexts.h"
#include "stats/reliab/LifePlotData.h"
#include "stats/reliab/LifePlotSeam.h"
#include "stats/reliab/LifePrepare.h"
#include "stats/reliab/LifeStart.h"
#include "stats/reliab/LifeTables.h"
#include "stats/reliab/LifeTestOptions.h"
#include "stats/reliab/MaxLikelihood.h"
#include "stats/reliab/NonParametricStage.h"
#include "stats/reliab/ReliabilityCommands.h"
#include "stats/reliablogistic/LifeOutput.h"
#include "stats/reliablogistic/LogisticShared.h"
#include "worksheet/CurrentVariables.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkVariableKinds.h"

namespace {

// Carries one command from its parsed options to printed tables, stored columns and graphs.
// LTESTEXEC runs the checks and then loops over the problems; in each, the nonparametric estimates
// come first because their points can supply the fit's starting values, then Parametric fits,
// stores and prints. Each problem leaves its plot data in its own slot of a vector, which LTPLOTS
// reads after the loop. Errors are signalled through Failed(), tested between the stages, and end
// the command early.
constexpr double kM = kMissingValue;

// Subcommand lists may be empty or shorter than the problems call for; the 0 returned then means
// no target, and mLifeStoreColumn stores nothing for it.
INT4 Nth(const std::vector<INT4>& list, size_t i) { return i < list.size() ? list[i] : 0; }

void CountRow(const char* label, INT4 blanks, double count) {
  // A kind of observation that does not occur gets no row, so the censoring table lists only what
  // the data contain.
  if (!(count > 0.0)) return;
  mPutText(label);
  OUTSKIP(blanks);
  OUTINT(static_cast<INT4>(count), 10);
  OUTLINE();
}

// CENSINFO: the variable lines, the BY line and the censoring table.
// The width of the column's display format (the data width of an automatic
// format); a width above 80 is an internal error and is cut to 80.
INT4 COLWIDTH(INT4 column) {
  INT4 width = mGetRCDisplayWidth(VT_COL, column);
  if (width > 80) {
    mLifeAssert("527050");
    width = 80;
  }
  // The floor of 1 means that even an empty level text is padded to one blank.
  return std::max<INT4>(width, 1);
}

// The BY column's name, " = " and the level written with the column's display
// format, right aligned in the format's width; a level wider than the format
// keeps all its characters.
void BYVALLINE(INT4 byColumn, double level, WorkArea& WORK) {
  OUTVNAME(VT_COL, byColumn, 0, 8, 0, WORK);
  mPutText(" = ");
  std::string text = mLifeLevelText(byColumn, level);
  const INT4 width = COLWIDTH(byColumn);
  // Width 8 and the text 12.5 give four leading blanks. The comparison has to come before the
  // subtraction, which is unsigned and would wrap for a text wider than the format.
  if (static_cast<INT4>(text.size()) < width) text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
  mPutText(text.c_str());
  OUTLINE();
  OUTLINE();
}

}  // namespace

void CENSINFO(const LifeTestOptions& s, const LifeData& d, INT4 p, const LifeResponse& r, WorkArea& WORK) {
  OUTLINE();
  // With a BY column the line of case counts appears once, above the first problem; without one
  // each problem prints its own.
  if (s.byColumn == 0 || p == 1) {
    INT4 left = 0;
    CASESLINE(r.usedCount, r.variableLength, s.freqColumns.empty() ? 0 : 1, left);
  }
  if (s.startEndForm == 0) {
    mPutText("Variable:  ");
    OUTVNAME(VT_COL, s.responses[r.startVar], 0, 8, 0, WORK);
    OUTSKIP(4);
  } else {
    mPutText("Variable");
    OUTLINE();
    mPutText("Start:  ");
    OUTVNAME(VT_COL, s.responses[r.startVar], 0, 8, 0, WORK);
    OUTSKIP(4);
    mPutText("End:  ");
    OUTVNAME(VT_COL, s.responses[r.endVar], 0, 8, 0, WORK);
    OUTSKIP(4);
  }
  OUTLINE();
  if (s.byColumn != 0) BYVALLINE(s.byColumn, d.byLevels[p - 1], WORK);
  OUTLINE();
  mPutText("Censoring Information");
  OUTSKIP(16);
  mPutText("Count");
  OUTLINE();
  // The blanks bring each label to 32 characters (16 + 16, 20 + 12, 23 + 9, 19 + 13), so the
  // 10-wide counts end in position 42, under the end of the heading's Count (21 + 16 + 5).
  CountRow("Uncensored value", 16, r.failures);
  CountRow("Right censored value", 12, r.right);
  CountRow("Interval censored value", 9, r.interval);
  CountRow("Left censored value", 13, r.left);
  OUTLINE();
}

// Distribution codes run from 1 to 9 and index the names at dist - 1, so the order of the names
// must match the codes. Relation 0 means no accelerating variable and leaves that line out.
void DISTLINE(INT4 dist, INT4 relation) {
  static const char* const kNames[] = {"Normal",   "Lognormal base e", "Lognormal base 10",
                                       "Logistic", "Loglogistic",      "Weibull",
                                       "Extreme value", "Exponential", "Extreme value (Scale = 1)"};
  if (dist < 1 || dist > 9) {
    mLifeAssert("282250");
    return;
  }
  mPutText("Distribution:  ");
  mPutText(kNames[dist - 1]);
  OUTLINE();
  if (relation != 0) {
    static const char* const kRelations[] = {"Log base 10", "Log base e", "Arrhenius", "Inverse temperature"};
    if (relation < 1 || relation > 4) {
      mLifeAssert("282619");
      return;
    }
    mPutText("Transformation on accelerating variable:  ");
    mPutText(kRelations[relation - 1]);
    OUTLINE();
  }
  OUTLINE();
}

namespace {

// LTSTOREPAR, STORELOGL and STOREVCOV for problem p.
void StoreParameters(const LifeTestOptions& s, INT4 p, const MLEstimate& e, INT4 n, INT4 held, WorkArea& WORK) {
  std::vector<double> theta, se, vc;
  // The Weibull and exponential come back as shape and scale, or the scale alone; other
  // distributions keep the fitted mu and sigma.
  WBLCONV(s.distribution, e.m, held, e, theta, se, vc);
  const size_t i = static_cast<size_t>(p - 1);
  const bool converted = s.distribution == kLdWeibull || s.distribution == kLdExponential;
  std::vector<double> values = theta, errors = se;
  // WBLCONV copies only the e.m estimated parameters, so a held scale is added back here with a
  // missing error. A held Weibull shape is not added: only the scale is stored.
  if (!converted && held == 1) values.push_back(e.theta[n - 1]), errors.push_back(kM);
  mLifeStoreColumn(Nth(s.storeParams, i), values, WORK);
  mLifeStoreColumn(Nth(s.storeParamSE, i), errors, WORK);
  if (!s.storeParamCI.empty()) {
    // PARMCI reads two entries, so a one-parameter fit is filled up with scale 1. The error goes
    // by e.m rather than n because a held parameter has no estimated error.
    double th[2] = {e.theta[0], n >= 2 ? e.theta[1] : 1.0};
    double sv[2] = {e.stdErr[0], e.m >= 2 ? e.stdErr[1] : kM};
    std::vector<double> lower, upper;
    const INT4 rows = converted ? static_cast<INT4>(values.size()) : n;
    for (INT4 row = 1; row <= rows; ++row) {
      // Weibull and exponential rows run shape, scale: the scale is display row 2.
      const INT4 display = converted ? (rows == 1 ? 2 : row) : row;
      double lo = kM, hi = kM;
      if (!(held == 1 && !converted && row == n)) PARMCI(s.distribution, s.confZ, display, held, th, sv, lo, hi);
      lower.push_back(lo), upper.push_back(hi);
    }
    // Limit columns come in pairs per problem: problem 2 has i = 1 and uses entries 2 and 3.
    mLifeStoreColumn(Nth(s.storeParamCI, 2 * i), lower, WORK);
    mLifeStoreColumn(Nth(s.storeParamCI, 2 * i + 1), upper, WORK);
  }
  if (!Failed()) STORELOGL(Nth(s.storeLogLik, i), e.logLik);
  STOREVCOV(Nth(s.storeVarCov, i), e.m, vc, WORK);
}

// Steps 6.9 to 6.12 for problem p: start, fit, storage and the parametric tables.
void Parametric(LifeTestOptions& s, const LifeData& d, const LifeResponse& r, INT4 p, MLDamping& damping,
                const std::vector<double>& percents, const LifePlotPoints* points, LifeProblemPlot& plot,
                WorkArea& WORK) {
  MLRequest q;
  q.dist = s.distribution;
  LDSCALEF(q.dist, q.scaleFlag);
  // The location, plus the scale where the distribution has one; this count includes a held scale,
  // while e.m does not.
  q.n = 1 + q.scaleFlag;
  q.holdLast = s.fixedParams.empty() ? 0 : 1;
  q.nUserStart = static_cast<INT4>(s.startColumns.size());
  q.maxIter = s.maxIterations;
  q.tolLogLik = s.tolerance1, q.tolParam = s.tolerance2;
  q.showSteps = s.showSteps, q.brief = s.brief;
  // Written back to the shared options for each problem, so the value there belongs to the problem
  // being fitted; this is why s is not const here.
  s.censoredFraction = r.censoredFraction;
  q.shift = s.censoredFraction;
  MLEstimate e;
  // LDSTART leaves the starting values in e.theta, from which MLFIT then iterates, so the two
  // calls cannot change places.
  LDSTART(s, q, r, p, points, e.theta, WORK);
  MLFIT(q, mLifeObservations(r), damping, e);
  if (Failed()) return;
  // Storage comes before the brief test below, so the estimates are stored even when nothing is
  // printed.
  StoreParameters(s, p, e, q.n, q.holdLast, WORK);
  if (Failed()) return;
  if (s.brief >= 1) {
    CENSINFO(s, d, p, r, WORK);
    DISTLINE(s.distribution);
    double th[2] = {e.theta[0], q.n >= 2 ? e.theta[1] : 1.0};
    double sv[2] = {e.stdErr[0], e.m >= 2 ? e.stdErr[1] : kM};
    PARMTABLE(q.n, q.holdLast, s.confLevel, s.confZ, s.distribution, th, sv);
    LOGLIKLINE(e.logLik);
    if (s.brief >= 2) CHARDIST(1, s.distribution, th, q.n);
  }
  const size_t i = static_cast<size_t>(p - 1);
  LifeTableStorage store;
  store.perc = Nth(s.storePercentiles, i), store.sepe = Nth(s.storePercentileSE, i);
  store.clpeLow = Nth(s.storePercentileCI, 2 * i), store.clpeHigh = Nth(s.storePercentileCI, 2 * i + 1);
  store.surv = Nth(s.storeSurvProb, i);
  store.clsuLow = Nth(s.storeSurvCI, 2 * i), store.clsuHigh = Nth(s.storeSurvCI, 2 * i + 1);
  // Called at any brief level because it also stores the percentiles; the table itself depends on
  // the brief value passed.
  PERCTABLE(s.brief, s.distribution, e, q.n, s.confLevel, s.confZ, percents, store, WORK);
  if (s.timesGiven == 1 && !Failed()) {
    // The times are the same for each problem, so their column is written once, while the
    // probabilities go to columns of their own per problem.
    if (p == 1) mLifeStoreColumn(s.storeSurvTimesCol, s.times, WORK);
    SURVTABLE(s.brief, s.distribution, e, q.n, s.confLevel, s.confZ, s.times, store, WORK);
  }
  if (!Failed()) LTPROBLEMPLOT(s, d.problems, r, points, e, q.n, percents, plot);
}

// What the graph texts are written from, gathered over the problems.
struct LifeGraphContext {
  std::vector<INT4> responses;  // each problem's response column
  bool censoredUnits = false;   // any unit censored (start/end data)
};

// The request of a graph of this kind with the command's texts and flags.
LifePlotRequest GraphRequest(const LifeTestOptions& s, const LifeData& d, const LifeGraphContext& g, INT4 kind,
                             INT4 method, const std::vector<LifeProblemPlot>& plots) {
  LifePlotRequest r;
  r.kind = kind;
  r.distribution = s.distribution;
  r.problems = d.problems;
  // Only the nonparametric curves depend on the estimation method; other kinds carry 0.
  r.method = kind == kPlotNpSurvival || kind == kPlotNpHazard ? method : 0;
  // The request holds a pointer to the plots, so the vector must outlive it; the one in LTESTEXEC
  // lasts through the graph stage.
  r.data = &plots;
  r.leastSquares = s.fitMethod == 1;
  r.level = s.confLevel;
  // Bounds: the fitted percentiles' limits of a maximum-likelihood probability
  // plot, the limits of survival curves; hazard curves have none.
  r.confidence = s.confBands == 1 && (kind == kPlotParamSurvival || kind == kPlotNpSurvival ||
                                      (kind == kPlotProbability && !r.leastSquares));
  r.responses = g.responses;
  r.censoring.censColumns = s.censColumns;
  r.censoring.failureCensored = !s.failureCensoring.empty();
  if (r.censoring.failureCensored) r.censoring.failureCount = s.failureCensoring.front();
  r.censoring.timeCensored = !s.timeCensoring.empty();
  if (r.censoring.timeCensored) r.censoring.censorTime = s.timeCensoring.front();
  r.censoring.arbitrary = s.startEndForm == 1 && g.censoredUnits;
  r.byColumn = s.byColumn;
  r.byLevels = d.byLevels;
  // The problems share one graph, so the tick needs are merged: plots with ticksBelow 1 and 3 ask
  // for 3, and one plot with a tick above is enough to set extraTick.
  for (const LifeProblemPlot& plot : plots) {
    r.smallTicks = std::max(r.smallTicks, plot.ticksBelow);
    r.extraTick = r.extraTick || plot.tickAbove > 0;
  }
  return r;
}

// LTPLOTS, the graph stage: the derived plot flags (LTPLOTKIND), with PRTG the
// tables of each problem's plotted points, and unless NOPL the graphs asked of
// LIFEPLOT in their order.
void LTPLOTS(const LifeTestOptions& s, const LifeData& d, const LifeGraphContext& context,
             const std::vector<LifeProblemPlot>& plots, WorkArea& WORK) {
  const bool npMethod = s.startEndForm == 1 ? (s.turnbull == 1 || s.actuarial == 1)
                                            : (s.kaplanMeier == 1 || s.actuarial == 1);
  // Turnbull takes precedence over actuarial. The 1 also results when no method was asked for, but
  // then npMethod is false and no nonparametric curve is drawn.
  const INT4 method = s.turnbull == 1 ? 3 : s.actuarial == 1 ? 2 : 1;
  const bool parametric = s.nonparametricOnly == 0;
  bool npHazard = s.hazardPlot == 1 && npMethod;
  // Has to come before drawn is filled, so that the printed points, the stored coordinates and the
  // graphs all leave the curve out.
  if (npHazard && method == 3) {
    npHazard = false;
    mPutForcedLine("* NOTE * Hazard plot not available with Turnbull method.");
    mPutForcedLine("");
  }
  LifeCurvesDrawn drawn;
  drawn.paramSurvival = s.survivalPlot == 1 && parametric;
  drawn.npSurvival = s.survivalPlot == 1 && npMethod;
  drawn.paramHazard = s.hazardPlot == 1 && parametric;
  drawn.npHazard = npHazard;
  if (s.printPlotPoints == 1)
    for (const LifeProblemPlot& plot : plots) LTPRINTPLOT(s, plot, drawn);
  // Placed ahead of the noPlots return, so coordinates can be stored without drawing any graph.
  LTSTORECOORDS(s, plots, drawn, WORK);
  if (s.noPlots == 1 || Failed()) return;
  // The order of the rows is the order in which the graphs are drawn; the first that fails stops
  // the rest.
  const struct {
    bool wanted;
    INT4 kind;
  } graphs[] = {{s.probabilityPlot == 1 && parametric, kPlotProbability},
                {drawn.paramSurvival, kPlotParamSurvival},
                {drawn.npSurvival, kPlotNpSurvival},
                {drawn.paramHazard, kPlotParamHazard},
                {drawn.npHazard, kPlotNpHazard}};
  for (const auto& g : graphs) {
    if (!g.wanted) continue;
    mLifePlots().LIFEPLOT(GraphRequest(s, d, context, g.kind, method, plots), WORK);
    if (Failed()) return;
  }
}

}  // namespace

void LTESTEXEC(WorkArea& WORK, CommandOptions& options) {
  LifeTestOptions& s = mOptionsOf<LifeTestOptions>(options);
  if (Failed()) return;
  if (s.brief == 0) mParsedCommand().TitleNumber = 0;
  LifeData d;
  if (!LTCHECKS(s, d, WORK)) return;
  INT4 scaleFlag = 0;
  LDSCALEF(s.distribution, scaleFlag);
  // Starting-value columns matter only to the parametric fit, so they are checked against its
  // parameter count, 1 or 2, before any problem is processed.
  if (s.nonparametricOnly == 0 && !s.startColumns.empty() && !STARTCHECK(s, 1 + scaleFlag, WORK)) return;
  const std::vector<double> percents = PCTUNIQ(s.percentiles);
  // Comparing curves takes at least two problems, data in one time column and a Kaplan-Meier or
  // actuarial estimate. Otherwise risk stays empty and NONPAREST receives a null pointer.
  const bool compare = s.startEndForm == 0 && d.problems >= 2 && (s.kaplanMeier == 1 || s.actuarial == 1);
  std::vector<RiskTables> risk(compare ? static_cast<size_t>(d.problems) : 0);
  // Declared outside the loop, so the same damping object is passed to the fit of each problem in
  // turn.
  MLDamping damping;
  // Sized once so that problem p owns slot p - 1; the parametric and nonparametric steps both
  // write to that slot.
  std::vector<LifeProblemPlot> plots(static_cast<size_t>(d.problems));
  LifeGraphContext context;
  for (INT4 p = 1; p <= d.problems; ++p) {
    LifeResponse r;
    if (!LTPREPARE(s, d, p, r)) return;
    context.responses.push_back(s.responses[static_cast<size_t>(r.startVar)]);
    context.censoredUnits = context.censoredUnits || r.left + r.right + r.interval > 0;
    PUTTITLE();
    SHOWSESS();
    NonParametricResults np;
    // Must run before Parametric, which may start from np.points. np lives for one pass of the
    // loop, so the pointer to its points must not be kept.
    NONPAREST(s, d.problems, p, r, np, compare ? &risk[static_cast<size_t>(p - 1)] : nullptr, WORK);
    if (Failed()) return;
    if (s.nonparametricOnly == 0) {
      // The fractions are stored once for the whole command, as percents: 0.5 becomes 50.
      if (p == 1 && s.storePlotPosCol != 0) {
        std::vector<double> pc;
        for (double v : percents) pc.push_back(100.0 * v);
        mLifeStoreColumn(s.storePlotPosCol, pc, WORK);
      }
      Parametric(s, d, r, p, damping, percents, np.havePoints ? &np.points : nullptr,
                 plots[static_cast<size_t>(p - 1)], WORK);
    } else if (s.brief >= 1) {
      // Parametric prints this information itself, so it is printed here only when the fit is
      // skipped.
      CENSINFO(s, d, p, r, WORK);
    }
    if (Failed()) return;
    NPPRINT(s, np);
    if (Failed()) return;
    NPPLOTDATA(np, plots[static_cast<size_t>(p - 1)]);
  }
  // Waits until the loop has filled the risk tables of all problems, since the tests compare the
  // curves with one another.
  if (compare && s.brief >= 1) {
    CurveTest tests[2];
    CMPCURVES(s.brief, risk, tests);
    if (Failed()) return;
  }
  LTPLOTS(s, d, context, plots, WORK);
}
