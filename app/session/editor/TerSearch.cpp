// The text search and replacement (see TerSearch.h).
#include "session/editor/TerSearch.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

#include "session/editor/TerEditor.h"

namespace {

// Searches the line table for a pattern and overwrites a match with other text. TerSearchNext
// nudges the caret so that a repeated search moves on, then hands over to TerFindText, which turns
// the direction letter into start and end positions and scans line by line. A hit is left in the
// window state as the caret and a character selection, and TerReplaceFound relies on that caret to
// know where to write. Without match case only lower-cased copies of the lines are compared, so
// the pattern must already be lower case when it reaches TerFindText.
void Lower(char* text) {
  for (; *text; ++text) *text = static_cast<char>(std::tolower(static_cast<unsigned char>(*text)));
}

// A line's text as the search sees it: lower-cased without match case.
std::string LineText(INT4 line, INT4 matchCase) {
  const TerWindowState& t = Ter();
  std::string text(t.LinePtr[line] ? t.LinePtr[line] : "", static_cast<size_t>(t.LineLength[line]));
  if (!matchCase)
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

INT4 TerFindText(const char* pattern, char direction, INT4 select, INT4 matchCase, INT4 fromLine, INT4 fromColumn,
                 INT4 toLine, INT4 toColumn) {
  TerWindowState& t = Ter();
  const INT4 maxColumn = TerGlobals().MaxLineLength - 1;
  const std::string_view wanted(pattern);
  if (wanted.empty()) return 0;
  const INT4 length = static_cast<INT4>(wanted.size());
  INT4 startLine = t.CaretLine, startColumn = t.CaretColumn;
  INT4 endLine = 0, endColumn = 0;
  bool forward = true;
  switch (direction) {
    case 'E':
      startLine = startColumn = 0;
      [[fallthrough]];
    case 'F':
      endLine = t.LineCount - 1;
      endColumn = t.LineLength[endLine] - 1;
      break;
    case 'B': forward = false; break;
    case 'R':
    case 'S':
      forward = direction == 'R';
      startLine = fromLine;
      startColumn = fromColumn;
      endLine = toLine;
      endColumn = toColumn;
      break;
    default: return 0;
  }
  // The positions may come from the caller or from a caret past the text, so they are brought into
  // range before they index the line table.
  startLine = std::clamp(startLine, 0, t.LineCount - 1);
  endLine = std::clamp(endLine, 0, t.LineCount - 1);
  startColumn = std::clamp(startColumn, 0, maxColumn);
  endColumn = std::clamp(endColumn, 0, maxColumn);

  INT4 foundLine = -1, foundColumn = -1;
  if (forward) {
    for (INT4 line = startLine; line <= endLine && foundLine < 0; ++line) {
      const INT4 from = line == startLine ? startColumn : 0;
      if (t.LineLength[line] <= from) continue;
      const std::string text = LineText(line, matchCase);
      const size_t at = text.find(wanted, static_cast<size_t>(from));
      if (at == std::string::npos) continue;
      // The whole match must end by endColumn, which is inclusive: a match of 3 at column 8 ends
      // at 10 and fails for an end of 9. Later matches on this line lie further right, so giving
      // up the line loses nothing.
      if (line == endLine && static_cast<INT4>(at) + length - 1 > endColumn) continue;
      foundLine = line;
      foundColumn = static_cast<INT4>(at);
    }
  } else {
    for (INT4 line = startLine; line >= endLine && foundLine < 0; --line) {
      if (t.LineLength[line] == 0) continue;
      const INT4 last = line == startLine ? std::min(startColumn, t.LineLength[line] - 1) : t.LineLength[line] - 1;
      // Also keeps the rfind position below from going negative, which as size_t would become a
      // huge offset.
      if (last + 1 < length) continue;
      const std::string text = LineText(line, matchCase);
      // The last occurrence lying wholly within columns 0..last.
      const size_t at = text.rfind(wanted, static_cast<size_t>(last + 1 - length));
      if (at == std::string::npos) continue;
      if (line == endLine && static_cast<INT4>(at) < endColumn) continue;
      foundLine = line;
      foundColumn = static_cast<INT4>(at);
    }
  }
  if (foundLine < 0) return 0;
  t.CaretLine = foundLine;
  t.CaretColumn = foundColumn;
  if (!select) return 1;
  t.BlockKind = BLOCK_CHARS;
  t.BlockFirstLine = t.BlockLastLine = foundLine;
  t.BlockStartColumn = foundColumn;
  // The end column is exclusive: a match of 3 at column 4 selects 4 to 7.
  t.BlockEndColumn = foundColumn + length;
  t.BlockExtending = 0;
  TerGotoLine(foundLine + 1);
  TerRepaint();
  return 1;
}

INT4 TerSearchNext(char* pattern, INT4 matchCase, char direction, INT4 first) {
  TerWindowState& t = Ter();
  if (pattern == nullptr || pattern[0] == 0) return 0;
  if (!matchCase) Lower(pattern);
  const INT4 entryColumn = t.CaretColumn;
  if (!first) {
    // One step is enough to leave the old match. Past the line's end the forward scan simply goes
    // on to the next line, while backward from column 0 the caret must be put at the end of the
    // line above.
    if (direction == 'F') {
      ++t.CaretColumn;
    } else if (t.CaretColumn > 0) {
      --t.CaretColumn;
    } else if (t.CaretLine > 0) {
      --t.CaretLine;
      t.CaretColumn = t.LineLength[t.CaretLine];
    }
  }
  if (TerFindText(pattern, direction, 1, matchCase, 0, 0, 0, 0)) return 1;
  t.CaretLine = std::min(t.CaretLine, t.LineCount - 1);
  t.CaretColumn = entryColumn;
  t.BlockKind = BLOCK_NONE;
  t.CaretRow = t.CaretLine - t.TopLine;
  TerRepaint();
  return 0;
}

INT4 TerReplaceFound(char* found, const char* replacement, INT4 /*replaceAll*/, INT4 /*first*/, INT4 matchCase) {
  TerWindowState& t = Ter();
  const INT4 maxLength = TerGlobals().MaxLineLength;
  if (!TerCanEdit()) {
    TerBeep();
    return 0;
  }
  if (!matchCase) Lower(found);
  const INT4 foundLength = static_cast<INT4>(std::strlen(found));
  if (foundLength == 0) return 1;
  const INT4 newLength = static_cast<INT4>(std::strlen(replacement));
  const INT4 line = t.CaretLine;
  const INT4 column = t.CaretColumn;
  if (column + foundLength > t.LineLength[line]) return 1;  // the found text is not at the caret
  // Opens or closes the gap so that the copy below fits exactly. At column 10, 3 characters
  // replaced by 5 insert 2 after column 12; 5 replaced by 3 delete 2 from column 13.
  if (newLength > foundLength)
    TerMoveChars(line, column + foundLength - 1, newLength - foundLength, 'A');
  else if (newLength < foundLength)
    TerMoveChars(line, column + newLength, foundLength - newLength, 'D');
  // Limits the copy to what the line really holds now, in case it did not grow by the full amount.
  const INT4 room = std::max(0, std::min(newLength, t.LineLength[line] - column));
  if (room > 0) std::memcpy(t.LinePtr[line] + column, replacement, static_cast<size_t>(room));
  if (t.LineLength[line] > maxLength) LineAlloc(line, t.LineLength[line], maxLength);
  TerSetModified();
  // A following forward search steps one further and so does not look inside the replacement: 5
  // characters written at column 10 leave the caret at 14, and the search starts at 15. The clamp
  // covers an empty replacement at column 0, which would give -1.
  t.CaretColumn = std::clamp(column + newLength - 1, 0, maxLength);
  TerRepaint();
  return 1;
}
