// The Use-rows dialog's clause, catalogue and texts (see OdbcUseRows.h).
#include "links/dialogs/OdbcUseRows.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "dialogs/CalcText.h"
#include "links/dialogs/OdbcQueryDialog.h"
#include "links/odbc/OdbcSession.h"
#include "qvxbase.h"
#include "resources/ProgramStrings.h"

namespace {

// Serves twice: as the start text when no clause is remembered, and as the text whose fragments
// mUseRowsAccept refuses. The blank at its end lets the user type the condition straight on.
constexpr char kWhere[] = "where ";
constexpr size_t kLongestSelection = 80;  // a selection this long is not taken as an argument

// The catalogue's entries, category by category in the order each lists them.
const OdbcFunction kFunctions[] = {
    // Arithmetic
    {"ABS", "ABS", {"number"}}, {"MOD", "MOD", {"number", "divisor"}}, {"PI", "PI", {}},
    {"POWER", "POWER", {"number", "power"}}, {"ROUND", "ROUND", {"number", "num_digits"}},
    {"SIGN", "SIGN", {"number"}}, {"SQRT", "SQRT", {"number"}}, {"TRUNCATE", "TRUNCATE", {"number", "num_digits"}},
    // Trigonometry
    {"ACOS", "ACOS", {"number"}}, {"ASIN", "ASIN", {"number"}}, {"ATAN", "ATAN", {"number"}},
    {"ATAN2", "ATAN2", {"x_coordinate", "y_coordinate"}}, {"COS", "COS", {"angle_in_radians"}},
    {"COT", "COT", {"angle_in_radians"}}, {"DEGREES", "DEGREES", {"angle_in_radians"}},
    {"RADIANS", "RADIANS", {"angle_in_degrees"}}, {"SIN", "SIN", {"angle_in_radians"}},
    {"TAN", "TAN", {"angle_in_radians"}},
    // Logarithms
    {"LOG", "LOG", {"number"}}, {"LOG10", "LOG10", {"number"}}, {"EXP", "EXP", {"number"}},
    // Statistics
    {"CEILING", "Ceiling", {"number"}}, {"FLOOR", "Floor", {"number"}}, {"RAND", "RAND", {"integer"}},
    // Date/Time
    {"CURDATE", "CURDATE", {}}, {"CURTIME", "CURTIME", {}}, {"DAYNAME", "DAYNAME", {"date"}},
    {"DAYOFMONTH", "DAYOFMONTH", {"date"}}, {"DAYOFWEEK", "DAYOFWEEK", {"date"}},
    {"DAYOFYEAR", "DAYOFYEAR", {"date"}}, {"HOUR", "HOUR", {"time"}}, {"MINUTE", "MINUTE", {"time"}},
    {"MONTH", "MONTH", {"date"}}, {"MONTHNAME", "MONTHNAME", {"number"}}, {"NOW", "NOW", {}},
    {"QUARTER", "QUARTER", {"date"}}, {"SECOND", "SECOND", {"time"}},
    {"TIMESTAMPADD", "TIMESTAMPADD", {"time_interval", "integer", "timestamp"}},
    {"TIMESTAMPDIFF", "TIMESTAMPDIFF", {"time_interval", "timestamp1", "timestamp2"}},
    {"WEEK", "WEEK", {"date"}}, {"YEAR", "YEAR", {"date_exp"}},
    // text
    {"ASCII", "ASCII", {"text"}}, {"CHAR", "CHAR", {"code"}}, {"CONCAT", "CONCAT", {"text1", "text2"}},
    {"DIFFERENCE", "DIFFERENCE", {"text1", "text2"}},
    {"INSERT", "INSERT", {"text1", "start_position", "number_of_characters", "text2"}},
    {"LCASE", "LCASE", {"text"}}, {"LEFT", "LEFT", {"text1", "number_of_characters"}},
    {"LENGTH", "LENGTH", {"text"}}, {"LOCATE", "LOCATE", {"text1", "text2[, start_position"}},
    {"LTRIM", "LTRIM", {"text"}}, {"REPEAT", "REPEAT", {"text", "number_timest"}},
    {"REPLACE", "REPLACE", {"text1", "text2", "text3"}}, {"RIGHT", "RIGHT", {"text1", "number_of_characters"}},
    {"RTRIM", "RTRIM", {"text"}}, {"SOUNDEX", "SOUNDEX", {"text"}}, {"SPACE", "SPACE", {"number_of_spaces"}},
    {"SUBSTRING", "SUBSTRING", {"text1", "start_position", "number_of_characters"}},
    {"UCASE", "UCASE", {"text"}},
    // System
    {"DATABASE", "DATABASE", {}}, {"IFNULL", "IFNULL", {"exp", "value"}}, {"USER", "USER", {}},
    // Data type conversion
    {"CONVERT", "CONVERT", {"value", "data_type"}},
};

// Each category after "All functions" with its number of entries, in table order.
constexpr struct {
  const char* name;
  // The counts cut kFunctions by position: Arithmetic takes entries 0 to 7, Trigonometry 8 to 17,
  // and so on up to 63 entries in total. A function added to or taken from the table needs its
  // category's count changed too, or the later categories shift and the last one reads the wrong
  // entries.
  size_t count;
} kCategories[] = {{"Arithmetic", 8}, {"Trigonometry", 10}, {"Logarithms", 3}, {"Statistics", 3},
                   {"Date/Time", 17}, {"text", 18},        {"System", 3},     {"Data type conversion", 1}};

// Walks kFunctions once with a running index, giving each category its share and adding the same
// pointers to "All functions" at index 0. The pointers refer to the static table, so they stay
// valid however the vectors move.
std::vector<OdbcFunctionCategory> BuildCatalogue() {
  std::vector<OdbcFunctionCategory> catalogue{{"All functions", {}}};
  size_t at = 0;
  for (const auto& c : kCategories) {
    OdbcFunctionCategory category{c.name, {}};
    for (size_t i = 0; i < c.count; ++i) category.functions.push_back(&kFunctions[at++]);
    catalogue[0].functions.insert(catalogue[0].functions.end(), category.functions.begin(),
                                  category.functions.end());
    catalogue.push_back(std::move(category));
  }
  // Just the combined list is sorted, by the bytes of the keyword; the other categories keep the
  // table's order. LOG comes before LOG10 because the shorter of two equal beginnings sorts first.
  std::sort(catalogue[0].functions.begin(), catalogue[0].functions.end(),
            [](const OdbcFunction* a, const OdbcFunction* b) { return strcmp(a->keyword, b->keyword) < 0; });
  return catalogue;
}

}  // namespace

// One object for the whole process, handed out by reference: mUseRowsAccept writes to it, and the
// dialog's start text and category are read from it.
UseRowsMemory& mUseRowsMemory() {
  static UseRowsMemory memory;
  return memory;
}

void mResetUseRowsMemory() { mUseRowsMemory() = UseRowsMemory{}; }

// Built on the first call and unchanged afterwards, so pointers to its entries can be kept by
// callers.
const std::vector<OdbcFunctionCategory>& mODBCFunctionCatalogue() {
  static const std::vector<OdbcFunctionCategory> catalogue = BuildCatalogue();
  return catalogue;
}

// The selection replaces the first argument's placeholder and the other placeholders follow it.
// ROUND with "price" selected gives "{fn ROUND(price,num_digits)}" with start 10 and length 5.
OdbcFunctionText mODBCFunctionText(const OdbcFunction& function, const std::string& selection) {
  OdbcFunctionText out;
  out.text = std::string("{fn ") + function.keyword + "(";
  if (!function.arguments.empty()) {
    // A selection of 79 characters is still taken; from 80 on the placeholder is used instead.
    const bool selected = !selection.empty() && selection.size() < kLongestSelection;
    const std::string first = selected ? selection : function.arguments[0];
    // Measured before the argument is appended, so it is the position just after the opening
    // bracket.
    out.argumentStart = out.text.size();
    out.argumentLength = first.size();
    out.text += first;
    for (size_t i = 1; i < function.arguments.size(); ++i) out.text += std::string(",") + function.arguments[i];
  }
  out.text += ")}";
  return out;
}

std::string mODBCFieldText(const std::string& line, const std::string& quote) {
  // The first two characters are the line's type mark and blank. A line with nothing after them
  // gives an empty name.
  const std::string name = line.size() > 2 ? line.substr(2) : std::string();
  // ODBC drivers report one blank as the quote character when the data source has no quoted
  // identifiers, so the name must go in bare.
  if (quote == " ") return name;
  std::string quoted;
  mQuoteQualifiedName(quoted, name, quote);
  return " " + quoted;
}

std::string mUseRowsStartText() {
  const std::string& remembered = mUseRowsMemory().whereText;
  return remembered.empty() ? kWhere : remembered;
}

// Checks the clause, runs it with the SELECT text and hands it to the query dialog once it has
// run. Each refusal returns 0 and leaves the owner's clause as it was.
INT4 mUseRowsAccept(ODBCQueryDialog& owner, const std::string& select, const std::string& expression,
                    INT4 category) {
  // Comes before the memory is written, so an empty box does not wipe out the clause remembered
  // earlier.
  if (expression.empty()) {
    mMessageBox(mProgramString(IDS_CALC_INVALID_ODBC_EXPRESSION), "Quorvex", MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  // Remembered before the checks: a refused clause is offered again next time.
  mUseRowsMemory().whereText = expression;
  mUseRowsMemory().category = category;
  // The line breaks are replaced in a copy: the memory keeps the text as the user laid it out,
  // while the data source and the owner get the flattened form.
  std::string clause = expression;
  mNewlinesToBlanks(clause);
  mStripBlanks(clause);
  // The search runs the other way round from a prefix test: it looks for the clause inside "where
  // ". "where x > 1" is not found there and passes; "WHERE" passes as well, because case counts,
  // and is left to the data source to judge.
  if (clause.empty() || std::string(kWhere).find(clause) != std::string::npos) {  // "where", "here", ...
    mMessageBox(mProgramString(IDS_CALC_INVALID_ODBC_EXPRESSION), "Quorvex", MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  mODBCSetCommandMode(0);
  // ODBC does not execute a statement again while its cursor is open, so a cursor left by an
  // earlier query has to be closed before the test.
  mODBCCloseCursor();
  // The SELECT text comes without a blank at its end, so one is put between it and the clause.
  if (!mODBCExecute((select + " " + clause).c_str())) return 0;
  owner.SetWhere(clause.c_str());
  return 1;
}
