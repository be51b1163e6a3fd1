// The model reader's view of the session (see SessionModelEnvironment.h).
#include "stats/glm/SessionModelEnvironment.h"

#include <cctype>
#include <cstring>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/OutputLine.h"
#include "interp/SessionOutput.h"
#include "worksheet/VariableRef.h"

// Answers a model reader's requests by passing them to worksheet and interpreter routines; the one
// choice made from the object's own state is which error routine RecordError calls. The subcommand
// lookup stands apart and works from its arguments alone.
INT4 SessionModelEnvironment::LargestColumn() const { return mGetMaxVariableNumber(VT_COL); }
INT4 SessionModelEnvironment::LargestConstant() const { return mGetMaxVariableNumber(VT_CONST); }
INT4 SessionModelEnvironment::LargestMatrix() const { return mGetMaxVariableNumber(VT_MAT); }

void SessionModelEnvironment::PrintLine(std::string_view text) {
  // An empty text skips mPutText but still reaches OUTLINE.
  if (!text.empty()) mPutText(text);
  OUTLINE();
}

void SessionModelEnvironment::ErrorBox() {
  const INT4 errorBoxMode = 2;
  if (SETMODE(errorBoxMode)) mSessionErrorBox();
}

void SessionModelEnvironment::RecordError(INT4 number, INT4 severity) {
  if (subcommandLines_) REPERK(number, severity);
  else REPERR(number, severity);
}

INT4 mSubcommandNumber(const std::string& line, const char* table, INT4 count) {
  const size_t b = line.find_first_not_of(' ');
  if (b == std::string::npos) return 0;
  std::string word;
  // toupper is undefined for negative values, hence the cast to unsigned char.
  for (size_t i = b; i < line.size() && i < b + 4 && line[i] != ' ' && line[i] != ';' && line[i] != '.'; ++i)
    word += static_cast<char>(std::toupper(static_cast<unsigned char>(line[i])));
  // Blanks fill the cell, so "by;" becomes "BY" plus two blanks and matches only a cell padded
  // that way.
  word.resize(4, ' ');
  // Reads up to 4 * count characters of the table; the first equal cell wins.
  for (INT4 cell = 0; cell < count; ++cell)
    if (std::memcmp(table + 4 * cell, word.data(), 4) == 0) return cell + 1;
  return 0;
}
