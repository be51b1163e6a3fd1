// The create entry points of the design menu and its item states (see DesignMenu.h).
#include "doe/dialogs/DesignMenu.h"

#include <windows.h>

#include <cstring>
#include <memory>

#include "compute/ColumnStorage.h"
#include "compute/VariableAccess.h"
#include "compute/WorksheetServices.h"
#include "doe/design/DesignState.h"
#include "doe/design/DesignTerms.h"
#include "doe/dialogs/CreateCommandText.h"
#include "doe/dialogs/FactorialDialog.h"
#include "doe/dialogs/SurfaceMixtureDialogs.h"
#include "files/store/DesignWorksheet.h"
#include "worksheet/WorkBookNotices.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

namespace {

constexpr INT4 kColumns = 3;  // the column kind of the variable queries

// Menu items of the analyse, plot and display commands whose states follow the design.
constexpr UINT kAnalyzeFactorial = 103, kFactorialPlots = 104, kAnalyzeSurface = 178, kSurfacePlots = 180,
               kSurfaceItem = 182, kAnalyzeMixture = 235, kModifyDesign = 239, kDisplayDesign = 245,
               kOverlaidContour = 271;

// Gives nullptr for a command other than the three create commands. mDOECreateDesign relies on
// this to turn such a command away before it touches the current records.
std::unique_ptr<DOEDialog> CreateDialogOf(UINT4 command) {
  switch (command) {
    case kDOECreateFactorial: return std::make_unique<DOEFactorialDialog>();
    case kDOECreateSurface: return std::make_unique<DOERSDesignDialog>();
    case kDOECreateMixture: return std::make_unique<DOEMixDesignDialog>();
    default: return nullptr;
  }
}

// Anything but the first two commands falls to family 2, so call this only with a command that
// CreateDialogOf accepts.
UINT4 FamilyOf(UINT4 command) {
  return command == kDOECreateFactorial ? 0 : command == kDOECreateSurface ? 1 : 2;
}

void Enable(HMENU menu, UINT item, bool on) { EnableMenuItem(menu, item, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED)); }

}  // namespace

INT4 mDOECreateDesign(UINT4 command, MHWND owner) {
  Worksheet* worksheet = mGetCurrentWorksheet();
  std::unique_ptr<DOEDialog> dialog = CreateDialogOf(command);
  if (!worksheet || !dialog) return 0;
  DOECurrentState& current = mDOECurrent();
  const UINT4 family = FamilyOf(command);
  // The dialog edits temporary records; the worksheet's holder changes only on OK.
  current.custom = false;
  // The current state is shared by the whole design menu, so the analysis settings of an earlier
  // design are dropped before the dialog starts on a new one.
  current.analysis = DOEAnalysisSettings{};
  mDOEBeginCreate(family);
  const INT4 result = mDOEDialogRunHooked(dialog.get(), owner);
  if (result != 1) return result;
  DOEDesign& design = mDOECurrentDesign();
  if (design.bStoreDesign) {
    // A design stored beside other data would overwrite or clash with its
    // columns: it gets a new worksheet unless the current one is still new.
    if (mDesignNeedsNewWorksheet())
      mWorkBookNotices().createDataWindow();
    else
      mWorkBookNotices().bringMainWindowToTop(nullptr);
    // createDataWindow may have made another worksheet current. The pointer is fetched again so
    // that the design is stored there and not in the worksheet that was current when the command
    // started.
    worksheet = mGetCurrentWorksheet();
    if (!worksheet) return result;
  }
  // Cleared first, so no tail of a longer earlier version text is left behind the new one.
  std::memset(design.szVersion, 0, sizeof design.szVersion);
  std::memcpy(design.szVersion, kDOEVersion2, sizeof kDOEVersion2);
  // Storing comes before the command text, so a design that could not be stored gets none. The
  // result is still 1 then: it reports that the dialog was accepted, not that the design was
  // stored.
  if (!mDOEStoreCurrent(*worksheet)) return result;
  mDOEBuildCreateCommands();
  mDOEStoreCurrent(*worksheet);
  mDOEEndCreate(family);
  return result;
}

void mDOEUpdateMenu(MHWND handle, UINT4 state) {
  if (state != 0) return;
  const HMENU menu = static_cast<HMENU>(handle);
  // All nine items start greyed and are then enabled one by one, so each early return below leaves
  // them grey.
  for (const UINT item : {kAnalyzeFactorial, kFactorialPlots, kAnalyzeSurface, kSurfaceItem, kSurfacePlots,
                          kOverlaidContour, kAnalyzeMixture, kDisplayDesign, kModifyDesign})
    Enable(menu, item, false);
  Worksheet* worksheet = mGetCurrentWorksheet();
  if (!worksheet) return;
  DOEHolder& holder = worksheet->designHolder;
  // The holder's regular design takes precedence over a custom one. The pointer is compared again
  // below to pick the analysis block that belongs to the chosen design.
  const DOEBlock* bytes = holder.HasDesign() ? &holder.design : holder.HasCustomDesign() ? &holder.customDesign : nullptr;
  if (!bytes) return;
  const DOEDesign design = mDOEDesignFromBytes(*bytes);
  if (design.bStoreDesign) {
    switch (design.u4DesignKind) {
      case kDOEFullFactorial:
      case kDOEFractional:
      case kDOEPlackettBurman:
      case kDOEGeneralFactorial:
        Enable(menu, kAnalyzeFactorial, true);
        Enable(menu, kFactorialPlots, true);
        // A factorial design can offer the surface analysis next to its own items; the three items
        // that show its result wait until rsAnalyzed is set.
        if (mDOECanAnalyzeAsRS(holder)) {
          Enable(menu, kAnalyzeSurface, true);
          if (holder.rsAnalyzed) {
            Enable(menu, kSurfaceItem, true);
            Enable(menu, kSurfacePlots, true);
            Enable(menu, kOverlaidContour, true);
          }
        }
        break;
      case kDOEBoxBehnken:
      case kDOECentralComposite: {
        Enable(menu, kAnalyzeSurface, true);
        // The surface plots and the optimizer need an analysed response.
        const DOEBlock& analysis = bytes == &holder.design ? holder.analysis : holder.customAnalysis;
        // The size is tested first, so an empty block or one of another length is never decoded
        // and the three items stay grey.
        if (analysis.size() == sizeof(DOEAnalysisSettings) && mDOEAnalysisFromBytes(analysis).u4Responses > 0) {
          Enable(menu, kSurfaceItem, true);
          Enable(menu, kSurfacePlots, true);
          Enable(menu, kOverlaidContour, true);
        }
        break;
      }
      // Every kind not listed above counts as a mixture, so a new kind needs its own case.
      default: Enable(menu, kAnalyzeMixture, true); break;
    }
    Enable(menu, kDisplayDesign, true);
  }
  // Outside the bStoreDesign test: a design without that flag can still be modified, though its
  // analyse, plot and display items stay grey.
  Enable(menu, kModifyDesign, true);
}

void mDOERefreshAfterColumnChange() {
  // A first ID of 0 or less skips the loop, and the last ID is asked for again on each pass.
  for (INT4 c = mGetFirstVarID(kColumns); c > 0 && c <= mGetLastVarID(kColumns); ++c) {
    if (!mIsRCInUse(kColumns, c)) continue;
    mSetRCModified(kColumns, c, MTRUE);
    // No real count is -1, so the old count is discarded before the recount.
    mSetRCMissingCt(kColumns, c, -1);
    mUpdateColMissingCt(c);
  }
  mRefreshDataWindowColumns(1);
}
