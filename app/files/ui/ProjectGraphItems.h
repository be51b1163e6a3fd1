// The project items of graphs: graph windows and the optimization plot, each in a
// storage under "Graphs", and the saved attribute tables of graph dialogs, each in
// a stream under "UI"/"GfxDialogs".
//
// A graph window is written and read by the graph window library (its stream
// "CONTENTS"); its worksheet link by its title in the stream "LinkedWorksheet".
// The optimization plot is written and read by the optimizer, which lies above the
// file layer: it reaches it through the graph steps the program installs at
// start-up (ProjectGraphSteps).
#pragma once
#include <string>

#include "files/ui/ProjectItems.h"
#include "qvxtypes.h"

// The optimizer's share of a project: installed at start-up by the layer that
// sees both. Without it no window counts as a plot with an optimizer, and no plot
// can be read.
class ProjectGraphSteps {
 public:
  virtual ~ProjectGraphSteps() = default;
  // Whether the optimization plot in the graph window has an optimizer to store.
  virtual bool hasOptimizer(MHWND /*window*/) { return false; }
  // Writes the window's plot into the storage: 0 when written.
  virtual INT4 saveOptiPlot(IStorage* /*storage*/, MHWND /*window*/) { return 1; }
  // Reads a plot from the storage and shows it in a new graph window, which
  // becomes the current graph: 0 when done.
  virtual INT4 loadOptiPlot(IStorage* /*storage*/) { return 1; }
};
ProjectGraphSteps& mProjectGraphSteps();
void mSetProjectGraphSteps(ProjectGraphSteps* steps);  // nullptr restores the default

// A graph window.
class GraphItem : public ChildWindowItem {
 public:
  GraphItem(MHWND window, INT4 position, INT4 kind = kProjectGraph);  // captures title and placement
  GraphItem(MHWND window, const WorkSpaceEntry& record);
  INT4 Save(IStorage* root, INT4 level) override;
  INT4 Load(IStorage* root) override;
  INT4 Restore() override;
  std::string linkedWorksheet;  // the title of the worksheet the graph belongs to

 protected:
  // Opens "Graphs" and the element storage for writing (the element named from the
  // title and the position), recording message 8192 on failure.
  HRESULT OpenForWriting(IStorage* root, Held<IStorage>& graphs, Held<IStorage>& storage);
  // Opens "Graphs" and the element storage read-only, recording message 1024 on
  // failure.
  HRESULT OpenForReading(IStorage* root, Held<IStorage>& graphs, Held<IStorage>& storage);
  // Records a project message with the item's title.
  void Report(INT4 code);
};

// The optimization plot: its optimizer's stored form; no worksheet link.
class OptiPlotItem : public GraphItem {
 public:
  OptiPlotItem(MHWND window, INT4 position) : GraphItem(window, position, kProjectOptiPlot) {}
  OptiPlotItem(MHWND window, const WorkSpaceEntry& record) : GraphItem(window, record) {}
  INT4 Save(IStorage* root, INT4 level) override;
  INT4 Load(IStorage* root) override;
  INT4 Restore() override { return ChildWindowItem::Restore(); }
};

// One graph dialog's attribute table file, copied into "UI"/"GfxDialogs". The
// file's 16-bit number is kept in the placement flags, the dialog id in the show
// state.
class GfxDialogsItem : public WorkSpaceItem {
 public:
  GfxDialogsItem(const std::string& path, UINT2 number, UINT2 dialogId);
  explicit GfxDialogsItem(const WorkSpaceEntry& record);
  INT4 Save(IStorage* root, INT4 level) override;
  INT4 Load(IStorage* root) override;
  UINT2 number = 0;
  UINT2 dialogId = 0;
};

// The path of the graph dialog file of a number: the temporary folder, "qvx" and
// the number (the name only; nothing is created). "" when there is no temporary
// folder.
std::string mGraphDialogFilePath(UINT2 number);
