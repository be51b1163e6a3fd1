// What the access layer tells and asks the data editor's windows: a column's data
// changed, the data window's grid is brought up to date after a command, and the
// data windows take the editor's settings again.
//
// Without a data editor there is nobody to tell: the notices do nothing, no cell is
// active, the display is not compressed and no column is on screen. The program
// installs the data editor's answers at start-up (shell/AccessLayerServices.h);
// tests observe the notices by installing a DataWindowNotices of their own.
#pragma once
#include "qvxtypes.h"

class DataWindowNotices {
 public:
  virtual ~DataWindowNotices() = default;
  // Column c of the current worksheet changed.
  virtual void columnChanged(INT4 /*c*/) {}
  // The grid's cell editor is open on a cell of column c.
  virtual MBOOL cellActiveInColumn(INT4 /*c*/) { return MFALSE; }
  // The compressed display (empty columns hidden) is on.
  virtual MBOOL isCompressed() { return MFALSE; }
  // Locates column c on screen (the refresh reads its position before repainting it).
  virtual void locateColumn(INT4 /*c*/) {}
  virtual void placeCellEditor() {}        // re-places the cell editor on the active cell
  virtual void repaintColumn(INT4 /*c*/) {}  // repaints column c's area of the grid
  // Repaints column c's area of the grid when the column is on screen.
  virtual void redrawColumn(INT4 /*c*/) {}
  // Stores the current worksheet's data extent as the one the grid is laid out for.
  virtual void storeDataExtent() {}
  // Repaints the whole grid, rebuilds the compressed display's mapping, sets the
  // scroll ranges and shows the cell editor again.
  virtual void relayoutGrid() {}
  // Redraws the current data window, with its layout recomputed when relayout is 1.
  virtual void redrawDataWindow(MBOOL /*relayout*/) {}
  // The data editor applies its preferences and fonts to the data windows again.
  virtual void applySettings() {}
};
DataWindowNotices& mDataWindowNotices();
void mSetDataWindowNotices(DataWindowNotices* notices);  // nullptr restores the default
