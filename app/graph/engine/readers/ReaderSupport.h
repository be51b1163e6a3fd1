// What the graph subcommand readers share: matching a line against a reader's
// keyword table with the one calling pattern of every reader (mode 1 registers the
// table with the subcommand store, mode 2 reads the line, mode 3 reads and tests
// without writing), appending an option to the open request item, and the loop
// that reads the sub-subcommand lines of a subcommand.
#pragma once
#include <functional>
#include <initializer_list>
#include <span>

#include "compute/ErrorRecorder.h"
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// What the readers keep between their calls: the matcher's last result, the ABORT
// of a sub-subcommand loop not yet taken, the contour AREA note of the fill reader
// and the ROWNUMBERS choice of the text reader (1: label points with row numbers).
struct GraphReaderState {
  INT4 lastResult = 0;
  bool nestedAbort = false;
  bool contourArea = false;
  INT4 rowNumberLabels = 0;
};
GraphReaderState& mGraphReaderState();

namespace readers {

inline constexpr INT4 kLineLimit = 30000;
inline constexpr INT4 kRegister = 1;
inline constexpr INT4 kRead = 2;

// Mode 1: adds the table to the newest keyword level and returns 0. Other modes:
// reads the current line against the table; found := 1 when the matcher's result
// is 1 or more. Returns the keyword number k (from 1) to act on, 0 for nothing
// (another list's word, ABORT, HELP, the end, or an error pending).
INT4 Match(const char* keywords, const INT4* patterns, INT4 count, INT4 mode, INT4& found, INT4& errflag,
           INT4& endflag, WorkArea& WORK);
// The matcher's result of the last Match (0 another list, 1 ABORT, 2 HELP, 3 end,
// k + 3 keyword k).
INT4 LastResult();

// Appends one option (its code first) to the open request item.
void Option(std::initializer_list<double> words, WorkArea& WORK);
void Option(std::span<const double> words, WorkArea& WORK);

// Reads one attribute list of the line (type 1 reals, each above 0; other types
// integers, each at least 0; a value outside gives a note and is kept) and, in
// mode 2, appends it as option (code, n, block).
void ListOption(INT4 mode, INT4 code, INT4 type, INT4 maxCount, INT4& errflag, INT4& endflag, WorkArea& WORK);

// An attribute reader as the sub-subcommand loop calls it.
using AttributeReader = std::function<void(INT4 mode, INT4& found, INT4& errflag, INT4& endflag)>;

// Where a loop of sub-subcommand lines ended.
enum class NestedEnd { kEnd, kAbort, kError };

// Reads the sub-subcommand lines of the subcommand just read (endflag 0): pushes
// a keyword level with the readers' lists and a last list holding only the
// placeholder "@@@@", offers each line to the readers in order and then to that
// list (ABORT returns at once, HELP goes on, the end or a keyword of the enclosing
// level ends the loop). After an error the loop goes on only for lines typed at
// the keyboard. module, first and second name the internal check of a matcher
// result the loop does not know.
// With `refused`, it is set when some line was refused (a typed line that was
// then ignored among them).
NestedEnd ReadNested(std::span<const AttributeReader> attributeReaders, INT4& errflag, INT4& endflag,
                     WorkArea& WORK, const char* module, const char* location, bool* refused = nullptr);
// Reads the sub-subcommand lines of the request item just opened (none when
// endflag is 1) with ReadNested and closes the item. After ABORT the item is left
// open, as the command is abandoned; false then.
bool ReadItemLines(std::span<const AttributeReader> attributeReaders, INT4& errflag, INT4& endflag, WorkArea& WORK,
                   const char* module, const char* location);
// True once after a loop of sub-subcommand lines ended with ABORT (or the end of
// the input): the command that read it is abandoned.
bool TakeNestedAbort();

}  // namespace readers
