// The alias structure of a fitted two-level design (see FactorialAliasTable.h).
#include "doe/compute/FactorialAliasTable.h"

#include <algorithm>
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

  // The rows of weight 0 (the runs compared) and, when every examined column's
  // value there rounds (Nearest) to a whole number from -127 to 127, as they do
  // in a two-level design, those numbers row after row in a byte each; formed at
  // the first candidate.
  void Compared() const;

  const AliasTableInput& in_;
  INT4 lastSpecial_ = 0, firstBlock_ = 0, examined_ = 0;
  std::vector<std::vector<INT4>> candidates_;
  std::vector<INT4> entries_;
  mutable std::vector<double> product_;  // Entry's products, one per run
  mutable std::vector<size_t> compared_;
  mutable std::vector<signed char> rounded_;  // empty when some value is not so small
  mutable std::vector<INT4> agree_;           // Entry's count of agreements per column
  mutable bool formed_ = false;
};

constexpr double kSmallest = -127.0, kLargest = 127.0;

void AliasTable::Compared() const {
  if (formed_) return;
  formed_ = true;
  const size_t rows = in_.X->size(), columns = static_cast<size_t>(std::max(examined_, 0));
  for (size_t r = 0; r < rows; ++r)
    if (in_.weights[r] == 0) compared_.push_back(r);
  rounded_.resize(compared_.size() * columns);
  signed char* out = rounded_.data();
  for (const size_t r : compared_)
    for (size_t i = 1; i <= columns; ++i) {
      const double v = Nearest(X(r, static_cast<INT4>(i)));
      if (!(v >= kSmallest && v <= kLargest)) {
        rounded_.clear();
        return;
      }
      *out++ = static_cast<signed char>(v);
    }
}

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
  // Every column's agreements over the compared runs in one pass, row after row;
  // the columns are then judged in their order, as if counted one by one.
  // A product out of the bytes' range (or not a number) agrees with no byte: it
  // is compared as -128, which no byte holds.
  Compared();
  const size_t columns = static_cast<size_t>(std::max(examined_, 0));
  agree_.assign(columns + 1, 0);
  if (!rounded_.empty() || compared_.empty() || columns == 0) {
    const signed char* x = rounded_.data();
    for (const size_t r : compared_) {
      const double pr = product[r];
      const signed char code = pr >= kSmallest && pr <= kLargest ? static_cast<signed char>(pr) : -128;
      INT4* agree = agree_.data() + 1;
      for (size_t i = 0; i < columns; ++i) agree[i] += x[i] == code ? 1 : 0;
      x += columns;
    }
  } else {
    for (size_t i = 1; i <= columns; ++i)
      for (const size_t r : compared_) agree_[i] += Nearest(X(r, static_cast<INT4>(i))) == product[r] ? 1 : 0;
  }
  const INT4 runs = static_cast<INT4>(compared_.size());
  entry = 0;
  for (INT4 i = 1; i <= examined_; ++i) {
    if (i >= 2 && i <= lastSpecial_) {
      if (firstBlock_ == 0 || i < firstBlock_) continue;  // a covariate
      double sum = 0.0;
      for (const size_t r : compared_) sum += X(r, i) * product[r];
      if (sum != 0.0) {
        entry = firstBlock_;
        return true;
      }
      continue;
    }
    const INT4 agree = agree_[static_cast<size_t>(i)], disagree = runs - agree;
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
