// TABLEPARSE: the classification columns of TABL and its subcommands into the table
// specification (see TableSpec.h).
#include <algorithm>
#include <cmath>
#include <array>
#include <cstdint>
#include <cstring>

#include "compute/ErrorRecorder.h"
#include "compute/LevelListInternal.h"
#include "compute/LevelLists.h"
#include "compute/ColumnSort.h"
#include "compute/VariableAccess.h"
#include "compute/WorkText.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/DispatchSwitches.h"
#include "interp/InterpreterAccess.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/tables/Nonparm.h"
#include "stats/tables/TableSpec.h"
#include "worksheet/VariableRef.h"


namespace {

constexpr INT4 kSubcommandLines = 10000;

// The keywords in the order of their numbers, and the argument pattern of each.
const char kKeywords[] =
    "MEANMEDISUMSMINIMAXISTDEDATANMISMISSSTATPROPCOUNROWPCOLPTOTPPERCCHISNOALALL FREQTITLLAYOORDEMIN MAX "
    "STD STANAVERN   ";
const INT4 kPatterns[] = {1920, 1920, 1920, 1920, 1920,  1920, 1920, 11920, 11920, 1920, 2941, 0,    0,    0,   0,
                          0,    116,  0,    11920, 1120, 0,    2315, 1920,  1920,  1920, 1920, 1920, 1920, 11920};
constexpr INT4 kKeywordCount = 29;

enum Keyword : INT4 {
  kMean = 1, kMedi, kSums, kMini, kMaxi, kStde, kData, kNmis, kMiss, kStat, kProp, kCoun, kRowp, kColp, kTotp, kPerc,
  kChis, kNoal, kAll, kFreq, kTitl, kLayo, kOrde, kMin, kMax, kStd, kStan, kAver, kN
};

void SubcommandError() {
  const char text[] = "Error in subcommand - ignored";
  mPutError(text);
}

void LimitLine() {
  mPutText(" * Only ");
  OUTINT(kTableMaxItems, 4);
  mPutText(" items can be printed per cell");
  OUTLINE();
}

void NotImplementedLine() {
  mPutText(" * This subcommand not yet implemented");
  OUTLINE();
}

// The classification variable of column c, -1 when c is none.
INT4 ClassVariable(const TableSpec& s, INT4 c) {
  for (INT4 j = 0; j < s.variables; ++j)
    if (s.vars[static_cast<size_t>(j)].column == c) return j;
  return -1;
}

// 1 where row r of column c is missing (numeric) or blank (text).
std::vector<unsigned char> MissingMarks(INT4 c) {
  const INT4 n = mFGetRCRowCt(VT_COL, c, 0);
  std::vector<unsigned char> marks(static_cast<size_t>(std::max(n, 0)), 0);
  const INT4 width = mFGetRCTextWidth(VT_COL, c, 0);
  if (width == 0) {
    const double* v = mGetRCValuePtr(VT_COL, c);
    for (INT4 r = 0; r < n; ++r) marks[static_cast<size_t>(r)] = v[r] >= kMissingValue ? 1 : 0;
    return marks;
  }
  const char* text = mGetRCTextPtr(VT_COL, c);
  const size_t rowBytes = static_cast<size_t>(CHRWRD(width)) * 8;
  for (INT4 r = 0; r < n; ++r) {
    const char* cell = text + static_cast<size_t>(r) * rowBytes;
    marks[static_cast<size_t>(r)] =
        std::all_of(cell, cell + width, [](char ch) { return ch == ' ' || ch == '\0'; }) ? 1 : 0;
  }
  return marks;
}

// The group number of each row of numeric column c under descriptor D into the
// vector at W(codes..), the missing value for a missing row. The levels ascend and
// lie further apart than their tolerance, so the first level a value belongs to is
// the first one not below it by more than the tolerance: a binary search finds it.
void NumericCodes(INT4 c, INT4 n, INT4 D, INT4 codes, WorkArea& WORK) {
  using namespace levellist;
  const Fields f = Read(WORK, D);
  const double* level = WORK.Words(D + 1);
  // The missing value, when present, forms the last level; the search stops before it.
  INT4 L = f.levels;
  while (L > 0 && level[L - 1] >= kMissingValue) --L;
  const double* x = mGetRCValuePtr(VT_COL, c);
  double* out = WORK.Words(codes);
  // A value's group depends on the value alone: the groups of recent values are
  // remembered by their bits (direct-mapped; the missing value's bits mark a free slot).
  constexpr size_t kSlots = 256;
  const auto bitsOf = [](double d) {
    std::uint64_t b = 0;
    std::memcpy(&b, &d, sizeof b);
    return b;
  };
  std::array<std::uint64_t, kSlots> seen;
  seen.fill(bitsOf(kMissingValue));
  std::array<double, kSlots> group{};
  for (INT4 r = 0; r < n; ++r) {
    const double v = x[r];
    if (v >= kMissingValue) {
      out[r] = kMissingValue;
      continue;
    }
    const std::uint64_t bits = bitsOf(v);
    const size_t slot = (bits ^ (bits >> 29) ^ (bits >> 47)) & (kSlots - 1);
    if (seen[slot] == bits) {
      out[r] = group[slot];
      continue;
    }
    const double tv = ValueTolerance(v, f.tolerance);
    const double* at = std::lower_bound(level, level + L, v - tv);
    if (at == level + L || !Belongs(v, *at, tv)) {
      INT4 g = 0;  // not found: the grouping service reports it
      GRPCOL(c, r + 1, g, D, WORK);
      out[r] = g > 0 ? g : kMissingValue;
      continue;
    }
    out[r] = static_cast<double>(at - level + 1);
    seen[slot] = bits;
    group[slot] = out[r];
  }
}

// Step 2 for one classification column: the record, its group-code vector and the
// column's groups. false when the command is abandoned.
bool ReadClassColumn(TableSpec& s, INT4 i, WorkArea& WORK) {
  if (mArgKind(i) != VT_COL) {
    REPERR(msg::kColumnExpected, sev::kSevere);
    return false;
  }
  const INT4 c = mArgRef(i);
  const INT4 n = mFGetRCRowCt(VT_COL, c, 0);
  if (n < 1) {
    REPERR(msg::kNoDataInColumn, sev::kSevere);
    return false;
  }
  TableClassVar& v = s.vars[static_cast<size_t>(i - 1)];
  v = TableClassVar{};
  v.column = c;
  INT4 vector = 0;
  WRKGET(n, kWorkDoubles, vector, WORK);
  if (mErrorCount() > 0) return false;
  const INT4 width = mFGetRCTextWidth(VT_COL, c, 0);
  INT4 k = 0;
  GRPNAM(mFGetRCAddress(VT_COL, c, 0), c, n, 0, nullptr, 0, 1, width, 0, nullptr, k, v.groups, WORK);
  if (mErrorCount() > 0) return false;
  v.codes = vector + 1;
  if (width == 0) {
    NumericCodes(c, n, v.groups, v.codes, WORK);
  } else {
    double* out = WORK.Words(v.codes);
    for (INT4 r = 1; r <= n; ++r) {
      INT4 g = 0;
      GRPCOL(c, r, g, v.groups, WORK);
      out[r - 1] = g > 0 ? g : kMissingValue;
    }
  }
  return mErrorCount() == 0;
}

// --------------------------------------------------------------- the subcommands

bool Room(const TableSpec& s, size_t adding) {
  if (s.items.size() + adding <= static_cast<size_t>(kTableMaxItems)) return true;
  LimitLine();
  return false;
}

void AddItems(TableSpec& s, INT4 first, INT4 code, INT4 decimals) {
  const INT4 args = mArgCount();
  if (!Room(s, static_cast<size_t>(std::max(args - first + 1, 0)))) return;
  for (INT4 i = first; i <= args; ++i) s.items.push_back({mArgRef(i), code, decimals, 0});
}

void AddItem(TableSpec& s, INT4 code, INT4 decimals) {
  if (Room(s, 1)) s.items.push_back({0, code, decimals, 0});
}

void Stat(TableSpec& s) {
  const INT4 args = mArgCount();
  if (!Room(s, 3 * static_cast<size_t>(args))) return;
  for (INT4 i = 1; i <= args; ++i) {
    const INT4 c = mArgRef(i);
    s.items.push_back({c, kItemN, 0, 0});
    s.items.push_back({c, kItemMean, -1, 0});
    s.items.push_back({c, kItemStDev, -1, 0});
  }
}

// MISS and NMIS: a classification column shows its missing rows; any other
// column adds an "Nmiss" item over its missing marks.
void Missing(TableSpec& s) {
  const INT4 args = mArgCount();
  INT4 others = 0;
  for (INT4 i = 1; i <= args; ++i)
    if (ClassVariable(s, mArgRef(i)) < 0) ++others;
  if (others > 0 && !Room(s, static_cast<size_t>(others))) others = -1;
  for (INT4 i = 1; i <= args; ++i) {
    const INT4 c = mArgRef(i);
    const INT4 j = ClassVariable(s, c);
    if (j >= 0) {
      s.vars[static_cast<size_t>(j)].showMissing = 1;
    } else if (others > 0) {
      s.missingMarks.push_back(MissingMarks(c));
      s.items.push_back({-static_cast<INT4>(s.missingMarks.size()), kItemNmiss, 0, c});
    }
  }
}

bool Constant(INT4 i) { return i <= mArgCount() && mArgKind(i) <= VT_CONST; }

// PROP lo [hi] C...C. false when the command is abandoned.
bool Proportion(TableSpec& s, WorkArea& WORK) {
  if (!Constant(1)) {
    SubcommandError();
    return true;
  }
  const double lo = ARGREAL(1, WORK);
  double hi = lo;
  INT4 first = 2;
  if (Constant(2)) {
    hi = ARGREAL(2, WORK);
    if (hi < lo) {
      SubcommandError();
      return true;
    }
    first = 3;
  }
  if (first > mArgCount()) {
    SubcommandError();
    return true;
  }
  if (lo >= kMissingValue || hi >= kMissingValue) {
    REPERR(msg::kImproperMissingData, sev::kSevere);
    s.abandon = 1;
    return false;
  }
  // The bounds widen by a relative 1e-12 outward, whatever their signs, so that a
  // value equal to a bound is counted (PROP -5 counts -5).
  const double lower = lo - 1.0e-12 * std::fabs(lo);
  const double upper = hi + 1.0e-12 * std::fabs(hi);
  const INT4 args = mArgCount();
  if (!Room(s, static_cast<size_t>(args - first + 1))) return true;
  s.proportions.push_back({lower, upper, lo, hi});
  const INT4 code = -(2 * static_cast<INT4>(s.proportions.size()) - 1);
  for (INT4 i = first; i <= args; ++i) s.items.push_back({mArgRef(i), code, 4, 0});
  return true;
}

void ChiSquare(TableSpec& s, WorkArea& WORK) {
  // 0.9 and 1.1 as the single-precision constants they are.
  const auto one = [](double v) { return static_cast<double>(0.9F) <= v && v <= static_cast<double>(1.1F); };
  if (!one(s.layoutRows) || !one(s.layoutColumns)) return SubcommandError();
  const INT4 k = mArgCount() >= 1 ? ARGINT(1, WORK) : 1;
  if (k > 3) return SubcommandError();
  s.chiSquare = 1;
  if (s.items.size() + static_cast<size_t>(k) > static_cast<size_t>(kTableMaxItems)) return LimitLine();
  s.items.push_back({0, kItemCount, 0, 0});
  if (k != 1) s.items.push_back({0, kItemExpected, 2, 0});
  if (k != 1 && k != 2) s.items.push_back({0, kItemResidual, 2, 0});
}

void All(TableSpec& s) {
  s.globalMargins = 0;
  for (INT4 i = 1; i <= mArgCount(); ++i) {
    const INT4 j = ClassVariable(s, mArgRef(i));
    if (j < 0) return SubcommandError();
    s.vars[static_cast<size_t>(j)].margin = 1;
  }
}

void Frequency(TableSpec& s) {
  if (mErrorCount() > 0) return;
  const INT4 c = mArgRef(1);
  if (mFGetRCRowCt(VT_COL, c, 0) < 1) return SubcommandError();
  s.frequency = c;
}

void Layout(TableSpec& s, WorkArea& WORK) {
  const INT4 r = ARGINT(1, WORK);
  const INT4 c = ARGINT(2, WORK);
  const bool third = mArgCount() >= 3;
  if (r + c > s.variables || r + c == 0 || c > 2 || (c > 0 && third)) return SubcommandError();
  INT4 f = 0;
  if (third) {
    f = ARGINT(3, WORK);
    if (f > 1) return SubcommandError();
  }
  if (s.chiSquare && (r != 1 || c != 1)) return SubcommandError();
  s.layoutRows = r;
  s.layoutColumns = f == 1 ? 0.5 : c;
}

// One accepted subcommand line. false when the command is abandoned.
bool Subcommand(TableSpec& s, INT4 key, WorkArea& WORK) {
  switch (key) {
    case kMean: case kAver: AddItems(s, 1, kItemMean, -1); break;
    case kMedi: AddItems(s, 1, kItemMedian, -1); break;
    case kSums: AddItems(s, 1, kItemSum, -1); break;
    case kMini: case kMin: AddItems(s, 1, kItemMinimum, -1); break;
    case kMaxi: case kMax: AddItems(s, 1, kItemMaximum, -1); break;
    case kStde: case kStd: case kStan: AddItems(s, 1, kItemStDev, -1); break;
    case kData: AddItems(s, 1, kItemData, -1); break;
    case kOrde: AddItems(s, 1, kItemDataSorted, -1); break;
    case kN: AddItems(s, 1, kItemN, 0); break;
    case kNmis: case kMiss: Missing(s); break;
    case kStat: Stat(s); break;
    case kProp: return Proportion(s, WORK);
    case kCoun: AddItem(s, kItemCount, 0); break;
    case kRowp: AddItem(s, kItemRowPercent, 2); break;
    case kColp: AddItem(s, kItemColPercent, 2); break;
    case kTotp: AddItem(s, kItemTablePercent, 2); break;
    case kPerc: case kTitl: NotImplementedLine(); break;
    case kChis: ChiSquare(s, WORK); break;
    case kNoal: s.globalMargins = 0; break;
    case kAll: All(s); break;
    case kFreq: Frequency(s); break;
    case kLayo: Layout(s, WORK); break;
    default: break;
  }
  return true;
}

void Subcommands(TableSpec& s, WorkArea& WORK) {
  s.abandon = 0;
  const SubcommandEnd end = mReadSubcommands(
      kKeywords, kPatterns, kKeywordCount,
      [&](INT4 keyword) {
        if (!Subcommand(s, keyword, WORK)) return SubcommandVerdict::kStop;  // the dispatcher drops the rest
        // A subcommand's error ends the list only on its last line; otherwise it is
        // cleared, as before every line.
        if (!Failed()) return SubcommandVerdict::kAccepted;
        if (subc::LastChar() == '.') return SubcommandVerdict::kStop;
        RESERR();
        mErrorState().IERROR = 0;
        mErrorState().NOSTOR = 0;
        return SubcommandVerdict::kAccepted;
      },
      WORK, SubcommandPreset::kTableLayout, {kSubcommandLines, kListJustEnds});
  // ABORT abandons the command; the end of the input only ends the list.
  if (mSubcommandsAborted(end)) s.abandon = 1;
}

}  // namespace

// The table specification is returned even when the command is abandoned: the
// execution still closes an output line left open.
std::unique_ptr<CommandOptions> TABLEPARSE(WorkArea& WORK) {
  auto options = std::make_unique<TableSpec>();
  TableSpec& s = *options;
  const INT4 args = mArgCount();
  const auto abandon = [&] { s.abandon = 1; };
  if (args < 1 || args > kTableMaxVariables) {
    REPERR(msg::kIllegalArgumentCount, sev::kSevere);
    abandon();
    return options;
  }
  s.variables = args;
  for (INT4 i = 1; i <= args; ++i) {
    if (!ReadClassColumn(s, i, WORK)) {
      abandon();
      return options;
    }
  }
  s.layoutRows = 1.0;
  s.layoutColumns = args == 1 ? 0.0 : 1.0;
  if (mErrorCount() == 0 && mSubcommandsFollow()) Subcommands(s, WORK);
  return options;
}
