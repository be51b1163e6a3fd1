/*
 * Converts between the factors of a general full factorial design and the rows of its dialog
 * table, and checks edited rows before they are stored. One accept function takes names, level
 * counts, replicates and blocking; the other takes names and level values and measures them
 * against the counts already in the record, so the counts have to be set first. Both check every
 * row before writing, and a refusal returns the message and the cell with the record unchanged. A
 * factor's level values are kept as one text in its szHigh field.
 */
#include "doe/dialogs/GeneralFactorialEntry.h"

#include <algorithm>
#include <cstring>

#include "doe/dialogs/LevelValuesEntry.h"

namespace {

constexpr INT4 kNameColumn = 1;

std::string Trim(const std::string& text) {
  // A text of blanks alone has no first character to keep; without the npos test substr would
  // throw.
  const size_t a = text.find_first_not_of(" \t");
  return a == std::string::npos ? "" : text.substr(a, text.find_last_not_of(" \t") - a + 1);
}
// strnlen stops at the field's size, so a field filled to its last byte without a terminator is
// still read within bounds.
std::string Field(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }
void Copy(char* field, size_t size, const std::string& text, size_t longest) {
  std::memset(field, 0, size);
  // The shortest of the three lengths is copied. With size - 1 among them, the last byte keeps the
  // zero from memset and ends the text.
  std::memcpy(field, text.data(), std::min({text.size(), size - 1, longest}));
}
INT4 Rows(const DOEDesign& d, size_t rows) {
  // Bounded by the rows handed in, the design's factors and the table's capacity, so neither rows
  // nor aFactor is indexed past its end.
  return std::min<INT4>({static_cast<INT4>(rows), d.u2Factors + d.u2AddFactors, kDOEMaxFactorEntries});
}
std::vector<std::string> Names(std::span<const DOEGeneralRow> rows, INT4 n) {
  std::vector<std::string> names;
  for (INT4 i = 0; i < n; ++i) names.push_back(Trim(rows[static_cast<size_t>(i)].name));
  return names;
}
void StoreNames(DOEDesign& d, const std::vector<std::string>& names) {
  d.bFactorsSet = 1;
  for (size_t i = 0; i < names.size(); ++i) Copy(d.aFactor[i].szName, sizeof d.aFactor[i].szName, names[i], kDOEFactorNameLength);
}

}  // namespace

std::string mDOEDefaultLevelValues(UINT4 n) {
  std::string text;
  // For n = 3 the loop builds "1 2 3 " and Trim drops the last blank; n = 0 gives an empty text.
  // The accept functions compare and store exactly this form.
  for (UINT4 v = 1; v <= n; ++v) text += std::to_string(v) + " ";
  return Trim(text);
}

std::vector<DOEGeneralRow> mDOEGeneralTableRows(const DOEDesign& d, bool defaults) {
  std::vector<DOEGeneralRow> rows;
  for (INT4 i = 0; i < Rows(d, kDOEMaxFactorEntries); ++i) {
    const DOEFactor& f = d.aFactor[i];
    DOEGeneralRow row;
    row.letter = mDOEFactorLetter(i + 1);
    // The levels text is left empty here, and the dialog fills it from the record where it needs
    // it.
    if (defaults) {
      row.name = row.letter;
      row.values = mDOEDefaultLevelValues(f.u4Levels);
    } else {
      row.name = Field(f.szName, sizeof f.szName);
      row.levels = f.u4Levels ? std::to_string(f.u4Levels) : "";
      row.values = Field(f.szHigh, sizeof f.szHigh);
    }
    rows.push_back(row);
  }
  return rows;
}

DOEFactorTableCheck mDOEGeneralDesignAccept(DOEDesign& d, std::span<const DOEGeneralRow> rows,
                                            const DOEGeneralDesignChoice& choice) {
  const INT4 n = Rows(d, rows.size());
  const std::vector<std::string> names = Names(rows, n);
  if (DOEFactorTableCheck check = mDOECheckFactorNames(names, nullptr); !check.ok) return check;
  // All counts are collected before the first write, so a bad count in the last row cannot leave
  // earlier rows half stored.
  std::vector<UINT4> counts;
  for (INT4 i = 0; i < n; ++i) {
    const std::optional<UINT4> count = mDOEReadLevelCount(Trim(rows[static_cast<size_t>(i)].levels));
    if (!count)
      return {false, "The number of levels must be an integer between 2 and 10.", mDOEGeneralCountColumn(false), i};
    counts.push_back(*count);
  }
  StoreNames(d, names);
  // Must be read before bDesignValid is set to 1 below; afterwards it would be true every time and
  // a new design would never get default values.
  const bool keepValues = d.bDesignValid || choice.factorsInitialized;
  for (INT4 i = 0; i < n; ++i) {
    DOEFactor& f = d.aFactor[i];
    const UINT4 count = counts[static_cast<size_t>(i)];
    // Values survive only while their number fits. A factor with 3 levels and "10 20 30" keeps
    // them when the count stays 3, but a count of 4 replaces them with "1 2 3 4". The old count is
    // needed here, so u4Levels is overwritten afterwards.
    if (!keepValues || f.u4Levels == 0 || f.u4Levels != count)
      Copy(f.szHigh, sizeof f.szHigh, mDOEDefaultLevelValues(count), kDOELevelValuesLength);
    f.u4Levels = count;
  }
  d.bDesignValid = 1;
  d.u2Replicates = choice.replicates;
  // Blocking stores 2 whatever the number of replicates; the dialog ticks its check for any value
  // above 1.
  d.u2Blocks = choice.blockOnReplicates ? 2 : 1;
  return {};
}

DOEFactorTableCheck mDOEGeneralFactorsAccept(DOEDesign& d, std::span<const DOEGeneralRow> rows, char separator,
                                             const std::function<INT4(INT4)>& columnOf) {
  const INT4 n = Rows(d, rows.size());
  const std::vector<std::string> names = Names(rows, n);
  if (DOEFactorTableCheck check = mDOECheckFactorNames(names, columnOf); !check.ok) return check;
  // The count is taken from the record, not from the row, because it is the one the level values
  // are checked against next.
  for (INT4 i = 0; i < n; ++i)
    if (!mDOEReadLevelCount(std::to_string(d.aFactor[i].u4Levels)))
      return {false, "The number of levels must be an integer between 2 and 10.", mDOEGeneralCountColumn(true), i};
  std::vector<std::string> values;
  std::vector<bool> texts;
  for (INT4 i = 0; i < n; ++i) {
    const DOEFactor& f = d.aFactor[i];
    values.push_back(Trim(rows[static_cast<size_t>(i)].values));
    const DOELevelCheck check = mDOECheckLevelValues(values.back(), f.u4Levels, separator);
    if (!check.ok) return {false, check.message, kDOEGeneralValuesColumn, i};
    // Column mode: the factor's column keeps its type.
    if (columnOf && f.u4LevelType == 0 && check.text)
      return {false, "Factor levels must remain numeric.", kDOEGeneralValuesColumn, i};
    // In column mode a text column stays text even when its new values look numeric, such as "1 2
    // 3".
    texts.push_back(check.text || (columnOf && f.u4LevelType != 0));
  }
  // A longer text would be stored cut, without its last values.
  for (INT4 i = 0; i < n; ++i)
    if (values[static_cast<size_t>(i)].size() > kDOELevelValuesLength)
      return {false, "Level values may hold at most 80 characters.", kDOEGeneralValuesColumn, i};
  StoreNames(d, names);
  // Cleared first so that one factor is enough to set it. With 3 numeric levels "1 2 3" leaves it
  // 0 and "10 20 30" sets it. The texts are compared character by character, so a second blank
  // between values sets it too.
  d.bLevelsGiven = 0;
  for (INT4 i = 0; i < n; ++i) {
    DOEFactor& f = d.aFactor[i];
    const std::string& text = values[static_cast<size_t>(i)];
    Copy(f.szHigh, sizeof f.szHigh, text, kDOELevelValuesLength);
    f.u4LevelType = texts[static_cast<size_t>(i)] ? 1 : 0;
    if (f.u4LevelType || text != mDOEDefaultLevelValues(f.u4Levels)) d.bLevelsGiven = 1;
  }
  return {};
}
