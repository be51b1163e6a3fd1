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
// The same memory has three views: doubles (word k), 4-byte integers (integer j
// lies in word (j + 1) / 2; word k begins with integer 2k - 1) and characters
// (eight to a word). The structure reads and writes the integer view through
// memcpy and the character view through char pointers, so no view aliases another
// through an unrelated pointer type; runs of doubles are handed out as double
// pointers for the kernels to work on in place.
//
// Start indices move at every compaction: code that holds a start index or an
// address must fetch it again after any call that may compact (BIGMIS, WRKPAK and
// the resize operations of the column storage).
#pragma once
#include <cstddef>
#include <cstring>

#include "qvxtypes.h"

// Fixed sizes.
constexpr INT4 MAXCON = 1000;  // stored constants K1 to K1000 and their positions
constexpr INT4 MAXARG = 1000;  // argument value slots
constexpr INT4 MAXCOL = 1000;  // columns C1 to C1000
constexpr INT4 MAXMAT = 100;   // matrices M1 to M100
constexpr INT4 NCHWRD = 8;     // characters per word
constexpr INT4 kWorkBottom = MAXCON + MAXARG;  // the stack begins above this word

// Item types of the stack operations.
constexpr INT4 kWorkIntegers = 1;  // 4-byte integers, two to a word
constexpr INT4 kWorkDoubles = 2;   // 8-byte words holding doubles
constexpr INT4 kWorkWords = 3;     // 8-byte words
constexpr INT4 kWorkChars = 4;     // characters, eight to a word (releases only)

// The largest index an allocation may produce (the integer limit GETIMAX).
constexpr INT4 kWorkIndexLimit = 2147000000;

struct WorkArea {
  char* base = nullptr;  // address of WORK(1); set by the shell at start-up
  INT4 size = 0;         // usable words; the guard word is size + 1
  INT4 limit = 0;        // highest index an allocation may reach
  INT4 top = 0;          // last word in use

  static constexpr size_t WordOffset(INT4 k) { return (static_cast<size_t>(k) - 1) * 8; }
  static constexpr size_t IntOffset(INT4 j) { return (static_cast<size_t>(j) - 1) * 4; }

  // Double view.
  double Word(INT4 k) const {
    double value;
    std::memcpy(&value, base + WordOffset(k), sizeof value);
    return value;
  }
  void SetWord(INT4 k, double value) { std::memcpy(base + WordOffset(k), &value, sizeof value); }
  // The run of doubles that begins with word k.
  double* Words(INT4 k) { return reinterpret_cast<double*>(base + WordOffset(k)); }
  const double* Words(INT4 k) const { return reinterpret_cast<const double*>(base + WordOffset(k)); }

  // Integer view.
  INT4 Int(INT4 j) const {
    INT4 value;
    std::memcpy(&value, base + IntOffset(j), sizeof value);
    return value;
  }
  void SetInt(INT4 j, INT4 value) { std::memcpy(base + IntOffset(j), &value, sizeof value); }

  // Character view: the characters of word k onward.
  char* WordChars(INT4 k) { return base + WordOffset(k); }
  const char* WordChars(INT4 k) const { return base + WordOffset(k); }

  // Moves n words from word `from` onward to word `to` onward (any overlap).
  void MoveWords(INT4 to, INT4 from, INT4 n) {
    if (n > 0 && to != from) std::memmove(base + WordOffset(to), base + WordOffset(from), static_cast<size_t>(n) * 8);
  }
  // Writes the value into the n words from word k onward.
  void FillWords(INT4 k, INT4 n, double value) {
    double* words = Words(k);
    for (INT4 i = 0; i < n; ++i) words[i] = value;
  }
};

// The one work area of the program.
WorkArea& mWorkArea();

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
// Compacts the stack: the storage of the current worksheet's columns and matrices
// (left out with option 1) and the macro language's blocks is packed directly above
// the fixed region in the order of their start indices; everything else is given
// up. Committed memory above the new top is released and the guard word rewritten.
void WRKPAK(WorkArea& WORK, const INT4& option);
void WRKPK0(WorkArea& WORK);
// Session reset: every variable's work-area fields, the stored constants (unset,
// with K998, K999 and K1000 reading as missing, e and pi), the fixed region.
void WRKINI(WorkArea& WORK);
// Start-of-command housekeeping: guard check, error-count reset for interactive
// input, big values to missing (with a note), range recount, compaction. W2 is the
// work-area argument handed on to the label writer.
void BIGMIS(WorkArea& WORK, WorkArea& W2);
