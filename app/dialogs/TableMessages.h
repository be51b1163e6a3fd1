// The messages of the attribute tables: the checks of rows and values, refused edits
// and the cross-table checks of a graph dialog, each shown in the dialog's warning box
// with the names of the columns concerned filled in.
#pragma once
#include <string>
#include <vector>

#include "qvxtypes.h"

// Message codes of the table checks and edits.
enum ClgTableMessageCode : int {
  kTblMsgSameLength = 1,
  kTblMsgAllOrNone = 2,
  kTblMsgNeeded = 3,
  kTblMsgOnceSetAlways = 4,
  kTblMsgIncreasing = 5,
  kTblMsgGroupingNeeded = 6,
  kTblMsgCategoricalTicks = 7,
  kTblMsgStartingValues = 9,
  kTblMsgCompleteRow = 51,
  kTblMsgNoVariables = 52,
  kTblMsgNotKeyword = 53,
  kTblMsgVariablesForPoints = 54,
  kTblMsgVariablesForGraphs = 55,
  kTblMsgAutoMix = 56,
  kTblMsgTooManyGroups = 57,
  kTblMsgWholeColumn = 58,
  kTblMsgMixedCategorical = 101,
  kTblMsgSomeCategorical = 102,
  kTblMsgDistinctRoles = 103,
  kTblMsgRolesSameLength = 104,
  kTblMsgGroupLength = 105,
  kTblMsgGroupFromRoles = 106,
  kTblMsgGroupIsCategorical = 107,
  kTblMsgStartInCycle = 108,
};

// The text of a message of codes 1 to 58, its %s filled in order with the names
// given; empty for a code that has no text.
std::string mClgTableMessageText(INT4 code, const std::string& nameA, const std::string& nameB);
// Shows a message of codes 1 to 58 with the message names of columns a and b of the
// active table (a negative column gives an empty fill-in).
void mClgTableMessage(INT4 code, INT4 columnA, INT4 columnB);
// Shows a message of the cross-table checks, codes 101 to 108 except 104.
void mClgTableCrossMessage(INT4 code);
// The sentence of the check that boxes and a table column hold variables of one
// length: "The " and the boxes' names joined by ", the ", a comma when there is more
// than one box, then " and the " and the column's name.
std::string mClgSameLengthText(const std::vector<std::string>& boxNames, const std::string& columnName);
// Shows that sentence in the dialog's warning box.
void mClgSameLengthMessage(const std::vector<std::string>& boxNames, const std::string& columnName);
