// The work area: the one array of 8-byte words in which all command code of the
// statistical side works.
//
// Words are indexed from 1 (WORK(1) lies at `base`). Words 1 to MAXCON are the
// stored-constant positions, words MAXCON+1 to MAXCON+MAXARG the argument value
// slots of the current command, and above them (from bottom + 1 = 2001) a stack up
// to `top` holding the current worksheet's columns and matrices, every scratch
// array of the running command and the macro language's arrays. Space is taken at
// the top as 8-byte items or as 4-byte integers packed two to a word (each block
// one item longer than asked) and given back in stack order. The guard word, word
// size + 1, always holds the negated missing value. Memory is committed from a
// reserved address range on demand by the application shell.
//
// The structure and its views are in worksheet/WorkAreaWords.h.
//
// Start indices move at every compaction: code that holds a start index or an
// address must fetch it again after any call that may compact (the interpreter's BIGMIS, WRKPAK and
// the resize operations of the column storage).
#pragma once
#include "qvxtypes.h"
#include "worksheet/WorkAreaWords.h"

// Item types of the stack operations.
constexpr INT4 kWorkIntegers = 1;  // 4-byte integers, two to a word
constexpr INT4 kWorkDoubles = 2;   // 8-byte words holding doubles
constexpr INT4 kWorkWords = 3;     // 8-byte words
constexpr INT4 kWorkChars = 4;     // characters, eight to a word (releases only)

// The largest index an allocation may produce (the integer limit GETIMAX).
constexpr INT4 kWorkIndexLimit = 2147000000;

// The value the guard word must always hold: the negated missing value.
double mWorkGuardValue();
// 1 when the guard word holds the negated missing value.
MBOOL mWorkGuardIntact(const WorkArea& WORK);

// The statistical side's internal check with the module name "BOOK" and a
// six-character location: the assertion line, message 63 with severity 4.
void mBookCheck(const char* location);

// ------------------------------------------------------------------ stack operations
// Errors (severity 4): 96 a negative count or an index past 2147000000; 29 not
// enough free words below the limit; 114 the shell could not commit the memory.
// After an error the state is unchanged. A failed internal check returns at once.

// Takes room for n items of the type (1 integers, 2 or 3 words) at the top; index
// receives the index of the first item (an integer index for type 1). Nothing is
// taken while an error is pending.
void WRKGET(const INT4& n, const INT4& type, INT4& index, WorkArea& WORK);
// Gives back the last n items of the topmost block, taken as m items of that type
// (n = m gives back the whole block, its spare item included).
void WRKREL(const INT4& n, const INT4& type, const INT4& m, WorkArea& WORK);
// The same for the block whose first item index is start; only the topmost block
// is given back, a lower one is left as it is.
void WRKRLS(const INT4& n, const INT4& type, const INT4& m, const INT4& start);
// Shrinks the topmost block, taken at index as oldCount items of the type, to its
// first newCount items (a negative newCount is error 96; more items than it has,
// or a block that is not the topmost, an internal check).
void WRKTRIM(const INT4& newCount, const INT4& type, const INT4& oldCount, const INT4& index);
// Makes sure n more words can be taken at the top.
void WRKCHK(const INT4& n, WorkArea& WORK);
// Makes sure ntop words can be taken at the top and nend words at the end at once.
void WRKCH2(const INT4& ntop, const INT4& nend, WorkArea& WORK);

INT4 WRKTOP(WorkArea& WORK);                    // top
void WRKSTP(const INT4& mark, WorkArea& WORK);  // top = mark saved with WRKTOP
INT4 WRKFRE(WorkArea& WORK);                    // size - top
INT4 WRKSIZ(WorkArea& WORK);                    // size
INT4 WRKLIM(WorkArea& WORK);                    // limit
void WRKSSZ(const INT4& size);                  // sets size (the shell, at start-up)
void WRKBOT();                                  // top = bottom

// ----------------------------------------------------------- compaction and resets
// Compacts the stack: the storage of the current worksheet's columns (with room
// kept, compute/WorkAreaRoom.h) and matrices (left out with option 1) and the macro
// language's blocks is packed above the fixed region in the order of their starts;
// all else is given up. Committed memory above the new top is released, guard set.
void WRKPAK(WorkArea& WORK, const INT4& option);
void WRKPK0(WorkArea& WORK);
// Session reset: every variable's work-area fields, the stored constants (unset,
// with K998, K999 and K1000 reading as missing, e and pi), the fixed region.
void WRKINI(WorkArea& WORK);
