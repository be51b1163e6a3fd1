// The Mood median test command (see Mood.h): the parse, the selection of the
// usable rows, the test and the storage. The interval display is MoodIntervals.cpp.
//
// The usable rows are grouped level by level with each level's responses in
// ascending order: for a numeric factor by counting its distinct values
// (MoodGrouping.cpp), otherwise by sorting all of them once by response and then,
// stably, by factor.
#include "stats/tables/Mood.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "compute/ArrayTextRoutines.h"
#include "compute/ColumnSort.h"
#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorkIntegers.h"
#include "compute/WorkText.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "kernels/TailProbabilities.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/tables/MoodState.h"
#include "stats/tables/Nonparm.h"
#include "worksheet/RowMask.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kClassPlain = 3, kClassStoring = 4;

const char kKeywords[] = "PAIRLAYECONTCELL";
const INT4 kPatterns[] = {113, 113, -1, 5720};
constexpr INT4 kKeywordCount = 4;
constexpr INT4 kPair = 1, kLayers = 2, kControl = 3;
// CONT's own arguments for a numeric factor: one or two numbers or stored constants.
constexpr INT4 kControlNumbers = 1211;
constexpr INT4 kQuotedLength = 80;

// PAIR [K] and LAYE [K]: an error rate above 0 and below 0.9 (single precision); a
// refused rate is reported and its error forgotten at once.
SubcommandVerdict ReadRate(MoodState& s, INT4 keyword, WorkArea& WORK) {
  double rate = static_cast<double>(0.1F);
  if (mArgCount() >= 1) rate = ARGREAL(1, WORK);
  if (rate <= 0.0 || rate > static_cast<double>(0.9F)) {
    mPutError("Illegal error rate");
    RESERR();
    return mNonparmRefused();
  }
  if (keyword == kPair) {
    s.pairOn = 1;
    s.pairRate = rate;
  } else {
    s.multOn = 1;
    s.multRate = rate;
  }
  return SubcommandVerdict::kAccepted;
}

bool LegalRate(double rate) {
  if (rate > 0.0 && rate <= static_cast<double>(0.9F)) return true;
  mPutError("Illegal error rate");
  RESERR();
  return false;
}

double MaxMagnitude(INT4 c, WorkArea& WORK);

}  // namespace

// QUOTEDTXT: the text quoted from position (0-based, at the opening quote) of line,
// at most maxlen characters, blank padded; a doubled quote stands for one quote.
// position ends past the closing quote; false when there is none within maxlen.
bool QUOTEDTXT(std::string_view line, std::string& text, INT4 maxlen, size_t& position) {
  text.assign(static_cast<size_t>(maxlen), ' ');
  ++position;
  INT4 taken = 0;
  while (position < line.size()) {
    const char c = line[position];
    if (c == '\'') {
      if (position + 1 < line.size() && line[position + 1] == '\'') {
        if (taken == maxlen) return false;
        text[static_cast<size_t>(taken++)] = '\'';
        position += 2;
        continue;
      }
      ++position;
      return true;
    }
    if (taken == maxlen) return false;
    text[static_cast<size_t>(taken++)] = c;
    ++position;
  }
  return false;
}

namespace {

// The end of CONT's line: ";" more lines follow, "." the list ends; anything else
// refuses the line (typed at the terminal, ";" is assumed).
SubcommandVerdict EndOfControl(char last) {
  if (last == ';') return SubcommandVerdict::kAccepted;
  if (last == '.') return SubcommandVerdict::kLast;
  // Written as a line of its own at once: the line under way is dropped when the
  // next subcommand line is read.
  mPutText("* Subcommand does not end in . or ;");
  const bool assumed = subc::FromKeyboard();
  if (assumed) mPutText(" (; assumed)");
  OUTLINE();
  return assumed ? SubcommandVerdict::kAccepted : mNonparmRefused();
}

// CONTREAD: CONT [K] V, the control level V a number or, for a text factor, a
// quoted text with an optional rate in front.
SubcommandVerdict ReadControl(MoodState& s, WorkArea& WORK) {
  const INT4 columns[2] = {s.responseColumn, s.factorColumn};
  INT4 n = 0;
  ARGSAMELEN(n, 2, columns);
  if (Failed()) return mNonparmRefused();
  const INT4 width = mFGetRCTextWidth(VT_COL, s.factorColumn, 0);
  ParsedCommand& pc = mParsedCommand();
  const std::string_view line(pc.InputLine.data(), static_cast<size_t>(std::max(pc.InputEnd, INT4{0})));
  const char last = line.empty() ? ' ' : line.back();
  double rate = static_cast<double>(0.1F);
  INT4 row = 0;
  if (width == 0) {
    INT4 errorFlag = 0, endFlag = 0;
    RDDATA(kControlNumbers, errorFlag, endFlag, WORK, WORK);
    if (errorFlag != 0 || Failed()) return mNonparmRefused();
    if (mArgCount() == 2) {
      rate = ARGREAL(1, WORK);
      if (!LegalRate(rate)) return mNonparmRefused();
    }
    const double v = ARGREAL(mArgCount(), WORK);
    const double tolerance = (static_cast<double>(0.01F) * MaxMagnitude(s.factorColumn, WORK) + std::fabs(v)) * 1e-12;
    const INT4 length = mFGetRCLength(VT_COL, s.factorColumn, 0);
    const double* x = mGetRCValuePtr(VT_COL, s.factorColumn);
    for (INT4 r = 1; r <= length && row == 0; ++r)
      if (std::fabs(x[r - 1] - v) < tolerance) row = r;
  } else {
    // Past the keyword however it is spelled (CONT, Cont, CONTROL) and indented:
    // dialogs write their subcommands two blanks in.
    size_t body = line.find_first_not_of(' ');
    if (body == std::string_view::npos) body = line.size();
    while (body < line.size() && std::isalpha(static_cast<unsigned char>(line[body]))) ++body;
    const size_t quote = line.find('\'', body);
    if (quote == std::string_view::npos || quote + 1 >= line.size()) return EndOfControl(last);
    // A number before the quote is the error rate.
    std::string before(line.substr(body, quote - body));
    before.erase(0, before.find_first_not_of(' '));
    before.erase(before.find_last_not_of(' ') + 1);
    if (!before.empty()) {
      char* end = nullptr;
      rate = std::strtod(before.c_str(), &end);
      if (end != before.c_str() + before.size()) {
        mPutError("Illegal error rate");
        RESERR();
        return mNonparmRefused();
      }
      if (!LegalRate(rate)) return mNonparmRefused();
    }
    std::string text;
    size_t position = quote;
    if (!QUOTEDTXT(line, text, kQuotedLength, position)) {
      mPutError("No closing quote or string too long");
      return mNonparmRefused();
    }
    const INT4 length = mFGetRCLength(VT_COL, s.factorColumn, 0);
    std::string value(static_cast<size_t>(width), ' ');
    const std::string wanted = text.substr(0, std::min(static_cast<size_t>(width), text.size())) +
                               std::string(width > kQuotedLength ? static_cast<size_t>(width - kQuotedLength) : 0, ' ');
    for (INT4 r = 1; r <= length && row == 0; ++r) {
      TXTGET(r, s.factorColumn, width, FSTRING{value.data(), width}, WORK);
      if (value == wanted) row = r;
    }
  }
  if (row == 0) {
    mPutError("Control level not in subscript column");
    return mNonparmRefused();
  }
  s.controlRow = row;
  s.controlRate = rate;
  return width == 0 ? (last == '.' ? SubcommandVerdict::kLast : SubcommandVerdict::kAccepted) : EndOfControl(last);
}

SubcommandVerdict ReadSubcommand(MoodState& s, INT4 keyword, WorkArea& WORK) {
  if (keyword == kPair || keyword == kLayers) return ReadRate(s, keyword, WORK);
  if (keyword == kControl) return ReadControl(s, WORK);
  const INT4 n = mArgCount();
  if (n != 5 && n != 7) {
    mPutError("Illegal number of arguments");
    return mNonparmRefused();
  }
  s.cellColumns.fill(0);
  for (INT4 i = 1; i <= n; ++i) s.cellColumns[static_cast<size_t>(i - 1)] = mArgRef(i);
  mErrorState().ERMODE = kClassStoring;
  return SubcommandVerdict::kAccepted;
}

double MaxMagnitude(INT4 c, WorkArea& WORK) {
  double low = 0.0, high = 0.0;
  CMINMX(c, low, high, WORK);
  return std::max(high, -low);
}

// The command's columns and rows; false after an error.
bool MOODCHK(MoodState& s, WorkArea& WORK) {
  if (mFGetRCTextWidth(VT_COL, s.responseColumn, 0) > 0) {
    mPutError("Illegal use of text data");
    return false;
  }
  s.factorTextWidth = mFGetRCTextWidth(VT_COL, s.factorColumn, 0);
  s.factorIsText = s.factorTextWidth > 0 ? 1 : 0;
  const INT4 columns[2] = {s.responseColumn, s.factorColumn};
  ARGSAMELEN(s.nRows, 2, columns);
  if (Failed()) return false;
  if (s.nRows < 5) {
    REPERR(msg::kNotEnoughData, sev::kSevere);
    return false;
  }
  INT4 index = 0;
  WRKGET(s.nRows, kWorkIntegers, index, WORK);
  if (Failed()) return false;
  s.rowList = mWorkInts(WORK, index + 1);
  return true;
}

bool MOODSEL(MoodState& s, WorkArea& WORK) {
  const double* y = mGetRCValuePtr(VT_COL, s.responseColumn);
  const INT4 factorAddress = mFGetRCAddress(VT_COL, s.factorColumn, 0);
  s.nUsed = 0;
  for (INT4 r = 1; r <= s.nRows; ++r) {
    if (mRowMaskTest(r) && y[r - 1] < kMissingValue && ISMISS(r, factorAddress, s.factorTextWidth, WORK) == 0)
      s.rowList[s.nUsed++] = r;
  }
  if (s.nUsed < 2) {
    REPERR(msg::kNotEnoughData, sev::kSevere);
    return false;
  }
  s.factorTol = s.factorIsText ? 0.0 : MaxMagnitude(s.factorColumn, WORK) * 1e-12 * static_cast<double>(0.01F);
  s.grouped = GroupNumericLevels(s, WORK);
  if (Failed()) return false;
  s.y = mGetRCValuePtr(VT_COL, s.responseColumn);
  const auto yAt = [&](INT4 i) { return s.y[s.rowList[i - 1] - 1]; };
  if (!s.grouped) {
    const INT4 none = 0;
    SORTCOL(s.responseColumn, s.nUsed, s.rowList, none, none, none, WORK, WORK);
    if (Failed()) return false;
    s.y = mGetRCValuePtr(VT_COL, s.responseColumn);
    s.overallMedian = (yAt((s.nUsed + 1) / 2) + yAt((s.nUsed + 2) / 2)) / 2.0;
  }
  s.biggestResponse = MaxMagnitude(s.responseColumn, WORK);
  s.tol = (static_cast<double>(0.01F) * s.biggestResponse + std::fabs(s.overallMedian)) * 1e-12;
  s.nBelow = s.nEqual = s.nAbove = 0;
  for (INT4 i = 1; i <= s.nUsed; ++i) {
    const double v = yAt(i);
    if (v < s.overallMedian - s.tol) {
      ++s.nBelow;
    } else if (v > s.overallMedian + s.tol) {
      ++s.nAbove;
    } else {
      ++s.nEqual;
    }
  }
  if (s.nBelow > s.nUsed / 2 || s.nAbove > s.nUsed / 2) {
    mMoodCheck("086000");
    return false;
  }
  s.tiesUp = s.nBelow > s.nAbove && s.nAbove < s.nUsed / 3 ? 1 : 0;
  return true;
}

// The levels: contiguous runs of rowList after the stable sort by factor (the
// general way, when GroupNumericLevels declined).
void FindLevels(MoodState& s, WorkArea& WORK) {
  const double* x = s.factorIsText ? nullptr : mGetRCValuePtr(VT_COL, s.factorColumn);
  const auto row = [&](INT4 i) { return s.rowList[i - 1]; };
  const auto yAt = [&](INT4 i) { return s.y[row(i) - 1]; };
  s.levels.clear();
  INT4 start = 1, count = 1, ref = 1;
  double previous = yAt(1);
  for (INT4 i = 2; i <= s.nUsed; ++i) {
    bool fresh = false;
    if (s.factorIsText) {
      INT4 result = 0;
      TXTROW(s.factorColumn, row(ref), row(i), 0, result, WORK);
      fresh = result != 0;
    } else {
      const double xr = x[row(ref) - 1];
      fresh = x[row(i) - 1] > xr + std::fabs(xr) * 1e-12 + s.factorTol ||
              yAt(i) < previous - std::fabs(yAt(i)) * 1e-12 - s.tol;
    }
    if (fresh) {
      s.levels.push_back({count, start});
      start = ref = i;
      count = 1;
      previous = -kMissingValue;
    } else {
      ++count;
      previous = yAt(i);
    }
  }
  s.levels.push_back({count, start});
}

// The general way to the levels: the rows, in order of response, sorted stably by
// factor and cut into levels, and the responses gathered in that order.
bool SortIntoLevels(MoodState& s, WorkArea& WORK) {
  const INT4 none = 0;
  SORTCOL(s.factorColumn, s.nUsed, s.rowList, none, none, none, WORK, WORK);
  if (Failed()) return false;
  s.y = mGetRCValuePtr(VT_COL, s.responseColumn);
  FindLevels(s, WORK);
  INT4 at = 0;
  WRKGET(s.nUsed, kWorkWords, at, WORK);
  if (Failed()) return false;
  double* sorted = WORK.Words(at + 1);
  for (INT4 i = 0; i < s.nUsed; ++i) sorted[i] = s.y[s.rowList[i] - 1];
  s.sortedY = sorted;
  return true;
}

bool MOODTEST(MoodState& s, WorkArea& WORK) {
  if (!s.grouped && !SortIntoLevels(s, WORK)) return false;
  const INT4 nLevels = static_cast<INT4>(s.levels.size());
  if (nLevels <= 1) {
    REPERR(nLevels == 0 ? msg::kNotEnoughData : msg::kAllValuesIdentical, sev::kSevere);
    return false;
  }
  if (s.nAbove < nLevels && s.nAbove < s.nBelow && s.nBelow >= nLevels) s.tiesUp = 1;
  if (s.tiesUp == 0 && s.nAbove < nLevels) {
    mPutError("Too few observations > median");
    return false;
  }
  if (s.tiesUp == 1 && s.nBelow < nLevels) {
    mPutError("Too few observations < median");
    return false;
  }
  s.df = -1;
  double low = 0.0, high = 0.0;
  for (MoodLevel& level : s.levels) {
    const INT4 n = level.count;
    level.low = 0;
    for (INT4 p = 1; p <= n; ++p) {
      const double v = s.Y(level, p);
      if (s.tiesUp == 0 ? v <= s.overallMedian + s.tol : v < s.overallMedian - s.tol) ++level.low;
    }
    if (n > 1) {
      ++s.df;
      low += level.low;
      high += n - level.low;
    }
    level.median = (s.Y(level, (n + 2) / 2) + s.Y(level, (n + 1) / 2)) / 2.0;
    if (n <= 1) {
      level.spread = kMissingValue;
      continue;
    }
    const INT4 j = std::max((n + 1) / 4, INT4{1});
    const double f = std::max((n + 1) * 0.25 - j, 0.0);
    const double q1 = (1.0 - f) * s.Y(level, j) + f * s.Y(level, j + 1);
    const double q3 = f * s.Y(level, n - j) + (1.0 - f) * s.Y(level, n - j + 1);
    level.spread = std::max(q3 - q1, 0.0);
  }
  if (s.df < 1) {
    mPutError("Too many cells with < 2 observations");
    REPERR(msg::kImpossible, sev::kSevere);
    return false;
  }
  double chi = 0.0;
  for (const MoodLevel& level : s.levels) {
    if (level.count < 2) continue;
    const double expectedLow = level.count * low / (low + high);
    const double expectedHigh = level.count * high / (low + high);
    chi += (level.low - expectedLow) * (level.low - expectedLow) / expectedLow;
    const double up = level.count - level.low;
    chi += (up - expectedHigh) * (up - expectedHigh) / expectedHigh;
  }
  OUTPAGE(nLevels + 10);
  OUTLINE();
  mPutText("Mood median test for ");
  mNonparmPutLabel(s.responseColumn, WORK);
  OUTLINE();
  OUTLINE();
  mPutText("Chi-Square = ");
  OUTREAL(chi, 0, 2);
  mPutText("   DF = ");
  OUTINT(s.df, 0);
  mPutText("   P =");
  OUTREAL(UPTAIL1(s.df, chi), 6, 3);
  OUTLINE();
  OUTLINE();
  return true;
}

// Residuals, fits and the table of levels, worked out before any column is
// prepared so that a storage column that is also an input is read first; the
// command's scratch space (from mark on) is given back before the columns are.
void MOODSTOR(MoodState& s, INT4 mark, WorkArea& WORK) {
  const INT4 nLevels = static_cast<INT4>(s.levels.size());
  std::vector<double> resid, fits;
  if (s.residColumn != 0 || s.fitsColumn != 0) {
    resid.assign(static_cast<size_t>(s.nRows), kMissingValue);
    fits.assign(static_cast<size_t>(s.nRows), kMissingValue);
    for (const MoodLevel& level : s.levels) {
      for (INT4 p = 1; p <= level.count; ++p) {
        const INT4 r = s.rowList[level.start + p - 2];
        resid[static_cast<size_t>(r - 1)] = s.y[r - 1] - level.median;
        fits[static_cast<size_t>(r - 1)] = level.median;
      }
    }
  }
  const bool cell = s.cellColumns[0] != 0;
  std::vector<INT4> firstRows;
  std::vector<double> factorValues;
  std::vector<std::vector<char>> factorTexts;
  if (cell) {
    const double* x = s.factorIsText ? nullptr : mGetRCValuePtr(VT_COL, s.factorColumn);
    for (const MoodLevel& level : s.levels) {
      const INT4 r = s.rowList[level.start - 1];
      if (x != nullptr) {
        factorValues.push_back(x[r - 1]);
      } else {
        std::vector<char> text(static_cast<size_t>(s.factorTextWidth), ' ');
        TXTGET(r, s.factorColumn, s.factorTextWidth, FSTRING{text.data(), s.factorTextWidth}, WORK);
        factorTexts.push_back(std::move(text));
      }
    }
  }
  // The comparisons that follow read the rows and responses from copies.
  if (s.pairOn || s.multOn || s.controlRow > 0) {
    s.rowCopy.assign(s.rowList, s.rowList + s.nUsed);
    s.responseCopy.assign(s.sortedY, s.sortedY + s.nUsed);
    s.rowList = s.rowCopy.data();
    s.sortedY = s.responseCopy.data();
    s.y = nullptr;
  }
  WRKSTP(mark, WORK);
  const INT4 words = (s.residColumn != 0 ? s.nRows : 0) + (s.fitsColumn != 0 ? s.nRows : 0) + (cell ? 7 * nLevels : 0);
  WRKCHK(words, WORK);
  if (Failed()) return;
  const auto store = [&](INT4 c, const std::vector<double>& values) {
    if (c != 0) mNonparmStoreColumn(c, values, WORK);
  };
  store(s.residColumn, resid);
  store(s.fitsColumn, fits);
  if (!cell) return;
  if (s.factorIsText) {
    TXTALC(nLevels, s.factorTextWidth, s.cellColumns[0], WORK);
    for (INT4 k = 1; k <= nLevels && !Failed(); ++k) {
      std::vector<char>& text = factorTexts[static_cast<size_t>(k - 1)];
      TXTPUT(k, s.cellColumns[0], s.factorTextWidth, FSTRING{text.data(), s.factorTextWidth}, WORK);
    }
  } else {
    store(s.cellColumns[0], factorValues);
  }
  std::vector<double> column(static_cast<size_t>(nLevels));
  const auto fill = [&](INT4 which, auto value) {
    for (INT4 k = 0; k < nLevels; ++k) column[static_cast<size_t>(k)] = value(s.levels[static_cast<size_t>(k)]);
    store(s.cellColumns[static_cast<size_t>(which - 1)], column);
  };
  fill(2, [](const MoodLevel& l) { return static_cast<double>(l.low); });
  fill(3, [](const MoodLevel& l) { return static_cast<double>(l.count - l.low); });
  fill(4, [](const MoodLevel& l) { return l.median; });
  fill(5, [](const MoodLevel& l) { return l.spread; });
  if (s.cellColumns[5] != 0) {
    fill(6, [](const MoodLevel& l) { return l.lower; });
    fill(7, [](const MoodLevel& l) { return l.upper; });
  }
}

}  // namespace

std::unique_ptr<CommandOptions> MOODPARSE(WorkArea& WORK) {
  auto options = std::make_unique<MoodState>();
  MoodState& s = *options;
  mErrorState().ERMODE = kClassPlain;
  const INT4 args = mArgCount();
  if (args > 2) mErrorState().ERMODE = kClassStoring;
  const auto refuse = [](INT4 message) {
    REPERR(message, sev::kSevere);
    return nullptr;
  };
  if (args < 2 || args > 4) return refuse(msg::kIllegalArgumentCount);
  for (INT4 i = 1; i <= args; ++i)
    if (mArgKind(i) != VT_COL) return refuse(msg::kColumnExpected);
  s.responseColumn = mArgRef(1);
  s.factorColumn = mArgRef(2);
  s.residColumn = args >= 3 ? mArgRef(3) : 0;
  s.fitsColumn = args >= 4 ? mArgRef(4) : 0;
  INT4 skipFlag = 0;
  if (mSubcommandsFollow())
    skipFlag = mNonparmSkipFlag(
        mReadSubcommands(
            kKeywords, kPatterns, kKeywordCount, [&s, &WORK](INT4 keyword) { return ReadSubcommand(s, keyword, WORK); },
            WORK, SubcommandPreset::kTables, kNonparmListLimit),
        nullptr);
  if (skipFlag || Failed()) return nullptr;
  return options;
}

void MOODEXEC(WorkArea& WORK, CommandOptions& options) {
  SHOWSESS();
  MoodState& s = mOptionsOf<MoodState>(options);
  const INT4 mark = WRKTOP(WORK);
  if (MOODCHK(s, WORK) && MOODSEL(s, WORK)) {
    PUTTITLE();
    if (MOODTEST(s, WORK)) {
      MOODCI(s, false, static_cast<double>(0.95F), WORK);
      if (!Failed() && s.levels.size() == 2) MOODDIF2(s);
      if (!Failed()) {
        MOODSTOR(s, mark, WORK);  // gives the scratch space back
        if (!Failed() && s.pairOn) MOODPAIR(s, WORK);
        if (!Failed() && s.multOn) MOODMULT(s, WORK);
        if (!Failed() && s.controlRow > 0) MOODCTRL(s, WORK);
        return;
      }
    }
  }
  WRKSTP(mark, WORK);
}
