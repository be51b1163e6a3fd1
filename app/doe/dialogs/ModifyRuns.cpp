// The rules of the design modifications on columns held in memory (see ModifyRuns.h).
#include "doe/dialogs/ModifyRuns.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <strings.h>

namespace {

// Adds replicated, folded or axial runs to design columns held in memory, and deals out new run
// orders. The functions that add runs follow one pattern: check the run limit before touching
// anything, enlarge the columns, collect the blocks of the old rows, fill the new rows, and raise
// d.runs last. That order matters, because d.runs must still be the old count while the blocks are
// collected. New StdOrder, RunOrder and block numbers continue from the maxima stored in the
// record, which are not updated here, so a caller must refresh them before applying a second
// modification.
constexpr size_t kMostRuns = 65535;  // the design record counts its runs in 16 bits

// "NewBlock" followed only by digits (none counts): the number they read, 0 for none.
bool NewBlockNumber(const std::string& name, long& number) {
  static const std::string kStem = "NewBlock";
  if (name.compare(0, kStem.size(), kStem) != 0) return false;
  const std::string digits = name.substr(kStem.size());
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  // A bare "NewBlock" counts as 0, which the constructor of DOENewBlockNames raises to 2;
  // "NewBlock7" gives 7, and "NewBlock7a" was already turned down above.
  number = digits.empty() ? 0 : std::strtol(digits.c_str(), nullptr, 10);
  return true;
}

// The new block of each collected block: numbers M + 1 + j + offset, or new names.
struct BlockMap {
  std::vector<double> values;
  std::vector<std::string> names;
  std::vector<double> newValues;
  std::vector<std::string> newNames;
};

// Reads the first d.runs rows only, so it gives the old blocks even after the columns were
// enlarged. Without a Blocks column the map stays empty.
BlockMap CollectBlocks(const DOEDesignColumns& d) {
  BlockMap map;
  if (d.blocks.text)
    map.names = mDOEDistinctNames(d.blocks.texts, d.runs);
  else
    map.values = mDOEDistinctValues(d.blocks.values, d.runs, d.missing, false);
  return map;
}

// Row r's block in the new rows: the missing value and the empty text stay.
void WriteBlock(DOEColumnData& blocks, size_t from, size_t to, const BlockMap& map, double missing) {
  // Column 0 means the design has no Blocks column and ResizeAll gave it no cells, so writing
  // would run past the end.
  if (blocks.column == 0) return;
  if (blocks.text) {
    const std::string& name = blocks.texts[from];
    const auto at = std::find(map.names.begin(), map.names.end(), name);
    blocks.texts[to] = name.empty() || at == map.names.end() ? std::string() : map.newNames[static_cast<size_t>(at - map.names.begin())];
    return;
  }
  const double value = blocks.values[from];
  const auto at = std::find(map.values.begin(), map.values.end(), value);
  blocks.values[to] = value == missing || at == map.values.end() ? missing : map.newValues[static_cast<size_t>(at - map.values.begin())];
}

// StdOrder and RunOrder are skipped too when their column is 0, yet the functions that add runs
// write both without a test; the caller must supply them as numeric columns.
void ResizeAll(DOEDesignColumns& d, size_t rows) {
  for (DOEColumnData* c : {&d.stdOrder, &d.runOrder, &d.centerPt, &d.blocks})
    if (c->column) c->Resize(rows, d.missing);
  for (DOEColumnData& f : d.factors) f.Resize(rows, d.missing);
}

double At(const DOEColumnData& c, size_t row, double missing) { return row < c.values.size() ? c.values[row] : missing; }

}  // namespace

void DOEColumnData::Resize(size_t n, double missing) {
  if (text)
    texts.resize(n);
  else
    values.resize(n, missing);
}

DOENewBlockNames::DOENewBlockNames(const std::vector<std::string>& inUse) : used_(inUse) {
  for (const std::string& name : inUse) {
    long number = 0;
    // The last matching name in the list sets the counter, not the largest number. With NewBlock,
    // NewBlock5 and NewBlock3 in use it starts at 3, and Next then skips 3 and returns NewBlock4.
    if (NewBlockNumber(name, number)) counter_ = number >= 2 ? number : 2;
  }
}

std::string DOENewBlockNames::Next() {
  std::string candidate = "NewBlock";
  while (std::find(used_.begin(), used_.end(), candidate) != used_.end()) {
    char text[32];
    std::snprintf(text, sizeof text, "NewBlock%ld", counter_);
    candidate = text;
    ++counter_;
  }
  // The returned name is recorded as used, so repeated calls on one object give different names.
  used_.push_back(candidate);
  return candidate;
}

std::vector<std::string> mDOEDistinctNames(const std::vector<std::string>& texts, size_t n) {
  std::vector<std::string> names;
  for (size_t r = 0; r < std::min(n, texts.size()); ++r)
    if (!texts[r].empty() && std::find(names.begin(), names.end(), texts[r]) == names.end()) names.push_back(texts[r]);
  return names;
}

std::vector<double> mDOEDistinctValues(const std::vector<double>& values, size_t n, double missing, bool keepMissing) {
  std::vector<double> distinct;
  for (size_t r = 0; r < std::min(n, values.size()); ++r) {
    if (values[r] == missing && !keepMissing) continue;
    // Linear search keeps the order of first appearance, which the callers use as the block's
    // position; sorting would change which block a position means.
    if (std::find(distinct.begin(), distinct.end(), values[r]) == distinct.end()) distinct.push_back(values[r]);
  }
  return distinct;
}

// With orders 1 to 8 the step is 8, so the first replicate gets 9 to 16. With 0 to 7 the maximum
// alone would give 7 and collide with the old 7; the second term makes it 8.
double mDOEStdOrderStep(double stdMax, double stdMin) { return std::trunc(std::max(stdMax, stdMax - stdMin + 1)); }

bool mDOEReplicateRuns(DOEDesignColumns& d, size_t n) {
  const size_t N = d.runs;
  if (N * (n + 1) > kMostRuns) return false;
  ResizeAll(d, N * (n + 1));
  const double step = mDOEStdOrderStep(d.stdMax, d.stdMin);
  double nextRun = d.runMax + 1;
  BlockMap map = CollectBlocks(d);
  // Created once for all replicates, so a name handed out for the first is not given again for the
  // second.
  DOENewBlockNames names(map.names);
  for (size_t q = 1; q <= n; ++q) {
    map.newValues.clear();
    map.newNames.clear();
    // With blocks 1 and 2 and a maximum of 2, the first replicate gets blocks 3 and 4 and the
    // second 5 and 6.
    for (size_t j = 0; j < map.values.size(); ++j)
      map.newValues.push_back(d.blocksMax + 1 + static_cast<double>(j + (q - 1) * map.values.size()));
    for (size_t j = 0; j < map.names.size(); ++j) map.newNames.push_back(names.Next());
    for (size_t r = 0; r < N; ++r) {
      // Replicate q fills rows q * N to q * N + N - 1, after the original rows, which are only
      // read.
      const size_t t = q * N + r;
      const double s = At(d.stdOrder, r, d.missing);
      d.stdOrder.values[t] = s == d.missing ? d.missing : s + static_cast<double>(q) * step;
      d.runOrder.values[t] = nextRun++;
      if (d.centerPt.column) d.centerPt.values[t] = d.centerPt.values[r];
      WriteBlock(d.blocks, r, t, map, d.missing);
      for (DOEColumnData& f : d.factors) {
        if (f.text)
          f.texts[t] = f.texts[r];
        else
          f.values[t] = f.values[r];
      }
    }
  }
  d.runs = N * (n + 1);
  return true;
}

bool mDOEFoldRuns(DOEDesignColumns& d, INT4 fold, const std::vector<std::pair<std::string, std::string>>& textLevels) {
  const size_t N = d.runs;
  if (2 * N > kMostRuns) return false;
  ResizeAll(d, 2 * N);
  double nextRun = d.runMax + 1;
  BlockMap map = CollectBlocks(d);
  DOENewBlockNames names(map.names);
  for (size_t j = 0; j < map.values.size(); ++j) map.newValues.push_back(d.blocksMax + 1 + static_cast<double>(j));
  for (size_t j = 0; j < map.names.size(); ++j) map.newNames.push_back(names.Next());
  for (size_t r = 0; r < N; ++r) {
    const size_t t = N + r;
    const double s = d.stdOrder.values[r];
    // Shifted by the largest StdOrder: with a maximum of 8, run 3 is folded into run 11. A missing
    // order stays missing.
    d.stdOrder.values[t] = s == d.missing ? d.missing : s + d.stdMax;
    d.runOrder.values[t] = nextRun++;
    bool centre = false;
    if (d.centerPt.column) {
      d.centerPt.values[t] = d.centerPt.values[r];
      // A centre point is copied unchanged, in text factors too. Without a CenterPt column no row
      // counts as one, and the fold applies to them all.
      centre = d.centerPt.values[r] == 0;
    }
    WriteBlock(d.blocks, r, t, map, d.missing);
    for (size_t i = 0; i < d.factors.size(); ++i) {
      DOEColumnData& f = d.factors[i];
      const bool folded = !centre && (fold < 0 || static_cast<size_t>(fold) == i);
      if (f.text) {
        // A text factor takes the other of its two levels.
        std::string value = f.texts[r];
        // textLevels is indexed like the factors, so numeric ones need a placeholder entry to keep
        // later pairs in place. Levels match regardless of case, and a text that is neither level
        // is copied as it is.
        if (folded && i < textLevels.size()) {
          const auto& [low, high] = textLevels[i];
          if (strcasecmp(value.c_str(), low.c_str()) == 0)
            value = high;
          else if (strcasecmp(value.c_str(), high.c_str()) == 0)
            value = low;
        }
        f.texts[t] = value;
        continue;
      }
      const double x = f.values[r];
      // Changing the sign gives the opposite level only for values centred on 0. The missing value
      // is kept, as its negative would read as data.
      f.values[t] = folded && x != d.missing ? -x : x;
    }
  }
  d.runs = 2 * N;
  return true;
}

double mDOEDefaultAlpha(const DOEDesignColumns& d) {
  size_t F = 0;
  for (size_t r = 0; r < d.runs; ++r)
    if (!d.centerPt.column || At(d.centerPt, r, d.missing) != 0) ++F;
  // 8 factorial points give about 1.682 and 16 give 2. Without a CenterPt column every run is
  // counted.
  return std::pow(static_cast<double>(F), 0.25);
}

bool mDOEAxialRuns(DOEDesignColumns& d, double alpha, size_t c) {
  const size_t N = d.runs, k = d.factors.size();
  if (N + 2 * k + c > kMostRuns) return false;
  ResizeAll(d, N + 2 * k + c);
  double nextStd = d.stdMax + 1, nextRun = d.runMax + 1;
  std::string blockName;
  // One name is drawn for all added runs, since they form a single block; a numeric column gets
  // blocksMax + 1 instead.
  if (d.blocks.text) blockName = DOENewBlockNames(mDOEDistinctNames(d.blocks.texts, N)).Next();
  for (size_t i = 0; i < 2 * k + c; ++i) {
    const size_t t = N + i;
    d.stdOrder.values[t] = nextStd++;
    d.runOrder.values[t] = nextRun++;
    if (d.centerPt.column) d.centerPt.values[t] = i < 2 * k ? 1 : 0;
    if (d.blocks.column) {
      if (d.blocks.text)
        d.blocks.texts[t] = blockName;
      else
        d.blocks.values[t] = d.blocksMax + 1;
    }
    for (size_t j = 0; j < k; ++j) {
      // A text factor has no numeric axial setting, so its new cells stay the empty texts that
      // Resize put there.
      if (d.factors[j].text) continue;
      // Rows 2j and 2j + 1 are the pair for factor j. With two factors the rows are (-alpha, 0),
      // (alpha, 0), (0, -alpha), (0, alpha), and from i = 4 on all zeros, the centre points.
      d.factors[j].values[t] = i == 2 * j ? -alpha : i == 2 * j + 1 ? alpha : 0.0;
    }
  }
  d.runs = N + 2 * k + c;
  return true;
}

void mDOEPermute(std::vector<double>& values, const DOEUniforms& uniforms) {
  const size_t n = values.size();
  if (n == 0) return;
  std::vector<double> draws(n);
  uniforms(static_cast<INT4>(n), draws.data());
  std::vector<size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return draws[a] < draws[b]; });
  const std::vector<double> before = values;
  // Values 1, 2, 3 with draws 0.7, 0.1, 0.4 give the order 1, 2, 0, so the result is 3, 1, 2. The
  // copy is needed because values is overwritten while it is still being read.
  for (size_t k = 0; k < n; ++k) values[order[k]] = before[k];
}

void mDOERandomizeRunOrders(DOEDesignColumns& d, INT4 block, const DOEUniforms& uniforms) {
  const size_t N = std::min(d.runs, d.runOrder.values.size());
  // Each row's block: its position in the list the blocks were collected into.
  std::vector<size_t> rowBlock(N, 0);
  size_t blocks = 1;
  if (d.blocks.column) {
    if (d.blocks.text) {
      std::vector<std::string> names;
      for (size_t r = 0; r < N; ++r) {
        const std::string& name = r < d.blocks.texts.size() ? d.blocks.texts[r] : std::string();
        auto at = std::find(names.begin(), names.end(), name);
        if (at == names.end()) at = names.insert(names.end(), name);
        rowBlock[r] = static_cast<size_t>(at - names.begin());
      }
      blocks = names.size();
    } else {
      // The missing value is kept as a block of its own, so each row finds a position; empty names
      // are likewise kept in the text branch.
      const std::vector<double> values = mDOEDistinctValues(d.blocks.values, N, d.missing, true);
      for (size_t r = 0; r < N; ++r)
        rowBlock[r] = static_cast<size_t>(std::find(values.begin(), values.end(), At(d.blocks, r, d.missing)) - values.begin());
      blocks = values.size();
    }
  }
  auto rowsOf = [&](size_t b) {
    std::vector<size_t> rows;
    for (size_t r = 0; r < N; ++r)
      if (rowBlock[r] == b) rows.push_back(r);
    return rows;
  };
  // Only the run orders already held by this block are shuffled, so the other rows stay untouched.
  // A position beyond the last block selects no rows and changes nothing.
  if (block >= 0) {
    const std::vector<size_t> rows = rowsOf(static_cast<size_t>(block));
    std::vector<double> orders;
    for (size_t r : rows) orders.push_back(d.runOrder.values[r]);
    mDOEPermute(orders, uniforms);
    for (size_t i = 0; i < rows.size(); ++i) d.runOrder.values[rows[i]] = orders[i];
    return;
  }
  std::vector<double> sorted(d.runOrder.values.begin(), d.runOrder.values.begin() + static_cast<long>(N));
  std::sort(sorted.begin(), sorted.end());
  std::vector<double> blockOrder(blocks);
  std::iota(blockOrder.begin(), blockOrder.end(), 0.0);
  // The block order is drawn before the orders within the blocks, and even a single block takes a
  // draw here. Moving this call would give different run orders from the same stream of numbers.
  mDOEPermute(blockOrder, uniforms);
  size_t cursor = 0;
  for (double b : blockOrder) {
    const std::vector<size_t> rows = rowsOf(static_cast<size_t>(b));
    // Each block takes the next stretch of the sorted orders, so its runs stay together. With
    // orders 1 to 8, two blocks of 4 and the second drawn first, that one shares out 1 to 4 and
    // the first 5 to 8.
    std::vector<double> orders(sorted.begin() + static_cast<long>(cursor), sorted.begin() + static_cast<long>(cursor + rows.size()));
    cursor += rows.size();
    mDOEPermute(orders, uniforms);
    for (size_t i = 0; i < rows.size(); ++i) d.runOrder.values[rows[i]] = orders[i];
  }
}
