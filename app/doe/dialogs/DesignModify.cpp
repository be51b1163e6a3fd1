// The modifications of the current design (see DesignModify.h).
#include "doe/dialogs/DesignModify.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>

#include "compute/ColumnStorage.h"
#include "compute/WorkArea.h"
#include "compute/WorkText.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "doe/design/DesignState.h"
#include "doe/design/DesignTerms.h"
#include "doe/design/FactorLevels.h"
#include "doe/design/UnitsConversion.h"
#include "doe/dialogs/DesignHolderClear.h"
#include "doe/dialogs/DesignMenu.h"
#include "stats/basic/distrib/ProbabilityUtilities.h"
#include "worksheet/CurrentVariables.h"
#include "worksheet/DOEHolder.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/SystemConstants.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkBookNotices.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/Worksheet.h"

namespace {

constexpr size_t kMostRuns = 65535;
constexpr INT4 kLastColumn = 1000;
constexpr size_t kCenterWord = 53;  // the custom design's CenterPt column in its description

MBOOL Refuse() { return mDOEModifyRefused(false); }

bool IsTwoLevel(UINT4 kind) { return kind <= kDOEPlackettBurman; }

DOEColumnData ReadColumn(INT4 column) {
  DOEColumnData c;
  c.column = column;
  if (column <= 0 || !mRCExists(VT_COL, column)) return c;
  c.text = mIsRCText(VT_COL, column) != 0;
  if (c.text) {
    c.width = mGetRCTextWidth(VT_COL, column);
    c.texts = mDOEColumnTexts(column);
  } else {
    c.values = mDOEColumnNumbers(column);
  }
  return c;
}

// Largest and smallest value over the rows of the row subset.
void MinMax(INT4 column, double& low, double& high) {
  low = high = mGetConstsXMiss();
  if (const WorkVariable* v = column > 0 ? mFindRCVariable(VT_COL, column) : nullptr) v->cmVarData.mGetMinMax(1, low, high, 1);
}

bool WriteTexts(const DOEColumnData& c) {
  INT4 width = std::max(c.width, 1);
  for (const std::string& t : c.texts) width = std::max(width, static_cast<INT4>(t.size()));
  if (!mAllocTextColumn(c.column, static_cast<INT4>(c.texts.size()), width, 0)) return false;
  for (size_t r = 0; r < c.texts.size(); ++r) {
    std::string row = c.texts[r];
    row.resize(static_cast<size_t>(width), ' ');
    TXTPUT(static_cast<INT4>(r + 1), c.column, width, FSTRING{row.data(), width}, mWorkArea());
  }
  return true;
}

// A display format chosen for the column rather than from its data; one chosen
// from the data is chosen again for the column's new values.
bool ChosenFormat(INT4 column) { return mRCExists(VT_COL, column) && !mGetRCAutomatic(VT_COL, column); }

// A numeric column that grows keeps its chosen display format, as a resized
// column does.
bool WriteColumn(const DOEColumnData& c) {
  if (c.column <= 0) return true;
  if (c.text) return WriteTexts(c);
  MHANDLE kept = ChosenFormat(c.column) ? mFGetRCFormat(1, &c.column) : 0;
  const bool ok = mDOEWriteNumbers(c.column, c.values);
  if (kept) {
    if (ok) mFSetRCFormat(kept, 1, &c.column);
    mFFreeRCFormat(kept, 1);
  }
  return ok;
}

bool WriteDesignColumns(const DOEDesignColumns& d) {
  for (const DOEColumnData* c : {&d.stdOrder, &d.runOrder, &d.blocks, &d.centerPt})
    if (!WriteColumn(*c)) return false;
  for (const DOEColumnData& f : d.factors)
    if (!WriteColumn(f)) return false;
  return true;
}

// The column of the custom design's CenterPt column when it has one, else 0.
INT4 CenterColumn(DOEHolder& holder) {
  if (mDOECurrent().custom) return static_cast<INT4>(mDOECustomWord(holder, kCenterWord));
  return mDOEHasCenterPtColumn(mDOECurrentDesign(), holder) ? mDOEGetCenterPtCol() : 0;
}

// A custom design without a CenterPt column gets one before a fold or axial
// points: the first free column, named "CenterPt" (or "CenterPt%d" when that name
// is taken), every existing row 1 (a factorial point).
bool EnsureCenterColumn(DOEHolder& holder) {
  if (!mDOECurrent().custom || CenterColumn(holder) != 0) return true;
  INT4 column = 1;
  while (column <= kLastColumn && mIsRCInUse(VT_COL, column)) ++column;
  if (column > kLastColumn) return false;
  std::string name = "CenterPt";
  INT4 kind = 0, number = 0;
  for (int i = 2; mFindVarByName(name.c_str(), kind, number); ++i) name = "CenterPt" + std::to_string(i);
  if (!mDOEWriteNumbers(column, std::vector<double>(mDOECurrentDesign().u2TotalRuns, 1.0))) return false;
  mSetRCNameChecked(VT_COL, column, name.c_str());
  DOEBlock& description = mDOECurrent().description;
  if (description.size() < holder.customDefinition.size()) description = holder.customDefinition;
  const UINT4 word = static_cast<UINT4>(column);
  if (holder.customDefinition.size() >= 4 * (kCenterWord + 1)) std::memcpy(holder.customDefinition.data() + 4 * kCenterWord, &word, 4);
  if (description.size() >= 4 * (kCenterWord + 1)) std::memcpy(description.data() + 4 * kCenterWord, &word, 4);
  return true;
}

// The factor columns into coded units for a fold or axial points; false after a
// refused conversion (reported).
bool ToCoded(DOEHolder& holder, bool& converted) {
  DOEDesign& d = mDOECurrentDesign();
  converted = d.u4Units == kDOEUncoded;
  if (!converted) return true;
  if (!mDOEConvertUnits(holder, kDOECoded, false)) return false;
  d.u4Units = kDOECoded;
  return true;
}

// The factor columns back into uncoded units when they were converted; the record
// keeps the new run count then.
bool BackToUncoded(DOEHolder& holder, bool converted, size_t runs) {
  if (!converted) return true;
  DOEDesign& d = mDOECurrentDesign();
  if (runs) d.u2TotalRuns = static_cast<UINT2>(runs);
  const bool ok = mDOEConvertUnits(holder, kDOEUncoded, false) != 0;
  d.u4Units = kDOEUncoded;
  return ok;
}

bool StoreAndRefresh() {
  mDOERefreshAfterColumnChange();
  if (Worksheet* worksheet = mGetCurrentWorksheet()) mDOEStoreCurrent(*worksheet);
  return true;
}

// Name and description of a design column, kept for its copy.
struct ColumnCopy {
  DOEColumnData data;
  std::string name, description;
};

ColumnCopy Keep(INT4 column) {
  ColumnCopy c;
  c.data = ReadColumn(column);
  if (column > 0) {
    c.name = mGetRCName(VT_COL, column);
    c.description = mGetRCDescription(VT_COL, column);
  }
  return c;
}

bool Place(const ColumnCopy& c) {
  if (c.data.column <= 0) return true;
  if (!WriteColumn(c.data)) return false;
  if (!c.name.empty()) mSetRCNameChecked(VT_COL, c.data.column, c.name.c_str());
  if (!c.description.empty()) mSetRCDescription(VT_COL, c.data.column, c.description.c_str());
  return true;
}

// The fresh analysis settings of a copy, the model's term flags kept.
DOEAnalysisSettings FreshAnalysis(const DOEAnalysisSettings* keepTerms) {
  DOEAnalysisSettings a{};
  a.bCodedUnits = 1;
  a.dEffectsAlpha = 0.1;
  if (keepTerms) {
    a.u4ModelTerms = std::min<UINT4>(keepTerms->u4ModelTerms, MAXIMUM_TERMS);
    std::copy_n(keepTerms->abInModel, a.u4ModelTerms, a.abInModel);
  }
  return a;
}

// Runs the copy to a new worksheet when asked; a failure is reported twice, by the
// copy and by the modification.
bool CopyIfAsked(bool newWorksheet) { return !newWorksheet || mDOECopyDesignToNewWorksheet() || (Refuse(), false); }

}  // namespace

DOEDesignColumns mDOEReadDesignColumns(DOEHolder& holder, bool withCenter) {
  DOEDesignColumns d;
  const DOEDesign& design = mDOECurrentDesign();
  const bool custom = mDOECurrent().custom;
  d.missing = mGetConstsXMiss();
  d.runs = design.u2TotalRuns;
  d.stdOrder = ReadColumn(mDOEGetStdOrderCol(holder));
  d.runOrder = ReadColumn(mDOEGetRunOrderCol(holder));
  if (withCenter) d.centerPt = ReadColumn(CenterColumn(holder));
  d.blocks = ReadColumn(custom ? static_cast<INT4>(mDOECustomWord(holder, 52)) : mDOEGetBlocksCol(holder));
  for (UINT2 i = 0; i < design.FactorEntries(); ++i) d.factors.push_back(ReadColumn(mDOEFactorColumn(holder, i + 1)));
  // Design columns are numeric where the design says so, and as long as the design.
  for (DOEColumnData* c : {&d.stdOrder, &d.runOrder, &d.centerPt})
    if (c->text) c->column = 0;
  for (DOEColumnData* c : {&d.stdOrder, &d.runOrder, &d.centerPt, &d.blocks})
    if (c->column) c->Resize(std::max(c->Rows(), d.runs), d.missing);
  for (DOEColumnData& f : d.factors) f.Resize(std::max(f.Rows(), d.runs), d.missing);
  double low = 0;
  MinMax(d.stdOrder.column, d.stdMin, d.stdMax);
  MinMax(d.runOrder.column, low, d.runMax);
  if (!d.blocks.text) MinMax(d.blocks.column, low, d.blocksMax);
  // No value counted: the new rows start after 0.
  for (double* v : {&d.stdMin, &d.stdMax, &d.runMax, &d.blocksMax})
    if (*v == d.missing) *v = 0;
  return d;
}

MBOOL mDOECopyDesignToNewWorksheet() {
  Worksheet* source = mGetCurrentWorksheet();
  if (!source) return Refuse();
  DOEHolder& from = source->designHolder;
  const DOECurrentState current = mDOECurrent();
  const DOEDesign& design = current.design;
  const bool center = current.custom ? CenterColumn(from) != 0 : IsTwoLevel(design.u4DesignKind) || mDOEHasCenterPtColumn(design, from);
  const DOEDesignColumns d = mDOEReadDesignColumns(from, center);
  std::vector<ColumnCopy> copies;
  for (const DOEColumnData* c : {&d.stdOrder, &d.runOrder, &d.blocks, &d.centerPt}) copies.push_back(Keep(c->column));
  for (const DOEColumnData& f : d.factors) copies.push_back(Keep(f.column));
  for (ColumnCopy& c : copies) c.data.Resize(d.runs, d.missing);
  std::unique_ptr<DOETermNames> names = from.termNames ? std::make_unique<DOETermNames>(*from.termNames) : nullptr;
  // The chosen display formats travel with the columns: taken while the source is current.
  std::vector<INT4> columns;
  for (const ColumnCopy& c : copies)
    if (c.data.column > 0 && ChosenFormat(c.data.column)) columns.push_back(c.data.column);
  const INT4 count = static_cast<INT4>(columns.size());
  MHANDLE formats = count > 0 ? mFGetRCFormat(count, columns.data()) : 0;
  const auto refuse = [&] {
    if (formats) mFFreeRCFormat(formats, count);
    return Refuse();
  };
  // A new worksheet always: the copy must never re-allocate the source's columns.
  const MHWND window = mWorkBookNotices().createDataWindow();
  Worksheet* target = mGetCurrentWorksheet();
  if (!window || !target || target == source) return refuse();
  mWorkBookNotices().bringMainWindowToTop(window);
  for (const ColumnCopy& c : copies)
    if (!Place(c)) return refuse();
  if (formats) {
    mFSetRCFormat(formats, count, columns.data());
    mFFreeRCFormat(formats, count);
  }
  DOEHolder& to = target->designHolder;
  DOECurrentState& now = mDOECurrent();
  now.design = design;
  now.custom = current.custom;
  now.analysis = FreshAnalysis(&current.analysis);
  now.surfaceSettings = false;
  if (current.custom) {
    to.customDefinition = from.customDefinition;
    now.description = to.customDefinition;
  }
  const UINT4 kind = design.u4DesignKind;
  if (kind == kDOEBoxBehnken || kind == kDOECentralComposite)
    to.surfaceModels = std::make_unique<DOEStoredModelList>();
  else if (current.custom ? kind == kDOEFullFactorial : kind <= kDOEPlackettBurman || kind == kDOEGeneralFactorial)
    to.factorialModels = std::make_unique<DOEStoredModelList>();
  to.bCenterPtColumn = from.bCenterPtColumn;
  if (names) {
    if (DOETermNames* table = mDOEGetTermNames(to)) {
      const size_t count = std::min<size_t>(static_cast<size_t>(std::max<INT4>(design.i4Terms, 0)), kDOEMaxTerms);
      std::copy_n(names->begin(), count, table->begin());
    }
    to.factorialModels = std::make_unique<DOEStoredModelList>();
  }
  mDOEStoreCurrent(*target);
  mDOERefreshAfterColumnChange();
  return MTRUE;
}

MBOOL mDOERandomPermute(double* values, INT4 n) {
  if (n <= 0) return MTRUE;
  std::vector<double> v(values, values + n);
  mDOEPermute(v, [](INT4 count, double* draws) { mFillUniformRandoms(count, draws); });
  std::copy(v.begin(), v.end(), values);
  return MTRUE;
}

std::vector<std::string> mDOEFoldFactorItems() {
  const DOEDesign& d = mDOECurrentDesign();
  std::vector<std::string> items;
  for (UINT2 i = 0; i < d.FactorEntries(); ++i) {
    std::string letter = mDOEFactorLetter(i + 1);
    // From the 26th factor on the letters are doubled small ones (aa, bb, ...).
    if (letter.size() > 1)
      for (char& c : letter) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    items.push_back(letter + ": " + std::string(d.aFactor[i].szName, strnlen(d.aFactor[i].szName, sizeof d.aFactor[i].szName)));
  }
  return items;
}

std::vector<std::string> mDOERandomizeBlockItems() {
  std::vector<std::string> items;
  Worksheet* worksheet = mGetCurrentWorksheet();
  if (!worksheet) return items;
  const DOEDesignColumns d = mDOEReadDesignColumns(worksheet->designHolder, false);
  if (!d.blocks.column) return {std::string()};
  if (d.blocks.text) {
    for (size_t r = 0; r < d.runs; ++r)
      if (std::find(items.begin(), items.end(), d.blocks.texts[r]) == items.end()) items.push_back(d.blocks.texts[r]);
    return items;
  }
  std::vector<double> seen;
  for (size_t r = 0; r < d.runs; ++r) {
    if (std::find(seen.begin(), seen.end(), d.blocks.values[r]) != seen.end()) continue;
    seen.push_back(d.blocks.values[r]);
    char text[64] = {};
    INT4 length = 0;
    mFormatColCellText(d.blocks.column, static_cast<INT4>(r + 1), text, &length, sizeof text);
    std::string item(text, static_cast<size_t>(std::max<INT4>(length, 0)));
    item.erase(0, item.find_first_not_of(' '));
    while (!item.empty() && item.back() == ' ') item.pop_back();
    items.push_back(item);
  }
  return items;
}

MBOOL mDOEReplicateDesign(bool newWorksheet, INT4 n) {
  const size_t N = mDOECurrentDesign().u2TotalRuns;
  if (n < 1 || N * static_cast<size_t>(n + 1) > kMostRuns) return Refuse();
  if (!CopyIfAsked(newWorksheet)) return MFALSE;
  Worksheet* worksheet = mGetCurrentWorksheet();
  if (!worksheet) return Refuse();
  DOEHolder& holder = worksheet->designHolder;
  const UINT4 kind = mDOECurrentDesign().u4DesignKind;
  const bool center = mDOECurrent().custom ? CenterColumn(holder) != 0
                      : IsTwoLevel(kind)   ? true
                      : kind == kDOEBoxBehnken || kind == kDOECentralComposite ? holder.bCenterPtColumn
                                                                                : false;
  DOEDesignColumns d = mDOEReadDesignColumns(holder, center);
  if (!mDOEReplicateRuns(d, static_cast<size_t>(n)) || !WriteDesignColumns(d)) return Refuse();
  return StoreAndRefresh();
}

MBOOL mDOERandomizeDesign(bool newWorksheet, INT4 block, std::optional<double> base) {
  if (!CopyIfAsked(newWorksheet)) return MFALSE;
  Worksheet* worksheet = mGetCurrentWorksheet();
  if (!worksheet) return Refuse();
  DOEDesignColumns d = mDOEReadDesignColumns(worksheet->designHolder, false);
  if (!d.runOrder.column) return Refuse();
  const double previous = base ? mSetRandomBase(*base) : 0.0;
  mDOERandomizeRunOrders(d, block, [](INT4 count, double* draws) { mFillUniformRandoms(count, draws); });
  const bool written = mDOEWriteNumbers(d.runOrder.column, d.runOrder.values);
  if (written) mDOERefreshAfterColumnChange();
  if (base) mSetRandomBase(previous);
  return written ? MTRUE : Refuse();
}

namespace {

DOEHolder* Refused() {
  Refuse();
  return nullptr;
}

// The frame that fold and axial points share: the run limit, the copy into a new
// worksheet when asked, a CenterPt column, the design columns in coded units
// while `add` changes them, written, and back in the design's units. The
// worksheet's holder when all of it went through; nullptr when refused (with
// "Error modifying DOE design.") or failed.
DOEHolder* AddRunsInCodedUnits(bool newWorksheet, size_t runsAfter, const std::function<bool(DOEDesignColumns&)>& add) {
  if (runsAfter > kMostRuns) return Refused();
  if (!CopyIfAsked(newWorksheet)) return nullptr;
  Worksheet* worksheet = mGetCurrentWorksheet();
  if (!worksheet) return Refused();
  DOEHolder& holder = worksheet->designHolder;
  if (!EnsureCenterColumn(holder)) return Refused();
  bool converted = false;
  if (!ToCoded(holder, converted)) return Refused();
  DOEDesignColumns d = mDOEReadDesignColumns(holder, true);
  if (!add(d) || !WriteDesignColumns(d)) {
    BackToUncoded(holder, converted, 0);
    return Refused();
  }
  if (!BackToUncoded(holder, converted, d.runs)) return nullptr;
  return &holder;
}

}  // namespace

MBOOL mDOEFoldDesign(bool newWorksheet, INT4 factor) {
  const DOEDesign& design = mDOECurrentDesign();
  std::vector<std::pair<std::string, std::string>> levels;
  for (UINT2 i = 0; i < design.FactorEntries(); ++i) {
    const DOEFactor& f = design.aFactor[i];
    if (f.u4LevelType == 1)
      levels.emplace_back(std::string(f.szLow, strnlen(f.szLow, sizeof f.szLow)), std::string(f.szHigh, strnlen(f.szHigh, sizeof f.szHigh)));
    else
      levels.emplace_back();
  }
  const auto fold = [&](DOEDesignColumns& d) { return mDOEFoldRuns(d, factor, levels); };
  if (!AddRunsInCodedUnits(newWorksheet, 2 * static_cast<size_t>(design.u2TotalRuns), fold)) return MFALSE;
  return StoreAndRefresh();
}

MBOOL mDOEAddAxialPoints(bool newWorksheet, std::optional<double> alpha, UINT4 centerPoints) {
  const DOEDesign& design = mDOECurrentDesign();
  const size_t runsAfter = static_cast<size_t>(design.u2TotalRuns) + 2 * design.FactorEntries() + centerPoints;
  const auto axial = [&](DOEDesignColumns& d) { return mDOEAxialRuns(d, alpha ? *alpha : mDOEDefaultAlpha(d), centerPoints); };
  DOEHolder* found = AddRunsInCodedUnits(newWorksheet, runsAfter, axial);
  if (!found) return MFALSE;
  DOEHolder& holder = *found;
  // The design becomes a central composite design with its default terms and
  // fresh analysis settings; every earlier setting of the worksheet's designs goes.
  DOECurrentState& current = mDOECurrent();
  DOEDesign ccd = current.design;
  ccd.u4DesignKind = kDOECentralComposite;
  ccd.i4Terms = 0;
  std::fill(std::begin(ccd.ai4Term), std::end(ccd.ai4Term), 0);
  ccd.bCenterPtColumn = 1;
  DOEBlock definition = holder.customDefinition;
  if (current.custom && definition.size() >= 4) {
    const UINT4 surface = 1;
    std::memcpy(definition.data(), &surface, 4);
  }
  const bool custom = current.custom;
  mDOEHolderClear(holder);
  current.design = ccd;
  current.analysis = FreshAnalysis(nullptr);
  current.custom = custom;
  current.surfaceSettings = false;
  if (custom) holder.customDefinition = definition;
  current.description = custom ? definition : DOEBlock{};
  holder.surfaceModels = std::make_unique<DOEStoredModelList>();
  holder.bCenterPtColumn = true;
  mDOEInitTermList(holder, false);
  return StoreAndRefresh();
}
