// The message catalogue and the printing of the error recorder's held messages.
#include "interp/Messages.h"

#include <array>
#include <string>

#include "compute/ErrorRecorder.h"
#include "interp/InterpreterState.h"
#include "interp/OutputLine.h"

namespace {

// The number some messages carry in their first line.
enum class Insert { kNone, kRepeatCount, kArgumentCount };

// One catalogue message: its first line is the text before, the inserted number
// (if any) and the text after; the continuation lines follow as they stand.
struct CatalogueEntry {
  INT4 number;
  Insert insert;
  const char* before;
  const char* after;
  std::array<const char*, 4> more;
};

constexpr const char* kArithmeticFault = "Arithmetic fault, MISSING returned ";

// Message 63 (the internal-error message) is not in the table: the internal check
// that records it has already written its own "* ASSERTION FAILED IN MODULE " line.
constexpr CatalogueEntry kCatalogue[] = {
    {3, Insert::kNone, "No data in column.", "", {}},
    {4, Insert::kArgumentCount, "", " is an illegal number of arguments.", {}},
    {11, Insert::kNone, "Argument is a constant," " but a column was expected.", "", {}},
    {17, Insert::kNone, "Matrix number without an M in front.", "", {}},
    {18, Insert::kNone, "Not enough data in column.", "", {}},
    {19, Insert::kNone, "All values in column are identical.", "", {}},
    {24, Insert::kNone, "Completion of computation impossible.", "", {}},
    {26, Insert::kRepeatCount, kArithmeticFault, " times.", {"* Value out of bounds."}},
    {27, Insert::kRepeatCount, kArithmeticFault, " times.", {"* Division by zero."}},
    {28, Insert::kRepeatCount, kArithmeticFault, " times.", {"* Negative value for SQRT, RAISE, LOG."}},
    {29, Insert::kNone, "Insufficient storage space for" " worksheet and scratch area.", "",
     {"* Erase unnecessary columns."}},
    {36, Insert::kNone, "Data line contains C, K, or M.", "", {}},
    {38, Insert::kNone, "Leading or trailing blanks within quotes.", "", {}},
    {50, Insert::kNone, "Improper use of missing data", "", {"* or missing data not implemented"}},
    {73, Insert::kNone, "Invalid name.", "", {}},
    {77, Insert::kNone, "Text found in data line.", "", {}},
    {83, Insert::kNone, ") not followed by blank, comma" " or repeat factor", "", {}},
    {96, Insert::kNone, "This command requires too large a", "",
     {"* worksheet for this version of Quorvex."}},
    {114, Insert::kNone, "Not enough memory to run command." " Some of the following may help.", "",
     {"* Close other applications or their documents.",
      "* Close unnecessary graphs and worksheets in Quorvex.",
      "* Erase unnecessary columns and matrices.",
      "* Clear the Clipboard (by copying one character)."}},
    {196, Insert::kNone, "Text data values limited to 80 characters.", "", {}},
};

const CatalogueEntry* FindMessage(INT4 number) {
  for (const CatalogueEntry& entry : kCatalogue)
    if (entry.number == number) return &entry;
  return nullptr;
}

}  // namespace

void ERMSG(const INT4& k) {
  if (k < 1 || k > kErrorSlots) return;
  const ErrorState& e = mErrorState();
  const CatalogueEntry* entry = FindMessage(e.ERNUM[k - 1]);
  if (!entry) return;

  std::string line = e.ERSEV[k - 1] > 2 ? "* ERROR * " : "* NOTE  * ";
  line += entry->before;
  if (entry->insert == Insert::kRepeatCount) line += std::to_string(e.ERCNT[k - 1]);
  if (entry->insert == Insert::kArgumentCount) line += std::to_string(mInterpreterState().argumentCount);
  line += entry->after;
  mOutForcedLine(line);
  for (const char* more : entry->more)
    if (more) mOutForcedLine(more);
}

void ERFLUSH() {
  ErrorState& e = mErrorState();
  const InterpreterState& interp = mInterpreterState();
  if (e.ERMODE <= 3) e.NOSTOR = e.NOSTCR;

  bool severe = e.ERSEV0 >= 3;
  for (INT4 k = 1; k <= kErrorSlots; ++k) {
    if (e.ERNUM[k - 1] == 0) continue;
    if (e.ERSEV[k - 1] >= 3) severe = true;
    if (e.ERSEV[k - 1] >= 3 || interp.outputLevel > 0) ERMSG(k);
  }
  if (interp.interactive == 0 && e.NOSTCR == 0 && severe)
    mOutForcedLine("*** REMAINING COMMANDS WILL NOT BE EXECUTED ********************");

  e.NOSTCR = e.NOSTOR;
  e.MSGPND = 0;
  e.ERSEV0 = 0;
  for (INT4 k = 0; k < kErrorSlots; ++k) e.ERNUM[k] = e.ERSEV[k] = e.ERCNT[k] = 0;
  // Each message went out as a finished line, so no output line is left to end.
}
