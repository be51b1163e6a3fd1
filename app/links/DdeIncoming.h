// Data that other programs send over DDE, written into worksheet columns: the link
// data callback of every client link the program opens or requests, the poke
// callback of the program's own server, their cell writers, and the DDE idle step
// that the shell's wait pumps run to take held-back work (one queued execute, or the
// link manager's queued changes) when no command runs.
#pragma once
#include <set>
#include <string>

#include "ddelink/include/qvxlink.h"
#include "qvxtypes.h"

class Worksheet;

// The incoming data's state (a state record: as the program starts, kept by RESTART).
struct DdeIncomingState {
  bool bLinkOperationActive = false;  // the program itself opens, requests or pokes a link
  bool bCellsWritten = false;
  INT4 AppendRow = 1;
  bool skipLink = false;  // the current link update's cells are accepted unwritten
  bool skipPoke = false;  // the same for the current poke
  double missing = 0;
  std::set<std::string> ownerMissingShown;  // links told once that their worksheet is not open
};
DdeIncomingState& mDdeIncomingState();

// Marks the program's own link operation for its scope: incoming data are taken at once.
class DdeLinkOperation {
 public:
  DdeLinkOperation() : was_(mDdeIncomingState().bLinkOperationActive) { mDdeIncomingState().bLinkOperationActive = true; }
  ~DdeLinkOperation() { mDdeIncomingState().bLinkOperationActive = was_; }
  DdeLinkOperation(const DdeLinkOperation&) = delete;
  DdeLinkOperation& operator=(const DdeLinkOperation&) = delete;

 private:
  bool was_;
};

INT4 mDdeLinkDataCallback(INT4 event, const char* application, const char* topic, const char* item, INT4* counters,
                          INT4* dimensions, INT4* pairA, INT4* pairB, INT4 updateMethod, CELLDATA* cell, INT4 format);
INT4 mDdeExternalDataCallback(INT4 event, const char* service, const char* topic, const char* item, INT4* counters,
                              INT4* dimensions, INT4* firstCell, INT4* lastCell, CELLDATA* cell, INT4 format);

// The cell writers: 1 stored (or go on), 0 ends the delivery.
INT4 mDdePlaceCell(const CELLDATA* cell, const INT4* counters, const INT4* pair, Worksheet* worksheet);
INT4 mDdeBeginUpdate(INT4 updateMethod, const INT4* dimensions, const INT4* pairA, const INT4* pairB,
                     Worksheet* worksheet);
INT4 mDdePrepareAppend(const INT4* dimensions, const INT4* pairA, Worksheet* worksheet);
INT4 mDdeAppendCell(const CELLDATA* cell, const INT4* counters, const INT4* pairA, Worksheet* worksheet);

// Hands the text to the Session window as submitted command input; 0 when a break
// request stopped it or it could not be handed over.
INT4 mDdeRunLinkCommands(const char* text);
// The open worksheet that owns the link, or null (its handle in `handle`).
Worksheet* mDdeFindLinkOwner(const char* application, const char* topic, const char* item, MHWND* handle);
// 1 while incoming work must wait (a command runs or input waits).
INT4 mDdeMustWait(Worksheet* worksheet);
// Takes held-back DDE work; 1 when it did any.
INT4 mDdeIdleStep();
// 1 when the topic is "System" (case ignored).
INT4 mDdeIsSystemTopic(const char* topic);
