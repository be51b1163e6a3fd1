// Printing in word-wrap mode: the range is printed word by word and each printed
// line filled to the page's width, so paragraphs reflow to the printer's width
// whatever the window's width was.
#include <algorithm>
#include <string>
#include <vector>

#include "session/editor/TerEditor.h"
#include "session/editor/TerPrint.h"
#include "session/editor/TerServices.h"
#include "session/editor/TerWrap.h"

namespace {

// A word: a run of non-blank characters with the blanks after it, the blanks at a
// line's start, or the paragraph mark alone (which ends the paragraph).
struct Word {
  std::string text;
  INT4 width = 0;
  INT4 font = FONT_IO;
  INT4 line = 0;  // where it came from (its paragraph's formats)
  bool paraEnd = false;
};

INT4 Width(INT4 font, const std::string& text) {
  const TerFontEntry& f = Ter().TerFont[font];
  INT4 width = 0;
  for (unsigned char c : text) width += f.CharWidth[c];
  return width;
}

// The words of the range, in order; empty lines give none.
std::vector<Word> TerGetWords(INT4 firstLine, INT4 firstColumn, INT4 lastLine, INT4 lastColumn) {
  const TerWindowState& t = Ter();
  const char mark = TerGlobals().ParaMarkChar;
  std::vector<Word> words;
  for (INT4 line = firstLine; line <= lastLine; ++line) {
    const INT4 from = line == firstLine ? firstColumn : 0;
    const INT4 to = std::min(line == lastLine ? lastColumn : t.LineLength[line] - 1, t.LineLength[line] - 1);
    const char* text = t.LinePtr[line];
    const INT4 font = t.LineFontId[line];
    INT4 c = from;
    while (c <= to) {
      Word word;
      word.font = font;
      word.line = line;
      if (text[c] == mark) {
        word.paraEnd = true;
        ++c;
      } else {
        if (c == from) while (c <= to && text[c] == ' ') word.text.push_back(text[c++]);
        if (word.text.empty()) {
          while (c <= to && text[c] != ' ' && text[c] != mark) word.text.push_back(text[c++]);
          while (c <= to && text[c] == ' ') word.text.push_back(text[c++]);
        }
      }
      word.width = Width(font, word.text);
      words.push_back(std::move(word));
    }
  }
  return words;
}

}  // namespace

void TerJustify(std::string& line, INT4 font, INT4 used, INT4 available) {
  const INT4 blank = std::max(Ter().TerFont[font].CharWidth[' '], 1);
  while (!line.empty() && line.back() == ' ') {
    line.pop_back();
    used -= blank;
  }
  const INT4 free = available - used;
  if (free <= 0) return;
  INT4 extra = free / blank + ((free % blank) * 2 >= blank ? 1 : 0);
  const INT4 gaps = std::max<INT4>(static_cast<INT4>(std::count(line.begin(), line.end(), ' ')), 1);
  const INT4 each = extra / gaps, more = extra % gaps;
  std::string spread;
  INT4 gap = 0;
  for (char ch : line) {
    spread.push_back(ch);
    if (ch != ' ') continue;
    const INT4 add = each + (gap >= gaps - more ? 1 : 0);
    spread.append(static_cast<size_t>(add), ' ');
    ++gap;
  }
  line = spread;
}

void TerAlignLine(std::string& line, INT4 used, INT4 available, INT4 flags) {
  INT4 free = available - used;
  if (flags & PF_CENTER) free /= 2;
  const INT4 blank = std::max(Ter().TerFont[Ter().TypingFontId].CharWidth[' '], 1);
  if (free > 0) line.insert(0, static_cast<size_t>(free / blank), ' ');
}

INT4 TerPrintWrapped(HDC printer, INT4 firstLine, INT4 firstColumn, INT4 lastLine, INT4 lastColumn, INT4 x, INT4 y,
                     INT4 width, INT4 lastY) {
  const TerWindowState& t = Ter();
  const INT4 dpiX = GetDeviceCaps(printer, LOGPIXELSX);
  const INT4 top = y;
  const std::vector<Word> words = TerGetWords(firstLine, firstColumn, lastLine, lastColumn);
  std::vector<const Word*> pending;  // the words of the line being filled
  INT4 used = 0;
  // Prints the line being filled; false when printing is to stop.
  const auto finish = [&](bool paraEnd) -> bool {
    if (pending.empty()) return true;
    const TerParaEntry& para = t.TerPara[std::min<INT4>(t.LineParaId[pending.front()->line], t.ParaCount - 1)];
    const INT4 left = para.LeftIndentTwips * dpiX / 100, right = para.RightIndentTwips * dpiX / 100;
    const INT4 available = width - left - right;
    const INT4 font = pending.back()->font;
    std::string text;
    INT4 height = 0;
    for (const Word* w : pending) {
      text += w->text;
      height = std::max(height, TerLineHeight(w->line, nullptr));
    }
    if (TerGlobals().RightJustify && !paraEnd) {
      TerJustify(text, font, used, available);
    } else if (para.flags & (PF_CENTER | PF_RIGHT)) {
      std::string bare = text;
      while (!bare.empty() && bare.back() == ' ') bare.pop_back();
      TerAlignLine(text, Width(font, bare), available, para.flags);
    }
    if (para.flags & PF_DOUBLE) height *= 2;
    if (y + height - 1 > lastY && y != top) {
      TerNextPage(printer);
      if (TerPrintAborted()) return false;
      y = top;
    }
    const TerFontEntry& f = t.TerFont[font];
    SelectObject(printer, f.hFont);
    SetBkMode(printer, TRANSPARENT);
    std::vector<INT> dx;
    for (unsigned char c : text) dx.push_back(f.CharWidth[c]);
    while (!text.empty() && text.back() == ' ') {
      text.pop_back();
      dx.pop_back();
    }
    if (!text.empty()) ExtTextOutA(printer, x + left, y, 0, nullptr, text.data(), static_cast<UINT>(text.size()), dx.data());
    y += height;
    pending.clear();
    used = 0;
    return mEditorSessionLink().shouldPrintingContinue() != 0;
  };
  for (const Word& word : words) {
    if (word.paraEnd) {
      if (!finish(true)) return -1;
      continue;
    }
    const TerParaEntry& para = t.TerPara[std::min<INT4>(t.LineParaId[word.line], t.ParaCount - 1)];
    const INT4 available =
        width - (para.LeftIndentTwips + para.RightIndentTwips) * dpiX / 100;
    // A word that does not fit ends the line (a word wider than the line stands alone).
    INT4 fitted = word.width;
    for (INT4 i = static_cast<INT4>(word.text.size()); i > 0 && word.text[static_cast<size_t>(i) - 1] == ' '; --i)
      fitted -= t.TerFont[word.font].CharWidth[' '];
    if (!pending.empty() && used + fitted > available && !finish(false)) return -1;
    pending.push_back(&word);
    used += word.width;
  }
  if (!finish(false)) return -1;
  return y;
}
