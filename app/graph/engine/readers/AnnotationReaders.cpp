// The annotation and region subcommand readers (see AnnotationReaders.h).
#include "graph/engine/readers/AnnotationReaders.h"

#include <algorithm>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/engine/EngineAssert.h"
#include "graph/engine/GroupPlots.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/readers/ArgumentReaders.h"
#include "graph/engine/readers/AttributeReaders.h"
#include "graph/engine/readers/ReaderSupport.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/request/RequestBuilder.h"
#include "graph/engine/scale/DateTimeScale.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/Subcommands.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

using readers::AttributeReader;

constexpr INT4 kTextItem = 45;
// A text item opens with x and y, followed by the three words GRDDATA writes for a text: its
// reference, the number of texts and the longest length.
constexpr INT4 kTextFixedWords = 5;
constexpr INT4 kMostTextItemWords = 50;  // fixed values and options of one text item
constexpr INT4 kShortRowText = 80;       // the blanks of a row past the text column's end
constexpr INT4 kNoFurtherMessage = -1;

// A reader can stop the command in two ways: a refusal raises errflag, and a failure elsewhere
// shows in Failed(). Testing errflag alone would let the code write an item after a failed
// work-area request.
bool Stop(const INT4& errflag) { return errflag > 0 || Failed(); }

// "* ERROR * " and the text: the error cancels the command (no further lines).
void Cancel(std::string_view text, INT4& errflag) {
  mPutError(text);
  // The flag is set here directly because this path does not go through SUBCERR; endflag keeps its
  // value.
  errflag = 1;
}

// The result is false when the caller must not go on to look at the item just read.
bool ReadAttributes(std::span<const AttributeReader> attributeReaders, const char* location, INT4& errflag,
                    INT4& endflag, WorkArea& WORK) {
  return readers::ReadItemLines(attributeReaders, errflag, endflag, WORK, "GSUB", location);
}

// The lambda holds WORK by reference, so the reader must not outlive the call that received WORK.
AttributeReader TextAttributes(WorkArea& WORK) {
  return [&WORK](INT4 mode, INT4& found, INT4& e, INT4& end) { GRDTEXTATT(mode, 1, found, e, end, WORK); };
}

// The closed text item at p is too long when its fixed values and options pass 50 words.
bool TextItemTooLong(INT4 p, const WorkArea& WORK) {
  // Word p + 4 holds the offset of the item's last word, and the fixed values start at p + 5, so
  // the offset less 4 is the number of fixed and option words. With 12 option words the offset is
  // 21 and the count 17; an offset of 54 still passes and 55 is too long.
  return static_cast<INT4>(WORK.Word(p + 4)) - 4 > kMostTextItemWords;
}

// The argument kinds are tested before ARGREAL is called, so a text given as a coordinate gets the
// subcommand's own message.
void TextOfConstants(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (mGraphArgIsText(1) || mGraphArgIsText(2)) return SUBCERR(msg::kNumericExpected, errflag, endflag);
  if (!mGraphArgIsText(3)) return SUBCERR(msg::kTextExpected, errflag, endflag);
  const double x = ARGREAL(1, WORK), y = ARGREAL(2, WORK);
  if (Failed()) return;
  double fixed[kTextFixedWords] = {x, y, 0.0, 0.0, 0.0};
  // Skips the two coordinates and starts at slot 4, which makes GRDDATA fill fixed[2] to fixed[4]
  // and leaves x and y alone. The limit of one text matches the single position.
  GRDDATA(2, 4, 1, kTextFixedWords, fixed, errflag, endflag, WORK);
  if (Stop(errflag)) return;
  GRQITEM(kTextItem, fixed, kTextFixedWords, WORK);
  if (Failed()) return;
  const AttributeReader attributes[] = {TextAttributes(WORK)};
  if (!ReadAttributes(attributes, "058200", errflag, endflag, WORK)) return;
  // The length is known once the attribute lines have been read into the item, so this test has to
  // follow them.
  if (TextItemTooLong(mRequestBuilder().lastItem, WORK)) Cancel("Too many text subcommands", errflag);
}

// The text of row k of text column c: its characters, or 80 blanks past its end.
std::string RowText(INT4 c, INT4 k) {
  if (k > mGetRCRowCt(VT_COL, c)) return std::string(kShortRowText, ' ');
  char buffer[121] = {};
  // The count returned is held between 0 and the column's width before it becomes a string length,
  // so a negative count gives an empty text.
  const INT4 got = mGetColCellText(c, k, nullptr, buffer, static_cast<INT4>(sizeof buffer));
  return std::string(buffer, static_cast<size_t>(std::clamp(got, INT4{0}, mGetRCTextWidth(VT_COL, c))));
}

// The column checks of TEXT of three columns; false after a refusal.
bool TextColumnsUsable(INT4 cx, INT4 cy, INT4 ct, INT4& errflag, INT4& endflag) {
  // The text column needs at least one row but not the same number as x: RowText supplies blanks
  // for the rows it lacks, and surplus texts are not used. The y column needs no test for
  // emptiness of its own, since its length must equal that of a non-empty x.
  const INT4 n = mGetRCRowCt(VT_COL, cx);
  if (n == 0 || mGetRCRowCt(VT_COL, ct) == 0) return SUBCERR(msg::kNoDataInColumn, errflag, endflag), false;
  if (mGetRCRowCt(VT_COL, cy) != n) return SUBCERR(msg::kColumnLengthsNotEqual, errflag, endflag), false;
  if (mIsRCText(VT_COL, cx) == MTRUE) return Cancel("X column must be numeric", errflag), false;
  if (mIsRCText(VT_COL, cy) == MTRUE) return Cancel("Y column must be numeric", errflag), false;
  if (mIsRCText(VT_COL, ct) != MTRUE) return Cancel("Text column must be alpha", errflag), false;
  // A position goes into each item as a plain number, so a missing coordinate refuses the
  // subcommand before any item is written.
  if (mGetRCMissingCt(VT_COL, cx) > 0 || mGetRCMissingCt(VT_COL, cy) > 0)
    return SUBCERR(msg::kImproperMissingData, errflag, endflag), false;
  return true;
}

// One item per row; the attribute lines are read for the first row and its
// options copied into every later row's item.
void TextOfColumns(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  const INT4 cx = mArgRef(1), cy = mArgRef(2), ct = mArgRef(3);
  if (!TextColumnsUsable(cx, cy, ct, errflag, endflag)) return;
  const INT4 n = mGetRCRowCt(VT_COL, cx);
  const INT4 width = mGetRCTextWidth(VT_COL, ct);
  const double* x = mGetRCValuePtr(VT_COL, cx);
  const double* y = mGetRCValuePtr(VT_COL, cy);
  // Holds the option words of row 1's item, filled at the end of the first pass and read in the
  // later ones.
  std::vector<double> options;
  INT4 optionCount = 0;
  for (INT4 k = 1; k <= n; ++k) {
    // Each row gets its own list of one text, which is why the count word below is 1. The length
    // word is the column's width, not the length of this row's text.
    const INT4 list = mGraphTextList(RowText(ct, k), WORK);
    if (Failed()) return;
    const double fixed[kTextFixedWords] = {x[k - 1], y[k - 1], static_cast<double>(list), 1.0,
                                           static_cast<double>(width)};
    GRQITEM(kTextItem, fixed, kTextFixedWords, WORK);
    if (Failed()) return;
    // No lines are read for later rows, so their items are given the saved options and closed here
    // explicitly.
    if (k > 1) {
      GRQOPTS(options.data(), static_cast<INT4>(options.size()), optionCount, WORK);
      GRQENDITEM(WORK);
      continue;
    }
    const AttributeReader attributes[] = {TextAttributes(WORK)};
    if (!ReadAttributes(attributes, "058200", errflag, endflag, WORK) || Failed()) return;
    const INT4 p = mRequestBuilder().lastItem;
    if (TextItemTooLong(p, WORK)) return Cancel("Too many text subcommands", errflag);
    // The number of options is kept apart from the number of words, because GRQOPTS takes both.
    optionCount = static_cast<INT4>(WORK.Word(p + 3));
    // Options begin after the five-word item head and the five fixed values, at p + 10. With an
    // end offset of 21 the loop copies p + 10 to p + 21, which is 12 words.
    for (INT4 i = p + 5 + kTextFixedWords; i <= p + static_cast<INT4>(WORK.Word(p + 4)); ++i)
      options.push_back(WORK.Word(i));
  }
}

// Points of two coordinates into item code (point count, x block, y block), then
// the attribute lines.
void ReadPoints(INT4 code, std::span<const AttributeReader> attributeReaders, const char* location, INT4& errflag,
                INT4& endflag, WorkArea& WORK) {
  if (Stop(errflag)) return;
  double out[3] = {0.0, 0.0, 0.0};
  // Slot 2 with two coordinates fills out[0] to out[2]. The lowest finite double as minimum keeps
  // finite values from being flagged, and the 1 after the capacity lets missing coordinates
  // through. Without arguments the three words stay zero and the item is still written.
  GRDVALS(0, 2, 2, graphargs::kReal, -std::numeric_limits<double>::max(), graphargs::kAtLeast, graphargs::kNoLimit,
          3, 1, out, errflag, endflag, WORK);
  if (Stop(errflag)) return;
  // The polygon limit is tested here rather than passed as GRDVALS's maximum count, so the refusal
  // carries the polygon message. 1800 points pass, 1801 do not.
  if (code == 44 && out[0] > kMostPolygonPoints) return SUBCERR(msg::kTooManyPolygonPoints, errflag, endflag);
  GRQITEM(code, out, 3, WORK);
  if (Failed()) return;
  ReadAttributes(attributeReaders, location, errflag, endflag, WORK);
}

bool MatrixPlot() { return mItemLoaderContext().matrixPlot == 1; }
bool ThreeD() { return mGraphOptions().switches.graphFamily == 3; }

// CLIP (on 1) and NOCLIP (on 0) of region item code.
void SetClipping(INT4 code, INT4 on) {
  // Clipping lives in the option state, one switch per region. For the data region a refused CLIP
  // prints a note and leaves the switch as GRDREGIONSUB set it, which is 0 for matrix plots and 3D
  // graphs; NOCLIP is accepted there too.
  graphopt::GraphOptionState& opt = mGraphOptions();
  if (code == 17) opt.switches.figureClipping = on;
  if (code == 19) opt.legend.clipping = on;
  if (code != 18) return;
  if (on == 1 && MatrixPlot()) return mPutForcedLine("* NOTE * Data clipping is not permitted in a MatrixPlot.");
  if (on == 1 && ThreeD()) return mPutForcedLine("* NOTE * Data clipping is not permitted in 3D graphs.");
  opt.switches.dataClipping = on;
}

// The region's own keywords CLIP and NOCLIP, read after its attribute readers.
void ReadClipping(INT4 code, INT4 mode, INT4& found, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  static constexpr INT4 kPatterns[2] = {0, 0};
  // The keywords are packed four characters each, so CLIP is match 1 and NOCLIP match 2.
  const INT4 k = readers::Match("CLIPNOCL", kPatterns, 2, mode, found, errflag, endflag, WORK);
  // In modes other than kRead the keyword is matched without changing a switch.
  if (k == 0 || mode != readers::kRead) return;
  if (k > 2) return mGraphAssert("GSUB", "182600");
  SetClipping(code, k == 1 ? 1 : 0);
}

// The four values of a region subcommand (x-min, x-max, y-min, y-max), checked and,
// for the data and legend regions, stored; false after a refusal.
bool RegionValues(INT4 code, double v[4], INT4& errflag, INT4& endflag, WorkArea& WORK) {
  for (INT4 i = 1; i <= 4; ++i) v[i - 1] = ARGREAL(i, WORK);
  if (Failed()) return false;
  // Written as a negated "greater than" so that equal limits are refused as well: a region needs
  // some width and height.
  if (!(v[1] > v[0]) || !(v[3] > v[2])) return SUBCERR(msg::kMinimumNotBelowMaximum, errflag, endflag), false;
  if (v[1] > 1.0 || v[3] > 1.0) {
    GCHKRANGE(1, 0.0, 1.0, 1);
    return SUBCERR(kNoFurtherMessage, errflag, endflag), false;
  }
  graphopt::GraphOptionState& opt = mGraphOptions();
  graphopt::RegionDefaults& g = opt.regions;
  if (code == 18) {
    // Checked before it is stored: a refused region leaves the previous one.
    if (!(v[1] - v[0] > g.margins[0] + g.margins[3] + 1e-12) || !(v[3] - v[2] > g.margins[1] + g.margins[4] + 1e-12))
      return SUBCERR(msg::kMarginTooLarge, errflag, endflag), false;
    // The stored arrays keep x in slots 0 and 3 and y in slots 1 and 4, while v runs x-min, x-max,
    // y-min, y-max. Values 0.1 0.9 0.2 0.7 give data[0] = 0.1, data[3] = 0.9, data[1] = 0.2 and
    // data[4] = 0.7.
    g.data[0] = v[0], g.data[3] = v[1], g.data[1] = v[2], g.data[4] = v[3];
  }
  if (code == 19) {
    // Kept for a later LEGEND without arguments, which RegionDefaults answers from these slots.
    // The legend's own state takes just x-min and y-max.
    g.legend[0] = v[0], g.legend[3] = v[1], g.legend[1] = v[2], g.legend[4] = v[3];
    opt.legend.region[0] = v[0];
    opt.legend.region[1] = v[3];
  }
  return true;
}

// The values a region subcommand without arguments writes.
void RegionDefaults(INT4 code, double v[4]) {
  const graphopt::RegionDefaults& g = mGraphOptions().regions;
  // The data region of a graph that is not 3D spans 0.2 to 0.8 both ways; other regions start from
  // the whole figure, 0 to 1. These values go to the item, while the stored data region is not
  // changed.
  const double low = code == 18 && !ThreeD() ? graphopt::F(0.2f) : 0.0;
  const double high = code == 18 && !ThreeD() ? graphopt::F(0.8f) : 1.0;
  v[0] = v[2] = low;
  v[1] = v[3] = high;
  if (code == 19) v[0] = g.legend[0], v[1] = g.legend[3], v[2] = g.legend[1], v[3] = g.legend[4];
}

}  // namespace

void GRDTEXTSUB(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (Stop(errflag)) return;
  if (mArgCount() != 3) return mGraphAssert("GSUB", "007000");
  // The kind of the first argument alone chooses between the two forms.
  if (mArgKind(1) == VT_COL) return TextOfColumns(errflag, endflag, WORK);
  TextOfConstants(errflag, endflag, WORK);
}

void GRDTITLESUB(INT4 code, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (Stop(errflag)) return;
  const INT4 n = mArgCount();
  if (n > 1) return mGraphAssert("GSUB", "077200");
  double reference[3] = {0.0, 0.0, 0.0};
  if (n == 0) {
    // Only the contour commands take a title without text: theirs is made for them.
    if (code != 34 || !(mGraphCommandIs("CONT") || mGraphCommandIs("RSCO")))
      return SUBCERR(msg::kTooFewArguments, errflag, endflag);
  } else {
    if (mArgKind(1) == VT_COL) return mGraphAssert("GSUB", "079600");
    if (!mGraphArgIsText(1)) return SUBCERR(msg::kTextExpected, errflag, endflag);
    // Fills the reference, count and length from slot 1 on. A title without text skips this and
    // keeps three zeros.
    GRDDATA(0, 2, 1, 3, reference, errflag, endflag, WORK);
    if (Stop(errflag)) return;
  }
  GRQITEM(code, reference, 3, WORK);
  if (Failed()) return;
  const AttributeReader attributes[] = {
      TextAttributes(WORK),
      [&WORK](INT4 mode, INT4& found, INT4& e, INT4& end) { GRDJUSTIFY(mode, 1, 0, found, e, end, WORK); }};
  ReadAttributes(attributes, "090400", errflag, endflag, WORK);
}

// The point subcommands differ in item code and attribute reader; ReadPoints makes the entry check
// for them.
void GRDMARKSUB(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  const AttributeReader attributes[] = {
      [&WORK](INT4 mode, INT4& found, INT4& e, INT4& end) { GRDMARKATT(mode, found, e, end, WORK); }};
  ReadPoints(42, attributes, "106200", errflag, endflag, WORK);
}

void GRDLINESUB(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  const AttributeReader attributes[] = {
      [&WORK](INT4 mode, INT4& found, INT4& e, INT4& end) { GRDSYMATT(mode, 1, found, e, end, WORK); }};
  ReadPoints(43, attributes, "122400", errflag, endflag, WORK);
}

void GRDPOLYSUB(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  const AttributeReader attributes[] = {
      [&WORK](INT4 mode, INT4& found, INT4& e, INT4& end) { GRDFILLATT(mode, 1, found, e, end, WORK); }};
  ReadPoints(44, attributes, "141200", errflag, endflag, WORK);
}

void GRDREGIONSUB(INT4 code, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (Stop(errflag)) return;
  const INT4 n = mArgCount();
  if (n != 0 && n != 4) return SUBCERR(msg::kIllegalArgumentCount, errflag, endflag);
  double v[4] = {0.0, 0.0, 0.0, 0.0};
  if (n == 4) {
    if (!RegionValues(code, v, errflag, endflag, WORK)) return;
  } else {
    RegionDefaults(code, v);
  }
  graphopt::GraphOptionState& opt = mGraphOptions();
  // The clipping defaults must be set before the attribute lines are read, because a CLIP or
  // NOCLIP line among them overrides the default. The data region starts clipped except in matrix
  // plots and 3D graphs, and the legend starts unclipped.
  if (code == 17) opt.switches.figureClipping = 1;
  if (code == 18) opt.switches.dataClipping = MatrixPlot() || ThreeD() ? 0 : 1;
  if (code == 19) opt.legend.clipping = 0;
  GRQITEM(code, v, 4, WORK);
  if (Failed()) return;
  std::vector<AttributeReader> attributes = {
      [&WORK](INT4 mode, INT4& found, INT4& e, INT4& end) { GRDFILLATT(mode, 1, found, e, end, WORK); }};
  // The legend also accepts text attributes; the figure and data regions have fill and clipping
  // alone.
  if (code == 19) attributes.push_back(TextAttributes(WORK));
  // The code is captured by value and WORK by reference; the reader is used up within this call.
  attributes.push_back([code, &WORK](INT4 mode, INT4& found, INT4& e, INT4& end) {
    ReadClipping(code, mode, found, e, end, WORK);
  });
  ReadAttributes(attributes, "191800", errflag, endflag, WORK);
}
