// Sending to other programs: one-shot requests of an item's data (Get External
// Data), execute strings (one, or the lines of a command file named after "@@@") on
// the execute topic, and pokes of worksheet ranges rendered as the program's DDE
// server renders them.
#pragma once
#include <string>

#include "qvxbase.h"

// The range item "R%luC%luR:%luC%lu" of two corners, columns clamped to 1 to 1000,
// rows to at least 0, each pair in order. Result 1.
INT4 mDdeFormatRange(INT4 firstRow, INT4 firstColumn, INT4 lastRow, INT4 lastColumn, std::string& out);
// The topic of the next execute the program sends: a topic set through the System
// topic serves exactly one execute, then "System".
std::string mDdeTakeExecuteTopic();
// Sends the command (or, when it holds "@@@", each line of the file named after it)
// to the application on the execute topic; error 22 for the program's own service
// while it ignores external requests. The run-time errors are queued. 1 when every
// execute was taken by the other program.
INT4 mDdeSendExecute(const std::string& application, const std::string& command);

// XDGE: the item's data fetched once into the current worksheet from the anchor
// column, replacing (0) or appending (1). 1 when the request succeeded.
INT4 mDdeGetExternalDataCmd(FSTRING application, INT4 applicationLength, FSTRING topic, INT4 topicLength,
                            FSTRING item, INT4 itemLength, const INT4& updateMethod, const INT4& row,
                            const INT4& anchorColumn, const INT4& endRow, const INT4& endColumn);
// XDEX: the command sent to the application. 1 when sent.
INT4 mDdeCmdExecute(FSTRING application, INT4 applicationLength, FSTRING command, INT4 commandLength);
// XDPO: rows from-row to to-row of columns from-column to to-column of the current
// worksheet poked into the item (no to-row or to-column: the first row or column
// only). 1 when the other program took the poke.
INT4 mDdeCmdPoke(FSTRING application, INT4 applicationLength, FSTRING topic, INT4 topicLength, FSTRING item,
                 INT4 itemLength, const INT4& fromRow, const INT4& fromColumn, const INT4& toRow,
                 const INT4& toColumn);
