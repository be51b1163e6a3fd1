// The library-wide state of qvxgraf: the host's words, the graph preferences it
// uses so far, the counters of the window table and the drawing system's debug
// value.
#pragma once
#include <string>

#include "qvxgraf.h"

struct GraphLibraryState {
  GETHUNKINFO host{};
  bool graphicsStarted = false;
  INT4 graphCount = 0;              // entries of the window table in use
  INT4 graphsSincePause = 0;        // graphs created since the last noted pause
  INT4 closesSinceReset = 0;        // graph windows closed since the drawing system was reset
  INT2 currentGraph = -1;
  double driverVersion = 0;
  UINT4 debugOn = 0;                // "HOOPS_DEBUG_ON": or-ed into every debug value
  UINT4 debugOff = 0;               // "HOOPS_DEBUG_OFF": cleared from every debug value
  std::string helpFile = "QVXAPP.HLP";
  // The host's own settings file (the notices it lets the user switch off); empty
  // means QVXAPP.INI in the running program's folder.
  std::string hostProfile;
  INT4 placement[4] = {};           // default position and size of a new graph window
  // Graph preferences, clamped to their ranges when loaded.
  INT4 maxGraphCt = 15;
  INT4 ctBetweenResets = 30;
  INT4 whenTooManyGraphs = 0;
  INT4 promptBeforeClose = 1;
  bool confirmCloseAll = true;      // ask "Close all graphs?" before closing all of them
  float minRealMemoryRequired = 2.0F;  // megabytes that must be allocatable to create a graph
  // The editing preferences the editor reads.
  bool toolPaletteVisible = true;
  bool attributePaletteVisible = true;
  bool retainToolAfterDrawing = false;
  float movementThreshold = 0.0125F;
  float selectionProximity = 0.1F;
  bool gammaCorrection = false;
  bool writeMetafileFormat = true;  // not SuppressMetafileFormat: Copy Graph offers CF_METAFILEPICT
  bool brushPaletteVisible = false; // the host's brush palette is shown in brush mode     // drivers correct gamma only when asked
  // Set at load: the next save dialog only warms the common dialogs up (it ends at
  // once as cancelled). Cleared at graphics start on every Windows but version 4,
  // and before every Save Graph As a user starts.
  bool fileDialogWarmUp = true;
  // The last Save Graph As answer: the file name and the 1-based type.
  std::string saveGraphName;
  INT4 saveGraphType = 1;
};
GraphLibraryState& mGraphLibraryState();

// Indicator flag n of the host's "General"/"IndicatorSwitch" text (read once).
bool mGetIndicatorFlag(INT4 n);
// Flag n of an indicator text: on when the text is shorter than 512 characters, n
// is below its length and character n is not '0'.
bool mIndicatorFlagOf(const std::string& text, INT4 n);
// The debug value given to a driver for the context bits (0x2000 palette, ...).
UINT4 mGraphDebugValue(UINT4 context);
// Starts the drawing system: registry values, settings source, debug value, error
// handler and aliases.
void mGraphStartDrawingSystem();
// Fits a rectangle of the aspect (height / width) into width × height pixels with
// the pixel-aspect figures ax and ay.
void mGraphFitAspect(float aspect, INT4 ax, INT4 ay, INT4& width, INT4& height);
// The solid-fill rule on the open segment: with its "SolidFill" on, face pattern
// "/" when the edge and face colours are the same index, else "solid".
void mGESolidFillRule();
