// The confounding check of the factorial analysis (see FactorialAlias.h).
#include "doe/compute/FactorialAlias.h"

#include <algorithm>
#include <cmath>

#include "kernels/PackedFactor.h"

namespace {

constexpr INT4 kToEnd = 2;  // CHSHFT: the first columns of the block go to its end
constexpr char kNoCalculations[] = "          No calculations were done.";

class Checker {
 public:
  Checker(AliasCheck& a, FactorialFit& fit) : a_(a), fit_(fit) {
    terms_ = static_cast<INT4>(a.mainEffect.size());
    blockColumns_ = a.blocks > 1 ? a.blocks - 1 : 0;
    firstTerm_ = 2 + blockColumns_;
    s_ = std::sqrt(static_cast<double>(a.cubeRuns));
    for (INT4 p = 1; p <= fit.P; ++p) at_.push_back(p);
  }
  void Run();

 private:
  double Rjk(INT4 j, INT4 k) const { return fit_.R[static_cast<size_t>(k * (k - 1) / 2 + j - 1)]; }
  // The status index (1-based, in the order after the covariate move) of the column at place p.
  INT4 Id(INT4 p) const { return at_[static_cast<size_t>(p - 1)]; }
  bool IsMainEffect(INT4 p) const {
    const INT4 t = Id(p) - firstTerm_;
    return t >= 0 && t < terms_ && a_.mainEffect[static_cast<size_t>(t)];
  }
  const std::string& Name(INT4 id) const { return a_.names[static_cast<size_t>(id - firstTerm_)]; }
  void Shift(INT4 k, INT4 l, INT4 m) {
    CHSHFT(kToEnd, k, l, m, fit_.R.data(), static_cast<INT4>(fit_.R.size()), fit_.P, fit_.Z.data(), fit_.NZ,
           fit_.C.data(), fit_.S.data());
    std::rotate(at_.begin() + (k - 1), at_.begin() + (k - 1 + m), at_.begin() + l);
  }
  void Remove(INT4 k, INT4 status) {
    a_.termStatus[static_cast<size_t>(Id(k) - 1)] = status;
    Shift(k, fit_.P, 1);
    --a_.columns;
    --a_.examined;
  }
  void Refuse(const std::string& line) {
    a_.print("* ERROR * " + line);
    a_.print(kNoCalculations);
    a_.error = true;
  }
  bool Mean();
  bool Blocks();
  bool Terms();
  void PrintAliases();
  void PrintList(std::string line, const std::vector<INT4>& ids);

  AliasCheck& a_;
  FactorialFit& fit_;
  std::vector<INT4> at_;
  INT4 terms_ = 0, blockColumns_ = 0, firstTerm_ = 0;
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
    if (r < s_ - a_.tol) return a_.nonOrthogonal = true, false;
    if (std::fabs(r - s_) > a_.tol) return true;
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
      for (INT4 m = firstTerm_; m <= k && !partly; ++m) partly = std::fabs(Rjk(m, k)) > a_.tol;
      if (partly) return a_.nonOrthogonal = true, false;
      if (IsMainEffect(k)) {
        a_.print("* ERROR * Factor " + Name(Id(k)) + " is confounded with blocks");
        a_.print(kNoCalculations);
        a_.error = true;
        return false;
      }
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
    if (a_.outputWidth - static_cast<INT4>(line.size()) < 9) {
      a_.print(line);
      line.clear();
    }
    line += Name(id);
  }
  a_.print(line);
}

void Checker::PrintAliases() {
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
  a_.columns = fit_.P;
  // The covariates go behind the terms; they and the centre-point column are not examined.
  if (a_.covariates > 0) Shift(2, 1 + a_.covariates + blockColumns_ + terms_, a_.covariates);
  for (INT4 p = 1; p <= fit_.P; ++p) at_[static_cast<size_t>(p - 1)] = p;
  a_.examined = 1 + blockColumns_ + terms_;
  if (Mean() && Blocks()) Terms();
  if (!a_.error) PrintAliases();
}

}  // namespace

void ALIASCHK(AliasCheck& a, FactorialFit& fit) { Checker(a, fit).Run(); }
