// The run-time error queue (see RunTimeErrors.h).
#define QVX_MODULE "QVXErr"
#include "interp/RunTimeErrors.h"

#include <windows.h>

#include <iterator>
#include <string>

#include "qvxbase.h"
#include "qvxservice.h"

namespace {

// Keeps failure codes on one process-wide stack until they are shown in message boxes or dropped.
// A push adds the entry and raises a count kept beside the stack; showing and clearing both drain
// the stack through the same pop, newest first, and then set the count to zero. While entries are
// shown, the Ctrl state is asked for through a replaceable service held in the slot below.
constinit ServiceSlot<ControlKeyState> g_controlKey;

// The entry size handed to mStackMake; it must match the INT4 that a push reads from and a pop
// writes into.
constexpr INT2 kEntrySize = 4;
constexpr UINT4 kInformationIcon = 64;
const char* const kCaption = "QUORVEX";  // the program's string 9998
const char* const kSupport = "Report this error to QUORVEX Tech Support";
const char* const kDiskFull =
    "Make sure you have read/write access to the disk and that it is not full. Then retry the operation.";

// The error and action texts of codes 1 to 31 (program strings 5010 + code and
// 5041 + code). Every operation that queues code 1 means a missing or invalid
// argument and code 8 means that memory ran out (the data file library's own codes
// translate to them that way), so those two show the texts that say so, the ones of
// codes 2 and 9, rather than the string table's "No error" and "Memory control
// blocks corrupt", which would tell the user something false.
struct ErrorText {
  const char* error;
  const char* action;
};
const ErrorText kInvalidParameter = {"Invalid parameter", kSupport};
const ErrorText kOutOfMemory = {"Out-of-Memory", "Quit other applications and retry"};
// Indexed by code minus one, so a row inserted or removed in the middle shifts the texts of all
// later codes. "Out of disk space" is row 25 and has to stay in step with kRunTimeOutOfDiskSpace.
const ErrorText kTexts[] = {
    kInvalidParameter,
    kInvalidParameter,
    {"File not found", "Create the file first"},
    {"Path not found ", "Create the path first"},
    {"Too many files open", "Quit other applications and close open files"},
    {"Access denied", "Create the file if it does not exist or change the file to read/write access."},
    {"Invalid file handle", kSupport},
    kOutOfMemory,
    kOutOfMemory,
    {"Invalid memory address", kSupport},
    {"Invalid environment", kSupport},
    {"Invalid format", kSupport},
    {"Invalid access code", kSupport},
    {"Invalid data", kSupport},
    {"Invalid disk drive", "Select a valid disk drive"},
    {"DDE Error encountered while trying to connect",
     "Start the DDE Server application and retry this operation\nSee also: DDE Documentation"},
    {"Invalid link specified. Link does not exist.",
     "Retry with command and specify an open link\nSee also: DDE Documentation"},
    {"Invalid LINKSTATUS code specified.", kSupport},
    {"A link for this Server-Topic-Item already exists.",
     "Only one unique Server-Topic-Item link can be open at a time.\nSee also: DDE Documentation"},
    {"Specified item not processed by Server for that Topic.",
     "Change the item to an item that the Server supports for the specified Topic and retry.\n"
     "See also: DDE Documentation"},
    {"The Server for this link has disconnected the link. You cannot do that action to a disconnected link.",
     "Create a new link and retry.\nSee also: DDE Documentation"},
    {"QUORVEX's DDE Server preferences are set to 'Ignore extenal requests'. A link cannot be established if "
     "external requests are being ignored.",
     "Change preferences to 'Process external requests' and retry this command.\nSee also: DDE Documentation"},
    {"Unable to open clipboard.",
     "Close the clipboard viewer and retry. If that fails then start closing other applications starting with "
     "the last application that you did a Copy operation with."},
    {"Too many open files", "Close other open files and applications and retry"},
    {"Out of disk space", "Remove any unnecessary files and retry"},
    {"File I/O error", kDiskFull},
    {"Unable to create file", kDiskFull},
    {"Invalid TMP environment variable specified",
     "Make sure the TMP= environment variable points to valid disk and path. Correct the environment variable "
     "and retry."},
    {"Invalid file type",
     "The specified file type did not match the file type indicated in the file header. The file may be "
     "corrupted."},
    {"File format is corrupt", "The specified file is corrupt and unreadable."},
    {"Internal Program Error", kSupport},
};
// Taken from the table's size, so the range check in Show follows when rows are added at the end.
constexpr INT4 kCodeCount = static_cast<INT4>(std::size(kTexts));

void Show(INT4 entry) {
  // Only the low half counts, and the cast restores its sign: 0x00020019 gives 25, 0x0001FFFF
  // gives -1.
  const INT4 code = static_cast<INT2>(entry & 0xFFFF);
  // Guards both table lookups below; code 0 or 32 still opens the box, with its headings and no
  // texts.
  const bool known = code >= 1 && code <= kCodeCount;
  const std::string text = std::string("Run-Time Error:\n") + (known ? kTexts[code - 1].error : "") +
                           "\n\nACTION:\n" + (known ? kTexts[code - 1].action : "");
  mMessageBox(text.c_str(), kCaption, kInformationIcon);
}

}  // namespace

RunTimeErrorQueue& mRunTimeErrorQueue() {
  static RunTimeErrorQueue queue;
  return queue;
}

ControlKeyState& mControlKeyState() { return g_controlKey.get(); }
void mSetControlKeyState(ControlKeyState* state) { g_controlKey.install(state); }

MBOOL mPushRunTimeError(const INT4* entry) {
  if (entry == nullptr) return MFALSE;
  RunTimeErrorQueue& queue = mRunTimeErrorQueue();
  // The handle stays null when the stack cannot be made, so the next push tries again.
  if (queue.stack == nullptr) queue.stack = mStackMake(kEntrySize);
  if (queue.stack == nullptr) return MFALSE;
  const MBOOL pushed = mStackPush(queue.stack, entry);
  // Raised only after a successful push, so that the count does not run ahead of the stack.
  if (pushed) ++queue.count;
  return pushed;
}

MBOOL mPopRunTimeError(INT4* buffer) {
  RunTimeErrorQueue& queue = mRunTimeErrorQueue();
  // Tested before the stack is touched: a null buffer leaves the newest entry in place.
  if (queue.stack == nullptr || buffer == nullptr) return MFALSE;
  if (!mStackPop(queue.stack, buffer)) return MFALSE;
  if (queue.count > 0) --queue.count;
  return MTRUE;
}

INT4 mGetRunTimeErrorCount() { return mRunTimeErrorQueue().count; }

void mClearRunTimeErrors() {
  INT4 entry = 0;
  // The condition does the work: each pass removes one entry, and the first failed pop ends the
  // loop, at once if no stack was ever made.
  while (mPopRunTimeError(&entry)) {
  }
  mRunTimeErrorQueue().count = 0;
}

MBOOL mShowRunTimeErrors() {
  MBOOL any = MFALSE;
  INT4 entry = 0;
  // The entry is off the stack before its box opens, so an error queued while the box is up is the
  // next one this loop takes.
  while (mPopRunTimeError(&entry)) {
    // Set for an entry dropped through Ctrl too: the result tells that errors were queued, not
    // that the user saw one.
    any = MTRUE;
    // Asked afresh for each entry, so holding Ctrl down partway through skips the boxes from there
    // on.
    if (mControlKeyState().controlKeyDown() == MFALSE) Show(entry);
  }
  mRunTimeErrorQueue().count = 0;
  return any;
}
