// The alias structure of a fitted two-level design (see FactorialAliasTable.h).
#include "doe/compute/FactorialAliasTable.h"

#include <cmath>
#include <cstdio>

#include "qvxconsts.h"

namespace {

// The nearest integer, halves away from zero. Both a product and the column it is
// compared with are rounded so: coded values from levels such as 0.1 and 0.3 are
// 0.9999999999999999, which must still count as 1.
double Nearest(double x) { return std::round(x); }

std::string CutLabel(const std::string& label) {
  std::string l = label.substr(0, 8);
  const size_t blank = l.find(' ');
  return blank == std::string::npos ? l : l.substr(0, blank);
}

class AliasTable {
 public:
  explicit AliasTable(const AliasTableInput& in) : in_(in) {
    const INT4 c = in.covariates, b = in.blockLevels;
    lastSpecial_ = b > 0 ? c + b : c + 1;
    firstBlock_ = b > 1 ? c + 2 : 0;
    size_t columns = 0;
    for (const std::vector<double>& row : *in.X)
      if (!row.empty()) {
        columns = row.size();
        break;
      }
    examined_ = static_cast<INT4>(columns) - (in.fitc ? 1 : 0);
  }
  void Print();

 private:
  enum class Reached { kFirst, kLast, kCarry };
  double X(size_t row, INT4 column) const {
    const std::vector<double>& x = (*in_.X)[row];
    return x.empty() ? 0.0 : x[static_cast<size_t>(column - 1)];
  }
  // The candidate's alias entry; false after partial confounding (the note printed).
  bool Entry(const std::vector<INT4>& candidate, Reached reached, INT4& entry) const;
  void PartialNote(Reached reached) const;
  void Line(std::string line, INT4 column) const;

  const AliasTableInput& in_;
  INT4 lastSpecial_ = 0, firstBlock_ = 0, examined_ = 0;
  std::vector<std::vector<INT4>> candidates_;
  std::vector<INT4> entries_;
  mutable std::vector<double> product_;  // Entry's products, one per run
};

void AliasTable::PartialNote(Reached reached) const {
  in_.print("");
  in_.print(reached == Reached::kCarry ? "* NOTE * There is partial confounding, no alias table was printed"
                                       : "* NOTE * There is partial confounding, no alias table was printed.");
}

bool AliasTable::Entry(const std::vector<INT4>& candidate, Reached reached, INT4& entry) const {
  const size_t rows = in_.X->size();
  std::vector<double>& product = product_;
  product.assign(rows, 0.0);
  for (size_t r = 0; r < rows; ++r) {
    if (in_.weights[r] == kMissingValue) continue;
    double p = 1.0;
    for (const INT4 j : candidate) p *= in_.factorCodes[r][static_cast<size_t>(j - 1)];
    product[r] = Nearest(p);
  }
  entry = 0;
  for (INT4 i = 1; i <= examined_; ++i) {
    if (i >= 2 && i <= lastSpecial_) {
      if (firstBlock_ == 0 || i < firstBlock_) continue;  // a covariate
      double sum = 0.0;
      for (size_t r = 0; r < rows; ++r)
        if (in_.weights[r] == 0) sum += X(r, i) * product[r];
      if (sum != 0.0) {
        entry = firstBlock_;
        return true;
      }
      continue;
    }
    INT4 agree = 0, disagree = 0;
    for (size_t r = 0; r < rows; ++r) {
      if (in_.weights[r] != 0) continue;
      (Nearest(X(r, i)) == product[r] ? agree : disagree) += 1;
    }
    if (agree >= 1 && disagree >= 1 && agree != disagree) {
      PartialNote(reached);
      return false;
    }
    if ((agree == 0) != (disagree == 0)) {
      entry = agree > 0 ? i : -i;
      return true;
    }
  }
  return true;
}

void AliasTable::Line(std::string line, INT4 column) const {
  // The first item takes no sign but a leading "-"; after "I" every item is signed.
  bool first = line != "I";
  const auto put = [&](const std::vector<INT4>& factors, bool negative) {
    if (!first) line += negative ? " - " : " + ";
    else if (negative) line += "-";
    first = false;
    for (size_t n = 0; n < factors.size(); ++n) {
      if (n > 0) line += "*";
      if (static_cast<INT4>(line.size()) + 9 > in_.outputWidth) {
        in_.print(line);
        line.clear();
      }
      line += CutLabel(in_.factorLabels[static_cast<size_t>(factors[n] - 1)]);
    }
  };
  bool matched = false;
  for (size_t n = 0; n < candidates_.size(); ++n) {
    const INT4 e = entries_[n];
    if (e != column && e != -column) continue;
    put(candidates_[n], e < 0);
    matched = true;
  }
  const auto& own = in_.columnFactors[static_cast<size_t>(column - 1)];
  if (!matched && !own.empty()) put(own, false);
  in_.print(line);
}

void AliasTable::Print() {
  if (in_.nonOrthogonal) return PartialNote(Reached::kFirst);
  for (INT4 m = 1; m <= in_.order; ++m) {
    std::vector<INT4> pick(static_cast<size_t>(m));
    for (INT4 i = 0; i < m; ++i) pick[static_cast<size_t>(i)] = i + 1;
    Reached reached = Reached::kFirst;
    while (true) {
      INT4 entry = 0;
      if (!Entry(pick, reached, entry)) return;
      candidates_.push_back(pick);
      entries_.push_back(entry);
      // The next combination: the last factor that can still grow grows, the
      // later ones follow it.
      INT4 i = m;
      while (i > 0 && pick[static_cast<size_t>(i - 1)] == in_.factors - m + i) --i;
      if (i == 0) break;
      ++pick[static_cast<size_t>(i - 1)];
      for (INT4 j = i; j < m; ++j) pick[static_cast<size_t>(j)] = pick[static_cast<size_t>(j - 1)] + 1;
      reached = i == m ? Reached::kLast : Reached::kCarry;
    }
  }
  if (in_.order == in_.factors) {
    in_.print("Alias Structure");
  } else {
    char title[48];
    std::snprintf(title, sizeof title, "Alias Structure (up to order%*d)", in_.order > 9 ? 3 : 2, static_cast<int>(in_.order));
    in_.print(title);
  }
  in_.print("");
  for (INT4 i = 1; i <= examined_; ++i) {
    if (i >= 2 && i <= lastSpecial_ && i != firstBlock_) continue;
    Line(i == 1 ? "I" : i == firstBlock_ ? "Blocks = " : "", i);
  }
  in_.print("");
}

}  // namespace

void FFALIAS(const AliasTableInput& in) { AliasTable(in).Print(); }
