// The editor's two modeless palettes: the tool palette (one button per drawing
// tool) and the attribute palette (twelve cells in five groups, each opening a
// popup of owner-drawn choices), with the thread message-filter hook they share.
// The hook turns presses on their thin caption strips into caption drags and
// presses on enabled attribute cells into popup requests.
#pragma once
#include <windows.h>

#include "qvxgebook.h"

// ---------------------------------------------------------------- tool palette
INT4 mGECreateToolPalette();
void mGEShowToolPalette();
void mGEHideToolPalette();
void mGEDestroyToolPalette();
// The first button whose pressed flag is set, else 0.
INT2 mGECurrentPaletteTool();
HWND mGEToolPaletteWindow();

// ----------------------------------------------------------- attribute palette
inline constexpr int kAttributeCells = 12;
inline constexpr INT2 kGroupText = 0, kGroupMarker = 1, kGroupLine = 2, kGroupFill = 3, kGroupEdge = 4;
inline constexpr UINT kFirstPopupMessage = WM_USER + 1;  // 1025: the colour popup

INT4 mGECreateAttributePalette();
void mGEShowAttributePalette();
void mGEHideAttributePalette();
void mGEDestroyAttributePalette();
void mGEGrayAttributeGroups();
void mGEEnableAttributeGroup(INT2 group);
void mGEDrawAttributeGroup(INT2 group, INT4 enabled);
bool mGEAttributeGroupEnabled(INT2 group);
// The cell under a client point of the attribute palette, or -1.
INT4 mGEAttributeCellAt(INT4 x, INT4 y);
// The cell's client rectangle (19 x 19 pixels).
RECT mGEAttributeCellRect(INT4 cell);
// Whether a press on the cell acts (its group is enabled) and, when it does, the
// attribute class it acts on and the popup message it opens.
bool mGEAttributeCellPress(INT4 cell, INT2& cls, UINT& popupMessage);
// The attribute class of the palette's last press.
INT2 mGEPaletteAttributeClass();
void mGESetPaletteAttributeClass(INT2 cls);
// The cell of the last popup and the tick at which it closed.
INT4 mGELastPopupCell();
DWORD mGELastPopupTick();
void mGENotePopupClosed(INT4 cell, DWORD tick);
// The attribute groups of a drawing tool (gray all, then enable the tool's).
void mGEEnableToolAttributes(INT2 tool);
HWND mGEAttributePaletteWindow();

// Where a popup of `width` pixels opens beside a cell (screen rectangle): at the
// cell's top-right corner, or right-aligned at its left edge - 2 when it would
// pass the desktop's right edge - 10. `rightAligned` tells which.
POINT mGEPopupPlace(const RECT& cellOnScreen, INT4 width, INT4 desktopRight, bool& rightAligned);
// Builds, tracks and destroys the popup of the message (1025 to 1033) for the cell.
void mGEOpenPopup(HWND palette, UINT popupMessage, INT4 cell);
// Measures and draws the popups' owner-drawn items; runs a chosen item.
void mGEMeasurePopupItem(MEASUREITEMSTRUCT& item);
void mGEDrawPopupItem(const DRAWITEMSTRUCT& item);
void mGEPopupCommand(HWND palette, UINT id);

// ------------------------------------------------------ shared frame and hook
// The height of the palettes' thin caption strip: caption height / 3 + 1.
INT4 mGEStripHeight();
// Paints the strip (active or inactive caption colour, a line below it).
void mGEPaintStrip(HWND palette, HDC dc, bool active);
// Creates the 12-pixel owner-drawn close box (id 10) at the strip's left.
void mGECreateCloseBox(HWND palette);
// Draws a host bitmap, or the part of it from a source point of the given size
// (-1: to the bitmap's edge), at a place of the device context; false when the host
// has no bitmap of that name.
bool mGEDrawHostBitmap(HDC dc, const char* name, INT4 x, INT4 y, INT4 srcX = 0, INT4 srcY = 0, INT4 width = -1,
                       INT4 height = -1);
// Draws the close box: the host bitmap "bClose", or "bClosed" while it is pressed
// (a plain raised or sunken box when the host has no such bitmaps).
void mGEDrawCloseBox(const DRAWITEMSTRUCT& item);
// A palette's life: created hidden from the host's template (owned by the host
// frame, one more user of the hook) unless it exists, when it is shown without
// activation instead (1 when the window exists); shown, hidden, destroyed.
INT4 mGEOpenPaletteWindow(HWND& window, const char* templateName, DLGPROC procedure);
void mGEShowPaletteWindow(HWND window, bool show);
void mGEDestroyPaletteWindow(HWND& window);
// The palettes' own frame messages: the light grey background and the strip's
// repaint on activation changes. True when the message was one of them.
bool mGEPaletteFrameMessage(HWND palette, UINT message, WPARAM w);
// Installs the hook for one more palette, or removes it with its last user.
void mGEUsePaletteHook(bool use);
bool mGEPaletteHookInstalled();
// What the hook does with a dialog-box message: true with `out` when it is to be
// posted in place of the message (a caption drag or a popup request).
bool mGERewritePaletteMessage(const MSG& message, MSG& out);
// The host's brush palette window, when it exists.
HWND mGEBrushPaletteWindow();
INT4 mGEIsToolPaletteVisible();
INT4 mGEIsAttributePaletteVisible();
INT4 mGEIsBrushPaletteVisible();
// Stores each existing palette's normal place (and the brush palette's size) and
// visibility in the live preference record.
void mGEGetPaletteLayout();
// Shows each palette the graph's book asks for in edit mode; hides both otherwise.
void mGEShowPalettesForMode(INT2 mode, INT4 toolPalette, INT4 attrPalette);
