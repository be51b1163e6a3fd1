// What the main program asks of the graph window library.
//
// Once the program has loaded qvxgraf.dll (mGraphLibraryInit, graph/elements/
// GraphLibraryInit.h) each entry is the library's own export: the pause note, the
// close-all answer, the restart and the placement of new graph windows. Before
// that (and in hosts that do not load it) the pause note and the placement are
// plain state, every graph window may be closed (there is none) and a restart has
// nothing to discard. Tests steer the close-all answer and the restart by
// installing a GraphWindows of their own.
#pragma once
#include <functional>

#include "qvxtypes.h"

struct IStorage;

// What the program last told the library, kept on the program's side: the pause
// note and, while the library is not loaded, the placement of new graph windows.
struct GraphLibraryNotes {
  INT4 pause = 0;
  INT4 x = 0, y = 0, width = 0, height = 0;
};
GraphLibraryNotes& mGraphLibraryNotes();

// The named export of the loaded qvxgraf.dll; nullptr while the library is not
// loaded or lacks the name. Every caller that reaches the library by name uses it.
void* mGraphLibraryExport(const char* name);
template <class Function>
Function mGraphLibraryExportAs(const char* name) {
  return reinterpret_cast<Function>(mGraphLibraryExport(name));
}

// A host that starts the library only when something first needs it (the Session
// host, whose empty run then starts no graph window library) installs the start
// here. It runs once, on the thread that installed it, when an export is asked for
// while the library is not loaded, except for the questions asked before every
// command, whose answer without the library is right (no graph window exists yet);
// the graphics pause noted so far is then handed to the library. nullptr (or an
// empty function) removes the start.
void mSetGraphLibraryStarter(std::function<void()> start);

// Tells the library whether a graphics pause is in force (0: none).
void NOTE_GRAPHICS_PAUSE(INT4 pause);
// The pause state last told.
INT4 mGraphicsPauseNoted();

// 1 when all graph windows may be closed (the user agreed, or there are none).
INT4 L_OK_TO_CLOSE_ALL_GRAPHS();

// Discards all graph windows and starts graphics again.
void mRestartGraphics();
// The placement used for new graph windows.
void mGetGraphWindowPlacement(INT4& x, INT4& y, INT4& width, INT4& height);
void mSetGraphWindowPlacement(INT4 x, INT4 y, INT4 width, INT4 height);

// 1 when the window is one of the open graph windows (0 before the library is
// loaded).
INT4 mIsGraphWindow(MHWND window);
// The editor mode of the active graph: 0 view, 1 edit, 2 brush, -1 when there is
// none (and while the library does not tell it).
INT4 mGEGetMode();

// The Data window of the worksheet the graph belongs to (the library's
// mGetAssociate; graph 0: the active graph); 0 when none, and while the library is
// not loaded.
MHWND mGetGraphAssociate(MHWND graph);
// 1 while a graph pause is in force (a graph waits for the user before the next
// command runs): the pause last told the library.
INT4 mInGraphicsPauseMode();

// The frame's graph commands and menus, each the library's own export; without the
// library there is no graph: nothing to close or manage, and the menus stay as they
// are.
// 1 when a graph window is open that Close All Graphs would close.
INT4 mAnyGraphWindowsToClose();
// Close All Graphs: asks as the preferences say, then closes every graph window.
void mCloseAllGraphWindows();
// The Manage Graphs dialog.
void mRunManageGraphs();
// Open Graph: the graph file chosen in the library's file dialog opened in a new
// graph window.
void mOpenGraphFromMenu(MHWND owner);
// The Edit and Editor popups set for the active graph.
void mGraphInitEditMenu(struct HMENU__* popup);
void mGraphInitEditorMenu(struct HMENU__* popup);

// The graph windows behind L_OK_TO_CLOSE_ALL_GRAPHS, mRestartGraphics,
// mIsGraphWindow, mGEGetMode and mGetGraphAssociate (see qvxservice.h for replacing them); the default
// asks the loaded library.
class GraphWindows {
 public:
  virtual ~GraphWindows() = default;
  virtual INT4 okToCloseAllGraphs();
  virtual void restartGraphics();
  virtual INT4 isGraphWindow(MHWND window);
  virtual INT4 editorMode();
  virtual MHWND associatedWorksheet(MHWND graph);
  // Associates the graph with a worksheet's Data window (0 clears it): 1 when done.
  virtual INT4 setAssociate(MHWND graph, MHWND worksheet);

  // What a project file asks of the library. Each answers "not done" while the
  // library is not loaded or does not export the call.
  // Writes the graph into the stream "CONTENTS" of the storage, compressed at the
  // level when it is not 0: non-zero when written.
  virtual INT4 writeToStorage(IStorage* storage, MHWND graph, INT4 level);
  // Reads the graph's native block from "CONTENTS" of the storage: non-zero when
  // read, the block (a global memory block, freed with freeBlock) in `block`.
  virtual INT4 readFromStorage(IStorage* storage, MHANDLE& block);
  // A new hidden graph window made from a native block; 0 when none was made.
  virtual MHWND createFromBlock(MHANDLE block);
  virtual void freeBlock(MHANDLE block);
  // Marks the graph window changed (1) or unchanged (0).
  virtual void setDirty(MHWND graph, INT4 dirty);
  // 1 when the window shows an optimization plot, and the plot's record (0 for
  // other graphs).
  virtual INT4 isOptiPlot(MHWND graph);
  virtual void* optiPlotRecord(MHWND graph);
  // The largest number of graph windows the preferences allow; without the
  // library, no limit is set.
  virtual INT4 maximumGraphCount();
  // The current graph window, 0 when none.
  virtual MHWND currentGraph();
  // The frame's answer to a palette message: realises the graphs' shared palette
  // unless `window` is the graphs' own container; 1 when it was realised, 0 on
  // devices without a palette, with no graph, and while the library is not loaded.
  virtual INT4 queryNewPalette(MHWND window);
};
GraphWindows& mGraphWindows();
void mSetGraphWindows(GraphWindows* windows);  // nullptr restores the default
