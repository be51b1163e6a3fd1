// The program's DDE server: the topics it offers ("System" and worksheet topics
// written "[" project "]" worksheet title), the cell ranges its items name, the
// rendering of a range as tab-separated text, and the queue of execute strings that
// other programs send, which the DDE idle step runs one at a time as session
// commands. The link manager calls mDdeServerCallback for every server event.
#pragma once
#include <deque>
#include <string>

#include "qvxtypes.h"

class Worksheet;

// The longest execute string the server takes, with its terminator.
constexpr INT4 MAX_QUEUED_COMMANDSTRING = 2048;

// The server's state (a state record: empty as the program starts, kept by RESTART).
struct DdeServerState {
  std::deque<std::string> executes;  // oldest first
  bool executeQueueCreated = false;
  bool bIgnoredRequestNoticed = false;
  std::string cellSeparator, rowSeparator;  // read at the first rendering
  bool separatorsRead = false;
  std::string executeTopic;  // the topic of the program's next own execute
  bool executeTopicTaken = true;  // the topic served its execute: the next goes to "System"
};
DdeServerState& mDdeServerState();

// 1 data topic (holds "[" and "]"), 2 System (case ignored), 0 any other.
INT4 mDdeTopicKind(const char* topic);
// 1 when the item has the row form or the column form and each of its numbers fits.
INT4 mDdeIsValidItem(const char* item);
// The item's range in the worksheet after the limits (columns 1 to 1000 in order,
// rows from 1, the last row not before the first); the column form's rows run to
// the longer of its two columns. 1 when the item has one of the forms.
INT4 mDdeItemRange(const char* item, Worksheet* worksheet, INT4& firstRow, INT4& firstColumn, INT4& lastRow,
                   INT4& lastColumn);
// The open worksheet a topic names (the title after its last "]"), or null.
Worksheet* mDdeTopicWorksheet(const char* topic);
// The item's cells as text: cells separated by a tab, rows ended by CR LF, in a
// movable global memory block (the caller frees it), or null. The rows end at the
// longest column of the range, so an item naming rows beyond the data renders what
// exists.
MHANDLE mDdeRenderData(const char* topic, const char* item);
// Queues an execute string (shorter than MAX_QUEUED_COMMANDSTRING - 1); 1 when queued.
INT4 mDdeExecuteCommand(const char* text);
// Takes the oldest queued execute string; false when none is queued.
bool mDdeNextExecute(std::string& text);
// 1 when the preferences let the server answer other programs.
INT4 mDdeServerAcceptsRequests();
// Shows the note of a request refused while external requests are ignored, once.
void mDdeShowIgnoredNote();
// The topic of the program's next own execute string, set through the System topic.
void mDdeSetExecuteTopic(const char* topic);
