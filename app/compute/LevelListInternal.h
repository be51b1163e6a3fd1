// What the level-list builders and look-ups share: the list's fields, the numeric
// tolerance and the word-level text tests (see LevelLists.h for the layout).
#pragma once
#include <cmath>

#include "compute/ErrorRecorder.h"
#include "compute/WorkArea.h"
#include "qvxtypes.h"

namespace levellist {

constexpr double kRelative = 1.0E-12;
// 0.01 as the single-precision constant it is, widened: 0.009999999776482582.
constexpr double kToleranceFactor = static_cast<double>(0.01f);
constexpr INT4 kTrailingWords = 5;  // width, tolerance, start, n, 0

// A field stored as a real, read back rounded to the nearest integer (half away
// from zero).
inline INT4 IntField(const WorkArea& WORK, INT4 k) { return static_cast<INT4>(std::lround(WORK.Word(k))); }

struct Fields {
  INT4 levels = 0;
  INT4 width = 0;
  double tolerance = 0.0;
  INT4 start = 0;
  INT4 rows = 0;
};

inline Fields Read(const WorkArea& WORK, INT4 D) {
  Fields f;
  f.levels = IntField(WORK, D);
  const INT4 tail = D + f.levels;
  f.width = IntField(WORK, tail + 1);
  f.tolerance = WORK.Word(tail + 2);
  f.start = IntField(WORK, tail + 3);
  f.rows = IntField(WORK, tail + 4);
  return f;
}

// t = max(-vmin, vmax) x 1E-12 x 0.01 over the non-missing values of rows 1..n.
double ColumnTolerance(const WorkArea& WORK, INT4 start, INT4 n);

// The tolerance of one value.
inline double ValueTolerance(double x, double t) { return std::fabs(x) * kRelative + t; }
// x belongs to level y.
inline bool Belongs(double x, double y, double tx) { return y - tx <= x && x <= y + tx; }
// Level y lies above x.
inline bool Above(double x, double y, double tx) { return y - tx > x; }

// Words per text row of the width.
INT4 RowWords(INT4 width);
// Rows r1 and r2 of the text block after word start hold exactly the same words.
bool SameWords(const WorkArea& WORK, INT4 start, INT4 words, INT4 r1, INT4 r2);
// Every word of row r is a blank word.
bool BlankWords(const WorkArea& WORK, INT4 start, INT4 words, INT4 r);

// Level j of the list is `value`: levels j..L move up one word first; L grows by 1.
void InsertLevel(WorkArea& WORK, INT4 D, INT4& L, INT4 j, double value);

// Ends a list built in a block of m + 6 words: writes L and the trailing words and
// gives back the m - L words not needed (unless an error is pending, when the block
// stays as it is for the compaction).
void Finish(WorkArea& WORK, INT4 D, INT4 L, INT4 m, INT4 width, double t, INT4 start, INT4 n);

// The rows a builder examines: rows(1..nrows) when userows is 1, else 1..n.
struct Examined {
  const INT4* rows;
  INT4 count;
  bool listed;
  INT4 Row(INT4 i) const { return listed ? rows[i - 1] : i; }
};
inline Examined ExaminedRows(INT4 n, INT4 userows, const INT4* rows, INT4 nrows) {
  if (userows == 1) return Examined{rows, rows ? nrows : 0, true};
  return Examined{nullptr, n, false};
}

}  // namespace levellist
