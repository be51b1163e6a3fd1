// The readers of the binary, ordinal and nominal logistic regressions: the model
// line, the subcommands they share (LOGSUBC) and those of each command.
#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandArguments.h"
#include "interp/CommandKit.h"
#include "interp/DispatchSwitches.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "qvxmessages.h"
#include "stats/glm/SessionModelEnvironment.h"
#include "stats/regress/LogisticState.h"
#include "stats/regress/ModelSetup.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kLineLimit = 30000;
constexpr INT4 kTextLimit = 80;

// The twenty keywords every logistic command shares, then each command's own.
#define LOG_COMMON "FREQFACTREFESTEPITERSTARCTOLTOLEBRIECOEFSECOEPROXPWXLOGLNOCCNTRILRTELRFOLRBALRST"
// Only the first eleven codes are shared. The twelfth and fifteenth, for EPRO and NOCC, are 11220
// in the binary table and 13920 in the other two, so each table spells out the rest itself.
#define LOG_COMMON_CODES 1120, 11920, 11958, 0, 1115, 1120, 2211, 1213, 1115, 11120, 11120
// A keyword's 1-based place in this string, four characters each, is the k that LOGSUBC and
// BinarySubcommand branch on. Shorter words are padded with blanks to keep the step: HI is place
// 27, ST place 32. Inserting or moving a keyword shifts every later k, so the codes and the
// branches must move with it.
constexpr char kBinaryKeywords[] = LOG_COMMON "LOGINORMGOMPPRESSPREDRESHI  DCHIDDEVDBETDSBEST  SF  FT  HOSM"
                                              "GPDCGPDDGPDSGPDBGHDCGHDDGHDSGHDB";
constexpr INT4 kBinaryCodes[] = {LOG_COMMON_CODES, 11220, 11130, 11117, 11220, 11120, 0, 111, 111, 2211,
                                 0, 0, 0, 11120, 11120, 11120, 11120, 11120, 11120, 11120, 11120,
                                 0, 0, 0, 1115, 0, 0, 0, 0, 0, 0, 0, 0};
// Places 21 to 23 are the links, as in the binary table, but 24 and 25 are ORDE and CUMP here,
// which is why the two commands need separate readers past place 20.
constexpr char kOrdinalKeywords[] = LOG_COMMON "LOGINORMGOMPORDECUMP";
constexpr INT4 kOrdinalCodes[] = {LOG_COMMON_CODES, 13920, 11130, 11117, 13920, 11120, 0, 111, 111, 2211,
                                  0, 0, 0, 11968, 12920};
constexpr char kNominalKeywords[] = LOG_COMMON;
constexpr INT4 kNominalCodes[] = {LOG_COMMON_CODES, 13920, 11130, 11117, 13920, 11120, 0, 111, 111, 2211};
#undef LOG_COMMON
#undef LOG_COMMON_CODES
// Keywords and codes are parallel tables, so a keyword added without its code stops the build. The
// - 1 drops the terminating null: 43 keywords take 172 characters.
static_assert(sizeof kBinaryKeywords - 1 == 4 * 43 && std::size(kBinaryCodes) == 43);
static_assert(sizeof kOrdinalKeywords - 1 == 4 * 25 && std::size(kOrdinalCodes) == 25);
static_assert(sizeof kNominalKeywords - 1 == 4 * 20 && std::size(kNominalCodes) == 20);

// Returns false in every case, so a reader can record the message and refuse the subcommand in one
// return statement.
bool Record(INT4 number) {
  REPERK(number, sev::kSevere);
  return false;
}

// The columns of the line in order; a column named twice records message 23 and
// leaves the list as it was.
bool Columns(std::vector<INT4>& list) {
  std::vector<INT4> v;
  for (INT4 i = 1; i <= mArgCount(); ++i) {
    if (LISTHAS(v, mArgRef(i))) return Record(msg::kColumnRepeated);
    v.push_back(mArgRef(i));
  }
  // Reached only when every column passed, so a refused line keeps the earlier list, and an
  // accepted one replaces it rather than adding to it.
  list = std::move(v);
  return true;
}

// Argument n as text (at most 80 characters).
std::string TextArgument(INT4 n, WorkArea& WORK) {
  std::array<char, kTextLimit> buffer{};
  INT4 got = 0;
  KTXGET(TXARGREF(n, WORK), kTextLimit, FSTRING{buffer.data(), kTextLimit}, got, WORK);
  // The length comes from got, not from a terminator, since a text of 80 characters fills the
  // buffer and leaves no null. A negative got becomes an empty string.
  return std::string(buffer.data(), static_cast<size_t>(std::max<INT4>(got, 0)));
}

// Reads the arguments as pairs of a column and its reference value, numeric or text. An odd count
// cannot pair up and is refused first, which also keeps i + 1 within the arguments in the loop.
bool References(LogisticState& s, WorkArea& WORK) {
  const INT4 count = mArgCount();
  if (count % 2 != 0) return Record(msg::kIllegalSequence);
  std::vector<LogisticReference> pairs;
  for (INT4 i = 1; i < count; i += 2) {
    if (mArgKind(i) != VT_COL || !mArgIsValue(i + 1)) return Record(msg::kIllegalSequence);
    LogisticReference r;
    r.column = mArgRef(i);
    r.isText = ISTXARG(i + 1, WORK) == 1;
    if (r.isText)
      r.text = TextArgument(i + 1, WORK);
    else
      r.value = ARGREAL(i + 1, WORK);
    // The conversions report trouble through Failed(), so it is tested before the pair is kept;
    // s.references changes only once all pairs are read.
    if (Failed()) return false;
    pairs.push_back(std::move(r));
  }
  s.references = std::move(pairs);
  return true;
}

bool Significance(double p) { return p > 0.0 && p < 1.0; }

// Takes either one column or a list of values. The two forms exclude each other in the state: a
// column clears orderValues, and a list sets orderColumn to 0, so the later of two ORDE
// subcommands wins.
bool Order(LogisticState& s, WorkArea& WORK) {
  const INT4 count = mArgCount();
  bool column = false, value = false;
  for (INT4 i = 1; i <= count; ++i) {
    if (mArgKind(i) == VT_COL) column = true;
    else if (mArgIsValue(i)) value = true;
    else return Record(msg::kIllegalSequence);
  }
  // A column must stand alone, so this refuses both two columns and a column mixed with values.
  if (column && count > 1) {
    REPERK(msg::kIllegalArgumentCount, sev::kSevere);
    return false;
  }
  if (column) {
    s.orderColumn = mArgRef(1);
    s.orderValues.clear();
    return true;
  }
  std::vector<LogisticOrderValue> values;
  INT4 texts = 0;
  for (INT4 i = 1; i <= count && value; ++i) {
    LogisticOrderValue v;
    v.isText = ISTXARG(i, WORK) == 1;
    if (v.isText) {
      v.text = TextArgument(i, WORK);
      ++texts;
    } else {
      v.value = ARGREAL(i, WORK);
    }
    if (Failed()) return false;
    values.push_back(std::move(v));
  }
  // One text among three values gives texts 1 and count 3 and is refused; 0 or 3 texts would pass.
  if (texts != 0 && texts != count) return mPutError("The values must be all numeric or all text values."), false;
  s.orderValues = std::move(values);
  s.orderColumn = 0;
  return true;
}

// Positions 21 and after of the binary command.
bool BinarySubcommand(LogisticState& s, INT4 k, WorkArea& WORK) {
  // Indexed by k - 24, so the entries must stay in the keyword order PRES to DSBE, places 24 to
  // 31.
  INT4* const storage[] = {&s.presColumn, &s.sresColumn, &s.dresColumn, &s.hiColumn,
                           &s.dchiColumn, &s.ddevColumn, &s.dbetaColumn, &s.dsbetaColumn};
  // Indexed by k - 36, in the keyword order GPDC to GHDB. The DS entry precedes the DB one here,
  // the reverse of the storage table above.
  INT4* const plots[] = {&s.plotDchiProb, &s.plotDdevProb, &s.plotDsbetaProb, &s.plotDbetaProb,
                         &s.plotDchiLev,  &s.plotDdevLev,  &s.plotDsbetaLev,  &s.plotDbetaLev};
  // Place 21 gives link 1, 22 gives 2 and 23 gives 3. Further down, k - 31 likewise turns ST, SF
  // and FT into the forms 1, 2 and 3.
  if (k <= 23) s.link = k - 20;
  else if (k <= 31) *storage[k - 24] = mArgRef(1);
  else if (k <= 34) LOGRESPF(s, k - 31);
  else if (k == 35) {
    const INT4 groups = ARGINT(1, WORK);
    if (Failed()) return false;
    if (groups <= 2) return mPutError("The number of groups must be greater than 2."), false;
    s.hlGroups = groups;
  } else {
    *plots[k - 36] = 1;
  }
  // LOGRESPF returns nothing that is looked at here, so an error it raises is picked up by this
  // test.
  return !Failed();
}

bool OrdinalSubcommand(LogisticState& s, INT4 k, WorkArea& WORK) {
  if (k <= 23) s.link = k - 20;
  else if (k == 24) return Order(s, WORK);
  else return Columns(s.cumpColumns);
  return true;
}

}  // namespace

// Handles places 1 to 20, the same in all three keyword strings. False means the subcommand is
// refused, and LOGREAD then asks for it again. LOGLINE must have run before, because FREQ compares
// with s.rowCount.
bool LOGSUBC(LogisticState& s, INT4 k, WorkArea& WORK) {
  switch (k) {
    case 1: {
      const INT4 rows = mFGetRCRowCt(VT_COL, mArgRef(1), 0);
      if (rows <= 0) return Record(msg::kNoDataInColumn);
      if (rows != s.rowCount) return Record(msg::kColumnLengthsNotEqual);
      s.freqGiven = 1;
      s.freqColumn = mArgRef(1);
      return true;
    }
    case 2: return Columns(s.factors);
    case 3: return References(s, WORK);
    case 4: s.showIterations = 1; return true;
    case 5: s.maxIterations = ARGINT(1, WORK); return !Failed();
    case 6:
      if (mFGetRCMissingCt(VT_COL, mArgRef(1), 0) > 0) return Record(msg::kImproperMissingData);
      s.startColumn = mArgRef(1);
      return true;
    case 7: {
      const double a = ARGREAL(1, WORK), b = ARGREAL(2, WORK);
      if (Failed()) return false;
      // Written as a negated test so that a NaN, for which every comparison is false, is refused
      // too.
      if (!(a > 0.0 && b > 0.0)) return mPutError("Specify tolerances > 0."), false;
      s.ctolLoglik = a, s.ctolParam = b;
      return true;
    }
    case 8: {
      const double a = ARGREAL(1, WORK);
      // The second tolerance is optional and falls back to 2e-21; the first must be given.
      const double b = mArgCount() > 1 ? ARGREAL(2, WORK) : 2e-21;
      if (Failed()) return false;
      if (!(a < 1.0 && b < 1.0)) return mPutError("Specify tolerances < 1."), false;
      s.tolScreen1 = a, s.tolScreen2 = b;
      return true;
    }
    case 9: {
      const INT4 level = ARGINT(1, WORK);
      if (Failed()) return false;
      if (level > 3) return mPutError("Specify a BRIEF level <= 3."), false;
      s.briefLevel = level;
      if (level == 0) mParsedCommand().TitleNumber = 0;  // nothing at all is printed
      return true;
    }
    case 10: s.coefColumn = mArgRef(1); return true;
    case 11: s.seColumn = mArgRef(1); return true;
    case 12: return Columns(s.eproColumns);
    case 13: s.infoMatrix = mArgRef(1); return true;
    case 14: s.loglikConstant = mArgRef(1); return true;
    case 15: return Columns(s.noccColumns);
    case 16: s.ntrialsColumn = mArgRef(1); return true;
    // LRTE, LRFO, LRBA and LRST are alternatives: each sets its own flag and clears the other
    // three, so the last one accepted decides.
    case 17: s.lrTests = 1, s.lrForward = s.lrBackward = s.lrStepwise = 0; return true;
    case 18:
    case 19: {
      // Both one-way selections share this code; k picks which flag and which alpha the references
      // stand for. All flags are cleared before the chosen one is set, since flag refers to one of
      // them.
      INT4& flag = k == 18 ? s.lrForward : s.lrBackward;
      double& alpha = k == 18 ? s.alphaEnter : s.alphaRemove;
      s.lrTests = s.lrForward = s.lrBackward = s.lrStepwise = 0;
      flag = 1;
      alpha = mArgCount() > 0 ? ARGREAL(1, WORK) : kLogisticDefaultAlpha;
      if (Failed()) return false;
      if (!Significance(alpha)) return mPutError("Specify P > 0.0 and < 1.0."), false;
      return true;
    }
    case 20: {
      const double enter = ARGREAL(1, WORK), remove = ARGREAL(2, WORK);
      if (Failed()) return false;
      s.lrTests = s.lrForward = s.lrBackward = 0;
      s.lrStepwise = 1;
      s.alphaEnter = enter, s.alphaRemove = remove;
      if (!Significance(enter) || !Significance(remove)) return mPutError("Specify P values > 0.0 and < 1.0."), false;
      // The P to enter must be strictly below the P to remove: 0.10 with 0.15 passes, 0.15 with
      // 0.15 does not.
      if (!(enter < remove)) return mPutError("Specify P1 < P2."), false;
      return true;
    }
    default:
      return true;
  }
}

// Reads the model line into the state and sets more when subcommands follow. The limits passed to
// MODELRD are those already in s, so s must be constructed with them.
bool LOGLINE(INT4 kind, LogisticState& s, bool& more, WorkArea& WORK) {
  SessionModelEnvironment env(WORK);
  ModelReader reader(env, 2);
  ModelLineColumns line;
  const bool textAllowed = true, unequal = false;
  if (!MODELRD(reader, env, mCurrentInputLine(), textAllowed, unequal, s.maxModelColumns, s.modelReadLimit, line))
    return false;
  const size_t responses = line.responses.size();
  if (kind == 1 && responses > 2) return mPutError("Specify one or two columns for the response variable."), false;
  if (kind != 1 && responses != 1) return mPutError("Specify one column for the response variable."), false;
  s.responses = line.responses;
  s.responseTextWidths = line.textWidths;
  s.rowCount = line.rows;
  s.modelColumns = line.columns;
  s.modelLines = line.lines;
  LOGDEFLT(s);
  s.commandKind = kind;
  const std::string last = line.lines.back();
  const size_t end = last.find_last_not_of(' ');
  // Trailing blanks are skipped, so a last line ending in "; " still announces subcommands. A line
  // of blanks alone gives npos and none.
  more = end != std::string::npos && last[end] == ';';
  return true;
}

// Gives the caller a filled state, or null when the model line fails, the subcommands are
// abandoned or an error is pending. Kind 1 is binary, 2 ordinal and 3 nominal.
std::unique_ptr<LogisticState> LOGREAD(INT4 kind, WorkArea& WORK) {
  auto state = std::make_unique<LogisticState>();
  LogisticState& s = *state;
  bool more = false;
  if (!LOGLINE(kind, s, more, WORK)) return nullptr;
  if (!more) return state;

  const char* keywords = kind == 1 ? kBinaryKeywords : kind == 2 ? kOrdinalKeywords : kNominalKeywords;
  const INT4* codes = kind == 1 ? kBinaryCodes : kind == 2 ? kOrdinalCodes : kNominalCodes;
  // Counting by strlen relies on each string being whole groups of four, which the static_asserts
  // above hold.
  const INT4 count = static_cast<INT4>(std::strlen(keywords) / 4);
  ParsedCommand& pc = mParsedCommand();
  const INT4 level = pc.SubLevel;
  SUBCSTORE(1, keywords, 4, count, WORK, WORK);
  const auto keyword = [&](INT4 k) {
    bool ok = true;
    if (kind == 3 && k >= 17) {
      // The selections count the first k - 1 coefficients as the constants,
      // which the nominal model's logit blocks are not: refused.
      mPutError("Likelihood-ratio tests are not available with NLOGISTIC.");
      ok = false;
    } else {
      // The nominal command never gets to OrdinalSubcommand: its places end at 20, and those from
      // 17 on were refused just before.
      ok = k <= 20 ? LOGSUBC(s, k, WORK) : kind == 1 ? BinarySubcommand(s, k, WORK) : OrdinalSubcommand(s, k, WORK);
    }
    // Failed() is tested as well as ok, because several cases return true without testing it, such
    // as those that only store a column.
    if (ok && !Failed()) return SubcommandVerdict::kAccepted;
    INT4 errorFlag = 0, endFlag = 0;
    SUBCERR(msg::kUnnumbered, errorFlag, endFlag);
    return SubcommandVerdict::kRetype;
  };
  const bool abandoned = mReadSubcommands(keywords, codes, count, keyword, WORK, SubcommandPreset::kRegression,
                                          {.lines = kLineLimit}) == SubcommandEnd::kAbandoned;
  // Pops back to the level noted before SUBCSTORE. It comes ahead of the failure return so that an
  // abandoned command also leaves the subcommand level as it found it.
  while (pc.SubLevel > level) {
    pc.SubListNumber = 1;
    SUBCPOP(WORK);
  }
  if (abandoned || Failed()) return nullptr;
  return state;
}
