// FFDesign's defining relation, block words, alias groups and printed output (see
// TwoLevelFactorial.h).
#include <bit>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "compute/CharacterServices.h"
#include "compute/ErrorRecorder.h"
#include "doe/compute/DesignStorage.h"
#include "doe/compute/TwoLevelFactorial.h"
#include "doe/design/DesignCommandMarks.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"

namespace {

// Works out what a two-level design confounds and prints its summary. Factor sets are bit masks
// with factor 1 on the lowest bit, and a negative value carries the sign of a generator.
// mFfdeAliases multiplies out the block and defining words, keeps the shortest lengths in a.r and
// a.c, and calls AliasGroups when groups are needed. mFfdeSummary then reads those results, so it
// must run after mFfdeAliases.
INT4 Letters(FactorWord w) { return std::popcount(static_cast<UINT4>(w)); }
INT4 Abs(INT4 v) { return v < 0 ? -v : v; }
void PutSeparator() { OUTCHAR(static_cast<char>(mFGetOutputListSeparator())); }

// The signed defining words: catalogue generators, then added factors, each with
// its own factor's letter.
std::vector<INT4> DefiningWords(const FfdeOptions& s, const FfdeDesign& d) {
  std::vector<INT4> words;
  for (size_t g = 0; g < d.CATGEN.size(); ++g) {
    // Adds the generated factor's own bit to the magnitude and puts the sign back afterwards,
    // because setting a bit in a negative number would not extend the word. With d.p = 3, -7 (ABC)
    // becomes -15 (ABCD).
    const INT4 w = Abs(d.CATGEN[g]) | (FactorWord{1} << (d.p + static_cast<INT4>(g)));
    words.push_back(d.CATGEN[g] < 0 ? -w : w);
  }
  for (INT4 a = 0; a < s.NADD(); ++a) {
    const INT4 g = s.ADDGEN[static_cast<size_t>(a)];
    const INT4 w = Abs(g) | (FactorWord{1} << (s.NFAC + a));
    words.push_back(g < 0 ? -w : w);
  }
  return words;
}

// Every product of 1, 2, ..., m of the words: by size, each size in lexicographic
// order of the indices; a product's mask the exclusive or, its sign the product.
template <typename Word, typename Visit>
void Products(const std::vector<Word>& words, Visit visit) {
  // Visits 2^m - 1 products, and none for an empty list. A letter that occurs twice cancels in the
  // exclusive or: 15 (ABCD) and 51 (ABEF) give 60 (CDEF).
  const INT4 m = static_cast<INT4>(words.size());
  std::vector<INT4> idx;
  for (INT4 size = 1; size <= m; ++size) {
    idx.resize(static_cast<size_t>(size));
    for (INT4 i = 0; i < size; ++i) idx[static_cast<size_t>(i)] = i;
    while (true) {
      INT4 mask = 0, sign = 1;
      for (const INT4 i : idx) {
        const INT4 w = static_cast<INT4>(words[static_cast<size_t>(i)]);
        mask ^= Abs(w);
        if (w < 0) sign = -sign;
      }
      visit(sign * mask);
      // Finds the rightmost index that can still move, raises it and restarts those after it. With
      // m = 4 and size 2, {0, 3} is followed by {1, 2}; when no index can move, the size is done.
      INT4 k = size - 1;
      while (k >= 0 && idx[static_cast<size_t>(k)] == m - size + k) --k;
      if (k < 0) break;
      ++idx[static_cast<size_t>(k)];
      for (INT4 j = k + 1; j < size; ++j) idx[static_cast<size_t>(j)] = idx[static_cast<size_t>(j - 1)] + 1;
    }
  }
}

// Every set of 1 to E of n factors: by size, each size in lexicographic order.
std::vector<FactorWord> Terms(INT4 n, INT4 E) {
  // E must not exceed n, as the index stepping ends only when each index meets its upper limit.
  // The order matters to AliasGroups, where the first term of a group leads it: n = 3 and E = 2
  // give A, B, C, AB, AC, BC.
  std::vector<FactorWord> factors;
  for (INT4 f = 0; f < n; ++f) factors.push_back(FactorWord{1} << f);
  std::vector<FactorWord> terms;
  for (INT4 size = 1; size <= E; ++size) {
    std::vector<INT4> idx(static_cast<size_t>(size));
    for (INT4 i = 0; i < size; ++i) idx[static_cast<size_t>(i)] = i;
    while (true) {
      FactorWord w = 0;
      for (const INT4 i : idx) w |= FactorWord{1} << i;
      terms.push_back(w);
      INT4 k = size - 1;
      while (k >= 0 && idx[static_cast<size_t>(k)] == n - size + k) --k;
      if (k < 0) break;
      ++idx[static_cast<size_t>(k)];
      for (INT4 j = k + 1; j < size; ++j) idx[static_cast<size_t>(j)] = idx[static_cast<size_t>(j - 1)] + 1;
    }
  }
  return terms;
}

// The alias groups: a term joins the group of the first earlier term whose column
// is equal (+) or opposite (-) on every row used, found by the column's bits (a
// bit for each row at -1, complemented so that the first row reads +).
void AliasGroups(const FfdeOptions& s, const FfdeDesign& d, FfdeAliases& a) {
  // In a blocked design the factors start one column later and the centre points are left out of
  // the rows. Without blocks only the first NRUNS rows are read, twice as many when folded.
  const INT4 first = s.blocked() ? 2 : 1;
  const INT4 rows = s.blocked() ? d.array.rows - d.centreTotal : s.NRUNS * (s.folded() ? 2 : 1);
  const size_t words = static_cast<size_t>(rows + 63) / 64;
  std::vector<std::vector<std::uint64_t>> factor(static_cast<size_t>(s.factors()), std::vector<std::uint64_t>(words));
  for (INT4 f = 0; f < s.factors(); ++f)
    for (INT4 i = 0; i < rows; ++i)
      if (d.array.at(i + 1, first + f) < 0) factor[static_cast<size_t>(f)][static_cast<size_t>(i) / 64] |= std::uint64_t{1} << (i % 64);
  // A row count that fills its last word needs the full mask, since the shift formula would give 0
  // for a remainder of 0. Eight rows give 255.
  const std::uint64_t lastMask = rows % 64 == 0 ? ~std::uint64_t{0} : (std::uint64_t{1} << (rows % 64)) - 1;
  std::map<std::vector<std::uint64_t>, INT4> leaders;  // normalized column -> signed group of its leader
  const auto classify = [&](std::vector<std::uint64_t> column) {
    INT4 sign = 1;
    if (column[0] & 1) {
      sign = -1;
      for (std::uint64_t& w : column) w = ~w;
      // The complement also sets the bits beyond the last row. Without the mask an opposite column
      // would not match its leader's key.
      column.back() &= lastMask;
    }
    const auto found = leaders.find(column);
    if (found != leaders.end()) return found->second * sign;
    // The leader's own sign is stored with its group. If group 3 was led by a complemented column,
    // -3 is stored: an equal column gives -3 * -1 = 3 and an opposite one gives -3.
    leaders.emplace(column, ++a.groupCount * sign);
    return a.groupCount;
  };
  a.terms = Terms(s.factors(), d.order);
  for (const FactorWord t : a.terms) {
    // A product of -1 and +1 values is -1 when an odd number of them are -1, which is the
    // exclusive or of the factor columns.
    std::vector<std::uint64_t> column(words);
    for (INT4 f = 0; f < s.factors(); ++f)
      if (t >> f & 1)
        for (size_t w = 0; w < words; ++w) column[w] ^= factor[static_cast<size_t>(f)][w];
    a.groups.push_back(classify(column));
  }
  // The mean is the column of all +1, so no bits are set. It is classified last, so a term aliased
  // with it keeps the lead; without such a term it opens a group of its own.
  if (d.denominator >= 2) a.meanGroup = classify(std::vector<std::uint64_t>(words));
  a.computed = true;
}

// Covers 1 to 8 and begins with the blank that separates it from the label.
std::string Roman(INT4 R) {
  std::string text = R <= 4 ? " I" : " V";
  if (R == 2 || R == 3 || R == 6 || R == 7 || R == 8) text += "I";
  if (R == 4) text += "V";
  if (R == 3 || R == 7 || R == 8) text += "I";
  if (R == 8) text += "I";
  return text;
}

// A piece that continues a line: when it would pass the output width, the line is
// ended first and the continuation begins with `lead`.
void Continue(const std::string& piece, INT4 width, const std::string& lead) {
  if (OUTFITS(width) == 0) {
    OUTLINE();
    mPutText(lead);
  }
  mPutText(piece);
}

}  // namespace

std::string mWordLetters(FactorWord w) {
  std::string text;
  for (INT4 f = 1; f <= 15; ++f)
    if (w >> (f - 1) & 1) text += mFactorLetter(f);
  return text;
}

// A fraction always has aliases. A full design has none when it is unblocked, or when there are no
// more blocks than replicates and no block generators were given.
bool mFreeFromAliasing(const FfdeOptions& s, const FfdeDesign& d) {
  if (d.denominator > 1) return false;
  return !s.blocked() || (s.NBLOCKS <= s.NREPS && s.BLKGEN.empty());
}

void mFfdeAliases(const FfdeOptions& s, const FfdeDesign& d, FfdeAliases& a) {
  // Block words (FFDEBLKWD): the generators and every product of them.
  Products(d.blockGenerators, [&a](INT4 w) { a.blockWords.push_back(static_cast<FactorWord>(w)); });
  // One entry per block word, where 0 means that no shorter alias was found.
  a.reducedBlock.assign(a.blockWords.size(), 0);
  // The defining relation (FFDEDEFREL).
  a.r = 1000;
  a.c = a.blockWords.empty() ? 0 : 1000;
  for (const FactorWord v : a.blockWords) a.c = std::min(a.c, Letters(v));
  Products(DefiningWords(s, d), [&](INT4 w) {
    // Folding reverses the sign of a word with an odd number of folded letters, so over both
    // halves it is no longer constant and leaves the relation.
    if (s.folded() && Letters(static_cast<FactorWord>(Abs(w)) & s.FOLDMASK) % 2 == 1) return;
    a.relation.push_back(w);
    const FactorWord mask = static_cast<FactorWord>(Abs(w));
    a.r = std::min(a.r, Letters(mask));
    for (size_t i = 0; i < a.blockWords.size(); ++i) {
      const FactorWord v = a.blockWords[i];
      // A block word equal to a defining word is constant over the design. The value -1 then
      // stays, because the minimum below is taken only while a.c is not negative.
      if (v == mask) {
        a.c = -1;
        continue;
      }
      if (a.c >= 0) a.c = std::min(a.c, Letters(v ^ mask));
      // A block word longer than the terms under study is replaced by an alias short enough to be
      // among them. If several defining words offer one, the last is kept.
      if (Letters(v) > d.order && Letters(v ^ mask) <= d.order) a.reducedBlock[i] = v ^ mask;
    }
  });
  if (a.r == 1000) a.r = 0;
  // A length of 0 arises when block generators multiply to the empty word, as two equal ones do.
  if (a.c < 0 || (!a.blockWords.empty() && a.c == 0)) return mPutError("Blocks are aliased with the mean");
  // Grouping compares whole columns, so it is done only when aliases exist or when terms are to be
  // stored.
  if (!mFreeFromAliasing(s, d) || s.TERMCOL > 0 || mDOEIsFactorialStorePending()) AliasGroups(s, d, a);
}

void mFfdeSummary(const FfdeOptions& s, const FfdeDesign& d, const FfdeAliases& a) {
  // Blocks count as one extra letter: r = 5 and c = 3 give min(4, 5) = 4, printed as IV. A full
  // design has r = 0, so c + 1 alone decides, and without blocks r does.
  const INT4 R = !s.blocked() ? a.r : a.c != 0 ? (a.r != 0 ? std::min(a.c + 1, a.r) : a.c + 1) : a.r;
  OUTPAGE(7);
  mPutDesignSummaryHead(d.denominator > 1 ? "Fractional Factorial Design" : "Full Factorial Design");
  mPutText("Factors:    ");
  OUTINT(s.factors(), 5);
  OUTTAB(21);
  mPutText("Base Design:  ");
  // The field shrinks as NRUNS gains digits, so that the pair of numbers ends in the same column.
  OUTINT(s.NFAC, s.NRUNS < 10 ? 10 : s.NRUNS < 100 ? 9 : 8);
  PutSeparator();
  OUTSKIP(1);
  OUTINT(s.NRUNS, 0);
  if (R > 0) {
    OUTTAB(51);
    mPutText(s.blocked() ? "Resolution with blocks:" : "Resolution:");
    mPutText(Roman(R));
  }
  OUTLINE();
  mPutText("Runs:     ");
  OUTINT(d.array.rows, 7);
  OUTTAB(21);
  mPutText("Replicates:");
  OUTINT(s.NREPS, 16);
  if (d.denominator > 1) {
    OUTTAB(51);
    mPutText("Fraction:  1/");
    OUTINT(d.denominator, 0);
    if (s.FRACNO > 0) {
      PutSeparator();
      mPutText(" number");
      OUTINT(s.FRACNO, 4);
    }
  }
  OUTLINE();
  mPutText("Blocks:   ");
  if (s.blocked()) OUTINT(s.NBLOCKS, 7);
  else mPutText("   none");
  OUTTAB(21);
  mPutText("Center pts (total):   ");
  OUTINT(d.centreTotal, 5);
  OUTLINE();
  OUTLINE();
  const auto message = [](const char* a1, const char* a2) {
    mPutText(a1);
    mPutText(a2);
    OUTLINE();
    OUTLINE();
  };
  // These messages look at the factor words and the block words separately, not at the combined
  // resolution printed above.
  if (a.r == 1) message("*** WARNING *** Main effects are confounded ", "with the mean (I)");
  if (a.r == 2) message("*** WARNING *** Main effects are confounded", " with each other");
  if (a.c == 1) message("*** WARNING *** Main effects are ", "confounded with blocks");
  if (a.r == 3) message("*** NOTE *** Some main effects are confounded", " with two-way interactions");
  if (a.c == 2) message("*** NOTE *** Blocks are confounded with", " two-way interactions");
  if (!d.CATGEN.empty() || s.NADD() > 0) {
    mPutText(s.folded() ? "Design Generators (before folding):" : "Design Generators:");
    OUTSKIP(2);
    // Continuation lines are indented by the length of the heading plus the two blanks after it,
    // 35 + 2 or 18 + 2.
    const std::string lead(s.folded() ? 37 : 20, ' ');
    const auto entry = [&](INT4 factor, INT4 word) {
      std::string text = std::string(1, mFactorLetter(factor)) + " = " + (word < 0 ? "-" : "") + mWordLetters(Abs(word)) + "  ";
      Continue(text, static_cast<INT4>(text.size()), lead);
    };
    // The 1-based letter here names the same factor whose bit DefiningWords sets at d.p + g.
    for (size_t g = 0; g < d.CATGEN.size(); ++g) entry(d.p + static_cast<INT4>(g) + 1, d.CATGEN[g]);
    for (INT4 k = 0; k < s.NADD(); ++k) entry(s.NFAC + k + 1, s.ADDGEN[static_cast<size_t>(k)]);
    OUTLINE();
    OUTLINE();
  }
  if (s.blocked()) {
    // With no generators the blocks are the replicates themselves. The later case names replicates
    // as well, when there are more blocks than the catalogue's generators make.
    if (d.blockGenerators.empty()) {
      mPutText("Block Generators:  replicates");
    } else {
      mPutText("Block Generators:");
      OUTSKIP(3);
      for (const FactorWord g : d.blockGenerators) mPutText(mWordLetters(g) + "  ");
      if (d.catalogueBlocks && s.NBLOCKS > d.BPG && d.BPG >= 2) mPutText("  replicates");
    }
    OUTLINE();
    OUTLINE();
  }
  if (s.folded()) {
    mPutText("Folded on Factors:");
    for (INT4 f = 1; f <= s.factors(); ++f)
      if (s.FOLDMASK >> (f - 1) & 1) mPutText(std::string("  ") + mFactorLetter(f));
    OUTLINE();
    OUTLINE();
  }
  // The defining relation, at BRIEF 4 for a fraction.
  if (s.BRIEF >= 4 && d.denominator > 1) {
    mPutText(s.folded() ? "Defining Relation (after folding):  I" : "Defining Relation:  I");
    for (const INT4 w : a.relation) {
      const std::string letters = mWordLetters(Abs(w));
      // The width allows three columns for the equals sign with its blanks and one for a minus,
      // counted even when there is none. No lead is needed, as the piece itself begins with a
      // blank.
      Continue(std::string(" = ") + (w < 0 ? "-" : "") + letters, static_cast<INT4>(letters.size()) + 4, "");
    }
    OUTLINE();
    OUTLINE();
  }
}
