// The command-text emitter (see CommandEmitter.h).
#include "dialogs/CommandEmitter.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "dialogs/CommandTextSlots.h"
#include "dialogs/DialogWarnings.h"
#include "dialogs/GeneratorState.h"
#include "interp/ParsedCommand.h"
#include "qvxbase.h"

namespace {

// Writes into a slot without line breaking; the slot's refusal.
INT4 Put(INT4 slot, const std::string& text) { return mClgAppendCommandText(slot, text.c_str()); }

}  // namespace

// Splits the text at line feeds and places each piece whole, so a break falls only between pieces
// and callers choose the break points by how they cut their text. With an input width of 80, a
// piece of 10 characters at column 60 needs 60 + 2 + 10 = 72 columns, over the limit of 70, so it
// moves to a continuation line and ends at column 14. A piece wider than 70 still goes out uncut
// on a line of its own. Slots outside 0 to 2 skip all this and get the append's refusal.
INT4 mClgAddToken(INT4 slot, const char* text) {
  ClgGeneration& g = mClgGeneration();
  if (g.abort) return 1;
  if (slot < 0 || slot > 2) return mClgAppendCommandText(slot, text);
  INT4 width = g.bWideInput ? SEL_DEFIN : mParsedCommand().InputWidth;
  INT4 limit = g.bNoWrap ? width : std::min(width, kWrapColumn);
  INT4 result = 0, overflow = 0;
  bool tooLong = false;
  const std::string all(text ? text : "");
  size_t from = 0;
  while (from < all.size() && !tooLong) {
    const size_t lf = all.find('\n', from);
    const bool ended = lf != std::string::npos;
    const std::string piece = all.substr(from, ended ? lf - from : std::string::npos);
    from = ended ? lf + 1 : all.size();
    const INT4 n = static_cast<INT4>(piece.size());
    const bool closes = ended && n > 0 && (piece.back() == ';' || piece.back() == '.');
    // Two columns are kept free for a later " &". A piece that ends its line with ";" or "." can
    // have no continuation after it and may use them.
    const INT4 reserve = g.bNoWrap || closes ? 0 : 2;
    INT4 c = g.lineColumn[slot] + reserve + n;
    if (c > limit) {
      if (g.bNoWrap) {
        if (width < SEL_DEFIN) {
          overflow = c;
          // Widening lasts for the rest of the generation: later calls start from 160 columns, so
          // the width command below is written once.
          g.bWideInput = true;
          width = limit = SEL_DEFIN;
        }
        if (c > width) {
          tooLong = true;
          break;
        }
      } else {
        c = 4 + reserve + n;
        if (c > SEL_DEFIN) {  // not even a fresh line of the widest input holds it
          tooLong = true;
          break;
        }
        result += Put(slot, " &\n    ");
        g.lineColumn[slot] = 4;
        if (c > width) {
          overflow = c;
          g.bWideInput = true;
          width = SEL_DEFIN;
          limit = kWrapColumn;
        }
      }
    }
    result += Put(slot, piece);
    if (ended) {
      result += Put(slot, "\n");
      g.lineColumn[slot] = 0;
    } else {
      g.lineColumn[slot] += n;
    }
  }
  if (tooLong) {
    mClgTooLongCommandBox();
    g.abort = true;
    return 1;
  }
  // The flag set above already gives this nested call the wide limit, so the short width command
  // cannot overflow again.
  if (overflow > 0) {
    char iw[16];
    std::snprintf(iw, sizeof iw, "IW %d.\n", SEL_DEFIN);
    result += mClgAddToken(0, iw);
    g.lineColumn[0] += static_cast<INT4>(std::strlen(iw));
    mClgRestoringWidthBox();
  }
  return result;
}

// Single characters let a line break fall between any two of them. The first refusal ends the
// copy, and a count of zero or less writes nothing.
INT4 mClgAddChars(INT4 slot, const char* text, INT4 start, INT4 count) {
  for (INT4 i = 0; i < count; ++i) {
    const char piece[2] = {text[start + i], 0};
    const INT4 r = mClgAddToken(slot, piece);
    if (r) return r;
  }
  return 0;
}

// Cuts the text in front of each character that is not a letter or digit, and hands the pieces
// over one by one so that long lines can wrap there: "a+b" goes out as "a" and "+b". Empty text
// adds nothing.
INT4 mClgAddSplitText(const char* text) {
  auto alnum = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  const size_t n = std::strlen(text);
  size_t cut = 0, at = 0;
  INT4 result = 0;
  while (at <= n) {
    // A quoted part is stepped over as a whole, so a name with blanks is not split across lines.
    // Without a closing apostrophe the rest of the text is one piece.
    if (at < n && text[at] == '\'') {
      const char* close = std::strchr(text + at + 1, '\'');
      at = close ? static_cast<size_t>(close - text) + 1 : n;
    } else if (at < n) {
      ++at;
    }
    if (at >= n || !alnum(text[at])) {
      if (at > cut) result += mClgAddToken(2, std::string(text + cut, at - cut).c_str());
      if (result) return result;
      cut = at;
      if (at >= n) break;
    }
  }
  return result;
}

// Takes off one enclosing pair of the quote character, doubles those inside and encloses the
// result again: ab"c becomes "ab""c", while "ab" stays "ab". The size test keeps a lone quote
// character from being taken for a pair. The text must not be null.
INT4 mClgAddQuotedString(const char* text, char q) {
  ClgGeneration& g = mClgGeneration();
  if (g.abort) return 1;
  std::string inner(text);
  if (inner.size() >= 2 && inner.front() == q && inner.back() == q) inner = inner.substr(1, inner.size() - 2);
  std::string out(1, q);
  for (char c : inner) {
    out += c;
    if (c == q) out += q;
  }
  out += q;
  return mClgAddToken(2, out.c_str());  // one piece, under the line rules like any other
}

// Builds lines such as Name c5 = 'x' c6 = 'y' in slot 1, one entry per call and each entry a
// single piece. The last line stays open until mClgFinishCommand ends it. After 500 entries the
// line is ended and a new Name command begun.
INT4 mClgAddNameEntry(INT4 kind, INT4 number, const std::string& name) {
  ClgGeneration& g = mClgGeneration();
  const char letter = kind == 1 ? 'c' : kind == 2 ? 'K' : 'm';
  char entry[64];
  std::snprintf(entry, sizeof entry, " %c%d = '", letter, static_cast<int>(number));
  INT4 result = 0;
  if (g.nameCount >= kMaxNameEntries) {
    result += mClgAddToken(1, "\n");
    g.nameCount = 0;
  }
  if (g.nameCount == 0) result += mClgAddToken(1, "Name");
  result += mClgAddToken(1, (entry + name + "'").c_str());
  ++g.nameCount;
  return result;
}

// Enclosing apostrophes come off because mClgAddNameEntry adds its own. The kind must be 1 to 3,
// as it indexes the free numbers, and each call uses one number up.
INT4 mClgAddNewName(INT4 kind, const std::string& item) {
  ClgGeneration& g = mClgGeneration();
  std::string name = item;
  if (name.size() >= 2 && name.front() == '\'' && name.back() == '\'') name = name.substr(1, name.size() - 2);
  const INT4 number = g.nextFree[kind - 1]++;
  return mClgAddNameEntry(kind, number, name);
}

// Gives the variables consecutive suffixes from the common one: stem RESI, suffix 3 and count 2
// name RESI3 and RESI4 and return " 'RESI3'-'RESI4'". Only the Name entries are written here; the
// caller adds the returned text to the command.
INT4 mClgAddStoredNames(INT4 kind, std::string& text, const char* stem, INT4 count) {
  ClgGeneration& g = mClgGeneration();
  const INT4 s = g.commonSuffix;
  text = " '" + std::string(stem) + std::to_string(s) + "'";
  if (count > 1) text += "-'" + std::string(stem) + std::to_string(s + count - 1) + "'";
  INT4 result = 0;
  for (INT4 suffix = s; suffix < s + count && result == 0; ++suffix)
    result += mClgAddNameEntry(kind, g.nextFree[kind - 1]++, stem + std::to_string(suffix));
  return result;
}

// Copies the text between items character by character and each item, or each range of items, as
// one piece, so no line break falls inside a range.
INT4 mClgAddVariableList(std::string text, const ClgTextFilter& filter) {
  mClgResetScanner();
  ClgScanner& sc = mClgScanner();
  INT4 end = 0, result = 0, error = 0;
  bool pending = false;
  std::string piece;
  for (INT4 cls = mClgNextItem(text, error, filter); cls != CLASS_END && result == 0; cls = mClgNextItem(text, error, filter)) {
    const ClgScanToken t = sc.current();
    const std::string item = text.substr(static_cast<size_t>(t.start), static_cast<size_t>(t.length));
    // A name that no variable has yet gets its number and Name entry here, while the command
    // itself still refers to it by name.
    if (!filter.bMustExist && (cls == CLASS_NAME || cls == CLASS_QUOTEDNAME) && t.number == kNewName)
      result += mClgAddNewName(t.kind, item);
    if (!pending) {
      result += mClgAddChars(2, text.c_str(), end, t.start - end);
      piece.clear();
    } else {
      piece += "-";
      pending = false;
    }
    // Names typed without quotes, and items starting with "*", go out in apostrophes; other items
    // keep their typed form.
    piece += cls == CLASS_NAME || (!item.empty() && item[0] == '*') ? "'" + item + "'" : item;
    end = t.start + t.length;
    size_t p = static_cast<size_t>(end);
    while (p < text.size() && text[p] == ' ') ++p;
    // A dash followed by a digit is not taken as a range, since it may be a minus sign. Moving the
    // scanner past a range dash drops the blanks around it: "c1 - c5" becomes "c1-c5".
    if (p < text.size() && text[p] == '-' &&
        (p + 1 >= text.size() || text[p + 1] == ' ' || std::isalpha(static_cast<unsigned char>(text[p + 1])) || text[p + 1] == '\'')) {
      pending = true;
      sc.next = static_cast<INT4>(p + 1);
      end = static_cast<INT4>(p + 1);
    } else {
      result += mClgAddToken(2, piece.c_str());
    }
  }
  if (result == 0 && sc.next > end) result += mClgAddChars(2, text.c_str(), end, sc.next - end);
  return result;
}

INT4 mClgAddStringList(std::string text, const ClgTextFilter& filter) {
  mClgResetScanner();
  ClgScanner& sc = mClgScanner();
  INT4 result = 0, error = 0;
  for (INT4 cls = mClgNextString(text, error, filter); cls != CLASS_END && result == 0; cls = mClgNextString(text, error, filter)) {
    const ClgScanToken& t = sc.current();
    std::string token = text.substr(static_cast<size_t>(t.start), static_cast<size_t>(t.length));
    // An overlong token is reported and cut to 82 characters; the command still goes on.
    if (token.size() > 82) {
      mAssert("token.length <= sizeof( tToken ) - 1", "ClgGen", __LINE__, MFALSE, 0);
      token.resize(82);
    }
    result += mClgAddToken(2, " ");
    // Words are quoted, except the ":" of a date-time box, which must stay bare; other tokens go
    // out as typed.
    if (cls == CLASS_WORD && !(filter.flag(kFltDateTime) && token == ":")) result += mClgAddQuotedString(token.c_str(), '"');
    else result += mClgAddToken(2, token.c_str());
  }
  return result;
}
