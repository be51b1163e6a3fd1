// Generated command text (see SessionGenerated.h).
#define QVX_MODULE "SessGen"
#include "session/SessionGenerated.h"

#include <algorithm>

#include "dialogs/CommandTextSlots.h"
#include "interp/InterpreterAccess.h"
#include "interp/SessionHost.h"
#include "interp/SessionServices.h"
#include "interp/SessionOutput.h"
#include "session/editor/TerEditor.h"
#include "session/SessionWindow.h"

// Feeds submitted command text to the Session one line at a time. A submit frees the slots, puts
// its text in slot 2 and sets the pending flag; mSessionNextGeneratedLine then walks the slots by
// the index and offset in this record and clears the flag once the last slot is used up. An error
// noted meanwhile makes the next fetch replace or drop what is left.
SessionGeneratedState& mSessionGeneratedState() {
  static SessionGeneratedState state;
  return state;
}

bool mSessionGeneratedTextPending() { return mSessionGeneratedState().pending; }
void mSessionSetGeneratedTextPending(bool pending) { mSessionGeneratedState().pending = pending; }

// The offset belongs to one slot's text, so freeing the slots and resetting the position go
// together. The pending flag is left to the caller.
void mSessionFreeTextSlots() {
  for (INT4 slot = 0; slot < kCommandTextSlots; ++slot) mClgFreeCommandText(slot);
  mSessionGeneratedState().slotIndex = 0;
  mSessionGeneratedState().slotOffset = 0;
}

// The text must not live in a slot, as the slots are freed before it is read. The position is back
// at slot 0, and the fetch skips the empty slots up to slot 2.
void mSessionReplaceGeneratedText(const char* text) {
  mSessionFreeTextSlots();
  if (!mSessionCommandsEnabled(2)) mSessionErrorBox();
  mClgAppendCommandText(2, text);
}

INT4 mSessionNextGeneratedLine(INT4 n, char* buffer) {
  // One character is the least that holds the terminator.
  if (buffer == nullptr || n < 1) return 0;
  buffer[0] = '\0';
  if (mSessionGeneratedState().errorNoted) {
    // Cleared first so that one error causes one replacement. After a replacement the code runs on
    // and returns the new line from the slots in this same call.
    mSessionGeneratedState().errorNoted = false;
    const INT4 kind = GETPRMT();
    if (GETINTR() == 0) {
      mSessionReplaceGeneratedText("Tshare");
    } else if (kind == 3 || kind == 103) {
      mSessionReplaceGeneratedText("Abort.");
    } else if (kind == 4 || kind == 5 || kind == 104 || kind == 105) {
      mSessionReplaceGeneratedText("End");
    } else {
      mSessionGeneratedState().pending = false;
      mSessionFreeTextSlots();
      return 0;
    }
  }
  if (mSessionGeneratedState().slotIndex < 0) {
    mAssert("sbline >= 0", QVX_MODULE, __LINE__, MFALSE, 0);
    mSessionGeneratedState().slotIndex = 0;
  }
  while (mSessionGeneratedState().slotIndex < kCommandTextSlots && mClgCommandText(mSessionGeneratedState().slotIndex).empty()) {
    mSessionGeneratedState().slotOffset = 0;
    ++mSessionGeneratedState().slotIndex;
  }
  INT4 count = 0;
  if (mSessionGeneratedState().slotIndex < kCommandTextSlots) {
    const std::string& slot = mClgCommandText(mSessionGeneratedState().slotIndex);
    size_t at = std::min(mSessionGeneratedState().slotOffset, slot.size());
    while (at < slot.size() && slot[at] != '\n' && slot[at] != '\0' && count < n - 1) buffer[count++] = slot[at++];
    // Set when copying stopped for lack of room: with n = 5, "ABCD" fits, but "ABCDE" stops at the
    // E and is refused. The loop below still skips to the line's end so the next call starts on a
    // fresh line.
    const bool overlong = at < slot.size() && slot[at] != '\n' && slot[at] != '\0';
    while (at < slot.size() && slot[at] != '\n' && slot[at] != '\0') ++at;
    if (at < slot.size()) ++at;  // its line feed
    if (overlong) {
      // A line longer than the buffer is not run at all: its first part alone could
      // be a different command.
      count = 0;
      static constexpr char kRefused[] = "* ERROR * Generated command line too long for the Session; it is not run.\n";
      mSessionHost().AppendText(kRefused, sizeof kRefused - 1);
    }
    buffer[count] = '\0';
    // For "A\nB" the first call leaves offset 2 and the second reaches the end and frees the slot.
    // The reference to the slot's text is not used after that.
    if (at >= slot.size()) {
      mClgFreeCommandText(mSessionGeneratedState().slotIndex);
      ++mSessionGeneratedState().slotIndex;
      mSessionGeneratedState().slotOffset = 0;
    } else {
      mSessionGeneratedState().slotOffset = at;
    }
  }
  // Pending ends in the call that uses up the last slot, even though that call may return a line;
  // from then on mSessionNoteGeneratedError records nothing. A length of 0 can also mean an empty
  // line.
  if (mSessionGeneratedState().slotIndex >= kCommandTextSlots) {
    mSessionGeneratedState().pending = false;
    mSessionGeneratedState().slotIndex = 0;
    mSessionGeneratedState().slotOffset = 0;
  }
  return count;
}

// Any generated text not yet read is lost, since the slots are freed first; for the same reason
// the text passed in must not live in a slot.
void mSessionSubmitCommandText(const char* text) {
  if (mSessionCommandsEnabled(2) && mSessionSelectEditor()) {
    TerClearInput();
    mTerMoveToEnd();
  }
  mSessionFreeTextSlots();
  mClgAppendCommandText(2, text);
  mSessionGeneratedState().pending = true;
}

void mSessionNoteGeneratedError() {
  if (mSessionGeneratedState().pending) mSessionGeneratedState().errorNoted = true;
}
void mSessionClearGeneratedError() { mSessionGeneratedState().errorNoted = false; }
bool mSessionGeneratedErrorNoted() { return mSessionGeneratedState().errorNoted; }

bool mSessionReEditRequested() { return mSessionGeneratedState().reEdit; }
void mSessionSetReEditRequested(bool requested) { mSessionGeneratedState().reEdit = requested; }

void mResetSessionGenerated() {
  // The slot texts lie outside the record, so resetting the record alone would leave them filled.
  mSessionFreeTextSlots();
  mSessionGeneratedState() = SessionGeneratedState{};
}
