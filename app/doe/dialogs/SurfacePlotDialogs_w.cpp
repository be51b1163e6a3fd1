// The Response Surface Plots dialogs on screen (see SurfacePlotDialogs.h).
#include "doe/dialogs/SurfacePlotDialogs.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "doe/design/DesignState.h"
#include "doe/dialogs/FactorsDialog.h"
#include "doe/dialogs/PlotAccept.h"
#include "doe/dialogs/PlotDialogShared.h"
#include "doe/dialogs/VariableListText.h"
#include "resources/DesignPlotIds.h"
#include "resources/ProgramStrings.h"
#include "worksheet/DOEHolder.h"

namespace {

// Runs a tree of dialogs over two records held by the main dialog, one for the contour and one for
// the surface plot. The main dialog reads them from the holder's plot slots and passes one by
// reference to the setup dialog, which passes it on to the levels, colour, options and settings
// dialogs. What a child dialog stores therefore lands in the main dialog's copy, and the holder
// changes only when the main dialog's own Accept succeeds. In each dialog Initialize must run
// first, since it creates the control objects that the other methods use.
HWND H(MHWND window) { return static_cast<HWND>(window); }

// Gives null both without a plot holder and when the holder has no stored models, so a caller must
// test before walking the entries. The holder keeps ownership of the list.
const DOEStoredModelList* SurfaceModels() {
  DOEHolder* holder = mDOEPlotHolder();
  return holder ? holder->surfaceModels.get() : nullptr;
}

// These three arrays share one index with plots, extraHold and u4PlotKind: 0 is the contour plot,
// 1 the surface plot. Reordering one of them alone would pair a check box with the wrong record.
constexpr size_t kSlots[2] = {kDOEContourPlotSlot, kDOESurfacePlotSlot};
constexpr int kChecks[2] = {kDOERSContourCheck, kDOERSSurfaceCheck};
constexpr int kSetups[2] = {kDOERSContourSetup, kDOERSSurfaceSetup};

void EnableControl(MHWND dialog, int id, bool on) { EnableWindow(GetDlgItem(H(dialog), id), on ? TRUE : FALSE); }

// The record zeroed but for its plot kind (the setup and main dialogs' reset).
void ZeroRecord(DOERSPlotSettings& plot) {
  // The kind is saved across the wipe because the setup dialog and its children choose their
  // captions and branches by it. Zeroing also clears bDefaultsSet, so a setup dialog opened later
  // fills in the defaults again.
  const UINT4 kind = plot.u4PlotKind;
  std::memset(&plot, 0, sizeof plot);
  plot.u4PlotKind = kind;
}
}  // namespace

// --- Main dialog ---------------------------------------------------------------------

DOERSPlotDialog::DOERSPlotDialog() : DOEDialog("RSPlot", 1760) {}

INT4 DOERSPlotDialog::Initialize() {
  // Without a holder the records keep their initial empty state and the dialog still opens.
  if (DOEHolder* holder = mDOEPlotHolder())
    for (size_t i = 0; i < 2; ++i) {
      plots[i] = mDOERSPlotFromBytes(holder->plots[kSlots[i]]);
      extraHold[i] = mDOERSPlotExtraHold(holder->plots[kSlots[i]]);
    }
  for (size_t i = 0; i < 2; ++i) {
    // The kind comes from the index and not from the stored bytes, so a blank record also opens
    // the right setup dialog.
    plots[i].u4PlotKind = static_cast<UINT4>(i);
    apCheck[i] = std::make_unique<DOEButton>(hDlg, kChecks[i]);
    apCheck[i]->SetCheck(plots[i].bDrawPlot != 0);
    EnableControl(hDlg, kSetups[i], plots[i].bDrawPlot != 0);
  }
  return 1;
}

void DOERSPlotDialog::Command(UINT4 id, UINT4 notification) {
  // apCheck[0] is null until Initialize creates it, so notifications that arrive earlier are
  // dropped.
  if (bClosing || notification != BN_CLICKED || !apCheck[0]) return;
  for (size_t i = 0; i < 2; ++i) {
    if (static_cast<int>(id) == kChecks[i]) {
      // A click only switches the Setup button; the check state reaches the record when Accept
      // passes it to mDOERSPlotMainAccept.
      EnableControl(hDlg, kSetups[i], apCheck[i]->GetCheck());
      bHandled = 1;
      return;
    }
    if (static_cast<int>(id) == kSetups[i]) {
      // The setup dialog edits plots[i] and extraHold[i] in place, so nothing has to be copied
      // back after the run.
      DOERSContourDialog setup(plots[i], extraHold[i], static_cast<UINT4>(i));
      mDOEDialogRun(&setup, hDlg);
      bHandled = 1;
      return;
    }
  }
}

INT4 DOERSPlotDialog::Accept() {
  const DOEEntryResult result =
      mDOERSPlotMainAccept(plots[0], plots[1], apCheck[0]->GetCheck(), apCheck[1]->GetCheck(), SurfaceModels());
  // A refusal returns before the holder is touched. After that both slots are written, whichever
  // boxes are checked.
  if (mDOEPlotRefused(*this, result)) return 0;
  if (DOEHolder* holder = mDOEPlotHolder())
    for (size_t i = 0; i < 2; ++i) holder->plots[kSlots[i]] = mDOERSPlotBlock(plots[i], extraHold[i]);
  return 1;
}

// Resets the dialog's own copies and controls; the holder keeps its old blocks until Accept.
void DOERSPlotDialog::ResetToDefaults() {
  for (size_t i = 0; i < 2; ++i) {
    ZeroRecord(plots[i]);
    extraHold[i].clear();
    apCheck[i]->SetCheck(false);
    EnableControl(hDlg, kSetups[i], false);
  }
}

// --- Setup dialog --------------------------------------------------------------------

DOERSContourDialog::DOERSContourDialog(DOERSPlotSettings& plot, std::vector<double>& extraHold, UINT4 plotKind)
    : DOEDialog("RSPlotContour", plotKind == 1 ? 1763 : 1761), rPlot(plot), rExtraHold(extraHold) {
  // Stored in the caller's record because Initialize and the child dialogs read the kind from
  // there.
  rPlot.u4PlotKind = plotKind;
}

// Reads the radio button and not the record, so the button must be set before this is called, as
// Initialize and ResetToDefaults do.
void DOERSContourDialog::EnableAxes() {
  const bool single = mDOEIsButtonChecked(*this, kDOERSSinglePair);
  for (const int id : {kDOERSXAxisLabel, kDOERSXAxisList, kDOERSYAxisLabel, kDOERSYAxisList}) EnableControl(hDlg, id, single);
}

INT4 DOERSContourDialog::Initialize() {
  const HWND w = H(hDlg);
  // Both plots share one template, so the surface plot replaces the caption and the text of the
  // button that opens its colour dialog instead of the contour levels.
  if (rPlot.u4PlotKind == 1) {
    SetWindowTextA(w, mProgramString(IDS_DOEPLOT_SURFACE_CAPTION));
    SetDlgItemTextA(w, kDOERSLevelsButton, mProgramString(IDS_DOEPLOT_WIREFRAME_BUTTON));
  }
  CheckRadioButton(w, kDOERSSinglePair, kDOERSAllPairs, rPlot.bAllPairs ? kDOERSAllPairs : kDOERSSinglePair);
  EnableAxes();
  pXAxis = std::make_unique<DOEComboBox>(hDlg, kDOERSXAxisList);
  pYAxis = std::make_unique<DOEComboBox>(hDlg, kDOERSYAxisList);
  const DOEDesign& d = mDOECurrentDesign();
  // Items go in by factor order, so list index f stands for factor f + 1. The selections below and
  // the indexes Accept passes on depend on that.
  for (UINT2 f = 0; f < d.u2Factors && f < kDOEMaxFactorEntries; ++f) {
    const std::string item = mDOEFactorLetter(f + 1) + ":" + mDOEPlotText(d.aFactor[f].szName);
    pXAxis->AddString(item);
    pYAxis->AddString(item);
  }
  pXAxis->FitDropDown(hDlg);
  pYAxis->FitDropDown(hDlg);
  // The record counts factors from 1 and uses 0 for not set, while the list counts from 0: a
  // stored 3 selects item 2. Unset axes fall back to items 0 and 1, which gives two different
  // factors.
  pXAxis->SetCurSel(rPlot.u2XFactor ? rPlot.u2XFactor - 1 : 0);
  pYAxis->SetCurSel(rPlot.u2YFactor ? rPlot.u2YFactor - 1 : 1);
  pResponse = std::make_unique<DOEComboBox>(hDlg, kDOERSResponseList);
  // Filled in step with the list, so that Accept can turn the selected index back into a worksheet
  // column.
  responseColumns.clear();
  if (const DOEStoredModelList* models = SurfaceModels())
    for (const DOEStoredModel& model : models->entries) {
      responseColumns.push_back(model.responseColumn);
      pResponse->AddString(mDOEVarListColumnText(static_cast<INT4>(model.responseColumn)));
    }
  pResponse->FitDropDown(hDlg);
  // A stored response that no longer has a model falls back to the first item. With columns 5 and
  // 7, a stored 7 selects item 1 and a stored 9 selects item 0; with no models nothing is
  // selected.
  INT4 chosen = 0;
  for (size_t i = 0; i < responseColumns.size(); ++i)
    if (responseColumns[i] == rPlot.u2Response) chosen = static_cast<INT4>(i);
  pResponse->SetCurSel(responseColumns.empty() ? -1 : chosen);
  // Comes before the units buttons are set, so they show the record as it stands once the defaults
  // are in.
  if (!rPlot.bDefaultsSet) mDOERSPlotSetDefaults(rPlot, rExtraHold);
  CheckRadioButton(w, kDOERSCodedUnits, kDOERSUncodedUnits, rPlot.bCoded == 1 ? kDOERSCodedUnits : kDOERSUncodedUnits);
  return 1;
}

void DOERSContourDialog::Command(UINT4 id, UINT4 notification) {
  // pResponse is the last of the three lists to be created, so when it exists the axis lists do
  // too.
  if (bClosing || notification != BN_CLICKED || !pResponse) return;
  switch (static_cast<int>(id)) {
    case kDOERSSinglePair:
    case kDOERSAllPairs: EnableAxes(); break;
    case kDOERSLevelsButton:
      // One button id serves both plots; the record's kind decides which dialog it opens.
      if (rPlot.u4PlotKind == 1) {
        DOERSWireframeDialog wireframe(rPlot);
        mDOEDialogRun(&wireframe, hDlg);
      } else {
        DOERSContoursDialog levels(rPlot);
        mDOEDialogRun(&levels, hDlg);
      }
      break;
    case kDOERSSettingsButton: mDOERunPlotSettingsDialog(hDlg, rPlot, rExtraHold); break;
    case kDOERSOptionsButton: {
      DOERSOptionsDialog options(rPlot);
      mDOEDialogRun(&options, hDlg);
      break;
    }
    default: return;
  }
  bHandled = 1;
}

INT4 DOERSContourDialog::Accept() {
  const INT4 chosen = pResponse->GetCurSel();
  // No selection is -1, which must be ruled out before the cast to size_t. It becomes column 0,
  // and mDOERSPlotSetupAccept is left to judge it.
  const UINT4 response = chosen >= 0 && static_cast<size_t>(chosen) < responseColumns.size() ? responseColumns[static_cast<size_t>(chosen)] : 0;
  const bool allPairs = mDOEIsButtonChecked(*this, kDOERSAllPairs);
  const INT4 x = pXAxis->GetCurSel(), y = pYAxis->GetCurSel();
  const DOEEntryResult result =
      mDOERSPlotSetupAccept(rPlot, response, allPairs, x, y, mDOEIsButtonChecked(*this, kDOERSCodedUnits), SurfaceModels());
  if (!mDOEPlotRefused(*this, result)) return 1;
  // After a refusal with the same factor on both axes the focus goes to the Y list. With all pairs
  // chosen the axis lists are disabled, so their selections do not matter.
  if (!allPairs && x == y) pYAxis->SetFocus();
  return 0;
}

void DOERSContourDialog::ResetToDefaults() {
  const HWND w = H(hDlg);
  CheckRadioButton(w, kDOERSSinglePair, kDOERSAllPairs, kDOERSSinglePair);
  EnableAxes();
  pResponse->SetCurSel(responseColumns.empty() ? -1 : 0);
  pXAxis->SetCurSel(0);
  pYAxis->SetCurSel(1);
  // The order matters: the defaults are set on a zeroed record that still has its kind. Unlike the
  // control changes above, this alters the caller's record at once, without waiting for Accept.
  ZeroRecord(rPlot);
  mDOERSPlotSetDefaults(rPlot, rExtraHold);
  CheckRadioButton(w, kDOERSCodedUnits, kDOERSUncodedUnits, kDOERSUncodedUnits);
}

// --- Contour levels dialog -----------------------------------------------------------

DOERSContoursDialog::DOERSContoursDialog(DOERSPlotSettings& plot) : DOEDialog("RSPlotContours", 1762), rPlot(plot) {}

// The result uses the coding of u4ContourMode, which is also the button's offset from
// kDOERSDefaultLevels: 7683 - 7681 = 2 for typed level values.
UINT4 DOERSContoursDialog::Mode() const {
  return mDOEIsButtonChecked(*this, kDOERSNumberOfLevels) ? 1 : mDOEIsButtonChecked(*this, kDOERSLevelValues) ? 2 : 0;
}

void DOERSContoursDialog::EnableEdits(UINT4 mode) {
  pNumber->Enable(mode == 1);
  pValues->Enable(mode == 2);
}

INT4 DOERSContoursDialog::Initialize() {
  const HWND w = H(hDlg);
  pNumber = std::make_unique<DOEEdit>(hDlg, kDOERSNumberEdit);
  pNumber->range = DOERange{1, 15, kDOERangeBetween, false};
  pValues = std::make_unique<DOEEdit>(hDlg, kDOERSValuesEdit);
  pValues->LimitText(80);
  // A stored mode above 2 is shown as the default, which keeps the button id computed below within
  // its group of three. Both modes share szContourLevels, so only the edit of the active mode
  // receives the text.
  const UINT4 mode = rPlot.u4ContourMode <= 2 ? rPlot.u4ContourMode : 0;
  if (mode == 1) pNumber->SetText(mDOEPlotText(rPlot.szContourLevels));
  if (mode == 2) pValues->SetText(mDOEPlotText(rPlot.szContourLevels));
  CheckRadioButton(w, kDOERSDefaultLevels, kDOERSLevelValues, kDOERSDefaultLevels + static_cast<int>(mode));
  EnableEdits(mode);
  CheckRadioButton(w, kDOERSSolidLines, kDOERSLineTypes, rPlot.bLineTypes ? kDOERSLineTypes : kDOERSSolidLines);
  CheckRadioButton(w, kDOERSBlackLines, kDOERSLineColors, rPlot.bBlackLines ? kDOERSBlackLines : kDOERSLineColors);
  return 1;
}

void DOERSContoursDialog::Command(UINT4 id, UINT4 notification) {
  if (bClosing || !pNumber) return;
  const int control = static_cast<int>(id);
  if (notification == BN_CLICKED && control >= kDOERSDefaultLevels && control <= kDOERSLevelValues) {
    EnableEdits(Mode());
    bHandled = 1;
    return;
  }
  // With a cancel pending, leaving an edit must not raise a message about its content.
  if (notification != EN_KILLFOCUS || bCancelPending) return;
  if (control == kDOERSNumberEdit) pNumber->ValidateUnsigned();
  if (control == kDOERSValuesEdit) {
    const std::string text = pValues->GetText();
    // An empty list may be left without a message, so the user can still move to another choice;
    // Accept passes it on for the final decision.
    if (text.empty()) return;
    const DOEValuesCheck check = mDOEContourValuesCheck(text);
    if (check.ok) return;
    // The text must be in the shared dialog state before the message is sent. SendMessageA returns
    // only after the message is handled, so the faulty part is selected afterwards.
    mDOEDialogState().szDOEMessage = check.message;
    SendMessageA(H(hDlg), WM_DOESHOWMESSAGE, 0, reinterpret_cast<LPARAM>(pValues.get()));
    pValues->SetSel(check.selStart, check.selEnd);
  }
}

INT4 DOERSContoursDialog::Accept() {
  const UINT4 mode = Mode();
  const std::string values = pValues->GetText();
  const DOEEntryResult result = mDOEContourLevelsAccept(rPlot, mode, pNumber->GetText(), values,
                                                        mDOEIsButtonChecked(*this, kDOERSLineTypes),
                                                        mDOEIsButtonChecked(*this, kDOERSBlackLines));
  if (!mDOEPlotRefused(*this, result)) return 1;
  if (mode == 1) pNumber->SelectAll(true);
  if (mode == 2) {
    // The check is run again only for the position of the faulty part, on the same text that was
    // refused.
    const DOEValuesCheck check = mDOEContourValuesCheck(values);
    pValues->SetSel(check.selStart, check.selEnd);
  }
  return 0;
}

// Changes the controls only; the record keeps its levels and line styles until Accept.
void DOERSContoursDialog::ResetToDefaults() {
  pNumber->SetText("");
  pValues->SetText("");
  const HWND w = H(hDlg);
  CheckRadioButton(w, kDOERSDefaultLevels, kDOERSLevelValues, kDOERSDefaultLevels);
  EnableEdits(0);
  CheckRadioButton(w, kDOERSSolidLines, kDOERSLineTypes, kDOERSSolidLines);
  CheckRadioButton(w, kDOERSBlackLines, kDOERSLineColors, kDOERSLineColors);
}

// --- Wireframe dialog ----------------------------------------------------------------

DOERSWireframeDialog::DOERSWireframeDialog(DOERSPlotSettings& plot) : DOEDialog("RSPlotWireframe", 1764), rPlot(plot) {}

INT4 DOERSWireframeDialog::Initialize() {
  pWire = std::make_unique<DOEComboBox>(hDlg, kDOERSWireColor);
  pSurface = std::make_unique<DOEComboBox>(hDlg, kDOERSSurfaceColor);
  for (DOEComboBox* list : {pWire.get(), pSurface.get()}) {
    // The list index is the colour number stored in the record, so the colour strings need
    // consecutive ids in that order.
    for (UINT4 c = 0; c < kDOEPlotColours; ++c) list->AddString(mProgramString(IDS_DOEPLOT_FIRST_COLOUR + c));
    list->FitDropDown(hDlg);
  }
  // A stored colour outside the table is shown as the first one.
  pWire->SetCurSel(rPlot.u2WireColor < kDOEPlotColours ? rPlot.u2WireColor : 0);
  pSurface->SetCurSel(rPlot.u2SurfaceColor < kDOEPlotColours ? rPlot.u2SurfaceColor : 0);
  return 1;
}

// Nothing to do between opening and OK, as Accept reads both lists itself.
void DOERSWireframeDialog::Command(UINT4, UINT4) {}

INT4 DOERSWireframeDialog::Accept() {
  // With no selection GetCurSel gives -1, which would become 65535 in a UINT2; the maximum turns
  // it into colour 0.
  rPlot.u2WireColor = static_cast<UINT2>(std::max<INT4>(pWire->GetCurSel(), 0));
  rPlot.u2SurfaceColor = static_cast<UINT2>(std::max<INT4>(pSurface->GetCurSel(), 0));
  return 1;
}

void DOERSWireframeDialog::ResetToDefaults() {
  pWire->SetCurSel(0);
  pSurface->SetCurSel(0);
}

// --- Options dialog ------------------------------------------------------------------

DOERSOptionsDialog::DOERSOptionsDialog(DOERSPlotSettings& plot)
    : DOEDialog("RSPlotOptions", plot.u4PlotKind == 2 ? 1783 : 1766), rPlot(plot) {}

// Row 0 of the table is the X axis and row 1 the Y axis; labels are switched together with their
// edits.
void DOERSOptionsDialog::EnableAxis(bool x, bool on) {
  const int ids[2][4] = {{kDOERSXMinLabel, kDOERSXMin, kDOERSXMaxLabel, kDOERSXMax},
                         {kDOERSYMinLabel, kDOERSYMin, kDOERSYMaxLabel, kDOERSYMax}};
  for (const int id : ids[x ? 0 : 1]) EnableControl(hDlg, id, on);
}

INT4 DOERSOptionsDialog::Initialize() {
  const HWND w = H(hDlg);
  // The overlaid contour plot keeps the template's caption.
  if (rPlot.u4PlotKind < 2)
    SetWindowTextA(w, mProgramString(rPlot.u4PlotKind == 1 ? IDS_DOEPLOT_SURFACE_OPTIONS_CAPTION : IDS_DOEPLOT_CONTOUR_OPTIONS_CAPTION));
  pXMin = std::make_unique<DOEEdit>(hDlg, kDOERSXMin);
  pXMax = std::make_unique<DOEEdit>(hDlg, kDOERSXMax);
  pYMin = std::make_unique<DOEEdit>(hDlg, kDOERSYMin);
  pYMax = std::make_unique<DOEEdit>(hDlg, kDOERSYMax);
  // Each end has its own flag in the record, so one end may be given and the other left empty.
  for (DOEEdit* edit : {pXMin.get(), pXMax.get(), pYMin.get(), pYMax.get()}) edit->range.bAllowEmpty = true;
  pTitle = std::make_unique<DOEEdit>(hDlg, kDOERSTitle);
  pTitle->LimitText(80);
  pTitle->SetText(mDOEPlotText(rPlot.szTitle));
  // One stored end is enough to show the axis as defined: with bXMin set and bXMax clear, both X
  // edits are enabled.
  const bool defineX = rPlot.bXMin || rPlot.bXMax, defineY = rPlot.bYMin || rPlot.bYMax;
  pXMin->SetText(mDOEPlotShownNumber(rPlot.bXMin, rPlot.dXMin));
  pXMax->SetText(mDOEPlotShownNumber(rPlot.bXMax, rPlot.dXMax));
  pYMin->SetText(mDOEPlotShownNumber(rPlot.bYMin, rPlot.dYMin));
  pYMax->SetText(mDOEPlotShownNumber(rPlot.bYMax, rPlot.dYMax));
  CheckRadioButton(w, kDOERSXDefaults, kDOERSXDefine, defineX ? kDOERSXDefine : kDOERSXDefaults);
  CheckRadioButton(w, kDOERSYDefaults, kDOERSYDefine, defineY ? kDOERSYDefine : kDOERSYDefaults);
  EnableAxis(true, defineX);
  EnableAxis(false, defineY);
  return 1;
}

void DOERSOptionsDialog::Command(UINT4 id, UINT4 notification) {
  if (bClosing || !pXMin) return;
  const int control = static_cast<int>(id);
  if (notification == BN_CLICKED && control >= kDOERSXDefaults && control <= kDOERSYDefine) {
    // Relies on the ids running X defaults, X define, Y defaults, Y define. A click on 7703 is
    // above 7702, so it means the Y axis, and since it is not a define button it disables the Y
    // edits.
    EnableAxis(control <= kDOERSXDefine, control == kDOERSXDefine || control == kDOERSYDefine);
    bHandled = 1;
    return;
  }
  if (notification != EN_KILLFOCUS || bCancelPending) return;
  // Only the edit that lost the focus is validated, so the others can stay unfinished.
  for (DOEEdit* edit : {pXMin.get(), pXMax.get(), pYMin.get(), pYMax.get()})
    if (edit->i2Id == control) edit->ValidateDouble();
}

INT4 DOERSOptionsDialog::Accept() {
  const bool defineX = mDOEIsButtonChecked(*this, kDOERSXDefine), defineY = mDOEIsButtonChecked(*this, kDOERSYDefine);
  // A scale edit that is no number is shown with the focus there.
  double value = 0;
  // GetDouble is called for its check and the value is dropped, since the texts are what is passed
  // on. The test stops at the first edit that fails, and an axis left on defaults is not tested at
  // all.
  if (defineX && (!pXMin->GetDouble(value) || !pXMax->GetDouble(value))) return 0;
  if (defineY && (!pYMin->GetDouble(value) || !pYMax->GetDouble(value))) return 0;
  const DOEEntryResult result = mDOERSOptionsAccept(rPlot, defineX, pXMin->GetText(), pXMax->GetText(), defineY,
                                                    pYMin->GetText(), pYMax->GetText(), pTitle->GetText());
  return mDOEPlotRefused(*this, result) ? 0 : 1;
}

// Clears the controls only; the stored scales and title stay until Accept.
void DOERSOptionsDialog::ResetToDefaults() {
  for (DOEEdit* edit : {pXMin.get(), pXMax.get(), pYMin.get(), pYMax.get(), pTitle.get()}) edit->SetText("");
  const HWND w = H(hDlg);
  CheckRadioButton(w, kDOERSXDefaults, kDOERSXDefine, kDOERSXDefaults);
  CheckRadioButton(w, kDOERSYDefaults, kDOERSYDefine, kDOERSYDefaults);
  EnableAxis(true, false);
  EnableAxis(false, false);
}
