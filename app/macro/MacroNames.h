// Variable references, suffixed names and quoted texts of the macro language, and
// the macro flags that mark the worksheet variables the macro layer is using.
//
// An explicit reference is C, K or M (either case) followed by digits (C12, K3,
// M2), or C, K or M followed by K and digits, naming the variable whose number the
// stored constant holds (CK3). Inside a macro such a reference is carried encoded
// as number + the count of its kind (1000 for columns and constants, 100 for
// matrices). A suffixed name is a base, ".", and either digits (X.3) or a macro
// name (X.K).
#pragma once
#include <array>
#include <span>
#include <string_view>

#include "qvxtypes.h"

constexpr INT4 kMacroColumnCount = 1000;
constexpr INT4 kMacroConstantCount = 1000;
constexpr INT4 kMacroMatrixCount = 100;
constexpr INT4 kMacroFlagCount = 1000;  // flags per kind (constants, columns, matrices)

// What the last name service found: the lengths of the token, its base and its
// suffix, the suffix's number, the kind (2 constant, 3 column, 4 matrix; 0 or less
// when none; the symbol kinds of MacroSymbols.h from the symbol tables), the
// encoded or local number, the symbol's order, and how it was found (1 a
// constant-like symbol, 2 an explicit reference or a suffix inside a declared
// range, 3 an argument-list element, 4 the direct value of an argument constant,
// 5 a quoted text made a constant, -1 nothing).
struct MacroLookupResult {
  INT4 tokenLength = 0;
  INT4 nameLength = 0;
  INT4 suffixLength = 0;
  INT4 suffixNumber = 0;
  INT4 foundKind = 0;
  INT4 foundValue = 0;
  INT4 foundOrder = -1;
  INT4 foundHow = -1;
};
MacroLookupResult& mMacroLookup();

// The explicit reference text(1..length): kind 2, 3 or 4, the encoded number and
// the variable's number; -1 in all three when the text is no reference. Numbers
// must lie above 0.01 and at most at the kind's count (matrices 100).
void MPARSEVAR(const char* text, const INT4& length, INT4& kind, INT4& encoded, INT4& number);

// Splits a name token at its first ".": baseLength and suffixLength (the characters
// after the "."), suffix 0 without ".", -1 when a name follows the ".", else the
// number (1 to 2147000000, at most 6 digits); anything else is error 3.
void PARSESUFFIX(const char* token, const INT4& tokenLength, INT4& baseLength, INT4& suffixLength, INT4& suffix);

// The variable a name token stands for on a command line: kind 2, 3 or 4 (0 or less
// when none) and its worksheet number (-1 when not resolved). The lengths and the
// suffix are kept in mMacroLookup().
void RESOLVESUFFIX(const char* token, const INT4& tokenLength, const INT4& baseLength, const INT4& suffix,
                   INT4& kind, INT4& worksheetNumber);

// The value of a macro constant that RESOLVEMVAR or RESOLVESUFFIX resolved (kind 2
// and its worksheet number): the stored constant of the macro's worksheet; the
// missing value for any other kind or an unset constant.
void MGCNST(const INT4& kind, const INT4& number, double& value);

// Copies n characters of text to out, an apostrophe or double quote written twice
// standing for one. An output already longer than limit before a character is added
// is error 55 and the copy stops; out must hold limit + 1 characters.
void MQTSCAN(const char* text, const INT4& n, char* out, INT4& outLength, const INT4& limit);

// Append the decimal digits of number (nothing for 0) to text(1..length), after a
// "." (MAPPSUF) or directly (MAPPNUM); newLength is the new length.
void MAPPSUF(char* text, const INT4& length, const INT4& number, INT4& newLength);
void MAPPNUM(char* text, const INT4& length, const INT4& number, INT4& newLength);

// MNAMEVAR: when the last lookup found the variable `value` of the kind (2, 3 or
// 4) inside a declared suffix range and its worksheet variable has no name, that
// variable is given the token (the whole suffixed name, at most 15 characters) as
// its name and named is 1; else named is 0.
void MNAMEVAR(std::string_view token, INT4 kind, INT4 value, INT4& named);
// MCNAMCLR: the names given by MNAMEVAR to the variables of an argument list
// (records of 6 integers whose last word is the generated-name mark) cleared.
void MCNAMCLR(std::span<const INT4> records);

// The macro flags of the worksheet variables (kind 2, 3 or 4, number 1 to 1000):
// MVARCHK raises a flag (blank or "M" becomes "G", "G" becomes "M"), MVARCHKF lowers
// it ("M" becomes "G", anything else blank); MVARGHOST is 1 for "G" or "M"; MVARFLAG
// (see MacroServices.h) is 1 while a local macro runs and the flag is not blank.
void MVARCHK(const INT4& kind, const INT4& number);
void MVARCHKF(const INT4& kind, const INT4& number);
INT4 MVARGHOST(const INT4& kind, const INT4& number);
// The flag character itself (blank, 'G' or 'M'); blank outside the table.
char mMacroFlag(INT4 kind, INT4 number);
// Every flag blank again (session restart, tests).
void mClearMacroFlags();
// The flags' record, one character per variable of each kind (constants, columns,
// matrices): blank when the macro layer does not use it, as at start.
struct MacroFlags {
  using Row = std::array<char, kMacroFlagCount>;
  std::array<Row, 3> flags = Blank();
  static constexpr std::array<Row, 3> Blank() {
    std::array<Row, 3> blank{};
    for (Row& row : blank) row.fill(' ');
    return blank;
  }
};
MacroFlags& mMacroFlags();
