// The Brushing Palette: the program's one small modeless tool window that lists
// the brushed points of the brushed graph (one line per point, its row and ID
// values) under a one-line header. Selecting lines in it puts selection handles
// on the points in the graph. Created on first use, destroyed when brushing ends.
//
// Layout from the top: a thin title strip (a third of the caption height) drawn
// by the palette with a 12-pixel close button at its left end, the header line
// (2001) and the list (300), all in the system's fixed-pitch font. The graph
// window library reaches the exported functions by name.
#pragma once
#include "graph/elements/HostExports.h"
#include "qvxtypes.h"

struct tagMSG;

// Control identifiers of the palette.
constexpr INT4 kBrushPaletteCloseId = 10;
constexpr INT4 kBrushPaletteListId = 300;
constexpr INT4 kBrushPaletteHeaderId = 2001;

// The size and place the palette opens with: the graph window library's preferences
// (below 1: no preferred size; all 0 while the library is not loaded). Tests
// install their own (see qvxservice.h).
class BrushPalettePreferences {
 public:
  virtual ~BrushPalettePreferences() = default;
  virtual INT4 width();
  virtual INT4 height();
  virtual INT4 x();
  virtual INT4 y();
};
BrushPalettePreferences& mBrushPalettePreferences();
void mSetBrushPalettePreferences(BrushPalettePreferences* preferences);  // nullptr restores the default

// Creates the palette "Gbrushpalette" owned by the window when none exists (sized
// for that many character columns and lines unless the preferences give a size),
// else shows the existing one. Returns the list window (0 when it could not be made).
MHWND mBrushCreatePalette(MHWND owner, INT4 columns, INT4 lines);
// Creates the palette (owned by the frame, preference size) when it does not
// exist, then shows it without activating it.
QVX_HOST_EXPORT void mShowBrushPalette(void);
QVX_HOST_EXPORT void mHideBrushPalette(void);
// Destroys the palette window and forgets it.
void mBrushDestroyPalette(void);
void mBrushEnablePaletteList(void);
void mBrushDisablePaletteList(void);
// The list window, 0 while there is no palette.
MHWND mBrushPaletteList(void);
// The palette window itself, 0 while there is none.
MHWND mBrushPaletteWindow(void);
// Sets the header line above the list.
void mBrushSetPaletteHeader(const char* text);
// Makes the palette wide enough for that many characters of the fixed-pitch font
// beside the list's scroll bar, keeping its place and height.
void mBrushFitPaletteWidth(INT4 characters);

// 1 when the message is for the palette and the system's dialog handling took it
// (keyboard navigation), else 0. The program's message loops call it for every
// message.
QVX_HOST_EXPORT INT4 mIsBrushPaletteDlgMessage(struct tagMSG* message);
// Called by the graph window library's message-filter hook with the hook code and
// the message: a left press on the palette's title strip right of the close
// button becomes a press on the caption posted to the palette, so that dragging
// the strip moves the window. 1 for such a press, else 0.
QVX_HOST_EXPORT INT4 mIsBrushPaletteFilterMessage(INT4 code, struct tagMSG* message);

// What brushing does when the user changes the selection of the palette list
// (updating the selection handles of the chosen rows' points): the brushing code
// installs its routine; none installed, a selection change does nothing more.
using BrushPaletteSelectionHandler = void (*)();
void mBrushSetPaletteSelectionHandler(BrushPaletteSelectionHandler handler);

// What rebuilds the palette's lines and recolours the brushed rows (brushing's list
// builder), installed by the brushing code; the brushing dialogs ask for it after a
// change. None installed, nothing is rebuilt.
void mBrushSetPaletteRebuildHandler(BrushPaletteSelectionHandler handler);
void mBrushRebuildPalette(void);
// Unselects every line of the list and tells the selection handler, so that no
// point keeps selection handles.
void mBrushClearPaletteSelection(void);

// Ties the palette's exports into the program (see mKeepGraphHostExports). Returns 1.
INT4 mKeepBrushPaletteExports();

// The list overflow flag: set when the list reports it has no more space for a
// line; brushing reads it after filling the list and clears it.
MBOOL mBrushPaletteListOverflow(void);
void mBrushSetPaletteListOverflow(MBOOL overflow);
