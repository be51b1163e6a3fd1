// The multivariate tests of the linear-model commands (see Manova.h): the passes
// over the requests, the error matrix of each pass (MANERR), its collinearity
// screen (MANCOLL) and the hypothesis matrices of the terms.
#include "stats/multivar/steps/Manova.h"

#include <algorithm>
#include <cmath>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "kernels/LinearModelTolerances.h"
#include "kernels/LinpackRoutines.h"
#include "kernels/PackedFactor.h"
#include "qvxmessages.h"
#include "stats/multivar/steps/MultivarSupport.h"

namespace {


// Subtractions are done in INT4 before the conversion, so the argument must already be a valid
// index: a negative one would wrap to a huge size_t.
size_t Z(INT4 v) { return static_cast<size_t>(v); }

// The error modes: the EMS denominators of every term (1) or of the listed terms
// (2), or the request's own error or the residual (3).
enum class Mode { kEmsAll = 1, kEmsListed, kOwn };

// The name of term t (1..T) as the headings write it.
std::string TermName(const ManovaInput& in, INT4 t, WorkArea& WORK) {
  const ManovaTermCode& code = in.terms[Z(t - 1)];
  const INT4 F = static_cast<INT4>(in.factors.size());
  std::vector<INT4> own, nesting;
  for (INT4 f = 1; f <= F; ++f) {
    // Factor 1 has the highest bit: with F = 3 the factors 1, 2, 3 are bits 4, 2, 1. A factor
    // found in `crossed` is not looked up in `all`, so the nesting list holds just the factors
    // that `all` adds.
    const INT4 bit = 1 << (F - f);
    if ((code.crossed & bit) != 0)
      own.push_back(in.factors[Z(f - 1)]);
    else if ((code.all & bit) != 0)
      nesting.push_back(in.factors[Z(f - 1)]);
  }
  std::vector<std::pair<INT4, INT4>> covariates;
  for (size_t g = 0; g < code.digits.size(); ++g) {
    // Reads the nine decimal digits from the left. A cell of 210000000 gives the first covariate
    // of its group power 2 and the second power 1. The test on `column` covers a last group with
    // fewer than nine covariates.
    INT4 weight = 100000000;
    for (size_t c = 0; c < 9; ++c, weight /= 10) {
      const INT4 power = code.digits[g] / weight % 10;
      const size_t column = g * 9 + c;
      if (power > 0 && column < in.covariates.size()) covariates.emplace_back(in.covariates[column], power);
    }
  }
  return mManovaTermName(own, covariates, nesting, WORK);
}

// Sum of z'z over `count` rows of the rotated responses from row `first` (1-based).
std::vector<double> RowProducts(const ManovaInput& in, INT4 first, INT4 count) {
  // `at` runs through the packed triangle in the same order as the i, j loops, so the two must
  // change together. A count of 0 leaves the zero matrix.
  std::vector<double> H(Z(in.p) * Z(in.p + 1) / 2, 0.0);
  for (INT4 r = first; r < first + count; ++r) {
    size_t at = 0;
    for (INT4 i = 0; i < in.p; ++i)
      for (INT4 j = i; j < in.p; ++j, ++at)
        H[at] += in.rotated[Z(i) * Z(in.np) + Z(r - 1)] * in.rotated[Z(j) * Z(in.np) + Z(r - 1)];
  }
  return H;
}

// The first row of term t among the rotated responses in model order.
INT4 FirstRow(const ManovaInput& in, INT4 t) {
  // Row 1 belongs to the constant, so term 1 starts at row 2. With degrees of freedom 3 and 2,
  // term 2 starts at row 5 and term 3 at row 7. The result holds only while the factor is in model
  // order.
  INT4 row = 2;
  for (INT4 k = 1; k < t; ++k) row += in.df[Z(k - 1)];
  return row;
}

// Moves the columns of terms `from`..`to` one at a time from the first position
// after the constant to the end of the design factor.
void ShiftTerms(ManovaInput& in, INT4 from, INT4 to) {
  const INT4 job = 2, second = 2, one = 1, lr = in.np * (in.np + 1) / 2;
  std::vector<double> c(Z(in.np)), s(Z(in.np));
  for (INT4 t = from; t <= to; ++t)
    for (INT4 k = 0; k < in.df[Z(t - 1)] && second < in.np; ++k)
      CHSHFT(job, second, in.np, one, in.factor.data(), lr, in.np, in.rotated.data(), in.p, c.data(), s.data());
}

// The hypothesis matrix of term t.
std::vector<double> Hypothesis(ManovaInput& in, INT4 t, bool sequential) {
  // The other callers have formed their blocks beforehand, so `sequential` has no effect on them.
  if (in.kind != ManovaCaller::kLinearModel) return in.blocks[Z(t - 1)];
  const INT4 q = in.df[Z(t - 1)];
  if (sequential) return RowProducts(in, FirstRow(in, t), q);
  const INT4 T = static_cast<INT4>(in.terms.size());
  // The last q rows of the rotated responses give a term's products adjusted for the columns
  // before it, so term t must come last. For T = 3 and t = 2 the order goes from 1 2 3 to 3 1 2,
  // and the second shift brings back 1 2 3. Without that second shift, FirstRow would point at the
  // wrong rows for later terms.
  ShiftTerms(in, 1, t);
  std::vector<double> H = RowProducts(in, in.np - q + 1, q);
  ShiftTerms(in, t + 1, T);
  return H;
}

// U'U from the packed residual factor.
std::vector<double> FromFactor(const std::vector<double>& U, INT4 p) {
  std::vector<double> E(Z(p) * Z(p + 1) / 2, 0.0);
  size_t at = 0;
  for (INT4 i = 1; i <= p; ++i)
    for (INT4 j = i; j <= p; ++j, ++at)
      for (INT4 k = 1; k <= i; ++k) E[at] += U[Z(i * (i - 1) / 2 + k - 1)] * U[Z(j * (j - 1) / 2 + k - 1)];
  return E;
}

// What one sub-pass tests against. MANERR resets the description at once but leaves E and dfE as
// they were when it finds no error term, so they may be used only after it returns true.
struct Pass {
  std::vector<double> E;
  INT4 dfE = 0;
  ManovaErrorTerms error;
};

// E, its degrees of freedom and its description for one sub-pass; false when the
// term of an EMS pass has no error term.
bool MANERR(ManovaInput& in, const ManovaRequestData* request, Mode mode, INT4 term, Pass& pass, WorkArea& WORK) {
  const INT4 T = static_cast<INT4>(in.terms.size());
  pass.error = ManovaErrorTerms{};
  if (mode != Mode::kOwn) {
    // The denominator is an entry number: 1..T is a model term, which the heading names, and T + 1
    // the residual, for which the default description with `residual` set is kept. With T = 3,
    // entry 4 reads blocks[3].
    const INT4 e = in.emsError[Z(term - 1)];
    if (e <= 0) return false;
    pass.E = in.blocks[Z(e - 1)];
    pass.dfE = in.df[Z(e - 1)];
    pass.error.plain = false;
    if (e <= T) {
      pass.error.residual = false;
      pass.error.terms.emplace_back(TermName(in, e, WORK), 1.0);
    }
    return true;
  }
  const bool flag = request != nullptr && request->coefficientFlag;
  if (request == nullptr || request->error.empty()) {
    // Index T is entry T + 1, the residual's degrees of freedom.
    pass.dfE = in.df[Z(T)];
    if (in.kind == ManovaCaller::kLinearModel)
      pass.E = FromFactor(in.residualFactor, in.p);
    else
      pass.E = in.blocks[Z(T)];
    if (flag) {
      // With no error term named, the first coefficient belongs to the residual; an empty list
      // means 1.
      const double c = request->coefficients.empty() ? 1.0 : request->coefficients.front();
      if (!(in.kind == ManovaCaller::kBalanced && in.randomFactors))
        for (double& v : pass.E) v *= c;
      pass.error.plain = false;
      pass.error.residualCoefficient = c;
    }
    return true;
  }
  const INT4 e = request->error.front();
  const double c = request->coefficients.empty() ? 1.0 : request->coefficients.front();
  // The linear model takes the error term's rows straight from the rotated responses, which relies
  // on Hypothesis having put the factor back in model order.
  pass.E = in.kind == ManovaCaller::kLinearModel ? RowProducts(in, FirstRow(in, e), in.df[Z(e - 1)])
                                                  : in.blocks[Z(e - 1)];
  for (double& v : pass.E) v *= c;
  // The coefficient scales E but not the degrees of freedom, which stay those of the term.
  pass.dfE = in.df[Z(e - 1)];
  pass.error.plain = false;
  pass.error.residual = flag;
  if (flag && request->coefficients.size() > 1) pass.error.residualCoefficient = request->coefficients[1];
  pass.error.terms.emplace_back(TermName(in, e, WORK), c);
  return true;
}

// The partial correlations of E; false after error 27 or 28.
bool Partial(const std::vector<double>& E, const std::vector<INT4>& responses, WorkArea& WORK) {
  const INT4 p = static_cast<INT4>(responses.size());
  std::vector<double> diagonal(Z(p)), r(E.size());
  size_t at = 0;
  for (INT4 i = 0; i < p; ++i) {
    diagonal[Z(i)] = E[at];
    // Row i of the packed triangle has p - i elements, so this lands on the next diagonal element:
    // for p = 3 at 0, 3 and 5.
    at += Z(p - i);
  }
  // The diagonal is checked in full before the division below, which would otherwise divide by
  // zero or take the root of a negative product.
  for (double d : diagonal) {
    if (d == 0.0) return REPERR(msg::kDivisionByZero, sev::kSevere), false;
    if (d < 0.0) return REPERR(msg::kNegativeArgument, sev::kSevere), false;
  }
  at = 0;
  for (INT4 i = 0; i < p; ++i)
    for (INT4 j = i; j < p; ++j, ++at) r[at] = E[at] / std::sqrt(diagonal[Z(i)] * diagonal[Z(j)]);
  SSCPPRT(SscpWhat::kPartial, SscpTitle{}, r, responses, WORK);
  return true;
}

// State that outlives a sub-pass. `previous` has meaning from the second sub-pass on, which is
// what `first` guards, and `collinear` keeps the last result of MANCOLL for OneTerm and for the
// end of MANOVA.
struct Run {
  ManovaInput& in;
  WorkArea& WORK;
  Pass pass, previous;
  bool first = true, collinear = false;
};

// The tests and matrices of one hypothesis term; false when MANOVA must end.
bool OneTerm(Run& run, const ManovaRequestData* request, Mode mode, INT4 t, bool firstTerm, bool unchanged) {
  ManovaInput& in = run.in;
  // Naming an error, even the residual itself, switches the linear model from adjusted to
  // sequential hypothesis matrices. The same flag picks the word in the headings, so matrix and
  // heading agree.
  const bool sequential = request != nullptr && (!request->error.empty() || request->coefficientFlag);
  const SscpKind kind = in.kind != ManovaCaller::kLinearModel ? SscpKind::kPlain
                        : sequential                          ? SscpKind::kSequential
                                                              : SscpKind::kAdjusted;
  const std::vector<double> H = Hypothesis(in, t, sequential);
  if (Failed()) return false;
  const std::string name = TermName(in, t, run.WORK);
  ManovaEigen eigen;
  // Without a request there are no criteria tables; the matrices and the eigen analysis can still
  // be printed.
  const bool tests = !in.requests.empty();
  // A collinear E has no usable Cholesky factor, and MANTESTS starts from one. The eigen analysis
  // alone also needs this call, because it fills `eigen` for MANEIGEN below.
  if (!run.collinear && (tests || in.eigen)) {
    if (!MANTESTS(in.p, H.data(), run.pass.E.data(), in.df[Z(t - 1)], run.pass.dfE, tests, name, eigen)) return false;
    if (!run.pass.error.plain || mode != Mode::kOwn) {
      OUTPAGE(2);
      MANERRTX(ManovaErrorText::kTests, run.pass.error, kind);
    }
    OUTLINE();
  }
  if (in.sscp) {
    SSCPPRT(SscpWhat::kHypothesis, SscpTitle{kind, name, nullptr}, H, in.responses, run.WORK);
    // H differs from term to term but E is shared by the whole sub-pass, so it is printed with the
    // first term and left out when the sub-pass before it in the same request had the same E.
    if (firstTerm && !unchanged)
      SSCPPRT(SscpWhat::kError, SscpTitle{kind, "", &run.pass.error}, run.pass.E, in.responses, run.WORK);
  }
  if (run.collinear) return true;
  if (in.partial && firstTerm && !unchanged && !Partial(run.pass.E, in.responses, run.WORK)) return false;
  if (in.eigen) {
    MANEIGEN(eigen, in.responses, name, run.WORK);
    if (Failed()) return false;
  }
  return true;
}

// One sub-pass: `term` is the EMS pass's term, or the term a note names.
bool SubPass(Run& run, const ManovaRequestData* request, Mode mode, INT4 term, bool firstOfRequest) {
  ManovaInput& in = run.in;
  // Must come before MANERR, which overwrites `pass`; the comparison of the two E matrices below
  // depends on it.
  if (!run.first) run.previous = run.pass;
  run.first = false;
  // Having no error term is not a failure: the note is printed and true lets the remaining
  // sub-passes run.
  if (!MANERR(in, request, mode, term, run.pass, run.WORK)) {
    OUTPAGE(5);
    MANHEAD(ManovaHeading::kNoErrorTerm, TermName(in, term, run.WORK));
    return true;
  }
  // The rank of E cannot exceed its degrees of freedom, so with 3 of them and 4 responses E is
  // singular and the tests are impossible. The sub-pass is dropped after the note.
  if (run.pass.dfE < in.p) {
    OUTPAGE(5);
    MANHEAD(ManovaHeading::kTooFewErrorDf, TermName(in, term, run.WORK));
    return true;
  }
  run.collinear = MANCOLL(run.pass.E, in.p);
  if (run.collinear) {
    MANERRTX(ManovaErrorText::kCollinear, run.pass.error, SscpKind::kPlain);
    // Without SSCP output a collinear E leaves nothing to print, so the run ends here. With it the
    // run goes on, and OneTerm prints the matrices and skips the rest.
    if (!in.sscp) return REPERR(msg::kUnnumbered, sev::kError), false;
  }
  // Exact comparison is enough, since an E obtained again from the same source by the same
  // arithmetic has the same bits. Two random-effects terms with one denominator in a row thus
  // print E once.
  const bool unchanged = !firstOfRequest && run.pass.E == run.previous.E;
  std::vector<INT4> terms;
  if (mode != Mode::kOwn)
    terms = {term};
  else if (request != nullptr && !request->tested.empty())
    terms = request->tested;
  else
    for (INT4 t = 1; t <= static_cast<INT4>(in.terms.size()); ++t) terms.push_back(t);
  for (size_t i = 0; i < terms.size(); ++i)
    if (!OneTerm(run, request, mode, terms[i], i == 0, unchanged)) return false;
  return true;
}

}  // namespace

bool MANCOLL(const std::vector<double>& E, INT4 p) {
  // The factorization works in place, so it gets a full copy and the caller's E stays intact for
  // the matrices printed later.
  std::vector<double> full(Z(p) * Z(p));
  size_t at = 0;
  for (INT4 i = 0; i < p; ++i)
    for (INT4 j = i; j < p; ++j, ++at) full[Z(i) + Z(j) * Z(p)] = full[Z(j) + Z(i) * Z(p)] = E[at];
  INT4 info = 0;
  DPOFA(full.data(), p, p, info);
  // A nonzero `info` means E is not positive definite. The finer screen needs the completed factor
  // and so runs only when this first test passes.
  bool collinear = info != 0;
  if (!collinear) {
    std::vector<double> R(Z(p) * Z(p + 1) / 2);
    // Repacks the upper triangle by columns, (i, j) at j(j + 1)/2 + i from 0; the lower half still
    // holds elements of E and is left out.
    for (INT4 j = 0; j < p; ++j)
      for (INT4 i = 0; i <= j; ++i) R[Z(j) * Z(j + 1) / 2 + Z(i)] = full[Z(i) + Z(j) * Z(p)];
    double t1 = 0, t2 = 0, t3 = 0, t4 = 0;
    LMTOLS(t1, t2, t3, t4);
    const INT4 leading = 0, lr = static_cast<INT4>(R.size());
    INT4 failing = 0, code = 0;
    std::vector<INT4> status(Z(p));
    std::vector<double> cdiag(Z(p)), work(Z(p)), ss(Z(p));
    COLLCHK(leading, p, R.data(), lr, t1, t2, t3, t4, failing, code, status.data(), cdiag.data(), work.data(),
            ss.data());
    collinear = code != 0;
  }
  if (collinear) {
    mPutText("* ERROR * The error matrix is collinear.");
    mPutForcedLine(" MANOVA cannot be done.");
    OUTFLUSH();
  }
  return collinear;
}

void MANOVA(ManovaInput& in, WorkArea& WORK) {
  if (in.noUnivariate) OUTLINE();
  Run run{in, WORK, {}, {}};
  const INT4 T = static_cast<INT4>(in.terms.size());
  // An empty request list still gives one pass, with a null request: default error and every model
  // term.
  const size_t passes = std::max<size_t>(1, in.requests.size());
  for (size_t k = 0; k < passes; ++k) {
    const ManovaRequestData* request = in.requests.empty() ? nullptr : &in.requests[k];
    const bool ownError = request != nullptr && (!request->error.empty() || request->coefficientFlag);
    const bool listed = request != nullptr && !request->tested.empty();
    // Expected-mean-square denominators apply to balanced models with random factors, and an error
    // named in the request overrides them. In the other cases one sub-pass tests the terms
    // together against a single E.
    const Mode mode = in.kind == ManovaCaller::kBalanced && in.randomFactors && !ownError
                          ? (listed ? Mode::kEmsListed : Mode::kEmsAll)
                          : Mode::kOwn;
    std::vector<INT4> subTerms;
    if (mode == Mode::kEmsAll) {
      // Lists the terms by rank: termOrder 3, 1, 2 gives the sub-passes of terms 2, 3, 1. A term
      // whose rank lies outside 1..T gets none.
      for (INT4 j = 1; j <= T; ++j)
        for (INT4 t = 1; t <= T; ++t)
          if (in.termOrder[Z(t - 1)] == j) subTerms.push_back(t);
    } else if (mode == Mode::kEmsListed) {
      subTerms = request->tested;
    } else {
      // The term a note of too few error degrees of freedom names: the first listed,
      // or the first model term when the request lists none.
      subTerms = {listed ? request->tested.front() : 1};
    }
    // The error state is checked as well as the result, because a printing routine may set it
    // while SubPass still returns true. Either one also ends the requests that follow.
    for (size_t j = 0; j < subTerms.size(); ++j)
      if (!SubPass(run, request, mode, subTerms[j], j == 0) || Failed()) return;
  }
  // Reached with `collinear` set only when SSCP matrices were wanted, since SubPass otherwise ends
  // the run with this same error itself.
  if (run.collinear) REPERR(msg::kUnnumbered, sev::kError);
}
