// The embedding server's program-wide state: the count of live documents and
// server locks that decides when an embedding server ends, the frame it posts its
// close to, the documents alive, and the one prompt function through which every
// box of the program goes.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

class QvxGeDoc;

struct GeServerState {
  long objects = 0;         // documents alive, plus the short raises of the shutdown check
  long locks = 0;           // server locks held by containers
  bool embedding = false;   // started by OLE with the embedding switch
  HWND frame = nullptr;     // the frame window; null before it is made and after it is gone
  HWND client = nullptr;    // its MDI client
  std::vector<QvxGeDoc*> documents;  // documents alive, in the order they were made
  bool qvxError = false;    // an error was reported by the graph library and not yet queried
  int errorNumber = 0, errorSeverity = 0;
};

GeServerState& mGeServer();

// Subtracts 1 from the object count; when it drops from 1 to 0 while no lock is
// held, the frame exists and the program is an embedding server, a close is posted
// to the frame.
void mGeShutdownCheck();

// The graph library's error report: the first pair is kept until it is queried,
// later ones are dropped. The query is 1 (and clears the report) when one was kept.
void mGeReportError(int number, int severity);
int mGeQueryError();

// The program's questions. The default shows the boxes; a test replaces it whole.
struct GePrompts {
  virtual ~GePrompts() = default;
  virtual int message(HWND owner, const char* text, const char* title, UINT style);
  // A graph file to open, from the open-graph dialog; false when cancelled.
  virtual bool openGraphFileName(HWND owner, const char* title, std::string& path);
};
GePrompts& mGePrompts();
// Installs the prompts (null: the default ones again).
void mGeSetPrompts(GePrompts* prompts);
