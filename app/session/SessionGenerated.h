// Generated command text: text that dialogs, menus, the DDE server, dropped files,
// the Command Line Editor and pasted lines submit as if typed. It waits in the
// three generated-command slots (dialogs/CommandTextSlots.h) and the Session
// window's line fetch takes it line by line.
#pragma once
#include <string>

#include "qvxtypes.h"

// The line fetch takes its lines from the slots instead of the keyboard.
bool mSessionGeneratedTextPending();
void mSessionSetGeneratedTextPending(bool pending);

// The next generated line into buffer (at most n - 1 characters, terminated; the
// rest of a longer line is skipped); its length, 0 when none. After an error noted
// during generated text, the rest is replaced by "Tshare" (no prompts shown),
// "Abort." (at a subcommand prompt) or "End" (at a data prompt), or dropped at the
// command prompt.
INT4 mSessionNextGeneratedLine(INT4 n, char* buffer);

// Submits a block of command text as if typed: the typed input after the prompt
// is deleted (command language on), every slot is freed, the text goes to slot 2
// and generated text becomes pending.
void mSessionSubmitCommandText(const char* text);
// Frees every slot and starts reading again at slot 0.
void mSessionFreeTextSlots();
// Replaces the rest of the generated text by a line (the error box is shown first
// when the command language is off); generated text stays pending.
void mSessionReplaceGeneratedText(const char* text);

// An error was recorded while generated text ran (set only while it is pending).
void mSessionNoteGeneratedError();
void mSessionClearGeneratedError();
bool mSessionGeneratedErrorNoted();

// The error box was closed with "&Re-edit Last Dialog": the next line fetch posts
// the frame the command that reopens the last dialog.
bool mSessionReEditRequested();
void mSessionSetReEditRequested(bool requested);

// The generated-text record: nothing pending, no slot read, no error noted.
struct SessionGeneratedState {
  bool pending = false;
  INT4 slotIndex = 0;  // 3: every slot read
  size_t slotOffset = 0;
  bool errorNoted = false;
  bool reEdit = false;
};
SessionGeneratedState& mSessionGeneratedState();

// Puts the generated-text state back to its values at start (the text slots freed).
void mResetSessionGenerated();
