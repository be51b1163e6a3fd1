// The graph-file commands of the command language: the GSAVE subcommand of every
// graph command, which saves the finished graph to a graph file, GVIEW, which shows
// a graph file in a new graph window, GPRINT, which prints a graph file or the
// newest graph window, GPAUSE, the pause after each graph, and GEXPORT and
// HARDCOPY, which only answer that they are not supported. Graph files are opened
// through the file layer (interp/SessionFiles.h) as kinds 20 (to read) and 22 (to
// write), which tells the names it opened back (GFILENAME).
#pragma once
#include <memory>
#include <string>

#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

// The graph-file request of the command being run and the files it opened.
struct GraphFileRequest {
  // GSAVE: the file named (empty for the default graph file) and the replace mode
  // (0 the file layer's default, 2 REPLACE, 3 NOREPLACE). The name is kept as
  // read, so nothing depends on the work area until the graph is finished.
  INT4 saveNamed = 0;
  std::string saveName;
  INT4 replaceMode = 0;
  // The files opened by the current graph command (reset with the option state)
  // and the names the file layer opened, with, for a written file, its
  // disposition and whether it existed.
  INT4 filesOpened = 0;
  std::string names[2];
  INT4 dispositions[2] = {0, 0};
  INT4 existed[2] = {0, 0};
};
GraphFileRequest& mGraphFileRequest();
// The files opened and their names forgotten (at the start of every graph).
void mResetGraphFilesOpened();
// The graph-file request forgotten (at the start of a graph without a page save
// pending).
void mResetGraphSaveRequest();

// GSAVE [file]: in layout mode the error line "Cannot save individual graphs while
// in LAYOUT mode." and a subcommand error; otherwise save mode 1 with the file
// named by the text argument (or the default file), then REPLACE or NOREPLACE
// lines. true when no error followed.
bool GSAVESUB(INT4& errflag, INT4& endflag, WorkArea& WORK);
// At the graph's finish: opens the GSAVE file for writing and writes the graph;
// "Error in archiving graphics file" when it cannot be opened.
void GSAVEWRITE();

// Counts a file and opens it through the file layer; unit -1 when nothing opened.
void GFILEOPEN(INT4 kind, INT4 direction, INT4 named, const std::string& name, INT4& unit);
// The file layer's call-back: the name of the file it opened goes to the first
// free slot; a third is the internal check "GIO     273400".
void GFILENAME(const std::string& name, INT4 disposition, INT4 existed);
// Reports the first file used, for the kind, through the file layer's FILEMSG.
void GFILEMSG(INT4 kind);
// Installs GFILENAME as the file layer's call-back (at start-up).
void mInstallEngineGraphFileNames();

// GVIEW and GPRINT: a check that reads the file name, then the execution.
struct GraphFileCommandOptions : CommandOptions {
  INT4 named = 0;
  std::string name;
};
std::unique_ptr<CommandOptions> GVIEWCHK(WorkArea& WORK);
void GVIEWCMD(WorkArea& WORK, CommandOptions& options);
std::unique_ptr<CommandOptions> GPRINTCHK(WorkArea& WORK);
void GPRINTCMD(WorkArea& WORK, CommandOptions& options);

// GPAUSE: none waits for a key or a click after each graph; n (0 to 1800) seconds.
void GPAUSECMD(WorkArea& WORK);
// Three, respectively two, note lines; the command fails with severity 3.
void GEXPORTCMD(WorkArea& WORK);
void GHARDCOPYCMD(WorkArea& WORK);
