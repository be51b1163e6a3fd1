// The confounding check of the factorial analysis (see FactorialAlias.h).
#include "doe/compute/FactorialAlias.h"

#include <algorithm>
#include <cmath>

#include "kernels/PackedFactor.h"

namespace {

constexpr INT4 kToEnd = 2;  // CHSHFT: the first columns of the block go to its end
constexpr char kNoCalculations[] = "          No calculations were done.";

// What the confounding check and the screening share: the factor's places and
// the columns' status entries.
class Columns {
 public:
  Columns(AliasCheck& a, FactorialFit& fit) : a_(a), fit_(fit) {
    terms_ = static_cast<INT4>(a.mainEffect.size());
    blockColumns_ = a.blocks > 1 ? a.blocks - 1 : 0;
    // Place 1 is the mean and the block columns follow it: 3 blocks take places 2 and 3, and the
    // terms start at 4.
    firstTerm_ = 2 + blockColumns_;
  }

 protected:
  // R holds the upper triangle packed by columns, with j and k counted from 1 and j <= k: entry
  // (2, 3) is at index 3 + 2 - 1 = 4.
  double Rjk(INT4 j, INT4 k) const { return fit_.R[static_cast<size_t>(k * (k - 1) / 2 + j - 1)]; }
  // The status entry (1-based, in the order after the covariate move) of the column at place p.
  INT4 Id(INT4 p) const { return a_.at[static_cast<size_t>(p - 1)]; }
  // The result counts from 0 and falls outside the terms for the mean, block, covariate and
  // centre-point columns, so IsTerm has to hold before it is used as an index.
  INT4 TermOf(INT4 id) const { return id - firstTerm_; }
  bool IsTerm(INT4 id) const { return TermOf(id) >= 0 && TermOf(id) < terms_; }
  bool IsMainEffect(INT4 p) const { return IsTerm(Id(p)) && a_.mainEffect[static_cast<size_t>(TermOf(Id(p)))]; }
  const std::string& Name(INT4 id) const { return a_.names[static_cast<size_t>(TermOf(id))]; }
  void Shift(INT4 k, INT4 l, INT4 m) {
    CHSHFT(kToEnd, k, l, m, fit_.R.data(), static_cast<INT4>(fit_.R.size()), fit_.P, fit_.Z.data(), fit_.NZ,
           fit_.C.data(), fit_.S.data());
    // The list of entries is rotated exactly as the columns are, so that Id still names the right
    // column. With k = 2, l = 5 and m = 1 the order 1 2 3 4 5 becomes 1 3 4 5 2.
    std::rotate(a_.at.begin() + (k - 1), a_.at.begin() + (k - 1 + m), a_.at.begin() + l);
  }
  void Remove(INT4 k, INT4 status) {
    // The status must be written before the shift, after which place k holds the next column. For
    // the same reason the loops that call this do not advance k.
    a_.termStatus[static_cast<size_t>(Id(k) - 1)] = status;
    Shift(k, fit_.P, 1);
    --a_.columns;
    --a_.examined;
  }
  void Refuse(const std::string& line, const char* after = kNoCalculations) {
    a_.print("* ERROR * " + line);
    a_.print(after);
    // Printing does not stop anything by itself; the callers return and the later steps test this
    // flag.
    a_.error = true;
  }

  AliasCheck& a_;
  FactorialFit& fit_;
  INT4 terms_ = 0, blockColumns_ = 0, firstTerm_ = 0;
};

class Checker : Columns {
 public:
  Checker(AliasCheck& a, FactorialFit& fit) : Columns(a, fit), s_(std::sqrt(static_cast<double>(a.cubeRuns))) {}
  void Run();

 private:
  bool Mean();
  bool Blocks();
  bool Terms();
  void PrintAliases();
  void PrintList(std::string line, const std::vector<INT4>& ids);

  // The square root of the number of cube runs, the size of an entry of R that the checks take as
  // total confounding; 16 runs give 4.
  double s_ = 0.0;
};

// Step 2: columns constant over the cube points.
bool Checker::Mean() {
  for (INT4 k = 2; k <= a_.examined;) {
    const double r = std::fabs(Rjk(1, k));
    if (r <= a_.tol) {
      ++k;
      continue;
    }
    // With s_ = 4, an entry near 0 is accepted, one clearly between 0 and 4 marks the design as
    // not orthogonal and one near 4 removes the column. The comma expression sets the flag and
    // returns false, which skips the steps that follow.
    if (r < s_ - a_.tol) return a_.nonOrthogonal = true, false;
    if (std::fabs(r - s_) > a_.tol) return true;
    // When removal is not allowed, a column that would be removed marks the design as not
    // orthogonal instead.
    if (a_.noRemoval) return a_.nonOrthogonal = true, false;
    Remove(k, 1);
  }
  return true;
}

// Step 3: term columns confounded with a block column.
bool Checker::Blocks() {
  for (INT4 j = 2; j <= 1 + blockColumns_; ++j) {
    for (INT4 k = firstTerm_; k <= a_.examined;) {
      if (std::fabs(Rjk(j, k)) <= a_.tol) {
        ++k;
        continue;
      }
      bool partly = a_.noRemoval;
      // The column is totally confounded with blocks only if nothing of it is left in the term
      // rows, its own diagonal entry included; anything above the tolerance there means partial
      // confounding.
      for (INT4 m = firstTerm_; m <= k && !partly; ++m) partly = std::fabs(Rjk(m, k)) > a_.tol;
      if (partly) return a_.nonOrthogonal = true, false;
      if (IsMainEffect(k)) {
        Refuse("Factor " + Name(Id(k)) + " is confounded with blocks");
        return false;
      }
      // The status is the block column's number, from 2 to 1 + blockColumns_, a range that
      // PrintAliases gathers into one Blocks list.
      Remove(k, j);
    }
  }
  return true;
}

// Step 4: term columns confounded with an earlier term.
bool Checker::Terms() {
  for (INT4 j = firstTerm_; j <= a_.examined; ++j) {
    for (INT4 k = j + 1; k <= a_.examined;) {
      const double r = std::fabs(Rjk(j, k));
      if (r <= a_.tol) {
        ++k;
        continue;
      }
      if (std::fabs(r - s_) > a_.tol || a_.noRemoval) return a_.nonOrthogonal = true, false;
      if (IsMainEffect(j) && IsMainEffect(k)) {
        Refuse("Factors " + Name(Id(k)) + " and " + Name(Id(j)) + " are totally confounded.");
        return false;
      }
      // The later column is removed and takes the earlier term's entry as its status. Id(j) is
      // needed rather than j, since removals have moved the places.
      Remove(k, Id(j));
    }
  }
  return true;
}

// One list of the alias information; a name goes to a new line when fewer than 9
// columns of the output width remain.
void Checker::PrintList(std::string line, const std::vector<INT4>& ids) {
  for (const INT4 id : ids) {
    line += " + ";
    // With a width of 80, a line that has reached 72 characters, the plus sign included, is
    // printed and the name opens the next one.
    if (a_.outputWidth - static_cast<INT4>(line.size()) < 9) {
      a_.print(line);
      line.clear();
    }
    line += Name(id);
  }
  a_.print(line);
}

void Checker::PrintAliases() {
  // Collects the 1-based entries whose status passes the test: 0 is a kept column, 1 one removed
  // for the mean, and larger values name the block column or term it is confounded with.
  const auto with = [this](auto test) {
    std::vector<INT4> ids;
    for (size_t i = 0; i < a_.termStatus.size(); ++i)
      if (test(a_.termStatus[i])) ids.push_back(static_cast<INT4>(i) + 1);
    return ids;
  };
  if (with([](INT4 v) { return v != 0; }).empty()) return;
  a_.print("");
  a_.print("Alias Information for Terms in the Model.");
  a_.print("Totally confounded terms were removed from the analysis.");
  a_.print("");
  if (const auto mean = with([](INT4 v) { return v == 1; }); !mean.empty()) PrintList("I", mean);
  const INT4 lastBlock = 1 + blockColumns_;
  if (const auto blocks = with([lastBlock](INT4 v) { return v >= 2 && v <= lastBlock; }); !blocks.empty())
    PrintList("Blocks", blocks);
  for (INT4 j = firstTerm_; j < firstTerm_ + terms_; ++j)
    if (const auto aliases = with([j](INT4 v) { return v == j; }); !aliases.empty()) PrintList(Name(j), aliases);
}

void Checker::Run() {
  a_.termStatus.assign(static_cast<size_t>(fit_.P), 0);
  a_.at.clear();
  for (INT4 p = 1; p <= fit_.P; ++p) a_.at.push_back(p);
  a_.columns = fit_.P;
  // The covariates go behind the terms; they and the centre-point column are not examined.
  if (a_.covariates > 0) Shift(2, 1 + a_.covariates + blockColumns_ + terms_, a_.covariates);
  // The shift has rotated the list, so it is numbered anew: from here on the status entries count
  // in the order after the move.
  for (INT4 p = 1; p <= fit_.P; ++p) a_.at[static_cast<size_t>(p - 1)] = p;
  a_.examined = 1 + blockColumns_ + terms_;
  // Each step runs only when the one before returned true. The aliases found up to that point are
  // printed even for a design that is not orthogonal, but not after a refusal.
  if (Mean() && Blocks()) Terms();
  if (!a_.error) PrintAliases();
}

// A name written in 8 columns.
std::string Padded(std::string name) {
  if (name.size() < 8) name.resize(8, ' ');
  return name;
}

class Screener : Columns {
 public:
  Screener(AliasCheck& a, FactorialFit& fit) : Columns(a, fit) {}
  void Screen(INT4 last);
  void Check(const FactorialRuns& runs, INT4 units, INT4 centrePoints, INT4 runsUsed);

 private:
  INT4 FirstCovariate() const { return firstTerm_ + terms_; }
  // Whether column p fails against the columns before it.
  bool Fails(INT4 p);
  bool Covariates();
  bool Estimable(bool final);

  std::vector<INT4> status_;
  std::vector<double> cdiag_, work_, ss_;
};

bool Screener::Fails(INT4 p) {
  const size_t n = static_cast<size_t>(fit_.P);
  status_.assign(n, 0);
  cdiag_.assign(n, 0.0);
  work_.assign(n, 0.0);
  ss_.assign(n, 0.0);
  INT4 jcol = 0, icode = 0;
  // The work arrays are set to zero for each call because the check receives them as scratch
  // space; a nonzero code means that column p fails.
  COLLCHK(p - 1, p, fit_.R.data(), static_cast<INT4>(fit_.R.size()), a_.tol, a_.tolFix1, a_.tol2, a_.tolFix2, jcol,
          icode, status_.data(), cdiag_.data(), work_.data(), ss_.data());
  return icode != 0;
}

void Screener::Screen(INT4 last) {
  for (INT4 p = 2; p <= last;) {
    if (!Fails(p)) {
      ++p;
      continue;
    }
    const INT4 id = Id(p);
    const char* correlated = " is highly correlated with other terms.";
    if (IsMainEffect(p)) return Refuse("Factor " + Padded(Name(id)) + correlated);
    if (id >= FirstCovariate() && id < FirstCovariate() + a_.covariates)
      return Refuse("Covariate  " + Padded(a_.covariateNames[static_cast<size_t>(id - FirstCovariate())]) + correlated);
    if (a_.fitc && id == FirstCovariate() + a_.covariates) return Refuse(std::string("The center point") + correlated);
    // Only columns that are not main effects, covariates or the centre point get here. The status
    // -1 keeps them apart from the confounded ones, whose status is positive.
    a_.termStatus[static_cast<size_t>(id - 1)] = -1;
    Shift(p, fit_.P, 1);
    --a_.columns;
    --a_.examined;
    // The end of the range moves with the removal and p stays, as the next column has taken its
    // place.
    --last;
  }
}

// Step V: the covariates against the columns before them.
bool Screener::Covariates() {
  for (INT4 c = 0; c < a_.covariates; ++c) {
    // The covariates directly follow the examined columns, because removed columns are shifted
    // behind everything.
    const INT4 p = a_.examined + 1 + c;
    if (!Fails(p)) continue;
    Refuse("Covariate " + Padded(a_.covariateNames[static_cast<size_t>(c)]) + " is highly correlated with other terms.",
           "        No calculations were done.");
    return false;
  }
  return true;
}

// Steps 2 and 3 of S: false when the analysis is refused.
bool Screener::Estimable(bool final) {
  // The final pass takes in the covariates and the centre point too; the earlier one stops after
  // the terms.
  Screen(final ? a_.columns : a_.examined);
  if (a_.error) return false;
  std::vector<INT4> removed;
  for (size_t i = 0; i < a_.termStatus.size(); ++i)
    if (a_.termStatus[i] == -1) removed.push_back(static_cast<INT4>(i) + 1);
  if (removed.empty()) return true;
  // In the final pass any removal refuses the analysis, whereas before it the removed terms are
  // only listed.
  if (final) {
    Refuse("The design matrix is collinear.");
    return false;
  }
  a_.print("");
  a_.print("The following terms cannot be estimated and were removed:");
  for (const INT4 id : removed) a_.print(Name(id));
  return true;
}

void Screener::Check(const FactorialRuns& runs, INT4 units, INT4 centrePoints, INT4 runsUsed) {
  enum Step { kCentre, kCovariates, kScreen, kDone };
  bool added = false;
  // A design that is not orthogonal is screened first. If a centre point is to be fitted it then
  // goes through kCentre and kCovariates to a second, final screening; otherwise the covariates,
  // if any, are checked last.
  Step step = a_.nonOrthogonal ? kScreen : kCentre;
  while (step != kDone && !a_.error) {
    switch (step) {
      case kCentre:
        if (centrePoints > 0) {
          added = true;
          FITCENTER(runs, units, a_.termStatus, fit_);
        }
        step = kCovariates;
        break;
      case kCovariates:
        if (a_.covariates == 0) {
          step = kScreen;
        } else if (runsUsed < a_.examined + a_.covariates + (a_.fitc ? 1 : 0)) {
          Refuse("Too many terms. No df are left to estimate covariates.", "           No calculations were done.");
        } else if (a_.fitc) {
          step = kScreen;
        } else {
          Covariates();
          step = kDone;
        }
        break;
      case kScreen:
        if (a_.nonOrthogonal && !added && !a_.noRemoval) {
          a_.print("");
          a_.print("* NOTE * This design is not orthogonal.");
        }
        // Terms removed by the first screening were already reported. Renaming their status to -2
        // keeps Estimable from counting them again and refusing the analysis in the final pass.
        if (a_.nonOrthogonal && added)
          for (INT4& v : a_.termStatus)
            if (v == -1) v = -2;
        // On a refusal the step is left unchanged, and the loop ends because the error flag is
        // set.
        if ((a_.nonOrthogonal || a_.fitc) && !Estimable(a_.fitc && !a_.nonOrthogonal ? true : added)) break;
        if (a_.nonOrthogonal && !a_.fitc && a_.covariates > 0) step = kCovariates;
        else step = !a_.fitc || added ? kDone : kCentre;
        break;
      case kDone: break;
    }
  }
}

}  // namespace

void ALIASCHK(AliasCheck& a, FactorialFit& fit) { Checker(a, fit).Run(); }

void TERMSCRN(AliasCheck& a, FactorialFit& fit, INT4 last) { Screener(a, fit).Screen(last); }

void ESTCHECK(AliasCheck& a, FactorialFit& fit, const FactorialRuns& runs, INT4 units, INT4 centrePoints,
              INT4 runsUsed) {
  // The check reads the places, column counts and statuses that ALIASCHK fills, so that has to run
  // first.
  Screener(a, fit).Check(runs, units, centrePoints, runsUsed);
}
