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
#include <array>
#include <vector>

#include "qvxstate.h"

class Worksheet;

struct DOEMarks {
  bool factorialStore = false;  // the two-level factorial command hands its terms to the record
  bool noBlocks = false;        // the next stored design gets a Blocks column of ones
  bool rsFit = false;           // an RSRegress of an analyse dialog is queued
  bool contour = false;         // an RSContour of a plot dialog is queued
  bool surface = false;         // an RSSurface of a plot dialog is queued
  INT4 plotColumn = 0;             // temporary column of a queued response-surface plot
  UINT4 contourUnits = kDOECoded;  // units the queued contour plot asks for
  UINT4 surfaceUnits = kDOECoded;  // units the queued surface plot asks for
};

// The last record of each family of create dialogs (0 factorial, 1 response
// surface, 2 mixture), valid while the worksheet they were used in stays current.
inline constexpr UINT4 kDOEDialogFamilies = 3;
struct DOERememberedCopies {
  std::array<DOEDesign, kDOEDialogFamilies> copies{};
  bool valid = false;
  MHWND worksheet = nullptr;  // identity of the worksheet they belong to
};

struct DOECurrentState {
  DOEDesign design{};
  DOEAnalysisSettings analysis{};
  bool custom = false;  // the current design is the worksheet's custom design
  // The current analysis settings are the response-surface settings of the
  // worksheet's two-level design (kept beside its own settings), as after an
  // accepted response-surface analysis of it: they are stored back there.
  bool surfaceSettings = false;
  // The custom-design description (2824 bytes) a define-custom or inner/outer
  // array dialog edits; empty when no such dialog runs.
  std::vector<unsigned char> description;
  DOEMarks marks;
  DOERememberedCopies remembered;
};
DOECurrentState& mDOECurrent();
inline DOEDesign& mDOECurrentDesign() { return mDOECurrent().design; }
inline DOEAnalysisSettings& mDOECurrentAnalysis() { return mDOECurrent().analysis; }

// Clears every one-shot mark.
void mDOEClearMarks();
// The marks as the running command may see them: a command that does not come
// from generated text clears them first, so it finds them clear.
DOEMarks& mDOELiveMarks();

// The start of a create dialog of the family: when the current worksheet is not
// the one the remembered records belong to they become invalid; valid ones give
// the current record the family's copy, invalid ones reset the current record to
// the defaults of a new design and become copies of it.
void mDOEBeginCreate(UINT4 family);
// After a successful create: the family's copy takes the current record and the
// copies are valid.
void mDOEEndCreate(UINT4 family);

// The current records from the worksheet's holder: its custom design when it has
// one and no created design, else its created design (defaults when it has none);
// the analysis settings beside it (fresh ones when absent).
void mDOELoadCurrent(Worksheet& worksheet);
// Puts the current records back into the worksheet's holder, in the created or the
// custom slot as the current design is (the analysis settings into the
// response-surface slot while they are those of a two-level design). A slot that cannot be had is left absent
// and "Out of memory." is shown; 0 then.
MBOOL mDOEStoreCurrent(Worksheet& worksheet);

// "Out of memory." (7300) in a message box: what the design records show when a
// record, the term-name table or a command text cannot be had.
void mDOEOutOfMemory();

// The state records of the design records.
std::span<const StateRecord> mDesignStateRecords();
