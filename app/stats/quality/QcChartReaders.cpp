// The readers of the high-resolution chart's graph options: the STAMP row, the
// option lines of SLIMITS and TEST, and CONNECT (see QcChartGraph.h).
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/elements/LineElements.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/readers/ArgumentReaders.h"
#include "graph/engine/readers/AttributeReaders.h"
#include "graph/engine/readers/ReaderSupport.h"
#include "graph/engine/request/RequestBuilder.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "interp/ParsedCommand.h"
#include "interp/Subcommands.h"
#include "qvxmessages.h"
#include "qvxservice.h"
#include "stats/quality/QcChartGraph.h"
#include "worksheet/VariableRef.h"

namespace {

using readers::AttributeReader;

void Check(const char* location) {
  OUTASSERT(FSTRING{const_cast<char*>("QCHARTRD"), 8}, 8, FSTRING{const_cast<char*>(location), 6}, 6);
}

// One option line of a table of the chart's own; the keyword number (from 1) or
// 0 for nothing to do.
INT4 OwnLine(const char* keywords, const INT4* codes, INT4 count, INT4 mode, INT4& found, INT4& errflag,
             INT4& endflag, WorkArea& WORK, const char* location) {
  const INT4 k = readers::Match(keywords, codes, count, mode, found, errflag, endflag, WORK);
  if (k > count) Check(location);
  return k;
}

}  // namespace

void QCSTAMPRD(ChartOptions& o, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  const INT4 column = mArgRef(1);
  // Before any data column (a subgroup chart's line without arguments) there are no
  // rows to match: the stamp is read and the command refused when the lines end.
  if (o.COLS.empty()) {
    o.STAMPNODATA = 1;
  } else if (mFGetRCRowCt(VT_COL, column, 0) != mFGetRCRowCt(VT_COL, o.COLS.front(), 0)) {
    return SUBCERR(msg::kColumnLengthsNotEqual, errflag, endflag);
  }
  const double value = column;
  GRQITEM(54, &value, 1, WORK);
  static constexpr char kKeywords[] = "LABECOLOSIZEFONT";
  static constexpr INT4 kCodes[4] = {11119, 1114, 1111, 1114};
  static constexpr INT4 kOptions[4] = {107, 506, 507, 508};
  const std::vector<AttributeReader> options = {[&](INT4 mode, INT4& found, INT4& e, INT4& end) {
    const INT4 k = OwnLine(kKeywords, kCodes, 4, mode, found, e, end, WORK, "529400");
    if (k == 0 || k > 4) return;
    if (k > 1) return readers::ListOption(mode, kOptions[k - 1], k == 3 ? 1 : 2, 1, e, end, WORK);
    double out[4] = {107.0, 0.0, 0.0, 0.0};
    GRDDATA(0, 3, 1, 4, out, e, end, WORK);
    if (e > 0 || Failed() || mode != readers::kRead) return;
    readers::Option(out, WORK);
  }};
  if (readers::ReadItemLines(options, errflag, endflag, WORK, "QCHARTRD", "529400") && errflag == 0 && !Failed())
    o.STAMPGIVEN = 1;
}

void QCSLIMRD(ChartOptions& o, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (errflag != 0 || Failed()) return;
  GRSTCONT();
  // Read outside CONNECT, the chart's line is its limit lines' item.
  ChartCallbacks chart(o);
  const ServiceOverride<ControlChartAxes> installed(mControlChartAxes, mSetControlChartAxes, chart);
  // The fixed values of a line item: no grouping columns.
  const double grouping[2] = {0.0, 0.0};
  GRQITEM(mControlChartAxes().CHARTCONNCODE(), grouping, 2, WORK);
  static constexpr char kKeywords[] = "UPPELOWE";
  static constexpr INT4 kCodes[2] = {1118, 1118};
  const std::vector<AttributeReader> options = {
      [&](INT4 mode, INT4& found, INT4& e, INT4& end) { GRDSYMATT(mode, 2, found, e, end, WORK); },
      [&](INT4 mode, INT4& found, INT4& e, INT4& end) {
        const INT4 k = OwnLine(kKeywords, kCodes, 2, mode, found, e, end, WORK, "545700");
        if (k == 0 || mode != readers::kRead) return;
        const double bound = ARGREAL(1, WORK);
        if (Failed()) return;
        (k == 2 ? o.SLIMLOWER : o.SLIMUPPER) = bound;
      }};
  readers::ReadItemLines(options, errflag, endflag, WORK, "QCHARTRD", "545700");
}

void QCTESTSTORERD(ChartOptions& o, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (errflag != 0 || endflag == 1 || Failed()) return;
  static constexpr INT4 kCodes[1] = {2220};
  const std::vector<AttributeReader> options = {[&](INT4 mode, INT4& found, INT4& e, INT4& end) {
    const INT4 k = OwnLine("STOR", kCodes, 1, mode, found, e, end, WORK, "588300");
    if (k == 0 || mode != readers::kRead) return;
    o.TESTSTORE = {mArgRef(1), mArgRef(2)};
  }};
  readers::ReadNested(options, errflag, endflag, WORK, "QCHARTRD", "588300");
}

void QCCONNRD(ChartOptions& o, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  ChartCallbacks chart(o);
  chart.connectReading = 1;
  const ServiceOverride<ControlChartAxes> installed(mControlChartAxes, mSetControlChartAxes, chart);
  GCONNRD(0, 0, errflag, endflag, WORK);
}
