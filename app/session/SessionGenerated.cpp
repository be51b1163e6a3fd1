// Generated command text (see SessionGenerated.h).
#define QVX_MODULE "SessGen"
#include "session/SessionGenerated.h"

#include <algorithm>

#include "dialogs/CommandTextSlots.h"
#include "interp/InterpreterAccess.h"
#include "interp/SessionServices.h"
#include "interp/SessionOutput.h"
#include "session/editor/TerEditor.h"
#include "session/SessionWindow.h"

namespace {

struct GeneratedState {
  bool pending = false;
  INT4 slotIndex = 0;   // 3: every slot read
  size_t slotOffset = 0;
  bool errorNoted = false;
  bool reEdit = false;
};
GeneratedState g_gen;

}  // namespace

bool mSessionGeneratedTextPending() { return g_gen.pending; }
void mSessionSetGeneratedTextPending(bool pending) { g_gen.pending = pending; }

void mSessionFreeTextSlots() {
  for (INT4 slot = 0; slot < kCommandTextSlots; ++slot) mClgFreeCommandText(slot);
  g_gen.slotIndex = 0;
  g_gen.slotOffset = 0;
}

void mSessionReplaceGeneratedText(const char* text) {
  mSessionFreeTextSlots();
  if (!mSessionCommandsEnabled(2)) mSessionErrorBox();
  mClgAppendCommandText(2, text);
}

INT4 mSessionNextGeneratedLine(INT4 n, char* buffer) {
  if (buffer == nullptr || n < 1) return 0;
  buffer[0] = '\0';
  if (g_gen.errorNoted) {
    g_gen.errorNoted = false;
    const INT4 kind = GETPRMT();
    if (GETINTR() == 0) {
      mSessionReplaceGeneratedText("Tshare");
    } else if (kind == 3 || kind == 103) {
      mSessionReplaceGeneratedText("Abort.");
    } else if (kind == 4 || kind == 5 || kind == 104 || kind == 105) {
      mSessionReplaceGeneratedText("End");
    } else {
      g_gen.pending = false;
      mSessionFreeTextSlots();
      return 0;
    }
  }
  if (g_gen.slotIndex < 0) {
    mAssert("sbline >= 0", QVX_MODULE, __LINE__, MFALSE, 0);
    g_gen.slotIndex = 0;
  }
  while (g_gen.slotIndex < kCommandTextSlots && mClgCommandText(g_gen.slotIndex).empty()) {
    g_gen.slotOffset = 0;
    ++g_gen.slotIndex;
  }
  INT4 count = 0;
  if (g_gen.slotIndex < kCommandTextSlots) {
    const std::string& slot = mClgCommandText(g_gen.slotIndex);
    size_t at = std::min(g_gen.slotOffset, slot.size());
    while (at < slot.size() && slot[at] != '\n' && slot[at] != '\0' && count < n - 1) buffer[count++] = slot[at++];
    while (at < slot.size() && slot[at] != '\n' && slot[at] != '\0') ++at;  // the rest of an overlong line
    if (at < slot.size()) ++at;                                             // its line feed
    buffer[count] = '\0';
    if (at >= slot.size()) {
      mClgFreeCommandText(g_gen.slotIndex);
      ++g_gen.slotIndex;
      g_gen.slotOffset = 0;
    } else {
      g_gen.slotOffset = at;
    }
  }
  if (g_gen.slotIndex >= kCommandTextSlots) {
    g_gen.pending = false;
    g_gen.slotIndex = 0;
    g_gen.slotOffset = 0;
  }
  return count;
}

void mSessionSubmitCommandText(const char* text) {
  if (mSessionCommandsEnabled(2) && mSessionSelectEditor()) {
    TerClearInput();
    mTerMoveToEnd();
  }
  mSessionFreeTextSlots();
  mClgAppendCommandText(2, text);
  g_gen.pending = true;
}

void mSessionNoteGeneratedError() {
  if (g_gen.pending) g_gen.errorNoted = true;
}
void mSessionClearGeneratedError() { g_gen.errorNoted = false; }
bool mSessionGeneratedErrorNoted() { return g_gen.errorNoted; }

bool mSessionReEditRequested() { return g_gen.reEdit; }
void mSessionSetReEditRequested(bool requested) { g_gen.reEdit = requested; }

void mResetSessionGenerated() {
  mSessionFreeTextSlots();
  g_gen = GeneratedState{};
}
