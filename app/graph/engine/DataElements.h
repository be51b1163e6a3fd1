// The data elements that the graph elements draw for the engine's commands: the
// connect (item 52), project (55), area (57) and lowess (39) lines and the bars (70). The elements
// build on the engine, so the engine's commands reach their readers and drawers
// through this interface, which the elements install at start-up. Until they do,
// the default refuses each subcommand with message 49 and draws nothing (see
// qvxservice.h for replacing it).
#pragma once
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

// One grouping variable of a data element, as the elements resolve it: its values
// are the work-area words place + 1 .. place + count (per point of the element),
// or, with place 0, the worksheet column `column` itself; width is the text width
// of the variable's values (0 numeric).
struct ElementGroupVariable {
  INT4 place = 0, column = 0, count = 0, width = 0;
};
// The resolved grouping variables and, for histograms, the legend's row maps (see
// LegendGrouping::rowMaps; 0 otherwise).
struct ElementGroupData {
  std::vector<ElementGroupVariable> variables;
  INT4 extra = 0;
};

class GraphDataElements {
 public:
  virtual ~GraphDataElements() = default;
  // Reads the element's subcommand line and its sub-subcommands into a request
  // item of the code; orderAllowed 1 admits ORDER.
  virtual void read(INT4 code, INT4 orderAllowed, INT4& errflag, INT4& endflag, WorkArea& WORK);
  // Draws the item of the code that the item loader loaded, for the current panel.
  virtual void draw(INT4 code, WorkArea& WORK) { (void)code, (void)WORK; }
  // Resolves the c grouping columns of an element (their numbers the integers at
  // columnList + 1 onward) for the current graph; the default takes each from the
  // worksheet.
  virtual void groupData(INT4 c, INT4 columnList, ElementGroupData& out, WorkArea& WORK);
  // Draws panel k of a composed boxplot (CARUNBOXP) or chart (CARUNCHAR); the
  // default records message 49.
  virtual void drawBoxplot(INT4 panel, WorkArea& WORK);
  virtual void drawChart(INT4 panel, WorkArea& WORK);
};
GraphDataElements& mGraphDataElements();
void mSetGraphDataElements(GraphDataElements* elements);  // nullptr restores the default

// The c grouping columns (numbers at columnList + 1 onward) read from the worksheet.
void mWorksheetGroupData(INT4 c, INT4 columnList, ElementGroupData& out, WorkArea& WORK);

// Builds the group index (GRPMAK, stable) of points(1..n), distinct numbers from 1
// to rows (the element's number of points), by the resolved grouping variables;
// GRPMAK leaves the points in ascending cell order. False on a failure.
bool mElementGroupIndex(const ElementGroupData& data, INT4* points, INT4 n, INT4 rows, INT4& cells, INT4& index,
                        WorkArea& WORK);
