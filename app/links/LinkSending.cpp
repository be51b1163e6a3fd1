// Requests, executes and pokes sent to other programs (see LinkSending.h).
#include "links/LinkSending.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "interp/RunTimeErrors.h"
#include "links/DdeBinding.h"
#include "links/DdeIncoming.h"
#include "links/DdePrefs.h"
#include "links/DdeServer.h"
#include "links/LinkCreation.h"
#include "links/LinkOwners.h"
#include "resources/ProgramStrings.h"
#include "worksheet/CurrentWorksheet.h"

namespace {

// Sends one-shot requests, execute strings and pokes to other programs. Each command entry clears
// the run-time errors, loads the link manager, turns its padded arguments into strings, makes the
// manager call and finally shows what was queued. Executes pass through mDdeSendExecute, which
// takes a topic from the shared server state for every line it sends. Pokes build a source topic
// and a range, have the DDE server code render them, and send the resulting text.
constexpr INT4 kMaxColumn = 1000;
constexpr size_t kExecuteLine = 511;
constexpr const char* kCommandFileMark = "@@@";

void Queue(INT4 code) {
  if (code) mPushRunTimeError(&code);
}

bool OwnServiceIgnored(const std::string& application) {
  // Both conditions are needed: the program's own service is refused only while the preference is
  // not 0.
  return _stricmp(application.c_str(), mProgramString(IDS_PRODUCT_NAME)) == 0 &&
         mGetDdePrefs()->ExternalRequestDDELinkOpt != 0;
}

// The lines of a command file, each cut to 511 characters; none when it does not open.
std::vector<std::string> FileLines(const std::string& name) {
  std::vector<std::string> lines;
  std::ifstream in(name);
  for (std::string line; std::getline(in, line);) {
    // A trailing carriage return is removed before the cut, so it is neither sent nor counted
    // towards the 511 characters.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kExecuteLine) line.resize(kExecuteLine);
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

INT4 mDdeFormatRange(INT4 firstRow, INT4 firstColumn, INT4 lastRow, INT4 lastColumn, std::string& out) {
  // Clamping comes before the ordering. Corners row 5, column 3 and row 2, column 1200 give
  // columns 3 and 1000 and rows 2 and 5, so the text is "R2C3:R5C1000".
  INT4 c0 = std::clamp(firstColumn, 1, kMaxColumn), c1 = std::clamp(lastColumn, 1, kMaxColumn);
  INT4 r0 = std::max(firstRow, 0), r1 = std::max(lastRow, 0);
  if (c0 > c1) std::swap(c0, c1);
  if (r0 > r1) std::swap(r0, r1);
  char text[64];
  snprintf(text, sizeof text, "R%luC%lu:R%luC%lu", static_cast<unsigned long>(r0), static_cast<unsigned long>(c0),
           static_cast<unsigned long>(r1), static_cast<unsigned long>(c1));
  out = text;
  return 1;
}

std::string mDdeTakeExecuteTopic() {
  DdeServerState& s = mDdeServerState();
  // A stored topic is returned while the flag is false; the call then sets the flag, so the next
  // call falls back to the system topic, as an empty topic does. Because the call changes this
  // state, it must be made once per execute.
  if (s.executeTopicTaken || s.executeTopic.empty()) s.executeTopic = mProgramString(IDS_DDE_SYSTEM_TOPIC);
  s.executeTopicTaken = true;
  return s.executeTopic;
}

INT4 mDdeSendExecute(const std::string& application, const std::string& command) {
  if (OwnServiceIgnored(application)) {
    Queue(22);
    return 0;
  }
  std::vector<std::string> executes;
  // Everything after the first mark is the file name, blanks included, and text before the mark is
  // ignored.
  if (const size_t mark = command.find(kCommandFileMark); mark != std::string::npos) {
    executes = FileLines(command.substr(mark + strlen(kCommandFileMark)));
  } else {
    executes.push_back(command);
  }
  INT4 sent = 1;
  for (const std::string& line : executes) {
    // Taken inside the loop, so a topic set beforehand serves the first line of a command file and
    // the later lines go to the system topic.
    const std::string topic = mDdeTakeExecuteTopic();
    if (!DMGR_ExecuteExternalCommand(mDdeGetManager(), application.c_str(), topic.c_str(), line.c_str())) {
      // Only the first failure is queued, while sent is still 1; the remaining lines are sent all
      // the same.
      if (sent) Queue(mDdeErrorToRunTimeError());
      sent = 0;
    }
  }
  return sent;
}

INT4 mDdeGetExternalDataCmd(FSTRING application, INT4 applicationLength, FSTRING topic, INT4 topicLength,
                            FSTRING item, INT4 itemLength, const INT4& updateMethod, const INT4& row,
                            const INT4& anchorColumn, const INT4& endRow, const INT4& endColumn) {
  const DdeLinkOperation operation;
  mClearRunTimeErrors();
  std::string a, t, i;
  INT4 result = 0;
  if (mDdeEnsureLoaded() && mFStringText(application, applicationLength, a) && mFStringText(topic, topicLength, t) &&
      mFStringText(item, itemLength, i) && mCheckLinkTexts(a, t, i, "")) {
    // Methods 0 and 1 start at row 1 whatever row was passed; with another method, row 0 becomes 1
    // and row 12 stays 12.
    const INT4 anchorRow = updateMethod == 0 || updateMethod == 1 ? 1 : (row == 0 ? 1 : row);
    if (OwnServiceIgnored(a)) {
      Queue(22);
    } else {
      // The forwarding request ties the request to the current worksheet for its
      // length and shows what it queued itself.
      result = DMGR_RequestExternalData(mDdeGetManager(), a.c_str(), t.c_str(), i.c_str(), anchorRow,
                                        anchorColumn <= 0 ? 1 : anchorColumn, std::max(endRow, 0),
                                        std::max(endColumn, 0), updateMethod, mDdeLinkDataCallback);
      if (!result) Queue(mDdeErrorToRunTimeError());
    }
  }
  mShowRunTimeErrors();
  return result;
}

INT4 mDdeCmdExecute(FSTRING application, INT4 applicationLength, FSTRING command, INT4 commandLength) {
  mClearRunTimeErrors();
  std::string a, c;
  INT4 result = 0;
  if (mDdeEnsureLoaded() && mFStringText(application, applicationLength, a) &&
      mFStringText(command, commandLength, c))
    result = mDdeSendExecute(a, c);
  mShowRunTimeErrors();
  return result;
}

INT4 mDdeCmdPoke(FSTRING application, INT4 applicationLength, FSTRING topic, INT4 topicLength, FSTRING item,
                 INT4 itemLength, const INT4& fromRow, const INT4& fromColumn, const INT4& toRow,
                 const INT4& toColumn) {
  const DdeLinkOperation operation;
  mClearRunTimeErrors();
  std::string a, t, i;
  INT4 result = 0;
  if (mDdeEnsureLoaded() && mFStringText(application, applicationLength, a) && mFStringText(topic, topicLength, t) &&
      mFStringText(item, itemLength, i) && mCheckLinkTexts(a, t, i, "")) {
    // The empty name leaves the bracketed part to mLinkSourceNames: by default a worksheet titled
    // DATA is rendered from "[Untitled]DATA".
    const std::string source = mLinkSourceNames().topic("", mGetCurrentWorksheetTitle());
    std::string range;
    // Without a to-row or to-column the range ends at its first row or column.
    mDdeFormatRange(fromRow, fromColumn, toRow < 1 ? fromRow : toRow, toColumn < 1 ? fromColumn : toColumn, range);
    if (MHANDLE data = mDdeRenderData(source.c_str(), range.c_str())) {
      const char* text = static_cast<const char*>(GlobalLock(static_cast<HGLOBAL>(data)));
      // The size includes the terminator, so the text "12" is poked as 3 bytes.
      const UINT4 size = text ? static_cast<UINT4>(strlen(text) + 1) : 0;
      if (text) result = DMGR_Poke(mDdeGetManager(), a.c_str(), t.c_str(), i.c_str(), text, size) ? 1 : 0;
      GlobalUnlock(static_cast<HGLOBAL>(data));
      // The rendered block is owned here and freed whether or not the poke succeeded; text points
      // into it, so the poke has to come before the unlock.
      GlobalFree(static_cast<HGLOBAL>(data));
      if (!result) Queue(mDdeErrorToRunTimeError());
    }
  }
  mShowRunTimeErrors();
  return result;
}
