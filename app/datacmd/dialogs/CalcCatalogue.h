// The function catalogue of the calculator family of dialogs: named categories, each a
// list of functions with the line shown in the function list, the keyword typed into
// the expression, the argument names the user types over and an optional note for
// the help line. The texts a chosen function shows and types are built here too, free
// of window code.
#pragma once
#include <string>
#include <vector>

#include "qvxtypes.h"

class CalcFunction {
 public:
  CalcFunction(std::string description, std::string keyword, std::vector<std::string> arguments,
               std::string note = {})
      : description(std::move(description)),
        keyword(std::move(keyword)),
        arguments(std::move(arguments)),
        note(std::move(note)) {}
  std::string description;  // the entry's line in the function list
  std::string keyword;      // a function without arguments carries "()" in it
  std::vector<std::string> arguments;
  std::string note;  // shown after the call form in the help line; empty for none
};

class CalcCategory {
 public:
  CalcCategory(std::string name, std::vector<CalcFunction> entries) : name(std::move(name)), entries(std::move(entries)) {}
  std::string name;
  std::vector<CalcFunction> entries;  // the category's own copies
};

// The calculator's nine categories, "All functions" first; the descriptions of pi and
// e carry the given output decimal separator.
std::vector<CalcCategory> mBuildCalculatorCatalogue(char outputDecimal);

// The help line of a function: the keyword, with arguments "(" the names joined by
// "," ")" ("value" shown as "column_or_constant", "text" between double quotes),
// followed by the note.
std::string mCalcHelpLine(const CalcFunction& function);

// The text a chosen function types, and the place of its first argument in it (start
// and length; 0 and 0 for a function without arguments), which the dialog selects.
struct CalcInsertText {
  std::string text;
  size_t argumentStart = 0, argumentLength = 0;
};
// The calculator's form: the selection becomes the first argument when it is not
// empty and shorter than 128 characters; an argument named "text" is typed between
// double quotes (the selection of its name excludes them).
CalcInsertText mCalcFunctionText(const CalcFunction& function, const std::string& selection);

// A line of the calculator's variable list: the letter and number left-justified in
// six characters, then the name, if any. The text a choice types: the name (between
// apostrophes when it needs them), else the identifier; empty for an empty line.
std::string mCalcVariableText(const std::string& line);
// The line of variable number of the kind letter ('C' or 'K') with its name.
std::string mCalcVariableLine(char letter, INT4 number, const std::string& name);
