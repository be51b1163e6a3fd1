// The design catalogues' line layout (see DesignCatalogue.h).
#include "doe/compute/DesignCatalogue.h"

#include <cstddef>

namespace {

constexpr INT4 kRunSizes[] = {4, 8, 16, 32, 64, 128};
constexpr INT4 kMostFactors = 15;
constexpr size_t kGeneratorColumn = 10;  // column 11, counted from 0

INT4 Log2(INT4 n) {
  INT4 p = 0;
  while ((1 << (p + 1)) <= n) ++p;
  return p;
}

bool IsPowerOfTwo(INT4 n) { return n > 0 && (n & (n - 1)) == 0; }

// Reads one word of letters starting at `at` (which it advances past the word).
// Base words take the letters A up to the last base letter; block words the
// letters of the factors 1 to `factors` (I skipped). False for an empty word, a
// letter outside its range or a letter twice.
bool ReadWord(std::string_view line, size_t& at, INT4 factors, bool baseLetters, FactorWord& word) {
  word = 0;
  const size_t start = at;
  for (; at < line.size() && line[at] != ' ' && line[at] != ';'; ++at) {
    const char c = line[at];
    const INT4 f = baseLetters ? (c >= 'A' && c <= 'G' ? c - 'A' + 1 : 0) : mFactorOfLetter(c);
    if (f < 1 || f > factors) return false;
    const FactorWord bit = FactorWord{1} << (f - 1);
    if ((word & bit) != 0) return false;
    word |= bit;
  }
  return at > start;
}

}  // namespace

char mFactorLetter(INT4 f) { return static_cast<char>(f <= 8 ? 'A' + f - 1 : 'A' + f); }

INT4 mFactorOfLetter(char c) {
  if (c >= 'A' && c <= 'H') return c - 'A' + 1;
  if (c >= 'J' && c <= 'P') return c - 'A';
  return 0;
}

INT4 mTwoLevelCatalogueLine(INT4 runs, INT4 factors) {
  INT4 line = 0;
  for (const INT4 n : kRunSizes) {
    const INT4 p = Log2(n);
    const INT4 most = n - 1 < kMostFactors ? n - 1 : kMostFactors;
    if (n == runs) return factors >= p && factors <= most ? line + factors - p + 1 : 0;
    line += most - p + 1;
  }
  return 0;
}

bool mParseTwoLevelLine(std::string_view line, INT4 runs, INT4 factors, TwoLevelCatalogueLine& out) {
  out = TwoLevelCatalogueLine{};
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.remove_suffix(1);
  if (mTwoLevelCatalogueLine(runs, factors) == 0 || line.size() <= kGeneratorColumn) return false;
  const char tens = line[7], units = line[8];
  if (!(tens == ' ' || (tens >= '0' && tens <= '9')) || !(units >= '0' && units <= '9') || line[9] != ' ') return false;
  out.maxBlocks = (tens == ' ' ? 0 : tens - '0') * 10 + (units - '0');
  if (!IsPowerOfTwo(out.maxBlocks) || out.maxBlocks > 64) return false;
  const INT4 p = Log2(runs);
  size_t at = kGeneratorColumn;
  for (INT4 g = 0; g < factors - p; ++g) {
    if (g > 0 && (at >= line.size() || line[at++] != ' ')) return false;
    FactorWord word = 0;
    if (!ReadWord(line, at, p, true, word)) return false;
    out.generators.push_back(word);
  }
  if (at >= line.size() || line[at++] != ';') return false;
  for (INT4 b = 1; (1 << b) <= out.maxBlocks; ++b) {
    std::vector<FactorWord> set;
    for (INT4 w = 0; w < b; ++w) {
      FactorWord word = 0;
      if (at >= line.size() || line[at++] != ' ' || !ReadWord(line, at, factors, false, word)) return false;
      set.push_back(word);
    }
    out.blocks.push_back(std::move(set));
  }
  return at == line.size();
}

INT4 mPlackettBurmanLastLine(INT4 runs) {
  switch (runs) {
    case 8: return 1;
    case 12: return 2;
    case 16: return 3;
    case 20: case 40: return 4;
    case 24: return 5;
    case 28: return 14;
    case 32: return 15;
    case 36: return 16;
    case 44: return 17;
    case 48: return 18;
    default: return 0;
  }
}

INT4 mPlackettBurmanLineCount(INT4 runs) { return runs == 28 ? 9 : mPlackettBurmanLastLine(runs) > 0 ? 1 : 0; }

bool mParsePlackettBurmanRow(std::string_view line, INT4 signs, std::vector<INT4>& row) {
  row.clear();
  if (line.size() < 2 * static_cast<size_t>(signs)) return false;
  for (INT4 s = 0; s < signs; ++s) {
    const char c = line[2 * static_cast<size_t>(s) + 1];
    if (c != '+' && c != '-') return false;
    row.push_back(c == '+' ? 1 : -1);
  }
  return true;
}

namespace {

// The cyclic design of n + 1 runs from a generating row of n signs: column 1 is the
// row, each further column the one before shifted down by one row (row 1 taking
// the last sign), and the last run is -1 everywhere.
std::vector<INT4> CyclicDesign(const std::vector<INT4>& g) {
  const size_t n = g.size(), N = n + 1;
  std::vector<INT4> d(N * n);
  for (size_t c = 0; c < n; ++c) {
    for (size_t r = 0; r < n; ++r) d[c * N + r] = g[(r + n - c) % n];
    d[c * N + n] = -1;
  }
  return d;
}

}  // namespace

std::vector<INT4> mPlackettBurmanDesign(INT4 runs, const std::vector<std::vector<INT4>>& rows) {
  const size_t N = static_cast<size_t>(runs), K = N - 1;
  if (runs == 28) {
    // Rows 1-9 as given; with A, B, C their three blocks of nine columns, rows
    // 10-18 are C A B and rows 19-27 B C A; run 28 is -1 everywhere.
    std::vector<INT4> d(N * K, -1);
    for (size_t band = 0; band < 3; ++band)
      for (size_t r = 0; r < 9; ++r)
        for (size_t block = 0; block < 3; ++block)
          for (size_t j = 0; j < 9; ++j)
            d[(block * 9 + j) * N + band * 9 + r] = rows[r][((block + 3 - band) % 3) * 9 + j];
    return d;
  }
  if (runs == 40) {
    // The 20-run design D twice: D, +1, D above and D, -1, -D below.
    const std::vector<INT4> D = CyclicDesign(rows[0]);
    std::vector<INT4> d(N * K);
    for (size_t r = 0; r < 20; ++r) {
      for (size_t c = 0; c < 19; ++c) {
        const INT4 v = D[c * 20 + r];
        d[c * N + r] = v;
        d[c * N + r + 20] = v;
        d[(c + 20) * N + r] = v;
        d[(c + 20) * N + r + 20] = -v;
      }
      d[19 * N + r] = 1;
      d[19 * N + r + 20] = -1;
    }
    return d;
  }
  return CyclicDesign(rows[0]);
}
