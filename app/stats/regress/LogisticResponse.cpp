// Response checks and the link and response lines of the logistic fits (see
// LogisticResponse.h).
#include "stats/regress/LogisticResponse.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "compute/ColumnPrintFormat.h"
#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/LevelLists.h"
#include "compute/VariableAccess.h"
#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/OutputNames.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/regress/RegressRoutines.h"
#include "stats/reliablogistic/LifeOutput.h"
#include "worksheet/VariableRef.h"

namespace {

// The name of column c in 8 columns; 0 gives 8 blanks.
void Name(INT4 column, WorkArea& WORK) {
  if (column == 0) {
    OUTSKIP(8);
    return;
  }
  OUTVNAME(VT_COL, column, 0, 8, 0, WORK);
}

}  // namespace

// The checks run in order and the first failure decides the message. The comma expressions show
// the message and then give false. An m of 0 sets off none of the three messages about the number
// of values.
bool LOGRCHK(INT4 commandKind, INT4 m, INT4 eproCount, INT4 noccCount, INT4 cumpCount) {
  if (commandKind == 1 && m >= 3) return mPutError("Use a response with two distinct values."), false;
  if (m == 2 && (commandKind == 2 || commandKind == 3))
    return mLifeError2(std::string("* ERROR * The ") + (commandKind == 2 ? "OLOGISTIC" : "NLOGISTIC") +
                           " command requires that the response ",
                       "        * variable have 3 or more distinct values."),
           false;
  if (m == 1) return mPutError("All nonmissing rows have the same response."), false;
  // A count of 0 means there is nothing to check, and the binary command is not held to one column
  // per event.
  if (eproCount >= 1 && commandKind >= 2 && eproCount != m)
    return mLifeError2("* ERROR * For the subcommand EPROBABILITY, specify one column ", "        * for each event."),
           false;
  if (noccCount >= 1 && commandKind >= 2 && noccCount != m)
    return mLifeError2("* ERROR * For the subcommand NOCCUR, specify one column ", "        * for each event."), false;
  // The cumulative probability of the last event is 1 by definition and needs no column: with m =
  // 4, three columns are expected.
  if (cumpCount >= 1 && cumpCount != m - 1)
    return mLifeError2("* ERROR * For the subcommand CUMPROBABILITY, specify one less column",
                       "        * than the number of events."),
           false;
  return true;
}

void LOGLINK(INT4 link) {
  OUTLINE();
  mPutText(link == 1 ? "Link Function:  Logit" : link == 2 ? "Link Function:  Normit" : "Link Function:  Gompit");
  OUTLINE();
  OUTLINE();
}

void LOGRINST(INT4 form, const std::vector<INT4>& responses, double successes, double trials, WorkArea& WORK) {
  // An absent column becomes 0, which Name prints as blanks, so the table keeps its layout.
  const INT4 first = responses.empty() ? 0 : responses[0];
  const INT4 second = responses.size() < 2 ? 0 : responses[1];
  mPutText("Response  Information");
  OUTLINE();
  OUTLINE();
  mPutText("Variable  Value          Count");
  OUTLINE();
  // Both totals are cut to whole numbers before the subtraction, so the printed lines add up: 12.7
  // successes in 20.9 trials show as 12, 8 and 20.
  const INT4 s = static_cast<INT4>(std::trunc(successes));
  const INT4 n = static_cast<INT4>(std::trunc(trials));
  // The form decides which line gets which column's name: ST names Success and Total, SF names
  // Success and Failure, FT names Failure and Total. The line whose count is derived from the
  // other two stays unnamed.
  Name(form == 3 ? 0 : first, WORK);
  mPutText("  Success   ");
  OUTINT(s, 10);
  OUTLINE();
  Name(form == 2 ? second : form == 3 ? first : 0, WORK);
  mPutText("  Failure   ");
  OUTINT(n - s, 10);
  OUTLINE();
  Name(form == 2 ? 0 : second, WORK);
  mPutText("  Total     ");
  OUTINT(n, 10);
  OUTLINE();
  OUTLINE();
}

bool LOGRVALS(INT4 column, std::span<const INT4> usedRows, ResponseValues& values, WorkArea& WORK) {
  values = ResponseValues{};
  values.column = column;
  values.text = mGetRCTextWidth(VT_COL, column) > 0;
  const INT4 n = mFGetRCRowCt(VT_COL, column, 0);
  const INT4 width = std::max<INT4>(mGetRCTextWidth(VT_COL, column), 0);
  // At least one element, so that an empty column still gives the grouping call a real buffer; the
  // resize after the call drops the extra one.
  ScratchVector<INT4> codes(static_cast<size_t>(std::max<INT4>(n, 1)), 0);
  INT4 L = 0, D = 0;
  const INT4 useRows = 1, multiplier = 1, addCodes = 1;
  GRPNAM(mFGetRCAddress(VT_COL, column, 0), column, n, useRows, usedRows.data(), static_cast<INT4>(usedRows.size()),
         multiplier, width, addCodes, codes.data(), L, D, WORK);
  // On failure the column and text fields are already set, but list and m still hold 0.
  if (Failed()) return false;
  values.list = D;
  values.m = L;
  // The codes become the value indices in place: 1 more for a used row (the used
  // rows ascend), 0 for any other.
  codes.resize(static_cast<size_t>(std::max<INT4>(n, 0)));
  size_t next = 0;
  for (size_t r = 0; r < codes.size(); ++r) {
    // next walks through usedRows alongside r. With used rows 2 and 4 coded 0 and 1, the four rows
    // become 0, 1, 0, 2. A used row out of ascending order would never match, and next would stay
    // on it, leaving the later rows at 0.
    const bool used = next < usedRows.size() && static_cast<size_t>(usedRows[next] - 1) == r;
    codes[r] = used ? codes[r] + 1 : 0;
    if (used) ++next;
  }
  values.valueOfRow = std::move(codes);
  return true;
}

namespace {

// One value of ORDE: from the line or from the column.
struct GivenValue {
  // Tells whether chars or number is compared when ORDERSET looks for repeats.
  bool text = false;
  std::string chars;
  double number = 0.0;
};

std::string Trimmed(std::string t) {
  t.erase(t.find_last_not_of(' ') + 1);
  return t;
}

// The level of a given value in the response's list; -1 when not found.
INT4 LevelOf(const GivenValue& v, const ResponseValues& values, WorkArea& WORK) {
  // A copy, because FSTRING takes a writable pointer while v is const; an empty text becomes one
  // blank so that the length passed is never 0.
  std::string text = v.chars;
  if (text.empty()) text.push_back(' ');
  INT4 level = -1;
  const INT4 identical = 1;
  FACLEV(identical, FSTRING{text.data(), static_cast<INT4>(text.size())}, static_cast<INT4>(text.size()), v.number,
         level, values.list, WORK);
  return level;
}

}  // namespace

// Values from the line and from the column are first gathered into one list, so the same checks
// serve both and only the wording of the messages differs. The checks run from the count through
// repeats, kind and missing values to the search in the response's list.
bool ORDERSET(const LogisticState& s, const ResponseValues& values, std::vector<INT4>& order, WorkArea& WORK) {
  const bool column = s.orderColumn != 0;
  std::vector<GivenValue> given;
  if (column) {
    const INT4 c = s.orderColumn;
    const INT4 rows = mFGetRCRowCt(VT_COL, c, 0);
    const INT4 width = mGetRCTextWidth(VT_COL, c);
    // Stays null for a text column, whose cells are read one by one below; only the numeric branch
    // uses x.
    const double* x = width > 0 ? nullptr : regress::Column(c, WORK);
    for (INT4 row = 1; row <= rows; ++row) {
      GivenValue v;
      v.text = width > 0;
      if (v.text) {
        const char* cell = mGetColCellAddr(c, row, nullptr);
        // A cell without an address leaves chars empty, and the entry still counts towards the
        // length.
        if (cell != nullptr) v.chars = Trimmed(std::string(cell, static_cast<size_t>(width)));
      } else {
        v.number = x[row - 1];
      }
      given.push_back(std::move(v));
    }
  } else {
    for (const LogisticOrderValue& o : s.orderValues) given.push_back(GivenValue{o.isText, Trimmed(o.text), o.value});
  }
  const std::string where = column ? "in the column on ORDER subcommand line." : "on ORDER subcommand line.";
  // Together with the repeat check below this keeps a value from being left out unnoticed: for a
  // response with 1, 2 and 3, the list 1, 1, 2 has the right length but fails as a repeat.
  if (static_cast<INT4>(given.size()) != values.m) {
    if (column)
      return mLifeError2("* ERROR * The column length on the ORDER subcommand line must equal the ",
                         "        * number of distict values of the response. "),
             false;
    return mLifeError2("* ERROR * The number values on the ORDER subcommand line must",
                       "        * equal the number of distinct values of the response."),
           false;
  }
  for (size_t i = 0; i < given.size(); ++i)
    for (size_t j = i + 1; j < given.size(); ++j) {
      const bool text = given[i].text;
      if (text ? given[i].chars == given[j].chars : given[i].number == given[j].number) {
        const std::string message = std::string("Repeated ") + (text ? "character" : "numeric") + " value " + where;
        return mPutError(message.c_str()), false;
      }
    }
  const bool givenText = !given.empty() && given[0].text;
  if (givenText != values.text) {
    const std::string message = column ? std::string("Specify a ") + (values.text ? "text" : "numeric") +
                                             " column on ORDER subcommand line."
                                       : std::string("Specify ") + (values.text ? "text" : "numeric") +
                                             " values on ORDER subcommand line.";
    return mPutError(message.c_str()), false;
  }
  const std::string lead = column ? "* ERROR * Values in the column on the ORDER subcommand line "
                                  : "* ERROR * Values on the ORDER subcommand line ";
  // Tested before the search, so that a missing value gets its own message instead of being
  // reported as absent from the response column.
  for (const GivenValue& v : given)
    if (!v.text && v.number == kMissingValue)
      return mLifeError2(lead + "cannot be ", "        * missing values."), false;
  // Cleared only after the checks above, but a value that is not found leaves the order partly
  // filled, so it must not be used after a false return.
  order.clear();
  for (const GivenValue& v : given) {
    const INT4 level = LevelOf(v, values, WORK);
    // Both 0 and the starting -1 count as not found, as the value indices begin at 1.
    if (level <= 0) return mLifeError2(lead + "must be ", "        * be in the response column."), false;
    order.push_back(level);
  }
  return true;
}

void LOGRINFO(INT4 commandKind, const ResponseValues& values, const std::vector<INT4>& order,
              const std::vector<double>& counts, double total, WorkArea& WORK) {
  INT4 format[kColumnFormatWords] = {};
  COLFMT(values.column, format, WORK);
  const INT4 fw = PFWID(values.column, format);
  // A width beyond 80 is treated as an internal error, and the table is left out before any of it
  // is printed.
  if (fw > 80) {
    OUTASSERT(FSTRING{const_cast<char*>("LOGISTIC"), 8}, 8, FSTRING{const_cast<char*>("101094"), 6}, 6);
    return;
  }
  const auto value = [&](INT4 index) {
    std::string text(static_cast<size_t>(fw), ' ');
    const INT4 leftAligned = 1;
    FMTNUM(values.column, index, values.list, FSTRING{text.data(), fw}, fw, kAlignLeft, leftAligned, format, WORK);
    mPutText(text);
    // The value and its gap fill at least 7 positions: a width of 4 gets 3 blanks, a width of 10
    // gets 2 and takes 12.
    OUTSKIP(std::max(7 - fw, 2));
  };
  // The counts are looked up by value index and not by position: with the order 3, 1, 2 the first
  // line shows counts[2].
  const auto count = [&](INT4 index) { OUTINT(static_cast<INT4>(std::trunc(counts[static_cast<size_t>(index - 1)])), 10); };
  mPutText("Response Information");
  OUTLINE();
  OUTLINE();
  mPutText("Variable  Value");
  OUTSKIP(std::max(fw - 3, 2) + 5);
  mPutText("Count");
  OUTLINE();
  for (size_t i = 0; i < order.size(); ++i) {
    if (i == 0) {
      OUTVNAME(VT_COL, values.column, 0, 8, 0, WORK);
      OUTSKIP(2);
    } else {
      // Stands in for the 8 positions of the name and its gap of 2, so that the values line up
      // under the first one.
      OUTSKIP(10);
    }
    value(order[i]);
    count(order[i]);
    // The mark depends on position alone, so whatever value the order puts first is shown as the
    // event; the ordinal command, kind 2, gets no mark.
    if (i == 0 && commandKind == 1) mPutText("  (Event)");
    if (i == 0 && commandKind == 3) mPutText("  (Reference Event)");
    OUTLINE();
  }
  mPutText("          Total");
  // The same gap as in the heading without its extra 5, because the count's field of 10 already
  // covers them.
  OUTSKIP(std::max(fw - 3, 2));
  OUTINT(static_cast<INT4>(std::trunc(total)), 10);
  OUTLINE();
  OUTLINE();
}
