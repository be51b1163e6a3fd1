// Opening a file by its kind: files dropped on the frame and files named on the
// program's command line.
//
// Exec files (".QVX", ".QXN") and graph files (".QXG") become the generated
// command that opens them ("EXEC '%s'\n", "GVIEW '%s'\n"), native worksheets the
// RETR command ("RETR \"%s\"\n", a portable worksheet with "PORTABLE."), queued in
// generated-command slot 2 with the pending flag so that the interpreter echoes,
// journals and runs them as if typed. The kind of an exec, graph or macro file is
// its final extension's; the name goes in by the interpreter's quoting rule (an
// apostrophe in "EXEC '%s'" doubled). A project is opened by the project open
// flow, any other file imported through the data file library as a worksheet.
// A macro file (".MAC") is offered in the "Submit a Macro" dialog instead.
#pragma once
#include <optional>
#include <string>

#include "qvxtypes.h"

// Opens the file (its name upper-cased; dropped 1 for a dropped file, which asks
// whether to save the current project before a project is opened); 1 when it was
// handled, 0 when it is of no kind that can be opened.
INT4 mOpenFileByExtension(const char* name, INT4 dropped);

// Offers "%" and the macro file's name in the "Submit a Macro" dialog; on Execute
// queues the edited command (at most 512 characters, its line breaks the
// interpreter's, ended by one) in slot 2 and answers 1; 0 when cancelled.
INT4 mSubmitMacroDialog(const char* name);

// The generated command text that opens the file by the name's kind, nothing for a
// file of another kind. A name that begins with a double quote ends at the next.
std::optional<std::string> mOpenByExtensionText(const char* name);

// (see qvxservice.h for replacing these)
// The kinds of the program's own files, by the file tests of the worksheet and
// project files (IsQuorvexWPJ, IsQuorvexWks, IsQuorvexPortableWks).
class OwnFileKinds {
 public:
  virtual ~OwnFileKinds() = default;
  virtual INT4 isProject(const char* name);
  virtual INT4 isWorksheet(const char* name);
  virtual INT4 isPortableWorksheet(const char* name);
};
OwnFileKinds& mOwnFileKinds();
void mSetOwnFileKinds(OwnFileKinds* kinds);  // nullptr restores the default

// Where the opening commands are queued: the generated-command slots and the
// pending flag of the dialog engine and the Session window, which sit above the
// file layer and install this at start-up. The default queues nothing.
class GeneratedCommandQueue {
 public:
  virtual ~GeneratedCommandQueue() = default;
  virtual void queue(INT4 /*slot*/, const char* /*text*/) {}
};
GeneratedCommandQueue& mGeneratedCommandQueue();
void mSetGeneratedCommandQueue(GeneratedCommandQueue* queue);  // nullptr restores the default
