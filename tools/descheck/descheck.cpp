// descheck: checks the design catalogues delivered beside the program.
//
//   descheck QXS12FF.DES QXS12PB.DES
//
// The lines are read with the program's own line readers (doe/compute/
// DesignCatalogue.h), so a line the checker passes is one the design commands
// read. Over that it checks what the layout alone cannot show:
// - two-level lines: the largest number of blocks is the one the create dialogs
//   offer (mDOEMaxBlocks), the generators give the resolution the dialogs show
//   (mDOEResolution), their word-length pattern is the least one (minimum
//   aberration, kLeastPatterns below), and no block word of any block set, alone
//   or times a word of the defining relation, is a main effect or the mean, and
//   each block set confounds the fewest two-factor interactions with blocks
//   (kFewestBlockInteractions below);
// - Plackett-Burman lines: for every run size 8 to 48 the design built from its
//   lines has columns of equal numbers of +1 and -1, each orthogonal to every
//   other (X'X = N I with the column of ones).
// Prints each fault and "N passed, N failed" over the lines and designs checked;
// exits 1 on any fault.
#include <algorithm>
#include <bit>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "doe/compute/DesignCatalogue.h"
#include "doe/design/DesignTerms.h"

namespace {

// The lines and designs that passed and the faults found.
struct Tally {
  int passed = 0, failed = 0;
  void Fail(const std::string& what) {
    std::printf("%s\n", what.c_str());
    ++failed;
  }
};

std::vector<std::string> ReadFile(const char* name) {
  std::vector<std::string> lines;
  std::ifstream in(name);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The least word-length pattern (words of 3, 4, ..., k letters in the defining
// relation, compared from the shortest words on) of a fraction of k factors in
// N runs. 8, 16 and 32 runs: an exhaustive search over every choice of
// generators; 64 and 128 runs: the best of long random searches from several
// starts, which all ended on these patterns.
struct LeastPattern {
  INT4 runs, factors;
  std::vector<INT4> words;  // counts of words of 3, 4, ..., k letters
};
const LeastPattern kLeastPatterns[] = {
    {4, 3, {1}
},
    {8, 4, {0, 1}
},
    {8, 5, {2, 1, 0}
},
    {8, 6, {4, 3, 0, 0}
},
    {8, 7, {7, 7, 0, 0, 1}
},
    {16, 5, {0, 0, 1}
},
    {16, 6, {0, 3, 0, 0}
},
    {16, 7, {0, 7, 0, 0, 0}
},
    {16, 8, {0, 14, 0, 0, 0, 1}
},
    {16, 9, {4, 14, 8, 0, 4, 1, 0}
},
    {16, 10, {8, 18, 16, 8, 8, 5, 0, 0}
},
    {16, 11, {12, 26, 28, 24, 20, 13, 4, 0, 0}
},
    {16, 12, {16, 39, 48, 48, 48, 39, 16, 0, 0, 1}
},
    {16, 13, {22, 55, 72, 96, 116, 87, 40, 16, 6, 1, 0}
},
    {16, 14, {28, 77, 112, 168, 232, 203, 112, 56, 28, 7, 0, 0}
},
    {16, 15, {35, 105, 168, 280, 435, 435, 280, 168, 105, 35, 0, 0, 1}
},
    {32, 6, {0, 0, 0, 1}
},
    {32, 7, {0, 1, 2, 0, 0}
},
    {32, 8, {0, 3, 4, 0, 0, 0}
},
    {32, 9, {0, 6, 8, 0, 0, 1, 0}
},
    {32, 10, {0, 10, 16, 0, 0, 5, 0, 0}
},
    {32, 11, {0, 25, 0, 27, 0, 10, 0, 1, 0}
},
    {32, 12, {0, 38, 0, 52, 0, 33, 0, 4, 0, 0}
},
    {32, 13, {0, 55, 0, 96, 0, 87, 0, 16, 0, 1, 0}
},
    {32, 14, {0, 77, 0, 168, 0, 203, 0, 56, 0, 7, 0, 0}
},
    {32, 15, {0, 105, 0, 280, 0, 435, 0, 168, 0, 35, 0, 0, 0}
},
    {64, 7, {0, 0, 0, 0, 1}
},
    {64, 8, {0, 0, 2, 1, 0, 0}
},
    {64, 9, {0, 1, 4, 2, 0, 0, 0}
},
    {64, 10, {0, 2, 8, 4, 0, 1, 0, 0}
},
    {64, 11, {0, 4, 14, 8, 0, 3, 2, 0, 0}
},
    {64, 12, {0, 6, 24, 16, 0, 9, 8, 0, 0, 0}
},
    {64, 13, {0, 14, 28, 24, 24, 17, 12, 8, 0, 0, 0}
},
    {64, 14, {0, 22, 40, 36, 56, 49, 24, 20, 8, 0, 0, 0}
},
    {64, 15, {0, 30, 60, 60, 105, 105, 60, 60, 30, 0, 0, 0, 1}
},
    {128, 8, {0, 0, 0, 0, 0, 1}
},
    {128, 9, {0, 0, 0, 3, 0, 0, 0}
},
    {128, 10, {0, 0, 3, 3, 1, 0, 0, 0}
},
    {128, 11, {0, 0, 6, 6, 2, 1, 0, 0, 0}
},
    {128, 12, {0, 1, 8, 12, 8, 1, 0, 0, 0, 1}
},
    {128, 13, {0, 2, 16, 18, 10, 9, 4, 2, 2, 0, 0}
},
    {128, 14, {0, 3, 24, 36, 16, 11, 24, 12, 0, 1, 0, 0}
},
    {128, 15, {0, 7, 32, 52, 40, 35, 48, 28, 8, 5, 0, 0, 0}
},
};

// The fewest two-factor interactions that a set for 2, 4, 8, ... blocks can
// confound with blocks, given the line's generators and keeping every main effect
// and the mean clear: found by a search over every subspace of block effects.
struct FewestInteractions {
  INT4 runs, factors;
  std::vector<INT4> perSet;  // for 2, 4, 8, ... blocks
};
const FewestInteractions kFewestBlockInteractions[] = {
    {4, 2, {1}},
    {8, 3, {0, 3}},
    {8, 4, {2, 6}},
    {8, 5, {2}},
    {8, 6, {3}},
    {16, 4, {0, 1, 6}},
    {16, 5, {1, 3}},
    {16, 6, {0, 3, 15}},
    {16, 7, {0, 9, 21}},
    {16, 8, {4, 12, 28}},
    {16, 9, {4, 12}},
    {16, 10, {4, 13}},
    {16, 11, {4, 15}},
    {16, 12, {6, 18}},
    {16, 13, {6}},
    {16, 14, {7}},
    {32, 5, {0, 0, 2, 10}},
    {32, 6, {0, 1, 3, 15}},
    {32, 7, {0, 1, 5}},
    {32, 8, {0, 1, 8}},
    {32, 9, {0, 4, 12}},
    {32, 10, {2, 6, 17}},
    {32, 11, {0, 4, 25}},
    {32, 12, {0, 5, 30}},
    {32, 13, {0, 6, 36}},
    {32, 14, {0, 7, 42}},
    {32, 15, {0, 21, 49}},
    {64, 6, {0, 0, 0, 3, 15}},
    {64, 7, {0, 0, 0, 6}},
    {64, 8, {0, 0, 2, 7}},
    {64, 9, {0, 0, 2, 9}},
    {64, 10, {0, 0, 4, 12}},
    {64, 11, {0, 1, 5, 15}},
    {64, 12, {0, 2, 6, 18}},
    {64, 13, {0, 2, 7, 23}},
    {64, 14, {0, 2, 9, 26}},
    {64, 15, {0, 3, 12, 30}},
    {128, 7, {0, 0, 0, 0, 5, 21}},
    {128, 8, {0, 0, 0, 2, 8}},
    {128, 9, {0, 0, 0, 2}},
    {128, 10, {0, 0, 0, 3}},
    {128, 11, {0, 0, 0, 4}},
    {128, 12, {0, 0, 0, 6}},
    {128, 13, {0, 0, 1, 7}},
    {128, 14, {0, 0, 0, 7}},
    {128, 15, {0, 0, 0, 9}},
};

// Every product of 1 to m of the defining words of the line's generators (over
// all factors: generator g carries its own factor p + g).
std::vector<FactorWord> DefiningRelation(const std::vector<FactorWord>& generators, INT4 p) {
  std::vector<FactorWord> words;
  const size_t m = generators.size();
  for (size_t subset = 1; subset < (size_t{1} << m); ++subset) {
    FactorWord w = 0;
    for (size_t g = 0; g < m; ++g)
      if (subset >> g & 1) w ^= generators[g] | FactorWord{1} << (p + static_cast<INT4>(g));
    words.push_back(w);
  }
  return words;
}

// The two-factor interactions confounded with blocks by the set: products of its
// words, alone or times a defining word, of two letters.
INT4 BlockInteractions(const std::vector<FactorWord>& set, const std::vector<FactorWord>& relation) {
  INT4 count = 0;
  for (size_t subset = 1; subset < (size_t{1} << set.size()); ++subset) {
    FactorWord v = 0;
    for (size_t i = 0; i < set.size(); ++i)
      if (subset >> i & 1) v ^= set[i];
    if (std::popcount(static_cast<UINT4>(v)) == 2) ++count;
    for (const FactorWord w : relation)
      if (std::popcount(static_cast<UINT4>(v ^ w)) == 2) ++count;
  }
  return count;
}

// Checks the blocks set: every product of its words, alone or times a defining
// word, keeps at least two letters.
bool BlocksClear(const std::vector<FactorWord>& set, const std::vector<FactorWord>& relation) {
  for (size_t subset = 1; subset < (size_t{1} << set.size()); ++subset) {
    FactorWord v = 0;
    for (size_t i = 0; i < set.size(); ++i)
      if (subset >> i & 1) v ^= set[i];
    if (std::popcount(static_cast<UINT4>(v)) < 2) return false;
    for (const FactorWord w : relation)
      if (std::popcount(static_cast<UINT4>(v ^ w)) < 2) return false;
  }
  return true;
}

void CheckTwoLevel(const char* name, Tally& tally) {
  const std::vector<std::string> lines = ReadFile(name);
  if (lines.size() != kTwoLevelCatalogueLines) tally.Fail(std::string(name) + ": not 49 lines");
  for (INT4 runs = 4; runs <= 128; runs *= 2) {
    const INT4 p = std::countr_zero(static_cast<UINT4>(runs));
    for (INT4 k = p; k <= 15 && k < runs; ++k) {
      const INT4 n = mTwoLevelCatalogueLine(runs, k);
      const std::string where = std::string(name) + " line " + std::to_string(n) + " (" + std::to_string(runs) +
                                " runs, " + std::to_string(k) + " factors): ";
      TwoLevelCatalogueLine line;
      if (n < 1 || n > static_cast<INT4>(lines.size()) || !mParseTwoLevelLine(lines[static_cast<size_t>(n - 1)], runs, k, line)) {
        tally.Fail(where + "breaks the layout");
        continue;
      }
      const std::vector<FactorWord> relation = DefiningRelation(line.generators, p);
      INT4 resolution = relation.empty() ? 999 : 1000;
      for (const FactorWord w : relation) resolution = std::min(resolution, std::popcount(static_cast<UINT4>(w)));
      bool ok = true;
      for (const LeastPattern& least : kLeastPatterns) {
        if (least.runs != runs || least.factors != k) continue;
        std::vector<INT4> pattern(static_cast<size_t>(k - 2), 0);
        for (const FactorWord w : relation) {
          const INT4 length = std::popcount(static_cast<UINT4>(w));
          if (length >= 3) ++pattern[static_cast<size_t>(length - 3)];
        }
        if (pattern != least.words) ok = false, tally.Fail(where + "word-length pattern is not the least one");
      }
      if (resolution != mDOEResolution(static_cast<INT2>(k), static_cast<INT2>(runs)))
        ok = false, tally.Fail(where + "resolution " + std::to_string(resolution));
      if (line.maxBlocks != mDOEMaxBlocks(static_cast<INT2>(k), static_cast<INT2>(runs)))
        ok = false, tally.Fail(where + "largest number of blocks " + std::to_string(line.maxBlocks));
      for (size_t b = 0; b < line.blocks.size(); ++b)
        if (!BlocksClear(line.blocks[b], relation))
          ok = false, tally.Fail(where + "the set for " + std::to_string(2 << b) + " blocks confounds a main effect or the mean");
      for (const FewestInteractions& fewest : kFewestBlockInteractions) {
        if (fewest.runs != runs || fewest.factors != k) continue;
        for (size_t b = 0; b < line.blocks.size() && b < fewest.perSet.size(); ++b)
          if (BlockInteractions(line.blocks[b], relation) != fewest.perSet[b])
            ok = false, tally.Fail(where + "the set for " + std::to_string(2 << b) +
                                       " blocks confounds more two-factor interactions than it needs to");
      }
      if (ok) ++tally.passed;
    }
  }
}

void CheckPlackettBurman(const char* name, Tally& tally) {
  const std::vector<std::string> lines = ReadFile(name);
  if (lines.size() != kPlackettBurmanCatalogueLines) tally.Fail(std::string(name) + ": not 18 lines");
  for (INT4 runs = 8; runs <= 48; runs += 4) {
    const INT4 last = mPlackettBurmanLastLine(runs), count = mPlackettBurmanLineCount(runs);
    const std::string where = std::string(name) + " (" + std::to_string(runs) + " runs): ";
    std::vector<std::vector<INT4>> rows(static_cast<size_t>(count));
    bool read = last <= static_cast<INT4>(lines.size());
    for (INT4 i = 0; read && i < count; ++i)
      read = mParsePlackettBurmanRow(lines[static_cast<size_t>(last - count + i)], runs == 40 ? 19 : runs - 1,
                                     rows[static_cast<size_t>(i)]);
    if (!read) {
      tally.Fail(where + "a line breaks the layout");
      continue;
    }
    const std::vector<INT4> d = mPlackettBurmanDesign(runs, rows);
    const size_t N = static_cast<size_t>(runs);
    bool ok = true;
    for (size_t a = 0; a < N - 1 && ok; ++a) {
      INT4 sum = 0;
      for (size_t r = 0; r < N; ++r) sum += d[a * N + r];
      ok = sum == 0;
      for (size_t b = a + 1; b < N - 1 && ok; ++b) {
        INT4 dot = 0;
        for (size_t r = 0; r < N; ++r) dot += d[a * N + r] * d[b * N + r];
        ok = dot == 0;
      }
    }
    if (ok) ++tally.passed;
    else tally.Fail(where + "X'X is not N I");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::printf("usage: descheck QXS12FF.DES QXS12PB.DES\n");
    return 2;
  }
  Tally tally;
  CheckTwoLevel(argv[1], tally);
  CheckPlackettBurman(argv[2], tally);
  std::printf("%d passed, %d failed\n", tally.passed, tally.failed);
  return tally.failed == 0 ? 0 : 1;
}
