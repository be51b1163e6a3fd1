// The text editor's model: the state of one editor window (its line table, font
// and paragraph tables, caret, selection, undo record and display words), the
// values shared by every editor window, and the limits.
//
// Every editor routine works on the current window's record, `Ter()`. Each open
// window has a record of its own, kept in one of the 8 window slots; making a
// window current (TerSelectWindow) only changes which record `Ter()` gives, so no
// state is copied between windows.
#pragma once
#include <windows.h>

#include "qvxbase.h"

// ------------------------------------------------------------------------ limits
inline constexpr int TER_MAX_WINDOWS = 8;
inline constexpr int MAX_TER_FONTS = 32;
inline constexpr int MAX_TER_PARAS = 50;
inline constexpr int TER_MAX_ROWS = 100;         // rows of the row layout; row 100 is the status line
inline constexpr int TER_PAINT_CACHE_SIZE = 200;
inline constexpr int TER_COLUMN_BLOCK_LIMIT = 200;  // lines of a column selection
inline constexpr int TER_WIDTH_CACHE_LINES = 100;   // lines whose width a reflow keeps

// ------------------------------------------------------------------- line marks
// Bits of LineMarks.
inline constexpr BYTE LM_TITLE = 1;    // the line was given the Title font
inline constexpr BYTE LM_PROMPT = 2;   // the line holds a prompt of the command language
inline constexpr BYTE LM_COMMAND = 4;  // the line where the newest command began

// ------------------------------------------------------------------ style fonts
inline constexpr int FONT_IO = 0;
inline constexpr int FONT_TITLE = 1;
inline constexpr int FONT_COMMENT = 2;

// Style bits of a font entry.
inline constexpr BYTE FS_UNDERLINE = 1;
inline constexpr BYTE FS_BOLD = 2;
inline constexpr BYTE FS_ITALIC = 4;
inline constexpr BYTE FS_STRIKE = 8;
inline constexpr BYTE FS_SUPERSCRIPT = 16;
inline constexpr BYTE FS_SUBSCRIPT = 32;
inline constexpr BYTE FS_REVERSE = 64;
inline constexpr BYTE FS_PICTURE = 128;

// Paragraph flags.
inline constexpr INT4 PF_CENTER = 1;
inline constexpr INT4 PF_RIGHT = 2;
inline constexpr INT4 PF_DOUBLE = 4;

// Selection kinds.
inline constexpr INT4 BLOCK_NONE = 0;
inline constexpr INT4 BLOCK_LINES = 1;
inline constexpr INT4 BLOCK_CHARS = 2;
inline constexpr INT4 BLOCK_COLUMNS = 3;

// ----------------------------------------------------------------- creation record
// Filled by the creator, copied into the window's state at creation and back to
// the creator when creation ends. The record once kept its handles in 32-bit
// words; here they are pointer-sized.
struct TerStyleFont {
  char FaceName[32];
  INT4 PointSize;
  BYTE Style;
};

struct TerCreateParams {
  INT4 x, y, width, height;  // window position and size in pixels
  INT4 LineCapacity;         // the most lines the window may hold
  INT4 WordWrap;             // word-wrap mode with paragraphs
  INT4 ShowHorzBar;
  INT4 ShowVertBar;
  INT4 InitialLine;          // caret line at creation, from 1; stored back at closing
  const char* FileName;      // empty for the Session window
  HINSTANCE hInst;
  HWND NotifyWindow;         // told of the first change (WM_USER + 1)
  HWND hParentWnd;
  HWND hTextWnd;             // the editor window
  DWORD style;
  TerStyleFont Fonts[3];     // FONT_IO, FONT_TITLE, FONT_COMMENT
  INT4 ShowStatusLine;
  INT4 ShowMenu;
};

// ------------------------------------------------------------------- font table
struct TerFontEntry {
  HFONT hFont;          // 0 for a picture or a free entry
  char TypeFace[32];
  INT4 PointSize;
  COLORREF TextColor;   // never changed by the editor (black)
  COLORREF TextBkColor;
  // Picture fields.
  HBITMAP hBM;          // device bitmap made for display
  INT4 ImageSize;       // bytes of the packed image
  INT4 InfoSize;        // bytes of the header with its colour table (104)
  MHANDLE hImage;
  MHANDLE hInfo;
  INT4 bmHeight, bmWidth;      // pixels
  INT4 PictHeight, PictWidth;  // points
  INT4 Height;          // line height in pixels
  INT4 BaseHeight;      // base line in pixels
  BYTE style;
  INT4 InUse;
  INT4 CharWidth[256];  // pixels, less the font's overhang
};

// -------------------------------------------------------------- paragraph table
struct TerParaEntry {
  INT4 LeftIndent;        // pixels
  INT4 LeftIndentTwips;   // hundredths of an inch
  INT4 RightIndent;       // pixels
  INT4 RightIndentTwips;  // hundredths of an inch
  INT4 flags;
};

// ------------------------------------------------------------------ paint cache
struct TerPaintCacheEntry {
  INT4 InUse;
  MHANDLE hText;
  char* text;
  INT4 count;
  INT4 x, y;
  RECT rect;
  COLORREF TextColor, BkColor;
  INT4 FontId;
};

// --------------------------------------------------------------- window state
struct TerWindowState {
  TerCreateParams TerArg;

  // Line table: five parallel columns of LineCapacity + 1 entries each, base
  // library blocks locked for the life of the window; a line's text is a heap
  // block of LineLength + 2 bytes (none for an empty line).
  MHANDLE hLinePtr = nullptr, hLineLen = nullptr, hLineFont = nullptr, hLinePara = nullptr,
          hLineMarks = nullptr;
  char** LinePtr = nullptr;
  INT4* LineLength = nullptr;
  BYTE* LineFontId = nullptr;
  BYTE* LineParaId = nullptr;
  BYTE* LineMarks = nullptr;
  INT4 LineCount = 1;

  MHANDLE hTerFont = nullptr, hTerPara = nullptr, hPaintCache = nullptr;
  TerFontEntry* TerFont = nullptr;
  TerParaEntry* TerPara = nullptr;
  TerPaintCacheEntry* PaintCache = nullptr;
  INT4 FontCount = 0;
  INT4 ParaCount = 0;
  INT4 PaintCacheCount = 0;
  INT4 PaintCacheEnabled = 1;

  HWND hTerWnd = nullptr;
  HDC hTerDC = nullptr;
  HINSTANCE hTerInst = nullptr;
  HFONT DefaultFontHandle = nullptr;
  HFONT SelectedFont = nullptr;
  TEXTMETRICA IoTextMetrics{};
  int ScreenPixelsPerInchX = 96, ScreenPixelsPerInchY = 96;

  // Caret and window.
  INT4 CaretLine = 0, CaretColumn = 0, CaretRow = 0, TopLine = 0;
  INT4 CaretHeight = 0;

  // Display geometry (pixels unless said otherwise).
  RECT ClientRect{}, TextRect{};
  INT4 WindowColumns = 1, WindowRows = 1;
  INT4 GeometryRows = 1;  // WindowRows as the geometry gives it, before tall rows lower it
  INT4 TerWinWidth = 0, TextHeight = 0, HorzOrigin = 0;
  INT4 HorzScrollPos = -1, VertScrollPos = -1;
  INT4 RowTop[TER_MAX_ROWS + 1]{};
  INT4 RowHeight[TER_MAX_ROWS]{};
  INT4 RowIndent[TER_MAX_ROWS]{};
  INT4 PaintScope = 3;
  INT4 StatusRowX = 0, StatusColX = 0, StatusLineX = 0;

  // Selection.
  INT4 BlockKind = BLOCK_NONE;
  INT4 BlockFirstLine = 0, BlockLastLine = 0, BlockStartColumn = 0, BlockEndColumn = 0;
  INT4 BlockExtending = 0;
  INT4 PaintedOnce = 0;

  // Modification.
  INT4 TextModified = 0;
  INT4 ModifyNotified = 0;

  // Undo record, one edit deep.
  MHANDLE UndoText = nullptr;
  MHANDLE UndoFonts = nullptr;
  INT4 UndoStartPos = 0, UndoEndPos = 0;
  INT4 UndoAvailable = 0;
  char UndoKind = 0;
  INT4 UndoPairPending = 0;
  INT4 UndoSuspended = 0;  // deletions made now are not recorded

  // Colours and brushes.
  COLORREF TextColor = 0, TextBkColor = 0, HiliteTextColor = 0, HiliteBkColor = 0;
  COLORREF StatusTextColor = 0, StatusBkColor = 0, CommandTextColor = 0;
  COLORREF DCTextColor = 0xFFFFFFFF, DCBkColor = 0xFFFFFFFF;  // last set on the context
  HBRUSH hBackBrush = nullptr, hStatusBrush = nullptr, hHiliteBrush = nullptr;

  UINT PrivateClipFormat = 0;

  // Prompt and typing state.
  INT4 PromptLine = -1;
  // What the last search for the prompt line saw: the command language's switch and
  // whether a marked line was found. Opening lines only shifts the lines below them,
  // so while the switch is unchanged the prompt line follows without a new search.
  INT4 PromptScanCommands = -1;
  INT4 PromptScanFound = 0;
  INT4 InputStartColumn = 0;
  INT4 TypingFontId = FONT_IO;
  INT4 WrapRequest = 0;  // word-wrap mode: 1 a character typed, 2 the caret's paragraph, 3 a full reflow
  INT4 KeyWaiting = 0;   // a typed character waits: the reflow is put off
  // Word-wrap mode: the pixel widths (without indents) of the lines the last reflow
  // wrote, for up to TER_WIDTH_CACHE_LINES lines from its first line; empty (-1)
  // after creation. Each width is kept with the line's length then, so that a line
  // edited since is measured again rather than given a stale width.
  INT4 WidthCacheFirst = -1, WidthCacheLast = -1;
  INT4 WidthCache[TER_WIDTH_CACHE_LINES] = {};
  INT4 WidthCacheLength[TER_WIDTH_CACHE_LINES] = {};
  INT4 PromptRepaint = 0;  // the prompt line moved: the next paint draws every row
  INT4 LinesSinceFullPaint = 0;  // output lines appended since the last full paint
};

// ----------------------------------------------------- values shared by windows
struct TerShared {
  INT4 MaxLineLength = 298;
  INT4 TabWidth = 4;
  INT4 PageOverlap = 1;
  INT4 EnterSplits = 1;
  INT4 JoinAtEdges = 1;
  char ParaMarkChar = 21;
  float LeftMargin = 0.5f, RightMargin = 0.5f, TopMargin = 0.5f, BottomMargin = 0.5f;
  INT4 RightJustify = 0;
  INT4 InsertMode = 1;
  INT4 ColumnBlockLimit = TER_COLUMN_BLOCK_LIMIT;
  char HelpFile[MAX_PATH] = "ter.hlp";
  INT4 PaintEnabled = 1;
  UINT RtfClipFormat = 0;
  INT4 ClipboardHeldOpen = 0;
  // The help the editor's dialogs call when their Help button sends this message.
  UINT DialogHelpMessage = 0;
  char DialogHelpFile[MAX_PATH] = "";
  ULONG_PTR DialogHelpContext = 0;  // the caller has the clipboard open: copying neither opens nor closes it
  HCURSOR hWaitCursor = nullptr;
  HDC hMemDC = nullptr;
  HACCEL hAccel = nullptr;
  INT4 FirstWindow = 0;
  INT4 Creating = 0;      // a window is being set up: messages go to the default procedure
  HWND CaretOwner = nullptr;
  INT4 LeftStrip = 0;     // a strip at the client area's left edge must be cleared
  INT4 Dragging = 0;      // the mouse is captured for a selection drag
  char LastChosenFace[32] = "";
  INT4 LastChosenSize = 0;
};

// The current window's state, and the shared values.
TerWindowState& Ter();
TerShared& TerGlobals();
bool TerHasCurrent();

// ------------------------------------------------------------------ window slots
// Takes a slot for a window being created (1), or 0 when all 8 are in use.
INT4 TerClaimWindowSlot();
// Makes the window's state current; an unknown or closed window keeps the current
// state after the internal error box.
void TerSelectWindow(HWND hWnd);
// Whether the window is the current one.
bool TerIsCurrent(HWND hWnd);
// Frees the current window's slot (its record stays until the next claim of the slot).
void TerReleaseSlot();
// Whether the window is an open editor window.
bool TerWindowIsOpen(HWND hWnd);
// Number of slots in use.
int TerSlotsInUse();

// -------------------------------------------------------------------- memory
char* TerHeapAlloc(size_t size);
char* TerHeapRealloc(char* block, size_t size);
void TerHeapFree(char* block);
void TerMove(void* destination, const void* source, size_t count);
void TerFillMem(void* buffer, int byte, size_t count);
INT4 TerFindSubstring(const char* text, const char* pattern);
INT4 TerFindLastSubstring(const char* text, const char* pattern, INT4 length);

// The editor's internal error box, titled "TER Internal Error"; nothing for an
// empty message.
void TerError(const char* message, INT4 code);
