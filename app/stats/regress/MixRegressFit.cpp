// The first half of MixRegress's execution: the data check, the common total, the
// fit of the Scheffe model to the proportions with one packed factor, the screening
// that stops on a component or block effect and removes inestimable higher-order
// terms, the coefficients, pure error and the sums of squares by term group.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "kernels/PackedFactor.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/regress/MixRegress.h"
#include "stats/regress/RegressRoutines.h"
#include "worksheet/VariableRef.h"

namespace {

// Fits all responses together by folding one standardized row after another into a packed
// triangular factor, then reads coefficients and sums of squares off its columns. mMixFit drives
// the work: it checks rows and total, builds the factor, moves the constant behind the terms,
// screens, solves and calls Anova. Factor is the shared tool, turning the triangle, the rotated
// responses and columnTerm together so that a column's group can be found wherever it stands. Each
// step expects the columns where the previous one left them, and Anova puts them back before it
// returns.
constexpr INT4 kMaxColumns = 128;

size_t U(INT4 i) { return static_cast<size_t>(i); }

const double* Column(INT4 c, WorkArea& WORK) { return regress::Column(c, WORK); }

// The factor with its bookkeeping: CHSHFT on R and Z, mirrored in columnTerm.
struct Factor {
  MixFit& f;
  INT4 r;
  std::vector<double> c, sn;
  Factor(MixFit& fit, INT4 responses)
      : f(fit), r(responses), c(U(fit.P + responses + 1)), sn(U(fit.P + responses + 1)) {}
  // Within positions K to L, job 2 moves the first M columns to the end and job 1 moves the last M
  // to the front. With M 1, job 2 turns 0,1,2,3 into 1,2,3,0 and job 1 undoes it. columnTerm must
  // turn with the factor, or Group would report the status of another column. A range of one
  // column, or an M covering the whole range, changes nothing.
  void Shift(INT4 job, INT4 K, INT4 L, INT4 M) {
    if (L <= K || M < 1 || M >= L - K + 1) return;
    CHSHFT(job, K, L, M, f.R.data(), static_cast<INT4>(f.R.size()), f.P, f.Z.data(), r, c.data(), sn.data());
    auto first = f.columnTerm.begin() + (K - 1), last = f.columnTerm.begin() + L;
    std::rotate(first, job == 1 ? last - M : first + M, last);
  }
  // status is indexed by design column and not by position, so it needs no update when columns
  // move.
  INT4 Group(INT4 pos) const { return f.status[U(f.columnTerm[U(pos - 1)])]; }
  // The squared rotated response at a position is the sum of squares its column adds after those
  // in front of it, in standardized units. It therefore depends on the current column order.
  double Z2(INT4 pos, INT4 m) const {
    const double z = f.Z[U(pos - 1) + U(m) * U(f.P)];
    return z * z;
  }
};

// The number of block-effect columns.
INT4 BlockEffects(const MixFit& f) { return f.b > 0 ? f.b - 1 : 0; }

std::string TermLabel(const MixRegState& s, const MixTerm& t, WorkArea& WORK) {
  auto label = [&](INT4 i) { return DOELABEL(s.components[U(i - 1)], WORK); };
  switch (t.group) {
    case kMixLinear: return label(t.i);
    case kMixQuadratic: return label(t.i) + "*" + label(t.j);
    case kMixSpecial: return label(t.i) + "*" + label(t.j) + "*" + label(t.k);
    default: return label(t.i) + "*" + label(t.j) + "(-)";
  }
}

// MIXTOTAL; false when the sums differ or the total is 0.
bool Total(const MixRegState& s, MixFit& f, WorkArea& WORK) {
  bool first = true;
  for (INT4 i = 0; i < f.rows.N; ++i) {
    if (regress::IsMissingCode(f.rows.usable[U(i)])) continue;
    double sum = 0.0;
    for (INT4 c : s.components) sum += Column(c, WORK)[i];
    // The first usable row sets the total. Later rows are compared relative to their own sum: near
    // 100, a difference of up to 1e-10 passes, which leaves room for rounding in decimal amounts.
    if (first) {
      f.total = sum;
      first = false;
    } else if (std::fabs(sum - f.total) > std::fabs(sum) * 1e-12) {
      mPutText("* ERROR * The components do not sum to a common total.");
      OUTFLUSH();
      REPERR(msg::kUnnumbered, sev::kSevere);
      return false;
    }
  }
  if (f.total == 0.0) {  // no proportions without a total
    const char* text = "The components sum to 0";
    mPutError(text);
    return false;
  }
  return true;
}

// MIXSCRN and MIXCOLCK over the columns of one group: stop mode ends on the first
// failure with its lines; remove mode moves a failing column to the end.
bool ScreenGroup(const MixRegState& s, Factor& fac, INT4 group, bool stop, WorkArea& WORK) {
  MixFit& f = fac.f;
  INT4 pos = 1;
  while (pos <= f.P && fac.Group(pos) != group) ++pos;
  // The count is fixed before the loop because a removed column loses its group and goes to the
  // end. If the group is absent, pos runs to P + 1 and left stays 0, so nothing is checked.
  INT4 left = 0;
  for (INT4 q = pos; q <= f.P; ++q) left += fac.Group(q) == group ? 1 : 0;
  for (; left > 0; --left) {
    std::vector<INT4> istat(U(pos));
    std::vector<double> cdiag(U(pos)), work(U(pos)), ss(U(pos));
    INT4 jcol = 0, code = 0;
    const INT4 zero = 0;
    // The order passed is pos and not P, so a column is judged with those ahead of it and without
    // regard to later ones.
    COLLCHK(zero, pos, f.R.data(), static_cast<INT4>(f.R.size()), s.tolCollinear, s.tolCollinearNote, s.tolConstant,
            s.tolConstantNote, jcol, code, istat.data(), cdiag.data(), work.data(), ss.data());
    if (code == 0) {
      ++pos;
      continue;
    }
    // Design columns count the constant as 0, then the block effects, then the terms. With three
    // block levels there are two effects, so design column 3 is terms[0].
    const INT4 design = f.columnTerm[U(pos - 1)];
    if (stop) {
      const bool collinear = code == 3;
      if (group == kMixBlock) {
        mPutText(collinear ? "* ERROR * Blocking variable is highly correlated with other terms"
                           : "* ERROR * Blocking variable has all values = 0");
      } else {
        mPutText("* ERROR * Component ");
        char label[9] = "        ";
        VARLBL(VT_COL, s.components[U(f.terms[U(design - 1 - BlockEffects(f))].i - 1)], FSTRING{label, 8}, 0, 8, 1, -1,
               WORK, WORK);
        mPutText(std::string_view(label, 8));
        mPutText(collinear ? " is highly correlated with other terms" : " has all values = 0");
      }
      OUTFLUSH();
      mPutText("          No calculations were done");
      OUTFLUSH();
      REPERR(msg::kUnnumbered, sev::kSevere);
      return false;
    }
    // The failing column goes behind all others and the next one slides into pos, which is why pos
    // is not advanced. With P 8 and a failure at 5, columns 6 to 8 move to 5 to 7. The constant
    // moves up too, so it stays at kept + 1 once kept is lowered.
    fac.Shift(2, pos, f.P, 1);
    f.status[U(design)] = 0;
    --f.kept;
  }
  return true;
}

bool Screen(const MixRegState& s, Factor& fac, WorkArea& WORK) {
  // Blocks and components cannot be given up, so a failure there ends the command, while
  // higher-order terms are merely removed. The group standing last is screened first, so a removal
  // leaves the positions of the groups still to come unchanged.
  if (fac.f.b > 0 && !ScreenGroup(s, fac, kMixBlock, true, WORK)) return false;
  if (!ScreenGroup(s, fac, kMixLinear, true, WORK)) return false;
  if (s.modelType == 3) ScreenGroup(s, fac, kMixFull, false, WORK);
  if (s.modelType >= 2) ScreenGroup(s, fac, kMixSpecial, false, WORK);
  if (s.modelType >= 1) ScreenGroup(s, fac, kMixQuadratic, false, WORK);
  return mErrorCount() == 0;
}

// MIXDROPS.
void Drops(const MixRegState& s, MixFit& f, WorkArea& WORK) {
  for (INT4 pos = 1; pos <= f.P; ++pos) {
    const INT4 design = f.columnTerm[U(pos - 1)];
    // The constant also has status 0; comparing the design number with the block effects keeps it
    // out of the list, and with it an index below 0 into terms.
    if (design > BlockEffects(f) && f.status[U(design)] == 0) f.removed.push_back(design);
  }
  if (f.removed.empty()) return;
  OUTLINE();
  mPutText("The following terms cannot be estimated and were removed:");
  OUTLINE();
  for (INT4 design : f.removed) {
    mPutText(TermLabel(s, f.terms[U(design - 1 - BlockEffects(f))], WORK));
    OUTLINE();
  }
}

// The usable rows' standardized responses.
std::vector<double> Standardized(const MixRegState& s, const MixFit& f, INT4 row, WorkArea& WORK) {
  std::vector<double> y;
  for (size_t m = 0; m < s.responses.size(); ++m)
    y.push_back((Column(s.responses[m], WORK)[row - 1] - f.centres[m]) / f.scales[m]);
  return y;
}

// Steps 11 and 13 to 16: pure error, the analysis of variance, R-Sq and the
// coefficients in the components' units.
void Anova(const MixRegState& s, Factor& fac, INT4 dfPure, const std::vector<double>& ssPure,
           const std::vector<double>& diag) {
  MixFit& f = fac.f;
  const INT4 r = static_cast<INT4>(s.responses.size()), n = f.rows.Used();
  const INT4 linPos = 2 + BlockEffects(f);
  const INT4 firstLinear = 1 + BlockEffects(f);
  // The columns arrive as kept terms, constant, removed terms. For three components and a
  // quadratic model, A B C AB AC BC 1 becomes 1 A B C AB AC BC and then 1 B C AB AC BC A.
  // Proportions add up to 1, so behind the constant and the other linear terms one linear column
  // brings nothing new. The first is parked at the end with status 0, and positions 2 to kept hold
  // the terms to count.
  fac.Shift(1, 1, f.kept + 1, 1);
  fac.Shift(2, linPos, f.P, 1);
  f.status[U(firstLinear)] = 0;
  std::vector<INT4> groups;
  if (f.b > 0) groups.push_back(kMixBlock);
  for (INT4 g = kMixLinear; g <= kMixLinear + s.modelType; ++g) groups.push_back(g);
  const size_t G = groups.size();
  std::vector<INT4> df(G, 0);
  for (size_t g = 0; g < G; ++g)
    for (INT4 pos = 2; pos <= f.kept; ++pos) df[g] += fac.Group(pos) == groups[g] ? 1 : 0;
  INT4 dfModel = 0;
  for (INT4 d : df) dfModel += d;
  // In the example above with ten rows, 2 linear and 3 quadratic degrees of freedom leave 10 - 1 -
  // 5 = 4.
  const INT4 dfRes = n - 1 - dfModel;
  f.residualDf = dfRes;
  f.anova.assign(U(r), DoeAnova{});
  for (INT4 m = 0; m < r; ++m) {
    DoeAnova& a = f.anova[U(m)];
    a.groups = groups;
    a.df = df;
    // Four entries follow the groups: residual, lack of fit, pure error and total. seq, adj and ms
    // use the same places.
    a.df.insert(a.df.end(), {dfRes, dfRes - dfPure, dfPure, n - 1});
    a.seq.assign(G + 4, 0.0);
    INT4 pos = 2;
    for (size_t g = 0; g < G; ++g)
      for (INT4 j = 0; j < df[g]; ++j) a.seq[g] += fac.Z2(pos++, m);
    double residual = f.rho[U(m)] * f.rho[U(m)];
    // The columns behind kept, removed terms and the parked linear one, count towards the
    // residual, so that the parts still add up to the total.
    for (INT4 q = f.kept + 1; q <= f.P; ++q) residual += fac.Z2(q, m);
    double total = residual;
    for (size_t g = 0; g < G; ++g) total += a.seq[g];
    // Rounding can leave a tiny residual where the model reproduces the data. Setting it to 0
    // makes the mean square exactly 0, which Plots tests for.
    if (residual < total * 1e-24) residual = 0.0;
    a.seq[G] = residual;
    a.seq[G + 1] = residual - ssPure[U(m)];
    a.seq[G + 2] = ssPure[U(m)];
    a.seq[G + 3] = total;
    a.adj = a.seq;
  }
  for (size_t g = 0; g < G; ++g) {
    if (df[g] == 0) continue;
    // A group's adjusted sum of squares is what it adds after all the others, so its columns are
    // turned to the end of positions 2 to kept. Each turn also brings the next group to position
    // 2, and the last one restores the order. With groups of 2 and 3, B C AB AC BC becomes AB AC
    // BC B C and then B C AB AC BC again.
    fac.Shift(2, 2, f.kept, df[g]);
    for (INT4 m = 0; m < r; ++m) {
      double sum = 0.0;
      for (INT4 pos = f.kept - df[g] + 1; pos <= f.kept; ++pos) sum += fac.Z2(pos, m);
      f.anova[U(m)].adj[g] = sum;
    }
  }
  f.S.assign(U(r), 0.0), f.rsq.assign(U(r), 0.0), f.rsqAdj.assign(U(r), 0.0);
  for (INT4 m = 0; m < r; ++m) {
    DoeAnova& a = f.anova[U(m)];
    // The responses were divided by their scale, so sums of squares return to response units by
    // its square. Where the degrees of freedom are 0 the mean square stays missing.
    const double s2 = f.scales[U(m)] * f.scales[U(m)];
    a.ms.assign(G + 4, kMissingValue);
    for (size_t i = 0; i < G + 4; ++i) {
      a.seq[i] *= s2;
      a.adj[i] *= s2;
      if (a.df[i] > 0) a.ms[i] = a.adj[i] / a.df[i];
    }
    DOERSQ(dfRes, n - 1, a.seq[G], a.seq[G + 3], f.S[U(m)], f.rsq[U(m)], f.rsqAdj[U(m)]);
  }
  // The two opening shifts are undone in reverse order, because coef and diag belong to the
  // arrangement with the kept terms first and the output finds its terms through columnTerm.
  fac.Shift(1, linPos, f.P, 1);
  f.status[U(firstLinear)] = kMixLinear;
  fac.Shift(2, 1, f.kept + 1, 1);
  // MIXUNITS.
  const double T = f.total;
  f.se.assign(U(r), std::vector<double>(U(f.kept), kMissingValue));
  for (INT4 m = 0; m < r; ++m) {
    const DoeAnova& a = f.anova[U(m)];
    const double mse = dfRes > 0 ? a.seq[G] / dfRes : kMissingValue;
    for (INT4 j = 0; j < f.kept; ++j) {
      double& b = f.coef[U(m)][U(j)];
      double se = dfRes > 0 ? std::sqrt(mse * diag[U(j)]) : kMissingValue;
      const INT4 group = f.status[U(f.columnTerm[U(j)])];
      const double sc = f.scales[U(m)];
      // A term of two or three amounts needs T squared or cubed. As proportions add up to 1,
      // adding the centre to each linear coefficient restores it in the fit without an intercept.
      // With T 10, centre 50 and scale 4, a linear 0.5 becomes (2 + 50) / 10 = 5.2 and a quadratic
      // 2.5 becomes 10 / 100 = 0.1. Standard errors take no scale, since mse is already in
      // response units.
      const double power = group == kMixLinear ? T : group == kMixQuadratic ? T * T : group >= kMixSpecial ? T * T * T : 1.0;
      b = group == kMixLinear ? (sc * b + f.centres[U(m)]) / T : sc * b / power;
      if (!regress::IsMissingCode(se)) se /= power;
      f.se[U(m)][U(j)] = se;
    }
  }
}

}  // namespace

// Each group is emitted whole and in ascending order; ScreenGroup and Anova rely on its columns
// standing side by side. Three components with the full cubic model give 3 + 3 + 1 + 3 = 10 terms.
std::vector<MixTerm> mMixTerms(INT4 q, INT4 modelType) {
  std::vector<MixTerm> terms;
  for (INT4 i = 1; i <= q; ++i) terms.push_back({kMixLinear, i, 0, 0});
  if (modelType >= 1)
    for (INT4 i = 1; i <= q; ++i)
      for (INT4 j = i + 1; j <= q; ++j) terms.push_back({kMixQuadratic, i, j, 0});
  if (modelType >= 2)
    for (INT4 i = 1; i <= q; ++i)
      for (INT4 j = i + 1; j <= q; ++j)
        for (INT4 k = j + 1; k <= q; ++k) terms.push_back({kMixSpecial, i, j, k});
  if (modelType == 3)
    for (INT4 i = 1; i <= q; ++i)
      for (INT4 j = i + 1; j <= q; ++j) terms.push_back({kMixFull, i, j, 0});
  return terms;
}

std::vector<double> mMixRow(INT4 mode, const MixRegState& s, const MixFit& f, INT4 row, WorkArea& WORK) {
  std::vector<double> x{1.0};
  const INT4 nb = BlockEffects(f);
  for (INT4 j = 1; j <= nb; ++j) {
    // Block effects are coded to add up to 0, so the last level has no column of its own: with
    // three levels the rows read 1,0, then 0,1, then -1,-1.
    const INT4 level = f.level[U(row - 1)];
    x.push_back(level == f.b ? -1.0 : level == j ? 1.0 : 0.0);
  }
  const double T = mode == 1 ? f.total : 1.0;
  auto p = [&](INT4 i) { return Column(s.components[U(i - 1)], WORK)[row - 1] / T; };
  for (const MixTerm& t : f.terms) {
    switch (t.group) {
      case kMixLinear: x.push_back(p(t.i)); break;
      case kMixQuadratic: x.push_back(p(t.i) * p(t.j)); break;
      case kMixSpecial: x.push_back(p(t.i) * p(t.j) * p(t.k)); break;
      default: x.push_back(p(t.i) * p(t.j) * (p(t.i) - p(t.j))); break;
    }
  }
  return x;
}

bool mMixFit(const MixRegState& s, MixFit& f, WorkArea& WORK) {
  const INT4 q = static_cast<INT4>(s.components.size()), r = static_cast<INT4>(s.responses.size());
  // The usable rows are settled first because all later loops skip by them, and the total must be
  // known and nonzero before mMixRow divides by it.
  if (!DOECHECK(0, s.components, s.responses, s.blockColumn, f.rows, WORK)) return false;
  if (s.blockColumn != 0 && !DOEBLOCK(s.blockColumn, f.rows, f.b, f.level, WORK)) return false;
  if (s.blockColumn == 0) f.level.assign(U(f.rows.N), 0);
  if (!Total(s, f, WORK)) return false;
  SHOWSESS();
  std::vector<const double*> ys;
  for (INT4 c : s.responses) ys.push_back(Column(c, WORK));
  DOESTAND(ys, f.rows, f.centres, f.scales);
  f.terms = mMixTerms(q, s.modelType);
  f.P = 1 + BlockEffects(f) + static_cast<INT4>(f.terms.size());
  // The limit counts the constant and block effects too. Eight components with the full cubic
  // model give 8 + 28 + 56 + 28 = 120 terms and 121 columns without blocks; nine give 166 and are
  // refused.
  if (f.P > kMaxColumns) {
    const char* text = "More than 128 terms";
    mPutError(text);
    return false;
  }
  // A packed triangle holds P(P + 1) / 2 entries, 28 for 7 columns.
  f.R.assign(U(f.P * (f.P + 1) / 2), 0.0);
  f.Z.assign(U(f.P * r), 0.0);
  f.rho.assign(U(r), 0.0);
  f.columnTerm.resize(U(f.P));
  f.status.assign(U(f.P), 0);
  for (INT4 j = 0; j < f.P; ++j) f.columnTerm[U(j)] = j;
  for (INT4 j = 1; j <= BlockEffects(f); ++j) f.status[U(j)] = kMixBlock;
  for (size_t t = 0; t < f.terms.size(); ++t) f.status[U(1 + BlockEffects(f)) + t] = f.terms[t].group;
  Factor fac(f, r);
  const INT4 lr = static_cast<INT4>(f.R.size()), mode = 1, lcs = static_cast<INT4>(fac.c.size());
  for (INT4 i = 1; i <= f.rows.N; ++i) {
    if (regress::IsMissingCode(f.rows.usable[U(i - 1)])) continue;
    // Rows are folded in one at a time, so the full design matrix is never held in memory.
    const std::vector<double> x = mMixRow(1, s, f, i, WORK);
    const std::vector<double> y = Standardized(s, f, i, WORK);
    CHUPDT(mode, x.data(), f.P, y.data(), r, f.R.data(), lr, f.Z.data(), f.rho.data(), r, fac.c.data(), fac.sn.data(), lcs);
  }
  // The proportions of a row add up to the constant's value, so with the constant in front the
  // last component would look collinear in Screen. At the end it also stays outside the kept
  // columns that DOECOEF solves for.
  fac.Shift(2, 1, f.P, 1);
  f.kept = f.P - 1;
  if (!Screen(s, fac, WORK)) return false;
  Drops(s, f, WORK);
  std::vector<double> diag;
  if (!DOECOEF(r, f.kept, f.R, f.P, f.Z, f.coef, diag)) return false;
  std::vector<DoePoint> points;
  for (INT4 i = 1; i <= f.rows.N; ++i) {
    if (regress::IsMissingCode(f.rows.usable[U(i - 1)])) continue;
    std::vector<double> key;
    for (INT4 c : s.components) key.push_back(Column(c, WORK)[i - 1]);
    // The block level joins the key, so the same blend run in two blocks gives two different keys.
    if (f.b > 0) key.push_back(f.level[U(i - 1)]);
    DOEPOINT(key, Standardized(s, f, i, WORK), points);
  }
  INT4 dfPure = 0;
  std::vector<double> ssPure;
  DOEPURE(f.rows.Used(), points, r, dfPure, ssPure);
  Anova(s, fac, dfPure, ssPure, diag);
  return mErrorCount() == 0;
}
