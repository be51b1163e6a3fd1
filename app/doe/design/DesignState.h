// The design records the design dialogs, the command-text builders and the design
// commands work on, one design at a time: the current design record and analysis
// settings record (working copies of the current worksheet's holder entries, or
// of a dialog's temporary record), whether the current design is the worksheet's
// custom design, and the one-shot marks that carry facts from generated command
// text to the commands it runs.
//
// A mark lives only while the generated text it was set with runs: the Session
// window clears every mark when that text is done and when a command that does not
// come from generated text starts, so a typed command always finds them clear.
#pragma once
#include "doe/design/AnalysisSettings.h"
#include "doe/design/DesignRecord.h"
#include "qvxstate.h"

class Worksheet;

struct DOEMarks {
  bool factorialStore = false;  // the two-level factorial command hands its terms to the record
  bool noBlocks = false;        // the next stored design gets a Blocks column of ones
  bool rsFit = false;           // an RSRegress of an analyse dialog is queued
  bool contour = false;         // an RSContour of a plot dialog is queued
  bool surface = false;         // an RSSurface of a plot dialog is queued
  INT4 plotColumn = 0;          // temporary column of a queued response-surface plot
  UINT4 plotUnits = kDOECoded;  // units the queued plot asks for
};

struct DOECurrentState {
  DOEDesign design{};
  DOEAnalysisSettings analysis{};
  bool custom = false;  // the current design is the worksheet's custom design
  DOEMarks marks;
};
DOECurrentState& mDOECurrent();
inline DOEDesign& mDOECurrentDesign() { return mDOECurrent().design; }
inline DOEAnalysisSettings& mDOECurrentAnalysis() { return mDOECurrent().analysis; }

// Clears every one-shot mark.
void mDOEClearMarks();
// The marks as the running command may see them: a command that does not come
// from generated text clears them first, so it finds them clear.
DOEMarks& mDOELiveMarks();

// The current records from the worksheet's holder: its custom design when it has
// one and no created design, else its created design (defaults when it has none);
// the analysis settings beside it (fresh ones when absent).
void mDOELoadCurrent(Worksheet& worksheet);
// Puts the current records back into the worksheet's holder, in the created or the
// custom slot as the current design is.
void mDOEStoreCurrent(Worksheet& worksheet);

// The state records of the design records.
std::span<const StateRecord> mDesignStateRecords();
