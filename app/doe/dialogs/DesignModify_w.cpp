// Modifying the factors of the worksheet's design (see DesignMenu.h).
#include <windows.h>

#include "compute/VariableLabels.h"
#include "doe/design/DesignCheck.h"
#include "doe/design/DesignState.h"
#include "doe/design/DesignTerms.h"
#include "doe/design/FactorLevels.h"
#include "doe/design/FactorRewrite.h"
#include "doe/dialogs/DesignMenu.h"
#include "doe/dialogs/DesignModify.h"
#include "doe/dialogs/FactorsDialog.h"
#include "doe/dialogs/GeneralFactorialDialog.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

namespace {

constexpr INT4 kColumns = 3;  // the column kind of the variable queries

INT4 RunFactorTable(UINT4 kind, MHWND owner) {
  const bool surface = kind == kDOEBoxBehnken || kind == kDOECentralComposite;
  const bool mixture = kind == kDOESimplexCentroid || kind == kDOESimplexLattice;
  DOEFactorsDialog factors("FactorialDesignFactors", surface ? 1731 : mixture ? 1531 : 1642);
  factors.bResponseSurface = surface;
  factors.bMixtureTotal = mixture;
  factors.bColumnMode = true;
  if (!factors.table.Register(GetModuleHandleA(nullptr))) return 0;
  const INT4 result = mDOEDialogRun(&factors, owner);
  factors.table.Unregister();
  return result;
}

// Whether the columns hold the levels of the design as it was.
bool LevelsHold(DOEHolder& holder, const DOEDesign& before) {
  DOEDesign& d = mDOECurrentDesign();
  const DOEDesign edited = d;
  d = before;
  const bool ok = mDOECheckFactorLevels(holder) != 0;
  d = edited;
  return ok;
}

}  // namespace

INT4 mDOEModifyFactors(bool fromModify, MHWND owner, bool newWorksheet) {
  Worksheet* worksheet = mGetCurrentWorksheet();
  if (!worksheet) return 0;
  DOEDesign& d = mDOECurrentDesign();
  const UINT4 kind = d.u4DesignKind;
  if (kind > kDOEGeneralFactorial) return 0;
  const DOEDesign backup = d;
  const INT4 result = kind == kDOEGeneralFactorial ? mDOERunGeneralFactorialDialog(owner, true, false, true, 1643)
                                                   : RunFactorTable(kind, owner);
  if (result != 1 || (fromModify && !LevelsHold(worksheet->designHolder, backup))) {
    d = backup;  // the record stays as it was
    return result == 1 ? 0 : result;
  }
  // In a new worksheet: the copy takes the edited record, the source keeps its own.
  if (newWorksheet) {
    if (!mDOECopyDesignToNewWorksheet()) {
      d = backup;
      mDOEModifyRefused(false);
      return 0;
    }
    worksheet = mGetCurrentWorksheet();
  }
  DOEHolder& holder = worksheet->designHolder;
  // The columns are rewritten first: a refused rewrite changes nothing, and the
  // names then stay as well.
  if (!mDOERewriteFactorColumns(holder, backup, d)) {
    d = backup;
    return 0;
  }
  for (INT4 f = 0; f < d.FactorEntries(); ++f)
    mSetRCNameChecked(kColumns, mDOEFactorColumn(holder, f + 1), d.aFactor[f].szName);
  mDOESetTextValueOrders(holder);
  mDOERefreshAfterColumnChange();
  mDOEStoreCurrent(*worksheet);
  if (fromModify && !newWorksheet) d = backup;
  return result;
}
