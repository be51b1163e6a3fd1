// The program's brushing settings and the exports that start, end and reset
// brushing for the graph window library, which looks them up by name: whether
// brushing is initialized, the brushing colour and its palette index, the ID
// settings of the Brushing Palette, and the number of graphs in brush mode.
#pragma once
#include <vector>

#include "graph/elements/HostExports.h"
#include "qvxtypes.h"

// Which values the Brushing Palette lists for each brushed point.
struct BrushIdSettings {
  MBOOL showRows = MTRUE;
  MBOOL showIds = MFALSE;
  std::vector<INT2> columns;  // the ID columns, by number
  INT4 lineWidth = 0;         // header length + 20
};

struct BrushingSettings {
  MBOOL initialized = MFALSE;
  UINT4 colour = 0x000000FF;  // the brushing colour (RGB as 0x00BBGGRR): red until read
  INT2 colourIndex = 2;       // its palette index: red in the colour table
  BrushIdSettings ids;
  INT4 graphsInBrushMode = 0;
};
BrushingSettings& mBrushingSettings();

// Section "Graphics" and key "BrushColor" of the preferences (string identifiers).
constexpr UINT4 kBrushColourSection = 8000;
constexpr UINT4 kBrushColourKey = 8020;

// 1 once brushing is initialized: the graph window library then offers brush
// mode and the brushing commands in its menus.
QVX_HOST_EXPORT INT4 mIsBrushingInitialized(void);
// Initialized; the default ID settings; the brushing colour read from the
// preferences, the colour in use when none is stored.
QVX_HOST_EXPORT void mInitializeBrushing(void);
// Destroys the Brushing Palette, frees every open worksheet's hit list, saves the
// colour of the brushing colour index in the preferences, forgets the ID columns;
// not initialized any more.
QVX_HOST_EXPORT void mTerminateBrushing(void);
// The default ID settings (row numbers, no ID columns) and the brushing indicator
// switched off.
QVX_HOST_EXPORT void mRestartBrushing(void);
// Sets the palette index that colours brushed markers; returns it.
QVX_HOST_EXPORT INT2 mGESetIndexBrush(INT2 index);
// 1 takes the brushing colour off every brushed row (the brushed sets stay), 0 puts
// it back on the brushed rows of every worksheet; the graph window library calls it
// around printing and copying a graph.
QVX_HOST_EXPORT void mTempRemoveBrushingPoints(INT4 flag);
// Ties these exports into the program (a host calls it once at start-up so that the
// linker keeps this module). Returns 1.
INT4 mKeepBrushingExports();
