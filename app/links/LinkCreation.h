// Creating, closing, deactivating and activating client links by one set of rules,
// whoever asks: the links dialogs, Paste Link and the DDE session commands. A
// link's names are upper-cased before every lookup, open and close unless the
// preferences keep their case; a name already linked is refused (error 19) unless
// its link was disconnected by its server; a link to the program's own service is
// refused while the program ignores external requests (error 22).
#pragma once
#include <string>

#include "qvxbase.h"

// What a new link is made of.
struct LinkRequest {
  std::string application, topic, item, commands;
  INT4 anchorRow = 1, anchorColumn = 1, endRow = 0, endColumn = 0;
  INT4 updateMethod = 0, priority = 1, status = 0, action = 0;
};

// The longest texts the link manager keeps: 255 characters a name, the three names
// together 505 (the link's key), 255 characters of commands.
constexpr size_t kLinkNameLimit = 255;
constexpr size_t kLinkNamesLimit = 505;
constexpr size_t kLinkCommandsLimit = 255;

// A link name as links are named: upper case unless the preference keeps the case.
std::string mNormaliseLinkName(std::string name);
// 1 when the names and commands fit the link manager's record; otherwise a message
// box says which limit they pass and the result is 0.
INT4 mCheckLinkTexts(const std::string& application, const std::string& topic, const std::string& item,
                     const std::string& commands);
// The checks and the open shared by every path (names normalised, duplicate rule,
// own-service rule, owner, open); the run-time errors are queued, not shown. 1 when
// the link was opened.
INT4 mOpenLinkChecked(LinkRequest request);

// The session commands' entries (texts blank-padded with their used lengths; every
// number by reference). Each clears and shows the run-time errors itself.
INT4 mDdeCmdOpenLink(FSTRING application, INT4 applicationLength, FSTRING topic, INT4 topicLength, FSTRING item,
                     INT4 itemLength, const INT4& updateMethod, const INT4& anchorRow, const INT4& anchorColumn,
                     const INT4& endRow, const INT4& endColumn, FSTRING commands, INT4 commandsLength,
                     const INT4& priority, const INT4& status, const INT4& action);
INT4 mDdeCmdCloseLink(FSTRING application, INT4 applicationLength, FSTRING topic, INT4 topicLength, FSTRING item,
                      INT4 itemLength);
INT4 mDdeCmdDeactivateLink(FSTRING application, INT4 applicationLength, FSTRING topic, INT4 topicLength,
                           FSTRING item, INT4 itemLength);
INT4 mDdeCmdActivateLink(FSTRING application, INT4 applicationLength, FSTRING topic, INT4 topicLength, FSTRING item,
                         INT4 itemLength);
// 1 when the link exists and its server has not disconnected it (error 21 queued then).
INT4 mCheckLinkUsable(MHANDLE manager, const char* application, const char* topic, const char* item);

// The three names of the link on the clipboard in the "Link" format, each read
// within the clipboard block and cut to 255 characters into a buffer of 512 bytes;
// 1 when the clipboard held one (error 23 queued when it cannot be opened).
INT4 mReadClipboardLink(char* application, char* topic, char* item);
INT4 mGetClipboardLinkNames(char* application, char* topic, char* item);
// Paste Link: the clipboard's link opened at the Data window's selection; 1 when the
// clipboard held a link.
INT4 mPasteLink();

// The text of a blank-padded argument without its trailing blanks; false when its
// used length is 512 or more.
bool mFStringText(FSTRING text, INT4 used, std::string& out);
