// The FFactorial model language (see FactorialTerms.h).
#include "doe/compute/FactorialTerms.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>

namespace {

// Turns typed model text into a table of terms, each a bit pattern over the factor list. FFACMODEL
// reads the responses, then goes over the rest three times: TERMSIZE checks its shape and counts
// terms, FACTLIST collects the factors, and TERMPARSE builds the terms; the first two put the
// reader back where they began. FFACTLIST uses the same passes for a subcommand and looks its
// terms up in the model. It must come after FFACMODEL, which supplies the factor list and switches
// the reader out of main-line mode.
constexpr INT4 kTokenLimit = 5000;
constexpr INT4 kBitsPerWord = 15;

bool Holds(const std::vector<INT4>& list, INT4 value) { return std::find(list.begin(), list.end(), value) != list.end(); }

// The 1-based position of `column` in the factor list, 0 when it is none.
INT4 FactorPosition(const std::vector<INT4>& factors, INT4 column) {
  const auto it = std::find(factors.begin(), factors.end(), column);
  return it == factors.end() ? 0 : static_cast<INT4>(it - factors.begin()) + 1;
}

// The word and bit of factor position p among k factors.
std::pair<size_t, INT4> FactorBit(INT4 p, INT4 k) {
  // The earliest factor of a word gets its highest bit. With 3 factors the bits are 4, 2 and 1, so
  // A*B is 6, A*C 5 and B*C 3; larger words mean earlier factors, which Sort relies on. In the
  // last word the bits depend on k, so patterns compare only when built from the same factor list.
  const INT4 word = (p - 1) / kBitsPerWord;
  const INT4 groupLast = std::min(kBitsPerWord * (word + 1), k);
  return {static_cast<size_t>(word), INT4{1} << (groupLast - p)};
}

INT4 Order(const FactorialTerm& t) {
  INT4 n = 0;
  for (const INT4 w : t.words) n += std::popcount(static_cast<uint32_t>(w));
  return n;
}

// The count of subsets of sizes 2 to n of m items, capped above the term limit.
int64_t Interactions(int64_t m, int64_t n) {
  // c steps from C(m, j - 1) to C(m, j), and the division is exact. For 4 items up to size 3 it
  // goes 4, 6, 4, and the total is 10. Leaving early above 100000 keeps the products from
  // overflowing.
  int64_t total = 0, c = m;  // c = C(m, j)
  for (int64_t j = 2; j <= std::min(n, m); ++j) {
    c = c * (m - j + 1) / j;
    total += c;
    if (total > 100000) return total;
  }
  return total;
}

}  // namespace

// k must be the size of the factor list the term was parsed with, and p at least 1.
bool FactorialTermHas(const FactorialTerm& term, INT4 p, INT4 k) {
  const auto [word, bit] = FactorBit(p, k);
  return (term.words[word] & bit) != 0;
}

// Counts terms as typed: repeats are included and the columns a dash stands for are not, so
// FFACMODEL checks the finished table against the limit as well.
INT4 TERMSIZE(FactorialText& reader) {
  const size_t start = reader.Position();
  int64_t count = 0;
  int64_t chain = 0;  // factors of the bar chain being read, 0 outside one
  bool inGroup = false, afterStar = false, barPending = false, afterColumn = false;
  INT4 groupColumns = 0;
  const auto closeChain = [&] {
    // The main effects were counted as they were read, so only products are added: A|B|C gives 8 -
    // 3 - 1 = 4, for 7 terms in all. The cut at 40 keeps the shift within 64 bits.
    if (chain > 1) count += (chain >= 40 ? int64_t{1} << 40 : (int64_t{1} << chain)) - chain - 1;
    chain = 0;
  };
  const auto parentheses = [&reader] {
    reader.Fail("Improper use of parentheses.");
    return -1;
  };
  for (INT4 pass = 0; pass < kTokenLimit; ++pass) {
    INT4 value = 0;
    const INT4 kind = reader.TERMTOKEN(value);
    if (reader.Error()) return -1;
    if (reader.EndReached()) break;
    if (kind == FactorialText::kColumn) {
      if (inGroup) {
        ++groupColumns;
      } else if (afterStar) {
        afterStar = false;
      } else {
        if (barPending) ++chain;
        else closeChain();
        barPending = false;
        ++count;
      }
      afterColumn = true;
      continue;
    }
    if (kind == FactorialText::kOperator && (value == '|' || value == '!') && !inGroup && afterColumn) {
      if (chain == 0) chain = 1;
      barPending = true;
      afterColumn = false;
      continue;
    }
    afterColumn = false;
    if (kind == FactorialText::kOperator && value == '*') {
      afterStar = true;
      continue;
    }
    if (!inGroup) closeChain();
    if (kind != FactorialText::kOperator) continue;
    if (value == '(') {
      if (inGroup) return parentheses();
      inGroup = true;
      groupColumns = 0;
    } else if (value == ')') {
      if (!inGroup || groupColumns == 0) return parentheses();
      INT4 order = 0;
      if (reader.TERMTOKEN(order) != FactorialText::kInteger || reader.EndReached() || order < 1) {
        if (!reader.Error()) reader.Fail("Positive integer expected after ).");
        return -1;
      }
      // (A B C)2 counts 3 main effects and C(3, 2) = 3 products.
      count += groupColumns + Interactions(groupColumns, order);
      if (count > kFactorialMostTerms) {
        reader.FailLine("* ERROR * Maximum number of terms = " + std::to_string(kFactorialMostTerms));
        return -1;
      }
      inGroup = false;
    }
  }
  if (inGroup) return parentheses();
  closeChain();
  if (reader.MainLine() && count == 0) {
    reader.Fail("Arguments or columns missing after = .");
    return -1;
  }
  reader.SetPosition(start);
  return static_cast<INT4>(std::min<int64_t>(count, INT32_MAX));
}

// Collects the distinct columns in order of first appearance, which fixes the factor positions and
// so the bits of the terms. `factors` is changed only on success.
bool FACTLIST(FactorialText& reader, INT4 most, std::vector<INT4>& factors) {
  const size_t start = reader.Position();
  std::vector<INT4> list;
  bool marked = false, afterColumn = false, dashPending = false;
  INT4 last = 0;
  const auto add = [&](INT4 column) {
    if (Holds(reader.Responses(), column)) {
      // A response cannot be a factor. True is returned so that the scan goes on and can mark
      // further ones; the error is raised after the loop.
      reader.Mark('T');
      marked = true;
      return true;
    }
    if (Holds(list, column)) return true;
    if (static_cast<INT4>(list.size()) >= most) {
      reader.FailLine("* ERROR * Maximum number of factors = " + std::to_string(most));
      return false;
    }
    list.push_back(column);
    return true;
  };
  for (INT4 pass = 0; pass < kTokenLimit; ++pass) {
    INT4 value = 0;
    const INT4 kind = reader.TERMTOKEN(value);
    if (reader.Error()) return false;
    if (reader.EndReached()) break;
    if (kind == FactorialText::kColumn) {
      // In C3-C6 the C3 is already listed, so the walk adds 4, 5 and 6; C6-C3 adds 5, 4 and 3.
      const INT4 step = dashPending && value < last ? -1 : 1;
      for (INT4 c = dashPending ? last + step : value;; c += step) {
        if (!add(c)) return false;
        if (c == value) break;
      }
      last = value;
      dashPending = false;
      afterColumn = true;
      continue;
    }
    if (kind == FactorialText::kOperator && value == '*' && !afterColumn) {
      reader.Fail("Improper use of *.");
      return false;
    }
    dashPending = kind == FactorialText::kOperator && value == '-' && afterColumn;
    afterColumn = false;
  }
  if (marked) {
    reader.SetError();
    return false;
  }
  reader.SetPosition(start);
  factors = std::move(list);
  return true;
}

namespace {

// The term table being built by TERMPARSE.
class TermBuilder {
 public:
  TermBuilder(FactorialText& reader, const std::vector<INT4>& factors, std::vector<FactorialTerm>& terms)
      : reader_(reader), factors_(factors), terms_(terms) {}

  bool Parse();

 private:
  // TERMADDF and TERMREPF: the column joins the term; marks and false when it cannot.
  void AddFactor(FactorialTerm& term, INT4 column);
  void StartTerm(INT4 column, bool afterDash);
  bool ReadGroup();
  bool CloseChain();
  // TERMCROSS: the main effects of rows [first, end) become all their products of
  // orders 1 to `most`.
  void Cross(size_t first, INT4 most);
  bool ExpandDashes();  // TERMDASH
  void Sort();          // TERMSORT
  void DropRepeats();   // TERMDUP
  bool Improper(INT4 kind, INT4 value);

  FactorialText& reader_;
  const std::vector<INT4>& factors_;
  std::vector<FactorialTerm>& terms_;
  // Set when a column is marked; Parse turns it into an error once the text is read, so that
  // several columns can be marked in one go.
  bool marked_ = false;
  size_t chainStart_ = 0;
  bool inChain_ = false;
};

void TermBuilder::AddFactor(FactorialTerm& term, INT4 column) {
  const INT4 p = FactorPosition(factors_, column);
  if (p == 0) {
    if (reader_.MainLine() || Holds(reader_.Responses(), column)) {
      reader_.Mark(reader_.MainLine() ? 'L' : 'T');
      marked_ = true;
    } else if (!reader_.Error()) {
      reader_.Fail("All terms must be in the model.");
    }
    return;
  }
  const auto [word, bit] = FactorBit(p, static_cast<INT4>(factors_.size()));
  if (term.words[word] & bit) {
    reader_.Mark('Y');
    marked_ = true;
    return;
  }
  term.words[word] |= bit;
  if (term.factors > 0) term.firstOnly = false;
  else term.firstColumn = column;
  ++term.factors;
}

// The term is added even when its column is refused, so that a following star still has its own
// term to join. The token's place is kept for marking a repeat.
void TermBuilder::StartTerm(INT4 column, bool afterDash) {
  FactorialTerm term;
  term.dashOrOrder = afterDash ? 1 : 0;
  term.line = reader_.TokenLine();
  term.column = reader_.TokenColumn();
  AddFactor(term, column);
  terms_.push_back(term);
}

void TermBuilder::Cross(size_t first, INT4 most) {
  // Copied, because appending to terms_ can move its storage.
  const std::vector<FactorialTerm> mains(terms_.begin() + static_cast<std::ptrdiff_t>(first), terms_.end());
  const size_t m = mains.size();
  // Subsets of each order in lexicographic order of their members.
  for (INT4 order = 2; order <= most && order <= static_cast<INT4>(m); ++order) {
    std::vector<size_t> pick(static_cast<size_t>(order));
    for (size_t i = 0; i < pick.size(); ++i) pick[i] = i;
    while (true) {
      FactorialTerm t = mains[pick[0]];
      t.dashOrOrder = 0;
      for (size_t i = 1; i < pick.size(); ++i) {
        const FactorialTerm& part = mains[pick[i]];
        for (size_t w = 0; w < t.words.size(); ++w) t.words[w] |= part.words[w];
        t.factors += part.factors;
      }
      t.firstOnly = false;
      terms_.push_back(t);
      // Finds the last member that can still move up, then sets those after it to follow on. With
      // 4 main effects in pairs, {0, 3} becomes {1, 2}: 3 is at its limit, while 0 has not reached
      // its limit of 2.
      size_t i = pick.size();
      while (i > 0 && pick[i - 1] == m - pick.size() + i - 1) --i;
      if (i == 0) break;
      ++pick[i - 1];
      for (size_t j = i; j < pick.size(); ++j) pick[j] = pick[j - 1] + 1;
    }
  }
}

// Must run before a term outside the chain is appended, or that term would be crossed too: in A|B
// C the C stays out. A chain holding an interaction, such as A*B|C, is refused.
bool TermBuilder::CloseChain() {
  if (!inChain_) return true;
  inChain_ = false;
  for (size_t i = chainStart_; i < terms_.size(); ++i) {
    if (terms_[i].factors > 1) {
      reader_.FailLine("* ERROR * Only main effects may appear with | (or !).");
      return false;
    }
  }
  Cross(chainStart_, static_cast<INT4>(terms_.size() - chainStart_));
  return true;
}

bool TermBuilder::ReadGroup() {
  if (!CloseChain()) return false;
  const INT4 line = reader_.TokenLine(), column = reader_.TokenColumn();
  std::vector<INT4> columns;
  if (!reader_.COLLIST(0, kFactorialMostFactors, FactorialText::kGroup, columns)) return false;
  INT4 order = 0;
  reader_.TERMTOKEN(order);  // the prescan made sure of the integer
  // (A B)3 is refused, as two columns have no three-way product.
  if (order > static_cast<INT4>(columns.size())) {
    reader_.FailLine("* ERROR * Integer specifying order of interactions is too large.");
    return false;
  }
  const size_t first = terms_.size();
  for (const INT4 c : columns) {
    StartTerm(c, false);
    // The reader is now past the columns, so the terms take the place saved at the start of the
    // group for any later marks.
    terms_.back().line = line;
    terms_.back().column = column;
  }
  Cross(first, order);
  return true;
}

bool TermBuilder::Improper(INT4 kind, INT4 value) {
  if (kind == FactorialText::kInteger) reader_.FailLine("* ERROR * Improper use of " + std::to_string(value));
  else if (value == '|' || value == '!') reader_.FailLine("* ERROR * Improper use of | or !");
  else {
    std::string line = "* ERROR * Improper use of ";
    line.push_back(static_cast<char>(value));
    reader_.FailLine(line);
  }
  return false;
}

// Compares neighbours in typed order, so it must run before Sort, which also overwrites
// dashOrOrder.
bool TermBuilder::ExpandDashes() {
  std::vector<FactorialTerm> out;
  for (size_t i = 0; i < terms_.size(); ++i) {
    const FactorialTerm& b = terms_[i];
    if (b.dashOrOrder == 1 && i > 0) {
      const FactorialTerm& a = terms_[i - 1];
      // Two dashes in a row, as in C1-C3-C5, are refused.
      if (a.dashOrOrder == 1 && a.factors == 1 && b.factors == 1) {
        reader_.Fail("Improper use of - .");
        return false;
      }
      if (a.factors == 1 && b.factors == 1 && a.firstColumn != b.firstColumn) {
        // C2-C5 gets C3 and C4 put between its ends, which are in the table already; columns that
        // are not factors are passed over. With an interaction at either end nothing is filled in.
        const INT4 step = b.firstColumn > a.firstColumn ? 1 : -1;
        for (INT4 c = a.firstColumn + step; c != b.firstColumn; c += step) {
          const INT4 p = FactorPosition(factors_, c);
          if (p == 0) continue;
          FactorialTerm t = b;
          t.words = {};
          const auto [word, bit] = FactorBit(p, static_cast<INT4>(factors_.size()));
          t.words[word] = bit;
          t.firstColumn = c;
          t.dashOrOrder = 0;
          out.push_back(t);
        }
      }
    }
    out.push_back(b);
  }
  for (FactorialTerm& t : out) t.dashOrOrder = 0;
  terms_ = std::move(out);
  if (terms_.empty()) {
    reader_.Fail("Arguments needed.");
    return false;
  }
  return true;
}

void TermBuilder::Sort() {
  // The field now carries the order. It is counted from the bits, since `factors` counts a column
  // twice when a chain such as A|A crosses it with itself.
  for (FactorialTerm& t : terms_) t.dashOrOrder = Order(t);
  // Main effects keep the order in which they were typed; higher orders go by factor position, A*B
  // before A*C before B*C. Stable sorting leaves the earlier of two equal terms in front, which is
  // the one DropRepeats keeps.
  std::stable_sort(terms_.begin(), terms_.end(), [](const FactorialTerm& x, const FactorialTerm& y) {
    if (x.dashOrOrder != y.dashOrOrder) return x.dashOrOrder < y.dashOrOrder;
    return x.dashOrOrder > 1 && x.words > y.words;
  });
}

void TermBuilder::DropRepeats() {
  std::vector<FactorialTerm> kept;
  for (const FactorialTerm& t : terms_) {
    if (std::any_of(kept.begin(), kept.end(), [&t](const FactorialTerm& k) { return k.words == t.words; }))
      reader_.MarkAt(t.line, t.column, 'X');
    else
      kept.push_back(t);
  }
  terms_ = std::move(kept);
}

bool TermBuilder::Parse() {
  terms_.clear();
  bool afterStar = false, afterDash = false, barPending = false, afterColumn = false;
  for (INT4 pass = 0; pass < kTokenLimit; ++pass) {
    INT4 value = 0;
    const INT4 kind = reader_.TERMTOKEN(value);
    if (reader_.Error()) return false;
    if (reader_.EndReached() || (kind == FactorialText::kOperator && value == ';')) break;
    if (kind == FactorialText::kColumn) {
      if (afterStar && !terms_.empty()) {
        AddFactor(terms_.back(), value);
      } else {
        if (!barPending && !CloseChain()) return false;
        StartTerm(value, afterDash);
        afterDash = false;
      }
      afterStar = barPending = false;
      afterColumn = true;
      if (reader_.Error()) return false;
      continue;
    }
    if (kind == FactorialText::kOperator && (value == '|' || value == '!') && afterColumn) {
      // The chain begins with the term just before its first bar.
      if (!inChain_) chainStart_ = terms_.size() - 1;
      inChain_ = barPending = true;
      afterColumn = false;
      continue;
    }
    afterColumn = false;
    if (kind == FactorialText::kOperator && value == '*') {
      afterStar = true;
    } else if (kind == FactorialText::kOperator && value == '-') {
      if (!CloseChain()) return false;
      afterDash = true;
    } else if (kind == FactorialText::kOperator && value == '(') {
      if (!ReadGroup()) return false;
    } else {
      return Improper(kind, value);
    }
  }
  // A bar at the end of the text has no column to join, and the loop ends without noticing it.
  if (barPending) return Improper(FactorialText::kOperator, '|');
  if (!CloseChain() || !ExpandDashes()) return false;
  if (marked_) {
    reader_.SetError();
    return false;
  }
  // A subcommand's terms keep their typed order, and FFACTLIST returns its entries in that order.
  if (reader_.MainLine()) Sort();
  DropRepeats();
  return true;
}

}  // namespace

// The terms are built in the caller's vector, so a failed parse can leave it partly filled.
bool TERMPARSE(FactorialText& reader, const std::vector<INT4>& factors, std::vector<FactorialTerm>& terms) {
  return TermBuilder(reader, factors, terms).Parse();
}

bool FFACMODEL(FactorialText& reader, std::string_view line, FactorialModel& model) {
  model = FactorialModel{};
  const auto fail = [&reader] {
    if (reader.MarkersPending()) reader.TERMECHO();
    return false;
  };
  if (!reader.TERMLINE(line, 11)) return false;
  if (!reader.COLLIST(1, 25, FactorialText::kResponses, model.responses)) return fail();
  if (!reader.TextLeft()) {
    reader.Fail(reader.LastLineEndsInEquals()     ? "Arguments needed after = ."
                : model.responses.size() < 2 ? "= and arguments needed."
                                             : "Missing = .");
    return fail();
  }
  // Set before the scans, because FACTLIST and AddFactor look up the responses in the reader.
  reader.Responses() = model.responses;
  if (TERMSIZE(reader) < 0 || !FACTLIST(reader, kFactorialMostFactors, model.factors)) return fail();
  reader.Factors() = model.factors;
  if (!TERMPARSE(reader, model.factors, model.terms)) return fail();
  if (static_cast<INT4>(model.terms.size()) > kFactorialMostTerms) {
    reader.FailLine("* ERROR * Maximum number of terms = " + std::to_string(kFactorialMostTerms));
    return fail();
  }
  if (reader.MarkersPending()) reader.TERMECHO();
  if (reader.Error()) return false;
  for (const FactorialTerm& t : model.terms) model.maxOrder = std::max(model.maxOrder, t.factors);
  if (model.terms.size() == 1) model.modelColumn = model.factors.front();
  // Done only on success; from here TERMSIZE, AddFactor and Parse follow their subcommand rules.
  reader.SetMainLine(false);
  return true;
}

// An entry is a 1-based term number or, in a mode other than 2, minus 2 to the power of the order
// for a term not in the model: A*B gives -4. Mode 2 takes only model terms of 2 or 3 factors.
// `list` is changed only on success.
bool FFACTLIST(FactorialText& reader, std::string_view line, INT4 mode, const FactorialModel& model,
               std::vector<INT4>& list) {
  std::vector<INT4> own;
  std::vector<FactorialTerm> terms;
  const auto fail = [&reader] {
    if (reader.MarkersPending()) reader.TERMECHO();
    return false;
  };
  // The parse uses the model's factors, not `own`, so that the bit patterns can be compared with
  // those of the model; `own` serves only the checks in FACTLIST.
  if (!reader.TERMLINE(line, mode == 1 ? 6 : 5) || TERMSIZE(reader) < 0 ||
      !FACTLIST(reader, kFactorialMostFactors, own) || !TERMPARSE(reader, model.factors, terms))
    return fail();
  std::vector<INT4> entries;
  bool noted = false;
  for (const FactorialTerm& t : terms) {
    const auto it = std::find_if(model.terms.begin(), model.terms.end(),
                                 [&t](const FactorialTerm& m) { return m.words == t.words; });
    if (it != model.terms.end() && mode == 2 && it->factors != 2 && it->factors != 3) {
      reader.Fail("Terms can be only 2 or 3 way interactions.");
      return fail();
    }
    if (it != model.terms.end()) {
      entries.push_back(static_cast<INT4>(it - model.terms.begin()) + 1);
    } else if (mode == 2) {
      reader.Fail("All terms must be in model.");
      return fail();
    } else {
      entries.push_back(-(INT4{1} << std::min(t.factors, 30)));
      noted = true;
    }
  }
  if (reader.MarkersPending()) reader.TERMECHO();
  if (reader.Error()) return false;
  if (noted) reader.Note("* NOTE  * Terms not in model will be ignored.");
  list = std::move(entries);
  return true;
}
