// The programmatic request writers (see RequestWriters.h).
#include "graph/engine/request/RequestWriters.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <numbers>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/engine/EngineAssert.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/RequestBuilder.h"
#include "qvxconsts.h"
#include "worksheet/VariableRef.h"

namespace {

// Composes a graph request in a fixed block of work-area words, as a header followed by items that
// each carry their own options. CASTART comes first; then every item goes through Item, which
// links it behind the current one and moves p, and every option through Option, which lengthens
// the current item and leaves p alone. Values and texts are stored in blocks of their own before
// the item or option that holds their index, so a failed allocation leaves no entry pointing at a
// missing block. The item count in GraphCoreState grows with each item written.
constexpr INT4 kMaxText = 80;

INT4 Int(const WorkArea& WORK, INT4 k) { return static_cast<INT4>(WORK.Word(k)); }
double D(INT4 v) { return static_cast<double>(v); }

// True when the words W(first) to W(last) lie inside the fixed request block.
bool Fits(INT4 last) { return last <= mRequestBuilder().fixedEnd; }

// Places an item of `code` with its fixed values directly after item p.
bool Item(INT4& p, INT4 code, std::initializer_list<double> fixed, WorkArea& WORK) {
  // Leaves p and the item count untouched on failure, so the caller still holds the last item that
  // was written.
  if (Failed()) return false;
  // W(p + 4) is the number of words in use behind p, options included, so q is the last used word
  // and the new item's words start at q + 1. An item with three fixed values has length 7 and
  // fills W(q + 1) to W(q + 7).
  const INT4 q = p + Int(WORK, p + 4);
  const INT4 length = 4 + static_cast<INT4>(fixed.size());
  if (!Fits(q + length)) {
    mGraphAssert("CAUTL", "900100");
    return false;
  }
  // Linked only after the bounds check, so the chain does not lead to an item that found no room.
  WORK.SetWord(p + 2, D(q));
  WORK.SetWord(q + 1, D(code));
  WORK.SetWord(q + 2, 0.0);
  WORK.SetWord(q + 3, 0.0);
  WORK.SetWord(q + 4, D(length));
  INT4 k = q + 5;
  for (const double v : fixed) WORK.SetWord(k++, v);
  p = q;
  ++mGraphCore().itemCount;
  return true;
}

// Appends one option (its code first) behind item p; returns its index or 0.
INT4 Option(INT4 p, std::initializer_list<double> words, WorkArea& WORK) {
  if (Failed()) return 0;
  const INT4 used = Int(WORK, p + 4);
  // An item of length 5 gets a one-word option at W(p + 6); its length becomes 6 and its option
  // count rises by 1.
  const INT4 q = p + used;
  const INT4 n = static_cast<INT4>(words.size());
  // Before the first item p is the header, whose words are not an item's.
  if (p == mGraphCore().header || !Fits(q + n)) {
    mGraphAssert("CAUTL", "900200");
    return 0;
  }
  INT4 k = q + 1;
  for (const double v : words) WORK.SetWord(k++, v);
  WORK.SetWord(p + 3, D(Int(WORK, p + 3) + 1));
  WORK.SetWord(p + 4, D(used + n));
  return q;
}

// A value block b of the n values (W(b) = n); 0 after a failure.
INT4 ValueBlock(INT4 n, const double* values, WorkArea& WORK) {
  if (Failed()) return 0;
  // A negative n is stored as an empty block, W(b) = 0. The block still has an index, so callers
  // can take 0 as the sign of a failure.
  n = std::max(n, INT4{0});
  INT4 b = 0;
  WRKGET(n, kWorkDoubles, b, WORK);
  if (Failed()) return 0;
  WORK.SetWord(b, D(n));
  for (INT4 i = 0; i < n; ++i) WORK.SetWord(b + 1 + i, values[i]);
  return b;
}

// A text block and a list of that one text: the list's index and the length.
bool OneTextList(std::string_view text, INT4& list, INT4& L, WorkArea& WORK) {
  INT4 t = 0;
  CASTORETXT(text, L, t, WORK);
  if (Failed()) return false;
  WRKGET(1, kWorkIntegers, list, WORK);
  if (Failed()) return false;
  // The list has a count in its first word and the index of the text block in the second.
  WORK.SetInt(list, 1);
  WORK.SetInt(list + 1, t);
  return true;
}

}  // namespace

// "Plot<x" gives L = 4. Eighty characters without "<" give 79, the same length as a "<" in the
// 80th place, so L does not exceed 79. If WRKGET fails, L is already set, so callers test Failed()
// and not L.
void CASTORETXT(std::string_view text, INT4& L, INT4& t, WorkArea& WORK) {
  L = 0;
  t = 0;
  if (Failed()) return;
  const std::string_view head = text.substr(0, kMaxText);
  const size_t end = head.find('<');
  if (end != std::string_view::npos)
    L = static_cast<INT4>(end);
  else
    L = static_cast<INT4>(std::min<size_t>(head.size(), kMaxText - 1));
  // Rounds up to whole words: with eight characters to a word, L = 10 takes (10 + 7) / 8 = 2
  // words.
  const INT4 words = (L + NCHWRD - 1) / NCHWRD;
  WRKGET(words, kWorkDoubles, t, WORK);
  if (Failed()) return;
  WORK.SetWord(t, D(L));
  // An empty text still has a block with its length word, but no character words to fill.
  if (words == 0) return;
  char* chars = WORK.WordChars(t + 1);
  // Blanks go in before the copy, so the characters of the last word behind the text are blank.
  std::memset(chars, ' ', static_cast<size_t>(words) * NCHWRD);
  std::memcpy(chars, head.data(), static_cast<size_t>(L));
}

void CASTART(INT4& p, WorkArea& WORK) {
  if (Failed()) return;
  GraphCoreState& core = mGraphCore();
  const INT4 h = core.header;
  if (!Fits(h + 4)) return mGraphAssert("CAUTL", "900100");
  // The header has the layout of an item as far as Item needs it: with a length of 4 in W(h + 4),
  // the first item lands at h + 4, the index already entered in W(h + 2). core.header must be set
  // before this call.
  WORK.SetWord(h + 1, 0.0);
  WORK.SetWord(h + 2, D(h + 4));
  WORK.SetWord(h + 3, 0.0);
  WORK.SetWord(h + 4, 4.0);
  core.itemCount = 0;
  p = h;
}

void CAREGION(INT4& p, INT4 code, double xMin, double xMax, double yMin, double yMax, WorkArea& WORK) {
  // The stored regions change only when the item was really written.
  if (!Item(p, code, {xMin, xMax, yMin, yMax}, WORK)) return;
  graphopt::GraphOptionState& s = mGraphOptions();
  // The item lists both x ends and then both y ends, but a stored region has the minima at 0 and 1
  // and the maxima at 3 and 4. Elements 2 and 5 keep their values.
  auto store = [&](double (&region)[6]) {
    region[0] = xMin;
    region[1] = yMin;
    region[3] = xMax;
    region[4] = yMax;
  };
  if (code == 18) store(s.regions.data);
  if (code == 19) {
    store(s.regions.legend);
    s.legend.region[0] = xMin;  // the legend's corner x
    s.legend.region[1] = yMax;  // and its running position, at the top
  }
}

void CAITEM26(INT4& p, INT4 axis, double start, double end, WorkArea& WORK) {
  Item(p, 26, {D(axis), start, end}, WORK);
}
void CAITEM28(INT4& p, INT4 axis, INT4 n, INT4 block, WorkArea& WORK) {
  Item(p, 28, {D(axis), D(n), D(block)}, WORK);
}
void CAITEM30(INT4& p, INT4 axis, WorkArea& WORK) { Item(p, 30, {D(axis)}, WORK); }

void CAITEM32(INT4& p, INT4 axis, INT4 n, const double* values, WorkArea& WORK) {
  const INT4 b = ValueBlock(n, values, WORK);
  if (b > 0) Item(p, 32, {D(axis), D(n), D(b)}, WORK);
}

// After a failure the returned p is still the previous item.
INT4 CATITLE(INT4& p, std::string_view text, WorkArea& WORK) {
  INT4 list = 0, L = 0;
  if (OneTextList(text, list, L, WORK)) Item(p, 34, {D(list), 1.0, D(L)}, WORK);
  return p;
}

void CATEXT(INT4& p, double x, double y, std::string_view text, WorkArea& WORK) {
  INT4 list = 0, L = 0;
  if (OneTextList(text, list, L, WORK)) Item(p, 45, {x, y, D(list), 1.0, D(L)}, WORK);
}

void CASYMBOL(INT4& p, INT4 a, INT4 b, WorkArea& WORK) { Item(p, 50, {D(a), D(b)}, WORK); }
void CACONNECT(INT4& p, INT4 a, INT4 b, WorkArea& WORK) { Item(p, 52, {D(a), D(b)}, WORK); }
void CAPROJECT(INT4& p, INT4 a, INT4 b, WorkArea& WORK) { Item(p, 55, {D(a), D(b)}, WORK); }
void CABAR(INT4& p, INT4 a, INT4 b, WorkArea& WORK) { Item(p, 70, {D(a), D(b)}, WORK); }
void CAITEM72(INT4& p, INT4 a, INT4 b, WorkArea& WORK) { Item(p, 72, {D(a), D(b)}, WORK); }
void CAITEM40(INT4& p, INT4 a, INT4 b, WorkArea& WORK) { Item(p, 40, {D(a), D(b)}, WORK); }

void CAITEMXY(INT4& p, INT4 code, INT4 n, const double* xs, const double* ys, WorkArea& WORK) {
  const INT4 bx = ValueBlock(n, xs, WORK);
  // If the first block failed, this call returns 0 at once, and no item is written.
  const INT4 by = ValueBlock(n, ys, WORK);
  if (bx > 0 && by > 0) Item(p, code, {D(n), D(bx), D(by)}, WORK);
}

void CAITEM91(INT4& p, INT4 a, INT4 b, WorkArea& WORK) {
  // The histogram switches below are set only once the item is in place.
  if (!Item(p, 91, {D(a), D(a), D(b)}, WORK)) return;
  graphopt::HistogramOptions& h = mGraphOptions().histogram;
  h.cutMode = 0;
  h.midpointMode = 1;
}

void CAOPTVAL(INT4& p, INT4 code, double a, double b, WorkArea& WORK) { Option(p, {D(code), a, b}, WORK); }
void CAOPT281(INT4& p, double a, double b, WorkArea& WORK) { Option(p, {281.0, a, b}, WORK); }

INT4 CAOPTARRP(INT4& p, INT4 code, INT4 n, const double* values, WorkArea& WORK) {
  const INT4 b = ValueBlock(n, values, WORK);
  // The count is limited to 0 as in ValueBlock, so the option and W(b) agree. An empty list still
  // writes its option, with a count of 0.
  return b > 0 ? Option(p, {D(code), D(std::max(n, INT4{0})), D(b)}, WORK) : 0;
}
void CAOPTARR(INT4& p, INT4 code, INT4 n, const double* values, WorkArea& WORK) {
  CAOPTARRP(p, code, n, values, WORK);
}
void CAOPTARR2(INT4& p, INT4 code, INT4 n, const double* values, WorkArea& WORK) {
  CAOPTARRP(p, code, n, values, WORK);
}
void CAOPTARR4(INT4& p, INT4 code, INT4 n, const double* values, WorkArea& WORK) {
  CAOPTARRP(p, code, n, values, WORK);
}
void CAOPT112(INT4& p, INT4 n, const double* values, WorkArea& WORK) { CAOPTARRP(p, 112, n, values, WORK); }
void CAOPT113(INT4& p, INT4 n, const double* values, WorkArea& WORK) { CAOPTARRP(p, 113, n, values, WORK); }
void CAOPT551(INT4& p, INT4 n, const double* values, WorkArea& WORK) { CAOPTARRP(p, 551, n, values, WORK); }
void CAOPT700(INT4& p, INT4 n, const double* values, WorkArea& WORK) { CAOPTARRP(p, 700, n, values, WORK); }

void CAOPT505(INT4& p, INT4 n, const double* values, WorkArea& WORK) {
  const INT4 b = ValueBlock(n, values, WORK);
  // The extra 0 after the code moves the count to W(q + 3) and the block index to W(q + 4), one
  // word further than in the options of CAOPTARRP.
  if (b > 0) Option(p, {505.0, 0.0, D(std::max(n, INT4{0})), D(b)}, WORK);
}

void CALABEL(INT4& p, std::string_view text, WorkArea& WORK) {
  INT4 list = 0, L = 0;
  if (OneTextList(text, list, L, WORK)) Option(p, {107.0, D(list), 1.0, D(L)}, WORK);
}

void CALABELCOL(INT4& p, INT4 column, WorkArea& WORK) {
  // The minus sign tells a column from the list index that CALABEL puts in the same word;
  // CALABELOFF puts 0 there. The row count and text width are looked up before Option tests for a
  // failure.
  Option(p, {107.0, D(-column), D(mGetRCRowCt(VT_COL, column)), D(mGetRCTextWidth(VT_COL, column))}, WORK);
}

void CALABELOFF(INT4& p, WorkArea& WORK) { Option(p, {107.0, 0.0, 0.0, 0.0}, WORK); }

void CAOPTANG(INT4& p, double& angle, WorkArea& WORK) {
  if (Failed()) return;
  // Converts the caller's variable in place, so passing the same variable a second time would
  // convert it again. After an earlier failure it stays in degrees.
  angle = angle * 2.0 * std::numbers::pi / 360.0;
  const double s = std::sin(angle), c = std::cos(angle);
  double a = 1.0, b = 0.0;
  // Dividing by |s| makes b either 1 or -1 and keeps the sign of c: 30 degrees give about (1.732,
  // 1), -45 degrees give (1, -1). The test keeps a sine of nearly 0 out of the division.
  if (std::fabs(s) > 1e-12) {
    a = c / std::fabs(s);
    b = s / std::fabs(s);
  }
  Option(p, {1073.0, a, b}, WORK);
}

void CAOPT1075(INT4& p, INT4& h, INT4& v, WorkArea& WORK) {
  if (Failed()) return;
  // The else branches matter: with two separate tests a 1 would turn to -1 and straight back.
  // Values other than 1 and -1, 0 included, pass unchanged; h = 1 and v = -1 give (1075, -1, 2).
  if (h == 1)
    h = -1;
  else if (h == -1)
    h = 1;
  if (v == 1)
    v = -2;
  else if (v == -1)
    v = 2;
  Option(p, {1075.0, D(h), D(v)}, WORK);
}

void CAOPT521(INT4& p, INT4 a, WorkArea& WORK) { Option(p, {521.0, D(a)}, WORK); }
void CAOPT522(INT4& p, INT4 a, WorkArea& WORK) { Option(p, {522.0, D(a)}, WORK); }
void CAFLAG500(INT4& p, WorkArea& WORK) { Option(p, {500.0}, WORK); }
void CAFLAG504(INT4& p, WorkArea& WORK) { Option(p, {504.0}, WORK); }
