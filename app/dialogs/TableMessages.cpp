// The messages of the attribute tables (see TableMessages.h).
#include "dialogs/TableMessages.h"

#include "dialogs/DialogWarnings.h"
#include "dialogs/TableBook.h"
#include "dialogs/TextBoxItems.h"
#include "qvxbase.h"
#include "resources/ProgramStrings.h"

namespace {

// Turns a message code into its sentence and shows it in the warning box. A code is first looked
// up in a fixed list that gives a program-string number; the %s markers of that string are then
// filled from left to right. Building a sentence is kept apart from showing it, so the text
// functions can be called without opening a box. A code that a show function does not take, or
// that has no text, is reported through the assertion routine and no box appears.
struct CodeText {
  INT4 code;
  UINT4 string;
};
// Each code with its string number; codes 2 and 4 share one text.
constexpr CodeText kTexts[] = {
    {kTblMsgSameLength, 5156},        {kTblMsgAllOrNone, 5157},          {kTblMsgNeeded, 5158},
    {kTblMsgOnceSetAlways, 5157},     {kTblMsgIncreasing, 5159},         {kTblMsgGroupingNeeded, 5162},
    {kTblMsgCategoricalTicks, 5160},  {kTblMsgStartingValues, 5161},     {kTblMsgCompleteRow, 5163},
    {kTblMsgNoVariables, 5167},       {kTblMsgNotKeyword, 5164},         {kTblMsgVariablesForPoints, 5165},
    {kTblMsgVariablesForGraphs, 5166}, {kTblMsgAutoMix, 5168},           {kTblMsgTooManyGroups, 5169},
    {kTblMsgWholeColumn, 5170},       {kTblMsgMixedCategorical, 5171},   {kTblMsgSomeCategorical, 5172},
    {kTblMsgDistinctRoles, 5173},     {kTblMsgGroupLength, 5174},        {kTblMsgGroupFromRoles, 5175},
    {kTblMsgGroupIsCategorical, 5176}, {kTblMsgStartInCycle, 5177},
};
// The list holds plain numbers, so moving either end of the string range stops the build here
// instead of pairing codes with wrong sentences.
static_assert(IDS_TBL_FIRST_MESSAGE == 5156 && IDS_TBL_LAST_MESSAGE == 5177);

void Inconsistent(const char* what, INT4 line) { mAssert(what, "ClgTbl", static_cast<UINT4>(line), MFALSE, 0); }

// An unlisted code such as 104 gives an empty text, which the show functions use as their test for
// a bad code.
std::string TextOf(INT4 code) {
  for (const CodeText& t : kTexts)
    if (t.code == code) return mProgramString(t.string);
  return "";
}

// The message name of a column of the active table (empty for a negative column).
std::string ColumnName(INT4 column) {
  const ClgTable* t = mClgActiveTable();
  if (t == nullptr || column < 0 || static_cast<size_t>(column) >= t->columns.size()) return "";
  return mClgRecordPoolText(t->record, t->defWord(column, kColMessageName));
}

}  // namespace

std::string mClgTableMessageText(INT4 code, const std::string& nameA, const std::string& nameB) {
  std::string text = TextOf(code);
  // The names are put in place of the %s markers as plain text, never read as a format.
  const std::string* names[] = {&nameA, &nameB};
  size_t at = 0;
  for (const std::string* name : names) {
    at = text.find("%s", at);
    if (at == std::string::npos) break;
    text.replace(at, 2, *name);
    // The search resumes behind the inserted name, so a "%s" inside a name is not filled: "%s and
    // %s" with "a%s" and "b" gives "a%s and b".
    at += name->size();
  }
  return text;
}

void mClgTableMessage(INT4 code, INT4 columnA, INT4 columnB) {
  // The range alone is not enough: 8 and 10 to 50 lie inside it but have no text.
  if (code < 1 || code > kTblMsgWholeColumn || TextOf(code).empty()) {
    Inconsistent("table message code", __LINE__);
    return;
  }
  const std::string text = mClgTableMessageText(code, ColumnName(columnA), ColumnName(columnB));
  mClgWarningBox(text.c_str(), nullptr, nullptr, nullptr);
}

void mClgTableCrossMessage(INT4 code) {
  // No upper limit is needed, since a code above the last listed one has no text.
  if (code < kTblMsgMixedCategorical || TextOf(code).empty()) {
    Inconsistent("cross-table message code", __LINE__);
    return;
  }
  const std::string text = TextOf(code);
  mClgWarningBox(text.c_str(), nullptr, nullptr, nullptr);
}

std::string mClgSameLengthText(const std::vector<std::string>& boxNames, const std::string& columnName) {
  std::string text = "The ";
  // Boxes X and Y with column Z give "The X, the Y, and the Z must be the same length."; X alone
  // gives "The X and the Z must be the same length."
  for (size_t i = 0; i < boxNames.size(); ++i) text += (i > 0 ? ", the " : "") + boxNames[i];
  if (boxNames.size() > 1) text += ",";
  return text + " and the " + columnName + " must be the same length.";
}

void mClgSameLengthMessage(const std::vector<std::string>& boxNames, const std::string& columnName) {
  const std::string text = mClgSameLengthText(boxNames, columnName);
  mClgWarningBox(text.c_str(), nullptr, nullptr, nullptr);
}
