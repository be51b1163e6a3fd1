// Groups of rows by the values of grouping columns (see Groups.h).
#define QVX_MODULE "Groups"
#include "datacmd/Groups.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "compute/CharacterServices.h"
#include "interp/OutputBridge.h"
#include "qvxbase.h"
#include "qvxconsts.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/WorkFormat.h"
#include "worksheet/WorkVariable.h"

namespace {

constexpr INT4 kSignificantDigits = 6;
constexpr INT4 kMostDecimals = 9;
constexpr INT4 kLabelWidth = 120;
constexpr INT4 kDateTimeKind = 2;

// The callers carry on after a failed check, so each of them still guards against the bad case
// itself.
void Check(bool holds, const char* expression, UINT4 line) {
  if (!holds) mAssert(expression, QVX_MODULE, line, MFALSE, 0);
}

// The String filled in by the column belongs to this function, which deletes it after copying; a
// null one reads as an empty text.
String TextAt(const WorkVariable* column, INT4 row) {
  String* text = nullptr;
  column->cmVarData.mGetTextValueString(row, 1, text);
  String value(text ? text->Text() : "");
  delete text;
  return value;
}

// The texts fitted to width with the alignment; the result is cut to the width.
String Fitted(String text, INT4 width, UINT4 alignment) {
  // A width below 1 gives an empty text. Whatever Format leaves, the cut holds the result to width
  // characters, which mGetValueTextField checks before it copies.
  if (width < 1) return String("");
  text.Format(width, alignment, MFALSE);
  if (text.Length() > width) text = String(std::string(text.Text(), static_cast<size_t>(width)).c_str());
  return text;
}

}  // namespace

// ============================================================== GroupVariable

void GroupVariable::mAddColumn(WorkVariable* column, std::span<const INT4> rows, MBOOL startAfresh) {
  // A null column changes nothing. In Groups::mBuild, where the variable is new, such a column
  // ends up with no values.
  if (!column) return;
  // The first column added supplies the type, the value order and the format for those that join
  // later; m_pColumn stays the same until a fresh start.
  if (startAfresh || !m_pColumn) {
    m_pColumn = column;
    m_bText = column->cmVarData.mGeteDataType() == DATA_TEXT;
    m_mapNumericValues.clear();
    m_mapTextValues.clear();
  } else if (column->cmVarData.mGeteDataType() != m_pColumn->cmVarData.mGeteDataType()) {
    // Values of another type cannot join the maps held.
    mAssert("pColumn->cmVarData.mGeteDataType() == m_pColumn->cmVarData.mGeteDataType()", QVX_MODULE, __LINE__,
            MFALSE, 0);
    return;
  }
  // The digits in mNumberText are worked out from the held numbers, so they are stale once values
  // may have been added.
  m_bDigitsKnown = false;

  const WorkVariableData& data = column->cmVarData;
  const INT4 i4MaxRow = data.mGetRowCt();
  bool rowPast = false;
  // The values not held yet, in order of first appearance.
  std::vector<double> newNumbers;
  std::vector<String> newTexts;
  // emplace leaves a held value alone and reports false, so a repeated value is noted once: rows
  // holding 3, 1, 3 give newNumbers 3, 1. New values wait with kNoIndex until the order is settled
  // below. Missing values and empty texts are grouped like other values.
  for (INT4 row : rows) {
    if (row < 1 || row > i4MaxRow) {
      rowPast = true;  // skipped: nothing is read outside the column
      continue;
    }
    if (m_bText) {
      String text = TextAt(column, row);
      if (m_mapTextValues.emplace(text, kNoIndex).second) newTexts.push_back(text);
    } else {
      const double value = data.mGetNumericValue(row, 1);
      if (m_mapNumericValues.emplace(value, kNoIndex).second) newNumbers.push_back(value);
    }
  }
  Check(!rowPast, "i4Row <= i4MaxRow", __LINE__);

  // The held column's value order numbers the values.
  const WorkVariableData& held = m_pColumn->cmVarData;
  const INT4 orderKind = held.orderKind;
  if (orderKind == 0) {
    // The whole map is numbered again, so an index handed out earlier can change: a new value that
    // sorts before a held one moves it up by one.
    mReindexSorted();  // rules 3 and 4: every value held, in map order
    return;
  }
  if (!m_bText) Check(false, "MFALSE", __LINE__);  // a numeric column carries no value order

  // Rules 1, 2 and 5: the values already held keep their indexes; the new ones take
  // the next indexes, the listed ones first in the list's order.
  INT4 next = mGetValueCt() - static_cast<INT4>(m_bText ? newTexts.size() : newNumbers.size());
  // Touches only values without an index, so held values keep theirs and a value listed twice uses
  // up one number.
  auto give = [&next](INT4& index) {
    if (index == kNoIndex) index = next++;
  };
  if (m_bText) {
    const char** listed = nullptr;
    INT4 count = 0, longest = 0;
    // Only order kind 2 fetches a list; for another nonzero kind count stays 0 and the new texts
    // are numbered in order of first appearance.
    if (orderKind == 2) held.mGetTextOrder(listed, count, longest);
    if (count > 0) {
      // With the list Low, Mid, High and the new texts High, Low, Other, Low gets 0 and High 1.
      // Mid does not occur and takes no number, and the unlisted Other gets 2 in the loop that
      // follows.
      for (INT4 k = 0; k < count; ++k) {
        if (!listed[k]) continue;
        const auto found = m_mapTextValues.find(String(listed[k]));
        if (found != m_mapTextValues.end()) give(found->second);
      }
      for (auto& [text, index] : m_mapTextValues) give(index);
    } else {
      for (const String& text : newTexts) give(m_mapTextValues[text]);
    }
    // Frees the array of pointers and not the texts it points to.
    delete[] listed;
  } else {
    double* listed = nullptr;
    INT4 count = 0;
    held.mGetNumberOrder(listed, count);
    // As for texts: listed values first, then the rest in map order, or first appearance when
    // there is no list.
    if (count > 0) {
      for (INT4 k = 0; k < count; ++k) {
        const auto found = m_mapNumericValues.find(listed[k]);
        if (found != m_mapNumericValues.end()) give(found->second);
      }
      for (auto& [value, index] : m_mapNumericValues) give(index);
    } else {
      for (double value : newNumbers) give(m_mapNumericValues[value]);
    }
    delete[] listed;
  }
  mRebuildLookups();
}

// Numbers the map in use from 0 without gaps, whatever indexes its values had before.
void GroupVariable::mReindexSorted() {
  INT4 index = 0;
  if (m_bText)
    for (auto& entry : m_mapTextValues) entry.second = index++;
  else
    for (auto& entry : m_mapNumericValues) entry.second = index++;
  mRebuildLookups();
}

// Turns the maps from value to index round into vectors from index to value, so that
// mGetNumericValue and mGetTextValue need no search. It has to run after each change of the
// indexes, or the two directions disagree.
void GroupVariable::mRebuildLookups() {
  m_vecNumbers.assign(m_mapNumericValues.size(), kMissingValue);
  m_vecTexts.assign(m_mapTextValues.size(), String(""));
  for (const auto& [value, index] : m_mapNumericValues)
    if (index >= 0 && static_cast<size_t>(index) < m_vecNumbers.size()) m_vecNumbers[static_cast<size_t>(index)] = value;
  for (const auto& [text, index] : m_mapTextValues)
    if (index >= 0 && static_cast<size_t>(index) < m_vecTexts.size()) m_vecTexts[static_cast<size_t>(index)] = text;
}

INT4 GroupVariable::mGetValueCt() const {
  return static_cast<INT4>(m_bText ? m_mapTextValues.size() : m_mapNumericValues.size());
}

// Looks up what m_pColumn, the first column added, holds in the row. A row outside that column, or
// a value that was not among the rows added, gives kNoIndex.
INT4 GroupVariable::mGetValueIndex(INT4 row) const {
  if (!m_pColumn || row < 1 || row > m_pColumn->cmVarData.mGetRowCt()) return kNoIndex;
  if (m_bText) {
    const auto found = m_mapTextValues.find(TextAt(m_pColumn, row));
    return found == m_mapTextValues.end() ? kNoIndex : found->second;
  }
  const auto found = m_mapNumericValues.find(m_pColumn->cmVarData.mGetNumericValue(row, 1));
  return found == m_mapNumericValues.end() ? kNoIndex : found->second;
}

// kMissingValue is also the proper answer for a group of missing values, so the result alone does
// not reveal a bad index.
double GroupVariable::mGetNumericValue(INT4 index) const {
  if (m_bText || index < 0 || static_cast<size_t>(index) >= m_vecNumbers.size()) return kMissingValue;
  return m_vecNumbers[static_cast<size_t>(index)];
}

String GroupVariable::mGetTextValue(INT4 index) const {
  if (!m_bText || index < 0 || static_cast<size_t>(index) >= m_vecTexts.size()) return String("");
  return m_vecTexts[static_cast<size_t>(index)];
}

String GroupVariable::mNumberText(double value, INT4 width) {
  // Digits and decimals are worked out once over all the held numbers, so that the values of a
  // column are shown alike; they are kept until the width changes or mAddColumn runs.
  if (!m_bDigitsKnown || m_i4DigitsWidth != width) {
    std::vector<double> values;
    for (double v : m_vecNumbers)
      if (v != kMissingValue) values.push_back(v);
    mStreamColumnFormat(values.data(), static_cast<INT4>(values.size()), kSignificantDigits, kMostDecimals,
                        std::min(width, kValueTextSize - 1), &m_i4Digits, &m_i4Decimals);
    m_i4DigitsWidth = width;
    m_bDigitsKnown = true;
  }
  char atValue[kValueTextSize + 1] = {};
  // Holds the number to the size of atValue, whose extra byte is for the terminating zero.
  const INT4 i4ValueWidth = std::clamp(m_i4Digits, 1, kValueTextSize);
  mStreamFormatNumber(value, i4ValueWidth, m_i4Decimals, atValue);
  String text(atValue);
  text.StripBoth();
  return text;
}

// The value is formatted and stripped first and aligned last, so that blanks left by the number or
// date formatting do not count against the width.
String GroupVariable::mGetValueText(INT4 index, INT4 width, UINT4 alignment) {
  if (!m_pColumn || index < 0 || index >= mGetValueCt()) return String("");
  String text("");
  if (m_bText) {
    text = mGetTextValue(index);
    text.StripTrailing();
  } else {
    const double value = mGetNumericValue(index);
    const WorkFormat* format = m_pColumn->mGetVariableFormat();
    // Tested ahead of the date/time format, so a missing date is also shown as "*".
    if (value == kMissingValue) {
      text = String("*");
    } else if (format && format->mGetFormatKind() == kDateTimeKind) {
      char atValue[kValueTextSize + 1] = {};
      INT4 length = 0;
      mFormatColValue(value, atValue, &length, m_pColumn->ref.number, kValueTextSize + 1);
      text = String(atValue);
      text.StripBoth();
    } else {
      text = mNumberText(value, width);
    }
  }
  const INT4 i4ValueWidth = text.Length();
  Check(i4ValueWidth + 1 <= kValueTextSize + 1, "i4ValueWidth + 1 <= sizeof( atValue ) / sizeof( atValue[0] )",
        __LINE__);
  if (i4ValueWidth > kValueTextSize) text = Fitted(text, kValueTextSize, FMT_LEFT);
  return Fitted(text, width, alignment);
}

// Compares index by index, so the same values numbered in another order are unequal; the columns
// the values came from play no part.
bool GroupVariable::operator==(const GroupVariable& other) const {
  if (m_bText != other.m_bText || mGetValueCt() != other.mGetValueCt()) return false;
  if (m_bText) {
    for (size_t i = 0; i < m_vecTexts.size(); ++i)
      if (mStrCompare(m_vecTexts[i].Text(), other.m_vecTexts[i].Text()) != 0) return false;
    return true;
  }
  return m_vecNumbers == other.m_vecNumbers;
}

// ===================================================================== Groups

MBOOL Groups::mBuild(const std::vector<WorkVariable*>& columns, std::span<const INT4> rows,
                     std::int64_t mostGroups) {
  // Results of an earlier build are dropped first. A refused build then leaves the new columns and
  // counts in place but no row lists.
  m_vecColumns = columns;
  m_i4GroupVarCt = static_cast<INT4>(columns.size());
  m_vecVariables.assign(columns.size(), GroupVariable());
  m_vecRecords.clear();
  m_i8CombinationCt = 0;
  m_i4GroupCt = 0;
  Check(m_i4GroupVarCt > 0, "m_i4GroupVarCt > 0", __LINE__);
  if (m_i4GroupVarCt <= 0) return MFALSE;

  // The product is counted in 64 bits and stops growing past the limit, so that no
  // combination count can overflow before it is refused.
  std::int64_t product = 1;
  // A column without values makes the product 0 if the limit has not been passed before it; the
  // build then succeeds with no groups.
  for (size_t c = 0; c < columns.size(); ++c) {
    m_vecVariables[c].mAddColumn(columns[c], rows, MTRUE);
    const std::int64_t count = m_vecVariables[c].mGetValueCt();
    product = product > kMostGroups ? product : product * count;
  }
  m_i8CombinationCt = product;
  // Capped at kMostGroups for the INT4, while m_i8CombinationCt keeps the product as far as it was
  // counted.
  m_i4GroupCt = static_cast<INT4>(std::min(product, kMostGroups));
  if (product > std::min(mostGroups, kMostGroups)) return MFALSE;

  // The group of each row, last column fastest; rows whose value a column does not
  // hold (a row past the column) belong to no group.
  std::vector<INT4> groupOf(rows.size(), -1);
  std::vector<INT4> sizes(static_cast<size_t>(m_i4GroupCt), 0);
  for (size_t i = 0; i < rows.size(); ++i) {
    std::int64_t group = 0;
    std::int64_t multiplier = 1;
    bool held = true;
    // Each index is weighted by the product of the value counts after it. With counts 2 and 3,
    // indexes 1 and 2 give 2 * 1 + 1 * 3 = group 5. mGetValueIndex reverses this, so the two must
    // keep the same column order.
    for (size_t c = columns.size(); c-- > 0;) {
      const INT4 index = m_vecVariables[c].mGetValueIndex(rows[i]);
      if (index == GroupVariable::kNoIndex) {
        held = false;
        break;
      }
      group += index * multiplier;
      multiplier *= m_vecVariables[c].mGetValueCt();
    }
    if (!held) continue;
    groupOf[i] = static_cast<INT4>(group);
    ++sizes[static_cast<size_t>(group)];
  }
  m_vecRecords.resize(static_cast<size_t>(m_i4GroupCt));
  // The sizes from the first pass let each list be reserved once before the second pass fills it.
  for (size_t g = 0; g < m_vecRecords.size(); ++g) m_vecRecords[g].reserve(static_cast<size_t>(sizes[g]));
  // Rows are added in the order given, so each group keeps that order and a row listed twice is
  // held twice. Combinations that do not occur stay as empty lists.
  for (size_t i = 0; i < rows.size(); ++i)
    if (groupOf[i] >= 0) m_vecRecords[static_cast<size_t>(groupOf[i])].push_back(rows[i]);
  return MTRUE;
}

// After a refused build m_i4GroupCt can be above 0 while m_vecRecords is empty, so the second test
// is needed before a list is indexed.
bool Groups::mGroupInRange(INT4 group, UINT4 line) const {
  const bool inRange = group >= 0 && group < m_i4GroupCt;
  Check(inRange, "i4Group < m_i4GroupCt", line);
  return inRange && static_cast<size_t>(group) < m_vecRecords.size();
}

bool Groups::mColumnInRange(INT4 column, UINT4 line) const {
  const bool inRange = column >= 0 && column < m_i4GroupVarCt;
  Check(inRange, "i4Column < m_i4GroupVarCt", line);
  return inRange;
}

INT4 Groups::mGetValueCt(INT4 column) const {
  return mColumnInRange(column, __LINE__) ? m_vecVariables[static_cast<size_t>(column)].mGetValueCt() : 0;
}

// A group out of range is reported and gives 0, the same answer as a group without rows.
INT4 Groups::mGetGroupRowCt(INT4 group) const {
  return mGroupInRange(group, __LINE__) ? static_cast<INT4>(m_vecRecords[static_cast<size_t>(group)].size()) : 0;
}

INT4 Groups::mGetGroupRows(INT4 group, std::vector<INT4>& rows) const {
  // Cleared before the range test, so a bad group does not leave the caller's old rows in the
  // list.
  rows.clear();
  if (mGroupInRange(group, __LINE__)) rows = m_vecRecords[static_cast<size_t>(group)];
  return static_cast<INT4>(rows.size());
}

// Recovers one column's index from the group number. With value counts 2 and 3, group 5 gives
// column 0 the index (5 % 6) / 3 = 1 and column 1 the index (5 % 3) / 1 = 2. A bad group or column
// gives -1.
INT4 Groups::mGetValueIndex(INT4 column, INT4 group) const {
  if (!mGroupInRange(group, __LINE__) || !mColumnInRange(column, __LINE__)) return -1;
  // The product of the value counts of the columns after this one.
  std::int64_t after = 1;
  for (size_t c = static_cast<size_t>(column) + 1; c < m_vecVariables.size(); ++c)
    after *= m_vecVariables[c].mGetValueCt();
  const std::int64_t count = m_vecVariables[static_cast<size_t>(column)].mGetValueCt();
  if (after <= 0 || count <= 0) return -1;
  return static_cast<INT4>((group % (count * after)) / after);
}

double Groups::mGetNumericValue(INT4 column, INT4 group) const {
  const INT4 index = mGetValueIndex(column, group);
  // An index of 0 or more shows that the column passed its range test, so it can be used as a
  // subscript; the two text methods below rely on this too.
  return index < 0 ? kMissingValue : m_vecVariables[static_cast<size_t>(column)].mGetNumericValue(index);
}

String Groups::mGetTextValue(INT4 column, INT4 group) const {
  const INT4 index = mGetValueIndex(column, group);
  return index < 0 ? String("") : m_vecVariables[static_cast<size_t>(column)].mGetTextValue(index);
}

String Groups::mGetValueText(INT4 column, INT4 group, INT4 width, UINT4 alignment) {
  const INT4 index = mGetValueIndex(column, group);
  return index < 0 ? String("") : m_vecVariables[static_cast<size_t>(column)].mGetValueText(index, width, alignment);
}

// The field needs room for width + 1 bytes, since a text of full width puts the terminating zero
// at field[width]. With a null field or a negative width nothing is written.
INT4 Groups::mGetValueTextField(INT4 column, INT4 group, char* field, INT4 width, UINT4 alignment) {
  if (!field || width < 0) return 0;
  const String stringValue = mGetValueText(column, group, width, alignment);
  Check(stringValue.Length() <= width, "stringValue.mLen() <= i4Width", __LINE__);
  const INT4 length = std::min(stringValue.Length(), width);
  std::memcpy(field, stringValue.Text(), static_cast<size_t>(length));
  field[length] = '\0';
  return length;
}

// Joins "name = value" for the columns in order: Plant and Shift with the values A and 2 give
// "Plant = A, Shift = 2" when the output list separator is a comma. A group out of range gives an
// empty label.
String Groups::mGetGroupLabel(INT4 group) {
  String label("");
  if (!mGroupInRange(group, __LINE__)) return label;
  const char separator[3] = {static_cast<char>(mFGetOutputListSeparator()), ' ', '\0'};
  for (INT4 c = 0; c < m_i4GroupVarCt; ++c) {
    if (c > 0) label += separator;
    String name("");
    if (const WorkVariable* column = m_vecColumns[static_cast<size_t>(c)])
      column->mBuildVariableLabel(kLabelWidth, name, 0, FMT_LEFT);
    name.StripTrailing();
    label += name;
    label += " = ";
    String value = mGetValueText(c, group, GroupVariable::kValueTextSize, FMT_LEFT);
    // Blanks from the left-aligned fit are dropped, so the separator follows the value directly.
    value.StripTrailing();
    label += value;
  }
  return label;
}
