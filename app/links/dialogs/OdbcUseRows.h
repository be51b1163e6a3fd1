// What the Use-rows dialog of the database query does apart from its window: the
// clause remembered for the session, the ODBC scalar functions offered in the escape
// form of ODBC, the text a chosen field or function types, and the clause checked
// and tested at the data source on OK before it goes back to the query dialog.
//
// The dialog's window is a member of the calculator family (UseRowsDialog.h).
#pragma once
#include <string>
#include <vector>

#include "datacmd/dialogs/CalcCatalogue.h"
#include "qvxtypes.h"

class ODBCQueryDialog;

// The last clause and function category of the session (empty and 0 at start).
struct UseRowsMemory {
  std::string whereText;
  INT4 category = 0;
};
UseRowsMemory& mUseRowsMemory();
void mResetUseRowsMemory();

struct OdbcFunction {
  const char* keyword;
  const char* description;
  std::vector<const char*> arguments;
};
struct OdbcFunctionCategory {
  const char* name;
  std::vector<const OdbcFunction*> functions;
};
// The nine categories, "All functions" first, each in the order it lists them.
const std::vector<OdbcFunctionCategory>& mODBCFunctionCatalogue();

// The text a function types: "{fn KEYWORD(arguments)}", the selection as the first
// argument when it is not empty and shorter than 80 characters; "{fn KEYWORD()}"
// for a function without arguments. The first argument's place in the text (start
// and length; 0 and 0 without arguments), which the dialog selects.
using OdbcFunctionText = CalcInsertText;
OdbcFunctionText mODBCFunctionText(const OdbcFunction& function, const std::string& selection);
// The text a line of the field list types (a type mark, a blank and the name): the
// name unchanged when the quote is one blank, else a blank and the quoted name.
std::string mODBCFieldText(const std::string& line, const std::string& quote);
// The text the expression box starts with: the remembered clause, or "where ".
std::string mUseRowsStartText();
// OK with the expression box's text and the chosen category: remembered first, then
// refused with the box 6071 when empty or a part of "where " (case counts), else tested with the
// SELECT text at the data source (errors in boxes); a clause that ran becomes the
// owner's where text. 1 when accepted.
INT4 mUseRowsAccept(ODBCQueryDialog& owner, const std::string& select, const std::string& expression,
                    INT4 category);
