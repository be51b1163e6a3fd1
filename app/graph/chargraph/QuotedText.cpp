// The quoted text of a subcommand (see CharPlotHelpers.h).
//
// A line without quotes is the quote fault here, also while a macro runs: the
// character graphs read no macro text constant named without quotes.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "graph/chargraph/CharPlotHelpers.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"

namespace {

struct Result {
  INT4& nchar;
  INT4& ierr;
  INT4& iend;
};

bool Interactive() { return mOutputLine().Interactive != 0; }

// A fault typed at the terminal: its lines, and the subcommand may be given again.
void Warning(std::string_view first, std::string_view second, Result r) {
  mPutText(first);
  mPutText(second);
  OUTFLUSH();
  r.nchar = 0;
  r.iend = 0;
  r.ierr = 0;
}

// A fault in an exec file or macro: the error line, and the command is cancelled.
void Failure(std::string_view text, Result r) {
  mPutError(text);
  r.nchar = 0;
  r.iend = 1;
  r.ierr = 1;
}

void QuoteFault(Result r) {
  if (Interactive()) {
    Warning("* WARNING * missing, unmatched, or", " too many quote(s) --", r);
    mPutText("            Subcommand ignored.");
    OUTFLUSH();
  } else {
    Failure("Missing, unmatched, or too many quote(s).", r);
  }
}

// The line up to its last non-blank character.
std::string_view LineText() {
  const ParsedCommand& pc = mParsedCommand();
  size_t end = static_cast<size_t>(std::min<INT4>(pc.InputWidth, kInputLineLength));
  while (end > 0 && pc.InputLine[end - 1] == ' ') --end;
  return {pc.InputLine.data(), end};
}

}  // namespace

void OGREAD(const INT4& NMAX, char* text, INT4& NCHAR, INT4& IERR, INT4& IEND, WorkArea&) {
  const Result r{NCHAR, IERR, IEND};
  const std::string_view line = LineText();
  size_t quotes = 0;
  for (char c : line) quotes += c == '\'' ? 1 : 0;
  if (quotes == 0 || quotes % 2 == 1) {
    QuoteFault(r);
    return;
  }
  const size_t open = line.find('\'');
  const size_t close = line.rfind('\'');
  const std::string_view inner = line.substr(open + 1, close - open - 1);
  size_t doubled = 0;
  for (size_t i = 0; i + 1 < inner.size(); ++i) {
    if (inner[i] == '\'' && inner[i + 1] == '\'') {
      ++doubled;
      ++i;
    }
  }
  const size_t length = inner.size() - doubled;
  if (length > static_cast<size_t>(NMAX)) {
    if (Interactive()) Warning("* ERROR * ", "String too long -- Subcommand ignored.", r);
    else Failure("String too long.", r);
    return;
  }
  INT4 n = 0;
  for (size_t i = 0; i < inner.size(); ++i) {
    if (inner[i] == '\'') {
      if (i + 1 >= inner.size() || inner[i + 1] != '\'') {
        if (Interactive()) {
          mPutText("* ERROR * ");
          Warning("Embedded quote or too many arguments ", "-- Subcommand ignored.", r);
        } else {
          Failure("Embedded quote or too many arguments.", r);
        }
        return;
      }
      ++i;
    }
    text[n++] = inner[i];
  }
  NCHAR = n;
  std::memset(text + n, ' ', static_cast<size_t>(NMAX - n));
  // The end of the subcommand: the last non-blank character after the closing quote,
  // before any comment.
  char last = '\'';
  for (size_t i = close + 1; i < line.size(); ++i) {
    if (line[i] == '#') break;
    if (line[i] != ' ') last = line[i];
  }
  IERR = 0;
  if (last == ';') {
    IEND = 0;
  } else if (last == '.') {
    IEND = 1;
  } else if (Interactive()) {
    mPutText("* WARNING * Subcommand does not end in ");
    mPutText("; or . ( ; assumed ).");
    OUTFLUSH();
    IEND = 0;
  } else {
    Failure("Subcommand does not end in ; or .", r);
  }
}
