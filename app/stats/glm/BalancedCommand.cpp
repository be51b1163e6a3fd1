// The drivers of ANOV and ANCO (see BalancedCommand.h).
#include "stats/glm/BalancedCommand.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/engine/GraphEngineServices.h"
#include "graph/engine/ResidualPlots.h"
#include "interp/CommandKit.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/anova/MissingPatternWarning.h"
#include "stats/glm/BalancedAdjust.h"
#include "stats/glm/BalancedEms.h"
#include "stats/glm/BalancedFit.h"
#include "stats/glm/BalancedTables.h"
#include "stats/glm/ModelData.h"
#include "stats/multivar/steps/Manova.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kHighResolution = 1;
constexpr INT4 kRegularResiduals = 1;

// The failure of the computation, reported as the command reports it; true
// when there was one.
bool Report(const AnovFit& fit) {
  // The unbalanced design goes through REPERK and the other message numbers through REPERR; 0
  // means that no number was set.
  if (fit.message == msg::kUnbalancedDesign) REPERK(fit.message, sev::kSevere);
  else if (fit.message != 0) REPERR(fit.message, sev::kSevere);
  // fit.error may hold several lines: the first is put out as the error, the others as plain
  // lines. Without a line break the whole text is the error line.
  const size_t split = fit.error.find('\n');
  if (split != std::string::npos) {
    mPutError(fit.error.substr(0, split));
    std::string rest = fit.error.substr(split + 1);
    for (size_t at = rest.find('\n'); at != std::string::npos; at = rest.find('\n')) {
      mPutLine(rest.substr(0, at));
      rest.erase(0, at + 1);
    }
    mPutLine(rest);
  } else if (!fit.error.empty()) {
    mPutError(fit.error);
  }
  // An error recorded outside the fit also counts as a failure, so the caller stops on either.
  return fit.Failed() || Failed();
}

// The stored index (0-based) of the term written at position `number`.
INT4 Stored(const AnovOptions& o, INT4 number) {
  // Terms are stored in the fit's order but keep their written position in number. If the stored
  // terms have the numbers 1, 3, 2, position 2 is found at index 2. The search ends only on a
  // match, so number must belong to a term of the model.
  INT4 t = 0;
  while (o.model.terms[static_cast<size_t>(t)].number != number) ++t;
  return t;
}

// The TEST subcommands as stored term indices.
std::vector<AnovUserTest> UserTests(const AnovOptions& o) {
  const auto stored = [&o](INT4 number) { return Stored(o, number); };
  std::vector<AnovUserTest> tests;
  for (const TestRequest& request : o.requests.tests) {
    AnovUserTest test;
    for (const ModelTerm& t : request.tested.terms) test.tested.push_back(stored(t.number));
    for (const ModelTerm& t : request.error.terms) {
      // errorTerms and coefficients grow together: AOVUTEST pairs them by index. The residual
      // error is not a model term and travels separately in withError and errorCoefficient.
      test.errorTerms.push_back(stored(t.number));
      test.coefficients.push_back(t.coefficient);
    }
    test.withError = request.error.errorWord;
    test.errorCoefficient = request.error.errorCoefficient;
    tests.push_back(std::move(test));
  }
  return tests;
}

// Fits and residuals into the storage lists, the one set first prepared first.
void StoreFits(const AnovOptions& o, const AnovFit& fit, const GlmData& data,
               const std::vector<std::vector<double>>& coefficients, WorkArea& WORK) {
  struct Target {
    const std::vector<INT4>* list;
    INT4 order;
    bool residuals;
  };
  std::vector<Target> targets = {{&o.fits, o.fitsOrder, false}, {&o.residuals, o.residualOrder, true}};
  // The sort is stable, so with equal order values the fits stay ahead of the residuals.
  std::stable_sort(targets.begin(), targets.end(), [](const Target& a, const Target& b) { return a.order < b.order; });
  for (INT4 r = 0; r < fit.nr; ++r) {
    // The coefficients are empty for a model without covariates; otherwise the response's own row
    // is passed, so that the fits take the covariates into account.
    const std::vector<double> fits =
        AOVFITS(fit, data, r, coefficients.empty() ? std::vector<double>{} : coefficients[static_cast<size_t>(r)]);
    const std::vector<double>& y = data.responses[static_cast<size_t>(r)];
    for (const Target& t : targets) {
      // A list that was not asked for is empty or has order 0; otherwise it holds one column per
      // response, which makes the index r valid.
      if (t.list->empty() || t.order == 0) continue;
      const INT4 column = (*t.list)[static_cast<size_t>(r)];
      COLALC(fit.length, column, 0, 0, WORK);
      if (Failed()) return;
      // The address is taken only after COLALC has given the column its length.
      double* out = mGetRCValuePtr(VT_COL, column);
      for (INT4 i = 0; i < fit.length; ++i) {
        const size_t row = static_cast<size_t>(i);
        // A row without a fit is missing in both columns. Otherwise a response of 7 with a fit of
        // 5.5 stores the residual 1.5.
        out[row] = fits[row] == kMissingValue ? kMissingValue : t.residuals ? y[row] - fits[row] : fits[row];
      }
    }
  }
}

// The residual graphs: all histograms, then the normal plots (none for a
// response whose table had a zero denominator), then the others.
void DrawGraphs(const AnovOptions& o, const std::vector<INT4>& zeroDenominator, WorkArea& WORK) {
  // The graphs read the stored residual columns, so nothing is drawn without them, and StoreFits
  // has to run first.
  if (o.residuals.empty()) return;
  // Runs one kind of graph over all responses before the next kind starts; residual column r
  // belongs to response r.
  const auto each = [&](auto draw) {
    for (size_t r = 0; r < o.model.responses.size(); ++r) draw(r, o.residuals[r], o.model.responses[r]);
  };
  if (o.histogram)
    each([&](size_t, INT4 e, INT4 y) { RESHIST(kHighResolution, e, y, kRegularResiduals, WORK); });
  if (o.normal)
    each([&](size_t r, INT4 e, INT4 y) {
      // The flag comes from AOVTABLE, and the value 2 replaces this response's plot by the note
      // while the other responses still get theirs.
      if (zeroDenominator[r] == 2) {
        mPutLine("* NOTE * Cannot perform the Normal Score plot with MSE=0");
        OUTLINE();
      } else {
        RESNORM(kHighResolution, e, y, kRegularResiduals, WORK);
      }
    });
  if (o.versusFits && !o.fits.empty())
    each([&](size_t r, INT4 e, INT4 y) { RESFITS(kHighResolution, e, o.fits[r], y, kRegularResiduals, WORK); });
  if (o.versusOrder) each([&](size_t, INT4 e, INT4 y) { RESORDER(kHighResolution, e, y, kRegularResiduals, 0, WORK); });
  if (o.versusVariables) {
    const INT4 count = static_cast<INT4>(o.versusColumns.size());
    each([&](size_t, INT4 e, INT4 y) { RESVAR(kHighResolution, e, y, count, o.versusColumns.data(), kRegularResiduals, WORK); });
  }
}

// The multivariate requests: the error matrix is checked, then MANOVA prints.
void Multivariate(const AnovOptions& o, const AnovFit& fit, WorkArea& WORK) {
  const std::string refusal = AOVECHK(fit);
  if (!refusal.empty()) {
    OUTLINE();
    const size_t split = refusal.find('\n');
    mPutError(refusal.substr(0, split));
    // from stands on the line break before the line to print, and next on the one after it or on
    // npos for the last line. A one-line refusal starts at npos and skips the loop.
    for (size_t from = split; from != std::string::npos;) {
      const size_t next = refusal.find('\n', from + 1);
      mPutLine(refusal.substr(from + 1, next == std::string::npos ? std::string::npos : next - from - 1));
      from = next;
    }
    OUTLINE();
    return;
  }
  // The driver numbers the terms 1..T in the order the blocks are stored (the
  // fit's order), T + 1 being the residual error.
  ManovaInput input;
  input.kind = ManovaCaller::kBalanced;
  input.p = fit.nr;
  input.responses = o.model.responses;
  input.factors = o.model.factors;
  const INT4 nt = static_cast<INT4>(o.model.terms.size());
  for (const ModelTerm& t : o.model.terms) input.terms.push_back({t.crossed, t.all, t.digits});
  // The first nt + 1 blocks are the terms and the error; the total that follows them is not handed
  // over.
  input.df.assign(fit.df.begin(), fit.df.begin() + nt + 1);
  input.blocks.assign(fit.sscp.begin(), fit.sscp.begin() + nt + 1);
  input.randomFactors = !o.random.terms.empty();
  if (input.randomFactors) {
    // Each term's exact EMS denominator (none when it had to be synthesized), and
    // the sub-passes in the order the terms were written.
    for (INT4 t = 0; t < nt; ++t) {
      // A positive denominator is a block number counted from 1. AOVEMS marks a synthesized or
      // unusable one with -1, which is passed on as 0, meaning none.
      const INT4 d = fit.denominator.empty() ? 0 : fit.denominator[static_cast<size_t>(t)];
      input.emsError.push_back(d > 0 ? d : 0);
      input.termOrder.push_back(o.model.terms[static_cast<size_t>(t)].number);
    }
  }
  // Stored counts from 0 and the term numbers given to MANOVA count from 1, hence the + 1.
  input.requests = mManovaRequests(o.requests.manova, [&o](INT4 number) { return Stored(o, number) + 1; });
  input.sscp = o.sscp;
  input.eigen = o.eigen;
  input.partial = o.partial;
  input.noUnivariate = o.noUnivariate;
  MANOVA(input, WORK);
}

// The analysis of one command; kind 0 ANOV, 1 ANCO.
void Run(AnovOptions& o, WorkArea& WORK) {
  // Reads the data, fits the model, derives mean squares and tests, prints, stores and draws, in
  // that order, because each stage uses the results of the one before. A failure returns early and
  // leaves the cleanup to ANOVEXEC.
  SHOWSESS();
  const bool anova = o.kind == 0;
  // ANOV prints its title before the data are read, ANCO only once the fit has succeeded, so a
  // refused ANCO ends without one.
  if (anova) PUTTITLE();
  GlmData data;
  const INT4 message = mModelData(o.model, 0, data, WORK);
  if (message != 0) REPERR(message, sev::kSevere);
  if (message != 0 || Failed()) return;
  AnovFit fit;
  mBalancedFit(fit, o.model, data, anova);
  if (Report(fit)) return;
  if (fit.unbalancedNote) {
    REPERK(msg::kUnbalancedDesign, sev::kNote);
    mPutLine("          Make sure your design is orthogonal.");
  }
  BalancedTableContext context;
  context.fit = &fit;
  context.data = &data;
  context.kind = anova ? 1 : 2;
  // A model with covariates is finished within this branch: it has no expected mean squares and no
  // multivariate analysis.
  if (fit.nc > 0) {
    AnovCovariance adjust;
    ANCOADJ(fit, adjust);
    if (Report(fit)) return;
    // The adjusted sums of squares must replace the raw ones before AOVMSF, so that the mean
    // squares and F values are the adjusted ones.
    fit.ss = adjust.ss;
    context.coefficients = adjust.coefficients;
    AOVMSF(fit);
    if (!anova) PUTTITLE();
    if (fit.missingPattern) MISSWRN();
    // The rest prints per response with the coefficient table.
    std::vector<AnovUserTest> tests = UserTests(o);
    // AOVUTEST divides mean squares, so it can run only after AOVMSF has set them.
    for (AnovUserTest& t : tests) AOVUTEST(fit, t);
    // AOVTABLE fills one flag per response here, and DrawGraphs reads them to decide on the normal
    // plots.
    std::vector<INT4> zero(static_cast<size_t>(fit.nr), 0);
    for (INT4 r = 0; r < fit.nr; ++r) {
      INT4 W = 0, decimals = 0;
      AOVTABLE(context, r, W, decimals, zero[static_cast<size_t>(r)]);
      ANCOCOEF(fit, adjust, r);
      for (const AnovUserTest& t : tests) AOVFTEST(context, t, r, W);
    }
    if (!o.residuals.empty() || !o.fits.empty()) StoreFits(o, fit, data, context.coefficients, WORK);
    if (Failed()) return;
    if (!o.means.empty()) AOVMEANS(context, o.means);
    DrawGraphs(o, zero, WORK);
    return;
  }
  AOVMSF(fit);
  AnovEms ems;
  // Naming random factors is enough to need the expected mean squares, since they decide the
  // denominators; their table is still printed only when o.ems asks for it.
  const bool expected = o.ems || !o.random.terms.empty();
  if (expected) {
    // This reads the mean squares set by AOVMSF and overwrites the F values and denominators in
    // fit, so it belongs between AOVMSF and the tables.
    AOVEMS(fit, o.random.crossed, o.restricted, ems);
    context.random = ems.random;
    // The context only points to the local ems, which must outlive each table call that follows.
    context.ems = &ems;
  }
  std::vector<AnovUserTest> tests = UserTests(o);
  for (AnovUserTest& t : tests) AOVUTEST(fit, t);
  if (!anova) PUTTITLE();
  if (fit.missingPattern) MISSWRN();
  std::vector<INT4> zero(static_cast<size_t>(fit.nr), 0);
  // Without the univariate tables the zero flags keep their 0, so no normal plot is replaced by
  // the note.
  for (INT4 r = 0; r < fit.nr && !o.noUnivariate; ++r) {
    INT4 W = 0, decimals = 0;
    AOVTABLE(context, r, W, decimals, zero[static_cast<size_t>(r)]);
    if (o.ems) {
      AOVEMSTAB(context, r, W, o.restricted);
      if (ems.synthesized) AOVSYNERR(context, r, W, decimals);
    }
    for (const AnovUserTest& t : tests) AOVFTEST(context, t, r, W);
  }
  if (!o.residuals.empty() || !o.fits.empty()) StoreFits(o, fit, data, {}, WORK);
  if (Failed()) return;
  if (!o.means.empty()) AOVMEANS(context, o.means);
  if (!o.requests.manova.empty() || o.sscp || o.eigen || o.partial) Multivariate(o, fit, WORK);
  if (Failed()) return;
  DrawGraphs(o, zero, WORK);
}

// Gives back the columns that served only this command, such as residuals needed just for a graph.
// Clearing the flags makes a second call harmless.
void Release(AnovOptions& o) {
  if (o.temporaryFits)
    for (INT4 c : o.fits) CAFREECOL(c);
  if (o.temporaryResiduals)
    for (INT4 c : o.residuals) CAFREECOL(c);
  o.temporaryFits = o.temporaryResiduals = false;
}

}  // namespace

void ANOVEXEC(WorkArea& WORK, CommandOptions& options) {
  AnovOptions& o = mOptionsOf<AnovOptions>(options);
  // Run is skipped when an error is already recorded, but Release follows in either case and after
  // each early return of Run, so temporary columns do not outlast the command.
  if (!Failed()) Run(o, WORK);
  Release(o);
}

// Both commands share one driver; the kind in the options tells them apart.
void ANCOEXEC(WorkArea& WORK, CommandOptions& options) { ANOVEXEC(WORK, options); }
