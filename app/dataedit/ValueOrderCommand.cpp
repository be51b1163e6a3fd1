// The session command VORDER: the value order of text columns.
//
// WORKSHEET gives the order of first occurrence, ALPHABETICAL the alphabetical
// order (both with an empty list); ORDER gives a list: the texts of a column in row
// order, or one value per text argument. The definition asks for exactly one of the
// three, so the handler acts on the first subcommand it is given; the result is 1
// once the columns have their order.
#include <string>
#include <vector>

#include "compute/ColumnValueLists.h"
#include "dataedit/DataEditorHandlers.h"
#include "interp/cdl/CDLCmndUtilities.h"
#include "interp/cdl/CDLQVXCommand.h"
#include "qvxbase.h"
#include "worksheet/WorkVariable.h"

namespace {

constexpr INT4 kAlphabetical = 0, kOccurrence = 1;

// The values of ORDER: a column's texts (all of its rows), or the first value of each
// text argument.
std::vector<std::string> OrderValues(const CDLQVXCommand& node) {
  std::vector<std::string> values;
  if (node.vecInputs.empty()) return values;
  const CDLArgValue& first = node.vecInputs.front();
  if (first.i4Kind == 1 && first.pVariable) {
    INT4 count = 0;
    String* texts = nullptr;
    first.pVariable->cmVarData.mGetTextValues(1, count, texts);
    for (INT4 i = 0; i < count; ++i) values.emplace_back(texts[i].Text() ? texts[i].Text() : "");
    delete[] texts;
    return values;
  }
  std::vector<String> texts;
  mCDLGetTextVector(node.vecInputs, 0, texts);
  for (const String& text : texts) values.emplace_back(text.Text() ? text.Text() : "");
  return values;
}

}  // namespace

INT4 mValueOrderCommand(CDLQVXCommand& command) {
  // The definition requires the subcommand; a line without one changes nothing.
  if (command.lstChildren.empty()) return 0;
  CDLVariableList columns;
  mCDLGetColumns(command.vecInputs, 0, columns);
  const CDLQVXCommand& choice = *command.lstChildren.front();
  const char* name = choice.strName.Text() ? choice.strName.Text() : "";
  const bool worksheet = std::string(name) == "WORKSHEET";
  const bool alphabetical = std::string(name) == "ALPHABETICAL";
  std::vector<std::string> values;
  if (!worksheet && !alphabetical) values = OrderValues(choice);
  std::vector<const char*> pointers;
  for (const std::string& value : values) pointers.push_back(value.c_str());
  for (WorkVariable* column : columns) {
    const INT4 number = column->ref.number;
    if (worksheet || alphabetical) {
      mFClearColOrder(number);
      mSetColOrderKind(number, worksheet ? kOccurrence : kAlphabetical);
    } else {
      mSetColTextOrder(number, pointers.data(), static_cast<INT4>(pointers.size()));
    }
  }
  return 1;
}
