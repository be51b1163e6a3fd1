// The graph window table of qvxgraf: one entry per open graph window, oldest
// first, with the policy that frees an entry when the table is full, the current
// graph, and the closing, releasing and removing of entries.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "qvxbase.h"

struct tagPDA;  // PRINTDLGA
struct tagCHOOSECOLORA;  // CHOOSECOLORA

// One graph window. The documented entry is eight 32-bit words; the handles are
// pointer-sized here.
struct GRAPHWIN {
  MHWND hWnd = nullptr;        // the "GraphChild" MDI child; null marks a free entry
  MHWND hContainer = nullptr;  // its "GraphContainer" child (identifier 101)
  float fAspect = 0;           // height / width of the graph
  INT4 nSerial = 0;            // names the driver segment "/driver/msw/quorvex<n>"
  INT4 bDirty = 0;
  MHANDLE hGEBook = nullptr;   // the editor book (none until the editor exists)
  INT4 bMayAutoClose = 0;
  void* pOptiPlot = nullptr;   // the host's optimization-plot object, or null
};

constexpr INT4 kGraphTableSize = 100;
using GraphTable = std::array<GRAPHWIN, kGraphTableSize>;

// The table and the state kept beside it.
struct GraphWindowState {
  std::unique_ptr<GraphTable> table;  // allocated when graphics start
  INT2 activeGraph = -1;              // the entry whose window last had the focus
  MHWND building = nullptr;           // the window being built for the engine
  bool builtNotShown = false;
  bool graphInProgress = false;
  bool pauseMode = false;             // a prompt of the library is waiting for the user
  MHWND destroying = nullptr;         // the window WM_MDIDESTROY is destroying
  INT4 serialCounter = 0;
  std::string lastGraphFile;          // title of a window when the engine has no command
  INT4 cascadeX = 0, cascadeY = 0, cascadeDx = 0, cascadeDy = 0;
  bool firstWindow = true;
};
GraphWindowState& mGraphWindowState();

// What the library asks the user. Every prompt goes through the installed one, so
// that a test answers without a click (mSetGraphPrompts(nullptr) restores the
// platform's).
class GraphPrompts {
 public:
  virtual ~GraphPrompts() = default;
  // A Retry/Cancel box titled "QUORVEX"; true for Retry.
  virtual bool retry(const char* text);
  // The TooManyGraphs wait: returns when the user chose OK; false when the host
  // has no such dialog (the search then fails instead of waiting forever).
  virtual bool tooManyGraphs();
  // A message box of the library (owner may be null); the button chosen.
  virtual INT4 message(MHWND owner, const char* text, const char* title, UINT4 style);
  // The common save dialog of Save Graph As with its types: true when a name was
  // chosen (in `name`, with the 1-based type index in `type`).
  virtual bool saveGraphFileName(MHWND owner, const char* title, std::string& name, INT4& type);
  // The common open dialog of graph files: true with the chosen name.
  virtual bool openGraphFileName(MHWND owner, const char* title, std::string& name);
  // The host's "RenameGraph" dialog with the title: true on OK, with the new title.
  virtual bool renameGraph(MHWND owner, std::string& title);
  // The common print dialog on the record (with PD_RETURNDEFAULT it only fetches
  // the default printer): true with the printer's context in the record.
  virtual bool printDialog(tagPDA& record);
  // The system colour chooser on the record: true when a colour was confirmed
  // (the record's custom colours may have changed either way).
  virtual bool chooseColor(tagCHOOSECOLORA& record);
};
GraphPrompts& mGraphPrompts();
void mSetGraphPrompts(GraphPrompts* prompts);

// The library's prompts answered by a function instead of shown (the tests' and a
// test host's answers, mSetGraphPromptAnswers): the Retry/Cancel box as it is, and
// the TooManyGraphs wait as one box with the dialog's text, titled "Too Many
// Graphs", whose OK stands for "Close Oldest Graph" and then OK. When nothing could
// be closed the wait fails rather than asking again for ever.
class AnsweredGraphPrompts final : public GraphPrompts {
 public:
  explicit AnsweredGraphPrompts(QVXPROMPTHOOK answer) : answer_(answer) {}
  bool retry(const char* text) override;
  bool tooManyGraphs() override;
  INT4 message(MHWND owner, const char* text, const char* title, UINT4 style) override;

 private:
  QVXPROMPTHOOK answer_;
};

// The name of the entry's driver segment.
std::string mGraphDriverSegment(const GRAPHWIN& entry);
// The index of the window's entry (a free one while a window is being created),
// freeing one by the too-many-graphs policy or the user's wait when the table is
// full.
INT4 mGraphFindSlot(MHWND window);
// Makes the window's graph current ("?Current" names its driver); its index.
INT4 mGraphMakeCurrent(MHWND window);
// Closes one graph window; 1 when it closed.
INT4 mGraphCloseOne(MHWND window, INT4 projectMode);
void mGraphReleaseSegments(INT4 index);
void mGraphRemoveEntry(INT4 index);
// Resets the drawing system when no graph is open.
void mGraphResetDrawingSystem();
// Closes every graph window without asking (the reset after it when allowed).
void mGraphDiscardAll(bool resetAllowed);
// The entry in use of the window, null when it has none (a pure lookup: no entry
// is freed for it).
GRAPHWIN* mGraphEntryOf(MHWND window);
// The number of entries in use.
INT4 mGraphCount();
