// qvxlink: the DDE link manager library.
//
// One host program runs dynamic data exchange through it: client links to items of
// other programs (kept in a process-wide link table), one-shot requests, executes
// and pokes, a queue of the changes that arrive on links, which the host drains
// when it is ready, and the host's own DDE server. The exports are the seventeen
// DMGR_ functions (qvxlink.def); 0 means failure and DMGR_GetLastError tells why.
#pragma once
#include "qvxtypes.h"

// The library's .def file names every export and its ordinal; the objects carry no
// export directives of their own, so every linker numbers the exports the same.
#define QVXLINK_API extern "C"

// The record of one link, 2092 bytes, little-endian, written byte for byte into
// worksheet and project files. Texts are single-byte and terminated. The three
// 32-bit words at 1568 (UserFn), 1572 (Conversation) and 1576 (Manager) are kept
// zero: a callback, a conversation and a manager handle are pointer-sized, so the
// live values travel beside the record in LINKITEM.
#pragma pack(push, 4)
struct XDATA {
  char LinkName[512];     // "[application(topic, item)]", the key of the link table
  char Application[256];  // DDE service name of the server program
  char Topic[256];
  char Item[256];
  INT4 AnchorRow;         // pair A handed back to UserFn
  INT4 AnchorColumn;
  INT4 EndRow;            // pair B handed back to UserFn
  INT4 EndColumn;
  char Commands[256];     // session command text run after each update
  INT4 UpdateMethod;      // handed back as UserFn's ninth argument
  INT4 Priority;          // 1 to 32, level in the change queue
  INT4 Status;            // LINK_ACTIVE ... LINK_DISCONNECTED
  INT4 Action;            // 0 data and commands, 1 data only, 2 commands only
  UINT4 UserFn;           // stored as zero (see LINKITEM)
  UINT4 Conversation;     // stored as zero
  UINT4 Manager;          // stored as zero
  char HostArea[512];     // never read or written by the manager
};
#pragma pack(pop)
static_assert(sizeof(XDATA) == 2092);
static_assert(offsetof(XDATA, Application) == 512);
static_assert(offsetof(XDATA, Topic) == 768);
static_assert(offsetof(XDATA, Item) == 1024);
static_assert(offsetof(XDATA, AnchorRow) == 1280);
static_assert(offsetof(XDATA, AnchorColumn) == 1284);
static_assert(offsetof(XDATA, EndRow) == 1288);
static_assert(offsetof(XDATA, EndColumn) == 1292);
static_assert(offsetof(XDATA, Commands) == 1296);
static_assert(offsetof(XDATA, UpdateMethod) == 1552);
static_assert(offsetof(XDATA, Priority) == 1556);
static_assert(offsetof(XDATA, Status) == 1560);
static_assert(offsetof(XDATA, Action) == 1564);
static_assert(offsetof(XDATA, UserFn) == 1568);
static_assert(offsetof(XDATA, Conversation) == 1572);
static_assert(offsetof(XDATA, Manager) == 1576);
static_assert(offsetof(XDATA, HostArea) == 1580);

// Link status codes.
#define LINK_ACTIVE       0
#define LINK_INACTIVE     1
#define LINK_DECEASED     2
#define LINK_THAWING      3
#define LINK_CLOSED       4
#define LINK_DISCONNECTED 5

// One cell handed to a host callback.
struct CELLDATA {
  INT4 Kind;       // 0 number, 1 text, 2 empty
  double Value;    // the number of a number cell
  char Text[256];  // the cell's text as received, at most 255 characters
};

// The link callback: event, application, topic, item, counters (row, column),
// dimensions (rows, columns), pair A, pair B, update method, cell, format.
typedef INT4 (*LINKUSERFN)(INT4 event, const char* application, const char* topic, const char* item,
                           INT4* counters, INT4* dimensions, INT4* pairA, INT4* pairB, INT4 updateMethod,
                           CELLDATA* cell, INT4 format);

// Events of the link callback.
#define LINK_EVENT_OFFER    0  // before a queued change is delivered: nonzero delivers it now
#define LINK_EVENT_START    1  // start of a data delivery: must answer 1
#define LINK_EVENT_END      2  // end of a data delivery
#define LINK_EVENT_CELL     3  // one cell of the text
#define LINK_EVENT_COMMANDS 6  // run the link's commands
#define LINK_EVENT_ENDED    7  // the server ended the link
#define LINK_EVENT_FORMAT   8  // an update arrives: nonzero takes this format's data

// Kinds of a queued change.
#define LINK_CHANGE_DATA  3
#define LINK_CHANGE_ENDED 7

// A link of the table as the host borrows it: DMGR_LockLink gives the address of
// the XDATA at its start; the live callback, conversation and manager handle follow.
struct LINKITEM {
  XDATA xData;
  LINKUSERFN UserFn;
  void* Conversation;  // the DDE conversation of the link's hot link (HCONV)
  MHANDLE Manager;     // the manager handle that opened the link
};

// Last error codes (DMGR_GetLastError).
#define DMGR_ERR_ARGUMENT      1  // no DDE instance, or no application, topic, item or command
#define DMGR_ERR_CONNECT       2  // no conversation, also after the offer to start the server
#define DMGR_ERR_TRANSACTION   3  // a string handle could not be made or the transaction failed
#define DMGR_ERR_MEMORY        4
#define DMGR_ERR_NOT_PROCESSED 5  // the server did not process the item
#define DMGR_ERR_NO_LINK       6  // no link table yet, or no link of that name
#define DMGR_ERR_STATUS        7  // a status outside 0 to 3 was asked for

typedef INT4 (*LINKENUMFN)(MHANDLE hLink, MCALLERWORD value);

// The host's server data callback: event, first text, second text, format. Event 4
// answers a movable global memory handle (pointer-sized), the others a number.
typedef MCALLERWORD (*SERVERDATAFN)(INT4 event, const char* text1, const char* text2, INT4 format);
// The host's server poke callback: event, service name, topic, item, counters,
// dimensions, first cell, last cell (row, column pairs read from the item), cell,
// format.
typedef INT4 (*SERVERPOKEFN)(INT4 event, const char* service, const char* topic, const char* item,
                             INT4* counters, INT4* dimensions, INT4* firstCell, INT4* lastCell, CELLDATA* cell,
                             INT4 format);

// Events of the server callbacks.
#define SERVER_EVENT_CONNECT     0  // data: a client wants the topic
#define SERVER_EVENT_POKE_START  1
#define SERVER_EVENT_ADVSTART    2  // data: a hot link starts / poke: end of the poke
#define SERVER_EVENT_POKE_END    2
#define SERVER_EVENT_ADVSTOP     3  // data: a hot link stops / poke: one cell
#define SERVER_EVENT_POKE_CELL   3
#define SERVER_EVENT_DATA        4  // the item's data as a global memory handle
#define SERVER_EVENT_EXECUTE     5
#define SERVER_EVENT_CAN_SERVE   6  // can the topic, item and format be served
#define SERVER_EVENT_POKE_OFFER  8  // must answer 1 to take the poke

QVXLINK_API MHANDLE DMGR_Initialize(SERVERDATAFN userDataFn, SERVERPOKEFN userPokeFn, const char* serviceName);
QVXLINK_API INT4    DMGR_Terminate(MHANDLE hManager);
QVXLINK_API INT4    DMGR_Restart(MHANDLE hManager);
QVXLINK_API MHANDLE DMGR_OpenExternalDataLink(MHANDLE hManager, const char* application, const char* topic,
                                              const char* item, INT4 anchorRow, INT4 anchorColumn, INT4 endRow,
                                              INT4 endColumn, const char* commands, INT4 updateMethod,
                                              LINKUSERFN userFn, INT4 priority, INT4 status, INT4 action);
QVXLINK_API INT4    DMGR_CloseExternalDataLink(MHANDLE hManager, const char* application, const char* topic,
                                               const char* item);
QVXLINK_API INT4    DMGR_ActivateLink(MHANDLE hManager, const char* application, const char* topic, const char* item);
QVXLINK_API INT4    DMGR_FreezeLink(MHANDLE hManager, const char* application, const char* topic, const char* item);
QVXLINK_API INT4    DMGR_RequestExternalData(MHANDLE hManager, const char* application, const char* topic,
                                             const char* item, INT4 anchorRow, INT4 anchorColumn, INT4 endRow,
                                             INT4 endColumn, INT4 updateMethod, LINKUSERFN userFn);
QVXLINK_API INT4    DMGR_ExecuteExternalCommand(MHANDLE hManager, const char* application, const char* topic,
                                                const char* command);
QVXLINK_API INT4    DMGR_Poke(MHANDLE hManager, const char* application, const char* topic, const char* item,
                              const void* data, UINT4 size);
QVXLINK_API INT4    DMGR_SignalServerDataChanges(MHANDLE hManager, const char* topic, const char* item);

QVXLINK_API MHANDLE DMGR_LookupLink(MHANDLE hManager, const char* application, const char* topic, const char* item);
QVXLINK_API INT4    DMGR_EnumLinks(MHANDLE hManager, LINKENUMFN function, MCALLERWORD value);
QVXLINK_API XDATA*  DMGR_LockLink(MHANDLE hLink);
QVXLINK_API INT4    DMGR_UnlockLink(MHANDLE hLink);
QVXLINK_API INT4    DMGR_GetLastError(void);
QVXLINK_API INT4    DMGR_ProcessQueuedTransactions(void);
