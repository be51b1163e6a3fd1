/*
 * Moves the factor table between the design record and plain rows of text, and checks what was
 * typed on the way back. mDOEFactorTableRows turns the stored factors into rows, and
 * mDOEFactorTableAccept trims the rows, checks names, then levels, then the mixture total, and
 * only then writes. Column mode branches off after the name check to mDOEFactorTableReadLevels,
 * which checks and stores by itself. Both keep checking and storing in separate loops, so a
 * refusal in a late row cannot leave earlier rows half stored. The hold settings of plots are
 * computed and read here too, without changing the record.
 */
#include "doe/dialogs/FactorTableEntry.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "doe/design/NumberText.h"
#include "qvxbase.h"
#include "resources/ProgramStrings.h"
#include "worksheet/VariableNames.h"

namespace {

// Counts characters of the trimmed text, not digits, so sign and decimal point use up places:
// "-1.2345678901234" has 16 and is refused.
constexpr size_t kLongestNumber = 15;
constexpr INT4 kNameColumn = 1, kLowColumn = 2, kHighColumn = 3;
constexpr INT4 kColumnKind = 3;  // the column kind of the variable checks

// Strips blanks and tabs only. An all-blank text must return early, because substr would throw
// when asked to start at npos.
std::string Trim(const std::string& text) {
  const size_t a = text.find_first_not_of(" \t");
  return a == std::string::npos ? "" : text.substr(a, text.find_last_not_of(" \t") - a + 1);
}
// An empty text is not a number, so an empty cell takes the text branch of the level checks.
bool IsNumber(const std::string& text) { return !text.empty() && mIsNumeric(text.c_str()); }
// Ignores whether the text could be read, so callers test IsNumber first. The one exception is an
// empty setting in mDOEFactorTableReadSettings.
double Number(const std::string& text) {
  double value = 0;
  mIsNumber(text.c_str(), &value, nullptr, MFALSE);
  return value;
}
// The sizes must match before std::equal runs, since it takes no end for b and would read past a
// shorter one. The casts keep characters above 127 from reaching tolower as negative values.
bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y)); });
}
bool Mixture(const DOEDesign& d) { return d.u4DesignKind == kDOESimplexCentroid || d.u4DesignKind == kDOESimplexLattice; }
// Relies on the order of the design kinds: those up to Plackett-Burman may have text levels.
bool TextAllowed(const DOEDesign& d) { return d.u4DesignKind <= kDOEPlackettBurman; }

DOEFactorTableCheck Refuse(std::string message, INT4 column, INT4 row) { return {false, std::move(message), column, row}; }
std::string TooLong(const std::string& number) { return number.substr(0, kLongestNumber) + "... is too long a number."; }

// Zeroes the whole field and copies at most size - 1 bytes, so the text is always terminated and a
// longer one is cut without notice. The size must be at least 1, or size - 1 wraps round.
void Copy(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

// The checks of one row's levels (step 4 of OK).
DOEFactorTableCheck CheckLevels(const DOEDesign& d, const std::string& low, const std::string& high, INT4 row,
                                double& lows) {
  const std::string embedded = mProgramString(IDS_DOE_EMBEDDED_QUOTE);
  // The low level alone decides whether the row is numeric or text; the high level must then fit
  // that choice.
  const bool lowNumber = IsNumber(low);
  if (lowNumber) {
    if (low.size() > kLongestNumber) return Refuse(TooLong(low), kLowColumn, row);
    // A lower bound of exactly 0 passes; it is the default for a mixture component.
    if (Mixture(d) && Number(low) < 0) return Refuse("Factor levels must be greater than zero.", kLowColumn, row);
    // The sum grows row by row in the caller's variable and is only used once every row has
    // passed.
    lows += Number(low);
  } else {
    if (!TextAllowed(d)) return Refuse("Both levels of a factor must be numeric or text.", kLowColumn, row);
    if (low.empty()) return Refuse("Text levels may not be empty.", kLowColumn, row);
    if (low.find('"') != std::string::npos) return Refuse(embedded, kLowColumn, row);
  }
  // A mixture component has only a lower bound, so its high cell is not looked at.
  if (Mixture(d)) return {};
  // With a text low, the high may look like a number: "A" with "5" is a text factor, while "5"
  // with "A" is refused below.
  if (!lowNumber) {
    if (high.empty()) return Refuse("Text levels may not be empty.", kHighColumn, row);
    if (high.find('"') != std::string::npos) return Refuse(embedded, kHighColumn, row);
    return {};
  }
  if (!IsNumber(high)) return Refuse("Both levels of a factor must be numeric or text.", kHighColumn, row);
  if (high.size() > kLongestNumber) return Refuse(TooLong(high), kHighColumn, row);
  // Equal levels are refused as well, and the focus goes to the low cell.
  if (Number(low) >= Number(high)) return Refuse("Low level must be less than the high level.", kLowColumn, row);
  return {};
}

}  // namespace

// Runs two passes, so an invalid name in any row is reported before a repeated one.
DOEFactorTableCheck mDOECheckFactorNames(const std::vector<std::string>& names,
                                         const std::function<INT4(INT4)>& columnOf) {
  const INT4 n = static_cast<INT4>(names.size());
  for (INT4 i = 0; i < n; ++i) {  // the name checks show their own message
    const char* name = names[static_cast<size_t>(i)].c_str();
    // The check chosen here displays its own message, hence the empty text in the refusal.
    if (!(columnOf ? mCheckVariableName(kColumnKind, columnOf(i), name) : mIsValidVariableName(name)))
      return Refuse("", kNameColumn, i);
  }
  // Compares each nonempty name with the later rows. If rows 0 and 2 hold "Temp" and "temp", the
  // message gives the letter of row 0 and the focus goes to row 2.
  for (INT4 i = 0; i < n; ++i)
    for (INT4 j = i + 1; j < n && !names[static_cast<size_t>(i)].empty(); ++j)
      if (SameName(names[static_cast<size_t>(i)], names[static_cast<size_t>(j)]))
        return Refuse("'" + names[static_cast<size_t>(j)] + "' is already used for Factor " + mDOEFactorLetter(i + 1) + ".",
                      kNameColumn, j);
  return {};
}

std::vector<DOEFactorRow> mDOEFactorTableRows(const DOEDesign& d) {
  std::vector<DOEFactorRow> rows;
  // Added factors follow the design's own in aFactor, and the limit keeps the index inside the
  // array.
  const INT4 n = std::min<INT4>(d.u2Factors + d.u2AddFactors, kDOEMaxFactorEntries);
  for (INT4 i = 0; i < n; ++i) {
    const DOEFactor& f = d.aFactor[i];
    DOEFactorRow row;
    row.letter = mDOEFactorLetter(i + 1);
    // strnlen stops at the field's size, so a name that fills the field without a terminator is
    // not read beyond it.
    row.name = std::string(f.szName, strnlen(f.szName, sizeof f.szName));
    if (f.u4LevelType != 0) {
      row.low = std::string(f.szLow, strnlen(f.szLow, sizeof f.szLow));
      row.high = std::string(f.szHigh, strnlen(f.szHigh, sizeof f.szHigh));
    } else if (Mixture(d)) {
      row.low = mDOEFormatNumber(f.dLow, {f.dLow});
    } else {
      // Both calls get both levels, so the two cells of a row are formatted alike.
      row.low = mDOEFormatNumber(f.dLow, {f.dLow, f.dHigh});
      row.high = mDOEFormatNumber(f.dHigh, {f.dLow, f.dHigh});
    }
    rows.push_back(row);
  }
  return rows;
}

DOEFactorTableCheck mDOEFactorTableAccept(DOEDesign& d, std::span<const DOEFactorRow> rows, bool mixtureTotal,
                                          const std::function<INT4(INT4)>& columnOf) {
  const INT4 n = std::min<INT4>(static_cast<INT4>(rows.size()), kDOEMaxFactorEntries);
  std::vector<std::string> names, lows, highs;
  for (INT4 i = 0; i < n; ++i) {
    // The trimmed copies are what gets checked and, outside column mode, what gets stored.
    names.push_back(Trim(rows[static_cast<size_t>(i)].name));
    lows.push_back(Trim(rows[static_cast<size_t>(i)].low));
    highs.push_back(Trim(rows[static_cast<size_t>(i)].high));
  }
  if (DOEFactorTableCheck check = mDOECheckFactorNames(names, columnOf); !check.ok) return check;
  // Column mode ends here: the factors keep their types, and the raw rows are passed because the
  // other function trims them itself.
  if (columnOf && TextAllowed(d)) return mDOEFactorTableReadLevels(d, rows);
  double sumOfLows = 0;
  for (INT4 i = 0; i < n; ++i) {
    DOEFactorTableCheck check = CheckLevels(d, lows[static_cast<size_t>(i)], highs[static_cast<size_t>(i)], i, sumOfLows);
    if (!check.ok) return check;
  }
  // Only a sum above the total is refused: lows of 0.3, 0.3 and 0.5 make 1.1 and fail against a
  // total of 1. The -1 positions name no cell, as the sum belongs to no single row.
  if (mixtureTotal && d.dTotal < sumOfLows)
    return Refuse("The total for low values (" + mDOEFormatNumber(sumOfLows, {sumOfLows}) +
                      ") exceeds the total for the mixture (" + mDOEFormatNumber(d.dTotal, {d.dTotal}) + ").",
                  -1, -1);
  d.bFactorsSet = 1;
  // Cleared first, then set again by any row with a text level or a level off its default. Rows of
  // -1 and 1 leave it 0; one row of -1 and 2 sets it.
  d.bLevelsGiven = 0;
  const double defaultLow = Mixture(d) ? 0.0 : -1.0;
  for (INT4 i = 0; i < n; ++i) {
    DOEFactor& f = d.aFactor[i];
    const std::string& low = lows[static_cast<size_t>(i)];
    const std::string& high = highs[static_cast<size_t>(i)];
    Copy(f.szName, kDOEFactorNameLength + 1, names[static_cast<size_t>(i)]);
    // Same test as in CheckLevels, so the type stored matches the checks the row went through.
    if (!IsNumber(low)) {
      f.u4LevelType = 1;
      Copy(f.szLow, sizeof f.szLow, low);
      Copy(f.szHigh, sizeof f.szHigh, high);
      d.bLevelsGiven = 1;
      continue;
    }
    f.u4LevelType = 0;
    std::memset(f.szLow, 0, sizeof f.szLow);  // no text left behind the number
    std::memset(f.szHigh, 0, sizeof f.szHigh);
    f.dLow = Number(low);
    if (f.dLow != defaultLow) d.bLevelsGiven = 1;
    // dHigh keeps its old value for a mixture component.
    if (Mixture(d)) continue;
    f.dHigh = Number(high);
    if (f.dHigh != 1.0) d.bLevelsGiven = 1;
  }
  return {};
}

DOEFactorTableCheck mDOEFactorTableReadLevels(DOEDesign& d, std::span<const DOEFactorRow> rows) {
  const INT4 n = std::min<INT4>(static_cast<INT4>(rows.size()), kDOEMaxFactorEntries);
  const std::string embedded = mProgramString(IDS_DOE_EMBEDDED_QUOTE);
  for (INT4 i = 0; i < n; ++i) {
    const std::string levels[] = {Trim(rows[static_cast<size_t>(i)].low), Trim(rows[static_cast<size_t>(i)].high)};
    const INT4 columns[] = {kLowColumn, kHighColumn};
    for (size_t j = 0; j < 2; ++j) {
      // The type already in the record picks the test, so a text factor stays text even if its new
      // level reads as a number.
      if (d.aFactor[i].u4LevelType != 0) {
        if (levels[j].find('"') != std::string::npos) return Refuse(embedded, columns[j], i);
        continue;
      }
      if (!IsNumber(levels[j])) return Refuse("Factor levels must remain numeric.", columns[j], i);
      if (levels[j].size() > kLongestNumber) return Refuse(TooLong(levels[j]), columns[j], i);
    }
    // Compared only after both cells have passed as numbers, since Number does not report a
    // failure.
    if (d.aFactor[i].u4LevelType == 0 && Number(levels[0]) >= Number(levels[1]))
      return Refuse("Low level must be less than the high level.", kLowColumn, i);
  }
  for (INT4 i = 0; i < n; ++i) {
    DOEFactor& f = d.aFactor[i];
    const DOEFactorRow& row = rows[static_cast<size_t>(i)];
    Copy(f.szName, kDOEFactorNameLength + 1, Trim(row.name));
    if (f.u4LevelType != 0) {
      Copy(f.szLow, sizeof f.szLow, Trim(row.low));
      Copy(f.szHigh, sizeof f.szHigh, Trim(row.high));
    } else {
      f.dLow = Number(Trim(row.low));
      f.dHigh = Number(Trim(row.high));
    }
  }
  d.bFactorsSet = 1;
  return {};
}

std::vector<double> mDOEHoldSettings(const DOEDesign& d, UINT4 hold) {
  std::vector<double> settings;
  for (INT4 i = 0; i < std::min<INT4>(d.u2Factors + d.u2AddFactors, kDOEMaxFactorEntries); ++i) {
    const DOEFactor& f = d.aFactor[i];
    // Any choice other than high or low gives the middle: levels 10 and 30 are held at 20.
    settings.push_back(hold == kDOEHoldHigh ? f.dHigh : hold == kDOEHoldLow ? f.dLow : (f.dLow + f.dHigh) / 2);
  }
  return settings;
}

// Checks all cells before writing the first setting, so a refusal leaves the settings as they
// were. The shorter of the two spans sets the count.
DOEFactorTableCheck mDOEFactorTableReadSettings(std::span<const std::string> cells, std::span<double> settings) {
  const size_t n = std::min(cells.size(), settings.size());
  for (size_t i = 0; i < n; ++i) {
    const std::string text = Trim(cells[i]);
    if (!text.empty() && !IsNumber(text))
      return Refuse(mProgramString(IDS_DOE_SETTINGS_NOT_NUMERIC), kLowColumn, static_cast<INT4>(i));
  }
  for (size_t i = 0; i < n; ++i) settings[i] = Number(Trim(cells[i]));
  return {};
}
