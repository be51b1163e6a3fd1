// The shared pieces of the level-list builders and look-ups (LevelListInternal.h).
#include <algorithm>
#include <cstring>

#include "compute/ArrayTextRoutines.h"
#include "compute/ErrorRecorder.h"
#include "compute/LevelListInternal.h"
#include "compute/WorkText.h"

namespace levellist {

// The larger of -vmin and vmax is the largest magnitude in the column: values from -8 to 3 give
// max(8, 3) = 8 and a tolerance of about 8E-14. With n below 1 no word is read.
double ColumnTolerance(const WorkArea& WORK, INT4 start, INT4 n) {
  if (n < 1) return 0.0;
  double vmin = 0.0;
  double vmax = 0.0;
  XMINMX(WORK.Words(start + 1), n, vmin, vmax);
  return std::max(-vmin, vmax) * kRelative * kToleranceFactor;
}

INT4 RowWords(INT4 width) { return CHRWRD(width); }

// Compares bytes, so texts that differ only in letter case count as different.
bool SameWords(const WorkArea& WORK, INT4 start, INT4 words, INT4 r1, INT4 r2) {
  const size_t bytes = static_cast<size_t>(words) * NCHWRD;
  return std::memcmp(WORK.WordChars(start + (r1 - 1) * words + 1), WORK.WordChars(start + (r2 - 1) * words + 1),
                     bytes) == 0;
}

bool BlankWords(const WorkArea& WORK, INT4 start, INT4 words, INT4 r) {
  const char* chars = WORK.WordChars(start + (r - 1) * words + 1);
  return std::all_of(chars, chars + static_cast<size_t>(words) * NCHWRD, [](char c) { return c == ' '; });
}

// With j = L + 1 no word moves and the value is appended. The count in word D stays stale until
// Finish writes it.
void InsertLevel(WorkArea& WORK, INT4 D, INT4& L, INT4 j, double value) {
  WORK.MoveWords(D + j + 1, D + j, L - j + 1);
  WORK.SetWord(D + j, value);
  ++L;
}

// The trailing words go right behind level L, so a later InsertLevel would overwrite them.
void Finish(WorkArea& WORK, INT4 D, INT4 L, INT4 m, INT4 width, double t, INT4 start, INT4 n) {
  WORK.SetWord(D, L);
  const INT4 tail = D + L;
  WORK.SetWord(tail + 1, width);
  WORK.SetWord(tail + 2, t);
  WORK.SetWord(tail + 3, start);
  WORK.SetWord(tail + 4, n);
  WORK.SetWord(tail + 5, 0.0);
  if (Failed()) return;
  // For example, m = 10 and L = 3 give back 7 words.
  const INT4 unused = m - L;
  const INT4 taken = m + kTrailingWords;
  WRKREL(unused, kWorkDoubles, taken, WORK);
}

}  // namespace levellist
