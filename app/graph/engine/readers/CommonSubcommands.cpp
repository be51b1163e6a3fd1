// The common graph subcommands (see CommonSubcommands.h).
#include "graph/engine/readers/CommonSubcommands.h"

#include <algorithm>
#include <array>
#include <string>

#include "graph/engine/EngineAssert.h"
#include "graph/engine/GroupPlots.h"
#include "graph/engine/layout/GraphFileCommands.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/readers/AnnotationReaders.h"
#include "graph/engine/readers/AttributeReaders.h"
#include "graph/engine/readers/FrameReaders.h"
#include "graph/engine/readers/ReaderSupport.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/scale/DateTimeScale.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/Subcommands.h"
#include "qvxmessages.h"

namespace {

// Passed to SUBCERR after GCHKRANGE has dealt with the range message, so that the line is still
// refused through the usual routine.
constexpr INT4 kNoFurtherMessage = -1;

constexpr INT4 kCount = 30;
// Four characters per keyword, blank-filled where shorter, as in "MIN " and "MAX ". The order is
// shared with kPatterns and the Keyword enum, so a new keyword must go into the same place in all
// three and raise kCount.
constexpr char kKeywords[] =
    "FRAMNOFRAXISTICKGRIDREFETEXTTITLFOOTMARKLINEPOLYOVERNOOVSAMEASPEFIGUDATALEGENOLEMARGMINIMIN MAXIMAX GSAVTRANWTITSCANSCFR";
constexpr INT4 kPatterns[kCount] = {0,    116,  1351, 1951, 1156, 2951, 13361, 10118, 11118, 2961,
                                    2961, 2961, 0,    0,    216,  2213, 412,   412,   412,   0,
                                    4412, 2218, 2218, 2218, 2218, 10119, 0,    11118, 0,     0};
// The values are the 1-based positions in kKeywords, so the number returned by Match can be
// compared with them directly.
enum Keyword : INT4 {
  kFram = 1, kNofr, kAxis, kTick, kGrid, kRefe, kText, kTitl, kFoot, kMark, kLine, kPoly, kOver, kNoov, kSame,
  kAspe, kFigu, kData, kLege, kNole, kMarg, kMini, kMin, kMaxi, kMax, kGsav, kTran, kWtit, kScan, kScfr
};

// The keywords each reading mode refuses, tested in this order (the first mode
// that applies wins).
constexpr std::array kControlChartRefused = {kFram, kNofr, kOver, kNoov, kSame, kLege, kNole, kMarg, kTran};
constexpr std::array kMatrixPlotRefused = {kOver, kNoov, kSame, kMini, kMin, kMaxi, kMax, kTran, kScan};
constexpr std::array kThreeDRefused = {kFram, kNofr, kAxis, kTick, kGrid, kRefe, kText, kMark,
                                       kLine, kPoly, kOver, kSame, kTran, kScan, kScfr};

template <size_t N>
bool Contains(const std::array<Keyword, N>& list, INT4 k) {
  return std::find(list.begin(), list.end(), k) != list.end();
}

// Picks one table by the state of the graph and looks in that table alone; a graph in none of
// these modes refuses nothing here. The RSCO command has a further refusal in GSUBCMDS.
bool Refused(INT4 k) {
  const graphopt::GraphSwitches& s = mGraphOptions().switches;
  if (s.controlChart != 0) return Contains(kControlChartRefused, k);
  if (mItemLoaderContext().matrixPlot == 1) return Contains(kMatrixPlotRefused, k);
  if (s.graphFamily == 3) return Contains(kThreeDRefused, k);
  return false;
}

// For refusals whose text has no message number: the text is put out first, then SUBCERR is called
// with kUnnumbered to set the flags.
void ErrorLine(const char* text, INT4& errflag, INT4& endflag) {
  mPutError(text);
  SUBCERR(msg::kUnnumbered, errflag, endflag);
}

// SAME [a [b]]: bit 1 the first axis, bit 2 the second (exchanged under TRANSPOSE).
void Same(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  graphopt::GraphSwitches& s = mGraphOptions().switches;
  INT4 code = 0;
  for (INT4 i = 1; i <= mArgCount(); ++i) {
    const INT4 a = ARGINT(i, WORK);
    if (Failed()) return;
    if (a != 1 && a != 2) {
      // The range message gives the limits 1 and 2. Returning here leaves sameAxes as it was,
      // since the code is stored after the whole line has passed.
      GCHKRANGE(2, 1.0, 2.0, 1);
      return SUBCERR(kNoFurtherMessage, errflag, endflag);
    }
    // Under TRANSPOSE 3 - a exchanges the axes: SAME 1 gives axis 2 and so code 2. The axis number
    // doubles as its bit, so SAME 1 2 gives 1 | 2 = 3 either way, and a repeated axis changes
    // nothing.
    const INT4 axis = s.transpose == 1 ? 3 - a : a;
    code |= axis;
  }
  // Refused after OVERLAY, which keeps its own code.
  if (s.overlay == 1 && code < 3)
    return ErrorLine("SAME, SAME 1, and SAME 2 are not valid following OVERLAY.", errflag, endflag);
  s.sameAxes = code;
}

// Without an argument noDefaultFrame is set and noFrame cleared; with the argument 1 both are set.
// Any other value is refused before either switch changes.
void Noframe(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  graphopt::GraphSwitches& s = mGraphOptions().switches;
  if (mArgCount() == 0) {
    s.noDefaultFrame = 1;
    s.noFrame = 0;
    return;
  }
  const INT4 a = ARGINT(1, WORK);
  if (Failed()) return;
  if (a != 1) {
    GCHKRANGE(2, 1.0, 1.0, 1);
    return SUBCERR(kNoFurtherMessage, errflag, endflag);
  }
  s.noDefaultFrame = 1;
  s.noFrame = 1;
}

// The keywords GSUBCMDS and GANNOTSUB share: true when k was one of them.
bool Annotation(INT4 k, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  // The comma expressions call the reader and then yield true, which means that the keyword was
  // handled, not that the line was accepted; a refusal shows in errflag. TITL and FOOT share one
  // reader and differ in the code passed, 34 or 36.
  switch (k) {
    case kText: return GRDTEXTSUB(errflag, endflag, WORK), true;
    case kTitl: return GRDTITLESUB(34, errflag, endflag, WORK), true;
    case kFoot: return GRDTITLESUB(36, errflag, endflag, WORK), true;
    case kMark: return GRDMARKSUB(errflag, endflag, WORK), true;
    case kLine: return GRDLINESUB(errflag, endflag, WORK), true;
    case kPoly: return GRDPOLYSUB(errflag, endflag, WORK), true;
    case kWtit: return GRDWTITLE(errflag, endflag, WORK), true;
    default: return false;
  }
}

// The frame, scale and region keywords: true when k was one of them.
bool FrameAndRegions(INT4 k, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  // FIGU, DATA and LEGE share one reader and differ in the code 17, 18 or 19; the long and short
  // spellings of the minimum and maximum lead to the same reader.
  switch (k) {
    case kAxis: return GRDAXIS(errflag, endflag, WORK), true;
    case kTick: return GRDTICK(errflag, endflag, WORK), true;
    case kGrid: return GRDGRID(errflag, endflag, WORK), true;
    case kRefe: return GRDREFE(errflag, endflag, WORK), true;
    case kAspe: return GRDASPECT(errflag, endflag, WORK), true;
    case kFigu: return GRDREGIONSUB(17, errflag, endflag, WORK), true;
    case kData: return GRDREGIONSUB(18, errflag, endflag, WORK), true;
    case kLege: return GRDREGIONSUB(19, errflag, endflag, WORK), true;
    case kMarg: return GRDMARGIN(errflag, endflag, WORK), true;
    case kMini:
    case kMin: return GRDMIN(errflag, endflag, WORK), true;
    case kMaxi:
    case kMax: return GRDMAX(errflag, endflag, WORK), true;
    default: return false;
  }
}

// Tries the two keyword groups first and handles the rest in the switch. Together they cover all
// 30 keywords, so the default case is reached only by a number outside the table.
void Act(INT4 k, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (Annotation(k, errflag, endflag, WORK) || FrameAndRegions(k, errflag, endflag, WORK)) return;
  graphopt::GraphOptionState& opt = mGraphOptions();
  graphopt::GraphSwitches& s = opt.switches;
  switch (k) {
    case kFram:
      s.noDefaultFrame = 0;
      s.noFrame = 0;
      return;
    case kNofr:
      return Noframe(errflag, endflag, WORK);
    case kOver:
      s.overlay = 1;
      // Both axis bits are set before the nested lines are read, so a SAME that follows is tested
      // against the overlay. Nested reading is skipped when endflag is already set.
      s.sameAxes = 3;
      if (endflag == 0) GRDOVERLAY(errflag, endflag, WORK);
      return;
    case kNoov:
      s.overlay = 0;
      // Also drops axis bits that an earlier SAME had stored, not just those set by OVERLAY.
      s.sameAxes = 0;
      return;
    case kSame:
      return Same(errflag, endflag, WORK);
    case kNole:
      opt.legend.second[1] = 1;
      return;
    case kTran:
      // The switch takes effect as later lines are read: Same exchanges axis numbers at that
      // moment, so a SAME read before TRANSPOSE would keep unexchanged axes.
      if (s.otherSubcommandSeen == 1)
        return ErrorLine("TRANSPOSE must be specified before all other subcommands.", errflag, endflag);
      s.transpose = 1;
      return;
    case kScan:
      opt.regions.scan = 1;
      return;
    case kScfr:
      opt.regions.scframe = 1;
      return;
    case kGsav:
      GSAVESUB(errflag, endflag, WORK);
      return;
    default:
      mGraphAssert("GSUBUTIL", "466800");
      s.noDefaultFrame = 0;
      s.noFrame = 0;
  }
}

}  // namespace

// Matches the line against the common table, records that a subcommand was seen, applies the
// refusals for the current graph, and then lets Act carry it out.
void GSUBCMDS(INT4 mode, INT4& found, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  const INT4 k = readers::Match(kKeywords, kPatterns, kCount, mode, found, errflag, endflag, WORK);
  if (k == 0) return;
  graphopt::GraphSwitches& s = mGraphOptions().switches;
  // The title keywords and TRANSPOSE itself do not count, so TITL followed by TRAN is accepted
  // while GRID followed by TRAN is refused. The switch is set before the refusal test, so a
  // refused keyword counts too.
  if (k != kTran && k != kTitl && k != kFoot && k != kWtit) s.otherSubcommandSeen = 1;
  const bool responseSurface = mGraphCommandIs("RSCO") && (k == kOver || k == kNoov || k == kSame);
  if (k > kCount) {
    mGraphAssert("GSUBUTIL", "466800");
    s.noDefaultFrame = 0;
    s.noFrame = 0;
    return;
  }
  // A keyword that is in the table but not allowed for this graph gets the unknown subcommand
  // message, and its arguments are not acted on.
  if (Refused(k) || responseSurface) return SUBCERR(msg::kUnknownSubcommand, errflag, endflag);
  Act(k, errflag, endflag, WORK);
}

// Reads the annotation keywords alone, with the same patterns as in the common table. Unlike
// GSUBCMDS it applies no refusal by graph mode and leaves otherSubcommandSeen unchanged.
void GANNOTSUB(INT4 mode, INT4& found, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  static constexpr char kAnnotation[] = "TEXTTITLFOOTMARKLINEPOLYWTIT";
  static constexpr INT4 kAnnotationPatterns[7] = {13361, 10118, 11118, 2961, 2961, 2961, 11118};
  const INT4 k = readers::Match(kAnnotation, kAnnotationPatterns, 7, mode, found, errflag, endflag, WORK);
  if (k == 0) return;
  // The table's keywords in the order of the common table's: TEXT to POLY, then WTITLE.
  static constexpr Keyword kCommon[7] = {kText, kTitl, kFoot, kMark, kLine, kPoly, kWtit};
  if (k > 7) {
    mGraphAssert("GSUBUTIL", "534800");
    Annotation(kText, errflag, endflag, WORK);
    return;
  }
  // Converts the position in the short table to the common one: WTIT is 7 here but 28 there, and
  // Annotation expects the common number.
  Annotation(kCommon[k - 1], errflag, endflag, WORK);
}

// The empty list means that no attribute readers are passed for the nested level.
void GRDOVERLAY(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (endflag == 1 || Failed()) return;
  readers::ReadNested({}, errflag, endflag, WORK, "GSUB", "258800");
}

void GRDXYSAME(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (Failed()) return;
  // Set before the endflag test, so the shared range applies even when no nested lines follow; in
  // that case just the reading of XYMIN and XYMAX is skipped.
  mGraphOptions().regions.xySame = 1;
  if (endflag == 1) return;
  // The lambda supplies WORK, which GRDXYMINMAX needs but the reader signature lacks. It holds a
  // reference, so it must not outlive this call.
  const readers::AttributeReader minMax[] = {[&WORK](INT4 mode, INT4& found, INT4& e, INT4& end) {
    GRDXYMINMAX(mode, found, e, end, WORK);
  }};
  readers::ReadNested(minMax, errflag, endflag, WORK, "GFREAD", "534000");
}


