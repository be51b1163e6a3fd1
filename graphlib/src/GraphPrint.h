// Graph printing: one or several graph windows printed directly (the drawing
// library's printer driver draws each graph onto the page) or through enhanced
// metafiles played onto the page, with the page layout of each path.
#pragma once
#include <windows.h>

#include <vector>

#include "qvxtypes.h"

// The printer's page as its device capabilities give it, in device pixels.
struct PrintPage {
  INT4 horzRes = 0, vertRes = 0;          // the printable area
  INT4 physWidth = 0, physHeight = 0;     // the paper; 0 when unknown
  INT4 offsetX = 0, offsetY = 0;          // the unprintable border at the left and top
  INT4 logPixelsX = 0, logPixelsY = 0;
  INT4 aspectX = 1, aspectY = 1;
};
PrintPage mGraphPrintPage(HDC printer);

// The drawing library's subscreen (left, right, bottom, top in -1 to 1) for direct
// printing: the graph's aspect fitted into the page less 12.7 mm margins from
// every edge of the paper (less the unprintable border, never negative) and
// centred there; the whole page when the paper's size is unknown.
struct PrintSubscreen {
  float left, right, bottom, top;
};
PrintSubscreen mGraphPrintSubscreen(const PrintPage& page, float aspect);

// The rectangle (device pixels of the printable area) a graph's metafile is
// played into: the printable width at the graph's aspect, centred vertically; when
// that is taller than the page, the page's height at the aspect, centred
// horizontally.
RECT mGraphPrintMetafileRect(const PrintPage& page, float aspect);

// Prints the graph windows as one job: the print dialog at most once (for the
// first), the later graphs on the printer chosen for the first. False when the
// dialog was cancelled or no printer could be had.
bool mGraphPrint(const std::vector<MHWND>& windows, bool showDialog);
