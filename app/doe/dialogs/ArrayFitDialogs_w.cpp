// The inner/outer array analysis dialog and its sub-dialogs (see ArrayFitDialogs.h).
#include "doe/dialogs/ArrayFitDialogs.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "compute/VariableAccess.h"
#include "doe/design/DesignState.h"
#include "doe/dialogs/PlotCommandText.h"
#include "resources/ProgramStrings.h"
#include "worksheet/DOEHolder.h"
#include "worksheet/VariableRef.h"

namespace {

HWND H(MHWND window) { return static_cast<HWND>(window); }

// Words of the custom-design description.
constexpr size_t kRatioType = 1, kFirstColumn = 2, kInnerText = 224, kFirstGraph = 696, kFirstStorage = 700;
// The inner text is placed by byte offset while the other positions count 4-byte words. Its 512
// bytes from byte 224 cover words 56 to 183, so they overlap neither the graph words from 696 nor
// the storage words from 700.
constexpr size_t kInnerTextSize = 512;
constexpr INT4 kMostResponses = 25;

// Reads through memcpy because the description is a plain byte block. A block too short for the
// word reads as 0: word 696 needs at least 2788 bytes.
UINT4 Word(size_t i) {
  const std::vector<unsigned char>& block = mDOECurrent().description;
  UINT4 w = 0;
  if (block.size() >= 4 * (i + 1)) std::memcpy(&w, block.data() + 4 * i, 4);
  return w;
}
// Writes nothing when the block is too short; the description is not grown here, so a later
// Word(i) still gives 0.
void SetWord(size_t i, UINT4 w) {
  std::vector<unsigned char>& block = mDOECurrent().description;
  if (block.size() >= 4 * (i + 1)) std::memcpy(block.data() + 4 * i, &w, 4);
}
// strnlen bounds the read, so text that fills all 512 bytes without a terminator does not run into
// the next words.
std::string InnerText() {
  const std::vector<unsigned char>& block = mDOECurrent().description;
  if (block.size() < kInnerText + kInnerTextSize) return {};
  const char* text = reinterpret_cast<const char*>(block.data() + kInnerText);
  return std::string(text, strnlen(text, kInnerTextSize));
}
// The area is cleared first and at most 511 characters are copied, which leaves a terminating zero
// and no tail of a longer earlier text.
void SetInnerText(const std::string& text) {
  std::vector<unsigned char>& block = mDOECurrent().description;
  if (block.size() < kInnerText + kInnerTextSize) return;
  std::memset(block.data() + kInnerText, 0, kInnerTextSize);
  std::memcpy(block.data() + kInnerText, text.data(), std::min(text.size(), kInnerTextSize - 1));
}
// Keeps both the column numbers, which later checks compare, and the text as typed, which
// Initialize shows again. Both are cut to the room in the record.
void StoreResponses(const std::vector<INT4>& columns, const std::string& text) {
  DOEAnalysisSettings& a = mDOECurrentAnalysis();
  a.u4Responses = static_cast<UINT4>(std::min<size_t>(columns.size(), kDOEMaxResponses));
  for (UINT4 r = 0; r < a.u4Responses; ++r) a.au4Response[r] = static_cast<UINT4>(columns[r]);
  std::memset(a.szResponses, 0, sizeof a.szResponses);
  std::memcpy(a.szResponses, text.data(), std::min(text.size(), sizeof a.szResponses - 1));
}
// Writes every factor entry, with 0 past the end of the list, so going from five inner columns to
// three leaves no old column numbers in the last two.
void StoreInner(const std::vector<INT4>& columns) {
  for (size_t f = 0; f < kDOEMaxFactorEntries; ++f) SetWord(kFirstColumn + f, f < columns.size() ? static_cast<UINT4>(columns[f]) : 0);
  mDOECurrentDesign().u2Factors = static_cast<UINT2>(columns.size());
}

// The array's design record after its columns changed: its runs and inner-array
// factors named after their columns, each factor a term of the model.
void DeriveDesign(INT4 rows, const std::vector<INT4>& responses, const std::string& responseText, const std::vector<INT4>& inner) {
  DOEDesign& d = mDOECurrentDesign();
  DOEAnalysisSettings& a = mDOECurrentAnalysis();
  // Both records are reset through the references, so this has to come before StoreInner and
  // StoreResponses, which write the factor count and the responses into them.
  d = DOEDesign{};
  a = DOEAnalysisSettings{};
  d.u2TotalRuns = static_cast<UINT2>(std::clamp(rows, 0, 65535));
  d.bDesignValid = d.bStoreDesign = 1;
  a.dEffectsAlpha = 0.1;
  StoreInner(inner);
  StoreResponses(responses, responseText);
  d.i4Terms = 0;
  for (size_t f = 0; f < inner.size() && f < kDOEMaxFactorEntries; ++f) {
    // The column name loses its trailing blanks before it becomes the factor name, so a name of
    // blanks counts as empty and does not set bFactorsSet.
    std::string name = mGetRCName(VT_COL, inner[f]);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    std::memset(d.aFactor[f].szName, 0, sizeof d.aFactor[f].szName);
    std::memcpy(d.aFactor[f].szName, name.data(), std::min(name.size(), kDOEFactorNameLength));
    if (!name.empty()) d.bFactorsSet = 1;
    // Term codes take factor numbers from 1, while f counts from 0. Three inner columns give the
    // terms of factors 1, 2 and 3, all marked as in the model, and i4Terms ends at 3.
    d.ai4Term[d.i4Terms] = mDOETermCode({static_cast<INT4>(f) + 1});
    a.abInModel[d.i4Terms++] = 1;
  }
  a.u4ModelTerms = static_cast<UINT4>(d.i4Terms);
}

}  // namespace

// Creates the controls that Command, Validate and ResetToDefaults use without a null check, so it
// must run before them. The two fields are filled from the texts kept by the last Validate.
INT4 DOEArrayFitDialog::Initialize() {
  const DOEAnalysisSettings& a = mDOECurrentAnalysis();
  pVarList = std::make_unique<DOEVariableList>(hDlg, u4FilterFlags, static_cast<INT4>(u4RequiredLength), static_cast<INT4>(u4FirstColumn));
  pSelect = std::make_unique<DOESelectButton>(hDlg);
  pResponseField = std::make_unique<DOEColumnEdit>(hDlg, kDOEFirstColumnField);
  pInnerField = std::make_unique<DOEColumnEdit>(hDlg, kDOEInnerArrayField);
  pResponseField->SetText(std::string(a.szResponses, strnlen(a.szResponses, sizeof a.szResponses)));
  pInnerField->SetText(InnerText());
  return 1;
}

// The field that last had the focus; the response field serves until the inner field has been
// entered.
DOEColumnEdit* DOEArrayFitDialog::Current() {
  return hCurrentField == kDOEInnerArrayField ? pInnerField.get() : pResponseField.get();
}

void DOEArrayFitDialog::Command(UINT4 id, UINT4 notification) {
  // bClosing is also set while Validate runs for a sub-dialog button, so focus changes during its
  // messages do not switch the current field or refill the list.
  if (bClosing) return;
  const int control = static_cast<int>(id);
  if ((control == kDOEFirstColumnField || control == kDOEInnerArrayField) && notification == EN_SETFOCUS) {
    hCurrentField = control;
    // The list follows the field: inner-array columns may be text, while the default response
    // filter of 12 (4 + 8) admits date/time columns and refuses text columns and those with all
    // values missing.
    pVarList->Fill(control == kDOEInnerArrayField ? DOECOL_NOTALLMISSING | DOECOL_TEXT : u4FilterFlags, 0, 1);
    pVarList->EnableList(true);
  } else if (control == kDOEVariableList && notification == LBN_SETFOCUS) {
    pSelect->Enable(pVarList->u4Count > 0);
  } else if ((control == kDOESelectButton && notification == BN_CLICKED) || (control == kDOEVariableList && notification == LBN_DBLCLK)) {
    pVarList->InsertSelection(*Current());
  } else if ((control == kDOEArrayOptionsButton || control == kDOEArrayGraphsButton || control == kDOEArrayStorageButton) &&
             notification == BN_CLICKED) {
    bHandled = 1;
    bClosing = 1;
    // The sub-dialogs work on the current description, so the columns are checked and stored
    // first. This also brings u2Factors up to date for the graphs test below.
    const bool valid = Validate();
    bClosing = 0;
    if (!valid) return;
    if (control == kDOEArrayGraphsButton && mDOECurrentDesign().u2Factors == 0) {
      mDOEShowMessageText(hDlg, mProgramString(IDS_DOE_NO_INNER_ARRAY));
      return;
    }
    DOEArraySubDialog sub(control == kDOEArrayOptionsButton ? DOEArraySubDialog::Kind::Options
                          : control == kDOEArrayGraphsButton ? DOEArraySubDialog::Kind::Graphs
                                                             : DOEArraySubDialog::Kind::Storage);
    mDOEDialogRun(&sub, hDlg);
    return;
  } else {
    return;
  }
  bHandled = 1;
}

// Checks the responses, then the inner columns, storing each list as it passes. The order matters
// because the inner check relies on the stored responses and on the row count of the first
// response.
bool DOEArrayFitDialog::Validate() {
  DOEDesign& d = mDOECurrentDesign();
  const DOEAnalysisSettings& a = mDOECurrentAnalysis();
  // The checks sit in a lambda so that each early return still reaches the refill of the variable
  // list below.
  const bool ok = [&] {
    // The first pass has no required length, since the length is not known until the first
    // response has been read. The second pass below repeats the check with that row count.
    if (!pResponseField->Validate(12, 0, 1, kMostResponses, false)) return false;
    const std::vector<INT4> responses = pResponseField->Read();
    if (responses.size() < 2) {
      mDOEShowMessageText(hDlg, mProgramString(IDS_DOE_TWO_RESPONSES));
      pResponseField->SelectAll(true);
      return false;
    }
    const INT4 rows = mGetRCRowCt(VT_COL, responses[0]);
    // Compared before StoreResponses overwrites the record that a refers to. Columns are compared
    // by position, so the same responses in another order count as a change, as does a run count
    // going from 9 to 18.
    bool changed = responses.size() != a.u4Responses || rows != d.u2TotalRuns;
    for (size_t r = 0; !changed && r < responses.size(); ++r) changed = a.au4Response[r] != static_cast<UINT4>(responses[r]);
    if (!pResponseField->Validate(12, rows, 1, kMostResponses, false)) return false;
    const std::string responseText = pResponseField->GetText();
    // Must precede the inner check: DOECOL_NOTRESPONSE refuses the columns listed in the current
    // analysis, which have to be the ones just read.
    StoreResponses(responses, responseText);
    if (!pInnerField->Validate(DOECOL_NOTRESPONSE | DOECOL_NOTALLMISSING | DOECOL_TEXT, rows, 1, u2MaxFactors, false)) return false;
    const std::vector<INT4> inner = pInnerField->Read();
    SetInnerText(pInnerField->GetText());
    // Again compared before the store, as StoreInner replaces both the factor count and the column
    // words.
    changed = changed || inner.size() != d.u2Factors;
    for (size_t f = 0; !changed && f < inner.size(); ++f) changed = Word(kFirstColumn + f) != static_cast<UINT4>(inner[f]);
    StoreInner(inner);
    // DeriveDesign wipes both records, so it is skipped when the columns and the row count match
    // what is stored, and the existing records stay as they are.
    if (changed) DeriveDesign(rows, responses, responseText, inner);
    return true;
  }();
  pVarList->Fill(u4FilterFlags, 0, static_cast<INT4>(u4FirstColumn));
  u4RequiredLength = 0;
  return ok;
}

// The macro call is built from the description, so Validate has to write the columns and the inner
// text there first. A failed check returns 0 with nothing built.
INT4 DOEArrayFitDialog::Accept() {
  if (!Validate()) return 0;
  mDOEBuildRobustCommands(mDOECurrent().description);
  return 1;
}

void DOEArrayFitDialog::ResetToDefaults() {
  pResponseField->SetText("");
  pInnerField->SetText("");
  // Word 0 is saved because the fill below clears the whole description, and it is put back
  // afterwards.
  const UINT4 type = Word(0);
  mDOECurrentDesign() = DOEDesign{};
  mDOECurrentAnalysis() = DOEAnalysisSettings{};
  std::fill(mDOECurrent().description.begin(), mDOECurrent().description.end(), 0);
  SetWord(0, type);
  SetWord(kRatioType, 2);
  // The first and fourth graphs start checked, the same pair that the graphs sub-dialog sets in
  // its own reset.
  SetWord(kFirstGraph, 1);
  SetWord(kFirstGraph + 3, 1);
}

// --- Options, graphs and storage ----------------------------------------------------

namespace {
struct SubLayout {
  const char* name;
  UINT4 help;
  int ids[4];
  size_t firstWord;
};
// Indexed by the value of Kind, so the rows must keep the order of that enum. Options uses one
// word holding the radio's index; graphs and storage use four words each, 696 to 699 and 700 to
// 703.
constexpr SubLayout kLayouts[] = {
    {"CustomArrayOptions", 1592, {7142, 7143, 7144, 7145}, kRatioType},
    {"CustomArrayGraphs", 1591, {7174, 7175, 7176, 7177}, kFirstGraph},
    {"CustomArrayStorage", 1593, {7174, 7175, 7176, 7178}, kFirstStorage},
};
const SubLayout& Layout(DOEArraySubDialog::Kind kind) { return kLayouts[static_cast<int>(kind)]; }
}  // namespace

// The base is built before kind_ is set, so its arguments come from the parameter.
DOEArraySubDialog::DOEArraySubDialog(Kind kind) : DOEDialog(Layout(kind).name, Layout(kind).help), kind_(kind) {}

INT4 DOEArraySubDialog::Initialize() {
  const SubLayout& l = Layout(kind_);
  if (kind_ == Kind::Options) {
    // The stored index is capped at 3 to stay inside ids: a word of 7 selects the fourth radio.
    // CheckRadioButton clears the rest of the range, which relies on the four ids being
    // consecutive.
    CheckRadioButton(H(hDlg), l.ids[0], l.ids[3], l.ids[std::min<UINT4>(Word(kRatioType), 3)]);
    return 1;
  }
  for (size_t i = 0; i < 4; ++i) CheckDlgButton(H(hDlg), l.ids[i], Word(l.firstWord + i) ? BST_CHECKED : BST_UNCHECKED);
  return 1;
}

INT4 DOEArraySubDialog::Accept() {
  const SubLayout& l = Layout(kind_);
  if (kind_ == Kind::Options) {
    // The position of the checked radio is the stored value, 0 to 3. With none checked the word
    // keeps its old value.
    for (UINT4 i = 0; i < 4; ++i)
      if (mDOEIsButtonChecked(*this, l.ids[i])) SetWord(kRatioType, i);
    return 1;
  }
  for (size_t i = 0; i < 4; ++i) SetWord(l.firstWord + i, mDOEIsButtonChecked(*this, l.ids[i]) ? 1 : 0);
  return 1;
}

// Changes the controls alone; the description keeps its words until Accept copies the controls
// into it.
void DOEArraySubDialog::ResetToDefaults() {
  const SubLayout& l = Layout(kind_);
  if (kind_ == Kind::Options) {
    CheckRadioButton(H(hDlg), l.ids[0], l.ids[3], l.ids[0]);
    return;
  }
  const bool graphs = kind_ == Kind::Graphs;
  for (size_t i = 0; i < 4; ++i) CheckDlgButton(H(hDlg), l.ids[i], graphs && (i == 0 || i == 3) ? BST_CHECKED : BST_UNCHECKED);
}
