// The column data-type changes: ATON (text to numbers), NTOA (numbers to text) and
// the general TEXT, DATE and NUME, which take any input type and turn it into text,
// date/time or numbers.
//
// Each command copies its input column into its output column (which may be the
// input). The parse routine checks the two columns and reads the subcommands the
// input's type allows; the execution routine chooses the conversion by that type.
// Every input value is read before the output column is prepared, so converting a
// column into itself is safe. Rows that cannot be converted are not errors: they
// become missing values (blank texts for TEXT of a date) and are counted in a note.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "compute/ArrayTextRoutines.h"
#include "compute/ColumnPrintFormat.h"
#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorkText.h"
#include "datacmd/DataCommands.h"
#include "datacmd/FormatSpec.h"
#include "interp/CommandKit.h"
#include "interp/ArgumentChecks.h"
#include "interp/DataReadState.h"
#include "interp/FreeNumbers.h"
#include "interp/InterpreterAccess.h"
#include "interp/NumberFormat.h"
#include "interp/OutputBridge.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SessionFiles.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/DateTimeEntry.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/VariableRef.h"

namespace {
constexpr INT4 kHere = 0;
const SubcommandLimit kLimit{.lines = 30000};
constexpr INT4 kWidestText = 80;
constexpr INT4 kMostDigits = 6;
constexpr INT4 kDefaultMaxWidth = 8;
constexpr INT4 kLongestRecord = 2048;
constexpr INT4 kDateTimeType = 3;
constexpr INT4 kLongestField = 36;  // the widest field the number reader takes

// The date/time components a TEXT or NUME subcommand adds, in the keyword order of
// the tables below.
enum class Component { kMonth, kQuarter, kWeek, kYear, kWeekday, kDay, kHour, kMinute, kSecond, kHundredth };

// The command's options, from its parse to the end of its execution.
struct TypeChangeOptions : CommandOptions {
  INT4 input = 0;
  INT4 output = 0;
  bool widthGiven = false;
  INT4 width = 0;
  bool maxWidthGiven = false;
  INT4 maxWidth = kDefaultMaxWidth;
  bool digitsGiven = false;
  INT4 digits = kMostDigits;
  bool decimalsGiven = false;
  INT4 decimals = 0;
  bool missingGiven = false;
  std::string missingText;
  std::vector<Component> components;
  std::vector<TimeFormatRecord> patterns;  // the DT items of DATE's FORMAT, in order
  bool abandoned = false;
};


// The input's kind of data: text, date/time or plain numbers.
enum class InputKind { kText, kDateTime, kNumeric };

InputKind KindOf(INT4 c) {
  if (mFGetRCTextWidth(VT_COL, c, kHere) > 0) return InputKind::kText;
  if (mFGetRCFormatType(c) == kDateTimeType) return InputKind::kDateTime;
  return InputKind::kNumeric;
}

// ------------------------------------------------------------------ reading values

std::vector<double> NumbersOf(INT4 c, WorkArea& WORK) {
  const INT4 rows = mFGetRCRowCt(VT_COL, c, kHere);
  const double* from = WORK.Words(mFGetRCAddress(VT_COL, c, kHere) + 1);
  return std::vector<double>(from, from + rows);
}

// Each row's text with trailing blanks dropped (at most 80 characters).
std::vector<std::string> TextsOf(INT4 c, WorkArea& WORK) {
  const INT4 rows = mFGetRCRowCt(VT_COL, c, kHere);
  const INT4 start = mFGetRCAddress(VT_COL, c, kHere);
  const INT4 width = mFGetRCTextWidth(VT_COL, c, kHere);
  const INT4 length = std::min(width, kWidestText);
  std::vector<std::string> texts;
  texts.reserve(static_cast<size_t>(rows));
  std::array<char, kWidestText> buffer;
  for (INT4 row = 1; row <= rows; ++row) {
    TXAGET(start, row, width, length, FSTRING{buffer.data(), length}, WORK);
    std::string text(buffer.data(), static_cast<size_t>(length));
    const size_t end = text.find_last_not_of(' ');
    text.resize(end == std::string::npos ? 0 : end + 1);
    texts.push_back(std::move(text));
  }
  return texts;
}

// ------------------------------------------------------------------ writing columns

bool PrepareNumbers(INT4 c, INT4 rows, WorkArea& WORK) {
  const INT4 options = 0;
  const INT4 fresh = 1;
  COLALC(rows, c, options, fresh, WORK);
  return !Failed();
}

void StoreNumbers(INT4 c, const std::vector<double>& values, WorkArea& WORK) {
  if (!PrepareNumbers(c, static_cast<INT4>(values.size()), WORK)) return;
  std::copy(values.begin(), values.end(), WORK.Words(mFGetRCAddress(VT_COL, c, kHere) + 1));
}

// A text column of the width, each text cut or padded with blanks to it.
void StoreTexts(INT4 c, INT4 width, const std::vector<std::string>& texts, WorkArea& WORK) {
  TXTALC(static_cast<INT4>(texts.size()), width, c, WORK);
  if (Failed()) return;
  std::string row;
  for (size_t i = 0; i < texts.size(); ++i) {
    row.assign(texts[i], 0, std::min(texts[i].size(), static_cast<size_t>(width)));
    row.resize(static_cast<size_t>(width), ' ');
    TXTPUT(static_cast<INT4>(i + 1), c, width, FSTRING{row.data(), width}, WORK);
  }
}

void GiveDateFormat(INT4 c, const TimeFormatRecord& pattern) {
  mFSetRCFormatType(c, kDateTimeType);
  mFSetRCDateFmt(c, pattern);
}

TimeFormatRecord CurrentPattern() {
  TimeFormatRecord pattern{};
  mTimeFormatPackDefault(&pattern);
  return pattern;
}

void InvalidNote(INT4 count) {
  if (count == 0) return;
  mPutText("* NOTE * ");
  OUTINT(count, 0);
  mPutText(" blank or invalid fields converted to *.");
  OUTLINE();
}

// ------------------------------------------------------------------ subcommands

// NTOA and TEXT of numbers: WIDT w, SIGN s, DECI d, MAXW m, MISS 'text'.
constexpr char kNumberKeywords[] = "WIDTSIGNDECIMAXWMISS";
constexpr INT4 kNumberPatterns[] = {1116, 1116, 1115, 1116, 10150};
enum NumberKeyword { kWidth = 1, kSign, kDecimals, kMaxWidth, kMissing };

// TEXT of a text column: WIDT w, MAXW m.
constexpr char kTextKeywords[] = "WIDTMAXW";
constexpr INT4 kTextPatterns[] = {1116, 1116};

// Components of TEXT and NUME of a date/time column; each adds one, in the order typed.
constexpr char kComponentKeywords[] = "MONTQUARWEEKYEARWKDADAY HOURMINUSECOHUND";
constexpr INT4 kComponentPatterns[] = {50, 50, 50, 50, 50, 50, 50, 50, 50, 50};

// DATE of a text column: FORM reads its own line.
constexpr char kFormatKeywords[] = "FORM";
constexpr INT4 kFormatPatterns[] = {-1};

// Commands and inputs without subcommands read against a table no keyword matches.
constexpr char kNoKeywords[] = "@@@@";
constexpr INT4 kNoPatterns[] = {50};

INT4 NumberArgument(WorkArea& WORK) { return ARGINT(1, WORK); }

void OnNumberKeyword(TypeChangeOptions& s, INT4 keyword, WorkArea& WORK) {
  switch (keyword) {
    case kWidth:
      s.widthGiven = true;
      s.width = NumberArgument(WORK);
      s.maxWidthGiven = false;
      break;
    case kMaxWidth:
      s.maxWidthGiven = true;
      s.maxWidth = NumberArgument(WORK);
      s.widthGiven = false;
      break;
    case kSign:
      s.digitsGiven = true;
      s.digits = NumberArgument(WORK);
      s.decimalsGiven = false;
      if (s.digits > kMostDigits) {
        s.digits = kMostDigits;
        mPutLine("* NOTE * The maximum number of significant digits is 6.");
      }
      break;
    case kDecimals:
      s.decimalsGiven = true;
      s.decimals = NumberArgument(WORK);
      s.digitsGiven = false;
      break;
    case kMissing: {
      INT4 given = 0;
      GETFNARG(given, WORK);
      if (given != 1) return REPERR(msg::kTooFewArguments, sev::kSevere);
      const ParsedCommand& pc = mParsedCommand();
      s.missingGiven = true;
      s.missingText.assign(pc.FileName.data(), static_cast<size_t>(pc.FileNameLength));
      break;
    }
    default: break;
  }
}

// FORM reads the format's lines, up to the one that ends the list or not.
SubcommandVerdict OnFormat(TypeChangeOptions& s, WorkArea& WORK) {
  const CompiledFormat format = mCompileOneColumnFormat(WORK);
  if (!format.items) return SubcommandVerdict::kAccepted;
  const SubcommandVerdict verdict = format.terminator == 0 ? SubcommandVerdict::kGoOn : SubcommandVerdict::kLast;
  if (format.dataItemCount != 1) {
    mPutError("Number of columns does not match format.");
    return verdict;
  }
  if (format.recordWidth > kLongestRecord) {
    mRefuseLongFormatRecord(kLongestRecord);
    return verdict;
  }
  s.patterns.clear();
  for (INT4 k = 0; k < format.itemCount; ++k)
    if (format.items[k].kind == kFmtDateTime) s.patterns.push_back(mFormatItemPattern(format.items[k]));
  return verdict;
}

// Reads the subcommands of the table, when the command line ends with ";".
void ReadSubcommands(TypeChangeOptions& s, const char* keywords, const INT4* patterns, INT4 count,
                     const SubcommandHandler& handler, WorkArea& WORK) {
  if (!mSubcommandsFollow()) return;
  const SubcommandEnd end =
      mReadSubcommands(keywords, patterns, count, handler, WORK, SubcommandPreset::kPlain, kLimit);
  if (end == SubcommandEnd::kAbandoned) s.abandoned = true;
}

void ReadNumberSubcommands(TypeChangeOptions& s, WorkArea& WORK) {
  ReadSubcommands(
      s, kNumberKeywords, kNumberPatterns, 5,
      [&](INT4 k) {
        OnNumberKeyword(s, k, WORK);
        return SubcommandVerdict::kAccepted;
      },
      WORK);
}

void ReadTextSubcommands(TypeChangeOptions& s, WorkArea& WORK) {
  ReadSubcommands(
      s, kTextKeywords, kTextPatterns, 2,
      [&](INT4 k) {
        OnNumberKeyword(s, k == 1 ? kWidth : kMaxWidth, WORK);
        return SubcommandVerdict::kAccepted;
      },
      WORK);
}

void ReadComponentSubcommands(TypeChangeOptions& s, WorkArea& WORK) {
  ReadSubcommands(
      s, kComponentKeywords, kComponentPatterns, 10,
      [&s](INT4 k) {
        s.components.push_back(static_cast<Component>(k - 1));
        return SubcommandVerdict::kAccepted;
      },
      WORK);
}

void ReadNoSubcommands(TypeChangeOptions& s, WorkArea& WORK) {
  ReadSubcommands(s, kNoKeywords, kNoPatterns, 1, [](INT4) { return SubcommandVerdict::kAccepted; }, WORK);
}

// The checks every command makes of its two columns; false after an error.
bool ParseColumns(TypeChangeOptions& s) {
  const INT4 count = mArgCount();
  if (count < 2) {
    REPERR(msg::kTooFewArguments, sev::kSevere);
    return false;
  }
  if (count > 2) {
    REPERR(msg::kIllegalArgumentCount, sev::kSevere);
    return false;
  }
  if (mArgKind(1) != VT_COL) {
    REPERR(msg::kColumnExpected, sev::kSevere);
    return false;
  }
  if (mFGetRCRowCt(VT_COL, mArgRef(1), kHere) < 1) {
    REPERR(msg::kNoDataInColumn, sev::kSevere);
    return false;
  }
  if (mArgKind(2) != VT_COL) {
    REPERR(msg::kColumnExpected, sev::kSevere);
    return false;
  }
  s.input = mArgRef(1);
  s.output = mArgRef(2);
  return true;
}

// The options when the command is to be run, else none.
std::unique_ptr<CommandOptions> ToRun(std::unique_ptr<TypeChangeOptions> s) {
  if (s->abandoned || Failed() || s->input <= 0) return nullptr;
  return s;
}

// ------------------------------------------------------------------ conversions

// Text to numbers: each row read as one free-format number.
void TextToNumbers(TypeChangeOptions& s, WorkArea& WORK) {
  if (KindOf(s.input) != InputKind::kText) {
    mPutLine("* NOTE * Input column is already numeric.");
    StoreNumbers(s.output, NumbersOf(s.input, WORK), WORK);
    return;
  }
  const std::vector<std::string> texts = TextsOf(s.input, WORK);
  ParsedCommand& pc = mParsedCommand();
  const auto savedLine = pc.InputLine;
  DataReadState& reads = mDataReadState();
  reads.NumErrorCount = 0;
  reads.NumWarningCount = 0;
  std::vector<double> values(texts.size(), kMissingValue);
  INT4 invalid = 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    const std::string& text = texts[i];
    const size_t first = text.find_first_not_of(' ');
    // A blank row is invalid without a message.
    if (first == std::string::npos) {
      ++invalid;
      continue;
    }
    pc.InputLine.fill(' ');
    std::copy(text.begin(), text.end(), pc.InputLine.begin());
    const INT4 from = static_cast<INT4>(first + 1), to = static_cast<INT4>(text.size());
    const INT4 row = static_cast<INT4>(i + 1);
    const INT4 warningsOnly = 1;
    if (to - from >= kLongestField) {
      // Wider than any field the number reader takes: no number, and the warning the
      // reader gives a field that holds none, shown over the whole text.
      const INT4 severity = 4;
      NUMERR(warningsOnly, kNumIllegalNumber, severity, from, to, row, s.input, WORK, WORK);
      ++invalid;
      continue;
    }
    INT4 errors = 0;
    FREENUMS(warningsOnly, from, to, 0, s.input, row, errors, WORK, WORK);
    if (pc.TokenKind == 1) values[i] = pc.TokenValue;
    if (pc.TokenKind != 1) ++invalid;
  }
  NUMERR(1, 0, 0, 0, 0, 0, 0, WORK, WORK);  // the summary after many messages
  pc.InputLine = savedLine;
  StoreNumbers(s.output, values, WORK);
  if (!Failed()) InvalidNote(invalid);
}

// Text to text: copied, cut or padded to the output width.
void TextToText(TypeChangeOptions& s, WorkArea& WORK) {
  mPutLine("* NOTE * Input column is already text.");
  const INT4 inputWidth = mFGetRCTextWidth(VT_COL, s.input, kHere);
  const INT4 width = s.widthGiven ? s.width : std::min(s.maxWidth, inputWidth);
  StoreTexts(s.output, width, TextsOf(s.input, WORK), WORK);
}

// Numbers to text, right-aligned in a common width.
void NumbersToText(TypeChangeOptions& s, WorkArea& WORK) {
  if (s.widthGiven && s.width > kWidestText) {
    s.width = kWidestText;
    mPutLine("* NOTE * Maximum width is 80.");
  }
  if (KindOf(s.input) == InputKind::kText) return TextToText(s, WORK);

  const std::vector<double> values = NumbersOf(s.input, WORK);
  const INT4 n = static_cast<INT4>(values.size());
  const INT4 digits = s.digitsGiven ? s.digits : (s.decimalsGiven ? 1 : kMostDigits);
  double low = 0.0, high = 0.0;
  CMINMX(s.input, low, high, WORK);
  const double largest = std::max(high, -low);
  INT4 integerDigits = 1;
  INT4 decimals = 0;
  if (largest != 0.0) {
    INT4 exponent = 0;
    VALFMT(values.data(), n, n, exponent, largest);
    INT4 shown = 0;
    mStreamRealDigits(largest, digits, &integerDigits, &shown);
    decimals = s.decimalsGiven ? s.decimals : std::max(0, std::min({-exponent, shown, 7}));
  } else if (s.decimalsGiven) {
    decimals = s.decimals;
  }
  INT4 width = s.width;
  if (!s.widthGiven) {
    width = integerDigits + (decimals > 0 ? decimals + 1 : 0) + (low < 0.0 ? 1 : 0);
    if (s.missingGiven) width = std::max(width, static_cast<INT4>(s.missingText.size()));
    width = std::min(width, s.maxWidth);
  }
  width = std::clamp(width, 1, kWidestText);

  std::string missing(static_cast<size_t>(width), ' ');
  if (s.missingGiven) {
    const std::string text = s.missingText.substr(0, static_cast<size_t>(width));
    missing.replace(missing.size() - text.size(), text.size(), text);
  }
  std::vector<std::string> texts;
  texts.reserve(values.size());
  std::vector<char> buffer(static_cast<size_t>(width) + 1);
  for (const double x : values) {
    if (x >= kMissingValue) {
      texts.push_back(missing);
      continue;
    }
    mStreamFormatNumber(x, width, decimals, buffer.data());
    texts.emplace_back(buffer.data());
  }
  StoreTexts(s.output, width, texts, WORK);
}

// Text to date/time: each row parsed with the program's date/time object.
void TextToDates(TypeChangeOptions& s, WorkArea& WORK) {
  const std::vector<std::string> texts = TextsOf(s.input, WORK);
  if (!PrepareNumbers(s.output, static_cast<INT4>(texts.size()), WORK)) return;
  if (mFGetRCFormatType(s.output) != kDateTimeType) {
    mTimeFmtAddTimeDefault();
    GiveDateFormat(s.output, CurrentPattern());
  }
  for (const TimeFormatRecord& pattern : s.patterns) {
    mTimeFmtUnpackDefault(&pattern);
    GiveDateFormat(s.output, pattern);
  }
  double* to = WORK.Words(mFGetRCAddress(VT_COL, s.output, kHere) + 1);
  INT4 invalid = 0;
  std::array<char, kWidestText> field;
  for (size_t i = 0; i < texts.size(); ++i) {
    const INT4 length = static_cast<INT4>(texts[i].size());
    std::copy(texts[i].begin(), texts[i].end(), field.begin());
    double value = kMissingValue;
    if (length == 0 || !mTimeParseFString(FSTRING{field.data(), length}, &length, &value)) {
      value = kMissingValue;
      ++invalid;
    }
    to[i] = value;
  }
  InvalidNote(invalid);
  if (s.patterns.empty()) GiveDateFormat(s.output, CurrentPattern());
}

// Numbers (or dates) to date/time: the values unchanged, a date/time format chosen
// by their size.
void NumbersToDates(TypeChangeOptions& s, WorkArea& WORK) {
  const std::vector<double> values = NumbersOf(s.input, WORK);
  TimeFormatRecord pattern{};
  if (KindOf(s.input) == InputKind::kDateTime) {
    mFGetRCDateFmt(s.input, pattern);
  } else {
    double low = 0.0, high = 0.0;
    CMINMX(s.input, low, high, WORK);
    const double largest = std::max(high, -low);
    if (largest >= 1.0 && low == std::floor(low) && high == std::floor(high)) mTimeFormatSetShortDateDefault();
    else if (largest >= 1.0) mTimeFmtAddTimeDefault();
    else mTimeFmtAddAMPMDefault();
    pattern = CurrentPattern();
  }
  StoreNumbers(s.output, values, WORK);
  if (!Failed()) GiveDateFormat(s.output, pattern);
}

// The number of a date/time component (the program object splits the value).
INT4 ComponentNumber(double value, INT4 code) {
  char text[kTimeTextMax + 1];
  return mTimeComponent(mTimeProgramObject(), value, code, text);
}

// Weekday numbered 1 Sunday to 7 Saturday (the object counts 0 Monday to 6 Sunday).
INT4 WeekdayNumber(double value) { return (ComponentNumber(value, 10) + 1) % 7 + 1; }

// Date/time to text: the displayed pattern, or the components in the order typed.
void DatesToText(TypeChangeOptions& s, WorkArea& WORK) {
  const std::vector<double> values = NumbersOf(s.input, WORK);
  std::vector<std::string> texts;
  texts.reserve(values.size());
  INT4 width = 0;
  if (s.components.empty()) {
    TimeFormatRecord pattern{};
    mFGetRCDateFmt(s.input, pattern);
    const TimeFormatRecord saved = CurrentPattern();
    mTimeFmtUnpackDefault(&pattern);
    char layout[kWidestText + 1] = {};
    INT4 length = 0;
    mTimeFmtGetLayoutFString(FSTRING{layout, kWidestText}, &length, &width);
    width = std::clamp(width, 1, kWidestText);
    char text[kWidestText + 1];
    for (const double x : values) {
      if (x >= kMissingValue) {
        texts.emplace_back();
        continue;
      }
      const INT4 flag = 0;
      INT4 n = 0;
      std::fill(std::begin(text), std::end(text), ' ');
      mTimeFormatToFString(&x, &flag, FSTRING{text, kWidestText}, &n);
      texts.emplace_back(text, static_cast<size_t>(std::clamp(n, 0, kWidestText)));
    }
    mTimeFmtUnpackDefault(&saved);
  } else {
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (const Component c : s.components) width += (c == Component::kMonth || c == Component::kWeekday) ? 6
                                                    : c == Component::kWeek                                ? 4
                                                                                                           : 2;
    width = std::min(width, kWidestText);
    char piece[16];
    for (const double x : values) {
      std::string text;
      if (x < kMissingValue) {
        for (const Component c : s.components) {
          switch (c) {
            case Component::kMonth: text += kMonths[std::clamp(ComponentNumber(x, 4), 1, 12) - 1]; break;
            case Component::kQuarter: snprintf(piece, sizeof piece, "Q%d", ComponentNumber(x, 2)); text += piece; break;
            case Component::kWeek: snprintf(piece, sizeof piece, "Wk%02d", ComponentNumber(x, 7)); text += piece; break;
            case Component::kYear: snprintf(piece, sizeof piece, "%02d", ComponentNumber(x, 0)); text += piece; break;
            case Component::kWeekday: text += kDays[WeekdayNumber(x) - 1]; break;
            case Component::kDay: snprintf(piece, sizeof piece, "%02d", ComponentNumber(x, 9)); text += piece; break;
            case Component::kHour: snprintf(piece, sizeof piece, "%02d", ComponentNumber(x, 11)); text += piece; break;
            case Component::kMinute: snprintf(piece, sizeof piece, "%02d", ComponentNumber(x, 12)); text += piece; break;
            case Component::kSecond: snprintf(piece, sizeof piece, "%02d", ComponentNumber(x, 13)); text += piece; break;
            case Component::kHundredth:
              snprintf(piece, sizeof piece, "%02d", ComponentNumber(x, 14));
              text += piece;
              break;
          }
        }
      }
      texts.push_back(std::move(text));
    }
  }
  StoreTexts(s.output, width, texts, WORK);
}

// Date/time to numbers: the day counts as they are, or the components shifted
// together (YEAR, MONT, DAY give yyyymmdd).
void DatesToNumbers(TypeChangeOptions& s, WorkArea& WORK) {
  std::vector<double> values = NumbersOf(s.input, WORK);
  if (!s.components.empty()) {
    for (double& x : values) {
      if (x >= kMissingValue) continue;
      double result = 0.0;
      for (const Component c : s.components) {
        switch (c) {
          case Component::kMonth: result = result * 100 + ComponentNumber(x, 4); break;
          case Component::kDay: result = result * 100 + ComponentNumber(x, 9); break;
          case Component::kYear: result = result * 10000 + ComponentNumber(x, 1); break;
          case Component::kHour: result = result * 100 + ComponentNumber(x, 11); break;
          case Component::kMinute: result = result * 100 + ComponentNumber(x, 12); break;
          case Component::kSecond: result = result * 100 + ComponentNumber(x, 13); break;
          case Component::kQuarter: result = result * 10 + ComponentNumber(x, 2); break;
          case Component::kWeek: result = result * 100 + ComponentNumber(x, 7); break;
          case Component::kHundredth: result = result * 100 + ComponentNumber(x, 14); break;
          case Component::kWeekday: result = result * 10 + WeekdayNumber(x); break;
        }
      }
      x = result;
    }
  }
  StoreNumbers(s.output, values, WORK);
}

}  // namespace

namespace {

// The options of a command: its two columns, then the subcommands `read` takes from
// the options so far; none when the command is not to be run.
template <class Read>
std::unique_ptr<CommandOptions> Parse(Read read) {
  auto options = std::make_unique<TypeChangeOptions>();
  if (ParseColumns(*options)) read(*options);
  return ToRun(std::move(options));
}

}  // namespace

std::unique_ptr<CommandOptions> ATONPARSE(WorkArea& WORK) {
  return Parse([&](TypeChangeOptions& s) { ReadNoSubcommands(s, WORK); });
}

void ATONEXEC(WorkArea& WORK, CommandOptions& options) { TextToNumbers(mOptionsOf<TypeChangeOptions>(options), WORK); }

std::unique_ptr<CommandOptions> NTOAPARSE(WorkArea& WORK) {
  return Parse([&](TypeChangeOptions& s) { ReadNumberSubcommands(s, WORK); });
}

void NTOAEXEC(WorkArea& WORK, CommandOptions& options) { NumbersToText(mOptionsOf<TypeChangeOptions>(options), WORK); }

std::unique_ptr<CommandOptions> TEXTPARSE(WorkArea& WORK) {
  return Parse([&](TypeChangeOptions& s) {
    switch (KindOf(s.input)) {
      case InputKind::kDateTime: ReadComponentSubcommands(s, WORK); break;
      case InputKind::kText: ReadTextSubcommands(s, WORK); break;
      case InputKind::kNumeric: ReadNumberSubcommands(s, WORK); break;
    }
  });
}

void TEXTEXEC(WorkArea& WORK, CommandOptions& options) {
  TypeChangeOptions& s = mOptionsOf<TypeChangeOptions>(options);
  if (KindOf(s.input) == InputKind::kDateTime) DatesToText(s, WORK);
  else NumbersToText(s, WORK);
}

std::unique_ptr<CommandOptions> DATEPARSE(WorkArea& WORK) {
  return Parse([&](TypeChangeOptions& s) {
    if (KindOf(s.input) == InputKind::kText)
      ReadSubcommands(s, kFormatKeywords, kFormatPatterns, 1,
                      [&](INT4) { return OnFormat(s, WORK); }, WORK);
    else
      ReadNoSubcommands(s, WORK);
  });
}

void DATEEXEC(WorkArea& WORK, CommandOptions& options) {
  TypeChangeOptions& s = mOptionsOf<TypeChangeOptions>(options);
  if (KindOf(s.input) == InputKind::kText) TextToDates(s, WORK);
  else NumbersToDates(s, WORK);
}

std::unique_ptr<CommandOptions> NUMEPARSE(WorkArea& WORK) {
  return Parse([&](TypeChangeOptions& s) {
    if (KindOf(s.input) == InputKind::kDateTime) ReadComponentSubcommands(s, WORK);
    else ReadNoSubcommands(s, WORK);
  });
}

void NUMEEXEC(WorkArea& WORK, CommandOptions& options) {
  TypeChangeOptions& s = mOptionsOf<TypeChangeOptions>(options);
  if (KindOf(s.input) == InputKind::kDateTime) DatesToNumbers(s, WORK);
  else TextToNumbers(s, WORK);
}
