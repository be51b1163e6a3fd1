// The request item loader: before a drawer draws an item, GITEMLOAD resets the
// option blocks of the item's kind and copies the item's fixed values and options
// into them. W is the request with W[i] the work-area word i; the item's words
// are W[p + 1] (its code) onward, W[p + 3] its option count, W[p + 5] its first
// fixed value. A code the loader does not know, or an option its kind does not
// accept, is a request writer's fault: the assertion of module GGETDAT.
#pragma once
#include "qvxtypes.h"

// What the loader reads besides the option state, and the words of the time-series
// items it fills.
struct ItemLoaderContext {
  // The current panel (GETPANEL): work-area indexes of its data and its row counts.
  INT4 xData = 0, yData = 0, zData = 0, xRows = 0, yRows = 0;
  // A matrix plot in progress, its form (3: upper-right triangle) and axis side.
  INT4 matrixPlot = 0, matrixForm = 0, matrixAxisSide = 1;
  // The current cell's x axis label is its variable's name written across the
  // middle of the cell (a diagonal cell with names on the diagonal).
  INT4 matrixMiddleLabel = 0;
  // Time-series items: the element's two words; per time unit (second, minute,
  // hour, day, month, quarter, year, index, time stamp) the count and position of
  // its constants and its state word; the time start's count and position.
  INT4 timeElement[2] = {0, 0};
  struct Unit {
    INT4 count = 0, position = 0, state = 0;
  } units[9];
  INT4 timeStart[2] = {0, 0};
};
ItemLoaderContext& mItemLoaderContext();

void GITEMLOAD(INT4 code, INT4 p, const double* W);
