// The text, label, justification, side, direction and base, step and order and
// shared axis range readers (see AttributeReaders.h).
#include <cmath>
#include <limits>
#include <numbers>

#include "graph/engine/EngineAssert.h"
#include "graph/engine/GroupPlots.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/readers/ArgumentReaders.h"
#include "graph/engine/readers/AttributeReaders.h"
#include "graph/engine/readers/ReaderSupport.h"
#include "graph/engine/scale/DateTimeScale.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/OutputLine.h"
#include "interp/Subcommands.h"
#include "qvxconsts.h"
#include "qvxmessages.h"

using readers::Match;
using readers::ListOption;
using readers::Option;

namespace {

using namespace graphargs;

// Each reader takes the same course: Match yields a keyword number, the arguments are fetched and
// checked, and the result is stored in read mode alone. Register mode ends at Match, which returns
// 0 there, while the testing mode runs the checks and stores nothing. Results mostly become
// options on the open request item, led by a numeric code; the shared axis range goes to the
// region defaults instead. Step and order also keep their current values in the option state,
// because each is checked against the other.
constexpr INT4 kIntegerKind = 2;
constexpr INT4 kRealKind = 1;
constexpr INT4 kNoFurtherMessage = -1;

bool Stop(const INT4& errflag) { return errflag > 0 || Failed(); }

// The range message and the refusal; false.
bool OutOfRange(INT4 kind, double low, double high, INT4& errflag, INT4& endflag) {
  GCHKRANGE(kind, low, high, 1);
  SUBCERR(kNoFurtherMessage, errflag, endflag);
  return false;
}

// OutOfRange is reached only for a bad value, so the message and the result come from one
// expression: 3 against 1 to 2 reports the range and gives false.
bool IntegerIn(INT4 v, INT4 low, INT4 high, INT4& errflag, INT4& endflag) {
  return (v >= low && v <= high) || OutOfRange(kIntegerKind, low, high, errflag, endflag);
}

// "* ERROR * " and the text, an error of severity 4, and the refusal (message 0).
void RefuseWithLine(const char* text, INT4& errflag, INT4& endflag) {
  mPutError(text);
  SUBCERR(msg::kUnnumbered, errflag, endflag);
}

bool Transposed() { return mGraphOptions().switches.transpose == 1; }
// Exchanges axes 1 and 2; other numbers, 0 among them, pass unchanged.
INT4 Swapped(INT4 axis) { return axis == 1 ? 2 : (axis == 2 ? 1 : axis); }

// The alignment map of PLACE: h turned (1 and -1 exchanged), v 1 to -2 and -1 to 2.
void GALIGNMAP(INT4& h, INT4& v) {
  if (h == 1 || h == -1) h = -h;
  if (v == 1)
    v = -2;
  else if (v == -1)
    v = 2;
}

}  // namespace

INT4& mRowNumberLabels() { return mGraphReaderState().rowNumberLabels; }

void GRDTEXTATT(INT4 mode, INT4 maxCount, INT4& found, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  // Four letters per keyword, and the position is the number the switch uses: ALIG is the ninth,
  // so case 9. The patterns must stay in the same order. The first six form pairs, such as FONT
  // and TFON, that share a case.
  static constexpr char kKeywords[] = "FONTTFONCOLOTCOLSIZETSIZANGLPRECALIGOFFSPLAC";
  static constexpr INT4 kPatterns[11] = {1114, 1114, 1114, 1114, 1111, 1111, 1111, 1116, 2214, 2211, 2214};
  INT4 k = Match(kKeywords, kPatterns, 11, mode, found, errflag, endflag, WORK);
  if (k == 0) return;
  if (k > 11) {
    mGraphAssert("GSUBUTIL", "016400");
    k = 1;
  }
  const bool write = mode == readers::kRead;
  switch (k) {
    case 1:
    case 2:
      return ListOption(mode, 1070, kInteger, maxCount, errflag, endflag, WORK);
    case 3:
    case 4:
      return ListOption(mode, 1071, kInteger, maxCount, errflag, endflag, WORK);
    case 5:
    case 6:
      return ListOption(mode, 1072, kReal, maxCount, errflag, endflag, WORK);
    case 7: {
      const double degrees = ARGREAL(1, WORK);
      if (Stop(errflag)) return;
      const double a = degrees * std::numbers::pi / 180.0;
      const double s = std::sin(a), c = std::cos(a);
      double dx = 1.0, dy = 0.0;
      // Scales the direction so that dy is 1 or -1: 30 degrees gives about (1.732, 1) and -45
      // degrees gives (1, -1). A sine this close to 0 would make the quotient huge or undefined,
      // so (1, 0) stands instead.
      if (std::fabs(s) > 1e-12) {
        dx = c / std::fabs(s);
        dy = s / std::fabs(s);
      }
      if (write) Option({1073.0, dx, dy}, WORK);
      return;
    }
    case 8: {
      const INT4 p = ARGINT(1, WORK);
      if (Stop(errflag) || !IntegerIn(p, 1, 3, errflag, endflag)) return;
      if (write) Option({1074.0, static_cast<double>(p)}, WORK);
      return;
    }
    case 9:
    case 11: {
      INT4 h = ARGINT(1, WORK), v = ARGINT(2, WORK);
      if (Stop(errflag) || !IntegerIn(h, -1, 1, errflag, endflag)) return;
      // ALIGN takes a vertical value from -2 to 2, PLACE only from -1 to 1.
      if (!IntegerIn(v, k == 9 ? -2 : -1, k == 9 ? 2 : 1, errflag, endflag)) return;
      // Mapped after the range check, because the result may be 2 or -2, which PLACE itself does
      // not accept: PLACE 1 -1 is stored as -1, 2.
      if (k == 11) GALIGNMAP(h, v);
      if (write) Option({1075.0, static_cast<double>(h), static_cast<double>(v)}, WORK);
      return;
    }
    default: {  // OFFSET
      const double x = ARGREAL(1, WORK), y = ARGREAL(2, WORK);
      if (Stop(errflag)) return;
      // OutOfRange returns false, so its negation always leads to the return; one message covers
      // both coordinates.
      if ((x < -1.0 || x > 1.0 || y < -1.0 || y > 1.0) && !OutOfRange(kRealKind, -1.0, 1.0, errflag, endflag))
        return;
      if (write) Option({1076.0, x, y}, WORK);
      return;
    }
  }
}

void GRDLABEL(INT4 mode, INT4& found, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  static constexpr INT4 kPatterns[2] = {10968, 0};
  const bool rows = mGraphCommandIs("PLOT") || mGraphCommandIs("TSPL") || mGraphCommandIs("BOXP") ||
                    mGraphCommandIs("MATR");
  // Outside these four commands the table is cut to its first keyword, so ROWN is not offered at
  // all.
  INT4 k = Match("LABEROWN", kPatterns, rows ? 2 : 1, mode, found, errflag, endflag, WORK);
  if (k == 0) return;
  if (k > 2) {
    mGraphAssert("GSUBUTIL", "100800");
    k = 1;
  }
  double out[4] = {107.0, 0.0, 0.0, 0.0};
  GRDDATA(0, 3, kNoLimit, 4, out, errflag, endflag, WORK);
  if (Stop(errflag) || mode != readers::kRead) return;
  // Set only once the arguments have passed and in read mode, so a refused or merely tested line
  // keeps the earlier choice.
  mRowNumberLabels() = k == 2 ? 1 : 0;
  Option(out, WORK);
}

void GRDJUSTIFY(INT4 mode, INT4 allowHorizontal, INT4 allowVertical, INT4& found, INT4& errflag, INT4& endflag,
                WorkArea& WORK) {
  static constexpr INT4 kPatterns[5] = {0, 0, 0, 0, 0};
  if (allowHorizontal != 1 && allowVertical != 1) return mGraphAssert("GSUBUTIL", "247000");
  // Five fixed slots of four letters and a terminator. A direction that is not allowed keeps its
  // placeholders, so the numbers never shift: ABOV is keyword 4 even when the horizontal words are
  // absent.
  char keywords[21] = "@@@@@@@@@@@@@@@@@@@@";
  if (allowHorizontal == 1) std::char_traits<char>::copy(keywords, "LEFTRIGHCENT", 12);
  if (allowVertical == 1) std::char_traits<char>::copy(keywords + 12, "ABOVBELO", 8);
  const INT4 k = Match(keywords, kPatterns, 5, mode, found, errflag, endflag, WORK);
  if (k == 0 || mode != readers::kRead) return;
  static constexpr const char* kChecks[5] = {"254200", "255400", "256600", "257800", "259000"};
  // Indexed by keyword number less one, and not in rising order: RIGH, the second keyword, has
  // code 1082 and CENT, the third, has 1081.
  static constexpr double kCodes[5] = {1080.0, 1082.0, 1081.0, 1083.0, 1084.0};
  if (k > 5) return mGraphAssert("GSUBUTIL", "253200");
  // Catches a match on a slot that still holds placeholders.
  if ((k <= 3 && allowHorizontal != 1) || (k > 3 && allowVertical != 1))
    return mGraphAssert("GSUBUTIL", kChecks[k - 1]);
  Option({kCodes[k - 1]}, WORK);
}

void GRDSIDE(INT4 mode, INT4& found, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  static constexpr INT4 kPatterns[1] = {1116};
  const INT4 k = Match("SIDE", kPatterns, 1, mode, found, errflag, endflag, WORK);
  if (k == 0) return;
  if (k > 1) mGraphAssert("GSUBUTIL", "299200");
  const INT4 s = ARGINT(1, WORK);
  if (Stop(errflag) || !IntegerIn(s, 1, 2, errflag, endflag)) return;
  if (mode == readers::kRead) Option({260.0, static_cast<double>(s)}, WORK);
}

bool mChartStacked() { return mGraphCommandIs("CHAR") && mGraphOptions().other.chart.stackColumn > 0; }

void GRDDIRBASE(INT4 mode, INT4 allowBaseWithStack, INT4& found, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  static constexpr INT4 kPatterns[2] = {1116, 1961};
  INT4 k = Match("DIREBASE", kPatterns, 2, mode, found, errflag, endflag, WORK);
  if (k == 0) return;
  if (k > 2) {
    mGraphAssert("GSUBUTIL", "318800");
    k = 1;
  }
  if (k == 1) {
    INT4 d = 0;
    GRDAXISARG(1, d, errflag, endflag, WORK);
    if (Stop(errflag)) return;
    // With the axes exchanged the request holds the other axis: direction 1 is written as 2.
    if (Transposed()) d = Swapped(d);
    if (mode == readers::kRead) Option({550.0, static_cast<double>(d)}, WORK);
    return;
  }
  // Refused before the values are read, and in the testing mode as well.
  if (allowBaseWithStack == 0 && mChartStacked()) return SUBCERR(msg::kBaseWithStack, errflag, endflag);
  double out[3] = {551.0, 0.0, 0.0};
  // The lowest finite double as the minimum puts no practical lower limit on a base.
  GRDVALSD(0, 3, kReal, -std::numeric_limits<double>::max(), kAtLeast, kNoLimit, 3, out, errflag, endflag, WORK);
  if (Stop(errflag) || mode != readers::kRead) return;
  Option(out, WORK);
}

void GRDSTEP(INT4 mode, INT4 allowOrder, INT4& found, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  static constexpr INT4 kPatterns[3] = {114, 0, 1115};
  // ORDE stands last in the table, so a count of 2 hides it without renumbering the others.
  INT4 k = Match("STEPSTRAORDE", kPatterns, allowOrder == 1 ? 3 : 2, mode, found, errflag, endflag, WORK);
  if (k == 0) return;
  if (k > 3) {
    mGraphAssert("GSUBUTIL", "342600");
    k = 1;
  }
  INT4* const state = mGraphOptions().contourOrder.pair;  // the current step and order
  const bool contour = mGraphCommandIs("CONT"), surface = mGraphCommandIs("RSCO");
  const bool write = mode == readers::kRead;
  // STRA takes no argument and leaves the current step and order alone.
  if (k == 2) {
    if (write) Option({523.0}, WORK);
    return;
  }
  if (k == 1) {
    if (contour) return RefuseWithLine("STEP is not a valid subcommand to CONTOUR", errflag, endflag);
    if (surface) return RefuseWithLine("STEP is not a valid subcommand to RSContour", errflag, endflag);
    // A bare STEP means step 0, so it meets the same test against order 0 below.
    const INT4 s = mArgCount() == 0 ? 0 : ARGINT(1, WORK);
    if (Stop(errflag) || !IntegerIn(s, -1, 1, errflag, endflag)) return;
    // Step and order may not both be 0. Whichever comes second is refused: after ORDER 0 a STEP 0
    // stops here, and after STEP 0 an ORDER 0 stops at the matching test further down.
    if (s == 0 && state[1] == 0) return RefuseWithLine("STEP 0 is not allowed with ORDER 0.", errflag, endflag);
    if (!write) return;
    state[0] = s;
    Option({521.0, static_cast<double>(s)}, WORK);
    return;
  }
  if (allowOrder != 1) return mGraphAssert("GSUBUTIL", "361200");
  if (contour) return RefuseWithLine("ORDER is not a valid subcommand to CONTOUR", errflag, endflag);
  if (surface) return RefuseWithLine("ORDER is not a valid subcommand to RSContour", errflag, endflag);
  if (mGraphCommandIs("TSPL")) return SUBCERR(msg::kOrderWithTimeSeries, errflag, endflag);
  INT4 order = ARGINT(1, WORK);
  if (Stop(errflag)) return;
  if (order > 2) return SUBCERR(msg::kArgumentTooLarge, errflag, endflag);
  if (order == 0 && state[0] == 0) return RefuseWithLine("ORDER 0 is not allowed with STEP 0.", errflag, endflag);
  // The state and the option both get the exchanged number. Swapped leaves 0 as it is, so the zero
  // test above holds with or without transposing.
  if (Transposed()) order = Swapped(order);
  // The testing mode must not reach the state, or a line that was only tried would affect the
  // check of a later STEP.
  if (!write) return;
  state[1] = order;
  Option({522.0, static_cast<double>(order)}, WORK);
}

void GRDXYMINMAX(INT4 mode, INT4& found, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  static constexpr INT4 kPatterns[2] = {1111, 1111};
  INT4 k = Match("XYMIXYMA", kPatterns, 2, mode, found, errflag, endflag, WORK);
  if (k == 0) return;
  if (k > 2) {
    mGraphAssert("GSUBUTIL", "226600");
    k = 1;
  }
  const double x = ARGREAL(1, WORK);
  if (Stop(errflag)) return;
  graphopt::RegionDefaults& r = mGraphOptions().regions;
  // Checked against the other end first: a refused value leaves both ends as they were.
  const bool minimum = k == 1;
  const double other = minimum ? r.xyMax : r.xyMin;
  // A missing other end means no limit to compare with. Equal ends pass: with a maximum of 10, a
  // minimum of 10 is taken and 12 is refused.
  if (other != kMissingValue && (minimum ? other < x : other > x)) return SUBCERR(msg::kMinimumAboveMaximum, errflag, endflag);
  if (mode != readers::kRead) return;
  (minimum ? r.xyMin : r.xyMax) = x;
  (minimum ? r.xyMinGiven : r.xyMaxGiven) = 1;
}
