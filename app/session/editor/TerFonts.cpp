// The font/picture table: finding or making an entry for a face, size and style,
// making and measuring the system font, freeing and compacting entries, the style
// fonts' dialog and the character-style commands.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "session/editor/TerEditor.h"
#include "session/editor/TerServices.h"

namespace {

// Keeps one table of fonts and pictures that text lines refer to by number through LineFontId, so
// a look is changed by giving a line another number. Requests for a face, size and style go
// through TerFindOrCreateFont, which returns an equal entry or takes a slot from TerAllocFontSlot
// and has TerCreateFont make and measure the system font. A full table is compacted, which
// renumbers lines, so a font number held elsewhere may go stale. SelectedFont records what the
// window's context holds, and must be kept in step before a font is deleted.
bool SameFont(const TerFontEntry& e, const char* face, INT4 size, BYTE style) {
  return std::strcmp(e.TypeFace, face) == 0 && e.PointSize == size && e.style == style;
}

// Copies a face name, cut to what the buffer holds with its terminator.
void CopyFace(char* destination, size_t size, const char* face) {
  // A null face gives an empty string. The size must be at least 1, since the terminator is
  // written in any case; with size 4, "Arial" becomes "Ari".
  size_t n = 0;
  for (; face && face[n] && n + 1 < size; ++n) destination[n] = face[n];
  destination[n] = 0;
}

void SetFace(TerFontEntry& e, const char* face) { CopyFace(e.TypeFace, sizeof e.TypeFace, face); }

struct FamilyFound {
  bool found = false;
  BYTE charSet = 0;
  BYTE pitchAndFamily = 0;
};

// Returning 0 stops the enumeration, so the first match decides the character set and pitch.
int CALLBACK FirstFamily(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM param) {
  auto* found = reinterpret_cast<FamilyFound*>(param);
  found->found = true;
  found->charSet = font->lfCharSet;
  found->pitchAndFamily = font->lfPitchAndFamily;
  return 0;
}

// Compacts the table: duplicates of earlier entries and entries no line uses are
// freed. Entry 0 is kept. True when something was freed.
bool CompactFonts() {
  TerWindowState& t = Ter();
  INT4 map[MAX_TER_FONTS];
  bool used[MAX_TER_FONTS] = {};
  map[0] = 0;
  for (INT4 i = 1; i < MAX_TER_FONTS; ++i) {
    // The search runs up to the entry itself, so it stops at the earliest equal entry. That one
    // maps to itself, and a single lookup in the map is therefore final. Pictures are never
    // merged.
    map[i] = i;
    const TerFontEntry& e = t.TerFont[i];
    if (!e.InUse || (e.style & FS_PICTURE)) continue;
    for (INT4 j = 0; j <= i; ++j) {
      const TerFontEntry& f = t.TerFont[j];
      if (f.InUse && !(f.style & FS_PICTURE) && SameFont(f, e.TypeFace, e.PointSize, e.style)) {
        map[i] = j;
        break;
      }
    }
  }
  // Lines are moved to the surviving numbers before anything is freed; otherwise a line could
  // point at a cleared entry.
  for (INT4 line = 0; line < t.LineCount; ++line) {
    t.LineFontId[line] = static_cast<BYTE>(map[t.LineFontId[line]]);
    used[t.LineFontId[line]] = true;
  }
  bool freed = false;
  for (INT4 i = 1; i < MAX_TER_FONTS; ++i) {
    if (t.TerFont[i].InUse && (map[i] != i || !used[i])) {
      TerFreeFontEntry(i);
      freed = true;
    }
  }
  return freed;
}

}  // namespace

// Only forgets the handles. Whatever the entry owns must have been released first, as
// TerFreeFontEntry does, or it leaks.
void TerClearFontEntry(INT4 fontId) {
  TerFontEntry& e = Ter().TerFont[fontId];
  e.hFont = nullptr;
  e.PointSize = 0;
  e.style = 0;
  e.hBM = nullptr;
  e.ImageSize = e.InfoSize = 0;
  e.hImage = e.hInfo = nullptr;
  e.InUse = 0;
  e.TypeFace[0] = 0;
}

void TerFreeFontEntry(INT4 fontId) {
  TerWindowState& t = Ter();
  TerFontEntry& e = t.TerFont[fontId];
  if (!e.InUse) return;
  if (e.style & FS_PICTURE) {
    if (e.hBM) DeleteObject(e.hBM);
    if (e.hImage) mFree(e.hImage);
    if (e.hInfo) mFree(e.hInfo);
  } else if (e.hFont) {
    // GDI does not reliably delete a font that is still selected into a context, so the stock font
    // takes its place first.
    if (t.SelectedFont == e.hFont) {
      SelectObject(t.hTerDC, GetStockObject(SYSTEM_FONT));
      t.SelectedFont = nullptr;
    }
    DeleteObject(e.hFont);
  }
  TerClearFontEntry(fontId);
}

// Holes are reused first, then the table grows, then it is compacted and searched again. The loop
// ends because a successful CompactFonts leaves at least one hole. The slot comes back with InUse
// still 0, so the caller must fill it before asking for another; an abandoned slot needs no
// release.
INT4 TerAllocFontSlot() {
  TerWindowState& t = Ter();
  for (;;) {
    for (INT4 i = 0; i < t.FontCount; ++i) {
      if (!t.TerFont[i].InUse) {
        TerClearFontEntry(i);
        return i;
      }
    }
    if (t.FontCount < MAX_TER_FONTS) {
      TerClearFontEntry(t.FontCount);
      return t.FontCount++;
    }
    if (!CompactFonts()) {
      mMessageBox("Ran Out of Font/Picture Table", nullptr, MB_OK);
      return -1;
    }
  }
}

// Gives the number a line should use and leaves the entry at fontId as it is, since other lines
// may share it. A picture keeps its number, and so does a font when the table is full, so the
// caller can store the result unchecked.
INT4 TerFindOrCreateFont(INT4 fontId, const char* face, INT4 pointSize, BYTE style) {
  TerWindowState& t = Ter();
  if (t.TerFont[fontId].style & FS_PICTURE) return fontId;
  if (SameFont(t.TerFont[fontId], face, pointSize, style)) return fontId;
  for (INT4 i = 0; i < t.FontCount; ++i) {
    const TerFontEntry& e = t.TerFont[i];
    if (e.InUse && !(e.style & FS_PICTURE) && SameFont(e, face, pointSize, style)) return i;
  }
  const INT4 slot = TerAllocFontSlot();
  if (slot < 0) return fontId;
  TerFontEntry& e = t.TerFont[slot];
  e.InUse = 1;
  SetFace(e, face);
  e.PointSize = pointSize;
  e.style = style;
  // A failure is only reported: the slot stays in use with its face, size and style, and
  // TerRecreateFonts can try it again.
  if (!TerCreateFont(t.hTerDC, slot)) mMessageBox("Unable to Create Font.", nullptr, MB_OK);
  // TerCreateFont leaves the new font selected for measuring, so the default font is put back and
  // SelectedFont follows.
  if (t.DefaultFontHandle) {
    SelectObject(t.hTerDC, t.DefaultFontHandle);
    t.SelectedFont = t.DefaultFontHandle;
  }
  return slot;
}

// The result is a character set, not a yes or no: 0 is a valid answer for a family that exists,
// and 255 with pitch 0 means that neither context knows the face.
INT4 mFontFamilyExists(HDC hDC, const char* face, BYTE* pitchAndFamily) {
  FamilyFound found;
  if (hDC) EnumFontFamiliesA(hDC, face, FirstFamily, reinterpret_cast<LPARAM>(&found));
  if (!found.found && hDC != Ter().hTerDC && Ter().hTerDC)
    EnumFontFamiliesA(Ter().hTerDC, face, FirstFamily, reinterpret_cast<LPARAM>(&found));
  if (!found.found) {
    found.charSet = 255;
    found.pitchAndFamily = 0;
  }
  if (pitchAndFamily) *pitchAndFamily = found.pitchAndFamily;
  return found.charSet;
}

INT4 TerCreateFont(HDC hDC, INT4 fontId) {
  TerWindowState& t = Ter();
  TerFontEntry& e = t.TerFont[fontId];
  if (e.style & FS_PICTURE) return 1;
  if (!hDC) return 0;
  // Points become pixels at 72 to the inch: 12 points at 96 pixels per inch give 16. A superscript
  // or subscript is made at half of that, 8, but keeps 16 as its line height.
  const INT4 fullHeight = e.PointSize * GetDeviceCaps(hDC, LOGPIXELSY) / 72;
  e.Height = fullHeight;
  const bool shifted = (e.style & (FS_SUPERSCRIPT | FS_SUBSCRIPT)) != 0;
  const INT4 pixelHeight = shifted ? fullHeight / 2 : fullHeight;
  BYTE pitch = 0;
  const BYTE charSet = static_cast<BYTE>(mFontFamilyExists(hDC, e.TypeFace, &pitch));
  if (e.hFont) {
    SelectObject(t.hTerDC, GetStockObject(SYSTEM_FONT));
    if (t.SelectedFont == e.hFont) t.SelectedFont = nullptr;
    DeleteObject(e.hFont);
    e.hFont = nullptr;
  }
  // The negative height asks for a character height without internal leading, which is what a
  // point size measures.
  e.hFont = CreateFontA(-pixelHeight, 0, 0, 0, (e.style & FS_BOLD) ? 700 : 400, (e.style & FS_ITALIC) ? 1 : 0,
                        (e.style & FS_UNDERLINE) ? 1 : 0, (e.style & FS_STRIKE) ? 1 : 0, charSet,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DRAFT_QUALITY, pitch, e.TypeFace);
  if (!e.hFont) return 0;
  if (!SelectObject(hDC, e.hFont)) return 0;
  if (hDC == t.hTerDC) t.SelectedFont = e.hFont;
  TEXTMETRICA metrics;
  if (!GetTextMetricsA(hDC, &metrics) || metrics.tmAscent == 0) return 0;
  INT widths[256];
  if (!GetCharWidthA(hDC, 0, 255, widths)) std::fill(std::begin(widths), std::end(widths), metrics.tmAveCharWidth);
  // The overhang that GDI adds to synthesized bold or italic is taken off, so that widths add up
  // along a run of text.
  for (int c = 0; c < 256; ++c) e.CharWidth[c] = widths[c] - metrics.tmOverhang;
  if (!shifted) {
    e.Height = metrics.tmHeight;
    e.BaseHeight = metrics.tmAscent;
  } else {
    // Scales the small font's ascent back to the full height. With a full height of 16, tmHeight
    // 10 and ascent 8, r is 1.6: a superscript gets ceil(12.8) = 13, a subscript floor(12.8 - 6) =
    // 6.
    const double r = static_cast<double>(fullHeight) / std::max(static_cast<LONG>(1), metrics.tmHeight);
    if (e.style & FS_SUPERSCRIPT)
      e.BaseHeight = static_cast<INT4>(std::ceil(metrics.tmAscent * r));
    else
      e.BaseHeight = static_cast<INT4>(std::floor(metrics.tmAscent * r - (r - 1) * metrics.tmHeight));
  }
  return 1;
}

// Remakes each entry in use for the given context, since heights and widths depend on its
// resolution. One failure is reported and the rest still follow; the result is 1 regardless.
INT4 TerRecreateFonts(HDC hDC) {
  TerWindowState& t = Ter();
  for (INT4 i = 0; i < t.FontCount; ++i) {
    TerFontEntry& e = t.TerFont[i];
    if (!e.InUse) continue;
    if (e.style & FS_PICTURE) {
      TerRealizePicture(hDC, i);
    } else if (!TerCreateFont(hDC, i)) {
      char text[96];
      std::snprintf(text, sizeof text, "Unable to Create Font: %s, Point Size: %d", e.TypeFace,
                    static_cast<int>(e.PointSize));
      mMessageBox(text, nullptr, MB_OK);
    }
  }
  return 1;
}

INT4 TerRestyleFont(INT4 fontId, BYTE bits, INT4 on) {
  const TerFontEntry& e = Ter().TerFont[fontId];
  if (e.style & FS_PICTURE) return fontId;
  BYTE style = e.style;
  if (on) {
    style |= bits;
    // Superscript and subscript exclude each other, so switching one on removes the other: bold
    // subscript plus superscript becomes bold superscript.
    if (bits & FS_SUPERSCRIPT) style &= static_cast<BYTE>(~FS_SUBSCRIPT);
    if (bits & FS_SUBSCRIPT) style &= static_cast<BYTE>(~FS_SUPERSCRIPT);
  } else {
    style &= static_cast<BYTE>(~bits);
  }
  // The face is copied because TerFindOrCreateFont may compact the table and clear this very entry
  // before it reads the name.
  char face[32];
  std::strcpy(face, e.TypeFace);
  return TerFindOrCreateFont(fontId, face, e.PointSize, style);
}

INT4 TerWithChosenFace(INT4 fontId) {
  const TerFontEntry& e = Ter().TerFont[fontId];
  if (e.style & FS_PICTURE) return fontId;
  return TerFindOrCreateFont(fontId, TerGlobals().LastChosenFace, TerGlobals().LastChosenSize, e.style);
}

INT4 TerSetCharStyle(BYTE bits, INT4 on) {
  TerWindowState& t = Ter();
  TerSetModified();
  if (t.BlockKind == BLOCK_LINES || t.BlockKind == BLOCK_CHARS) {
    const INT4 first = std::min(t.BlockFirstLine, t.BlockLastLine);
    const INT4 last = std::min(std::max(t.BlockFirstLine, t.BlockLastLine), t.LineCount - 1);
    // The font number is read afresh for each line, as a compaction during the loop can renumber
    // the lines still to come.
    for (INT4 line = first; line <= last; ++line)
      t.LineFontId[line] = static_cast<BYTE>(TerRestyleFont(t.LineFontId[line], bits, on));
    t.BlockKind = BLOCK_NONE;
    t.BlockFirstLine = t.BlockLastLine = t.BlockStartColumn = t.BlockEndColumn = 0;
    TerRepaint();
    return 1;
  }
  // Without a line or character block the whole caret line is restyled, but only with the caret on
  // a character; an empty line is therefore refused.
  if (t.CaretColumn >= t.LineLength[t.CaretLine]) return 0;
  t.LineFontId[t.CaretLine] = static_cast<BYTE>(TerRestyleFont(t.LineFontId[t.CaretLine], bits, on));
  t.PaintScope = 4;
  TerPaint();
  return 1;
}

INT4 TerSelectStyleFont(INT4 fontId) {
  TerWindowState& t = Ter();
  TerFontEntry& e = t.TerFont[fontId];
  LOGFONTA font{};
  CopyFace(font.lfFaceName, LF_FACESIZE, e.TypeFace);
  font.lfHeight = -MulDiv(e.PointSize, GetDeviceCaps(t.hTerDC, LOGPIXELSY), 72);
  font.lfWeight = (e.style & FS_BOLD) ? 700 : 400;
  font.lfUnderline = (e.style & FS_UNDERLINE) ? 1 : 0;
  font.lfItalic = (e.style & FS_ITALIC) ? 1 : 0;
  CHOOSEFONTA choice{};
  choice.lStructSize = sizeof choice;
  choice.hwndOwner = t.hTerWnd;
  choice.hDC = t.hTerDC;
  choice.lpLogFont = &font;
  // The dialog counts in tenths of a point, so 12 points go in as 120. On the way back the
  // division drops a fraction: 105 becomes 10.
  choice.iPointSize = e.PointSize * 10;
  choice.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_SHOWHELP | CF_FORCEFONTEXIST;
  if (fontId == FONT_IO) choice.Flags |= CF_FIXEDPITCHONLY;
  if (!mEditorPlatform().chooseFont(choice)) return 0;
  TerShared& g = TerGlobals();
  CopyFace(g.LastChosenFace, sizeof g.LastChosenFace, font.lfFaceName);
  g.LastChosenSize = choice.iPointSize / 10;
  SetFace(e, font.lfFaceName);
  e.PointSize = g.LastChosenSize;
  // The style is rebuilt from the dialog's answer alone, so strike-out, superscript and subscript
  // bits are not carried over.
  e.style = static_cast<BYTE>((font.lfWeight >= 700 ? FS_BOLD : 0) | (font.lfUnderline ? FS_UNDERLINE : 0) |
                              (font.lfItalic ? FS_ITALIC : 0));
  e.InUse = 1;
  TerCreateFont(t.hTerDC, fontId);
  if (fontId == FONT_IO) {
    // TerCreateFont has deleted the old handle, so the default handle must be replaced at once,
    // and the window's rows measured again with the new metrics.
    t.DefaultFontHandle = e.hFont;
    SelectObject(t.hTerDC, t.DefaultFontHandle);
    t.SelectedFont = t.DefaultFontHandle;
    GetTextMetricsA(t.hTerDC, &t.IoTextMetrics);
    TerSetWindowGeometry();
    if (t.CaretRow >= t.WindowRows) {
      t.CaretRow = t.WindowRows - 1;
      t.TopLine = t.CaretLine - t.CaretRow;
    }
    TerShowCaret(TerLineHeight(t.CaretLine));
  } else if (t.DefaultFontHandle) {
    SelectObject(t.hTerDC, t.DefaultFontHandle);
    t.SelectedFont = t.DefaultFontHandle;
  }
  TerSetModified();
  if (t.BlockKind == BLOCK_LINES || t.BlockKind == BLOCK_CHARS) {
    const INT4 first = std::min(t.BlockFirstLine, t.BlockLastLine);
    const INT4 last = std::min(std::max(t.BlockFirstLine, t.BlockLastLine), t.LineCount - 1);
    for (INT4 line = first; line <= last; ++line)
      t.LineFontId[line] = static_cast<BYTE>(TerWithChosenFace(t.LineFontId[line]));
    t.BlockKind = BLOCK_NONE;
    t.BlockFirstLine = t.BlockLastLine = t.BlockStartColumn = t.BlockEndColumn = 0;
  }
  // The entry changed in place under the same number, so the cache is emptied to keep the repaint
  // from skipping text drawn in the old face.
  TerEmptyPaintCache();
  TerRepaint();
  return 1;
}
