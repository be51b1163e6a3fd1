// The RTF writer: a header with the font and colour tables and the margins, then
// the lines of the range with their character and paragraph formats, cut into
// output lines of at most 100 characters (150 before a backslash, 300 at most).
#include "session/editor/TerRtf.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "session/editor/TerEditor.h"

namespace {

// Turns a range of the editor's lines into RTF, written to a file or to a global memory block for
// the clipboard. RtfWrite chooses the range and the destination, then drives an RtfDocument, which
// reads the window state and sends groups, control words and text to an RtfWriter. The writer
// gathers characters into an output line and passes finished lines on. The colour table has to be
// built before character formats are written, since these look their colours up in it. The first
// write or memory failure sets a lasting flag that stops further output.
constexpr size_t kMaxColors = 200;

// The format a run of characters is written in.
struct CharFormat {
  std::string face;
  BYTE family = 0;
  BYTE style = 0;
  COLORREF text = 0, back = 0;
  INT4 size = 0;  // half points
};

// Compares without regard to case. The sizes are compared first because this form of std::equal
// reads b for the whole length of a; the casts keep characters above 127 from reaching tolower as
// negative values.
bool SameFace(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Builds output lines and stores them. The file is used only in mode RTF_FILE, the block in the
// other modes. Growing may replace the block's handle, so the caller must take it from block()
// afterwards and not keep its own.
class RtfWriter {
 public:
  RtfWriter(INT4 mode, FILE* file, HGLOBAL block, size_t capacity)
      : mode_(mode), file_(file), block_(block), capacity_(capacity) {}

  bool failed() const { return failed_; }
  HGLOBAL block() const { return block_; }
  size_t fill() const { return fill_; }

  void BeginGroup() {
    // A brace ends a control word by itself, so the separating space still owed is dropped.
    pendingSpace_ = false;
    PutChar('{');
  }
  void EndGroup() {
    pendingSpace_ = false;
    PutChar('}');
  }
  void ControlWord(const char* word, bool withValue = false, long value = 0) {
    PutChar('\\');
    // Set only after the backslash, so that the 100-character limit may break the line before the
    // word but not inside it.
    inControl_ = true;
    for (const char* p = word; *p; ++p) PutChar(*p);
    if (withValue) {
      char digits[24];
      std::snprintf(digits, sizeof digits, "%ld", value);
      for (const char* p = digits; *p; ++p) PutChar(*p);
    }
    inControl_ = false;
    // The space is owed rather than written, because what follows decides whether it is needed:
    // \f2 followed by \froman gives "\f2 \froman", while a brace cancels it.
    pendingSpace_ = true;
  }
  void Text(const char* text, size_t length) {
    for (size_t i = 0; i < length && !failed_; ++i) {
      const char c = text[i];
      switch (c) {
        case '\\':
        case '{':
        case '}':
          // Starting a new line keeps the backslash and its character together. Without this, a
          // backslash put at position 99 would be followed by a line break, and RTF reads a
          // backslash before a line break as a paragraph end.
          FlushLine();
          PutChar('\\');
          PutChar(c);
          break;
        case '\t': ControlWord("tab"); break;
        case 12: ControlWord("page"); break;
        case 22: ControlWord("column"); break;
        default: PutChar(c); break;
      }
    }
  }
  void PutChar(char c) {
    if (failed_) return;
    if (pendingSpace_) {
      // Cleared before the space goes through this same method, which would otherwise call itself
      // without end.
      pendingSpace_ = false;
      PutChar(' ');
    }
    const size_t n = line_.size();
    // Letters and digits of a control word may pass 100: a word whose backslash lands at position
    // 99 runs on whole, and the next ordinary character opens a new line.
    if ((!inControl_ && n >= 100) || (c == '\\' && n >= 150) || n >= 300) FlushLine();
    line_.push_back(c);
  }
  void FlushLine() {
    if (failed_) return;
    // A control word's closing space stays on its line: at the start of the next
    // one it would be read as text.
    if (pendingSpace_) line_ += ' ';
    pendingSpace_ = false;
    line_ += "\r\n";
    if (mode_ == RTF_FILE) {
      if (std::fwrite(line_.data(), 1, line_.size(), file_) != line_.size()) {
        mMessageBox("Error writing to RTF file (FlushRtfLine)", nullptr, MB_OK);
        failed_ = true;
      }
    } else {
      Store();
    }
    line_.clear();
  }

 private:
  // Appends the output line to the memory block, growing it when it is full.
  void Store() {
    // The 1 is for the closing zero, which fill_ does not count, so the next line overwrites it.
    if (fill_ + line_.size() + 1 > capacity_) {
      // Grows by a quarter, or to the exact need if that is more: with capacity 1000, fill 900 and
      // a line of 102, 1003 is needed and 1250 is taken; with capacity 10 and fill 0, 103 is
      // taken.
      size_t grown = capacity_ + capacity_ / 4;
      if (grown < fill_ + line_.size() + 1) grown = fill_ + line_.size() + 1;
      HGLOBAL bigger = GlobalReAlloc(block_, grown, GMEM_MOVEABLE | GMEM_ZEROINIT);
      if (!bigger) {
        mMessageBox("Ran out of Memory.", nullptr, MB_OK);
        // A failed GlobalReAlloc leaves the old block valid, and block_ still holds it for
        // RtfWrite to free.
        failed_ = true;
        return;
      }
      block_ = bigger;
      capacity_ = grown;
    }
    auto* p = static_cast<char*>(GlobalLock(block_));
    if (!p) {
      mMessageBox("Ran out of Memory.", nullptr, MB_OK);
      failed_ = true;
      return;
    }
    std::copy(line_.begin(), line_.end(), p + fill_);
    fill_ += line_.size();
    p[fill_] = 0;
    GlobalUnlock(block_);
  }

  INT4 mode_;
  FILE* file_;
  HGLOBAL block_;
  size_t capacity_;
  size_t fill_ = 0;
  std::string line_;
  bool pendingSpace_ = false;
  bool inControl_ = false;
  bool failed_ = false;
};

// The face and family code a font entry is written with: its own when in use, else
// (a free or picture entry) the I/O style's face with that face's family.
void EntryFace(INT4 id, std::string& face, BYTE& family) {
  const TerWindowState& t = Ter();
  const TerFontEntry& e = t.TerFont[id];
  if (e.InUse && !(e.style & FS_PICTURE)) {
    face.assign(e.TypeFace, strnlen(e.TypeFace, sizeof e.TypeFace));
    // The last byte of TypeFace holds the family code, so the name must be terminated before it.
    family = static_cast<BYTE>(e.TypeFace[sizeof e.TypeFace - 1]);
    return;
  }
  const char* ioFace = t.TerArg.Fonts[FONT_IO].FaceName;
  face.assign(ioFace, strnlen(ioFace, sizeof t.TerArg.Fonts[FONT_IO].FaceName));
  BYTE pitchAndFamily = 0;
  mFontFamilyExists(t.hTerDC, face.c_str(), &pitchAndFamily);
  // The high four bits are the family, the low ones the pitch.
  family = static_cast<BYTE>(pitchAndFamily & 0xF0);
}

// The cases are the Windows family codes from FF_ROMAN (16) to FF_DECORATIVE (80).
const char* FamilyWord(BYTE family) {
  switch (family) {
    case 16: return "froman";
    case 32: return "fswiss";
    case 48: return "fmodern";
    case 64: return "fscript";
    case 80: return "fdecor";
    default: return "fnil";
  }
}

CharFormat FormatOf(INT4 id) {
  const TerFontEntry& e = Ter().TerFont[id];
  CharFormat f;
  EntryFace(id, f.face, f.family);
  f.style = e.style;
  f.text = e.TextColor;
  f.back = e.TextBkColor;
  f.size = e.PointSize * 2;
  // Raised and lowered text is written at half size: 12 points give 24 half points, then 12.
  if (e.style & (FS_SUPERSCRIPT | FS_SUBSCRIPT)) f.size /= 2;
  return f;
}

// Translates the window's tables and lines into RTF. colors_ is filled by ColorTable and read by
// ColorIndex.
class RtfDocument {
 public:
  explicit RtfDocument(RtfWriter& out) : out_(out) {}

  void FontTable() {
    const TerWindowState& t = Ter();
    out_.BeginGroup();
    out_.ControlWord("fonttbl");
    // Free entries are written too, so that an entry's number in the table equals its font id,
    // which CharFormatOf writes directly.
    for (INT4 id = 0; id < t.FontCount; ++id) {
      std::string face;
      BYTE family = 0;
      EntryFace(id, face, family);
      out_.BeginGroup();
      out_.ControlWord("f", true, id);
      out_.ControlWord(FamilyWord(family));
      out_.Text(face.c_str(), face.size());
      out_.PutChar(';');
      out_.EndGroup();
    }
    out_.EndGroup();
  }

  void ColorTable() {
    const TerWindowState& t = Ter();
    // Entry 0 stands for black and is written below as an empty entry, the reader's default
    // colour. With black on white and red on white, colors_ becomes black, white, red, and red
    // text is \cf2.
    colors_.assign(1, 0);
    const auto add = [&](COLORREF color) {
      // Colours beyond kMaxColors, entry 0 included, are left out; ColorIndex then gives 0 for
      // them.
      if (colors_.size() < kMaxColors && std::find(colors_.begin(), colors_.end(), color) == colors_.end())
        colors_.push_back(color);
    };
    for (INT4 id = 0; id < t.FontCount; ++id) {
      add(t.TerFont[id].TextColor);
      add(t.TerFont[id].TextBkColor);
    }
    out_.BeginGroup();
    out_.ControlWord("colortbl");
    out_.PutChar(';');
    for (size_t i = 1; i < colors_.size(); ++i) {
      out_.ControlWord("red", true, GetRValue(colors_[i]));
      out_.ControlWord("green", true, GetGValue(colors_[i]));
      out_.ControlWord("blue", true, GetBValue(colors_[i]));
      out_.PutChar(';');
    }
    out_.EndGroup();
  }

  void Margins() {
    const TerShared& g = TerGlobals();
    // Margins are in inches and RTF wants twips, 1440 to the inch: 0.75 becomes 1080.
    out_.ControlWord("margl", true, static_cast<long>(g.LeftMargin * 1440));
    out_.ControlWord("margr", true, static_cast<long>(g.RightMargin * 1440));
    out_.ControlWord("margt", true, static_cast<long>(g.TopMargin * 1440));
    out_.ControlWord("margb", true, static_cast<long>(g.BottomMargin * 1440));
  }

  // Writes only what differs from the font `previous`. With -1 there is none: the comparison
  // starts from no face, size 0, black text and the window's background, so face and size count as
  // changed.
  void CharFormatOf(INT4 id, INT4 previous) {
    const TerWindowState& t = Ter();
    if (id < 0 || id >= t.FontCount) return;
    CharFormat before;
    if (previous >= 0 && previous < t.FontCount) before = FormatOf(previous);
    else before.back = t.TextBkColor;
    const CharFormat now = FormatOf(id);
    const TerStyleFont& io = t.TerArg.Fonts[FONT_IO];
    // Text in the I/O style's face and size, black on the window's background and without style
    // bits, needs no comparison: one \plain replaces the separate changes.
    if (SameFace(now.face, std::string(io.FaceName, strnlen(io.FaceName, sizeof io.FaceName))) &&
        io.PointSize * 2 == now.size && now.text == 0 && t.TextBkColor == now.back && now.style == 0) {
      out_.ControlWord("plain");
      return;
    }
    if (!SameFace(now.face, before.face) || now.family != before.family) out_.ControlWord("f", true, id);
    if (now.text != before.text) out_.ControlWord("cf", true, ColorIndex(now.text));
    if (now.back != before.back) out_.ControlWord("cb", true, ColorIndex(now.back));
    if (now.size != before.size) out_.ControlWord("fs", true, now.size);
    const struct {
      BYTE bit;
      const char* word;
      long on;
    } toggles[] = {{FS_BOLD, "b", -1},        {FS_UNDERLINE, "ul", -1}, {FS_ITALIC, "i", -1},
                   {FS_STRIKE, "strike", -1}, {FS_SUPERSCRIPT, "up", 6}, {FS_SUBSCRIPT, "dn", 6}};
    for (const auto& toggle : toggles) {
      if ((now.style & toggle.bit) == (before.style & toggle.bit)) continue;
      if (now.style & toggle.bit) out_.ControlWord(toggle.word, toggle.on >= 0, toggle.on);
      else out_.ControlWord(toggle.word, true, 0);
    }
  }

  void ParaFormatOf(INT4 id, INT4 previous) {
    const TerWindowState& t = Ter();
    if (id < 0 || id >= t.ParaCount) return;
    if (previous >= 0) mMessageBox("Need to implement in RTF (1)", "Internal", MB_OK | MB_TASKMODAL);
    const INT4 flags = t.TerPara[id].flags;
    if (flags == 0) {
      out_.ControlWord("pard");
      return;
    }
    // Right alignment wins when both flags are set.
    if (flags & PF_RIGHT) out_.ControlWord("qr");
    else if (flags & PF_CENTER) out_.ControlWord("qc");
    if (flags & PF_DOUBLE) out_.ControlWord("sl", true, -480);
  }

  // The lines first..last, from startColumn of the first line to before endColumn
  // of the last (-1: the line's end).
  void Lines(INT4 first, INT4 last, INT4 startColumn, INT4 endColumn) {
    const TerWindowState& t = Ter();
    const char paraMark = TerGlobals().ParaMarkChar;
    // Font 0 and paragraph format 0 count as already written, so RtfWrite must send both before
    // calling this.
    INT4 lastFont = 0, lastPara = 0;
    for (INT4 line = first; line <= last && !out_.failed(); ++line) {
      const INT4 para = t.LineParaId[line];
      if (para != lastPara) {
        ParaFormatOf(para, lastPara);
        lastPara = para;
      }
      const INT4 font = t.LineFontId[line];
      const bool picture = font < t.FontCount && (t.TerFont[font].style & FS_PICTURE);
      const INT4 from = line == first ? std::min(startColumn, t.LineLength[line]) : 0;
      const INT4 to = line == last && endColumn >= 0 ? std::min(endColumn, t.LineLength[line]) : t.LineLength[line];
      const char* text = t.LinePtr[line];
      INT4 c = from;
      while (c < to) {
        // Checked inside the loop, so a line with no characters to write causes no font change.
        if (font != lastFont) {
          CharFormatOf(font, lastFont);
          lastFont = font;
        }
        if (text[c] == paraMark) {
          out_.ControlWord("par");
          ++c;
        } else if (text[c] == 18) {
          out_.ControlWord("intbl");
          out_.ControlWord("row");
          ++c;
        } else {
          // The run starts with the character at c, already known to be neither mark, so each pass
          // moves forward.
          INT4 end = c + 1;
          while (!picture && end < to && text[end] != paraMark && text[end] != 18) ++end;
          out_.Text(text + c, static_cast<size_t>(end - c));
          c = end;
        }
      }
      // Without word wrap each line is a paragraph of its own; with it, only the paragraph marks
      // in the text end one.
      if (!t.TerArg.WordWrap) out_.ControlWord("par");
    }
  }

 private:
  long ColorIndex(COLORREF color) const {
    const auto at = std::find(colors_.begin(), colors_.end(), color);
    return at == colors_.end() ? 0 : static_cast<long>(at - colors_.begin());
  }

  RtfWriter& out_;
  std::vector<COLORREF> colors_;
};

}  // namespace

// A null window keeps the current one. The result is 0 when output could not begin: no selection
// for the clipboard, a blank file name, a file that does not open, or no memory.
INT4 RtfWrite(HWND window, INT4 mode, const char* fileName) {
  if (window) TerSelectWindow(window);
  TerWindowState& t = Ter();
  // The clipboard takes only a selection; a file gets the whole text when there is no selection or
  // TerCheckBlock rejects it.
  const bool selection = t.BlockKind != BLOCK_NONE && (mode == RTF_CLIPBOARD || TerCheckBlock());
  INT4 first = 0, last = t.LineCount - 1, startColumn = 0, endColumn = -1;
  if (selection) {
    first = std::min(t.BlockFirstLine, t.BlockLastLine);
    last = std::max(t.BlockFirstLine, t.BlockLastLine);
    // Other kinds of selection are written as whole lines.
    if (t.BlockKind == BLOCK_CHARS) {
      startColumn = t.BlockStartColumn;
      endColumn = t.BlockEndColumn;
    }
  } else if (mode == RTF_CLIPBOARD) {
    return 0;
  }

  FILE* file = nullptr;
  HGLOBAL block = nullptr;
  size_t capacity = 0;
  if (mode == RTF_FILE) {
    std::string name = fileName ? fileName : "";
    const size_t begin = name.find_first_not_of(" \t");
    // Cuts blanks and tabs at both ends: for two blanks, "a.rtf" and a blank, begin is 2, the last
    // kept position 6 and the length 5.
    name = begin == std::string::npos ? "" : name.substr(begin, name.find_last_not_of(" \t") - begin + 1);
    if (name.empty()) return 0;
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    DeleteFileA(name.c_str());
    // Binary mode, because the lines carry their own carriage returns; text mode would add a
    // second one.
    file = std::fopen(name.c_str(), "wb");
    if (!file) return 0;
  } else {
    size_t total = 0;
    for (INT4 line = first; line <= last; ++line) total += static_cast<size_t>(t.LineLength[line]) + 2;
    // A first guess of the text plus half again for control words, ten lines of 80 giving 820 and
    // then 1230; Store enlarges the block if that is too little.
    capacity = std::max<size_t>(total * 3 / 2, 1);
    // The clipboard requires a movable block.
    block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, capacity);
    if (!block) {
      mMessageBox("Ran out of memory for output (RtfWrite).", nullptr, MB_OK);
      return 0;
    }
  }

  const HCURSOR previousCursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  RtfWriter out(mode, file, block, capacity);
  RtfDocument document(out);
  out.BeginGroup();
  out.ControlWord("rtf", true, 1);
  out.ControlWord("ansi");
  document.FontTable();
  document.ColorTable();
  document.Margins();
  document.CharFormatOf(0, -1);
  document.ParaFormatOf(0, -1);
  document.Lines(first, last, startColumn, endColumn);
  out.EndGroup();
  // The last output line is still held in the writer and would be lost without this.
  out.FlushLine();

  if (mode == RTF_FILE) {
    std::fclose(file);
  } else if (out.failed()) {
    GlobalFree(out.block());
  } else if (!SetClipboardData(TerGlobals().RtfClipFormat, out.block())) {
    GlobalFree(out.block());
  }
  SetCursor(previousCursor ? previousCursor : LoadCursor(nullptr, IDC_ARROW));
  t.TextModified = 0;
  return 1;
}
