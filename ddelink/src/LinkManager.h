// What the parts of the DDE link manager share inside the library: the link table,
// the last error, the change queue, the delivery of link data and the cell reader.
#pragma once
#ifndef QVXLINK_BUILD
#define QVXLINK_BUILD
#endif
#include <cstddef>
#include <string>

#include "qvxbase.h"
#include "qvxlink.h"

namespace qvxlink {

// ------------------------------------------------------------- module, last error
void RecordModule(MMODULE module);
MMODULE Module();  // the library's module (the program's own when linked into it)

void mSetLastError(INT4 code);
INT4 mLastError();

// A zero-filled block of T from the base library's allocator, freed when it goes;
// empty (get() null) when memory ran out.
template <class T>
class Scratch {
 public:
  Scratch() : handle_(mAlloc(0, sizeof(T), MEM_MAY_FAIL)), data_(handle_ ? static_cast<T*>(mLock(handle_)) : nullptr) {}
  ~Scratch() {
    if (data_) mUnlock(handle_);
    if (handle_) mFree(handle_);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  T* get() const { return data_; }
  T* operator->() const { return data_; }
  T& operator*() const { return *data_; }

 private:
  MHANDLE handle_;
  T* data_;
};

// --------------------------------------------------------------------- link table
inline constexpr size_t kNameField = 256;  // Application, Topic, Item, Commands

// Every text present is shorter than its 256-byte field.
bool mTextsFit(const char* application, const char* topic, const char* item, const char* commands);

// Formats "[application(topic, item)]" into the 512-byte LinkName; false (and the
// field left empty) when the name would not fit in 511 characters.
bool mFormatLinkName(char (&name)[512], const char* application, const char* topic, const char* item);

// Inserts a copy of the link; the link handle, or 0 with last error 4.
MHANDLE mInsertLink(const LINKITEM& link);
// The first link of that name, or 0 (an unknown name leaves the last error as it was).
MHANDLE mLookupLink(const char* application, const char* topic, const char* item);
// Whether the handle names a link of the table now.
bool mIsLinkHandle(MHANDLE hLink);
// The link's item in the table (null for an unknown handle); locks nest.
LINKITEM* mLockLinkItem(MHANDLE hLink);
void mUnlockLinkItem(MHANDLE hLink);
// Deletes the first link of the given link's name; 0 when no table exists.
INT4 mDeleteLink(MHANDLE hLink);
// Sets the status (0 to 3 only; last error 7 otherwise, 6 for an unknown handle).
INT4 mSetLinkStatus(MHANDLE hLink, INT4 status);
// Calls function(link, value) for every link; the callee may delete the link it got.
INT4 mEnumLinks(LINKENUMFN function, MCALLERWORD value);
// Deletes every link of the table.
void mDeleteAllLinks();
// The number of items of a base-library hash table (0 for none).
INT4 mCountTableItems(MHANDLE hTable);

// ---------------------------------------------------------- change queue, delivery
// One entry of the change queue: the kind, a copy of the link as the change came,
// a private copy of the text (or 0) and the clipboard format.
struct QDATA {
  INT4 Kind;
  LINKITEM xData;
  MHANDLE hData;
  INT4 Format;
};

// Queues a change at the link's priority (a priority outside 1 to 32 becomes 1, and
// 1 is written back into the link given); 0 with last error 4 when memory fails.
INT4 mQueueChange(INT4 kind, LINKITEM& link, const char* text, INT4 format);
// mQueueChange and then one DMGR_ProcessQueuedTransactions; 1 when queued.
INT4 mQueueAndProcessChange(INT4 kind, LINKITEM& link, const char* text, INT4 format);
// Changes waiting in the queue.
INT4 mPendingChanges();

// Hands a received text to the link's UserFn cell by cell; 1 or 0.
INT4 mDeliverLinkData(INT4 kind, const LINKITEM& link, const char* text, INT4 format);

// Rows (line feeds, at least 1) and columns (tabs before the first line feed, plus
// 1) of a received text; (0, 0) without a text.
void mMeasureDataText(const char* text, INT4 (&dimensions)[2]);

// Tokens of mReadNextCell.
inline constexpr INT4 kTokenEnd = 0;
inline constexpr INT4 kTokenLineEnd = 1;
inline constexpr INT4 kTokenValue = 2;
inline constexpr INT4 kTokenEmpty = 3;

// A terminated text read cell by cell.
struct CellReader {
  const char* next;
};
// Reads the next token into the cell (cleared first).
INT4 mReadNextCell(CellReader& reader, CELLDATA& cell);

// ----------------------------------------------------------------- server side
// Reads "R<row>C<column>:R<row>C<column>" (every part optional) from the item,
// which it turns to upper case; a missing part gives 1. 0 when a letter has no
// digits or a number does not fit.
INT4 mParseCellRange(char* item, INT4 (&first)[2], INT4 (&last)[2]);

}  // namespace qvxlink

// ------------------------------------------------- starting a server program, times
namespace qvxlink {

// What starting a server program asks of the platform, replaced whole by tests:
// creating the process from a command line, the Open dialog that finds the program,
// and the wait that lets the new program register its service.
class ServerStartPlatform {
 public:
  virtual ~ServerStartPlatform() = default;
  // Starts the program of the command line, its window shown; true when it started.
  virtual bool CreateServerProcess(char* commandLine);
  // The common Open dialog; nonzero when the user chose a file.
  virtual INT4 ShowOpenDialog(void* openFileName);
  // Dispatches the thread's messages until the milliseconds have passed.
  virtual void Wait(UINT4 milliseconds);
};
ServerStartPlatform& mServerStartPlatform();
// Installs a platform (null puts the real one back); gives the previous one.
ServerStartPlatform* mSetServerStartPlatform(ServerStartPlatform* platform);

// The initialisation file of a module path: the extension of its file name (not of
// a folder) replaced by ".INI", or ".INI" appended when it has none.
std::string mIniFileOf(const std::string& modulePath);
// The library's initialisation file, beside its module.
std::string mLinkIniFile();

// A time value of the initialisation file in milliseconds: its text (default the
// default string), read as an integer (not a number: 0); a value outside low to
// high takes the default.
UINT4 mReadIniMilliseconds(const std::string& iniFile, UINT4 keyId, UINT4 defaultId, INT4 low, INT4 high);
// Milliseconds to wait after starting a server program (0 to 600000, default 2000).
UINT4 mGetExecuteServerWait();
// Milliseconds every client transaction may take (1 to 600000, default 30000).
UINT4 mGetConnectTimeOut();

// The command line that starts the program with the topic (none for "System"),
// each as one quoted argument; empty when the program's name holds a quote.
std::string mServerCommandLine(const char* program, const char* topic);
// Shows the Open dialog for the program's file; nonzero when the user chose one,
// whose full path then replaces the name.
INT4 mFindServerExecutable(char (&name)[512]);
// Offers to start the server program of the application for the topic; 1 when a
// program was started and the wait is over.
INT4 mIpcStartServerApp(const char* application, const char* topic);

}  // namespace qvxlink

// ------------------------------------------------------------- client conversations
namespace qvxlink {

// The notice routine of a hot link: type 0 new data (the text), 1 the server ended
// the conversation, 2 format check (answer nonzero to take the data).
typedef INT4 (*IPCPROC)(INT4 type, const char* data, MCALLERWORD userData, INT4 format);

inline constexpr INT4 kNoticeData = 0;
inline constexpr INT4 kNoticeDisconnect = 1;
inline constexpr INT4 kNoticeFormat = 2;

// One open hot link of the client (native record).
struct IPCINFO {
  void* hConv;  // HCONV
  IPCPROC IPCProc;
  MCALLERWORD UserData;
  UINT4 Inst;
};

// The code of the last failure of the connection layer (1 to 5).
INT4 mIpcLastError();
void mIpcSetLastError(INT4 code);

// The client instance with the client callback; 0 when DDEML refused.
UINT4 mIpcClientInitialize();
// The client callback (DDEML's transaction type, format, conversation, data handle).
void* mIpcClientCallback(UINT4 type, UINT4 format, void* hConv, void* hData);

// One-shot transactions: each connects (offering to start the server), makes one
// transaction and disconnects.
MHANDLE mIpcRequest(UINT4 inst, const char* application, const char* topic, const char* item);
INT4 mIpcExecute(UINT4 inst, const char* application, const char* topic, const char* command);
INT4 mIpcPoke(UINT4 inst, const char* application, const char* topic, const char* item, const void* data,
              UINT4 size);
// A hot link: the conversation, or 0; its IPCINFO is kept until it ends.
void* mIpcStartAdvise(UINT4 inst, const char* application, const char* topic, const char* item, IPCPROC proc,
                      MCALLERWORD userData);
INT4 mIpcStopAdvise(UINT4 inst, void* hConv, const char* item);
INT4 mIpcDisconnectAll(UINT4 inst);
// Whether the client conversation table holds a record of the conversation.
bool mIpcHasConversation(void* hConv);
// Client conversation records held now.
INT4 mIpcConversationCount();

// The notice routine of links; the user data is the link handle.
INT4 mLinkIpcProc(INT4 type, const char* data, MCALLERWORD hLink, INT4 format);

}  // namespace qvxlink

// ---------------------------------------------------------------------- server side
namespace qvxlink {

// One registration of the host as a DDE server (native record).
struct SERVERINFO {
  UINT4 ServerInst;
  SERVERDATAFN UserDataFn;
  SERVERPOKEFN UserPokeFn;
  char ServiceName[256];
  void* hszService;  // HSZ
};

// One conversation a client holds with the server (native record).
struct SRVCONV {
  void* hConv;  // HCONV
  char Key[256];
  char ServiceName[256];
};

// Registers the service with the two callbacks; the server's handle, or 0.
MHANDLE mIpcInitialize(const char* serviceName, SERVERDATAFN userDataFn, SERVERPOKEFN userPokeFn);
// The server callback (DDEML's arguments, the instance's server record found by
// the service or the conversation).
void* mIpcDdeCallback(UINT4 type, UINT4 format, void* hConv, void* hsz1, void* hsz2, void* hData);
INT4 mIpcPostAdvise(MHANDLE hServer, const char* topic, const char* item);
INT4 mIpcTerminateServer(MHANDLE hServer);
INT4 mIpcRestartServer(MHANDLE hServer);
void mDisconnectServerConversations(MHANDLE hServer);
// Hands a poked text to UserPokeFn cell by cell; 1 when the host took it whole.
INT4 mServePoke(const SERVERINFO& server, const char* topic, char* item, const char* data, INT4 format);
// Server conversation records held now.
INT4 mServerConversationCount();

}  // namespace qvxlink

// ------------------------------------------------------------------ the interface
namespace qvxlink {

// The manager record behind a manager handle (native).
struct MGRINFO {
  UINT4 ClientInst;
  MHANDLE hServerInfo;
};

// Whether the link table exists.
bool mLinkTableExists();

// Requests the item once and queues its value as a data update (priority 1, status
// 0) for the host; 1 once the request succeeded.
INT4 mQueueCurrentValue(UINT4 inst, const char* application, const char* topic, const char* item,
                        const char* commands, const INT4 (&placement)[4], INT4 updateMethod, LINKUSERFN userFn,
                        INT4 action, INT4 format);

}  // namespace qvxlink
