// Mappings of the display: columns to x and back, y to rows, rows to y, line
// heights and widths, mouse points to text positions, and the status fields.
#include "session/editor/TerDisplayMaps.h"

#include <algorithm>
#include <cstdio>

#include "session/editor/TerEditor.h"

namespace {

// The row a line is shown on, or -1.
INT4 RowOfLine(INT4 line) {
  const TerWindowState& t = Ter();
  const INT4 row = line - t.TopLine;
  return row >= 0 && row < t.WindowRows ? row : -1;
}

// The width of a column of the line in its font (a blank past the end).
INT4 ColumnWidth(INT4 line, INT4 column) {
  const TerWindowState& t = Ter();
  const TerFontEntry& font = t.TerFont[t.LineFontId[line]];
  const unsigned char c = column < t.LineLength[line] ? static_cast<unsigned char>(t.LinePtr[line][column]) : ' ';
  return font.CharWidth[c];
}

}  // namespace

std::string TerStatusField(INT4 value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%-*d", width, static_cast<int>(value));
  return std::string(text).substr(0, static_cast<size_t>(width));
}

INT4 TerColumnX(INT4 column, INT4 line, INT4 half) {
  const TerWindowState& t = Ter();
  if (line < 0 || line >= t.LineCount || t.LineLength[line] == 0) return 0;
  const INT4 row = RowOfLine(line);
  INT4 x = row >= 0 ? t.RowIndent[row] : 0;
  for (INT4 c = 0; c < column; ++c) x += ColumnWidth(line, c);
  if (half) x += ColumnWidth(line, column) / 2;
  return x;
}

INT4 TerColumnAtX(INT4 x, INT4 line) {
  const TerWindowState& t = Ter();
  if (x == 0 || line < 0 || line >= t.LineCount) return 0;
  const INT4 row = RowOfLine(line);
  if (row >= 0) x -= t.RowIndent[row];
  INT4 column = 0;
  // Bounded: a line never holds more characters than its limit.
  const INT4 limit = TerGlobals().MaxLineLength * 4;
  while (x >= 0 && column < limit) {
    const INT4 width = ColumnWidth(line, column);
    if (width <= 0) break;
    x -= width;
    if (x < 0) break;
    ++column;
  }
  return column;
}

INT4 TerRowAtY(INT4 y) {
  const TerWindowState& t = Ter();
  INT4 row = 0;
  for (INT4 r = 0; r < t.WindowRows && r < TER_MAX_ROWS; ++r)
    if (t.RowTop[r] <= y) row = r;
  return std::clamp(row, 0, std::max(t.WindowRows - 1, 0));
}

INT4 TerRowY(INT4 row) {
  const TerWindowState& t = Ter();
  if (row >= TER_MAX_ROWS) {
    const TEXTMETRICA& m = t.IoTextMetrics;
    return t.TextHeight + static_cast<INT4>(m.tmHeight + m.tmExternalLeading) / 2;
  }
  return t.RowTop[std::max(row, 0)];
}

INT4 TerLineHeight(INT4 line, INT4* baseLine) {
  const TerWindowState& t = Ter();
  const INT4 font = line >= 0 && line < t.LineCount ? t.LineFontId[line] : FONT_IO;
  if (baseLine) *baseLine = t.TerFont[font].BaseHeight;
  return t.TerFont[font].Height;
}

INT4 TerLineWidth(INT4 line) {
  const TerWindowState& t = Ter();
  if (line < 0 || line >= t.LineCount) return 0;
  // In word-wrap mode the last reflow kept the widths of the lines it wrote.
  if (t.TerArg.WordWrap && line >= t.WidthCacheFirst && line <= t.WidthCacheLast &&
      t.WidthCacheLength[line - t.WidthCacheFirst] == t.LineLength[line])
    return t.WidthCache[line - t.WidthCacheFirst];
  INT4 width = 0;
  for (INT4 c = 0; c < t.LineLength[line]; ++c) width += ColumnWidth(line, c);
  return width;
}

void TerMousePosition(INT4 x, INT4 y, INT4& line, INT4& column) {
  const TerWindowState& t = Ter();
  const INT4 row = TerRowAtY(y - t.TextRect.top);
  line = std::min(t.TopLine + row, t.LineCount - 1);
  const INT4 lineX = x + t.HorzOrigin - t.TextRect.left;
  const INT4 shown = RowOfLine(line);
  if (shown >= 0 && t.RowIndent[shown] > x + t.HorzOrigin)
    column = -1;
  else
    column = TerColumnAtX(lineX, line);
  column = std::min(column, t.LineLength[line]);
  if (t.TerArg.WordWrap && column >= t.LineLength[line] && t.LineLength[line] > 0 &&
      t.LinePtr[line][t.LineLength[line] - 1] == TerGlobals().ParaMarkChar)
    column = t.LineLength[line] - 1;
  if (column < 0) column = 0;
}
