// The command lookup: the four characters of the command word (commandWord of the
// interpreter's state) become the table, entry, attribute fields and output title
// of the parsed command record (ParsedCommand.h).
//
// Order: table 1, table 2; then tables 4 and 5, table 4 first while professional
// graphics are on and table 5 first while they are off; then tables 3, 6, 7 and 8.
// A word that no table knows leaves CommandState 0 (the main loop reports it as an
// unknown command). A character-graph word found only in table 5 while
// professional graphics are on (LPLOT, MPLOT, MTSPLOT, TPLOT) is refused with
// message 143, severity 4, and CommandState -1.
#pragma once
#include "interp/CommandTables.h"
#include "qvxtypes.h"

// Looks the command word up (see above). Before searching: ParseStyle 1,
// ArgumentMode 1, CommandState 0, CommandTable 0, TextColumnsAccepted -1,
// CommandEntry 0. On a match: CommandTable, CommandEntry and TitleNumber set; the
// title text loaded while titles are on (TitleNumber then negative, pending) and
// TitleNumber 0 otherwise or when the title text cannot be found; unless the word
// was refused, CommandState 1 and the attribute code split into ParseStyle,
// ArgumentMode and TextColumnsAccepted. A table-1 word (and DTYP) also stores its
// function's kind in SkipExecution and the function in Table1Function.
void LOOKUPCMD();

// Binary search of the command word in the first `size` rows of a sorted table:
// position receives the row number (from 1) of a row holding the word, 0 when there
// is none. When two equal words stand side by side either may be found. A size
// below 1 is an internal error (FREEREAD 681800) and gives position 0.
void CMDBSRCH(const CommandTableRow* table, const INT4& size, INT4& position);

// Search of one table. On a match: CommandTable, CommandEntry, TitleNumber and the
// attribute code set. On no match CommandTable is left as it was by tables 1 to 5
// and set to 0 by tables 6, 7 and 8.
void LOOKUPT1(INT4& code);
void LOOKUPT2(INT4& code);
void LOOKUPT3(INT4& code);
void LOOKUPT4(INT4& code);
void LOOKUPT5(INT4& code);
void LOOKUPT6(INT4& code);
void LOOKUPT7(INT4& code);
void LOOKUPT8(INT4& code);

// Composes an attribute code: (2 x style + mode) x 2 - 2 + text flag.
void ATTRCODE(const INT4& style, const INT4& mode, const INT4& textFlag, INT4& code);
// Splits an attribute code: style = code / 4, mode = (code mod 4) / 2 + 1, text
// flag = code mod 2.
void ATTRSPLIT(const INT4& code, INT4& style, INT4& mode, INT4& textFlag);
