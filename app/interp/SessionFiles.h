// The session files of the statistical side: exec files, the journal, the startup
// file and the file the TYPE command shows, each open on a unit of SessionUnits.h.
// They are kept with the interpreter, which reads its commands from them and writes
// its journal to them; the data commands open their data files here too.
//
// Each file's name is built by its kind's rules (SessionFileKinds.h) from the
// parsed command's FileName; most kinds open on an input level or an output slot
// (SessionFileSlots.h), while exec files are stacked by level in the interpreter's
// exec-level words (ExecLevelWords[0] of a level holds the unit read before it).
#pragma once
#include <string>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

// The kinds of session file.
constexpr INT4 kFileData = 1;      // a data file that READ, SET and INSERT read or WRITE writes
constexpr INT4 kFileExec = 3;      // an exec file (EXEC)
constexpr INT4 kFileJournal = 7;   // the journal
constexpr INT4 kFileStartup = 9;   // the startup file
constexpr INT4 kFileType = 11;     // the file TYPE shows
constexpr INT4 kFileTwoLevelCatalogue = 18;        // the two-level design catalogue
constexpr INT4 kFilePlackettBurmanCatalogue = 19;  // the Plackett-Burman design catalogue
constexpr INT4 kFileGraphRead = 20;   // a graph file to view or print
constexpr INT4 kFileGraphWrite = 22;  // a graph file to save

// The graph files' default name and extension.
constexpr const char* kGraphFileDefaultName = "QUORVEX.QXG";
constexpr const char* kGraphFileExtension = ".QXG";

// The support-file names of the design catalogues, which lie in the program's folder.
constexpr const char* kTwoLevelCatalogueName = "QXS12FF.DES";
constexpr const char* kPlackettBurmanCatalogueName = "QXS12PB.DES";

// Opens (direction 1 input, 2 output) or closes (negative direction) the session
// file of the kind on a unit, with the file name in the parsed command's FileName:
// - kinds 1, 2, 4, 10 and 11 (data files, the legacy and portable worksheets, the
//   output file, the file TYPE lists): by their kind's rules (SessionFileKinds.h),
//   on an input level or an output slot (SessionFileSlots.h), with the status line
//   of the kind: a data file's name without an extension gets ".DAT"; TERMINAL
//   reads the keyboard or writes to the screen; an existing output file is written
//   over, replaced with a note, asked about ("Replace NAME ?") or refused by the
//   kind's policy and the replace mode (mFileReplaceMode: 2 REPLACE, 3 NOREPLACE).
// - kind 3, direction 1: the exec file named (default "QUORVEX.QVX", ".QVX" added
//   to a name without an extension; a bare name not in the current folder is
//   looked for in the program's "MACROS\" folder) is opened on a new unit, which
//   becomes the input unit, and the exec level rises; "Executing from file: " and
//   its name are shown; beyond 10 input files message 9 (severity 4).
//   Direction -1 closes the exec file on the unit and returns to the unit read
//   before it (the keyboard below the first level); the exec level drops. A name
//   whose extension is ".mac" (any case) is opened only when the user answers Yes
//   to mFConfirmExecExtension; otherwise error 0 (severity 4).
// - kind 7, direction 2: opens the journal (default "QUORVEX.QXN", ".QXN" added),
//   appending to a file that exists, with its status line (JournalUnit); -2
//   closes it.
// - kind 9, direction 1: the startup file: "STARTUP.MAC" then "STARTUP.QVX" in the
//   current directory, then both in the folder "MACROS\" below the program's folder.
//   A macro found is queued as the next keyboard line and not opened; an exec file
//   found is opened as a new exec level (not repeated) and its unit returned (unit
//   unchanged otherwise).
// - kinds 18 and 19, direction 1: opens the two-level or the Plackett-Burman design
//   catalogue in the program's folder (ProgramFolder below) for input; unit is its
//   unit; a negative direction closes the unit.
// - kinds 20 and 22, direction 1 (kind 20) or 2 (kind 22): a graph file, named by
//   FileName or, when none is given, "QUORVEX.QXG"; a name without an extension
//   (no "." after its last "\" or "/") gets ".QXG". For kind 22 with a graph
//   number (mGraphFileNumber above 0) the number, three digits, is put into the
//   name (GRAPHNUM). Kind 20 must exist; an existing file of kind 22 by the
//   kind's policy and the replace mode: refused (NOREPLACE, or asking in a batch
//   run) with "* ERROR * File already exists: " and its name; replaced with the
//   disposition 2; or asked about ("Replace NAME ?": No leaves unit -1, Yes
//   replaces with the disposition 4). The answer given for the first graph of a
//   command is remembered: from graph number 2 on the file is replaced without
//   asking when it was Yes, and asked about otherwise. The mode is then cleared. The unit only tells that the file could be opened:
//   the file is opened without being changed, and the graph commands close it
//   again and let the drawing library read or write it. After the open the graph
//   commands' GraphFileOpened is told the name, the disposition (0 for reading)
//   and whether the file existed. A negative direction closes the unit.
// A file that cannot be opened prints "* ERROR * File not found: " and its name (or
// the system's text for another failure) and counts an error of severity 4.
void OPNFIL(const INT4& kind, const INT4& direction, INT4& unit);

// The file name of a command: given = 1 when one is set, either typed in single
// quotes (the grammar has set it already) or as the command's first argument when
// that is a text, which is then taken out of the argument list into FileName (a
// text longer than 260 characters is message 92 with severity 4, and no name).
void GETFNARG(INT4& given, WorkArea& WORK);

// The replace mode of the next output file: 0 none, 2 REPLACE, 3 NOREPLACE. Plain
// state that the command opening the file sets before OPNFIL.
INT4& mFileReplaceMode();

// The graph number put into the name of the next graph file saved (kind 22): 0
// none, 1 to 999 for one of the graphs of a command that saves each of them.
INT4& mGraphFileNumber();

// The name of the graph file of kind 22 for graph number g (GRAPHNUM): the base
// name (the last path component up to its first ".") is cut to 5 characters when
// it has 6 or more, the three digits follow it, and the rest follows unchanged.
std::string mGraphFileNameWithNumber(const std::string& name, INT4 g);

// What the file layer tells the graph commands of each graph file it opened
// (their GFILENAME): the name, the disposition (0 reading, 2 or 4 replaced when it
// existed) and whether it existed. The default does nothing; the graph engine
// installs its own at start-up.
class GraphFileOpened {
 public:
  virtual ~GraphFileOpened() = default;
  virtual void opened(const std::string& name, INT4 disposition, INT4 existed);
};
GraphFileOpened& mGraphFileOpened();
void mSetGraphFileOpened(GraphFileOpened* service);  // nullptr restores the default

// Opens the file of a kind named by a text (named 1) or, with named 0, the kind's
// default file, through OPNFIL: an empty name prints "No characters in filename.",
// a name with leading or trailing blanks "Leading or trailing blanks in
// filename."; either fails the command. unit is -1 when nothing was opened.
void ARGOPNFIL(INT4 named, const std::string& name, INT4 kind, INT4 direction, INT4& unit);

// The note naming a file the graph commands used: kind 20 "Viewing graphics file: "
// (command word GVIE) or "Printing graphics file: " (GPRI), kind 22 "Saving
// graphics file: ", followed by the name; for a file written over, "* NOTE  *
// Existing file replaced." (disposition 2 or 4) or "* NOTE  * Appending to
// existing file." (disposition 1). The second name is for a command that uses two
// files (none does yet).
void FILEMSG(INT4 kind, INT4 mode, const std::string& name, const std::string& second, INT4 disposition,
             INT4 existed);

// Reports a file that could not be opened for reading: "* ERROR * File not found: "
// and its name, or the system's text for another failure; the command counts an
// error of severity 4.
void mReportFileOpenFailure(INT4 status, const char* name);

// Closes session files: mode 1 the exec files (input returns to the keyboard), 2 the
// output files, 3 both; with flag 1 also the journal and the output file.
void CLSFILS(const INT4& mode, const INT4& flag);

// The program's folder, with its final "\", where the session files look for the
// program's own files: the folder of the running program by default (see
// qvxservice.h for replacing it).
class ProgramFolder {
 public:
  virtual ~ProgramFolder() = default;
  virtual std::string programFolder();
};
ProgramFolder& mProgramFolder();
void mSetProgramFolder(ProgramFolder* folder);  // nullptr restores the default
