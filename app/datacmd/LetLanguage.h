// The LET expression language inside the data commands: the tables and the shared
// state that the scanner, the translator, the evaluator and the message printer of
// one statement pass between them, and the routines of each step.
//
// A statement goes through four steps (LetCommand.cpp runs them):
//   1. LETPARSE scans the command line into a token table (LetScanner.cpp);
//   2. LETXLAT translates the tokens into a postfix code table (LetTranslator.cpp);
//   3. LETEVAL runs the code on an operand stack (LetEvaluator.cpp, LetStore.cpp)
//      with the element kernels (LetArithmetic.cpp, LetFunctions.cpp,
//      LetColumnRowFunctions.cpp);
//   4. the problems recorded on the way are printed under the echoed statement
//      (LetMessages.cpp).
//
// Problems are the language's own numbered errors (1 to 41) recorded with LETERR at
// the current position and line; they are not the interpreter's numbered messages.
// Severity 4 is fatal (the statement stops and the command fails), 2 a warning.
#pragma once
#include <cmath>

#include "compute/WorkArea.h"
#include "qvxconsts.h"
#include "qvxseverities.h"  // the severities of LET's error records
#include "qvxtypes.h"

// ------------------------------------------------------------------ token types
// The same numbers serve as the codes of the code table.
enum LetTokenType : INT4 {
  LT_COL = 1,        // a column
  LT_CON = 2,        // a stored constant; also a text literal (negated work-area index)
  LT_NUM = 3,        // a number
  LT_ADDOP = 4,      // 1 +, 2 -
  LT_MULOP = 5,      // 1 *, 2 /
  LT_POWER = 6,      // **
  LT_FUNC = 7,       // a one-argument function, 1 to 50
  LT_LPAREN = 8,     // ( or [ ; in the code a subscript (1) or matrix subscript (2)
  LT_RPAREN = 9,     // ) or ]
  LT_END = 10,       // the end of the statement
  LT_ASSIGN = 11,    // the first = of the statement
  LT_FUNC2 = 12,     // 1 MOD, 2 IGAM
  LT_COMMA = 13,     // the input list separator
  LT_MAT = 14,       // a matrix
  LT_OR = 15,
  LT_AND = 16,
  LT_CMP = 17,       // 1 EQ, 2 NE, 3 GE, 4 GT, 5 LE, 6 LT
  LT_UNARY = 19,     // 1 NOT, 2 negation
  LT_TRANSPOSE = 21, // a single quote after a matrix
  LT_ROWFUNC = 22,   // a row or rounding function, 1 to 14
  LT_ARGMARK = 23,   // (code only) start of a row function's arguments
};
constexpr INT4 kLetTokenTypes = 23;

// One token, and one entry of the code table: its type (or code), its value, the
// position of its first character in its line (from 1) and the line (1 for the
// statement's first line). Every field starts as -1.
struct LetEntry {
  INT4 type = -1;
  double value = -1.0;
  INT4 position = -1;
  INT4 line = -1;
};

constexpr INT4 kLetTableSize = 80;  // tokens of a statement, entries of its code

struct LetTable {
  LetEntry entries[kLetTableSize];
  INT4 count = 0;
};

// ---------------------------------------------------------------- shared state
constexpr INT4 kLetErrorRecords = 5;
constexpr INT4 kLetNoPosition = 999;  // an empty or already marked record

struct LetErrorRecord {
  INT4 code = 0;
  INT4 position = kLetNoPosition;
  INT4 line = 0;
  INT4 count = 0;   // how many times the problem was recorded at this place
  INT4 marker = 0;  // 1 to 5: the letter I, A, S, J or X
  double value = 0.0;  // error 12: the subscript's value
};

// The operand stack holds at most this many operands; a statement that would pile
// up more is refused (error 26) rather than overrunning it. Every temporary result
// is one operand on the stack, so as many temporary slots are never exhausted.
constexpr INT4 kLetOperandDepth = 30;
constexpr INT4 kLetTempSlots = kLetOperandDepth;

// A temporary array of the evaluator: taken at the top of the work area (the index
// of its first word and its size in words, one spare word after them).
struct LetTempSlot {
  INT4 index = 0;
  INT4 words = 0;
  bool busy = false;
  bool onStack = false;  // its words are still taken in the work area
  // Its missing values as the count of a column holding them finds them, counted by
  // the kernel that wrote them; -1 when not known.
  INT4 missing = -1;
};

struct LetState {
  INT4 totalErrors = 0;
  INT4 fatalErrors = 0;
  INT4 position = 0;  // of the item, token or code entry being worked on
  INT4 line = 1;
  INT4 continuationUsed = 0;
  LetErrorRecord records[kLetErrorRecords];
  // A function without argument waits for its ")"; the position of its name.
  INT4 noArgumentPending = 0;
  INT4 noArgumentPosition = 0;
  LetTempSlot temps[kLetTempSlots];
  INT4 workAreaFailed = 0;  // taking a temporary failed: the final slot check is skipped
  INT4 lastOperation = 0;   // the operator or function applied last (display format of a column target)
  INT4 scanWidth = 0;       // columns of the command line that the scanner reads
  // The target column and its missing count before the scan made the count unknown
  // (-1 when it was not known): a one-entry store follows it from the one value.
  INT4 targetColumn = 0;
  INT4 targetMissing = -1;
  // A kept statement of single entries runs: an entry store may give its column
  // room to grow in (the work area's top was topAtStart before the statement's
  // temporaries were taken).
  bool scalarTurn = false;
  // The operation being run gives the value a store takes next: its kernel counts
  // the missing values of its results (see LetMissingCount).
  bool resultStored = false;
  INT4 topAtStart = 0;
};

// The one LET state of the program; LETCMD resets it for every statement.
LetState& mLetState();

// ---------------------------------------------------------------- the operands
enum LetOperandKind : INT4 {
  kOperandColumn = 1,
  kOperandConstant = 2,  // a stored constant, or a text literal (negated index)
  kOperandNumber = 3,
  kOperandArgMark = 23,
  kOperandTemporary = 98,
  kOperandEntry = 99,
};

struct LetOperand {
  INT4 kind = 0;
  double value = 0.0;  // column, constant, negated text index, number or temporary slot
  INT4 position = 0;
  INT4 line = 0;
  INT4 extra = 0;  // temporary: its text width (0 numeric); entry: its row
};

struct LetOperandStack {
  LetOperand entries[kLetOperandDepth];
  INT4 count = 0;
};

// An operand seen as rows: row i (from 1) begins at word first + (i - 1) x step x
// words per row. first 0 stands for `scalar` (an immediate number or the value of
// a stored constant); step 0 means one value for every row.
struct LetView {
  INT4 length = 0;
  INT4 first = 0;
  INT4 step = 0;
  INT4 width = 0;     // text width; 0 for numbers
  double scalar = 0.0;
  INT4 slot = -1;     // the temporary slot the rows live in, or -1
  INT4 constant = 0;  // a store's target constant: its number
  INT4 position = 0;
  INT4 line = 0;

  bool IsText() const { return width > 0; }
  INT4 WordsPerRow() const { return width > 0 ? (width - 1) / 8 + 1 : 1; }
  const double* Numbers(const WorkArea& WORK) const { return first == 0 ? &scalar : WORK.Words(first); }
  const char* Chars(const WorkArea& WORK) const { return WORK.WordChars(first); }
  // Characters of row i of a text view.
  const char* TextRow(const WorkArea& WORK, INT4 i) const {
    return WORK.WordChars(first + (i - 1) * step * WordsPerRow());
  }
};

// The missing values among a kernel's results as the count of a column holding them
// takes them, counted as they are written, so that the column a temporary becomes
// needs no pass of its own; only the operation whose result a store takes next
// counts (LetCountedResult). A value beyond the big-value limit (which the count turns
// into the missing value, with a note) leaves the count unknown.
struct LetMissingCount {
  bool wanted = true;  // false: nothing is counted and the count stays unknown
  double big = GETBIG();
  INT4 missing = 0;
  bool beyond = false;
  void Add(double v) {
    missing += v == kMissingValue ? 1 : 0;
    beyond = beyond | ((std::fabs(v) > big) & (v != kMissingValue));
  }
};
// Keeps the count with the result's temporary (a result without one keeps nothing).
void LetNoteMissing(const LetView& result, const LetMissingCount& count);
// A count for the operation being run: wanted when a store takes its result next.
LetMissingCount LetCountedResult();

// ---------------------------------------------------------------- constants
constexpr double kLetTolerance = 1.0E-12;
constexpr double kLetShare = static_cast<double>(0.01f);  // 0.01 held in single precision
constexpr double kLetExpLimit = 86.0;
constexpr INT4 kLetLongestText = 120;  // characters a text value is read with
constexpr INT4 kLetLongestLiteral = 80;
constexpr INT4 kLetTextIndexBase = 1000;  // text literals: a negated index below -1000
constexpr double kLetMaxNumber = 1.001E+18;
constexpr double kLetNoArgument = 1.2682584524154663;  // the dummy argument of NOW(), PI() ...

double LetMissing();  // the missing value
double LetUnset();    // the unset marker of stored constants

// ---------------------------------------------------------------- messages
// Records one problem at the current position and line; LETERRN records it count
// times at once (as count calls of LETERR would).
void LETERR(const INT4& code, const INT4& severity);
void LETERRN(const INT4& code, const INT4& severity, const INT4& count);
// LETERR at another place; the current place is kept.
void LETERRAT(const INT4& code, const INT4& severity, const INT4& position, const INT4& line);
// Echoes the statement line and prints the marker lines.
void LETMARK();
// Prints record k (1 to 5): codes 1 to 15 and 16 to 41.
void LETMSGA(const INT4& k);
void LETMSGB(const INT4& k);
// The module's internal check: the assertion line (module LETCMND) and message 63.
void LetCheck(const char* location);

// ---------------------------------------------------------------- scanning
void LETPARSE(LetTable& tokens, WorkArea& WORK);
// Scans the non-letter item at the position of the line; appends its token.
void LETSYM(INT4& position, LetTable& tokens, const INT4& scanEnd, INT4& assignmentSeen, WorkArea& WORK);
// A stored constant holding text, right of the =: number receives the negated index
// of a text literal holding its text; failed is set when that could not be stored.
void LETTXTK(const INT4& kind, const INT4& assignmentSeen, INT4& number, INT4& failed, WorkArea& WORK);
// Appends a token (error 26 when the table is full); false when it was not added.
bool LetAppendToken(LetTable& tokens, INT4 type, double value, INT4 position);
// A variable reference (kind and number) as a token at the position: number ranges
// checked (error 14), a stored constant holding text replaced by its literal.
void LetVariableToken(LetTable& tokens, INT4 kind, INT4 number, INT4 position, INT4 assignmentSeen, WorkArea& WORK);
// The function-name lookup of a word's first four letters: the token type (LT_FUNC,
// LT_FUNC2 or LT_ROWFUNC) and value; 0 when the name is none of them.
INT4 LetFunctionName(const char* word, INT4 length, INT4& value);

// The word (length characters) as the scanner reads it: the variable it names, by
// reference, macro name or worksheet name; kind 0 (or less) when it names none.
void LetResolveWord(const char* word, INT4 length, INT4& kind, INT4& number);
// The end of the statement on the command line (the last column the scanner reads)
// and whether a continuation line follows.
INT4 LetStatementEnd(bool& continues);
// The target step of the scan for the statement's first token: a target column's
// missing count becomes unknown (its old count kept in the LET state).
void LetNoteTarget(const LetEntry& first);

// What the last scan read beside its tokens: each word with the variable it named
// and whether it stood right of the "=", the statement's end, and whether the
// statement can be kept (one line, no quotes, every word recorded).
struct LetWord {
  INT4 start = 0;
  INT4 length = 0;
  INT4 kind = 0;
  INT4 number = 0;
  bool valueSide = false;
};
struct LetScanRecord {
  LetWord words[kLetTableSize];
  INT4 wordCount = 0;
  INT4 end = 0;
  bool keepable = false;
};
LetScanRecord& mLetScanRecord();

// ---------------------------------------------------------------- translation
void LETXLAT(const LetTable& tokens, LetTable& code);

// ---------------------------------------------------------------- evaluation
void LETEVAL(WorkArea& WORK, const LetTable& code, LetOperandStack& stack);
// Pushes an operand; error 26 when the stack is full (false then).
bool LetPush(LetOperandStack& stack, const LetOperand& operand);
// Prepares the view of one operand used as a value (or, with `target`, as a store's
// target).
// Records the fatal error 14 for a column or stored-constant number out of range
// and the fatal error 5 for a row subscript outside a non-empty text column (such a
// subscript of a numeric column gives the missing value); false after a fatal
// error or an internal check.
bool LETOPND(const LetOperand& operand, bool target, LetView& view, WorkArea& WORK);
// Takes a temporary array of `words` words; its slot, or -1 after a work-area
// failure (which counts as a fatal problem).
INT4 LETTEMP(const INT4& words, WorkArea& WORK);
// Gives a slot back; its words return to the work area when they are at its top.
void LetFreeTemp(INT4 slot, WorkArea& WORK);
// Replaces the top `count` operands by the result view (an immediate number for one
// numeric row, else the temporary `slot`).
void LetReplaceOperands(LetOperandStack& stack, INT4 count, const LetView& result, INT4 position, INT4 line);
// The result storage of an operation on `operands` (count views): numeric or text
// (width) of n rows. When every temporary operand can share its words with the
// result (the same rows, read in step, as wide), the operands' temporaries are given
// back first so the result reuses their storage; otherwise the result is taken
// above them and they are given back after the operation (LetFinishOperands). A
// one-row numeric result is an immediate number (alwaysTemporary false). false after
// a work-area failure.
bool LetTakeResult(LetView* operands, INT4 count, INT4 n, INT4 width, bool alwaysTemporary, LetView& result,
                   WorkArea& WORK);
void LetFinishOperands(LetView* operands, INT4 count, WorkArea& WORK);
// Stores the value (top operand) into the target below it (code 11).
void LetStore(LetOperandStack& stack, WorkArea& WORK);

// ---------------------------------------------------------------- kernels
// Each reads row i of its operand views and writes row i of the result view.
void LETBINOP(const INT4& operation, const LetView& left, const LetView& right, LetView& result, WorkArea& WORK);
double LETPOWER(const double& a, const double& b, INT4& warning);
void LETLOGIC(const INT4& operation, const LetView& left, const LetView& right, LetView& result, WorkArea& WORK);
void LETTXCMP(const INT4& operation, const LetView& left, const LetView& right, LetView& result, WorkArea& WORK);
void LETFUNC(const INT4& function, const LetView& operand, LetView& result, WorkArea& WORK);
// Width and decimals of a numeric operand written as text (CHAR).
void LETNUMW(const LetView& operand, INT4& width, INT4& decimals, WorkArea& WORK);
// The column functions 31 to 41: the one-number result. argumentKind and
// argumentNumber describe a single reference argument (0 and 0 otherwise) for DTYP.
double LETCOLFN(const INT4& function, const LetView& operand, const INT4& argumentKind,
                const INT4& argumentNumber, WorkArea& WORK);
// The row functions: LETROWAR collects the arguments back to the mark and has
// LETROWFN (RCOUNT to RSSQ, 1 to 11) or LETROUND (ROUND, CEIL, FLOOR, 12 to 14)
// compute the result, which it leaves on the stack.
void LETROWAR(const INT4& function, LetOperandStack& stack, WorkArea& WORK);

// Rounds half away from zero.
double LetRound(double x);
