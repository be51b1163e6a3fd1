// Rendering a graph window's tree into device contexts other than its window:
// metafiles, enhanced metafiles, off-screen bitmaps and metafile files for the
// image export.
#pragma once
#include <windows.h>

#include "qvxtypes.h"

// Renders the window's graph, made current, into the device context at the size
// of its container; false when the window is not a graph window.
bool mGraphRenderInto(MHWND window, HDC dc);
// A Windows metafile of the graph, in memory (file null) or in the named file;
// null when no metafile could be made.
HMETAFILE mGraphRenderToMetafile(MHWND window, const char* file);
// A METAFILEPICT block (anisotropic, the graph's extent) holding the metafile.
MHANDLE mGraphMetafilePict(MHWND window, HMETAFILE metafile);
// Adds "light scaling = <value>" to the open driver segment when the current
// graph's user value "light scaling" is above 0.
void mGraphApplyLightScaling();

// The print-black preferences a printer rendering applies.
struct PrintBlack {
  bool text = false;         // PrintTextBlack
  bool fillsOnWhite = false; // PrintFillsBlackOnWhite: white faces, black edges
  bool lines = false;        // PrintLinesBlack
  bool markers = false;      // PrintMarkersBlack
};
// Adds to the open printer driver segment the attribute lock and the colour of
// each print-black preference that is on.
void mGraphApplyPrintBlack(const PrintBlack& black);
// Makes "?driver/msw/printer" draw the current graph into the printer's context:
// the print-black preferences, the context and debug value, the driver options
// given, the standard technology, the subscreen, no frame, the editor grid taken
// out of the graph (mGEStashGrid 1: the caller puts it back) and the light scaling.
void mGraphSetUpPrinterDriver(HDC dc, const PrintBlack& black, UINT4 debugContext, const char* driverOptions,
                              float left, float right, float bottom, float top);
// The graph rendered for metafile printing: an enhanced metafile on the graph
// window's device context, without a frame, drawn through "?driver/msw/printer"
// with the print-black preferences. The editor grid is left out of the graph
// (mGEStashGrid 1): the printing that asked for the metafile puts it back. Null
// when the window is no graph or no metafile could be made.
HENHMETAFILE mGraphRenderPrinterMetafile(MHWND window, const PrintBlack& black);
