// The analyse, display, inner/outer array, define-custom, modify, plot and
// optimizer entry points of the design menu (see DesignEntryPoints.h).
//
// An entry point loads the worksheet's design into the current records, checks
// the design columns, keeps backups of what the dialog may change (the records,
// the term-name table, the custom-design description, the plot settings) and runs
// the dialog. Every way out other than an accepted OK (Cancel, a refused accept,
// memory running out) puts the backups back, so the worksheet's records are as
// before; the response-surface view of a two-level design never stays behind.
#include "doe/dialogs/DesignEntryPoints.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>

#include "doe/design/DesignCheck.h"
#include "doe/design/DesignState.h"
#include "doe/design/DesignTerms.h"
#include "doe/design/PlotSettings.h"
#include "doe/dialogs/AnalyzeCommandText.h"
#include "doe/dialogs/AnalyzeDialogs.h"
#include "doe/dialogs/CustomDesignAccept.h"
#include "doe/dialogs/ArrayFitDialogs.h"
#include "doe/dialogs/DesignMenu.h"
#include "doe/dialogs/DesignSort.h"
#include "doe/dialogs/DisplayDialogs.h"
#include "doe/dialogs/LaterDesignDialogs.h"
#include "doe/dialogs/PlotCommandText.h"
#include "qvxbase.h"
#include "resources/ProgramStrings.h"
#include "worksheet/DOEHolder.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

constexpr UINT4 kBoxExclamation = 0x30;

bool IsTwoLevel(UINT4 kind) { return kind <= kDOEPlackettBurman; }
bool IsMixture(UINT4 kind) { return kind == kDOESimplexCentroid || kind == kDOESimplexLattice; }

void SetWord(DOEBlock& block, size_t i, UINT4 w) {
  if (block.size() >= 4 * (i + 1)) std::memcpy(block.data() + 4 * i, &w, 4);
}


// The design check; what it reads back from the columns goes into the holder.
bool Check(Worksheet& worksheet, bool levels) {
  const MBOOL valid = mDOECheckDesign(worksheet.designHolder, levels);
  mDOEStoreCurrent(worksheet);
  return valid != 0;
}

// What a dialog may change of the worksheet's design records.
struct Backups {
  DOEDesign design{};
  DOEAnalysisSettings analysis{};
  DOEBlock description;
  std::unique_ptr<DOETermNames> names;
  bool custom = false;
  bool surfaceView = false;
};

Backups Backup(const DOEHolder& holder) {
  const DOECurrentState& current = mDOECurrent();
  Backups b;
  b.design = current.design;
  b.analysis = current.analysis;
  b.custom = current.custom;
  b.description = holder.customDefinition;
  if (holder.termNames) b.names = std::make_unique<DOETermNames>(*holder.termNames);
  return b;
}

// The records as they were, in the current records and in the holder.
void Restore(Worksheet& worksheet, const Backups& b) {
  DOECurrentState& current = mDOECurrent();
  DOEHolder& holder = worksheet.designHolder;
  current.design = b.design;
  current.analysis = b.analysis;
  current.custom = b.custom;
  current.surfaceSettings = false;
  if (b.custom) holder.customDefinition = b.description;
  current.description = b.custom ? holder.customDefinition : DOEBlock{};
  holder.termNames.reset();
  if (b.names) holder.termNames = std::make_unique<DOETermNames>(*b.names);
  mDOEStoreCurrent(worksheet);
}

// The response-surface view of a two-level design: a central composite design of
// the same factors with the default response-surface terms, and the analysis
// settings of its last accepted response-surface analysis (fresh ones before).
void EnterSurfaceView(DOEHolder& holder, Backups& b) {
  DOECurrentState& current = mDOECurrent();
  DOEDesign& d = current.design;
  b.surfaceView = true;
  d.u4DesignKind = kDOECentralComposite;
  d.i4Terms = 0;
  std::fill(std::begin(d.ai4Term), std::end(d.ai4Term), 0);
  if (!holder.rsAnalyzed) {
    current.analysis = DOEAnalysisSettings{};
    current.analysis.dEffectsAlpha = 0.1;
    current.analysis.bCodedUnits = 1;
    current.analysis.u2TermsOrder = 3;
    holder.surfaceModels = std::make_unique<DOEStoredModelList>();
  }
  mDOEInitTermList(holder, false);
  if (holder.rsAnalyzed && holder.twoLevelRSAnalysis.size() == sizeof(DOEAnalysisSettings)) {
    current.analysis = mDOEAnalysisFromBytes(holder.twoLevelRSAnalysis);
    current.surfaceSettings = true;
  }
  if (current.custom) SetWord(current.description, 0, 1);
}

// After the response-surface view: the two-level records back in the holder, the
// response-surface settings kept beside them when the dialog was accepted.
void LeaveSurfaceView(Worksheet& worksheet, const Backups& b, bool accepted) {
  DOEHolder& holder = worksheet.designHolder;
  const DOEAnalysisSettings surface = mDOECurrentAnalysis();
  if (accepted) {
    holder.rsAnalyzed = true;
    holder.twoLevelRSAnalysis = mDOEAnalysisBytes(surface);
  }
  Restore(worksheet, b);
  // The response-surface settings stay current for the fit the queued text runs,
  // which converts the factor columns to their units and stores the records: into
  // their own slot, never over the two-level design's settings.
  if (accepted) {
    mDOECurrentAnalysis() = surface;
    mDOECurrent().surfaceSettings = true;
  }
}

void OutOfMemory(Worksheet& worksheet, const Backups& b) {
  mDOEOutOfMemory();
  Restore(worksheet, b);
}

// The plot settings slots a plot command edits.
std::vector<size_t> PlotSlots(UINT4 command) {
  if (command == kDOEFactorialPlots) return {kDOEMainPlotSlot, kDOECubePlotSlot, kDOEInteractionPlotSlot};
  if (command == kDOESurfacePlots) return {kDOEContourPlotSlot, kDOESurfacePlotSlot};
  return {kDOEOverlaidPlotSlot};
}

// A plot settings record the dialog filled for a plot that is drawn: a factorial
// plot needs a response and at least one factor.
bool SwitchedOn(size_t slot, const DOEBlock& block) {
  if (slot < kDOEContourPlotSlot) {
    const DOEFactPlotSettings plot = mDOEFactPlotFromBytes(block);
    return plot.bDrawPlot && plot.u4Responses > 0 && plot.u4FactorsChosen > 0;
  }
  const DOERSPlotSettings plot = mDOERSPlotFromBytes(block);
  return slot == kDOEOverlaidPlotSlot || (plot.bDrawPlot && plot.u2Response > 0);
}

}  // namespace

// Common steps 1 and 2: the worksheet's design into the current records (its
// custom design with its description when it has no created one); message 7472
// without a design.
Worksheet* mDOELoadWorksheetDesign() {
  Worksheet* worksheet = mGetCurrentWorksheet();
  if (!worksheet) return nullptr;
  DOEHolder& holder = worksheet->designHolder;
  if (!holder.HasDesign() && !holder.HasCustomDesign()) {
    mMessageBox(mProgramString(IDS_DOE_NO_DESIGN), mProgramTitle(), kBoxExclamation);
    return nullptr;
  }
  mDOELoadCurrent(*worksheet);
  DOECurrentState& current = mDOECurrent();
  current.description = current.custom ? holder.customDefinition : DOEBlock{};
  return worksheet;
}

INT4 mDOEAnalyzeDesign(UINT4 command, MHWND owner) {
  if (command != kDOEAnalyzeFactorial && command != kDOEAnalyzeSurface && command != kDOEAnalyzeMixture) return 0;
  Worksheet* worksheet = mDOELoadWorksheetDesign();
  if (!worksheet) return 0;
  DOEHolder& holder = worksheet->designHolder;
  const UINT4 kind = mDOECurrentDesign().u4DesignKind;
  const bool view = command == kDOEAnalyzeSurface && IsTwoLevel(kind);
  if (view) mDOECanAnalyzeAsRS(holder);
  if (!Check(*worksheet, command != kDOEAnalyzeFactorial && !view)) return 0;
  Backups b = Backup(holder);
  try {
    if (view) EnterSurfaceView(holder, b);
    const char* name = command == kDOEAnalyzeFactorial ? "AnalyzeFactDsgn" : command == kDOEAnalyzeSurface ? "AnalyzeRSDsgn" : "AnalyzeMixDsgn";
    auto dialog = std::make_unique<DOEAnalyzeDialog>(name, b.custom);
    const INT4 result = mDOEDialogRunHooked(dialog.get(), owner);
    if (result != 1) {
      Restore(*worksheet, b);
      return result;
    }
    mDOEBuildAnalyzeCommands();
    if (view)
      LeaveSurfaceView(*worksheet, b, true);
    else
      mDOEStoreCurrent(*worksheet);
    return result;
  } catch (const std::bad_alloc&) {
    OutOfMemory(*worksheet, b);
    return 0;
  }
}

INT4 mDOEDisplayDesign(MHWND owner) {
  Worksheet* worksheet = mDOELoadWorksheetDesign();
  if (!worksheet) return 0;
  DOEHolder& holder = worksheet->designHolder;
  const bool mixture = IsMixture(mDOECurrentDesign().u4DesignKind);
  if (!Check(*worksheet, mixture)) return 0;
  Backups b = Backup(holder);
  try {
    auto dialog = std::make_unique<DOEDisplayDialog>(mixture);
    const INT4 result = mDOEDialogRunHooked(dialog.get(), owner);
    if (result != 1) {
      Restore(*worksheet, b);
      return result;
    }
    if (mDOEApplyDisplay(holder)) {
      mDOERefreshAfterColumnChange();
      mDOEStoreCurrent(*worksheet);
    }
    return result;
  } catch (const std::bad_alloc&) {
    OutOfMemory(*worksheet, b);
    return 0;
  }
}

INT4 mDOEFitCustomArray(MHWND owner) {
  Worksheet* worksheet = mGetCurrentWorksheet();
  if (!worksheet) return 0;
  DOEHolder& holder = worksheet->designHolder;
  DOECurrentState& current = mDOECurrent();
  INT4 result = 0;
  try {
    if (!holder.arrayDefinition.empty()) {
      current.description = holder.arrayDefinition;
      current.description.resize(kDOEDefinitionSize, 0);
      current.design = mDOEDesignFromBytes(holder.arrayDesign);
      current.analysis = mDOEAnalysisFromBytes(holder.arrayAnalysis);
    } else {
      // A new array: nominal is best with 10*Log((YBar**2)/s**2), the graphs of
      // the signal-to-noise ratios and of ln(s).
      current.description.assign(kDOEDefinitionSize, 0);
      SetWord(current.description, 0, 3);
      SetWord(current.description, 1, 2);
      SetWord(current.description, 696, 1);
      SetWord(current.description, 699, 1);
      current.design = DOEDesign{};
      current.analysis = DOEAnalysisSettings{};
    }
    current.custom = false;
    auto dialog = std::make_unique<DOEArrayFitDialog>();
    result = mDOEDialogRunHooked(dialog.get(), owner);
    if (result == 1) {
      holder.arrayDefinition = current.description;
      holder.arrayDesign = mDOEDesignBytes(current.design);
      holder.arrayAnalysis = mDOEAnalysisBytes(current.analysis);
    }
  } catch (const std::bad_alloc&) {
    mDOEOutOfMemory();
    result = 0;
  }
  // The holder's array is changed only by an accepted OK; the current records go
  // back to the worksheet's design.
  mDOELoadCurrent(*worksheet);
  current.description.clear();
  return result;
}

INT4 mDOEDefineCustomDesign(UINT4 command, MHWND owner) {
  if (command < kDOEDefineFactorial || command > kDOEDefineMixture) return 0;
  Worksheet* worksheet = mGetCurrentWorksheet();
  if (!worksheet) return 0;
  DOEHolder& holder = worksheet->designHolder;
  static constexpr const char* kTemplates[] = {"UserDesignFactors", "UserDesignRS", "UserDesignMixture"};
  const UINT4 type = command - kDOEDefineFactorial;
  DOECurrentState& current = mDOECurrent();
  INT4 result = 0;
  try {
    std::unique_ptr<DOEDialog> dialog = mDOELaterDialogs().Make(kTemplates[type], nullptr);
    if (!dialog) return 0;
    mDOECustomBegin(*worksheet, static_cast<DOECustomVariant>(type));
    result = mDOEDialogRunHooked(dialog.get(), owner);
    if (result == 1) mDOECustomEnd(*worksheet);
  } catch (const std::bad_alloc&) {
    mDOEOutOfMemory();
    result = 0;
  }
  if (holder.HasDesign() || holder.HasCustomDesign()) mDOELoadCurrent(*worksheet);
  current.description = current.custom ? holder.customDefinition : DOEBlock{};
  return result;
}

INT4 mDOEModifyDesign(MHWND owner) {
  Worksheet* worksheet = mDOELoadWorksheetDesign();
  if (!worksheet) return 0;
  const UINT4 kind = mDOECurrentDesign().u4DesignKind;
  const char* name = IsTwoLevel(kind) ? "ModifyFFDesign" : IsMixture(kind) ? "ModifyMixDesign" : "ModifyRSDesign";
  if (!Check(*worksheet, IsMixture(kind))) return 0;
  Backups b = Backup(worksheet->designHolder);
  try {
    std::unique_ptr<DOEDialog> dialog = mDOELaterDialogs().Make(name, nullptr);
    if (!dialog) return 0;
    const INT4 result = mDOEDialogRunHooked(dialog.get(), owner);
    // The modify dialogs store what they change themselves.
    if (result != 1) Restore(*worksheet, b);
    return result;
  } catch (const std::bad_alloc&) {
    OutOfMemory(*worksheet, b);
    return 0;
  }
}

INT4 mDOEPlots(UINT4 command, MHWND owner) {
  std::unique_ptr<DOEDialog> dialog;
  return mDOEPlotsRun(command, [command, owner, &dialog]() -> INT4 {
    const UINT4 kind = mDOECurrentDesign().u4DesignKind;
    const char* name = command == kDOEFactorialPlots ? (kind == kDOEGeneralFactorial ? "FactPlotGen" : "FactPlot")
                       : command == kDOESurfacePlots ? "RSPlot"
                                                     : "RSPlotOptimize";
    dialog = mDOELaterDialogs().Make(name, nullptr);
    return dialog ? mDOEDialogRunHooked(dialog.get(), owner) : 0;
  });
}

INT4 mDOEPlotsRun(UINT4 command, const std::function<INT4()>& run) {
  if (command != kDOEFactorialPlots && command != kDOESurfacePlots && command != kDOEOverlaidContour) return 0;
  Worksheet* worksheet = mDOELoadWorksheetDesign();
  if (!worksheet) return 0;
  DOEHolder& holder = worksheet->designHolder;
  const UINT4 kind = mDOECurrentDesign().u4DesignKind;
  const bool surface = command != kDOEFactorialPlots;
  const bool view = surface && IsTwoLevel(kind);
  if (view) mDOECanAnalyzeAsRS(holder);
  if (!Check(*worksheet, surface && !view)) return 0;
  Backups b = Backup(holder);
  const std::vector<size_t> slots = PlotSlots(command);
  std::array<DOEBlock, kDOEPlotBlocks> plots = holder.plots;
  try {
    // The dialog edits the holder's plot settings; absent ones start zeroed.
    for (const size_t slot : slots)
      if (holder.plots[slot].empty()) holder.plots[slot].assign(mDOEPlotBlockSize(slot), 0);
    if (view) EnterSurfaceView(holder, b);
    const INT4 result = run();
    if (result != 1) {
      holder.plots = plots;
    } else {
      // A plot settings record the worksheet did not have is kept only for a plot
      // that is drawn.
      for (const size_t slot : slots)
        if (plots[slot].empty() && !SwitchedOn(slot, holder.plots[slot])) holder.plots[slot].clear();
      if (command == kDOEOverlaidContour)
        mDOEBuildOverlaidContourCommands(holder);
      else
        mDOEBuildPlotCommands(holder);
    }
    if (view)
      LeaveSurfaceView(*worksheet, b, false);
    else if (result != 1)
      Restore(*worksheet, b);
    return result;
  } catch (const std::bad_alloc&) {
    holder.plots = plots;
    OutOfMemory(*worksheet, b);
    return 0;
  }
}

INT4 mDOEOptimizeResponses(MHWND owner) {
  std::unique_ptr<DOEDialog> dialog;
  return mDOEOptimizeRun([owner, &dialog](MROptSettings& settings) -> INT4 {
    dialog = mDOELaterDialogs().Make("MROPT2", &settings);
    return dialog ? mDOEDialogRunHooked(dialog.get(), owner) : 0;
  });
}

INT4 mDOEOptimizeRun(const std::function<INT4(MROptSettings&)>& run) {
  Worksheet* worksheet = mDOELoadWorksheetDesign();
  if (!worksheet) return 0;
  DOEHolder& holder = worksheet->designHolder;
  const UINT4 kind = mDOECurrentDesign().u4DesignKind;
  Backups b = Backup(holder);
  try {
    std::unique_ptr<MROptSettings> settings =
        holder.optimizer ? mMROptSettingsCopy(*holder.optimizer) : mMROptSettingsInit();
    if (!settings) throw std::bad_alloc();
    mDOECanAnalyzeAsRS(holder);
    if (!Check(*worksheet, false)) return 0;
    b = Backup(holder);
    const bool view = IsTwoLevel(kind);
    if (view) EnterSurfaceView(holder, b);
    const INT4 result = run(*settings);
    if (result == 1) {
      mDOELaterDialogs().BuildOptimizerCommands(*settings, b.custom);
      holder.optimizer = mMROptSettingsCopy(*settings);
    }
    if (view || result != 1) Restore(*worksheet, b);
    return result;
  } catch (const std::bad_alloc&) {
    OutOfMemory(*worksheet, b);
    return 0;
  }
}
