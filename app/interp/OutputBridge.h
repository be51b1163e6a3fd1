// The output line for the window side.
//
// Commands written on the window side (the definition-driven commands, the
// two-sample and proportion commands, the response optimizer and others) print
// through the same single output line as the statistical side (OutputLine.h,
// NumberFormat.h, Paging.h). These functions take their values by value and texts
// as zero-terminated strings, convert them into the statistical side's form and
// call one operation each. They keep no state of their own.
//
// The usual order of a window-side command's output: mStreamSetTitle (unless the
// dispatcher set the title), mStreamShowSession, the title writer, then for each
// line the put functions and mStreamEndLine; an error ends with mStreamWriteError.
#pragma once
#include "qvxtypes.h"

class String;
struct VariableRef;

// ------------------------------------------------------------- plain forwarding
void mStreamReset();                                 // OUTRESET
void mStreamClearLine();                             // CLEARLINE
void mStreamPutReal(double x, INT4 w, INT4 d);       // OUTREAL
void mStreamPutFixed(double x, INT4 w, INT4 k);      // OUTFIXED
void mStreamPutValue(double x, INT4 w, INT4 k);      // OUTVALUE
void mStreamPutExpon(double x, INT4 w, INT4 k);      // OUTGNUM
void mStreamPutInt(INT4 n, INT4 w);                  // OUTINT
void mStreamPutRealSig(double x, INT4 w, INT4 k);    // OUTSIGDIG
// OUTVNAME of the variable (kind and number; the third argument is not used): its
// name or C, K or M and its number in w columns with the name flags.
void mStreamPutVarRef(INT4 kind, INT4 number, INT4 unused, INT4 w, INT4 flags);
// mStreamPutVarRef with the reference's kind and number.
void mStreamPutVarName(const VariableRef& ref, INT4 w, INT4 flags);
void mStreamTab(INT4 n);                             // OUTTAB
void mStreamSkip(INT4 n);                            // OUTSKIP
INT4 mStreamFits(INT4 n);                            // OUTFITS: 1 when n characters fit, else 0
void mStreamEndLine();                               // OUTLINE
void mStreamForceLine();                             // OUTFLUSH
void mStreamEndLineUnit(INT4 unit, INT4 clear, INT4 count);  // OUTLINEU
void mStreamPage(INT4 n);                            // OUTPAGE
void mStreamShowSession();                           // SHOWSESS
INT4 mStreamGetOutputWidth();                        // the output line's OutputWidth
void mStreamPutTitle();                              // PUTTITLE: the pending output title

// ------------------------------------------------------------------------ texts
// Puts the text (a null text puts nothing).
void mStreamPutText(const char* text);
// Puts the String's text.
void mStreamPutString(const String& text);
// Puts the program's string of that id.
void mStreamPutResString(UINT4 id);
// Puts the first n characters of the text. n must not exceed the text's length:
// a larger n shows the base library's assertion "fiCount <= fiLength" (module
// StreamC) and the text's own characters are put, followed by blanks up to n.
void mStreamPutTextN(const char* text, INT4 n);
// Puts the first n characters of the text without their trailing blanks (OUTTRIM);
// the same check of n.
void mStreamPutTrimmed(const char* text, INT4 n);
// Puts as many characters of the file name as the current file name of the parsed
// command holds (FileNameLength); callers pass that file name. A shorter text is
// put with blanks up to that length.
void mStreamPutFileName(const char* text);
// Puts the locale's output list separator; a zero character puts nothing.
void mStreamPutListSeparator();

// ---------------------------------------------------------------------- numbers
// OUTDIGITS: digits before the point (B) and decimals (A) that show x with s
// significant digits; a null pointer receives nothing.
void mStreamRealDigits(double x, INT4 s, INT4* B, INT4* A);
// Formats x with d decimals right-aligned into the first w characters of the
// buffer (OUTNUMBER: fixed form, exponent form when it does not fit) and ends them
// with a terminator, so the buffer needs w + 1 characters. The output line is not
// touched. w below 1 gives the empty text.
void mStreamFormatNumber(double x, INT4 w, INT4 d, char* buffer);
// The width W and decimals D for showing the n values in one column (VALSFMT) with
// sig significant digits, at most maxDec decimals and maxW columns; big is the
// largest magnitude among the values (a missing value counts with its stored
// magnitude).
void mStreamColumnFormat(const double* values, INT4 n, INT4 sig, INT4 maxDec, INT4 maxW, INT4* W, INT4* D);

// ----------------------------------------------------------- titles and errors
// Makes the text (its first 80 characters, blank-padded to 80) the pending output
// title (SETTITLE). The caller's text is never changed.
void mStreamSetTitle(const char* text);
// "* ERROR * " and the text as a forced line; the command is ended (OUTERROR). A
// "\n" in the text starts a continuation line: the text after it is a forced line
// of its own, as it stands (its own indent included).
void mStreamWriteError(const char* text);
// The statistical side's internal check (OUTASSERT) for a source file and line:
// the module is the first 8 characters of the file name after its last path
// separator ("UNKNOWN" when there is none), the location the line number
// left-aligned in 6 columns ("??????" for a line that is not 1 to 999999).
void mStreamAssert(const char* fileName, INT4 line);
// Moves the Session caret to the end of its text, puts the text and ends the line.
// The second argument is not used.
void mStreamWriteLine(const char* text, INT4 unused);
