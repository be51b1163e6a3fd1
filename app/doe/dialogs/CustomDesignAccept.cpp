// The accept of Define Custom Design without its window (see CustomDesignAccept.h).
#include "doe/dialogs/CustomDesignAccept.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "compute/ColumnValueLists.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "doe/design/DesignState.h"
#include "doe/design/DesignTerms.h"
#include "doe/design/FactorLevels.h"
#include "doe/design/NumberText.h"
#include "doe/dialogs/ColumnListCheck.h"
#include "doe/dialogs/CustomDesignSettings.h"
#include "doe/dialogs/DesignHolderClear.h"
#include "doe/dialogs/DesignMenu.h"
#include "worksheet/DOEHolder.h"
#include "worksheet/SystemConstants.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

namespace {

constexpr INT4 kLastColumn = 1000;
// Factor names are taken from at most this many leading characters of the column name.
constexpr size_t kNameCharacters = 9;

// Builds a refusal without a position. Callers that know the offending row or cell fill it in
// afterwards.
DOECustomResult Refuse(std::string message) { return {false, std::move(message), false}; }

// The working settings block, read and written whole.
DOEDesignSettings Settings() { return mDOESettingsFromBytes(mDOECurrent().description); }
// Settings() returns a copy, so changes to it are lost unless they are handed back here. A copy
// taken before another function's Store is out of date and would undo that change if stored.
void Store(const DOEDesignSettings& s) { mDOECurrent().description = mDOESettingsBytes(s); }

// Factorial factors may be text or date/time columns, response surface factors may be date/time
// but not text, and mixture components may be neither.
UINT4 FilterOf(DOECustomVariant variant) {
  switch (variant) {
    case kDOECustomFactorial: return DOECOL_TEXT | DOECOL_DATETIME | DOECOL_NOTALLMISSING;
    case kDOECustomSurface: return DOECOL_DATETIME | DOECOL_NOTALLMISSING;
    default: return DOECOL_NOTALLMISSING;
  }
}

std::string ColumnLabel(INT4 column) {
  char text[16];
  snprintf(text, sizeof text, "C%d", static_cast<int>(column));
  return text;
}

bool IsText(INT4 column) { return mIsRCText(VT_COL, column) != 0; }

// A numeric column's values in its first rows, missing ones left out.
std::vector<double> Present(INT4 column, size_t rows) {
  std::vector<double> values = mDOEColumnNumbers(column);
  // The cut to the design's rows comes before the missing values are removed, otherwise values
  // from later rows would move up into the range. The result can be shorter than rows, and its
  // positions no longer match worksheet rows.
  if (values.size() > rows) values.resize(rows);
  const double missing = mGetConstsXMiss();
  values.erase(std::remove(values.begin(), values.end(), missing), values.end());
  return values;
}

std::vector<std::string> Texts(INT4 column, size_t rows) {
  std::vector<std::string> texts = mDOEColumnTexts(column);
  if (texts.size() > rows) texts.resize(rows);
  return texts;
}

// Gives the value order set for a text column, or an empty list if it has none. A null entry
// becomes an empty string, so the positions are kept.
std::vector<std::string> TextOrder(INT4 column) {
  std::vector<std::string> order;
  if (!mHasColTextOrder(column)) return order;
  const char** texts = nullptr;
  INT4 count = 0;
  mGetColTextOrder(column, texts, count);
  for (INT4 i = 0; i < count && texts; ++i) order.emplace_back(texts[i] ? texts[i] : "");
  return order;
}

// Clears the whole field, so nothing of a longer earlier text stays in the record, and copies at
// most size - 1 characters to leave room for the terminator.
void Copy(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

// Strips blanks only, not tabs. A text of nothing but blanks becomes empty.
std::string Trimmed(std::string text) {
  const size_t a = text.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

// One named design column of a role: its filter and the reason of a refusal.
std::string ColumnProblem(INT4 column, UINT4 flags, const std::string& shown, const DOEDesignSettings& s,
                          UINT2 factors) {
  INT4 code = 0;
  mDOECheckColumn(column, flags, 0, 1, code);
  // The factor test runs only if the column passed the general check, so a wrong type or an empty
  // column is reported first. It compares with the working settings, not with the design stored in
  // the worksheet.
  if (code == 0)
    for (UINT2 f = 0; f < factors && f < kDOEMaxFactorEntries; ++f)
      if (s.u4FactorCol[f] == static_cast<UINT4>(column)) code = kDOEColumnIsFactor;
  const char* pattern = nullptr;
  switch (code) {
    case 0: return {};
    case kDOEColumnWrongType: pattern = "The column \"%s\" is not numeric."; break;
    case kDOEColumnAllMissing: pattern = "The column \"%s\" contains all missing values."; break;
    case kDOEColumnIsFactor: pattern = "The column \"%s\" cannot be used because it is a factor."; break;
    case kDOEColumnEmpty: pattern = "The column \"%s\" is empty."; break;
    default: return {};
  }
  char text[700];
  snprintf(text, sizeof text, pattern, shown.c_str());
  return text;
}

// Serves mDOECustomColumnName as its test for names in use. The kind found is ignored, so a name
// held by any variable counts as taken, not just by a column.
bool NameTaken(const std::string& name) {
  INT4 kind = 0, number = 0;
  return mFindVarByName(name.c_str(), kind, number) != 0;
}

// Creates a design column: the first column not in use, its rows, its name.
bool CreateColumn(const char* base, const std::vector<double>& values, UINT4& column, char (&text)[kDOESettingsTextSize]) {
  INT4 c = 1;
  while (c <= kLastColumn && mIsRCInUse(VT_COL, c)) ++c;
  // Fails when all columns up to kLastColumn are in use.
  if (c > kLastColumn) return false;
  if (!mDOEWriteNumbers(c, values)) return false;
  const std::string name = mDOECustomColumnName(base, NameTaken);
  mSetRCNameChecked(VT_COL, c, name.c_str());
  // The outputs are set last, so after a failed write the caller still sees column 0 and its old
  // text.
  column = static_cast<UINT4>(c);
  mDOESetSettingsText(text, name);
  return true;
}

std::vector<double> Counting(UINT2 runs) {
  std::vector<double> values(runs);
  for (UINT2 r = 0; r < runs; ++r) values[r] = r + 1.0;
  return values;
}

// Kind 7: the levels of every factor.
DOECustomResult GeneralLevels(DOEDesign& d, const DOEDesignSettings& s) {
  // Each column is cut to the design's runs before its levels are collected. For text columns the
  // value order goes along with the values. The first factor without valid levels ends the loop
  // with its message.
  for (UINT2 f = 0; f < d.u2Factors; ++f) {
    const INT4 column = static_cast<INT4>(s.u4FactorCol[f]);
    const bool text = IsText(column);
    DOEGeneralLevels levels;
    if (text) {
      levels = mDOECustomGeneralTextLevels(Texts(column, d.u2Runs), TextOrder(column));
    } else {
      std::vector<double> values = mDOEColumnNumbers(column);
      if (values.size() > d.u2Runs) values.resize(d.u2Runs);
      std::vector<std::optional<double>> cells;
      const double missing = mGetConstsXMiss();
      // Missing cells stay in the list as empty optionals instead of being dropped as Present
      // does, so mDOECustomGeneralNumericLevels sees one entry per row.
      for (double v : values) cells.push_back(v == missing ? std::nullopt : std::optional<double>(v));
      levels = mDOECustomGeneralNumericLevels(cells);
    }
    if (!levels.ok) return Refuse(levels.message);
    DOEFactor& entry = d.aFactor[f];
    entry.u4LevelType = text ? 1 : 0;
    std::memset(entry.szLow, 0, sizeof entry.szLow);
    entry.u4Levels = levels.count;
    // A general factorial keeps the text of all its levels in szHigh and leaves szLow empty. The
    // command text for general factorials reads them from there.
    Copy(entry.szHigh, sizeof entry.szHigh, levels.text);
  }
  return {};
}

// Collects the component columns with their lower bounds and total, then lets mDOECustomMixture
// judge them. Bounds come from the column minimum unless levels were given, in which case those
// already in the record are used.
DOECustomResult MixtureCheck(DOEDesign& d, const DOEDesignSettings& s) {
  d.u4Units = kDOEAmounts;
  std::vector<std::vector<double>> values;
  std::vector<double> lows;
  std::vector<INT4> columns;
  for (UINT2 f = 0; f < d.u2Factors; ++f) {
    const INT4 column = static_cast<INT4>(s.u4FactorCol[f]);
    std::vector<double> component = mDOEColumnNumbers(column);
    if (component.size() > d.u2Runs) component.resize(d.u2Runs);
    if (!s.bLevelsGiven) {
      d.aFactor[f].u4LevelType = 0;
      d.aFactor[f].dLow = component.empty() ? 0.0 : *std::min_element(component.begin(), component.end());
    }
    values.push_back(std::move(component));
    lows.push_back(d.aFactor[f].dLow);
    columns.push_back(column);
  }
  d.dTotal = 0;
  // The first run sets the total the mixture is checked with: 0.2, 0.3 and 0.5 give 1.
  for (const std::vector<double>& component : values) d.dTotal += component.empty() ? 0.0 : component[0];
  const DOECustomCheck check = mDOECustomMixture(values, lows, d.dTotal, columns,
                                                 [](INT4, double v) { return mDOEFormatNumber(v, {v}); });
  return check.ok ? DOECustomResult{} : Refuse(check.message);
}

// Step 15 without levels given: a two-level factor's levels from its column.
void TwoLevelsFromColumn(DOEFactor& entry, INT4 column, UINT2 runs) {
  if (!IsText(column)) {
    const std::vector<double> values = Present(column, runs);
    entry.u4LevelType = 0;
    // Without any values the levels in the entry stay as they are.
    if (values.empty()) return;
    entry.dLow = *std::min_element(values.begin(), values.end());
    entry.dHigh = *std::max_element(values.begin(), values.end());
    return;
  }
  const DOETextLevels levels = mDOECustomTextLevels(Texts(column, runs));
  // By default the alphabetically smaller text is the low level. A value order on the column
  // overrides this: the first of the two levels found in it becomes the low one. For "High" and
  // "Low" the default low is "High", but with the order Low, Medium, High it is "Low".
  std::string low = std::min(levels.first, levels.second), high = std::max(levels.first, levels.second);
  for (const std::string& ordered : TextOrder(column)) {
    if (ordered == levels.first || ordered == levels.second) {
      low = ordered;
      high = ordered == levels.first ? levels.second : levels.first;
      break;
    }
  }
  entry.u4LevelType = 1;
  Copy(entry.szLow, sizeof entry.szLow, low);
  Copy(entry.szHigh, sizeof entry.szHigh, high);
}

}  // namespace

// Checks the typed factor list and moves it into the working settings and the current design.
// Every refusal comes before the first change, so a rejected list leaves both as they were. The
// later steps of the accept rely on the factor columns, factor count, run count and design kind
// set here.
DOECustomResult mDOECustomReadFactors(const DOECustomEntries& entries) {
  DOEDesign& d = mDOECurrentDesign();
  DOEDesignSettings s = Settings();
  const bool factorial = entries.variant == kDOECustomFactorial;
  DOEColumnFilter filter;
  filter.flags = FilterOf(entries.variant);
  filter.firstColumn = 1;
  // General factorial and response surface designs take at most 9 factors, the other designs 50.
  filter.maxColumns = factorial ? (entries.generalFactorial ? 9 : 50) : entries.variant == kDOECustomSurface ? 9 : 50;
  DOEColumnListResult read = mDOEValidateColumnList(entries.factors, filter);
  if (!read.ok) return Refuse(read.message);
  const size_t least = entries.variant == kDOECustomSurface ? 1 : 2;
  if (read.columns.size() < least) {
    if (least == 1) return Refuse("At least one factor column must be selected.");
    char text[80];
    snprintf(text, sizeof text, "At least %d factor columns must be selected.", static_cast<int>(least));
    return Refuse(text);
  }
  // Every factor column must have the first one's rows.
  filter.requiredLength = mGetRCRowCt(VT_COL, read.columns[0]);
  // The list is checked twice because the required length is known only once the first column has
  // been read.
  read = mDOEValidateColumnList(entries.factors, filter);
  if (!read.ok) return Refuse(read.message);
  const UINT2 count = static_cast<UINT2>(read.columns.size());
  if (s.bLevelsGiven)
    for (UINT2 f = d.u2Factors; f < count; ++f) {
      DOEFactor& entry = d.aFactor[f];
      entry.u4LevelType = 0;
      entry.dLow = entries.variant == kDOECustomMixture ? 0.0 : -1.0;
      if (entries.variant != kDOECustomMixture) entry.dHigh = 1.0;
    }
  mDOESetSettingsText(s.szFactors, entries.factors);
  // Entries past the new count are set to 0, so no column of a longer earlier list remains.
  for (size_t f = 0; f < kDOEMaxFactorEntries; ++f) s.u4FactorCol[f] = f < read.columns.size() ? static_cast<UINT4>(read.columns[f]) : 0;
  d.u2Factors = count;
  // The run count is kept in 16 bits, so a longer column is clamped to 65535 instead of wrapping
  // round.
  d.u2Runs = static_cast<UINT2>(std::clamp<INT4>(filter.requiredLength, 0, 65535));
  if (factorial && entries.generalFactorial) {
    d.u4DesignKind = kDOEGeneralFactorial;
    // A general factorial takes its levels from the columns, so given levels and coded units do
    // not apply.
    s.bLevelsGiven = s.bUncoded = 0;
    d.u4Units = 0;
    mDOECurrentAnalysis().bCodedUnits = 0;
  } else {
    // Each variant is represented by one kind: full factorial, Box-Behnken or simplex centroid.
    // The tests on the kind in the functions below depend on this choice.
    d.u4DesignKind = factorial ? kDOEFullFactorial : entries.variant == kDOECustomSurface ? kDOEBoxBehnken : kDOESimplexCentroid;
  }
  Store(s);
  return {};
}

// Checks the design columns that were named. A role with column 0 is passed over, as the accept
// creates that column itself if the design needs it.
DOECustomResult mDOECustomCheckDesignColumns() {
  DOEDesignSettings s = Settings();
  const DOEDesign& d = mDOECurrentDesign();
  // Only a factorial with two-level factors has a centre point column. It is dropped before the
  // array below is built, because the array copies the column numbers.
  if (d.u4DesignKind != kDOEFullFactorial) {
    s.u4CenterCol = 0;
    mDOESetSettingsText(s.szCenterCol, "");
    Store(s);
  }
  struct Role {
    UINT4 column;
    const char* text;
    UINT4 flags;
    const char* prefix;
  } roles[] = {
      {s.u4StdOrderCol, s.szStdOrderCol, mDOECustomRoleFlags(0), "Standard order column invalid.  "},
      {s.u4RunOrderCol, s.szRunOrderCol, mDOECustomRoleFlags(1), "Run order column invalid.  "},
      {s.u4CenterCol, s.szCenterCol, mDOECustomRoleFlags(2), "Center point column invalid.  "},
      {s.u4BlockCol, s.szBlockCol, mDOECustomRoleFlags(3), "Block column invalid.  "},
  };
  for (const Role& role : roles) {
    if (role.column == 0) continue;
    const INT4 column = static_cast<INT4>(role.column);
    // The length is bounded by the field size, so a field filled to its last character is read
    // correctly too.
    std::string shown(role.text, strnlen(role.text, kDOESettingsTextSize));
    if (shown.empty()) shown = ColumnLabel(column);
    const std::string problem = ColumnProblem(column, role.flags, shown, s, d.u2Factors);
    if (!problem.empty()) {
      std::string message(role.prefix);
      message.append(problem);
      return Refuse(message);
    }
    // Compares addresses to recognise the centre point role, which works only because the loop
    // takes the entries by reference.
    if (&role == &roles[2] && !mDOECustomCenterPointsValid(Present(column, d.u2Runs)))
      return Refuse("The center point column in not valid.");
  }
  return {};
}

// Runs in two stages. First the factors, design columns and levels are checked, and a refusal
// there leaves the worksheet columns untouched. Then the missing design columns are created, the
// holder is cleared and the design, term list and model lists are set up anew. New checks belong
// in the first stage.
DOECustomResult mDOECustomAccept(const DOECustomEntries& entries) {
  if (DOECustomResult r = mDOECustomReadFactors(entries); !r.ok) return r;
  if (DOECustomResult r = mDOECustomCheckDesignColumns(); !r.ok) return r;
  Worksheet* worksheet = mGetCurrentWorksheet();
  if (!worksheet) return Refuse("");
  DOEDesign& d = mDOECurrentDesign();
  DOEAnalysisSettings& a = mDOECurrentAnalysis();
  // Read only now, because both calls above store changed settings.
  DOEDesignSettings s = Settings();
  const UINT4 kind = d.u4DesignKind;
  if (kind != kDOEGeneralFactorial) {
    for (UINT2 f = 0; f < d.u2Factors; ++f) {
      const INT4 column = static_cast<INT4>(s.u4FactorCol[f]);
      if (IsText(column)) {
        if (!mDOECustomTextLevels(Texts(column, d.u2Runs)).ok) return Refuse("Text factors must have exactly two levels.");
      } else {
        const std::vector<double> values = Present(column, d.u2Runs);
        // The test for an empty list must stand first, as min_element and max_element would
        // otherwise give an end iterator to dereference.
        if (values.empty() || !mDOECustomNumericTwoLevels(*std::min_element(values.begin(), values.end()),
                                                           *std::max_element(values.begin(), values.end())))
          return Refuse("Numeric factors must have at least two levels.");
      }
    }
  } else if (DOECustomResult r = GeneralLevels(d, s); !r.ok) {
    return r;
  }
  // Given levels also have to agree with their column, in type and in coded or uncoded units. The
  // check gets the factor number counted from 1.
  if (kind == kDOEFullFactorial && s.bLevelsGiven)
    for (UINT2 f = 0; f < d.u2Factors; ++f) {
      const INT4 column = static_cast<INT4>(s.u4FactorCol[f]);
      const DOECustomCheck check = mDOECustomCoding(s.bUncoded != 0, IsText(column), d.aFactor[f].u4LevelType == 1, column, f + 1);
      if (!check.ok) return Refuse(check.message);
    }
  if (kind == kDOESimplexCentroid)
    if (DOECustomResult r = MixtureCheck(d, s); !r.ok) return r;

  DOECustomResult result;
  // Noted before the columns are created, since afterwards u4BlockCol is set in every case and no
  // longer tells whether the user named one.
  const bool blockNamed = s.u4BlockCol != 0;
  // Values for created columns: 1 to n for both orders, which takes the rows as they stand, and
  // all ones for Blocks, which makes a single block.
  const std::vector<double> counting = Counting(d.u2Runs), ones(d.u2Runs, 1.0);
  // A role that already has a column is left alone. The created flag is set before the attempt, so
  // a failure also leads to a refresh, and the settings are stored after each attempt so that they
  // know the columns made so far.
  const auto create = [&](UINT4& column, char (&text)[kDOESettingsTextSize], const char* base, const std::vector<double>& values) {
    if (column != 0) return true;
    result.created = true;
    const bool made = CreateColumn(base, values, column, text);
    Store(s);
    return made;
  };
  const auto failed = [&] {
    if (result.created) mDOERefreshAfterColumnChange();
    return Refuse("Error modifying DOE design.");
  };
  // The chain stops at the first failure. Each new column takes the lowest free number, so they
  // are created in this order.
  if (!create(s.u4StdOrderCol, s.szStdOrderCol, "StdOrder", counting) ||
      !create(s.u4RunOrderCol, s.szRunOrderCol, "RunOrder", counting) ||
      !create(s.u4BlockCol, s.szBlockCol, "Blocks", ones))
    return failed();
  // Blocks enter the analysis only if the user named a block column, not for the column of ones
  // created above.
  if (blockNamed && (kind <= kDOEPlackettBurman || kind == kDOEGeneralFactorial)) a.bIncludeBlocks = 1;

  // The new design replaces everything the worksheet kept of an earlier one.
  DOEHolder& holder = worksheet->designHolder;
  // Has to run before the term list and model lists are set up below, as those already belong to
  // the new design.
  mDOEHolderClear(holder);
  d.bStoreDesign = d.bDesignValid = 1;
  a.dEffectsAlpha = 0.1;
  if (kind == kDOEGeneralFactorial)
    mDOESetDefaultTerms(holder);
  else
    mDOEInitTermList(holder, false);
  if (entries.variant == kDOECustomSurface) holder.surfaceModels = std::make_unique<DOEStoredModelList>();
  if (entries.variant == kDOECustomFactorial) holder.factorialModels = std::make_unique<DOEStoredModelList>();

  d.bFactorsSet = 0;
  for (UINT2 f = 0; f < d.u2Factors; ++f) {
    // The name is cut first and trimmed afterwards, so a blank at the cut disappears: "Reaction
    // Time" becomes "Reaction " and then "Reaction".
    const std::string name = Trimmed(std::string(mGetRCName(VT_COL, static_cast<INT4>(s.u4FactorCol[f]))).substr(0, kNameCharacters));
    Copy(d.aFactor[f].szName, sizeof d.aFactor[f].szName, name);
    if (!name.empty()) d.bFactorsSet = 1;
  }
  // Without given levels the range of a response surface factor is the smallest and largest value
  // in its column. A factor with no values in these rows keeps its entry.
  if (kind == kDOEBoxBehnken && !s.bLevelsGiven)
    for (UINT2 f = 0; f < d.u2Factors; ++f) {
      const std::vector<double> values = Present(static_cast<INT4>(s.u4FactorCol[f]), d.u2Runs);
      d.aFactor[f].u4LevelType = 0;
      if (values.empty()) continue;
      d.aFactor[f].dLow = *std::min_element(values.begin(), values.end());
      d.aFactor[f].dHigh = *std::max_element(values.begin(), values.end());
    }
  if (kind == kDOEFullFactorial) {
    // Created apart from the other three because only this kind has a centre point column.
    if (!create(s.u4CenterCol, s.szCenterCol, "CenterPt", ones)) return failed();
    for (UINT2 f = 0; f < d.u2Factors; ++f) {
      const INT4 column = static_cast<INT4>(s.u4FactorCol[f]);
      DOEFactor& entry = d.aFactor[f];
      if (!s.bLevelsGiven) {
        TwoLevelsFromColumn(entry, column, d.u2Runs);
      } else if (entry.u4LevelType == 1 && IsText(column)) {
        const std::string low(entry.szLow, strnlen(entry.szLow, sizeof entry.szLow));
        const std::string high(entry.szHigh, strnlen(entry.szHigh, sizeof entry.szHigh));
        const char* order[] = {low.c_str(), high.c_str()};
        mSetColTextOrder(column, order, 2);
      }
    }
  }
  Store(s);
  // One refresh covers all the columns created above.
  if (result.created) mDOERefreshAfterColumnChange();
  return result;
}

// Loads the worksheet's stored custom design into the current state, or starts with empty records
// if there is none. The other functions work on that state, and mDOECustomEnd writes it back to
// the holder.
void mDOECustomBegin(Worksheet& worksheet, DOECustomVariant variant) {
  DOEHolder& holder = worksheet.designHolder;
  DOECurrentState& current = mDOECurrent();
  DOEDesignSettings s{};
  current.design = DOEDesign{};
  current.analysis = DOEAnalysisSettings{};
  const bool existing = holder.HasCustomDesign();
  if (existing) {
    s = mDOESettingsFromBytes(holder.customDefinition);
    current.design = mDOEDesignFromBytes(holder.customDesign);
    // A stored design may have no analysis settings, and then the fresh ones set above remain.
    if (!holder.customAnalysis.empty()) current.analysis = mDOEAnalysisFromBytes(holder.customAnalysis);
  }
  // A stored design of another variant leaves its texts and columns, not its
  // design record or levels.
  if (existing && s.u4Kind != variant) {
    current.design = DOEDesign{};
    s.bLevelsGiven = s.bUncoded = 0;
    current.design.u4Units = 0;
    current.analysis.bCodedUnits = 0;
  }
  if (!existing && variant == kDOECustomFactorial) current.design.u4DesignKind = kDOEFullFactorial;
  // Set only after the comparison above, which needs the variant of the stored design.
  s.u4Kind = variant;
  current.description = mDOESettingsBytes(s);
  current.custom = true;
}

// Writes the three current records back into the holder for the next mDOECustomBegin. Changes made
// since the start that should be kept with the worksheet need this call.
void mDOECustomEnd(Worksheet& worksheet) {
  DOEHolder& holder = worksheet.designHolder;
  DOECurrentState& current = mDOECurrent();
  // The version field is cleared before the stamp is copied, so no bytes of a longer earlier one
  // remain in the stored record.
  std::memset(current.design.szVersion, 0, sizeof current.design.szVersion);
  std::memcpy(current.design.szVersion, kDOEVersion2, sizeof kDOEVersion2);
  holder.customDefinition = current.description;
  holder.customDesign = mDOEDesignBytes(current.design);
  holder.customAnalysis = mDOEAnalysisBytes(current.analysis);
}

// Checks the texts for standard order, run order, centre points and blocks, in that sequence. The
// settings are written only after all four have passed, so a refusal changes nothing and reports
// the role as its row.
DOECustomResult mDOECustomSetDesignColumns(const std::array<std::string, 4>& texts) {
  DOEDesignSettings s = Settings();
  const DOEDesign& d = mDOECurrentDesign();
  std::array<INT4, 4> columns{};
  for (INT4 role = 0; role < 4; ++role) {
    const std::string& text = texts[static_cast<size_t>(role)];
    // A skipped role keeps column 0, and the loop at the end then clears its stored text as well.
    if (text.empty() || (role == 2 && d.u4DesignKind != kDOEFullFactorial)) continue;
    DOEColumnFilter filter{mDOECustomRoleFlags(role), d.u2Runs, 1, 1};
    DOEColumnListResult read = mDOEValidateColumnList(text, filter);
    // A text that passes but names no column is turned into a refusal with an empty message,
    // because the code below reads the first column.
    if (read.ok && read.columns.empty()) read = {false, "", 0, 0, {}};
    if (read.ok) {
      // The working factors, which the holder's stored design may not know yet.
      for (UINT2 f = 0; f < d.u2Factors && read.ok; ++f)
        if (s.u4FactorCol[f] == static_cast<UINT4>(read.columns[0])) {
          char message[600];
          snprintf(message, sizeof message, "The column \"%s\" cannot be used because it is a factor.", text.c_str());
          read = {false, message, 0, text.size(), {}};
        }
    }
    if (!read.ok) {
      DOECustomResult r = Refuse(read.message);
      r.row = role;
      return r;
    }
    columns[static_cast<size_t>(role)] = read.columns[0];
    // The list ends with the current role, and only a repeat found at that position refuses it, so
    // the message points at the later of two equal columns.
    std::vector<INT4> earlier(columns.begin(), columns.begin() + role + 1);
    if (mDOECustomRepeatedColumn(earlier) == role) {
      DOECustomResult r = Refuse("Design columns must be unique.");
      r.row = role;
      return r;
    }
    if (role == 2 && !mDOECustomCenterPointsValid(Present(read.columns[0], d.u2Runs))) {
      DOECustomResult r = Refuse("The center point column in not valid.");
      r.row = role;
      return r;
    }
  }
  // Both arrays follow the role numbers: standard order, run order, centre points, blocks.
  UINT4* fields[] = {&s.u4StdOrderCol, &s.u4RunOrderCol, &s.u4CenterCol, &s.u4BlockCol};
  char(*textFields[])[kDOESettingsTextSize] = {&s.szStdOrderCol, &s.szRunOrderCol, &s.szCenterCol, &s.szBlockCol};
  for (size_t role = 0; role < 4; ++role) {
    *fields[role] = static_cast<UINT4>(columns[role]);
    mDOESetSettingsText(*textFields[role], columns[role] ? texts[role] : std::string());
  }
  Store(s);
  return {};
}

// Works in two passes. All rows are read first, and the first bad one is returned with its row and
// cell before anything has changed. The second pass writes the entries. If levels are not
// specified it writes just the names and leaves the old level values in place, with bLevelsGiven
// telling that they do not count.
DOECustomResult mDOECustomSetLevels(DOECustomVariant variant, bool specified, const std::vector<DOECustomLevelCells>& rows,
                                    bool uncoded) {
  DOEDesign& d = mDOECurrentDesign();
  DOEDesignSettings s = Settings();
  const size_t n = std::min<size_t>(rows.size(), kDOEMaxFactorEntries);
  std::vector<DOELevelRow> read(n);
  if (specified)
    for (size_t r = 0; r < n; ++r) {
      read[r] = mDOECustomLevelRow(variant, rows[r].low, rows[r].high);
      if (!read[r].ok) {
        DOECustomResult result = Refuse(read[r].message);
        result.row = static_cast<INT4>(r);
        result.cell = read[r].cell;
        return result;
      }
    }
  for (size_t r = 0; r < n; ++r) {
    DOEFactor& entry = d.aFactor[r];
    if (specified) {
      entry.u4LevelType = read[r].text ? 1 : 0;
      if (read[r].text) {
        Copy(entry.szLow, sizeof entry.szLow, read[r].lowText);
        d.bLevelsGiven = 1;  // a text level was typed
      } else {
        entry.dLow = read[r].low;
      }
      // A mixture component has only a lower bound, so its high level is not touched.
      if (variant != kDOECustomMixture) {
        if (read[r].text)
          Copy(entry.szHigh, sizeof entry.szHigh, read[r].highText);
        else
          entry.dHigh = read[r].high;
      }
    }
    Copy(entry.szName, sizeof entry.szName, Trimmed(rows[r].name));
  }
  s.bLevelsGiven = specified ? 1 : 0;
  // Units are coded only if levels are specified and not marked as uncoded. The design and the
  // analysis settings must agree on this, so they are set together. Mixtures skip this and keep
  // their own units.
  if (variant != kDOECustomMixture) {
    s.bUncoded = specified && uncoded ? 1 : 0;
    d.u4Units = specified && !uncoded ? kDOECoded : kDOEUncoded;
    mDOECurrentAnalysis().bCodedUnits = specified && !uncoded ? 1 : 0;
  }
  Store(s);
  return {};
}

// Takes the factor index counted from 0. The result is 0 for an unused entry or an index past the
// table.
INT4 mDOECustomFactorColumn(UINT2 f) {
  return f < kDOEMaxFactorEntries ? static_cast<INT4>(Settings().u4FactorCol[f]) : 0;
}

// Roles are 0 standard order, 1 run order, 2 centre points and 3 blocks. Blocks may be text or
// date/time, the two orders date/time but not text, and centre points neither. Both the check on
// accept and the dialog for design columns use these flags, so they apply the same rules.
UINT4 mDOECustomRoleFlags(INT4 role) {
  const UINT4 type = role == 3 ? DOECOL_TEXT | DOECOL_DATETIME : role == 2 ? 0 : DOECOL_DATETIME;
  return type | DOECOL_NOTALLMISSING;
}
