// The graph-file commands (see GraphFileCommands.h).
#include "graph/engine/layout/GraphFileCommands.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string_view>

#include "compute/ErrorRecorder.h"
#include "graph/engine/EngineAssert.h"
#include "graph/engine/GraphWindowLibrary.h"
#include "graph/engine/layout/GraphBuild.h"
#include "graph/engine/layout/GraphFiles.h"
#include "graph/engine/layout/GraphPause.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/readers/ArgumentReaders.h"
#include "graph/engine/readers/ReaderSupport.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SessionFiles.h"
#include "interp/Subcommands.h"
#include "qvxmessages.h"

// Runs the commands that save, view and print graph files and that set the pause after a graph.
// They share one request with the file layer: GFILEOPEN asks for a file, the call-back stores the
// opened name in the first free slot, and the later steps take the name from slot 0. Saving has
// two halves: GSAVESUB records the name and replace mode while the command is read, and GSAVEWRITE
// opens and writes the file once the graph is finished. The slots must be reset before a command
// opens its file, or an earlier name in slot 0 would be used.
GraphFileRequest& mGraphFileRequest() {
  static GraphFileRequest request;
  return request;
}

// Clears only what opened files left behind. The GSAVE name and replace mode stay, because they
// were read before the graph is written and have a reset of their own.
void mResetGraphFilesOpened() {
  GraphFileRequest& r = mGraphFileRequest();
  r.filesOpened = 0;
  for (INT4 i = 0; i < 2; ++i) {
    r.names[i].clear();
    r.dispositions[i] = r.existed[i] = 0;
  }
}

void mResetGraphSaveRequest() {
  GraphFileRequest& r = mGraphFileRequest();
  r.saveNamed = 0;
  r.saveName.clear();
  r.replaceMode = 0;
}

namespace {

constexpr double kLongestPause = 1800.0;

// The file layer's call-back of the engine.
class EngineGraphFileNames final : public GraphFileOpened {
 public:
  void opened(const std::string& name, INT4 disposition, INT4 existed) override {
    GFILENAME(name, disposition, existed);
  }
};
// The file layer is handed this object's address, so it has static storage and outlives every
// command.
EngineGraphFileNames g_graphFileNames;

// REPLACE and NOREPLACE, the lines after GSAVE.
void ReplaceLines(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  // Two four-character keywords run together: match 1 is NORE and gives replace mode 3, match 2 is
  // REPL and gives mode 2.
  static constexpr char kKeywords[] = "NOREREPL";
  static constexpr INT4 kPatterns[2] = {0, 0};
  const readers::AttributeReader replace[] = {[&WORK](INT4 mode, INT4& found, INT4& e, INT4& end) {
    const INT4 k = readers::Match(kKeywords, kPatterns, 2, mode, found, e, end, WORK);
    // Only the reading pass stores a mode; in any other mode a matched keyword leaves the request
    // as it was.
    if (k == 0 || mode != readers::kRead) return;
    if (k == 1) mGraphFileRequest().replaceMode = 3;
    else if (k == 2) mGraphFileRequest().replaceMode = 2;
    else mGraphAssert("GIO", "013800");
  }};
  readers::ReadNested(replace, errflag, endflag, WORK, "GIO", "013800");
}

// The file name of GVIEW and GPRINT: a quoted name, or a text argument; options
// without a name use the default graph file.
std::unique_ptr<CommandOptions> FileCommandCheck(std::string_view refusal, WorkArea& WORK) {
  // A null result means the check failed and an error is recorded. Options with named still 0 are
  // a valid result and mean that no name was given.
  if (Failed()) return nullptr;
  graphopt::GraphOptionState& s = mGraphOptions();
  if (s.switches.layoutPageOpen != 0) {
    mPutError(refusal);
    return nullptr;
  }
  s.panel = 0;
  s.switches.graphFamily = 0;
  GRESETOPT();
  auto options = std::make_unique<GraphFileCommandOptions>();
  const ParsedCommand& pc = mParsedCommand();
  const INT4 n = mArgCount();
  // The quoted name wins over the arguments. With a quoted name even one argument draws the note;
  // without one, the first argument is the name and only a second draws it.
  if (pc.FileNameGiven != 0 && pc.FileNameLength > 0) {
    options->named = 1;
    options->name.assign(pc.FileName.data(), static_cast<size_t>(pc.FileNameLength));
    if (n >= 1) REPERR(msg::kUnnecessaryArguments, sev::kNote);
  } else if (n >= 1) {
    if (!mGraphArgIsText(1)) {
      REPERR(msg::kTextExpected, sev::kSevere);
      return nullptr;
    }
    options->named = 1;
    options->name = mGraphArgText(1, WORK);
    if (n > 1) REPERR(msg::kUnnecessaryArguments, sev::kNote);
  }
  return options;
}

// The lines, then the command fails with no message of its own.
void NotSupported(std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) {
    mPutText(line);
    OUTLINE();
  }
  REPERR(msg::kUnnumbered, sev::kError);
}

}  // namespace

void GPAUSECMD(WorkArea& WORK) {
  if (Failed()) return;
  const INT4 n = mArgCount();
  if (n == 0) {
    mGraphBuild().pauseSetting = -1;
    return;
  }
  if (n > 1) return REPERR(msg::kIllegalArgumentCount, sev::kSevere);
  const double seconds = ARGREAL(1, WORK);
  if (Failed()) return;
  // The range test is negated so that a NaN, which fails both comparisons, is refused too. 0 and
  // 1800 pass, 1801 fails the range, and 2.5 fails because its floor is 2.
  if (!(seconds >= 0.0 && seconds <= kLongestPause) || seconds != std::floor(seconds)) {
    const std::string_view text = "The range for GPAUSE is 0 to 1800 seconds.";
    return mPutError(text);
  }
  mGraphBuild().pauseSetting = static_cast<INT4>(seconds);
}

void GEXPORTCMD(WorkArea&) {
  NotSupported({"* NOTE * Command not supported in this version of Quorvex.",
                "       * Use File > Other Files > Open Graph ", "       * and File > Print Window instead."});
}

void GHARDCOPYCMD(WorkArea&) {
  NotSupported({"* NOTE * Command not supported in this version of Quorvex.",
                "       * Use File > Print Setup instead."});
}

// Reads GSAVE while the command is still being parsed; no file is opened here. In layout mode it
// refuses before the save mode is touched.
bool GSAVESUB(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (Failed()) return false;
  if (mGraphOptions().switches.layoutPageOpen != 0) {
    mPutError("Cannot save individual graphs while in LAYOUT mode.");
    SUBCERR(msg::kUnnumbered, errflag, endflag);
    return false;
  }
  GraphFileRequest& r = mGraphFileRequest();
  mGraphBuild().saveMode = 1;
  // An earlier GSAVE's name is dropped first, so a later GSAVE without a name goes back to the
  // default file.
  r.saveNamed = 0;
  r.saveName.clear();
  const ParsedCommand& pc = mParsedCommand();
  // Here a text argument comes before the quoted name, the reverse of the order in
  // FileCommandCheck.
  if (mArgCount() >= 1) {
    r.saveNamed = 1;
    r.saveName = mGraphArgText(1, WORK);
  } else if (pc.FileNameGiven != 0 && pc.FileNameLength > 0) {
    r.saveNamed = 1;
    r.saveName.assign(pc.FileName.data(), static_cast<size_t>(pc.FileNameLength));
  }
  // The count is taken before the REPLACE lines are read, so errors already in errflag do not make
  // this subcommand fail.
  const INT4 errorsBefore = errflag;
  if (endflag == 0) ReplaceLines(errflag, endflag, WORK);
  return !Failed() && errflag == errorsBefore;
}

void GSAVEWRITE() {
  GraphFileRequest& r = mGraphFileRequest();
  GraphBuildState& b = mGraphBuild();
  // The replace mode and the file number reach the file layer through shared settings, not
  // arguments. Both are set before the open and put back to 0 right after it, so that they do not
  // affect the next file opened.
  mFileReplaceMode() = r.replaceMode;
  // A graph of several panels saved one by one: each panel's file has its number
  // (each graph's, for a command that counts its graphs itself).
  const INT4 number = b.commandGraph > 0 ? b.commandGraph : mGraphOptions().panel;
  // With save mode 2, panel 3 gives number 3, or 5 when the command counts its own graphs and is
  // at its fifth. With save mode 1 the number is 0 whatever the panel.
  mGraphFileNumber() = b.saveMode == 2 ? number : 0;
  b.graphFileSaved = 1;
  INT4 unit = -1;
  GFILEOPEN(kFileGraphWrite, 2, r.saveNamed, r.saveName, unit);
  mGraphFileNumber() = 0;
  mFileReplaceMode() = 0;
  // When no unit comes back the saved flag is withdrawn, so the graph's ending does not report a
  // file. The message is added only if an error was recorded; an open that gave no unit without an
  // error passes silently.
  if (Failed() || unit <= 0) {
    b.graphFileSaved = 0;
    if (Failed()) mPutError("Error in archiving graphics file");
  } else {
    GSAVEGRAPH(r.names[0], unit);
    // The open made a new file empty; a failed write leaves none behind.
    if (Failed() && r.existed[0] == 0) std::remove(r.names[0].c_str());
  }
  r.replaceMode = 0;
}

void GFILEOPEN(INT4 kind, INT4 direction, INT4 named, const std::string& name, INT4& unit) {
  ++mGraphFileRequest().filesOpened;
  ARGOPNFIL(named, name, kind, direction, unit);
}

void GFILENAME(const std::string& name, INT4 disposition, INT4 existed) {
  GraphFileRequest& r = mGraphFileRequest();
  // An empty name marks a free slot: the first file goes to slot 0, the second to slot 1, and a
  // third stops at the internal check without overwriting either.
  const INT4 slot = r.names[0].empty() ? 0 : r.names[1].empty() ? 1 : 2;
  if (slot == 2) return mGraphAssert("GIO", "273400");
  r.names[slot] = name;
  r.dispositions[slot] = disposition;
  r.existed[slot] = existed;
}

void GFILEMSG(INT4 kind) {
  const GraphFileRequest& r = mGraphFileRequest();
  // The second value is the same direction that GFILEOPEN was given, 1 for reading and 2 for
  // writing.
  FILEMSG(kind, kind == kFileGraphRead ? 1 : 2, r.names[0], r.names[1], r.dispositions[0], r.existed[0]);
}

void mInstallEngineGraphFileNames() { mSetGraphFileOpened(&g_graphFileNames); }

std::unique_ptr<CommandOptions> GVIEWCHK(WorkArea& WORK) {
  return FileCommandCheck("GVIEW not allowed while in LAYOUT mode.", WORK);
}

void GVIEWCMD(WorkArea&, CommandOptions& options) {
  const GraphFileCommandOptions& o = mOptionsOf<GraphFileCommandOptions>(options);
  mResetGraphFilesOpened();
  INT4 unit = -1;
  // The file is opened only once the drawing library has started, so a failed start leaves unit at
  // -1 and skips everything that needs the file.
  if (GINITHOOPS() == 1) GFILEOPEN(kFileGraphRead, 1, o.named, o.name, unit);
  if (!Failed() && unit > 0) {
    const std::string& file = mGraphFileRequest().names[0];
    // The kind only: the file is checked whole when it is shown (GENDGRAPH).
    const OptimizationPlotInfo info = mReadOptimizationPlotInfo(file, true);
    if (info.readable == 0) {
      mPutError("The file may be corrupted or may not be a Quorvex graphics file.");
    } else {
      if (info.optimizationPlot == 1)
        GOPENOPTWIN(info.visibleFactors, info.visibleResponses, info.factors, info.responses);
      else
        GOPENGRAPHWIN();
      if (!Failed()) GENDGRAPH(file, info.optimizationPlot);
    }
  }
  // Tests the unit alone, not the error state, so the file is closed after a failed read as well.
  if (unit > 0) OPNFIL(kFileGraphRead, -1, unit);
  if (!Failed()) GPAUSEDO();
  // Also runs after an error, so no segment stays open and the window-open flag is cleared for the
  // next graph.
  GCLOSEALL();
  GSEGCNTCLR();
  if (!Failed()) GFILEMSG(kFileGraphRead);
  else mPutError("Error in viewing graphics archive file");
}

std::unique_ptr<CommandOptions> GPRINTCHK(WorkArea& WORK) {
  return FileCommandCheck("GPRINT not allowed while in LAYOUT mode.", WORK);
}

void GPRINTCMD(WorkArea&, CommandOptions& options) {
  const GraphFileCommandOptions& o = mOptionsOf<GraphFileCommandOptions>(options);
  mResetGraphFilesOpened();
  INT4 unit = -1;
  // Without a name no file is opened and no window is made; the print call below then works on a
  // window that is already there.
  if (o.named == 1) GFILEOPEN(kFileGraphRead, 1, o.named, o.name, unit);
  if (!Failed()) GINITHOOPS();
  GraphWindowLibrary& library = mGraphWindowLibrary();
  if (o.named == 1 && !Failed()) {
    GOPENGRAPHWIN();
    if (!Failed()) GENDGRAPH(mGraphFileRequest().names[0], 0);
    library.noteGraphicsPause();
  }
  if (!Failed()) library.printGraphWindow();
  // Only the window made here for a named file is closed. For an unnamed print the open segments
  // and the window flag are left alone.
  if (o.named == 1) GCLOSEALL();
  GSEGCNTCLR();
  if (o.named == 1 && !Failed()) GFILEMSG(kFileGraphRead);
  if (unit > 0) OPNFIL(kFileGraphRead, -1, unit);
  if (o.named == 1 && Failed()) mPutError("Error in printing graphics archive file");
}
