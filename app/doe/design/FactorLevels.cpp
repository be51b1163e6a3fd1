// Factor levels and design column values (see FactorLevels.h).
#include "doe/design/FactorLevels.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "compute/ColumnStorage.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "compute/WorkText.h"
#include "doe/design/NumberText.h"
#include "qvxbase.h"
#include "resources/ProgramStrings.h"
#include "worksheet/WorksheetPreferences.h"
#include "worksheet/VariableRef.h"

namespace {
// Reads a factor's levels out of its record, finds which level a column value stands for, and
// reads or writes whole worksheet columns. The usual path is to parse the levels, read the column,
// match each value to a level index, and hand the new contents over as rewrites. A level is known
// by its index, counted from 0 in the order of the parsed list, so the old and new lists of an
// edited factor can be paired by position.
constexpr UINT4 kBoxExclamation = 0x30;
}  // namespace

std::vector<double> mDOENumericLevelValues(const DOEFactor& factor) {
  std::vector<double> values;
  const char* p = factor.szHigh;
  const char* end = factor.szHigh + strnlen(factor.szHigh, sizeof factor.szHigh);
  while (p < end && values.size() < factor.u4Levels) {
    char* next = nullptr;
    const double v = strtod(p, &next);
    if (next == p) {
      // Text that starts no number is stepped over one character at a time. In "10, 20" strtod
      // reads 10 and stops at the comma, fails on the comma, and after the step reads 20.
      ++p;
      continue;
    }
    values.push_back(v);
    p = next;
  }
  return values;
}

std::vector<std::string> mDOETextLevels(const DOEFactor& factor, UINT4 kind) {
  const auto trimmed = mDOETrimmed;
  // Index 0 is low and index 1 is high here; callers that pair an old list with a new one rely on
  // that order.
  if (kind != kDOEGeneralFactorial) return {trimmed(factor.szLow, sizeof factor.szLow), trimmed(factor.szHigh, sizeof factor.szHigh)};
  std::vector<std::string> levels;
  for (std::string word : mDOELevelValueWords(trimmed(factor.szHigh, sizeof factor.szHigh))) {
    if (levels.size() >= factor.u4Levels) break;
    // mDOELevelValueWords leaves the quotes on, so they come off here. The length test keeps a
    // lone quote character as a value of its own.
    if (word.size() >= 2 && word.front() == '"' && word.back() == '"') word = word.substr(1, word.size() - 2);
    levels.push_back(word);
  }
  return levels;
}

std::optional<size_t> mDOEMatchLevel(double x, const std::vector<double>& levels) {
  double largest = 0;
  for (double v : levels) largest = std::max(largest, std::fabs(v));
  // The second term keeps the tolerance above zero when x is 0. With levels -1, 0 and 1 it is
  // 1e-14, so 0 matches index 1, while the first term alone would be 0 and the strict comparison
  // would fail.
  for (size_t j = 0; j < levels.size(); ++j)
    if (std::fabs(x - levels[j]) < kDOEEps * std::fabs(x) + kDOEEps * largest * 0.01) return j;
  return std::nullopt;
}

std::optional<size_t> mDOEMatchTextLevel(std::string_view text, const std::vector<std::string>& levels) {
  // Lengths must agree, so "Lo" does not match "Low", and the first match wins. The casts are
  // needed because toupper is undefined for negative char values.
  for (size_t j = 0; j < levels.size(); ++j)
    if (levels[j].size() == text.size() &&
        std::equal(text.begin(), text.end(), levels[j].begin(), [](char a, char b) {
          return toupper(static_cast<unsigned char>(a)) == toupper(static_cast<unsigned char>(b));
        }))
      return j;
  return std::nullopt;
}

std::vector<double> mDOEColumnNumbers(INT4 column) {
  std::vector<double> values;
  if (!mRCExists(VT_COL, column)) return values;
  const INT4 start = mGetRCAddress(VT_COL, column);
  // The address is that of the word before row 1, which is why r counts from 1.
  for (INT4 r = 1; r <= mGetRCRowCt(VT_COL, column); ++r) values.push_back(mWorkArea().Word(start + r));
  return values;
}

std::vector<std::string> mDOEColumnTexts(INT4 column) {
  std::vector<std::string> rows;
  if (!mRCExists(VT_COL, column)) return rows;
  const INT4 width = std::max<INT4>(mGetRCTextWidth(VT_COL, column), 1);
  for (INT4 r = 1; r <= mGetRCRowCt(VT_COL, column); ++r) {
    std::string text(static_cast<size_t>(width), ' ');
    TXTGET(r, column, width, FSTRING{text.data(), width}, mWorkArea());
    while (!text.empty() && text.back() == ' ') text.pop_back();
    rows.push_back(text);
  }
  return rows;
}

bool mDOEWriteNumbers(INT4 column, const std::vector<double>& values) {
  WorkArea& work = mWorkArea();
  const INT4 n = static_cast<INT4>(values.size());
  // A numeric column that already has n rows is overwritten in place. The address is read only
  // after this step, since an allocation may give the column other storage.
  if ((mIsRCText(VT_COL, column) || mGetRCRowCt(VT_COL, column) != n) && !mAllocColumn(column, n, 0)) return false;
  const INT4 start = mGetRCAddress(VT_COL, column);
  for (INT4 r = 0; r < n; ++r) work.SetWord(start + r + 1, values[static_cast<size_t>(r)]);
  return true;
}

bool mDOEWriteTexts(INT4 column, const std::vector<std::string>& texts) {
  WorkArea& work = mWorkArea();
  // Starting at 1 gives the column a usable width even when there are no texts or all are empty.
  INT4 width = 1;
  for (const std::string& t : texts) width = std::max<INT4>(width, static_cast<INT4>(t.size()));
  if (!mAllocTextColumn(column, static_cast<INT4>(texts.size()), width, 0)) return false;
  for (size_t r = 0; r < texts.size(); ++r) {
    std::string row = texts[r];
    // Rows are stored at one fixed width, so shorter texts are filled with blanks, which
    // mDOEColumnTexts trims again.
    row.resize(static_cast<size_t>(width), ' ');
    TXTPUT(static_cast<INT4>(r + 1), column, width, FSTRING{row.data(), width}, work);
  }
  return true;
}

bool mDOEWriteColumns(const std::vector<DOEColumnRewrite>& rewrites) {
  for (const DOEColumnRewrite& w : rewrites)
    if (!(w.text ? mDOEWriteTexts(w.column, w.texts) : mDOEWriteNumbers(w.column, w.values))) return false;
  return true;
}

MBOOL mDOEModifyRefused(bool quiet) {
  if (!quiet) mMessageBox(mProgramString(IDS_DOE_MODIFY_ERROR), mProgramTitle(), kBoxExclamation);
  return MFALSE;
}

bool mDOEIsMixtureKind(UINT4 kind) { return kind == kDOESimplexCentroid || kind == kDOESimplexLattice; }
