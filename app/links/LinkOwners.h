// The link-to-worksheet table: the worksheet that owns each client link, keyed by the
// link's three names. The link manager knows nothing of worksheets; the owner decides
// where a link's data go, which links a worksheet lists and saves, and which links
// close with its Data window.
#pragma once
#include <map>
#include <string>

#include "qvxtypes.h"

class Worksheet;

// One owner entry: the owner's handle and object when it was written (0 and null
// when no open worksheet had the title), its title and the link's names.
struct LINKOWNER {
  MHWND worksheetHandle;
  Worksheet* worksheet;
  std::string ownerTitle;
  std::string application, topic, item;
};

// The table (a state record: empty as the program starts, kept by RESTART).
struct LinkOwnerTable {
  std::map<std::string, LINKOWNER> entries;
};
LinkOwnerTable& mLinkOwnerTable();

// The key of a link: its three names in upper case, each ended by a separator that
// no name holds, so that no two different triples share a key; empty when the names
// would pass 511 characters.
std::string mLinkOwnerKey(const char* application, const char* topic, const char* item);

// Records the current worksheet (its title; empty without one) as the link's owner;
// the fourth argument is not used. 1 when recorded.
INT4 mBindLinkToCurrentWorksheet(const char* application, const char* topic, const char* item, const void* unused);
// Records the worksheet of the title as the link's owner; 1 when recorded. An entry
// with exactly that owner title already there is left as it is.
INT4 mBindLinkToWorksheet(const char* application, const char* topic, const char* item, const char* ownerTitle);
// Removes the link's entry.
void mDdeUnbindLink(const char* application, const char* topic, const char* item);
// The link's entry, or null.
const LINKOWNER* mFindLinkOwner(const char* application, const char* topic, const char* item);

// The topic under which the program's DDE server offers a worksheet: "[", the name
// (when empty, the project's name, or "Untitled" without one), "]" and the rest.
// No object that offers the project's name is installed: the default writes "Untitled".
class LinkSourceNames {
 public:
  virtual ~LinkSourceNames() = default;
  virtual std::string topic(const std::string& name, const std::string& rest);
};
LinkSourceNames& mLinkSourceNames();
void mSetLinkSourceNames(LinkSourceNames* names);  // nullptr restores the default

// While the Data window `window` is destroyed: closes every link its worksheet owns.
void mCloseWorksheetLinks(MHWND window);
// After the current worksheet got a new title: its links are owned under the new
// title, and links to the program's own server whose topic names the old title are
// reopened under a topic naming the new one.
void mLinksWorksheetRenamed(const char* newTitle, const char* oldTitle);
// After the project was saved: links to the program's own server are reopened under
// a topic naming the project as it is named now, where that changes their topic.
void mLinksProjectSaved();
