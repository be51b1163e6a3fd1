// The Overlaid Contour Plot dialogs on screen (see OverlaidContourDialogs.h).
#include "doe/dialogs/OverlaidContourDialogs.h"
#include "doe/dialogs/SurfacePlotDialogs.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "doe/design/DesignState.h"
#include "doe/design/NumberText.h"
#include "doe/dialogs/AnalyzeSubDialogs.h"
#include "doe/dialogs/FactorsDialog.h"
#include "doe/dialogs/LaterDesignDialogs.h"
#include "doe/dialogs/PlotAccept.h"
#include "doe/dialogs/VariableListText.h"
#include "resources/DesignPlotIds.h"
#include "resources/ProgramStrings.h"
#include "worksheet/DOEHolder.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

namespace {

// Lets the user pick responses and axes for one plot record and edit that record through further
// dialogs. The main dialog loads the record from the worksheet's holder into its own copy, and
// ReadSelection brings the current choice into it before a button's dialog opens and again at OK.
// The contours dialog writes through a reference to the same copy. Flags per response tell which
// rows have contour values, and the OK is refused while some are needed. Accept then packs the
// copy back into the holder.
HWND H(MHWND window) { return static_cast<HWND>(window); }

// Looks the holder up afresh at each call and gives null when there is no current worksheet, so
// callers test it first.
DOEHolder* Holder() {
  Worksheet* worksheet = mGetCurrentWorksheet();
  return worksheet ? &worksheet->designHolder : nullptr;
}

// The list stays the holder's property. The result is null without a worksheet and also when no
// models are stored.
const DOEStoredModelList* SurfaceModels() {
  DOEHolder* holder = Holder();
  return holder ? holder->surfaceModels.get() : nullptr;
}

// A response's item: its column number and the first nine characters of its name.
std::string ResponseItem(UINT4 column) {
  const std::string number = mDOEVarListItemText(static_cast<INT4>(column), "");
  const std::string full = mDOEVarListColumnText(static_cast<INT4>(column));
  // Takes the name out of the full text by skipping as many characters as the number text has,
  // then keeps nine: Temperature becomes Temperatu. The min keeps substr from throwing when the
  // full text is the shorter one.
  return number + full.substr(std::min(number.size(), full.size()), 9);
}

// The count comes from a stored record, so it is capped before it bounds a loop over the ten-place
// arrays.
UINT4 ChosenRows(const DOERSPlotSettings& plot) { return std::min<UINT4>(plot.u4Responses, kDOEOverlaidResponses); }

}  // namespace

// --- Overlaid contour plot dialog ----------------------------------------------------

DOEOverlaidContourDialog::DOEOverlaidContourDialog() : DOEDialog("RSPlotOptimize", 1780) {}

DOEOverlaidContourDialog::~DOEOverlaidContourDialog() { listWidget_.Free(); }

INT4 DOEOverlaidContourDialog::Initialize() {
  if (DOEHolder* holder = Holder()) {
    plot = mDOERSPlotFromBytes(holder->plots[kDOEOverlaidPlotSlot]);
    extraHold = mDOERSPlotExtraHold(holder->plots[kDOEOverlaidPlotSlot]);
  }
  plot.u4PlotKind = 2;
  const DOEDesign& d = mDOECurrentDesign();
  pXAxis = std::make_unique<DOEComboBox>(hDlg, kDOEOverlaidXAxis);
  pYAxis = std::make_unique<DOEComboBox>(hDlg, kDOEOverlaidYAxis);
  const INT4 factors = std::min<INT4>(d.u2Factors, kDOEMaxFactorEntries);
  for (DOEComboBox* axis : {pXAxis.get(), pYAxis.get()}) {
    for (INT4 f = 1; f <= factors; ++f)
      axis->AddString(mDOEFactorLetter(f).substr(0, 1) + ":" +
                      std::string(d.aFactor[f - 1].szName, strnlen(d.aFactor[f - 1].szName, sizeof d.aFactor[f - 1].szName)));
    axis->FitDropDown(hDlg);
  }
  const INT4 last = std::max<INT4>(factors - 1, 0);
  // The record counts factors from 1 with 0 for unset, the lists from 0: factor 3 selects position
  // 2. An unset pair selects positions 0 and 1, and the cap at the last factor keeps the selection
  // inside a short list.
  pXAxis->SetCurSel(std::min<INT4>(plot.u2XFactor ? plot.u2XFactor - 1 : 0, last));
  pYAxis->SetCurSel(std::min<INT4>(plot.u2YFactor ? plot.u2YFactor - 1 : 1, last));
  try {
    // One item per fitted response-surface model, chosen when the record has it.
    candidates.clear();
    pItems.clear();
    if (const DOEStoredModelList* models = SurfaceModels())
      for (const DOEStoredModel& m : models->entries) {
        ListWidgetItem item{};
        std::snprintf(item.text, sizeof item.text, "%s", ResponseItem(m.responseColumn).c_str());
        item.chosen = std::count(plot.u4ResponseCol, plot.u4ResponseCol + ChosenRows(plot), m.responseColumn) > 0 ? 1 : 0;
        pItems.push_back(item);
        // Items and candidates grow together, since ReadSelection finds an item's response column
        // by its index. That is also why both are emptied when memory runs out.
        candidates.push_back(m.responseColumn);
      }
  } catch (const std::bad_alloc&) {
    mDOEOutOfMemory();
    pItems.clear();
    candidates.clear();
  }
  listWidget_.Init(H(hDlg), kDOEAvailableTerms, kDOESelectedTerms, kDOEMoveOne, kDOEMoveAll, kDOEBackOne, kDOEBackAll);
  // The list works on the dialog's own items, and ReadSelection later reads the chosen marks from
  // them. The vector must not grow or move after this call.
  listWidget_.Fill(static_cast<INT4>(pItems.size()), pItems.data());
  if (!plot.bDefaultsSet) mDOERSPlotSetDefaults(plot, extraHold);
  // Responses that come with the stored record already have contour values, so just the later
  // places start as not set.
  for (size_t i = 0; i < kDOEOverlaidResponses; ++i) bContoursSet[i] = i < ChosenRows(plot);
  return 1;
}

bool DOEOverlaidContourDialog::ReadSelection() {
  std::vector<UINT4> chosen;
  for (size_t i = 0; i < pItems.size(); ++i)
    if (pItems[i].chosen == 1) chosen.push_back(candidates[i]);
  const DOEEntryResult read = mDOEOverlaidReadSelection(plot, chosen, pXAxis->GetCurSel(), pYAxis->GetCurSel(), bContoursSet,
                                                        bContoursNeeded, SurfaceModels());
  if (read.ok) return true;
  mDOEShowMessageText(hDlg, read.message);
  // The result carries no code, so the refusal is recognized by its text. Equal axes put the focus
  // on the Y list.
  if (read.message == mProgramString(IDS_DOEPLOT_SAME_AXES)) pYAxis->SetFocus();
  return false;
}

void DOEOverlaidContourDialog::Command(UINT4 id, UINT4 notification) {
  // Controls can send notifications before Initialize has created the axis lists, and pXAxis is
  // still null then.
  if (bClosing || !pXAxis) return;
  if (mDOEListWidgetCommand(listWidget_, id, notification)) {
    bHandled = 1;
    return;
  }
  if (notification != BN_CLICKED ||
      (id != kDOEOverlaidContoursButton && id != kDOEOverlaidSettingsButton && id != kDOEOverlaidOptionsButton))
    return;
  bHandled = 1;
  // The dialogs behind the three buttons work on the plot record, so it must first match what is
  // on screen. A refused selection opens none of them.
  if (!ReadSelection()) return;
  if (id == kDOEOverlaidContoursButton) {
    DOEOverlaidContoursDialog contours(plot, bContoursSet);
    if (mDOEDialogRun(&contours, hDlg) != 1) return;
    // An accepted contours dialog has checked a low and a high value for each chosen response, so
    // the need for contours ends here.
    bContoursNeeded = false;
    for (size_t i = 0; i < ChosenRows(plot); ++i) bContoursSet[i] = true;
  } else if (id == kDOEOverlaidSettingsButton) {
    mDOERunPlotSettingsDialog(hDlg, plot, extraHold);
  } else {
    DOERSOptionsDialog options(plot);
    mDOEDialogRun(&options, hDlg);
  }
}

INT4 DOEOverlaidContourDialog::Accept() {
  if (!pXAxis || !ReadSelection()) return 0;
  if (bContoursNeeded) {
    mDOEShowMessageText(hDlg, mProgramString(IDS_DOEPLOT_CONTOURS_NEEDED));
    return 0;
  }
  if (DOEHolder* holder = Holder()) holder->plots[kDOEOverlaidPlotSlot] = mDOERSPlotBlock(plot, extraHold);
  return 1;
}

void DOEOverlaidContourDialog::ResetToDefaults() {
  if (!pXAxis) return;
  pXAxis->SetCurSel(0);
  pYAxis->SetCurSel(1);
  for (ListWidgetItem& item : pItems) item.chosen = 0;
  listWidget_.Reload();
  // Clearing the record also drops the old responses, so the next ReadSelection finds no earlier
  // contour values to carry over. The kind and the defaults must be set again after it.
  std::memset(&plot, 0, sizeof plot);
  plot.u4PlotKind = 2;
  mDOERSPlotSetDefaults(plot, extraHold);
  bContoursSet.fill(false);
  bContoursNeeded = false;
}

// --- Contours dialog -----------------------------------------------------------------

DOEOverlaidContoursDialog::DOEOverlaidContoursDialog(DOERSPlotSettings& plot,
                                                     const std::array<bool, kDOEOverlaidResponses>& contoursSet)
    : DOEDialog("RSPlotOptimizeContours", 1781), rPlot(plot), rContoursSet(contoursSet) {}

size_t DOEOverlaidContoursDialog::Rows() const { return ChosenRows(rPlot); }

INT4 DOEOverlaidContoursDialog::Initialize() {
  for (size_t r = 0; r < kDOEOverlaidResponses; ++r) {
    const int row = static_cast<int>(r);
    if (r >= Rows()) {
      // Control numbers are a base plus the row: row 2 has label 7713, low edit 7723 and high edit
      // 7733. Rows without a response lose their controls and keep null edits, so the other
      // methods stop at Rows().
      for (int id : {kDOEOverlaidRowLabel + row, kDOEOverlaidLowEdit + row, kDOEOverlaidHighEdit + row})
        if (const HWND control = GetDlgItem(H(hDlg), id)) DestroyWindow(control);
      continue;
    }
    SetDlgItemTextA(H(hDlg), kDOEOverlaidRowLabel + row, ResponseItem(rPlot.u4ResponseCol[r]).c_str());
    apLow[r] = std::make_unique<DOEEdit>(hDlg, kDOEOverlaidLowEdit + row);
    apHigh[r] = std::make_unique<DOEEdit>(hDlg, kDOEOverlaidHighEdit + row);
    // An edit may be left empty while the user moves about; Accept is what insists on a number.
    apLow[r]->range.bAllowEmpty = apHigh[r]->range.bAllowEmpty = true;
    // A response without values shows empty edits instead of the zeros in the record.
    if (rContoursSet[r]) {
      apLow[r]->SetText(mDOEFormatNumber(rPlot.dLowContour[r], {rPlot.dLowContour[r]}));
      apHigh[r]->SetText(mDOEFormatNumber(rPlot.dHighContour[r], {rPlot.dHighContour[r]}));
    }
  }
  return 1;
}

void DOEOverlaidContoursDialog::Command(UINT4 id, UINT4 notification) {
  // A number is checked when its edit loses the focus, but not while the dialog closes or a cancel
  // is pending, so bad text does not get in the way of leaving.
  if (bClosing || bCancelPending || notification != EN_KILLFOCUS) return;
  for (size_t r = 0; r < Rows(); ++r) {
    if (static_cast<int>(id) == kDOEOverlaidLowEdit + static_cast<int>(r)) apLow[r]->ValidateDouble();
    if (static_cast<int>(id) == kDOEOverlaidHighEdit + static_cast<int>(r)) apHigh[r]->ValidateDouble();
  }
}

INT4 DOEOverlaidContoursDialog::Accept() {
  std::vector<std::string> low, high;
  for (size_t r = 0; r < Rows(); ++r) {
    low.push_back(apLow[r]->GetText());
    high.push_back(apHigh[r]->GetText());
  }
  const DOEContoursAccept accept = mDOEOverlaidContoursAccept(rPlot, low, high);
  if (accept.result.ok) return 1;
  mDOEShowMessageText(hDlg, accept.result.message);
  // The refusal names the row and the side at fault, and that text is selected for retyping.
  const DOEEdit& at = accept.high ? *apHigh[accept.row] : *apLow[accept.row];
  at.SetSel(0, at.GetText().size());
  return 0;
}

void DOEOverlaidContoursDialog::ResetToDefaults() {
  for (size_t r = 0; r < Rows(); ++r) {
    apLow[r]->SetText("");
    apHigh[r]->SetText("");
  }
}
