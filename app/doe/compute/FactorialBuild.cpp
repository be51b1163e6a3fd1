// FFDesign's execution: the checks, the base runs (full factorial or catalogue
// fraction with its fraction signs), added factors, fold-over, replicates, blocks,
// centre points, output, randomization and storage (see TwoLevelFactorial.h).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <string>

#include "compute/ErrorRecorder.h"
#include "doe/compute/CatalogueFiles.h"
#include "doe/compute/DoeCommands.h"
#include "doe/compute/TwoLevelFactorial.h"
#include "doe/compute/TwoLevelLevels.h"
#include "doe/design/DesignCommandMarks.h"
#include "interp/CommandKit.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "qvxmessages.h"

namespace {

constexpr std::int64_t kMostRuns = 1000;

// The base and replicated runs (without centre points) of one replicate.
INT4 ReplicateRuns(const FfdeOptions& s) { return s.NRUNS * (s.folded() ? 2 : 1); }

// FFDECHECK; false after an error.
bool FFDECHECK(FfdeOptions& s, FfdeDesign& d) {
  const std::int64_t N = std::int64_t{s.NREPS} * ReplicateRuns(s);
  if (N > kMostRuns) return mPutError("Maximum number of runs = 1000."), false;
  if (N <= s.factors()) return mPutError("Too many factors for the number of runs"), false;
  if (s.blocked() && s.NBLOCKS >= N) return mPutError("Too many blocks."), false;
  if (s.blocked() && N % s.NBLOCKS != 0) return mPutError("Number of BLOCKS must divide number of runs"), false;
  d.denominator = static_cast<INT4>((std::int64_t{1} << s.factors()) / ReplicateRuns(s));
  if (d.denominator < 1) d.denominator = 1;
  if (s.FRACNO > d.denominator || (d.denominator == 1 && s.FRACNO > 0)) return mPutError("Wrong number on FRACTION"), false;
  if (s.ALIASORD > s.factors()) return mPutError("ALIAS number too large"), false;
  if (!s.levels.empty() && static_cast<INT4>(s.levels.size()) != 2 * s.factors()) return mPutError("Wrong number of LEVELS"), false;
  if (s.XMATCOLS.size() > 1 && static_cast<INT4>(s.XMATCOLS.size()) != s.factors() + (s.blocked() ? 1 : 0))
    return mPutError("Wrong number of columns given on XMATRIX"), false;
  if (s.NCENTER > 0) {
    s.CPBLOCK = s.blocked() ? (s.NCENTER + s.NBLOCKS - 1) / s.NBLOCKS : s.NCENTER;
    OUTLINE();
    const char* pieces[][2] = {{"*WARNING* CENTER has been replaced", " with CPBLOCK."},
                               {"          CPBLOCK specifies the number", " of centerpoints per block."},
                               {"          CENTER specified the total", " number of centerpoints."},
                               {"          The resulting design may have a", " different number of centerpoints."}};
    for (INT4 i = 0; i < (s.blocked() ? 4 : 3); ++i) {
      mPutText(pieces[i][0]);
      mPutText(pieces[i][1]);
      OUTLINE();
    }
  }
  if (s.CPBLOCK > 0 && mAllFactorsCategorical(s.levels, s.factors())) s.CPBLOCK = 0;
  d.Q = mCountTextLevels(s.levels) / 2;
  return true;
}

// Whether the fraction number reverses the generator of index i (from 0).
bool Reversed(INT4 FRACNO, INT4 i) {
  if (FRACNO <= 0) return false;
  const std::int64_t step = std::int64_t{1} << i;
  return ((FRACNO + step - 1) / step) % 2 == 1;
}

// The product of the factor columns of a word on row i (factor f in column
// first + f - 1).
INT4 WordSign(const DesignArray& a, INT4 i, FactorWord word, INT4 first) {
  INT4 v = 1;
  for (INT4 f = 1; word != 0; ++f, word >>= 1)
    if (word & 1) v *= a.at(i, first + f - 1);
  return v;
}

// FFDEFULL / FFDECAT: the base runs, base factors in standard order and generated
// factors from their words.
bool BaseRuns(const FfdeOptions& s, FfdeDesign& d, INT4 first) {
  const bool full = s.NFAC <= 7 && (INT4{1} << s.NFAC) == s.NRUNS;
  d.p = 0;
  while ((INT4{1} << d.p) < s.NRUNS) ++d.p;
  const INT4 base = full ? s.NFAC : d.p;
  for (INT4 f = 1; f <= base; ++f)
    for (INT4 i = 1; i <= s.NRUNS; ++i) d.array.at(i, first + f - 1) = ((i - 1) >> (f - 1)) & 1 ? 1 : -1;
  if (full) return true;
  TwoLevelCatalogueLine line;
  if (!mReadTwoLevelCatalogue(s.NRUNS, s.NFAC, line)) return false;
  for (size_t g = 0; g < line.generators.size(); ++g) {
    const INT4 sign = Reversed(s.FRACNO, static_cast<INT4>(g)) ? -1 : 1;
    d.CATGEN.push_back(sign * line.generators[g]);
    const INT4 f = d.p + static_cast<INT4>(g) + 1;
    for (INT4 i = 1; i <= s.NRUNS; ++i) d.array.at(i, first + f - 1) = sign * WordSign(d.array, i, line.generators[g], first);
  }
  return true;
}

// FFDEADDCOL: added factor a is the product of its word's columns, signed.
void AddedColumns(FfdeOptions& s, FfdeDesign& d, INT4 first) {
  const INT4 offset = static_cast<INT4>(d.CATGEN.size());
  for (INT4 a = 0; a < s.NADD(); ++a) {
    if (Reversed(s.FRACNO, offset + a)) s.ADDGEN[static_cast<size_t>(a)] = -s.ADDGEN[static_cast<size_t>(a)];
    const INT4 g = s.ADDGEN[static_cast<size_t>(a)];
    const FactorWord word = g < 0 ? -g : g;
    for (INT4 i = 1; i <= s.NRUNS; ++i)
      d.array.at(i, first + s.NFAC + a) = (g < 0 ? -1 : 1) * WordSign(d.array, i, word, first);
  }
}

// FFDEFOLDR: the second half repeats the first with the folded factors' signs
// changed; false when that only repeats runs.
bool FoldOver(FfdeOptions& s, FfdeDesign& d, INT4 first) {
  s.FOLDN = std::min(s.FOLDN, s.factors());
  s.FOLDMASK &= (FactorWord{1} << s.factors()) - 1;
  for (INT4 j = 1; j <= d.array.columns; ++j)
    for (INT4 i = 1; i <= s.NRUNS; ++i) {
      const INT4 f = j - first + 1;
      const bool folded = f >= 1 && (s.FOLDMASK >> (f - 1) & 1);
      d.array.at(s.NRUNS + i, j) = folded ? -d.array.at(i, j) : d.array.at(i, j);
    }
  for (INT4 i = 1; i <= s.NRUNS; ++i) {
    bool same = true;
    for (INT4 f = 1; f <= s.factors() && same; ++f) same = d.array.at(i, first + f - 1) == d.array.at(s.NRUNS + 1, first + f - 1);
    if (same) return mPutError("The FOLD used only adds replicates"), false;
  }
  return true;
}

// FFDEBLOCKS: block numbers in column 1, then the rows ordered by block.
bool Blocks(const FfdeOptions& s, FfdeDesign& d) {
  const INT4 n = d.array.rows - d.centreTotal;
  const INT4 M = ReplicateRuns(s);
  const auto generatorBlock = [&](INT4 i, const std::vector<FactorWord>& gens) {
    INT4 b = 1;
    for (size_t g = 0; g < gens.size(); ++g)
      if (WordSign(d.array, i, gens[g], 2) == 1) b += INT4{1} << g;
    return b;
  };
  if (!s.BLKGEN.empty()) {
    d.blockGenerators = s.BLKGEN;
    for (INT4 i = 1; i <= n; ++i) d.array.at(i, 1) = generatorBlock(i, s.BLKGEN);
  } else {
    const INT4 G = std::gcd(s.NREPS, s.NBLOCKS);
    d.BPG = s.NBLOCKS / G;
    const INT4 perGroup = s.NREPS / G;
    if (d.BPG > 1) {
      TwoLevelCatalogueLine line;
      if (!mReadTwoLevelCatalogue(s.NRUNS, s.NFAC, line)) return false;
      if (line.maxBlocks < d.BPG) return mPutError(" Too many blocks."), false;
      if ((d.BPG & (d.BPG - 1)) != 0 || d.BPG > 64) return mPutError("Wrong number of blocks."), false;
      INT4 b = 0;
      while ((INT4{1} << b) < d.BPG) ++b;
      d.blockGenerators = line.blocks[static_cast<size_t>(b - 1)];
      d.catalogueBlocks = true;
    }
    for (INT4 i = 1; i <= n; ++i) {
      const INT4 t = (i - 1) / M / perGroup + 1;
      d.array.at(i, 1) = d.BPG == 1 ? t : (t - 1) * d.BPG + generatorBlock(i, d.blockGenerators);
    }
  }
  // Block 1 first, each block's rows in the order built.
  std::vector<INT4> rows(static_cast<size_t>(n));
  std::iota(rows.begin(), rows.end(), 1);
  std::stable_sort(rows.begin(), rows.end(), [&](INT4 a, INT4 b) { return d.array.at(a, 1) < d.array.at(b, 1); });
  DesignArray sorted = d.array;
  for (INT4 j = 1; j <= d.array.columns; ++j)
    for (INT4 k = 1; k <= n; ++k) sorted.at(k, j) = d.array.at(rows[static_cast<size_t>(k - 1)], j);
  d.array = std::move(sorted);
  return true;
}

// The alias order printed: n up to 6 factors, 3 for 7 to 10, 2 from 11.
INT4 AliasOrder(const FfdeOptions& s) {
  if (s.ALIASORD > 0) return s.ALIASORD;
  const INT4 n = s.factors();
  return n <= 6 ? n : n <= 10 ? 3 : 2;
}

void Store(const FfdeOptions& s, const FfdeDesign& d, WorkArea& WORK) {
  if (!s.XMATCOLS.empty()) DSGXMAT(d.array, s.XMATCOLS, s.levels, s.NBLOCKS, d.array.columns, WORK);
  if (Failed()) return;
  if (s.stdOrderColumn > 0) DSGORDER(s.stdOrderColumn, s.runOrderColumn, d.runOrder, d.array.rows, s.RANDBASE, WORK);
  if (Failed()) return;
  if (mDOETakeStoreDesignFlag()) ONESCOL(WORK);
  if (Failed()) return;
  if (s.CTPTCOL > 0) DSGCTPT(s.CTPTCOL, d.array, s.NFAC, s.levels, s.NBLOCKS, WORK);
}

}  // namespace

void FFDEEXEC(WorkArea& WORK, CommandOptions& options) {
  FfdeOptions& s = mOptionsOf<FfdeOptions>(options);
  if (s.BRIEF > 0) SHOWSESS();
  FfdeDesign d;
  if (!FFDECHECK(s, d)) return;
  // Centre points and runs in 64 bits: nothing wraps before the limits.
  std::int64_t centre = 0;
  if (s.CPBLOCK > 0)
    centre = d.Q >= 31 ? kMostRuns + 1 : (std::int64_t{1} << d.Q) * s.CPBLOCK * (s.blocked() ? s.NBLOCKS : 1);
  const std::int64_t R = std::int64_t{s.NREPS} * ReplicateRuns(s) + centre;
  if (R > kMostRuns) return mPutError("Maximum number of runs = 1000.");
  d.centreTotal = static_cast<INT4>(centre);
  const INT4 K = s.factors() + (s.blocked() ? 1 : 0);
  d.printedOrder = AliasOrder(s);
  // A design stored from the dialogs hands its terms to the design record, which
  // needs them to a higher order.
  const INT4 n = s.factors();
  d.order = mDOEIsFactorialStorePending() ? std::max(d.printedOrder, n <= 7 ? n : n <= 10 ? 4 : 3) : d.printedOrder;
  WRKCHK(static_cast<INT4>((R * K + 1) / 2 + 3 * R + 4), WORK);
  if (Failed()) return;
  d.array = DesignArray(static_cast<INT4>(R), K);
  const INT4 first = s.blocked() ? 2 : 1;
  if (!BaseRuns(s, d, first)) return;
  if (s.NADD() > 0) AddedColumns(s, d, first);
  if (s.folded() && !FoldOver(s, d, first)) return;
  if (s.NREPS > 1) DSGREPL(s.FOLDN, s.NREPS, s.NRUNS, d.array);
  if (s.blocked() && !Blocks(s, d)) return;
  FfdeAliases aliases;
  mFfdeAliases(s, d, aliases);
  if (Failed()) return;
  if (s.CPBLOCK > 0) DSGCENT(s.NBLOCKS, s.levels, d.Q, d.centreTotal, d.array);
  PUTTITLE();
  if (s.BRIEF > 0) mFfdeSummary(s, d, aliases);
  mFfdeAliasStructure(s, d, aliases, WORK);
  if (Failed()) return;
  if (s.RANDBASE != 0.0) DSGRAND(s.RANDBASE, s.NBLOCKS, d.array, d.runOrder);
  if (s.BRIEF >= 3) FFDEMATRIX(s, d);
  Store(s, d, WORK);
}
