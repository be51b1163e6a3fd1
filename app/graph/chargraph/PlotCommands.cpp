// PLOT, LPLOT, MPLOT and TPLOT in character form: the parse reads the columns and
// subcommands into the plot state; the execution gathers the complete rows, chooses
// both scales, turns values into print positions, orders the points and prints the
// plot with OPDRAW.
#include <algorithm>
#include <numeric>
#include <vector>

#include "compute/ArrayTextRoutines.h"
#include "compute/ErrorRecorder.h"
#include "compute/NumericUtils.h"
#include "compute/VariableAccess.h"
#include "graph/chargraph/CharGraphCommands.h"
#include "graph/chargraph/CharPlotDraw.h"
#include "graph/chargraph/CharPlotHelpers.h"
#include "graph/chargraph/CharPlotState.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/SessionSwitches.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "kernels/StableIndexSort.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kSubcommandLimit = 5000;
constexpr double kNotGiven = 1.0E30;  // start bounds at or beyond it are not given

constexpr char kKeywords[] = "LINECURVXINCXSTAYINCYSTASYMBCOLOFILETITLFOOTXLABYLAB";
// LINE and CURVE 2 to 4 arguments; XINCREMENT and YINCREMENT one positive number;
// XSTART and YSTART one or two numbers; the text subcommands read their own line.
constexpr INT4 kPatterns[] = {2451, 2451, 1113, 1211, 1113, 1211, -1, -1, -1, -1, -1, -1, -1};
enum Keyword : INT4 {
  kLine = 1, kCurve, kXIncrement, kXStart, kYIncrement, kYStart, kSymbol, kColor, kFile, kTitle, kFootnote,
  kXLabel, kYLabel
};
constexpr INT4 kKeywordCount = 13;

void GraphicsOnly() { mPutForcedLine("* WARNING * Option available only for graphics plots."); }

// A subcommand whose line the command reads itself ends the list when it ends in ".".
SubcommandVerdict LineEnd() { return subc::LastChar() == '.' ? SubcommandVerdict::kLast : SubcommandVerdict::kAccepted; }

// A text kept past the end of the work area has its error recorded: on the list's
// last line the command ends with it, even at the terminal.
SubcommandVerdict TextEnd(INT4 IERR, INT4 IEND) {
  if (IERR != 0) return SubcommandVerdict::kRetype;
  if (IEND == 0) return SubcommandVerdict::kAccepted;
  return Failed() ? SubcommandVerdict::kStop : SubcommandVerdict::kLast;
}

// START bounds: the low end and, when given, the high end; a high end below the low
// end forgets both.
void StartBounds(double& low, double& high, WorkArea& WORK) {
  low = ARGREAL(1, WORK);
  if (mArgCount() < 2) return;
  high = ARGREAL(2, WORK);
  if (high < low) {
    low = kMissingValue;
    high = -kMissingValue;
    mPutForcedLine("* WARNING * Start bound greater than end.");
  }
}

// A title or footnote beyond the limit.
void TooMany(const char* what, INT4 limit, const char* ignored) {
  mPutText(what);
  OUTINT(limit, 2);
  mPutForcedLine(ignored);
}

// Reads a text into the next free slot of a list.
template <size_t N>
SubcommandVerdict ReadText(std::array<PlotText, N>& list, INT4& count, WorkArea& WORK) {
  INT4 IERR = 0, IEND = 0;
  PlotText text;
  OPTXTRD(text.index, text.length, IERR, IEND, WORK);
  if (IERR == 0 && text.length > 0) list[static_cast<size_t>(count++)] = text;
  return TextEnd(IERR, IEND);
}

SubcommandVerdict Subcommand(CharPlotState& s, INT4 keyword, WorkArea& WORK) {
  INT4 IERR = 0, IEND = 0;
  switch (keyword) {
    case kLine:
    case kCurve: GraphicsOnly(); break;
    case kXIncrement: s.XINC = ARGREAL(1, WORK) * 0.1; break;
    case kXStart: StartBounds(s.HMIN, s.HMAX, WORK); break;
    case kYIncrement: s.YINC = ARGREAL(1, WORK) * 0.1; break;
    case kYStart: StartBounds(s.VMIN, s.VMAX, WORK); break;
    case kSymbol:
      if (s.ITYPE == 1) {
        OPSYMRD(s.symbol, IERR, IEND, WORK);
        return TextEnd(IERR, IEND);
      }
      mPutForcedLine("* WARNING * SYMBOL subcommand available only");
      mPutForcedLine("            for PLOT and GPLOT commands.");
      return LineEnd();
    case kColor:
    case kFile: GraphicsOnly(); return LineEnd();
    case kTitle:
      if (s.titleCount < CharPlotState::kTitleLimit) return ReadText(s.titles, s.titleCount, WORK);
      TooMany("* WARNING * Maximum number of titles is ", CharPlotState::kTitleLimit, ", title ignored");
      return LineEnd();
    case kFootnote:
      if (s.footnoteCount < CharPlotState::kFootnoteLimit) return ReadText(s.footnotes, s.footnoteCount, WORK);
      TooMany("* WARNING * Maximum number of footers is ", CharPlotState::kFootnoteLimit, ", footer ignored");
      return LineEnd();
    case kXLabel:
    case kYLabel: {
      PlotText text;
      OPTXTRD(text.index, text.length, IERR, IEND, WORK);
      if (IERR == 0 && text.length > 0) (keyword == kXLabel ? s.xLabel : s.yLabel) = text;
      return TextEnd(IERR, IEND);
    }
    default: break;
  }
  return SubcommandVerdict::kAccepted;
}

INT4 KindOfWord() {
  if (subc::WordIs("LPLO")) return 2;
  if (subc::WordIs("MPLO")) return 3;
  if (subc::WordIs("TPLO")) return 4;
  return 1;
}

bool CountFits(INT4 kind, INT4 n) {
  switch (kind) {
    case 1: return n == 2;
    case 3: return n >= 4 && n <= 18 && n % 2 == 0;
    default: return n == 3;
  }
}

// Both columns have rows and equally many; the row count.
INT4 PairRows(INT4 a, INT4 b) {
  const INT4 na = mFGetRCRowCt(VT_COL, a, 0);
  const INT4 nb = mFGetRCRowCt(VT_COL, b, 0);
  if (na < 1 || nb < 1) {
    REPERR(msg::kNoDataInColumn, sev::kSevere);
    return 0;
  }
  if (na != nb) {
    REPERR(msg::kColumnLengthsNotEqual, sev::kSevere);
    return 0;
  }
  return na;
}

// Checks the columns and counts the rows of all pairs.
INT4 OPSIZE(WorkArea& WORK) {
  CharPlotState& s = mCharPlotState();
  s.YMIN = s.XMIN = kMissingValue;
  s.YMAX = s.XMAX = -kMissingValue;
  INT4 total = PairRows(s.IYCOL, s.IXCOL);
  if (total == 0) return 0;
  if (s.ITYPE == 2 || s.ITYPE == 4) {
    if (PairRows(s.IYCOL, s.ISCOL) == 0) return 0;
  }
  for (INT4 k = 1; k < s.NXYPR; ++k) {
    const INT4 rows = PairRows(s.pairY[static_cast<size_t>(k)], s.pairX[static_cast<size_t>(k)]);
    if (rows == 0) return 0;
    double low = 0.0, high = 0.0;
    CMINMX(s.pairX[static_cast<size_t>(k)], low, high, WORK);
    s.XMIN = std::min(s.XMIN, low);
    s.XMAX = std::max(s.XMAX, high);
    total += rows;
  }
  return total;
}

// Appends the complete rows of every pair with their symbol values.
void OPGATHER(INT4 total, WorkArea& WORK) {
  CharPlotState& s = mCharPlotState();
  s.IST1.clear();
  s.IST2.clear();
  s.ISTL.clear();
  s.IST1.reserve(static_cast<size_t>(total));
  s.IST2.reserve(static_cast<size_t>(total));
  if (s.ITYPE != 1) s.ISTL.reserve(static_cast<size_t>(total));
  if (s.ITYPE == 4) {
    double mean = 0.0, sd = 0.0;
    MEANSD(s.ISCOL, 0, mean, sd, WORK);
    if (mErrorCount() > 0) return;
    s.classBounds = {mean - sd, mean, mean + sd};
  }
  for (INT4 k = 0; k < s.NXYPR; ++k) {
    const INT4 yc = s.pairY[static_cast<size_t>(k)], xc = s.pairX[static_cast<size_t>(k)];
    const INT4 rows = mFGetRCRowCt(VT_COL, yc, 0);
    const double* y = WORK.Words(mFGetRCAddress(VT_COL, yc, 0) + 1);
    const double* x = WORK.Words(mFGetRCAddress(VT_COL, xc, 0) + 1);
    const double* third = s.ITYPE == 2 || s.ITYPE == 4 ? WORK.Words(mFGetRCAddress(VT_COL, s.ISCOL, 0) + 1) : nullptr;
    for (INT4 r = 0; r < rows; ++r) {
      if (y[r] == kMissingValue || x[r] == kMissingValue || (s.ITYPE == 4 && third[r] == kMissingValue)) {
        ++s.missing;
        continue;
      }
      s.IST1.push_back(y[r]);
      s.IST2.push_back(x[r]);
      s.YMIN = std::min(s.YMIN, y[r]);
      s.YMAX = std::max(s.YMAX, y[r]);
      s.XMIN = std::min(s.XMIN, x[r]);
      s.XMAX = std::max(s.XMAX, x[r]);
      switch (s.ITYPE) {
        case 2: s.ISTL.push_back(third[r]); break;
        case 3: s.ISTL.push_back(k + 1); break;
        case 4: {
          const double t = third[r];
          s.ISTL.push_back(t < s.classBounds[0] ? 1 : t < s.classBounds[1] ? 2 : t < s.classBounds[2] ? 3 : 4);
          break;
        }
        default: break;
      }
    }
  }
  s.NTOT = static_cast<INT4>(s.IST1.size());
}

// Turns values into print positions: odd vertical positions (two scale indexes to a
// printed line) and horizontal positions from 1 at index IXLOW.
void OPPOS() {
  CharPlotState& s = mCharPlotState();
  const double yBase = (s.IYLOW - 1) * s.YINC + s.YREF;
  const double xBase = (s.IXLOW - 1) * s.XINC + s.XREF;
  for (double& y : s.IST1) y = OROUND((y - yBase) / s.YINC + 1.0, 2.0) - 1.0;
  for (double& x : s.IST2) x = OROUND((x - xBase) / s.XINC, 1.0);
}

// Orders the points ascending by vertical position and, within one, by horizontal
// position; equal points keep their row order.
void OPSORT() {
  CharPlotState& s = mCharPlotState();
  const INT4 n = s.NTOT;
  std::vector<INT4> order(static_cast<size_t>(n)), scratch(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), 1);
  OMSORT(s.IST2.data(), order.data(), scratch.data(), n);
  OMSORT(s.IST1.data(), order.data(), scratch.data(), n);
  auto gather = [&order](std::vector<double>& v) {
    if (v.empty()) return;
    std::vector<double> sorted(v.size());
    for (size_t i = 0; i < order.size(); ++i) sorted[i] = v[static_cast<size_t>(order[i] - 1)];
    v.swap(sorted);
  };
  gather(s.IST1);
  gather(s.IST2);
  gather(s.ISTL);
}

}  // namespace

CharPlotState& mCharPlotState() {
  static CharPlotState state;
  return state;
}

namespace {

// The command's options: the plot state as the parse leaves it, which the
// execution gives the drawer.
struct PlotOptions : CommandOptions {
  CharPlotState plot;
};

// The command line and its subcommands.
void ReadCommand(CharPlotState& s, WorkArea& WORK) {
  ParsedCommand& pc = mParsedCommand();
  pc.SkipExecution = 0;
  s.ITYPE = KindOfWord();
  s.NSPACX = s.NSPX = mSessionSwitches().CharGraphWidth;
  s.NSPACY = mSessionSwitches().CharGraphHeight;
  s.NSPY = 2 * s.NSPACY - 1;
  const INT4 n = mArgCount();
  bool columns = true;
  for (INT4 i = 1; i <= n; ++i) columns = columns && mArgKind(i) == VT_COL;
  if (!columns || !CountFits(s.ITYPE, n)) {
    REPERR(msg::kIllegalArgumentCount, sev::kSevere);
    s.failed = true;
    return;
  }
  s.NXYPR = s.ITYPE == 3 ? n / 2 : 1;
  for (INT4 k = 0; k < s.NXYPR; ++k) {
    s.pairY[static_cast<size_t>(k)] = mArgRef(2 * k + 1);
    s.pairX[static_cast<size_t>(k)] = mArgRef(2 * k + 2);
  }
  s.IYCOL = s.pairY[0];
  s.IXCOL = s.pairX[0];
  if (s.ITYPE == 2 || s.ITYPE == 4) s.ISCOL = mArgRef(3);
  if (!mSubcommandsFollow()) return;
  const SubcommandEnd end =
      mReadSubcommands(kKeywords, kPatterns, kKeywordCount, [&](INT4 keyword) { return Subcommand(s, keyword, WORK); },
                       WORK, SubcommandPreset::kCharGraph, {kSubcommandLimit, kListJustEnds});
  if (end != SubcommandEnd::kDone) s.failed = true;
}

}  // namespace

std::unique_ptr<CommandOptions> PLOTPARSE(WorkArea& WORK) {
  auto options = std::make_unique<PlotOptions>();
  ReadCommand(options->plot, WORK);
  if (options->plot.failed || mParsedCommand().SkipExecution == 1 || mErrorCount() > 0) return nullptr;
  return options;
}

void PLOTEXEC(WorkArea& WORK, CommandOptions& options) {
  CharPlotState& s = mCharPlotState();
  s = mOptionsOf<PlotOptions>(options).plot;
  const INT4 total = OPSIZE(WORK);
  if (mErrorCount() > 0) return;
  OPGATHER(total, WORK);
  if (mErrorCount() > 0) return;
  if (s.NTOT == 0) {
    mPutError("All data rows contain missing data");
    return;
  }
  INT4 mode = 0;
  if (s.HMIN < kNotGiven) {
    s.XMIN = s.HMIN;
    mode = 1;
  }
  if (s.HMAX > -kNotGiven) s.XMAX = s.HMAX;
  OSCALE(mode, s.XMIN, s.XMAX, s.NSPX, s.XINC, s.XREF, s.IXLOW, s.IXHIGH);
  mode = 0;
  if (s.VMIN < kNotGiven) {
    s.YMIN = s.VMIN;
    mode = 1;
  }
  if (s.VMAX > -kNotGiven) s.YMAX = s.VMAX;
  OSCALE(mode, s.YMIN, s.YMAX, s.NSPY, s.YINC, s.YREF, s.IYLOW, s.IYHIGH);
  OPPOS();
  OPSORT();
  SHOWSESS();
  PUTTITLE();
  OPDRAW(WORK);
}
