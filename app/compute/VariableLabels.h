// Variable names and labels.
//
// Output lines, error texts, dialogs and the data editor show a variable by its
// label: its name when it has one, else its kind letter and number (C12, K3, M2).
// Commands that let the user name a variable check the name and store it; commands
// that accept a variable by name find it. Inside a running macro the macro language
// supplies the names of its own local variables (MVARNAME).
//
// A name has at most 31 characters; names are compared without regard to letter
// case. All routines work on the current worksheet; a worksheet word is not used.
// The statistical side's routines take every argument by reference and texts as
// FSTRING character values; the explicit counts decide how many characters are
// written, but never more than the FSTRING's lLength. An argument named `unused`
// stands for a text's hidden length, which the routine does not use.
#pragma once
#include "compute/WorkArea.h"
#include "qvxbase.h"

// Label options of VARNAM, a bit set.
constexpr INT4 kLabelCentre = 1;       // centre the label in the field
constexpr INT4 kLabelRight = 2;        // right-align it (neither 1 nor 2: left-align)
constexpr INT4 kLabelBlankUnnamed = 4;  // an unnamed variable leaves the field blank
constexpr INT4 kLabelDefault = 8;      // always the kind letter and number
constexpr INT4 kLabelLong = 16;        // up to 31 characters of label (else 8)
constexpr INT4 kLabelHideLocal = 32;   // a variable local to the running macro has no name text

// Writes the integer with the format I8 into text(1..9) and moves it to the left:
// the first non-blank character in position 1, blanks after the number. A number
// that does not fit in eight characters gives eight asterisks.
void INTTXT(const INT4& number, FSTRING text);

// The variable's name blank-padded into text(1..length); empty (blanks) when it has
// none. With options bit 32 a variable local to the running macro gives no name; an
// unnamed variable local to the running macro takes the name its macro gives it.
void mFGetRCName(const INT4& kind, const INT4& number, const INT4& worksheet, FSTRING text, const INT4& length,
                 const INT4& options);

// Fills text(1..width) with the variable's label by the options above (a field of
// at least 9 characters, or 32 with bit 16: check 129300), followed by a zero
// character in position width so that the field also reads as a terminated text.
// Result: the label's length without trailing blanks.
INT4 VARNAM(const INT4& kind, const INT4& number, const INT4& worksheet, const INT4& options, FSTRING text,
            const INT4& width);

// The label of a command item into text(1..width), blank-padded: for kind 1 the
// number `value` written left-aligned, for kinds 2 to 4 the variable numbered value.
// style: 0 always the kind letter and number, 1 the name or else the letter and
// number, 2 the name only. justification: -1 left, 0 centred, 1 right (kind 1: left
// only). A right-aligned label narrower than 8 takes the last `width` characters of
// the 8-character label. W1 and W2 are handed on to the macro's name writer.
void VARLBL(const INT4& kind, const INT4& value, FSTRING text, const INT4& unused, const INT4& width,
            const INT4& style, const INT4& justification, WorkArea& W1, WorkArea& W2);

// VARLBL into the text, whose lLength is the field width, with the justification
// and style taken from VARNAM option bits (2 right, else 1 centred, else left;
// 8 style 0, else 4 style 2, else style 1); the label fills at most width - 1
// characters and position width holds a zero character. Result: its length.
INT4 VARLBN(const INT4& kind, const INT4& value, const INT4& unused, const INT4& options, FSTRING text,
            WorkArea& W1, WorkArea& W2);

// Finds the variable named text(1..length - 1) (at most 31 characters, up to a zero
// character; length at most 32, check 135000): columns from the lowest to the
// highest number in use, then stored constants, then matrices, the first whose
// name equals it without regard to case and trailing blanks. kind and number
// receive the variable (0 and 0 when none, or when the text is blank); zero is
// always set to 0.
void VARFND(FSTRING text, const INT4& unused, INT4& kind, INT4& number, INT4& zero, const INT4& length);

// Window side: finds the variable with the terminated name (at most 31 characters;
// a longer one is reported by the base library's assertion and cut). Result 1 when
// found, with kind and number; else 0 with kind and number 0.
MBOOL mFindVarByName(const char* name, INT4& kind, INT4& number);

// Window side: the variable's label as the variable builds it, into buffer (size
// characters and a terminator, so the buffer holds size + 1 bytes). style are the
// variable's label flags (2: an unnamed variable gives an empty label, 4: always the
// letter and number, 32: no name for a variable local to the running macro),
// justification the base library's layout flags (FMT_LEFT, FMT_CENTER, FMT_RIGHT).
// A variable that does not exist is labelled as a new variable of that kind and
// number would be; any other kind gives the empty text. Result: the label's length.
INT4 mGetRCNameBuf(INT4 kind, INT4 number, INT4 size, char* buffer, UINT4 style, UINT4 justification);
INT4 mGetRCNameBufC(INT4 kind, INT4 number, INT4 size, char* buffer, UINT4 style, UINT4 justification);

// ---------------------------------------------------------------- setting names
// Checks the name text(1..length - 1) and gives it to the variable (mFSetRCName with
// flags). Refused, with the name left as it was (severity 4): 38 a name that begins
// with a blank and goes on with other characters, 50 a name beginning with "*", 73
// a name containing "#". A name of blanks only clears the name.
void NAMSET(const INT4& kind, const INT4& number, const INT4& worksheet, FSTRING text, const INT4& unused,
            const INT4& length, const INT4& flags);
// NAMSET, then, when no error is pending, records the change (VARCHG).
void NAMSTO(const INT4& kind, const INT4& number, const INT4& worksheet, FSTRING text, const INT4& unused,
            const INT4& length, const INT4& flags);
// Clears the variable's name; records the change unless quiet is not 0.
void NAMCLR(const INT4& kind, const INT4& number, const INT4& worksheet, const INT4& quiet);
// Stores text(1..length) without trailing blanks (at most 31 characters) as the
// variable's name, without NAMSET's checks. flags bit 1: the variable (created when
// absent) takes the name without the legality check, and with bit 2 also its name
// flag is set to 1; without bit 1: mSetRCNameChecked. Result: 1 when the name was
// stored, 0 when it was refused or there is no such variable.
MBOOL mFSetRCName(const INT4& kind, const INT4& number, const INT4& worksheet, FSTRING text, const INT4& unused,
                  const INT4& length, const INT4& flags);
// Window side: gives the variable (created when absent) the name through its
// checked setter, which refuses illegal names (the data editor shows why) and saves
// undo; clears its name flag. Result: 1 when accepted, else 0.
MBOOL mSetRCNameChecked(INT4 kind, INT4 number, const char* name);
