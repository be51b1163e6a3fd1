// FFDesign's alias structure, term list and data matrix (see TwoLevelFactorial.h).
#include <bit>
#include <cstring>
#include <string>

#include "compute/ErrorRecorder.h"
#include "doe/compute/TwoLevelFactorial.h"
#include "doe/design/DesignCommandMarks.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"

namespace {

// A group number carries its own sign: the absolute value tells which alias group a term is in,
// the sign whether it enters with plus or minus. Zero counts as positive.
INT4 Sign(INT4 v) { return v < 0 ? -1 : 1; }
INT4 Abs(INT4 v) { return v < 0 ? -v : v; }
// A word holds one bit per factor, so the bit count is the order of the term. The cast is needed
// because std::popcount takes unsigned types only.
INT4 Letters(FactorWord w) { return std::popcount(static_cast<UINT4>(w)); }

// Appends " + T" or " - T"; a term that would pass the output width starts a new
// line with the lead and "+ T" or "- T".
void AppendTerm(bool plus, FactorWord t, const std::string& lead) {
  const std::string letters = mWordLetters(t);
  // The 3 is the room for the sign and its two blanks.
  if (OUTFITS(static_cast<INT4>(letters.size()) + 3) == 0) {
    OUTLINE();
    mPutText(lead + (plus ? "+ " : "- ") + letters);
  } else {
    mPutText(std::string(plus ? " + " : " - ") + letters);
  }
}

struct Shown {
  std::vector<bool> term;
  std::vector<INT4> blockTerm;  // the term of each block word, -1 when none
};

// Which terms the I line and the block lines show.
Shown ShownTerms(const FfdeOptions& s, const FfdeDesign& d, const FfdeAliases& a) {
  // The marks made here also keep these terms out of the group lines in PrintStructure and out of
  // the codes in mFfdeAliasStructure.
  Shown shown{std::vector<bool>(a.terms.size(), false), {}};
  if (d.denominator >= 2)
    for (size_t t = 0; t < a.terms.size(); ++t)
      if (Abs(a.groups[t]) == Abs(a.meanGroup) && Letters(a.terms[t]) <= d.printedOrder) shown.term[t] = true;
  if (s.blocked() && !mFreeFromAliasing(s, d)) {
    for (size_t i = 0; i < a.blockWords.size(); ++i) {
      const FactorWord w = a.reducedBlock[i] != 0 ? a.reducedBlock[i] : a.blockWords[i];
      INT4 found = -1;
      for (size_t t = 0; t < a.terms.size() && found < 0; ++t)
        if (a.terms[t] == w) found = static_cast<INT4>(t);
      // A word without a term still adds its -1, which keeps blockTerm in step with blockWords:
      // PrintStructure reads both with the same index.
      shown.blockTerm.push_back(found);
      if (found >= 0)
        for (size_t t = 0; t < a.terms.size(); ++t)
          if (Abs(a.groups[t]) == Abs(a.groups[static_cast<size_t>(found)])) shown.term[t] = true;
    }
  }
  return shown;
}

void PrintStructure(const FfdeOptions& s, const FfdeDesign& d, const FfdeAliases& a, const Shown& shown) {
  OUTPAGE(a.groupCount + 4);
  if (d.printedOrder == s.factors()) {
    mPutText("Alias Structure");
  } else {
    mPutText("Alias Structure (up to order");
    OUTINT(d.printedOrder, d.printedOrder > 9 ? 3 : 2);
    mPutText(")");
  }
  OUTLINE();
  OUTLINE();
  mPutText("I");
  // Signs are taken relative to the mean's group: with meanGroup -1, a term of group -1 is joined
  // by "+" and one of group 1 by "-".
  if (d.denominator >= 2)
    for (size_t t = 0; t < a.terms.size(); ++t)
      if (Abs(a.groups[t]) == Abs(a.meanGroup) && Letters(a.terms[t]) <= d.printedOrder) AppendTerm(Sign(a.groups[t]) == Sign(a.meanGroup), a.terms[t], "  ");
  OUTLINE();
  OUTLINE();
  // Block lines: the group of each block word's term (or its reduced form).
  const INT4 blocks = static_cast<INT4>(a.blockWords.size()) + 1;
  for (size_t i = 0; i < shown.blockTerm.size(); ++i) {
    // One block word gives a plain "Blk", three give "Blk1" to "Blk3". From fifteen words on,
    // blocks reaches 16 and the one-digit numbers get a blank, so that "Blk 1" lines up with
    // "Blk10".
    std::string label = "Blk";
    if (blocks >= 16 && i + 1 < 10) label += ' ';
    if (blocks >= 4) label += std::to_string(i + 1);
    mPutText(label + " = ");
    const std::string lead(label.size(), ' ');
    const INT4 found = shown.blockTerm[i];
    if (found < 0) {
      mPutText(mWordLetters(a.blockWords[i]));
    } else {
      const INT4 g = a.groups[static_cast<size_t>(found)];
      bool first = true;
      for (size_t t = 0; t < a.terms.size(); ++t) {
        if (Abs(a.groups[t]) != Abs(g)) continue;
        // The sign is relative to the block word's term. That term need not be the first of its
        // group in table order, so even the first one printed can take a minus.
        const bool plus = Sign(a.groups[t]) == Sign(g);
        if (first) mPutText(std::string(plus ? "" : " - ") + mWordLetters(a.terms[t]));
        else AppendTerm(plus, a.terms[t], lead + " ");
        first = false;
      }
    }
    OUTLINE();
  }
  if (!shown.blockTerm.empty()) OUTLINE();
  // Group lines: each group's terms not shown yet.
  for (INT4 g = 1; g <= a.groupCount; ++g) {
    // This stays true when all the terms of the group were shown above, and then no line is ended
    // for it.
    bool first = true;
    for (size_t t = 0; t < a.terms.size(); ++t) {
      if (Abs(a.groups[t]) != g || shown.term[t]) continue;
      const bool plus = a.groups[t] > 0;
      if (first) mPutText(std::string(plus ? "" : "-") + mWordLetters(a.terms[t]));
      else AppendTerm(plus, a.terms[t], "  ");
      first = false;
    }
    if (!first) OUTLINE();
  }
  OUTLINE();
}

// The term column: the number of factors; 0 when not blocked; the XMAT column of
// each design column (0 with fewer than two); the codes.
void TermColumn(const FfdeOptions& s, const FfdeDesign& d, const std::vector<INT4>& codes, WorkArea& WORK) {
  std::vector<double> rows{static_cast<double>(s.factors())};
  if (!s.blocked()) rows.push_back(0);
  // With two or more entries, XMATCOLS is read once per design column and must be at least that
  // long.
  for (INT4 j = 0; j < d.array.columns; ++j)
    rows.push_back(s.XMATCOLS.size() >= 2 ? s.XMATCOLS[static_cast<size_t>(j)] : 0);
  for (const INT4 c : codes) rows.push_back(c);
  mStoreDesignNumbers(s.TERMCOL, rows, WORK);
}

}  // namespace

// Strings the factor numbers together in rising order, two digits from factor 10 on. The minus
// marks a two-digit first factor: factors 1, 2 and 13 give 1213, factors 12 and 13 give -1213.
INT4 mTermCode(FactorWord t) {
  INT4 code = 0, first = 0;
  for (INT4 f = 1; f <= 15; ++f)
    if (t >> (f - 1) & 1) {
      if (first == 0) first = f;
      code = code * (f >= 10 ? 100 : 10) + f;
    }
  return first >= 10 ? -code : code;
}

void mFfdeAliasStructure(const FfdeOptions& s, const FfdeDesign& d, const FfdeAliases& a, WorkArea& WORK) {
  const bool free = mFreeFromAliasing(s, d);
  if (s.BRIEF >= 2 && free) {
    mPutText("All terms are free from aliasing");
    OUTLINE();
    OUTLINE();
  }
  // Without computed aliases neither the structure nor the term codes can be formed.
  if (!a.computed) return;
  const Shown shown = ShownTerms(s, d, a);
  if (s.BRIEF >= 2 && !free) PrintStructure(s, d, a, shown);
  std::vector<INT4> codes;
  // A group is represented by its first term in table order. The break leaves the group after that
  // term even when it gives no code, so a later member never stands in for it.
  for (INT4 g = 1; g <= a.groupCount; ++g)
    for (size_t t = 0; t < a.terms.size(); ++t)
      if (Abs(a.groups[t]) == g) {
        const INT4 letters = Letters(a.terms[t]);
        if (letters >= 2 && letters <= 6 && !shown.term[t]) codes.push_back(mTermCode(a.terms[t]));
        break;
      }
  // A pending store takes the codes in place of the term column, even when TERMCOL is given.
  if (mDOEIsFactorialStorePending()) mDOESetFactorialTerms(codes);
  else if (s.TERMCOL > 0) TermColumn(s, d, codes, WORK);
}

void FFDEMATRIX(const FfdeOptions& s, const FfdeDesign& d) {
  OUTPAGE(d.array.rows + 4);
  mPutText("Data Matrix");
  if (s.RANDBASE != 0.0) mPutText(" (randomized)");
  OUTLINE();
  OUTLINE();
  mPutText("  Run");
  if (s.blocked()) mPutText(" Block");
  for (INT4 f = 1; f <= s.factors(); ++f) mPutText(std::string("  ") + mFactorLetter(f));
  OUTLINE();
  for (INT4 i = 1; i <= d.array.rows; ++i) {
    OUTINT(i, 5);
    for (INT4 j = 1; j <= d.array.columns; ++j) {
      const INT4 v = d.array.at(i, j);
      // In a blocked design the first array column holds the block number. Four places and two
      // blanks fill the six characters of the " Block" heading.
      if (j == 1 && s.blocked()) {
        OUTINT(v, 4);
        OUTSKIP(2);
      } else {
        mPutText(v > 0 ? "  +" : v < 0 ? "  -" : "  0");
      }
    }
    OUTLINE();
  }
  OUTLINE();
}
