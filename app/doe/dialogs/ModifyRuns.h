// The rules of the design modifications, worked on the design columns' contents
// held in memory: new block numbers and names, replicated, folded and axial runs,
// and the new run orders of a randomization. Free of the worksheet and of windows
// so that each rule can be tested on its own; DesignModify.h reads the columns,
// hands them here and writes the results back.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "qvxtypes.h"

// The contents of one design column: numbers, or texts of a text column (its
// width kept so that a resized column keeps it).
struct DOEColumnData {
  INT4 column = 0;  // 0: the design has no such column
  bool text = false;
  INT4 width = 0;
  std::vector<double> values;
  std::vector<std::string> texts;

  size_t Rows() const { return text ? texts.size() : values.size(); }
  // Resized to n rows: new cells missing (numbers) or empty (texts).
  void Resize(size_t n, double missing);
};

// The design columns of the current design with the facts the rules need.
struct DOEDesignColumns {
  DOEColumnData stdOrder, runOrder, centerPt, blocks;
  std::vector<DOEColumnData> factors;
  size_t runs = 0;         // N: the design's rows 1 to N
  double missing = 0.0;    // the worksheet's missing value
  // Largest and smallest values over the rows that count (the row subset); the
  // missing value when none counts.
  double stdMax = 0.0, stdMin = 0.0, runMax = 0.0, blocksMax = 0.0;
};

// New names of a text Blocks column: "NewBlock", then "NewBlock%ld" with a counter
// that starts after the last name in use of that form, skipping every name in use.
class DOENewBlockNames {
 public:
  explicit DOENewBlockNames(const std::vector<std::string>& inUse);
  std::string Next();

 private:
  std::vector<std::string> used_;
  long counter_ = 2;
};

// The distinct non-empty texts of the first n rows, in order of first appearance.
std::vector<std::string> mDOEDistinctNames(const std::vector<std::string>& texts, size_t n);
// The distinct values of the first n rows (exactly equal values once), in order
// of first appearance; with the missing value when keepMissing is set.
std::vector<double> mDOEDistinctValues(const std::vector<double>& values, size_t n, double missing, bool keepMissing);

// The step between replicates of StdOrder: the larger of Smax and Smax - Smin + 1,
// truncated to a whole number.
double mDOEStdOrderStep(double stdMax, double stdMin);

// Appends n replicates of rows 1 to N to every design column; false when the
// design would pass 65535 runs (nothing is changed then).
bool mDOEReplicateRuns(DOEDesignColumns& d, size_t n);
// Appends the folded half: every factor (fold < 0) or factor fold (0-based) with
// its sign reversed outside the centre points; a text factor takes the other of
// its two levels (lowText, highText per factor; empty texts for numeric factors).
bool mDOEFoldRuns(DOEDesignColumns& d, INT4 fold, const std::vector<std::pair<std::string, std::string>>& textLevels);
// Default alpha: the number of factorial points (CenterPt not 0 in rows 1 to N)
// to the power 1/4.
double mDOEDefaultAlpha(const DOEDesignColumns& d);
// Appends the 2k axial points (-alpha, +alpha per factor, the others 0) and c
// centre points in one new block; false when the design would pass 65535 runs.
bool mDOEAxialRuns(DOEDesignColumns& d, double alpha, size_t c);

// Uniform random numbers for a permutation, n of them.
typedef std::function<void(INT4 n, double* values)> DOEUniforms;
// Puts the values in a random order: n numbers are drawn, the positions ordered
// by them (ties keep their draw order) and the k-th position in that order takes
// the k-th value.
void mDOEPermute(std::vector<double>& values, const DOEUniforms& uniforms);
// New run orders of rows 1 to N. block < 0: the whole design, the blocks (the
// positions of blockValues or blockNames, each row by its collected position) in
// a random order, each given the next run orders of the sorted set and its runs
// permuted; block >= 0: only that block's run orders permuted among its rows.
void mDOERandomizeRunOrders(DOEDesignColumns& d, INT4 block, const DOEUniforms& uniforms);
