// The factorial design sub-dialogs (see FactorialSubDialogs.h).
#include "doe/dialogs/FactorialSubDialogs.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "doe/design/DesignState.h"
#include "doe/dialogs/CreateCatalogue.h"
#include "doe/dialogs/DesignDisplay.h"
#include "doe/dialogs/FactorialChoices.h"
#include "doe/dialogs/FactorialDialog.h"
#include "doe/dialogs/FactorsDialog.h"
#include "doe/dialogs/GeneralFactorialDialog.h"
#include "doe/dialogs/GeneratorEntry.h"
#include "resources/ProgramStrings.h"

namespace {

// Each radio group has consecutive ids, because CheckRadioButton takes a first and last id and the
// code turns a stored value into an id by adding it to the first. Fold 0, 1 or 2 is 7084, 7085 or
// 7086, so renumbering one button breaks both the display and the read-back.
constexpr int kFoldList = 7061, kNoFold = 7084, kFoldAll = 7085, kFoldOne = 7086, kFractionCaption = 7032,
              kPrincipal = 7087, kFractionNumber = 7088, kFractionEdit = 7183;
// The results group runs from 7089 to 7093 and includes 7091, which has no constant here but still
// stands for results value 2.
constexpr int kRunsCaption = 7029, kBlockEdit = 7185, kFactorEdit = 7184, kAliasOrderList = 7062, kPBRunsList = 7063,
              kResultsAlias = 7089, kResultsNone = 7090, kResultsData = 7092, kResultsRelation = 7093,
              kDefaultInteractions = 7094, kInteractionsUpTo = 7095, kPBSummary = 7096, kPBNone = 7097,
              kBaseCaption = 7033, kBaseEdit = 7182, kRandomize = 7146, kStore = 7148;

HWND H(MHWND window) { return static_cast<HWND>(window); }

// The format must consume exactly one int. Sixteen bytes hold the longest 32-bit value with its
// sign, and snprintf cuts anything longer.
std::string Number(const char* format, INT4 value) {
  char text[16];
  std::snprintf(text, sizeof text, format, static_cast<int>(value));
  return text;
}

// Strips spaces only, not tabs. Text made up only of spaces returns early, because substr would
// throw if it were given npos as its start.
std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

// The captions must have consecutive ids starting at firstCaption, one per width. No width may
// exceed 10, since the text measured is a string of ten digits.
void mDOESetListTabs(MHWND dialog, DOEListBox& list, int firstCaption, std::span<const INT4> widths) {
  const HWND d = H(dialog);
  RECT listRect{};
  GetWindowRect(H(list.hWnd), &listRect);
  const HDC dc = GetDC(d);
  // A fresh device context carries the system font, so the list's own font is selected first;
  // otherwise the widths would not match the text the list draws.
  const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(H(list.hWnd), WM_GETFONT, 0, 0)));
  SIZE digits{};
  GetTextExtentPoint32A(dc, "1234567890", 10, &digits);
  // The average digit width becomes a divisor below, so it is kept at 1 or more even if the
  // measurement fails and leaves zero.
  const INT4 average = std::max<INT4>(digits.cx / 10, 1);
  std::vector<INT4> stops;
  for (size_t i = 0; i < widths.size(); ++i) {
    RECT caption{};
    GetWindowRect(GetDlgItem(d, firstCaption + static_cast<int>(i)), &caption);
    SIZE text{};
    // The first widths[i] digits stand for the column's text, so a width of 3 measures "123".
    GetTextExtentPoint32A(dc, "1234567890", widths[i], &text);
    // The column text centred under its caption, in dialog units from the list's edge.
    const INT4 left = caption.left - listRect.left + ((caption.right - caption.left) - text.cx) / 2;
    // A horizontal dialog unit is a quarter of the average character width. With 7-pixel digits, a
    // 40-pixel caption 56 pixels from the list's edge and a 21-pixel text, left is 56 + 19 / 2 =
    // 65 and the stop is 65 * 4 / 7 = 37.
    stops.push_back(std::max<INT4>(left, 0) * 4 / average);
  }
  // The old font goes back before the context is released, so the list's font is not left selected
  // in it.
  SelectObject(dc, old);
  ReleaseDC(d, dc);
  list.SetTabStops(static_cast<INT4>(stops.size()), stops.data());
}

void mDOEFillFactorialDesignList(MHWND dialog, DOEListBox& list, INT4 k) {
  // The three widths belong to the captions 7029, 7030 and 7031, counted up from kRunsCaption.
  constexpr INT4 kWidths[] = {3, 4, 10};  // Runs, Resolution, 2**(k-p)
  mDOESetListTabs(dialog, list, kRunsCaption, kWidths);
  list.Reset();
  for (const DOEDesignListRow& row : mDOEFactorialDesignRows(k)) list.AddString(row.text);
}

INT4 mDOERunDesignSubDialog(UINT4 kind, bool factorsInitialized, MHWND parent) {
  // Both two-level kinds share one dialog, and its first argument tells it whether the design is
  // fractional.
  if (kind == kDOEFullFactorial || kind == kDOEFractional) {
    DOEFactDesignDialog designs(kind == kDOEFractional, factorsInitialized);
    return mDOEDialogRun(&designs, parent);
  }
  if (kind == kDOEPlackettBurman) {
    DOEPBDesignDialog designs(factorsInitialized);
    return mDOEDialogRun(&designs, parent);
  }
  if (kind == kDOEGeneralFactorial) return mDOERunGeneralFactorialDialog(parent, false, factorsInitialized, false, 0);
  return 0;
}

INT4 mDOERunFactorialSubDialog(UINT4 button, MHWND parent) {
  // The kind comes from the current record and not from the caller, so the record must already
  // hold the chosen kind when a button gets here.
  const UINT4 kind = mDOECurrentDesign().u4DesignKind;
  const bool twoLevel = kind == kDOEFullFactorial || kind == kDOEFractional;
  if (button == kDOEResultsButton) {
    if (twoLevel) {
      DOEFactorialResultsDialog results;
      return mDOEDialogRun(&results, parent);
    }
    DOEPBResultsDialog results;
    return mDOEDialogRun(&results, parent);
  }
  // A general factorial design has its factors edited by the same dialog that sets up its design,
  // called with a different second argument; the other kinds use the common factors dialog.
  if (button == kDOEFactorsButton)
    return kind == kDOEGeneralFactorial ? mDOERunGeneralFactorialDialog(parent, true, false, false, 0)
                                        : mDOERunFactorsDialog(parent, false);
  if (button == kDOEOptionsButton && twoLevel) {
    DOEFactorialOptionsDialog options;
    return mDOEDialogRun(&options, parent);
  }
  if (button == kDOEOptionsButton) {
    // False keeps the response surface title off; the dialog then picks its title from the
    // record's kind.
    DOEDesignOptionsDialog options(false);
    return mDOEDialogRun(&options, parent);
  }
  return 0;
}

INT4 mDOERunDisplaySubDialog(MHWND parent) {
  DOEDesignDisplayDialog display(mDOECurrentDesign().u4DesignKind == kDOEGeneralFactorial);
  return mDOERunDisplayDialog(display, parent);
}

void mDOEShowGenerators(DOEFactDesignDialog& designs) {
  // The generators dialog builds its text from the factor counts in the record, so the parent's
  // entries must be stored first. If the parent refuses them, nothing opens.
  if (!designs.Accept()) return;
  DOEGeneratorsDialog generators;
  // The result is not needed, because the checks below compare the record with itself and change
  // nothing when it is still consistent.
  mDOEDialogRun(&generators, designs.hDlg);
  DOEDesign& d = mDOECurrentDesign();
  // The count is taken after the run because the dialog can change the number of added factors.
  // With 5 factors and 2 added, a fold on factor 7 and alias order 7, dropping one added factor
  // leaves n = 6: the fold and its factor become 0 and the order becomes 6.
  const INT4 n = d.u2Factors + d.u2AddFactors;
  if (d.u4Fold == 2 && n < d.u2FoldFactor) d.u4Fold = d.u2FoldFactor = 0;
  if (d.bAliasOrderGiven == 1 && d.u2AliasOrder > n) d.u2AliasOrder = static_cast<UINT2>(n);
}

// --- Generators ---------------------------------------------------------------------

INT4 DOEGeneratorsDialog::Initialize() {
  const DOEDesign& d = mDOECurrentDesign();
  pBlockEdit = std::make_unique<DOEEdit>(hDlg, kBlockEdit);
  pFactorEdit = std::make_unique<DOEEdit>(hDlg, kFactorEdit);
  pBlockEdit->LimitText(128);
  pFactorEdit->LimitText(128);
  std::string factors;
  // Added factors follow the basic ones in aFactor, so with 5 basic factors the first added one is
  // entry 5 and takes the letter at index 5.
  for (INT4 i = 0; i < d.u2AddFactors; ++i) {
    const DOEFactor& f = d.aFactor[d.u2Factors + i];
    // strnlen bounds the read by the array, so a generator that fills its field without a
    // terminator is still read correctly.
    factors += std::string(1, kDOEGeneratorLetters[static_cast<size_t>(d.u2Factors + i)]) + " = " +
               std::string(f.szGenerator, strnlen(f.szGenerator, sizeof f.szGenerator)) + " ";
  }
  // Each entry was written with a trailing space as separator, and trimming removes the one after
  // the last.
  pFactorEdit->SetText(Trim(factors));
  std::string blocks;
  // The stored count is capped at the size of the table, so a larger value in the record cannot
  // index past it.
  for (INT4 i = 0; i < std::min<INT4>(d.u2BlockGens, kDOEMaxBlockGens); ++i)
    blocks += std::string(d.aszBlockGen[i], strnlen(d.aszBlockGen[i], sizeof d.aszBlockGen[i])) + " ";
  pBlockEdit->SetText(Trim(blocks));
  return 1;
}

INT4 DOEGeneratorsDialog::Accept() {
  DOEDesign& d = mDOECurrentDesign();
  // The two edits go through one loop, each paired with its reader: added factors first, then
  // blocks. The first entry refused shows the reader's message, is selected for retyping, and ends
  // the loop with 0 before the next one is read.
  for (auto [edit, read] : {std::pair{pFactorEdit.get(), &mDOEReadAddedGenerators},
                            std::pair{pBlockEdit.get(), &mDOEReadBlockGenerators}}) {
    const DOEEntryResult result = read(d, edit->GetText());
    if (!result.ok) {
      mDOEShowMessageText(hDlg, result.message);
      edit->SelectAll(true);
      return 0;
    }
  }
  return 1;
}

void DOEGeneratorsDialog::ResetToDefaults() {
  // Only the edits are emptied; the record keeps its generators until Accept reads the empty text.
  pBlockEdit->SetText("");
  pFactorEdit->SetText("");
}

// --- Results of a two-level design -----------------------------------------------

INT4 DOEFactorialResultsDialog::Initialize() {
  const DOEDesign& d = mDOECurrentDesign();
  pOrderList = std::make_unique<DOEComboBox>(hDlg, kAliasOrderList);
  // The stored value is capped at 4 so that the id stays inside the group: 7089 + 4 is 7093, its
  // last button.
  CheckRadioButton(H(hDlg), kResultsAlias, kResultsRelation, kResultsAlias + static_cast<int>(std::min<UINT4>(d.u4Results, 4)));
  const INT4 most = mDOEMostAliasOrder(d.u2Factors + d.u2AddFactors);
  // Orders are added from 1 upwards, so an order sits at index order - 1. Initialize and Accept
  // both rely on this offset.
  for (INT4 order = 1; order <= most; ++order) pOrderList->AddString(Number("%3u", order));
  pOrderList->FitDropDown(hDlg);
  const bool given = d.bAliasOrderGiven == 1;
  CheckRadioButton(H(hDlg), kDefaultInteractions, kInteractionsUpTo, given ? kInteractionsUpTo : kDefaultInteractions);
  pOrderList->Enable(given);
  // A stored order of 0 would give index -1, meaning no selection, so it is raised to the first
  // row.
  if (given) pOrderList->SetCurSel(std::max(d.u2AliasOrder - 1, 0));
  return 1;
}

void DOEFactorialResultsDialog::Command(UINT4 id, UINT4 notification) {
  if (notification != BN_CLICKED) return;
  if (id == kInteractionsUpTo) {
    pOrderList->Enable(true);
    // The list has no selection while the default is in force. Picking the first row when it is
    // enabled means the user sees the order that Accept would store.
    if (pOrderList->GetCurSel() < 0) pOrderList->SetCurSel(0);
    bHandled = 1;
  } else if (id == kDefaultInteractions) {
    pOrderList->Enable(false);
    bHandled = 1;
  }
}

INT4 DOEFactorialResultsDialog::Accept() {
  DOEDesign& d = mDOECurrentDesign();
  // The radio buttons in the dialog's order: 7089 is results 0, 7090 is 1, and so on.
  for (int id = kResultsAlias; id <= kResultsRelation; ++id)
    if (mDOEIsButtonChecked(*this, id)) d.u4Results = static_cast<UINT4>(id - kResultsAlias);
  d.bAliasOrderGiven = mDOEIsButtonChecked(*this, kInteractionsUpTo) ? 1 : 0;
  // With the default chosen, the earlier order stays in the record. Without a selection GetCurSel
  // is negative, and the lower bound turns that into row 0, which is order 1.
  if (d.bAliasOrderGiven) d.u2AliasOrder = static_cast<UINT2>(std::max(pOrderList->GetCurSel(), INT4{0}) + 1);
  return 1;
}

void DOEFactorialResultsDialog::ResetToDefaults() {
  // Index -1 clears the selection, so that turning the limit on again starts from the first order.
  pOrderList->SetCurSel(-1);
  pOrderList->Enable(false);
  CheckRadioButton(H(hDlg), kResultsAlias, kResultsRelation, kResultsAlias);
  CheckRadioButton(H(hDlg), kDefaultInteractions, kInteractionsUpTo, kDefaultInteractions);
}

// --- Plackett-Burman design ------------------------------------------------------

INT4 DOEPBDesignDialog::Initialize() {
  const DOEDesign& d = mDOECurrentDesign();
  pRunsList = std::make_unique<DOEListBox>(hDlg, kPBRunsList);
  pCenterEdit = std::make_unique<DOEEdit>(hDlg, kDOECenterEdit);
  pReplicateEdit = std::make_unique<DOEEdit>(hDlg, kDOEReplicateEdit);
  // At least one replicate is required, and the last value refuses an empty field.
  pReplicateEdit->range = {1.0, 0.0, kDOERangeAtLeast, false};
  for (const INT4 runs : mDOEPBRunSizes(d.u2Factors)) pRunsList->AddString(Number("%3d", runs));
  // The record keeps the row index as well as the number of runs. The index has meaning only for
  // the list built from the present factor count.
  pRunsList->SetCurSel(d.u2RunsSel);
  // A record without replicates yet shows 1, the smallest value that the range accepts.
  pReplicateEdit->SetUnsigned(d.u2Replicates ? d.u2Replicates : 1);
  pCenterEdit->SetUnsigned(d.u4CenterPts);
  return 1;
}

void DOEPBDesignDialog::Command(UINT4 id, UINT4 notification) {
  // Validation waits for the focus to leave a field, and is skipped while the dialog closes or a
  // cancel is pending, so that a bad number does not raise a message on the way out.
  if (bClosing || bCancelPending || notification != EN_KILLFOCUS) return;
  if (id == kDOECenterEdit) pCenterEdit->ValidateUnsigned();
  if (id == kDOEReplicateEdit) pReplicateEdit->ValidateUnsigned();
  bHandled = id == kDOECenterEdit || id == kDOEReplicateEdit;
}

INT4 DOEPBDesignDialog::Accept() {
  DOEDesign& d = mDOECurrentDesign();
  // Both numbers are read into locals first, so a refused entry returns with the record untouched.
  UINT4 center = d.u4CenterPts;
  UINT2 replicates = d.u2Replicates;
  if (!pCenterEdit->GetUnsigned(center) || !pReplicateEdit->GetUnsigned16(replicates)) return 0;
  d.u4CenterPts = center;
  d.u2Replicates = replicates;
  const INT4 row = std::max(pRunsList->GetCurSel(), INT4{0});
  d.u2RunsSel = static_cast<UINT2>(row);
  // The number of runs is read back from the text of the row. The "%3d" padding does no harm,
  // since atoi skips leading blanks: \" 12\" gives 12.
  d.u2Runs = static_cast<UINT2>(std::atoi(pRunsList->GetText(row).c_str()));
  // Factor entries are reset only when a design is accepted for the first time and the factors
  // have not been set up already. This test must come before bDesignValid is set, or it would
  // never pass.
  if (!d.bDesignValid && !bFactorsInitialized) mDOEResetFactorEntries(d, static_cast<UINT2>(d.u2Factors + d.u2AddFactors));
  d.bDesignValid = 1;
  return 1;
}

void DOEPBDesignDialog::ResetToDefaults() {
  pCenterEdit->SetText("0");
  pReplicateEdit->SetText("1");
  pRunsList->SetCurSel(0);
}

// --- Plackett-Burman results ------------------------------------------------------

INT4 DOEPBResultsDialog::Initialize() {
  // Only the value 1 means no output here; any other value shows as the summary. The same field
  // holds 0 to 4 for a two-level design, so a value left by one falls back to the summary unless
  // it is 1.
  CheckRadioButton(H(hDlg), kPBSummary, kPBNone, mDOECurrentDesign().u4Results == 1 ? kPBNone : kPBSummary);
  return 1;
}
INT4 DOEPBResultsDialog::Accept() {
  mDOECurrentDesign().u4Results = mDOEIsButtonChecked(*this, kPBNone) ? 1 : 0;
  return 1;
}
void DOEPBResultsDialog::ResetToDefaults() { CheckRadioButton(H(hDlg), kPBSummary, kPBNone, kPBSummary); }

// --- Design options ---------------------------------------------------------------

INT4 DOEDesignOptionsDialog::Initialize() {
  const DOEDesign& d = mDOECurrentDesign();
  // The response surface title takes precedence over the record's kind; when neither test matches,
  // the title from the dialog resource stays.
  if (bResponseSurface)
    SetWindowTextA(H(hDlg), mProgramString(IDS_DOE_RS_OPTIONS_TITLE));
  else if (d.u4DesignKind == kDOESimplexCentroid || d.u4DesignKind == kDOESimplexLattice)
    SetWindowTextA(H(hDlg), mProgramString(IDS_DOE_MIX_OPTIONS_TITLE));
  pBaseEdit = std::make_unique<DOEEdit>(hDlg, kBaseEdit);
  pBaseEdit->range = {1.0, 0.0, kDOERangeAtLeast, true};
  CheckDlgButton(H(hDlg), kRandomize, d.bRandomize ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(H(hDlg), kStore, d.bStoreDesign ? BST_CHECKED : BST_UNCHECKED);
  // Without a given seed the field stays empty, which Accept reads back as no seed.
  if (d.bSeedGiven) pBaseEdit->SetUnsigned(d.u4Seed);
  pBaseEdit->Enable(d.bRandomize != 0);
  EnableWindow(GetDlgItem(H(hDlg), kBaseCaption), d.bRandomize != 0);
  return 1;
}

void DOEDesignOptionsDialog::Command(UINT4 id, UINT4 notification) {
  if (id == kRandomize && notification == BN_CLICKED) {
    // The base is used only with randomizing, so the edit and its caption follow the check box
    // together.
    const bool on = mDOEIsButtonChecked(*this, kRandomize);
    pBaseEdit->Enable(on);
    EnableWindow(GetDlgItem(H(hDlg), kBaseCaption), on);
    bHandled = 1;
  } else if (id == kBaseEdit && notification == EN_KILLFOCUS && !bCancelPending && !bClosing) {
    pBaseEdit->ValidateUnsigned();
    bHandled = 1;
  }
}

INT4 DOEDesignOptionsDialog::Accept() {
  DOEDesign& d = mDOECurrentDesign();
  const bool randomize = mDOEIsButtonChecked(*this, kRandomize);
  UINT4 seed = 0;
  // An empty base or no randomizing stores seed 0 with the flag off. A number that cannot be read
  // returns before anything is written to the record.
  if (randomize && !pBaseEdit->GetText().empty()) {
    if (!pBaseEdit->GetUnsigned(seed)) return 0;
    d.bSeedGiven = 1;
  } else {
    d.bSeedGiven = 0;
  }
  d.u4Seed = seed;
  d.bRandomize = randomize ? 1 : 0;
  d.bStoreDesign = mDOEIsButtonChecked(*this, kStore) ? 1 : 0;
  return 1;
}

void DOEDesignOptionsDialog::ResetToDefaults() {
  CheckDlgButton(H(hDlg), kRandomize, BST_CHECKED);
  CheckDlgButton(H(hDlg), kStore, BST_CHECKED);
  pBaseEdit->Enable(true);
  EnableWindow(GetDlgItem(H(hDlg), kBaseCaption), TRUE);
  pBaseEdit->SetText("");
}

// --- Options of a two-level design -----------------------------------------------

void DOEFactorialOptionsDialog::EnableBase(bool on) {
  pBaseEdit->Enable(on);
  EnableWindow(GetDlgItem(H(hDlg), kBaseCaption), on);
}

INT4 DOEFactorialOptionsDialog::Initialize() {
  const DOEDesign& d = mDOECurrentDesign();
  const HWND w = H(hDlg);
  pFoldList = std::make_unique<DOEComboBox>(hDlg, kFoldList);
  pFractionEdit = std::make_unique<DOEEdit>(hDlg, kFractionEdit);
  pBaseEdit = std::make_unique<DOEEdit>(hDlg, kBaseEdit);
  pBaseEdit->range = {1.0, 0.0, kDOERangeAtLeast, true};
  // Row i of the fold list stands for factor i + 1, basic factors before added ones. The cap keeps
  // the loop inside the factor table.
  const INT4 n = std::min<INT4>(d.u2Factors + d.u2AddFactors, kDOEMaxFactorEntries);
  for (INT4 i = 0; i < n; ++i)
    pFoldList->AddString(mDOEFactorLetter(i + 1) + ": " +
                         std::string(d.aFactor[i].szName, strnlen(d.aFactor[i].szName, sizeof d.aFactor[i].szName)));
  pFoldList->FitDropDown(hDlg);
  // Fractions of the full design in N runs: 2^(k + a) / N.
  const double fractions = d.u2Runs ? std::ldexp(1.0, n) / d.u2Runs : 1.0;
  // A full design has no fraction to choose. The radio buttons are disabled and left unchecked, so
  // Accept finds no fraction number and stores bFraction as 0.
  if (fractions <= 1.0) {
    for (const int id : {kFractionCaption, kPrincipal, kFractionNumber}) EnableWindow(GetDlgItem(w, id), FALSE);
    pFractionEdit->Enable(false);
  } else {
    CheckRadioButton(w, kPrincipal, kFractionNumber, d.bFraction ? kFractionNumber : kPrincipal);
    // An empty field is allowed here so that the focus can leave it without a message; Accept is
    // stricter.
    pFractionEdit->range = {1.0, fractions, kDOERangeBetween, true};
    pFractionEdit->Enable(d.bFraction == 1);
    if (d.bFraction == 1) pFractionEdit->SetUnsigned(std::max<UINT4>(d.u2Fraction, 1));
  }
  // The fold is capped at 2 to keep the id within the group that ends at kFoldOne.
  CheckRadioButton(w, kNoFold, kFoldOne, kNoFold + static_cast<int>(std::min<UINT4>(d.u4Fold, 2)));
  pFoldList->Enable(d.u4Fold == 2);
  if (d.u4Fold == 2) pFoldList->SetCurSel(std::max(d.u2FoldFactor - 1, 0));
  CheckDlgButton(w, kRandomize, d.bRandomize ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(w, kStore, d.bStoreDesign ? BST_CHECKED : BST_UNCHECKED);
  if (d.bSeedGiven) pBaseEdit->SetUnsigned(d.u4Seed);
  EnableBase(d.bRandomize != 0);
  return 1;
}

void DOEFactorialOptionsDialog::Command(UINT4 id, UINT4 notification) {
  if (bClosing) return;
  // The message is taken as handled in advance, and only the last branch takes that back for
  // messages that match nothing.
  bHandled = 1;
  if (notification == BN_CLICKED && id == kFoldOne) {
    pFoldList->Enable(true);
    // The list may have no selection yet, and folding on one factor needs one, so the first factor
    // is proposed.
    if (pFoldList->GetCurSel() < 0) pFoldList->SetCurSel(0);
  } else if (notification == BN_CLICKED && (id == kNoFold || id == kFoldAll)) {
    pFoldList->Enable(false);
  } else if (notification == BN_CLICKED && (id == kPrincipal || id == kFractionNumber)) {
    pFractionEdit->Enable(id == kFractionNumber);
  } else if (notification == BN_CLICKED && id == kRandomize) {
    EnableBase(mDOEIsButtonChecked(*this, kRandomize));
  } else if (notification == EN_KILLFOCUS && !bCancelPending && (id == kBaseEdit || id == kFractionEdit)) {
    (id == kBaseEdit ? pBaseEdit : pFractionEdit)->ValidateUnsigned();
  } else {
    bHandled = 0;
  }
}

INT4 DOEFactorialOptionsDialog::Accept() {
  DOEDesign& d = mDOECurrentDesign();
  const bool randomize = mDOEIsButtonChecked(*this, kRandomize);
  if (randomize && !pBaseEdit->GetText().empty()) {
    // The local starts from the stored seed and is copied back only after a successful read.
    UINT4 seed = d.u4Seed;
    if (!pBaseEdit->GetUnsigned(seed)) return 0;
    d.u4Seed = seed;
    d.bSeedGiven = 1;
  } else {
    d.bSeedGiven = 0;  // the base itself is kept for the next opening
  }
  if (mDOEIsButtonChecked(*this, kFractionNumber)) {
    // Once a fraction number is asked for, an empty field is no longer acceptable. The flag is
    // restored before the result is tested, so a refusal does not leave the looser rule for focus
    // changes switched off.
    pFractionEdit->range.bAllowEmpty = false;
    UINT2 fraction = d.u2Fraction;
    const bool read = pFractionEdit->GetUnsigned16(fraction);
    pFractionEdit->range.bAllowEmpty = true;
    if (!read) return 0;
    d.u2Fraction = fraction;
    d.bFraction = 1;
  } else {
    d.bFraction = 0;
  }
  d.u4Fold = mDOEIsButtonChecked(*this, kFoldOne) ? 2 : mDOEIsButtonChecked(*this, kFoldAll) ? 1 : 0;
  // Stored as a factor number from 1, so row 0 is factor 1. For the other folds the old factor
  // number stays in the record but is not used while u4Fold differs from 2.
  if (d.u4Fold == 2) d.u2FoldFactor = static_cast<UINT2>(std::max(pFoldList->GetCurSel(), INT4{0}) + 1);
  d.bRandomize = randomize ? 1 : 0;
  d.bStoreDesign = mDOEIsButtonChecked(*this, kStore) ? 1 : 0;
  return 1;
}

void DOEFactorialOptionsDialog::ResetToDefaults() {
  const HWND w = H(hDlg);
  pFoldList->SetCurSel(-1);
  pFoldList->Enable(false);
  pFractionEdit->SetText("");
  pFractionEdit->Enable(false);
  CheckDlgButton(w, kRandomize, BST_CHECKED);
  CheckDlgButton(w, kStore, BST_CHECKED);
  EnableBase(true);
  pBaseEdit->SetText("");
  CheckRadioButton(w, kNoFold, kFoldOne, kNoFold);
  // The principal fraction is checked only where Initialize left the choice enabled; a design with
  // a single fraction keeps both buttons clear.
  if (IsWindowEnabled(GetDlgItem(w, kPrincipal))) CheckRadioButton(w, kPrincipal, kFractionNumber, kPrincipal);
}
