// The reflow of word-wrap mode: the lines of a paragraph are gathered into one
// buffer, which is split again into lines no wider than the text area (after the
// last blank that fits, or before the character that does not fit when a line has
// no blank), written back over the paragraph's lines; lines are opened or closed
// as the paragraph needs. Each character keeps the font of the line it came from,
// measures in it, and each written line takes the font of its first character.
#include "session/editor/TerWrap.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "session/editor/TerEditor.h"

namespace {

constexpr INT4 kMostGatheredLines = 100;

// A paragraph gathered from the line table.
struct Gathered {
  std::string chars;
  std::vector<BYTE> fonts;    // one per character
  std::vector<BYTE> paraIds;  // one per gathered line
  INT4 lines = 0;
};

bool EndsWithMark(INT4 line) {
  const TerWindowState& t = Ter();
  const INT4 n = t.LineLength[line];
  return n > 0 && t.LinePtr[line][n - 1] == TerGlobals().ParaMarkChar;
}

INT4 WrapChars() { return std::max(Ter().WindowColumns - 1, 1); }

// Gathers the lines from `line` into one buffer: up to a line that ends with the
// paragraph mark, 100 lines, or (most + 1) x WrapChars characters; a text that ends
// without a mark gets one.
Gathered TerWrapGather(INT4 line, INT4 most) {
  const TerWindowState& t = Ter();
  const TerShared& g = TerGlobals();
  Gathered out;
  const size_t limit = static_cast<size_t>(most + 1) * static_cast<size_t>(WrapChars());
  for (INT4 i = line; i < t.LineCount; ++i) {
    const INT4 n = t.LineLength[i];
    if (n > 0) {
      out.chars.append(t.LinePtr[i], static_cast<size_t>(n));
      out.fonts.insert(out.fonts.end(), static_cast<size_t>(n), t.LineFontId[i]);
    }
    out.paraIds.push_back(t.LineParaId[i]);
    ++out.lines;
    if (EndsWithMark(i) || out.lines >= kMostGatheredLines || out.chars.size() >= limit || out.lines > most) return out;
  }
  out.chars.push_back(g.ParaMarkChar);
  out.fonts.push_back(static_cast<BYTE>(t.TypingFontId));
  return out;
}

// Opens (change > 0) or closes (change < 0) lines at `line`, keeping LineCount
// within the capacity; the lines actually moved, 0 when none could be.
INT4 TerWrapMoveLines(INT4 line, INT4 change) {
  if (change > 0) return TerMoveLines(line, change, 'B');
  if (change < 0) return -TerMoveLines(line + change, -change, 'D');
  return 0;
}

INT4 CharWidth(BYTE font, char c) {
  const TerWindowState& t = Ter();
  const INT4 id = font < t.FontCount ? font : FONT_IO;
  return t.TerFont[id].CharWidth[static_cast<unsigned char>(c)];
}

// Keeps the width of a line the reflow wrote, while the line lies within the
// cache's lines from the reflow's first line.
void KeepWidth(INT4 line, INT4 width, INT4 length) {
  TerWindowState& t = Ter();
  const INT4 slot = line - t.WidthCacheFirst;
  if (t.WidthCacheFirst < 0 || slot < 0 || slot >= TER_WIDTH_CACHE_LINES) return;
  t.WidthCache[slot] = width;
  t.WidthCacheLength[slot] = length;
  t.WidthCacheLast = std::max(t.WidthCacheLast, line);
}

// Splits the gathered paragraph into lines written from `line` on, over the
// `gathered` lines it came from; the lines written, -1 when the capacity stopped it.
INT4 TerWrapSplit(INT4 line, const Gathered& para) {
  TerWindowState& t = Ter();
  const TerShared& g = TerGlobals();
  const TerParaEntry& format = t.TerPara[std::min<INT4>(t.LineParaId[line], t.ParaCount - 1)];
  const INT4 width = t.TerWinWidth;
  const INT4 maxChars = g.MaxLineLength - 1;
  const size_t total = para.chars.size();
  size_t start = 0;
  INT4 written = 0;
  while (start < total) {
    INT4 x = format.LeftIndent + format.RightIndent;
    size_t end = start;        // one past the line's last character
    size_t afterBlank = 0;     // one past the last blank that fitted, 0 when none
    bool brokeAtBlank = false;
    while (end < total) {
      const char c = para.chars[end];
      if (c == g.ParaMarkChar) {
        ++end;
        break;
      }
      x += CharWidth(para.fonts[end], c);
      if ((x >= width || static_cast<INT4>(end - start) >= maxChars) && end > start) {
        if (afterBlank > start) {
          end = afterBlank;
          brokeAtBlank = true;
        }
        break;
      }
      ++end;
      if (c == ' ') afterBlank = end;
    }
    // A line beyond the gathered ones is opened after the last written.
    const INT4 target = line + written;
    if (written >= para.lines) {
      if (t.LineCount >= t.TerArg.LineCapacity || TerWrapMoveLines(target, 1) == 0) {
        mMessageBox("Max lines exceeded", nullptr, MB_OK);
        return -1;
      }
    }
    const INT4 n = static_cast<INT4>(end - start);
    if (!LineAlloc(target, t.LineLength[target], n)) return -1;
    // Its width without a final paragraph mark, and up to the last blank when the
    // line broke there, for the alignment of the rows.
    size_t measured = end;
    if (measured > start && para.chars[measured - 1] == g.ParaMarkChar) --measured;
    else if (brokeAtBlank) measured = afterBlank - 1;
    INT4 lineWidth = 0;
    for (size_t i = start; i < measured; ++i) lineWidth += CharWidth(para.fonts[i], para.chars[i]);
    KeepWidth(target, lineWidth, n);
    if (n > 0) std::memcpy(t.LinePtr[target], para.chars.data() + start, static_cast<size_t>(n));
    t.LineFontId[target] = para.fonts[start];
    const BYTE paraId = para.paraIds[std::min<size_t>(static_cast<size_t>(written), para.paraIds.size() - 1)];
    t.LineParaId[target] = static_cast<BYTE>(std::min<INT4>(paraId, t.ParaCount - 1));
    ++written;
    start = end;
  }
  if (written < para.lines) TerWrapMoveLines(line + para.lines, written - para.lines);
  return written;
}

// Whether a typed character needs the caret's paragraph reflowed.
bool TypedCharacterNeedsReflow() {
  TerWindowState& t = Ter();
  const INT4 line = t.CaretLine;
  const TerParaEntry& format = t.TerPara[std::min<INT4>(t.LineParaId[line], t.ParaCount - 1)];
  const INT4 available = t.TerWinWidth - format.LeftIndent - format.RightIndent;
  if (t.LineLength[line] > 0 && TerColumnX(t.LineLength[line], line, 0) >= available) return true;
  if (format.flags & (PF_CENTER | PF_RIGHT)) return true;
  if (t.BlockKind == BLOCK_NONE && (t.PaintScope == 3 || t.PaintScope == 5)) t.PaintScope = 2;
  return false;
}

}  // namespace

INT4 TerMaxWrapLines() {
  const TerWindowState& t = Ter();
  const INT4 height = std::max<INT4>(t.TerFont ? t.TerFont[FONT_IO].Height : 1, 1);
  return GetSystemMetrics(SM_CYSCREEN) / height + 5;
}

void TerWrap(INT4 first, INT4 count) {
  TerWindowState& t = Ter();
  const TerShared& g = TerGlobals();
  if (!t.TerArg.WordWrap || t.TerPara == nullptr || t.ParaCount < 1) return;
  INT4 request = t.WrapRequest;
  if (t.KeyWaiting) {
    if (request == 2) request = 3;
    else if (request == 1) request = 2;
  }
  t.WrapRequest = 0;
  if (request == 1) {
    if (!TypedCharacterNeedsReflow()) return;
    request = 2;
  }
  if (request == 2) {
    first = t.CaretLine;
    if (first > 0 && t.LineLength[first - 1] > 0 && !EndsWithMark(first - 1)) --first;
    count = TerMaxWrapLines();
  }
  first = std::clamp(first, 0, t.LineCount - 1);
  const INT4 most = std::min(count, TerMaxWrapLines());

  // The caret and a character selection as text positions (which count no line
  // ends in this mode, so a reflow leaves them where they were in the text).
  const INT4 caret = TerLineToPos(t.CaretLine, t.CaretColumn);
  const bool caretAfterMark = t.CaretColumn >= t.LineLength[t.CaretLine] && EndsWithMark(t.CaretLine);
  const bool selection = t.BlockKind == BLOCK_CHARS;
  const INT4 blockStart = selection ? TerLineToPos(t.BlockFirstLine, t.BlockStartColumn) : 0;
  const INT4 blockEnd = selection ? TerLineToPos(t.BlockLastLine, t.BlockEndColumn) : 0;
  const INT4 modified = t.TextModified;

  t.WidthCacheFirst = first;
  t.WidthCacheLast = first - 1;
  INT4 line = first;
  INT4 visited = 0;
  do {
    const Gathered para = TerWrapGather(line, most);
    const INT4 written = TerWrapSplit(line, para);
    if (written < 0) break;
    line += written;
    visited += written;
  } while (request == 3 && visited < count && line < t.LineCount);

  // The caret back at its place in the text; after a paragraph mark that ends a
  // line it goes to the next line (opened when there is none).
  TerPosToLine(caret, t.CaretLine, t.CaretColumn);
  if (caretAfterMark && t.CaretColumn >= t.LineLength[t.CaretLine] && EndsWithMark(t.CaretLine)) {
    if (t.CaretLine + 1 >= t.LineCount && TerWrapMoveLines(t.CaretLine + 1, 1) == 1) {
      const INT4 added = t.CaretLine + 1;
      if (LineAlloc(added, 0, 1)) t.LinePtr[added][0] = g.ParaMarkChar;
      t.LineFontId[added] = static_cast<BYTE>(t.TypingFontId);
      t.LineParaId[added] = t.LineParaId[t.CaretLine];
    }
    if (t.CaretLine + 1 < t.LineCount) {
      ++t.CaretLine;
      t.CaretColumn = 0;
    }
  }
  t.CaretColumn = std::min(t.CaretColumn, t.LineLength[t.CaretLine]);
  t.CaretRow = t.CaretLine - t.TopLine;
  if (t.CaretRow < 0 || t.CaretRow >= t.WindowRows) {
    t.TopLine = std::max(0, t.CaretLine - t.WindowRows / 2);
    t.CaretRow = t.CaretLine - t.TopLine;
  }
  if (selection) {
    TerPosToLine(blockStart, t.BlockFirstLine, t.BlockStartColumn);
    TerPosToLine(blockEnd, t.BlockLastLine, t.BlockEndColumn);
  }
  t.PaintScope = 3;
  t.TextModified = modified;
  t.KeyWaiting = 0;
}
